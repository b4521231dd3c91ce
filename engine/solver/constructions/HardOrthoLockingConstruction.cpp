#include "solver/constructions/HardOrthoLockingConstruction.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void HardOrthoLockingConstruction::GenerateFixedXYZ() { ZEM_NOT_BUILT(); }
Bond* HardOrthoLockingConstruction::CreateBondToFixedDirection(const RuleData&,
                                                               const std::vector<GeometryBase*>&,
                                                               void*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
