// Where the group reshape's check between samples reads an edge. A patch twisting past its
// tangency between two samples peaks anywhere in the span, and most often beside an end, where
// the samples' rows hold the least; a midpoint alone misses it there.
#pragma once

#include <vector>

namespace kwm::facechange {

// One place the check reads: how far along the edge (in the units its samples are laid at), and
// the span it lies in, by the unit midway along it (where samples go in when the edge misses there).
struct CheckReading {
    double unit = 0;
    int span = 0;
};

// The share of the turn an edge keeps past its turn as read that a reading between samples at
// this unit along it may take (the edge's last unit given, and its samples' spacing). By keep, in
// the first and the last span, a twentieth less: the result's check by keep reads the faces'
// normals where each lies nearest the fitted edge, not at the patch's parameter curve, and beside
// an edge's end the two readings part by a few hundredths of what is kept (a patch beside a round
// of Bottom's moved side plane: 1.01e-4 rad at 0.984 along their edge, against 1.0077e-4 kept,
// where the check between samples read under 0.98e-4).
double TurnShareBetween(bool byKeep, double unit, int units, int spacing);

// The places read along an edge whose samples lie at these units (ascending, from 0 to the
// edge's last): a quarter, a half and three quarters of the way along each span between two
// samples, each end asked for (where the end's sample holds no tangency only because a member of
// the group closes to a point there, while both faces' normals are a measure), and beside each end
// whose sample holds the tangency, or where the patch read closes to a point, a few more (see
// FaceChangeEndReadings.h; the first samples' spacing given).
std::vector<CheckReading> CheckUnits(const std::vector<int> &units, bool firstEnd, bool lastEnd, int spacing, bool firstHolds,
                                     bool lastHolds);

} // namespace kwm::facechange
