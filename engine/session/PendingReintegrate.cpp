#include "foundation/NotBuilt.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

int32_t Interaction::GetFeaturePropertiesAttDefTag() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
