/*
 * Sets up the manager's connection array and its two fixed-reference caches, one for the boundary
 * subtype and one for the axis subtype. Later questions about fixed references go straight to the
 * matching cache. The remaining methods refuse rule clusters, test an entity's id against the
 * propagation's id range and order tags by level.
 */
#include "configure/manager1/ConfigureManager.h"

#include "configure/base/ConfigureRuleCluster.h"
#include "foundation/NotBuilt.h"
#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

ConfigureManager::ConfigureManager(Interaction* interaction, UpdateManager* updateManager,
                                   OperationsManager* operationsManager,
                                   ConfigureConnectionArray* connections)
    : ConfigureManagerBase(interaction, updateManager, operationsManager),
      m_fixedReferences(interaction, ZEM::RelationSubtypeBoundary),
      m_fixedAxisReferences(interaction, ZEM::RelationSubtypeAxis),
      m_connections(connections != nullptr ? connections : &m_ownConnections) {
  BuildModelMaps();
  // A passed-in array loses the previous configure's connections.
  m_connections->Clear();
  // The caches consult the manager only once it is whole.
  m_fixedReferences.SetConfigureManager(this);
  m_fixedAxisReferences.SetConfigureManager(this);
}

ConfigureManager::~ConfigureManager() = default;

bool ConfigureManager::IsFixedReference(const RefDefPair& pair) {
  return m_fixedReferences.IsFixed(pair);
}
bool ConfigureManager::IsFixedAxisReference(const RefDefPair& pair) {
  return m_fixedAxisReferences.IsFixed(pair);
}

bool ConfigureManager::DefineRuleCluster(ConfigureRuleCluster* cluster) {
  // Ownership ends here, so the caller must not use the pointer afterwards.
  delete cluster;
  return false;
}

bool ConfigureManager::TestCreatedTaggedEntityDuringPropagation(const TaggedEntity* entity) const {
  const int32_t id = entity->GetEntityId();
  // The start id is excluded and the end id included: with 100 and 105, ids 101 to 105 pass.
  return id > m_entityIdAtPropagationStart && id <= m_entityIdAtPropagationEnd;
}

bool ConfigureManager::CompareByDependencyLevel::operator()(int a, int b) const {
  auto key = [this](int tag) {
    auto entry = levels->find(tag);
    // With level 3 a missing tag gets (4, 0) and sorts after entries of levels up to 3; two
    // missing tags compare as equivalent.
    return entry != levels->end() ? entry->second : std::pair<int, int>(level + 1, 0);
  };
  return key(a) < key(b);
}

}  // namespace ZEMUNIT015
