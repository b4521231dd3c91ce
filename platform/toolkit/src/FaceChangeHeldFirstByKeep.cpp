// A corner of a group whose faces outside meet tangent there, at the end of an edge the change
// keeps between them, is held by its samples along each neighbour's normal only: nearly the same
// normal on both, so that while the solve closes in the corner slides along their contact, and
// it is held across the edge's curve only once the solve has met its aims. By keep, such a solve
// can settle slowly or stall past what its edges keep (five of Bottom's patches beside a dragged
// cylinder: 1.49 x keep at the rounds' cap, falling 4% a round; held from the first round they
// meet their samples at the seventh). Where every try by keep fails, the group is solved once
// more by keep from the patches as read with such corners held across their curves from the
// first round past the aimed step; every check after the solve is as before. Only groups that
// every other try fails pay for it. Held so in every solve by keep, the corners pull solves that
// met before off their path (three Bottom drags then turn a patch 0.4 rad against its round):
// groups met by the earlier tries keep their reshape.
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
