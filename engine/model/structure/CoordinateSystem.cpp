#include "model/structure/CoordinateSystem.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

ZEMBody CoordinateSystem::GetBody() const { ZEM_NOT_BUILT(); }
ZEMBody CoordinateSystem::GetAuxiliaryBody() const { ZEM_NOT_BUILT(); }
int32_t CoordinateSystem::GetCoordinateSystemEntity() const { ZEM_NOT_BUILT(); }
bool CoordinateSystem::GetConstrainingData(int&, int*) { ZEM_NOT_BUILT(); }
bool CoordinateSystem::IsStale() { ZEM_NOT_BUILT(); }
void CoordinateSystem::Unset() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
