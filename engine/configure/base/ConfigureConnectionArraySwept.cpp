// The copies of connections naming profile edges that the face change of swept profiles needs.
#include <utility>
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureConnectionOffsetRelation.h"
#include "configure/base/DependentChamferConnection.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

template <class Map>
std::vector<std::pair<typename Map::key_type, const ConfigureConnection*>> ConnectionsOf(
    const Map& map) {
  std::vector<std::pair<typename Map::key_type, const ConfigureConnection*>> out;
  for (const auto& [key, connection] : map)
    if (connection != nullptr) out.emplace_back(key, connection);
  return out;
}

// A copy naming swept faces in place of profile edges; null when the connection names none.
template <class Connection>
Connection* SweptCopy(const Connection& source, const UpdateManager& updateManager) {
  std::vector<int32_t> entities;
  source.GetEntityList(entities);
  bool changed = false;
  for (int32_t& entity : entities)
    if (updateManager.MapToSweptFaceIfEntityIsProfileEdge(entity)) changed = true;
  if (!changed) return nullptr;
  auto* copy = new Connection(source);
  copy->SetEntityList(entities);
  return copy;
}

}  // namespace

// Each copy maps the entities of a connection of its kind; none is made while the kind holds no
// connection or nothing is swept.
void ConfigureConnectionArray::DuplicateSweptDependentChamferConnections(
    UpdateManager* updateManager) {
  if (updateManager->GetProfileMappingData().IsEmpty() || m_dependentChamferConnections.empty())
    return;
  // Keys are walked in order and looked up afresh, so the copies added meanwhile under later
  // keys are visited too.
  auto entry = m_dependentChamferConnections.begin();
  while (entry != m_dependentChamferConnections.end()) {
    const int32_t key = entry->first;
    const auto* source = static_cast<const DependentChamferConnection*>(entry->second);
    if (source != nullptr) {
      auto* copy = new DependentChamferConnection(source->GetChamferData());
      if (copy->MapSweptDependentChamferConnections(*updateManager))
        AddDependentChamferConnection(copy);
      else
        delete copy;
    }
    entry = m_dependentChamferConnections.upper_bound(key);
  }
}

void ConfigureConnectionArray::DuplicateSweptIdenticalECConnections(UpdateManager* updateManager) {
  if (updateManager->GetProfileMappingData().IsEmpty() || m_identicalECConnections.empty()) return;
  // Listed first: each copy replaces its source in the index.
  const auto sources = ConnectionsOf(m_identicalECConnections);
  for (const auto& [equivalenceClass, connection] : sources) {
    const auto* source = static_cast<const ConfigureConnectionIdenticalEC*>(connection);
    auto* copy = SweptCopy(*source, *updateManager);
    if (copy == nullptr) continue;
    // The source keeps its ownership and its place in the registered list.
    auto entry = m_dependentObjects.find(source->GetHeadEntity());
    if (entry != m_dependentObjects.end())
      std::erase(entry->second, static_cast<const ConfigureConnection*>(source));
    AddConfigureConnectionIdenticalEquivalenceClass(copy, equivalenceClass);
  }
}

void ConfigureConnectionArray::DuplicateSweptOffsetRelationConnections(
    UpdateManager* updateManager) {
  if (updateManager->GetProfileMappingData().IsEmpty() || m_offsetRelationConnections.empty())
    return;
  const auto sources = ConnectionsOf(m_offsetRelationConnections);
  for (const auto& [relation, connection] : sources) {
    const auto* source = static_cast<const ConfigureConnectionOffsetRelation*>(connection);
    if (auto* copy = SweptCopy(*source, *updateManager))
      AddConfigureConnectionOffsetRelation(copy, relation);
  }
}

}  // namespace ZEMUNIT015
