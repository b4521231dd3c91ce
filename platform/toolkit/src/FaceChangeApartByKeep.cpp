// A group whose whole solve stalls past its first step has its tries by keep go on from the whole
// group, its members that may stay as they are (a long patch between faces that stay, beside a
// corner the change moves) reshaped with the rest. By keep such a patch is held along its far
// edges only at the samples, and the field that moves its near end bends it there between them
// (a vault's end round moved 0.43 up: the long patch beside it misses its far corner patch by up
// to 7.8e-3 mm between samples, against 5e-7 it may). Where every such try fails and the members
// that move, solved without those that may stay, had stalled past their first step too, they are
// solved by keep once more from where they stalled, the others left as they are. Every check
// after the solve is as before; only groups that every other try fails pay for it.
#include "FaceChangeBody.h"

#include <Standard_Failure.hxx>

#include <algorithm>

namespace kwm {

bool FaceChangeBody::ReshapeApartByKeep(const GroupStall &whole, const GroupStall &apart)
{
    if (apart.shapes.empty() || !RetryByKeep(apart))
        return false;
    // Where the tries went on from these members already, this is one of them.
    std::vector<int> a = apart.faces, b = whole.faces;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a == b)
        return false;
    m_gathered = true;
    bool done = false;
    try {
        done = ReshapeGroup(apart.faces, false, true, &apart);
    } catch (const Standard_Failure &) {
    }
    m_gathered = false;
    return done;
}

} // namespace kwm
