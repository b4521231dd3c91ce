#include "FaceChangeNearEnds.h"

#include "FaceChangeCurvesMeeting.h"

#include <cmath>

namespace kwm::facechange {

const std::array<double, 12> &SharesNearEnds()
{
    static const std::array<double, 12> shares = [] {
        std::array<double, 12> out{};
        for (int k = 0; k < 6; ++k) {
            out[2 * k] = std::ldexp(1.0, -8 - k);
            out[2 * k + 1] = 1.0 - out[2 * k];
        }
        return out;
    }();
    return shares;
}

std::optional<double> AngleAlongCurves(const TopoDS_Shape &a, const TopoDS_Shape &b, const TopoDS_Shape &edge,
                                       double share)
{
    return CurvesMeeting(a, b, edge).AngleAt(share);
}

} // namespace kwm::facechange
