// Where the group reshape's check between samples reads an edge beside its ends. At a corner the
// samples there hold the patch to both edges' neighbours, and where the patch's knots leave a short
// span beside it, the patch twists off tangent within that span and peaks within a few hundredths
// of the first samples' spacing from the corner (corner patches beside a raised rim: 2.5e-4 rad
// off at 1/512 to 6/512 of their edges, in a span of knots 1/60 of the edge long, samples a
// sixteenth of the edge apart, where the quarter points read under 1e-5). A miss read there puts
// samples in beside the corner, and the solve goes on to knots there where it must.
#pragma once

#include "FaceChangeCheckUnits.h"

#include <vector>

namespace kwm::facechange {

// Readings put in the first and the last span of an edge whose samples lie at these units, at
// 1/32, 1/16 and 1/8 of the first samples' spacing from each end asked for (one whose sample holds
// the tangency, or one of a tangent edge where the patch reading it closes to a point): fixed
// places, so they stay where the twist peaks as samples go in beside it.
void AddEndReadings(const std::vector<int> &units, int spacing, bool first, bool last, std::vector<CheckReading> &out);

} // namespace kwm::facechange
