/*
 * Sets up the per-configure purity state and answers queries on the connection array in use, which
 * is either the caller's or the manager's own. The chain and control-data getters forward to that
 * array, so they reflect whatever it currently holds. The reachability query walks it breadth
 * first, while the selection setup gathers entities from the configure manager and its operations
 * manager.
 */
#include "configure/behaviour/PurityManager.h"

#include "configure/base/ConfigureConnection.h"
#include "configure/behaviour/PureConnectionSearcher.h"
#include "configure/manager2/ConfigureManager2.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

// The array pointer may take the address of m_ownConnections before that member is constructed; it
// is first used in the body, when all members exist. m_interaction must stay declared ahead of
// m_updateManager, which is derived from it.
PurityManager::PurityManager(ConfigureManager2* manager, ConfigureConnectionArray* connections)
    : m_interaction(manager->GetInteraction()),
      m_manager(manager),
      m_updateManager(m_interaction != nullptr ? m_interaction->GetUpdateManager() : nullptr),
      m_solver(manager->GetSolver()),
      m_connections(connections != nullptr ? connections : &m_ownConnections) {
  // A passed-in array loses the previous configure's connections.
  m_connections->Clear();
  m_pureConnectionSearcher = std::make_unique<PureConnectionSearcher>(this);
}

// Defined here because the header only forward-declares the searcher, and unique_ptr needs the
// complete type to delete it.
PurityManager::~PurityManager() { m_pureConnectionSearcher.reset(); }

OffsetDataArray& PurityManager::GetOffsetDataArray() { return m_connections->GetOffsetDataArray(); }
CoincidentControlDataArray& PurityManager::GetCoincidentControlDataArray() {
  return m_connections->GetCoincidentControlDataArray();
}
const ReblendChainArray& PurityManager::GetReblendChainData() {
  return m_connections->GetReblendChainArray();
}
ChamferChainArray& PurityManager::GetChamferChainArray() {
  return m_connections->GetChamferChainArray();
}
// Assigns the array to the caller's object and returns that object, not the manager's array.
ConfigureConnectionArray& PurityManager::GetConfigureConnectionsArray(
    ConfigureConnectionArray& out) {
  out = *m_connections;
  return out;
}

// Results are added to out without emptying it first.
void PurityManager::GetEntitiesReachableThroughPureConnections(
    const std::set<RefDefPair, RefDefPairLessThan>& pairs, std::set<int>& out) {
  std::set<int> start;
  std::vector<int> front;
  for (const RefDefPair& pair : pairs) {
    start.insert(pair.first);
    front.push_back(pair.first);
  }
  std::set<int> visited;
  while (!front.empty()) {
    std::vector<int> next;
    for (int entity : front) {
      // An entity can enter a front several times; only its first visit is expanded, which also
      // ends the walk on loops.
      if (!visited.insert(entity).second) continue;
      ConfigureConnectionArray::ConnectionList connections;
      m_connections->GetDependentObjects(entity, &connections);
      for (const ConfigureConnection* connection : connections) {
        if (connection == nullptr || connection->IsRedundant() ||
            connection->GetPurity() != ConfigureConnectionPurityStatusPure)
          continue;
        std::vector<int32_t> steps;
        connection->ConfigureConnectionGetNextSteps(entity, steps, m_manager);
        for (int32_t step : steps) {
          // Start entities were all in the first front, so dropping them loses no path. From 1,
          // with pure connections 1-2 and 2-3, out receives 2 and 3.
          if (start.count(step) != 0) continue;
          next.push_back(step);
          out.insert(step);
        }
      }
    }
    front.swap(next);
  }
}

void PurityManager::InitialiseSelectedEntities() {
  m_selectedEntities.clear();
  m_manager->GetFlattenedSelection(m_selectedEntities);
  OperationsManager* operations = m_manager->GetOperationsManager();
  if (operations != nullptr)
    for (const RefDefPair& pair : operations->GetAdaptiveLiftPotentialTippingFaces())
      m_selectedEntities.insert(pair.first);
  ConfigureManagerBase::RefDefPairSet preview;
  m_manager->GetPreviewConfigureEntities(preview);
  for (const RefDefPair& pair : preview) m_selectedEntities.insert(pair.first);
  // Without an operations manager there are no seeds to sort, but the selection and preview
  // entities above are still kept.
  if (operations == nullptr) return;
  std::vector<RefDefPair> seeds;
  operations->GetSeedData(seeds);
  // Seeds come last because they are compared with the finished set: with 4 selected and 5 in the
  // preview, seeds 5 and 6 leave only 6 as unselected.
  for (const RefDefPair& pair : seeds)
    if (m_selectedEntities.count(pair.first) == 0) m_unselectedSeedEntities.insert(pair.first);
}

}  // namespace ZEMUNIT015
