// The poles of a group patch that hold an edge the change leaves where it is (see
// FaceChangeHeldSides.cpp).
#pragma once

#include "FaceChangeGroupPatch.h"

namespace kwm::facechange {

// The patch's held poles laid again from its held sides and its flat knots as they stand: along
// each such side, the pole rows whose basis does not vanish on it (the side's own row where the
// side is the surface's bound). None where no side is held.
void HoldPoles(Patch &P);

// Which side of the patch's parameter box the side's edge runs along its whole length (bits as
// Patch::heldSides has them), or 0.
int BoxSide(const Patch &P, const Patch::Side &side);

} // namespace kwm::facechange
