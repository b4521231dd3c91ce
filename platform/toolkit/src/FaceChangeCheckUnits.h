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

// The places read along an edge whose samples lie at these units (ascending, from 0 to the
// edge's last): a quarter, a half and three quarters of the way along each span between two
// samples, and each end asked for (where the end's sample holds no tangency only because a member
// of the group closes to a point there, while both faces' normals are a measure).
std::vector<CheckReading> CheckUnits(const std::vector<int> &units, bool firstEnd, bool lastEnd);

} // namespace kwm::facechange
