#include "solver/apply/EntityChanges.h"

#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

const EntityChanges::ChangeMap* EntityChanges::GetBodyChanges(const ZEMBody& body) const {
  const auto found = changes.find(body);
  return found != changes.end() ? &found->second : nullptr;
}

void EntityChanges::AddOrUpdateEntityChange(const ZEMBody& body, int32_t entity,
                                            const ChangedGeomData& change) {
  changes[body][entity] = change;
  bodies.insert(body);
}

uint64_t EntityChanges::BodyNumChanges(const ZEMBody& body) const {
  const ChangeMap* records = GetBodyChanges(body);
  return records != nullptr ? records->size() : 0;
}

bool EntityChanges::EntityHasAChange(const ZEMBody& body, int32_t entity,
                                     ChangedGeomData* out) const {
  const ChangeMap* records = GetBodyChanges(body);
  if (records == nullptr) return false;
  const auto found = records->find(entity);
  if (found == records->end()) return false;
  if (out != nullptr) *out = found->second;
  return true;
}

bool EntityChanges::RemoveEntityChange(const ZEMBody& body, int32_t entity) {
  const auto records = changes.find(body);
  if (records == changes.end()) return false;
  const auto found = records->second.find(entity);
  if (found == records->second.end()) return false;
  if (records->second.size() > 1) {
    records->second.erase(found);
  } else {
    changes.erase(records);
    bodies.erase(body);
  }
  return true;
}

void EntityChanges::ReplaceAllChangesForBody(EntityChanges& other, ZEMBody& body) {
  const ChangeMap* records = other.GetBodyChanges(body);
  if (records == nullptr || records->empty()) return;
  changes[body] = *records;
  bodies.insert(body);
}

bool EntityChanges::ReplaceProfileEntitiesWithSweptEntities(UpdateManager* updateManager) {
  if (updateManager == nullptr || updateManager->GetProfileMappingData().IsEmpty()) return false;
  bool mapped = false;
  for (auto& [body, records] : changes) {
    ChangeMap old;
    old.swap(records);
    // Ascending old tags: where two map to one key, the larger old tag is inserted last and wins.
    for (auto& [entity, change] : old) {
      int32_t key = entity;
      if (updateManager->MapToSweptFaceIfEntityIsProfileEdge(key) ||
          updateManager->MapToSweptEdgeIfEntityIsProfileVertex(key))
        mapped = true;
      records[key] = change;
    }
  }
  return mapped;
}

void EntityChanges::SplitWirebodyEntityChangesAndFaceChanges(UpdateManager* updateManager,
                                                             EntityChanges& wireChanges,
                                                             EntityChanges& faceChanges) const {
  Interaction* session = updateManager != nullptr ? updateManager->GetInteraction() : nullptr;
  for (const auto& [body, records] : changes) {
    if (records.empty()) continue;
    const bool sketch = session != nullptr && session->GetSketch(body, false) != nullptr;
    EntityChanges& target = sketch ? wireChanges : faceChanges;
    target.bodies.insert(body);
    target.changes[body] = records;
  }
}

void EntityChanges::SplitBodyEntityChangesInCompatibleGroups(OperationsManager* operations,
                                                             UpdateManager* updateManager,
                                                             std::vector<std::set<ZEMBody>>& groups,
                                                             std::vector<ChangeMap>& groupChanges) {
  std::set<ZEMBody> all = bodies;
  if (operations != nullptr) operations->GetBodies(all);

  std::map<int32_t, std::vector<ZEMBody>> byPartition;
  for (const ZEMBody& body : all) byPartition[GetEntityPartition(body.GetTag())].push_back(body);

  Interaction* session = updateManager != nullptr ? updateManager->GetInteraction() : nullptr;
  for (const auto& [partition, members] : byPartition) {
    std::set<ZEMBody> profiles;
    std::set<ZEMBody> sketches;
    std::set<ZEMBody> others;
    for (const ZEMBody& body : members) {
      if (session != nullptr && session->GetProfile(body, false) != nullptr)
        profiles.insert(body);
      else if (session != nullptr && session->GetSketch(body, false) != nullptr)
        sketches.insert(body);
      else
        others.insert(body);
    }
    for (std::set<ZEMBody>* group : {&profiles, &sketches, &others})
      if (!group->empty()) groups.push_back(std::move(*group));
  }

  // Entry i of the change maps always belongs to entry i of the groups.
  for (size_t i = groupChanges.size(); i < groups.size(); ++i) {
    ChangeMap merged;
    for (const ZEMBody& body : groups[i])
      if (const ChangeMap* records = GetBodyChanges(body))
        merged.insert(records->begin(), records->end());
    groupChanges.push_back(std::move(merged));
  }
}

}  // namespace ZEMUNIT015
