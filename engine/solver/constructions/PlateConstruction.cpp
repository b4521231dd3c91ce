#include "solver/constructions/PlateConstruction.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

int32_t PlateConstruction::GetPlate() const { ZEM_NOT_BUILT(); }

void PlateConstruction::DetermineCPFs(std::set<int32_t>&) const { ZEM_NOT_BUILT(); }

void PlateConstruction::DestroyHealPlanesForStaleConnectors() { ZEM_NOT_BUILT(); }

Reference* PlateConstruction::GetOrCreateHealPlane(int32_t, ZEM::ResultType*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
