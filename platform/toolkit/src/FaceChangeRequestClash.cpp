// Clashes of the request itself: a face the change moves by the transform or offset it was given
// crossing a face that no reading of the change touches. Where the readings of the walls beside
// free-form faces both fail, such a clash is the cause: the moved face's surface is the request's
// own and the other face keeps its own, so every reading meets the crossing, whatever else one
// of them runs into first.
#include "FaceChangeBody.h"

#include <algorithm>

namespace kwm {

bool FaceChangeBody::RequestCrosses(const std::set<std::pair<int, int>> &crossing) const
{
    auto given = [&](int face) {
        return std::any_of(m_ops.begin(), m_ops.end(), [&](const FaceOp &op) {
            return op.index == face &&
                   (op.change->kind == KWM_change_transform_c || op.change->kind == KWM_change_offset_c);
        });
    };
    for (const auto &[moved, other] : crossing)
        if (given(moved) && !St(other).changed && !m_wallsChanged.count(other))
            return true;
    return false;
}

} // namespace kwm
