// A group of patches of degree two may meet its distances by keep and still stall on the tangency
// between its members: Top's wall patches at the ends of a rib's curved side (3 x 5 poles, degree
// two both ways, 8.2 long and 1.85 wide), reshaped with the corner pieces beside them with the side
// dragged across its axis, meet their distances on every try by keep (within a quarter to three
// quarters of what the edges keep) and stall 3.6e-4 to 7.3e-4 rad past the tangency mid-edge
// between members. Where every try by keep fails, the group is solved by keep once more with its
// directions of degree below three raised to three (the same surfaces, more poles); every check
// after the solve is as before. Only groups no other try fits pay for it.
#include "FaceChangeBody.h"

namespace kwm {

bool FaceChangeBody::ReshapeByKeepRaised(const std::vector<int> &group)
{
    m_gathered = true;
    const bool done = ReshapeRaised(group, true);
    m_gathered = false;
    return done;
}

} // namespace kwm
