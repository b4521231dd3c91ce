// Which entities the operations replace, handed to the solver before a configure run.
#include <memory>

#include "foundation/Timer.h"
#include "session/Interaction.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {
// Builds the lookup that IsBeingReplaced later consults through the solver. The operations first
// name the features involved, tool bodies are made for those, and their tags then go into the
// lookup, so the order of these steps matters. False means that a step failed; a missing solver or
// missing operations counts as success with nothing done.
constexpr int kConstructReplacementLookupStage = 189;
}

// Without a solver or a lookup, nothing counts as being replaced.
bool UpdateManager::IsBeingReplaced(const Solver* solver, int32_t entity) {
  ReplacementLookup* lookup = solver != nullptr ? solver->GetReplacementLookup() : nullptr;
  return lookup != nullptr && lookup->IsBeingReplaced(entity, nullptr, nullptr);
}

// Reads m_mappingDataOfFeatures, so tool bodies must be made before this call if they are to
// appear in out.
void UpdateManager::GetFeatureToToolBodyMapping(std::map<int32_t, int32_t>& out) const {
  out.clear();
  for (const auto& entry : m_mappingDataOfFeatures)
    out[entry.first] = entry.second.toolBody.GetTag();
}

bool UpdateManager::ConstructReplacementLookup(OperationsManager* operations) {
  InfoCollector& info = m_session->GetInfoCollector();
  info.IncrementNestedCallCount(kConstructReplacementLookupStage);
  double timer = 0.0;
  Timer::Start(timer);
  bool answer = true;
  if (m_solver != nullptr && operations != nullptr) {
    std::vector<int32_t> features;
    std::vector<int32_t> faces;
    std::vector<std::pair<int32_t, ZEMBody>> replacements;
    answer = operations->GetReplacementData(features, faces, replacements);
    if (answer && !features.empty())
      answer = MakeProceduralFeatureToolBodies(features, false, true, nullptr);
    if (answer) {
      // Owned here until it is complete. A failed or empty lookup is freed on leaving the block,
      // and release hands a useful one to the solver.
      auto lookup = std::make_unique<ReplacementLookup>();
      std::map<int32_t, int32_t> toolBodies;
      GetFeatureToToolBodyMapping(toolBodies);
      answer = lookup->BuildReplacementData(m_session, operations, toolBodies);
      // Nothing being replaced is no failure; the solver keeps the lookup it had.
      if (answer && lookup->HasEntitiesBeingReplaced()) {
        lookup->ProcessFacesForReplacementLimitations(m_session);
        m_solver->SetReplacementLookup(lookup.release());
      }
    }
  }
  info.AddOrUpdateGenericTimer(kConstructReplacementLookupStage, Timer::ElapsedSeconds(timer), 1);
  return answer;
}

}  // namespace ZEMUNIT015
