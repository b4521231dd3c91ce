#include "solver/constructions/Plate.h"

#include "foundation/NotBuilt.h"
#include "solver/constructions/RigidGroup.h"

namespace ZEMUNIT015 {

Plate::Plate(int, Solver* solver) : SolverConstruction(solver) { ZEM_NOT_BUILT(); }

Set* Plate::GetSet() const {
  return m_rigidGroup != nullptr ? m_rigidGroup->GetBodyLevelSet(nullptr) : nullptr;
}

GeometryBase* Plate::GetConnectorConstructionGeometry(int connector) const {
  auto found = m_connectorConstructionGeometries.find(connector);
  return found != m_connectorConstructionGeometries.end() ? found->second : nullptr;
}

}  // namespace ZEMUNIT015
