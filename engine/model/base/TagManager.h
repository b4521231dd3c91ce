// The per-session map from tag to object, rollable so that undo and redo restore which tags
// name which objects; and the module-wide set of live sessions.
//
// Session lookup by tag tests membership by address before anything is dereferenced, so a
// stale or forged tag (an item of another module, of a session already gone, or of an
// ordinary object) answers "no session".
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "model/base/RollableEntity.h"

namespace ZEMUNIT015 {

class Interaction;
class TaggedEntity;
class Instance;
class Reference;
class Relation;
class MappingData;
class VirtualVertex;
class Rule;

class TagManager : public RollableEntity {
 public:
  explicit TagManager(Interaction* session);
  ~TagManager() override;

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;

  // Keeps an earlier entry under the same tag.
  void AddTag(TaggedEntity* entity);
  bool RemoveTag(int32_t tag);
  TaggedEntity* FindTaggedEntityFromTag(int32_t tag) const;
  Instance* FindInstanceFromTag(int32_t tag) const;
  Reference* FindReferenceFromTag(int32_t tag) const;
  Relation* FindRelationFromTag(int32_t tag) const;
  MappingData* FindMappingDataFromTag(int32_t tag) const;
  VirtualVertex* FindVirtualVertexFromTag(int32_t tag) const;
  Rule* FindRuleFromTag(int32_t tag) const;
  // The first object in ascending tag order with the id; null for id 0.
  TaggedEntity* FindTaggedEntityById(int32_t id) const;
  int GetNumTaggedEnts() const { return static_cast<int>(m_tags.size()); }
  // Every registered object appended, in tag order.
  void GetTaggedEntities(std::vector<TaggedEntity*>& out) const {
    for (const auto& entry : m_tags) out.push_back(entry.second);
  }
  const std::map<int32_t, TaggedEntity*>& GetTags() const { return m_tags; }
  // Compares addresses only.
  bool ContainsEntity(const void* entity) const;
  // Renumbers repeated ids above the highest; returns the highest id in use.
  int MakeEntityIdsUnique();
  // Hands the whole map over, leaving the manager empty (the session's destructor).
  std::map<int32_t, TaggedEntity*> TakeTags();

  // The module-wide set of live sessions.
  static Interaction* FindInteractionFromTag(int32_t tag);
  static void AddInteraction(Interaction* session);
  static bool RemoveInteraction(Interaction* session);
  static void ClearInteractions();
  static int GetThisUnitInteractionCount();
  // In ascending session tag order.
  static void GetThisUnitInteractions(std::vector<Interaction*>& sessions);
  static void DeleteThisUnitInteractions();

 private:
  TaggedEntity* FindOfType(int32_t tag, uint32_t type) const;

  Interaction* m_session = nullptr;
  std::map<int32_t, TaggedEntity*> m_tags;
  // How many entries name each address, so that membership is no walk of the map; made
  // again from the map after a restore.
  mutable std::unordered_map<const void*, int> m_addresses;
  mutable bool m_addressesStale = false;
};

}  // namespace ZEMUNIT015
