#include "foundation/NotBuilt.h"
#include "model/structure/CoordinateSystem.h"

namespace ZEMUNIT015 {

void CoordinateSystem::RemoveAuxiliaryBodyInstance(Instance*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
