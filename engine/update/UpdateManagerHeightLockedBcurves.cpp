// The solved shapes of height-locked b-curves: each configured curve whose body does not move as
// a whole hands its new curve to the face change as the change of its edge.
#include <set>
#include <vector>

#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void UpdateManager::ReadHeightLockedBcurveChanges(const BodyTransforms& bodies,
                                                  std::set<int32_t>& facesToTransform,
                                                  std::set<int32_t>& profileEntities,
                                                  EntityChanges& changes) {
  std::vector<SolverHeightLockedBcurve*> curves;
  m_solver->GetConfiguredSolverHeightLockedBcurves(curves);
  if (curves.empty()) return;
  std::set<RefDefPair, RefDefPairLessThan> scaleSeeds;
  if (OperationsManager* operations = m_session->GetOperationsManager())
    operations->GetDragScaleValueSeedData(scaleSeeds);
  // A dragged scale value keeps its curve unless the preview shows every solution.
  const bool previewSeeds = m_session->GetPreviewMode() == ZEM::PreviewModeAlways &&
                            m_session->GetSolutionDataMode() != ZEM::SolutionDataModeOn;
  for (SolverHeightLockedBcurve* curve : curves) {
    if (curve == nullptr) continue;
    const int32_t edge = curve->GetEdge();
    if (!facesToTransform.insert(edge).second) continue;
    const ZEMBody body = m_session->EntityGetParentBody(edge);
    if (bodies.count(body) != 0) continue;
    if (scaleSeeds.count(RefDefPair(edge, nullptr)) != 0 && !previewSeeds) continue;
    ChangedGeomData change;
    if (!curve->SetupChangedGeomData(change) || changes.EntityHasAChange(body, edge, nullptr))
      continue;
    changes.AddOrUpdateEntityChange(body, edge, change);
    profileEntities.insert(edge);
  }
}

}  // namespace ZEMUNIT015
