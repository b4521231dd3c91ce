// The sheet-metal steps of gathering the solved changes: flange heal and thickness faces and
// corner thickness faces follow what the solve moved.
#include <set>

#include "foundation/NotBuilt.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void UpdateManager::ContourFlangeGetTransforms(const BodyTransforms&, std::set<int32_t>&,
                                               EntityChanges&) {
  // Without flanges the corner sets the walk builds are never read.
  if (m_session->GetContourFlanges().empty()) return;
  ZEM_NOT_BUILT();
}

bool UpdateManager::CornerGetTransforms(const BodyTransforms&, std::set<int32_t>&,
                                        EntityChanges&, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  if (!m_session->GetCorners().empty()) ZEM_NOT_BUILT();
  return true;
}

}  // namespace ZEMUNIT015
