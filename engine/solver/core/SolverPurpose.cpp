// Purposes of geometry nodes in models with profiles, and the bond type of a profile entity.
#include "foundation/NotBuilt.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

void Solver::DetermineGeometryPurpose(Geometry* geometry) {
  // Only models with profiles label their nodes; a temporary solver labels nothing.
  if (geometry == nullptr || IsTemporarySolver() || m_interaction == nullptr ||
      !m_interaction->HasProfiles())
    return;
  ZEM_NOT_BUILT();
}

bool Solver::DetermineProfileEntityConstraintType(int32_t, DimSysDType&) {
  if (m_interaction == nullptr) return false;
  if (m_interaction->GetUpdateManager() == nullptr && (!m_interaction->CreateUpdateManager() ||
                                                       m_interaction->GetUpdateManager() == nullptr))
    return false;
  if (IsTemporarySolver()) return false;
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
