// How two faces meet near the ends of their edge. The fold check's samples start a 108th of the
// edge in and the end check reads the ends themselves; between them a reshaped patch may twist off
// its neighbour within a thousandth of the edge of its corner (Top's shoulder round against the
// bore's cone: 4.7e-4 rad 1/2048 of their edge in, 9e-6 at the corner, 1.5e-5 anywhere as read).
#pragma once

#include <array>

namespace kwm::facechange {

// Shares of the edge from each end in, where the faces are read besides the fold check's
// samples: a 256th of it down to an 8192nd, halving.
const std::array<double, 12> &SharesNearEnds();

} // namespace kwm::facechange
