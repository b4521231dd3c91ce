#include "model/structure/CoordinateSystem.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool CoordinateSystem::GetConstrainingData(int&, int*) { ZEM_NOT_BUILT(); }
bool CoordinateSystem::IsStale() { ZEM_NOT_BUILT(); }
void CoordinateSystem::Unset() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
