// The walk through the connections of a configure, and the copies of connections naming profile
// edges that the face change of swept profiles needs.
#include "configure/base/ConfigureConnectionArray.h"
#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

std::set<int32_t> ConfigureConnectionArray::GetAllConnectedEntities(
    const std::set<int32_t>& seeds, Interaction* interaction,
    std::set<const ConfigureConnection*>* used) const {
  std::set<int32_t> result;
  std::set<int32_t> visited;
  std::set<const ConfigureConnection*> reached;
  std::set<int32_t> frontier = seeds;
  while (!frontier.empty()) {
    std::set<int32_t> next;
    for (int32_t entity : frontier) {
      if (!visited.insert(entity).second) continue;
      result.insert(entity);
      const auto indexed = m_dependentObjects.find(entity);
      if (indexed == m_dependentObjects.end()) continue;
      for (const ConfigureConnection* connection : indexed->second) {
        if (connection == nullptr || !reached.insert(connection).second) continue;
        if (connection->ConfigureConnectionIsRelaxed(interaction)) continue;
        std::vector<int32_t> entities;
        connection->GetEntities(entities);
        next.insert(entities.begin(), entities.end());
      }
    }
    frontier.swap(next);
  }
  if (used != nullptr) *used = reached;
  return result;
}

// Each copy maps the entities of a connection of its kind; none is made while the kind holds no
// connection or nothing is swept.
void ConfigureConnectionArray::DuplicateSweptDependentChamferConnections(
    UpdateManager* updateManager) {
  if (updateManager->GetProfileMappingData().IsEmpty() || m_dependentChamferConnections.empty())
    return;
  ZEM_NOT_BUILT();
}

void ConfigureConnectionArray::DuplicateSweptIdenticalECConnections(UpdateManager* updateManager) {
  if (updateManager->GetProfileMappingData().IsEmpty() || m_identicalECConnections.empty()) return;
  ZEM_NOT_BUILT();
}

void ConfigureConnectionArray::DuplicateSweptOffsetRelationConnections(
    UpdateManager* updateManager) {
  if (updateManager->GetProfileMappingData().IsEmpty() || m_offsetRelationConnections.empty())
    return;
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
