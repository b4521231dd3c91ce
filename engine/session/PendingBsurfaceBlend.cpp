#include "foundation/NotBuilt.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

bool Interaction::IsBsurfaceBlendFace(int32_t, std::vector<int32_t>*, double*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
