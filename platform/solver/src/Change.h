// The change one evaluation made to a geometry: the rigid transform (new = T * old, 4x4
// row-major) and the increments of its shape scalars.
#pragma once

#include <array>

namespace TESK150101 {

struct Change {
    std::array<double, 16> matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double v1 = 0, v2 = 0;
    bool changed = false;
    int code = 0;         // what `transform` answers: the TESK_*_changed bits
};

} // namespace TESK150101
