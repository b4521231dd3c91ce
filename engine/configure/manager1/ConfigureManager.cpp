#include "configure/manager1/ConfigureManager.h"

#include "configure/base/ConfigureRuleCluster.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

ConfigureManager::ConfigureManager(Interaction* interaction, UpdateManager* updateManager,
                                   OperationsManager* operationsManager,
                                   ConfigureConnectionArray* connections)
    : ConfigureManagerBase(interaction, updateManager, operationsManager),
      m_connections(connections != nullptr ? connections : &m_ownConnections),
      m_fixedReferences(interaction, ZEM::RelationSubtypeBoundary),
      m_fixedAxisReferences(interaction, ZEM::RelationSubtypeAxis) {
  BuildModelMaps();
  // A passed-in array loses the previous configure's connections.
  m_connections->Clear();
  // The caches consult the manager only once it is whole.
  m_fixedReferences.SetConfigureManager(this);
  m_fixedAxisReferences.SetConfigureManager(this);
}

ConfigureManager::~ConfigureManager() = default;

bool ConfigureManager::IsDependentBlendPure(int32_t, bool&) { ZEM_NOT_BUILT(); }
bool ConfigureManager::IsDependentChamferPure(int32_t, bool&) { ZEM_NOT_BUILT(); }
bool ConfigureManager::ComparePurity(int32_t, int32_t, int32_t) { ZEM_NOT_BUILT(); }
bool ConfigureManager::IsFixedReference(const RefDefPair& pair) {
  return m_fixedReferences.IsFixed(pair);
}
bool ConfigureManager::IsFixedAxisReference(const RefDefPair& pair) {
  return m_fixedAxisReferences.IsFixed(pair);
}
void ConfigureManager::GetRigidlyTiedRefDefPairs(const RefDefPair&, std::vector<RefDefPair>&,
                                                 std::vector<RefDefPair>&,
                                                 std::vector<RefDefPair>&, ZEM::RelationSubtype,
                                                 bool) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager::IsFixedForKind(const RefDefPair&, int) { ZEM_NOT_BUILT(); }
void ConfigureManager::GetFixedRefDefPairs(std::vector<RefDefPair>&) { ZEM_NOT_BUILT(); }
void ConfigureManager::GetFixedAxisRefDefPairs(std::vector<RefDefPair>&) { ZEM_NOT_BUILT(); }
bool ConfigureManager::IsFoundDataInSolver(const ConfigureFoundData&, bool&, bool&) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager::ShouldGenerateCantedRule(RefDefPair&) { ZEM_NOT_BUILT(); }
bool ConfigureManager::AddRule(const ConfigureRule&, int&, bool*) { ZEM_NOT_BUILT(); }

void ConfigureManager::InsertPatternRedundantData(const std::vector<Pattern*>& patterns) {
  if (patterns.empty()) return;
  ZEM_NOT_BUILT();
}

void ConfigureManager::FixEntity(int32_t) { ZEM_NOT_BUILT(); }
void ConfigureManager::MergeDependentChains() { ZEM_NOT_BUILT(); }

bool ConfigureManager::DefineRuleCluster(ConfigureRuleCluster* cluster) {
  delete cluster;
  return false;
}

bool ConfigureManager::Configure() { ZEM_NOT_BUILT(); }
void ConfigureManager::CollectConfiguredEntities(std::set<int32_t>&) { ZEM_NOT_BUILT(); }
void ConfigureManager::CollectNotFixedReferences(RefDefPairSet&) { ZEM_NOT_BUILT(); }
void ConfigureManager::CollectReferences(RefDefPairSet&) { ZEM_NOT_BUILT(); }
bool ConfigureManager::ConfigureWithoutPropagation() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
