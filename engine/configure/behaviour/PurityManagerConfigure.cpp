// The purity manager around the solver's configure: the expansion the data stage asks for, and
// the connections' configured status afterwards.
#include <set>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Timer.h"
#include "session/Interaction.h"
#include "solver/core/NestedTiming.h"
#include "solver/core/Solver.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// PostKSVConfigure records both its call count and its elapsed time under this number, so the two
// must go on using the same one.
constexpr int kConnectionsConfiguredStatusTimer = 170;

}  // namespace

// Only the entity of each pair is expanded. The first failure ends the loop and leaves the later
// pairs unexpanded; an empty list succeeds.
bool PurityManager::ExpandPureRefDefPairs(const std::vector<RefDefPair>& pairs) {
  for (const RefDefPair& pair : pairs)
    if (!ExpandPure(pair.first)) return false;
  return true;
}

bool PurityManager::ExpandPureTimed(int entity) {
  double timer = 0.0;
  Timer::Start(timer);
  const bool expanded = ExpandPure(entity);
  // Without an interaction there is nowhere to record the time, but the expansion has still run
  // and its result is returned.
  if (m_interaction != nullptr)
    m_interaction->GetInfoCollector().IncrementExpandPureTime(Timer::ElapsedSeconds(timer),
                                                              GetNestedTimingFlag(m_solver));
  return expanded;
}

void PurityManager::PostKSVConfigure(bool report) {
  InfoCollector* info = m_interaction != nullptr ? &m_interaction->GetInfoCollector() : nullptr;
  if (info != nullptr) info->IncrementNestedCallCount(kConnectionsConfiguredStatusTimer);
  double timer = 0.0;
  Timer::Start(timer);
  if (m_solver != nullptr)
    m_connections->SetConfiguredStatusFromSolver(m_solver, m_manager->GetOperationsManager(),
                                                 m_manager);
  // Recorded ahead of the early return, so the time is kept even when no report is wanted, and it
  // covers the status update alone.
  if (info != nullptr)
    info->AddOrUpdateGenericTimer(kConnectionsConfiguredStatusTimer, Timer::ElapsedSeconds(timer),
                                  1);
  if (!report) return;

  auto outsideSolver = [this](int32_t entity) {
    // With no solver each entity counts as outside it, so neither set below is filtered.
    return m_solver == nullptr || !m_solver->IsEffectivelyInSolver(RefDefPair(entity, nullptr));
  };
  std::set<RefDefPair, RefDefPairLessThan> pureEntities;
  m_connections->GetAllPureEntities(pureEntities);
  std::set<int> pure;
  // Pairs with the same entity but a different second part collapse into one entry here.
  for (const RefDefPair& pair : pureEntities)
    if (outsideSolver(pair.first)) pure.insert(pair.first);
  std::set<int> configured;
  for (int32_t entity : m_connections->GetAllConfiguredEntities())
    if (outsideSolver(entity)) configured.insert(entity);
  m_manager->SetPureAndConfiguredFaces(pure, configured);

  // The connections are given each chain as it stands before the manager merges its own, so this
  // loop has to come first.
  for (const std::vector<int>& chain : m_manager->GetDependentChains())
    m_connections->MergeDependentChains(chain);
  m_manager->MergeDependentChains();
}

void PurityManager::SetConnectionsConfiguredStatus() {
  ConfigureManagerBase::RefDefPairSet preview;
  m_manager->GetPreviewConfigureEntities(preview);
  std::set<int32_t> active;
  for (const RefDefPair& pair : preview) active.insert(pair.first);
  m_connections->SetConfiguredStatusFromEntities(m_interaction, active);
}

}  // namespace ZEMUNIT015
