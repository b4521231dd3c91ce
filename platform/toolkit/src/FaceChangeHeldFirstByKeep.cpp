// A corner of a group whose faces outside meet tangent there, at the end of an edge the change
// keeps between them, is held by its samples along each neighbour's normal only: nearly the same
// normal on both, so that while the solve closes in the corner slides along their contact, and
// it is held across the edge's curve only once the solve has met its aims. By keep, such a solve
// can settle slowly or stall past what its edges keep (Bottom's patches about a dragged boss, 6.5
// x keep and falling 14% a round with the corner's sample the worst). Where every try by keep
// fails, the group is solved once more by keep from the patches as read with such corners held
// across their curves from the first round past the aimed step; every check after the solve is
// as before. Only groups that every other try fails pay for it, and held from the start the
// corners pull other solves off their path: groups met by the earlier tries keep their reshape.
#include "FaceChangeBody.h"

#include <Standard_Failure.hxx>

namespace kwm {

bool FaceChangeBody::ReshapeByKeepHeldFirst(const std::vector<int> &faces)
{
    m_heldFirstByKeep = true;
    bool done = false;
    try {
        done = ReshapeGroup(faces, false, true);
    } catch (const Standard_Failure &) {
    }
    m_heldFirstByKeep = false;
    return done;
}

} // namespace kwm
