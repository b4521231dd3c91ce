/*
 * Builds the shares once, on the first call, and hands every caller the same array.
 */
#include "FaceChangeNearEnds.h"

#include <cmath>

namespace kwm::facechange {

const std::array<double, 12> &SharesNearEnds()
{
    static const std::array<double, 12> shares = [] {
        std::array<double, 12> out{};
        for (int k = 0; k < 6; ++k) {
            // Even slots lie near the start, each followed by its mirror: 1/256, then 255/256 for
            // k = 0.
            out[2 * k] = std::ldexp(1.0, -8 - k);
            out[2 * k + 1] = 1.0 - out[2 * k];
        }
        return out;
    }();
    return shares;
}

} // namespace kwm::facechange
