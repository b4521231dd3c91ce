#include "foundation/NotBuilt.h"
#include "model/structure/CoordinateSystem.h"

namespace ZEMUNIT015 {

int32_t CoordinateSystem::GetCoordinateSystemEntity() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
