// The face changer's side of the cut and paste; declared for the face change by update method.
#include "foundation/NotBuilt.h"
#include "solver/apply/FaceChanger.h"

namespace ZEMUNIT015 {

void FaceChanger::PrepareForCutAndPaste(FaceChangeOptions&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
