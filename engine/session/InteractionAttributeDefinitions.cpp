// The session's kernel attribute definitions, found or made on first need.
#include "foundation/NotBuilt.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

int32_t Interaction::GetCornerAttDefTag() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
