// The coordinate systems after a solve: those of a recreated feature follow it, and the moved
// rigid features take their attributes along.
#include "foundation/NotBuilt.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void UpdateManager::UpdateCoordinateSystemAttributes() {
  // A copy: attaching may report the session modified.
  const std::vector<CoordinateSystem*> systems = m_session->GetCoordinateSystems();
  for (CoordinateSystem* system : systems) {
    if (system == nullptr) continue;
    const auto recreated = m_recreatedFeatureTags.find(system->GetCoordinateSystemEntity());
    if (recreated == m_recreatedFeatureTags.end()) continue;
    system->SetCoordinateSystemEntity(recreated->second);
    system->CreateEmptyAttrib();
  }
  // Without a solver (the test hook) there are no moved features.
  if (m_solver != nullptr) {
    for (const auto& entry : m_solver->GetRigidFeatureMap()) {
      // The feature's coordinate-system construction and its attribute data come with the
      // rigid-feature classes.
      if (entry.second != nullptr) ZEM_NOT_BUILT();
    }
  }
  m_session->DestroyStaleObjects(nullptr);
}

}  // namespace ZEMUNIT015
