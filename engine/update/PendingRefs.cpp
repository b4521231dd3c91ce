#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void UpdateManager::AddDeletedEntity(int32_t) { ZEM_NOT_BUILT(); }
void UpdateManager::ReadHeightLockedBcurveChanges(const BodyTransforms&, std::set<int32_t>&,
                                                  std::set<int32_t>&, EntityChanges&) {
  std::vector<int32_t> edges;
  m_solver->GetHeightLockedBcurveEdges(edges);
  if (edges.empty()) return;
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
