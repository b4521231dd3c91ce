#include "solver/constructions/BendConstruction.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

int32_t BendConstruction::GetConnector() const { ZEM_NOT_BUILT(); }
int32_t BendConstruction::DetermineCPF() const { ZEM_NOT_BUILT(); }
Reference* BendConstruction::GetInnerGeometry() const { ZEM_NOT_BUILT(); }
Reference* BendConstruction::GetOuterGeometry() const { ZEM_NOT_BUILT(); }
Reference* BendConstruction::GetOrCreateInnerGeometry() { ZEM_NOT_BUILT(); }
Reference* BendConstruction::GetOrCreateOuterGeometry() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
