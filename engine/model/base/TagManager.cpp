/*
 * Keeps a session's map from tag to object, and one set of live sessions shared by the whole
 * module. Lookups by tag go straight to the map, while membership by address uses a count per
 * object that is kept in step by additions and removals and rebuilt on demand after a restore.
 * Undo states are managers without a session that carry a copy of the map; the objects themselves
 * are not copied. Sessions have to be added to the live set before they can be found by tag.
 */
#include "model/base/TagManager.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "edits/MappingData.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntity.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Addresses only: membership is decided without touching the object. Iteration sorts the
// (live) members by tag.
std::unordered_set<Interaction*>& LiveSessions() {
  static std::unordered_set<Interaction*> sessions;
  return sessions;
}

// Sorting reads each session's tag, so every member must still be alive. The result is a copy,
// which lets callers change the set while they walk it.
std::vector<Interaction*> SessionsInTagOrder() {
  std::vector<Interaction*> sessions(LiveSessions().begin(), LiveSessions().end());
  std::sort(sessions.begin(), sessions.end(), TaggedEntityPtrLessThan());
  return sessions;
}

}  // namespace

TagManager::TagManager(Interaction* session) : m_session(session) {
  if (m_session != nullptr) m_session->ObjectCreated(this);
  AddRef();
}

TagManager::~TagManager() {
  if (m_session != nullptr) m_session->ObjectDeleted(this);
}

// The state gets a null session, so neither its creation nor its deletion is reported to one.
RollableEntity* TagManager::RollbackCreateState() {
  auto* state = new TagManager(nullptr);
  CopyToState(state);
  return state;
}

void TagManager::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void TagManager::CopyToState(RollableEntity* state) {
  if (auto* copy = dynamic_cast<TagManager*>(state)) {
    copy->m_tags = m_tags;
    // The counts are not copied with the map, so the first ContainsEntity call has to rebuild
    // them.
    copy->m_addressesStale = true;
  }
}

void TagManager::RestoreState(RollableEntity* state) {
  if (auto* copy = dynamic_cast<TagManager*>(state)) {
    m_tags = copy->m_tags;
    m_addressesStale = true;
  }
}

// The change is reported before the map is touched, so a state copied at that moment still holds
// the old entries. An entry refused because its tag is taken must not raise the count.
void TagManager::AddTag(TaggedEntity* entity) {
  if (m_session != nullptr) m_session->ObjectModified(this);
  if (entity != nullptr && m_tags.emplace(entity->GetTag(), entity).second && !m_addressesStale)
    ++m_addresses[entity];
}

bool TagManager::RemoveTag(int32_t tag) {
  auto found = m_tags.find(tag);
  if (found == m_tags.end()) return false;
  if (m_session != nullptr) m_session->ObjectModified(this);
  // An object filed under tags 5 and 9 has count 2; removing 5 leaves 1, and ContainsEntity still
  // finds it. Stale counts are left alone because they will be rebuilt from the map.
  if (!m_addressesStale) {
    auto counted = m_addresses.find(found->second);
    if (counted != m_addresses.end() && --counted->second <= 0) m_addresses.erase(counted);
  }
  m_tags.erase(found);
  return true;
}

TaggedEntity* TagManager::FindTaggedEntityFromTag(int32_t tag) const {
  auto found = m_tags.find(tag);
  return found != m_tags.end() ? found->second : nullptr;
}

// The type code decides as the callers expect; the cast also checks the class, so that an
// object whose code and class disagree is never handed out as the wrong class.
TaggedEntity* TagManager::FindOfType(int32_t tag, uint32_t type) const {
  TaggedEntity* entity = FindTaggedEntityFromTag(tag);
  return entity != nullptr && entity->GetObjectType() == type ? entity : nullptr;
}

Instance* TagManager::FindInstanceFromTag(int32_t tag) const {
  return dynamic_cast<Instance*>(FindOfType(tag, ZEM::ObjectTypeInstance));
}

Reference* TagManager::FindReferenceFromTag(int32_t tag) const {
  return dynamic_cast<Reference*>(FindOfType(tag, ZEM::ObjectTypeReference));
}

Relation* TagManager::FindRelationFromTag(int32_t tag) const {
  return dynamic_cast<Relation*>(FindOfType(tag, ZEM::ObjectTypeRelation));
}

MappingData* TagManager::FindMappingDataFromTag(int32_t tag) const {
  return dynamic_cast<MappingData*>(FindOfType(tag, ZEM::ObjectTypeMappingData));
}

VirtualVertex* TagManager::FindVirtualVertexFromTag(int32_t tag) const {
  return dynamic_cast<VirtualVertex*>(FindOfType(tag, ZEM::ObjectTypeVirtualVertex));
}

Rule* TagManager::FindRuleFromTag(int32_t tag) const {
  return dynamic_cast<Rule*>(FindOfType(tag, ZEM::ObjectTypeRule));
}

TaggedEntity* TagManager::FindTaggedEntityById(int32_t id) const {
  if (id == 0) return nullptr;
  for (const auto& [tag, entity] : m_tags)
    if (entity != nullptr && entity->GetEntityId() == id) return entity;
  return nullptr;
}

bool TagManager::ContainsEntity(const void* entity) const {
  if (m_addressesStale) {
    m_addresses.clear();
    for (const auto& [tag, filed] : m_tags) ++m_addresses[filed];
    m_addressesStale = false;
  }
  return entity != nullptr && m_addresses.count(entity) != 0;
}

// The first holder of an id in tag order keeps it. Ids 3, 7, 3 become 3, 7, 8 and the result is 8;
// an empty map gives 0.
int TagManager::MakeEntityIdsUnique() {
  std::set<int32_t> seen;
  std::vector<TaggedEntity*> repeated;
  int32_t highest = 0;
  bool any = false;
  for (const auto& [tag, entity] : m_tags) {
    if (entity == nullptr) continue;
    const int32_t id = entity->GetEntityId();
    if (!seen.insert(id).second) repeated.push_back(entity);
    // Starts from the first id rather than from 0, so that the result is right when all ids are
    // negative.
    highest = any ? std::max(highest, id) : id;
    any = true;
  }
  // Done after the walk, once the highest id is final; a number given out earlier could clash with
  // an id further on.
  for (TaggedEntity* entity : repeated) entity->SetEntityId(++highest);
  return highest;
}

// Map and counts are both empty afterwards, so the counts are marked as current. The session is
// not told of the change.
std::map<int32_t, TaggedEntity*> TagManager::TakeTags() {
  std::map<int32_t, TaggedEntity*> taken;
  taken.swap(m_tags);
  m_addresses.clear();
  m_addressesStale = false;
  return taken;
}

Interaction* TagManager::FindInteractionFromTag(int32_t tag) {
  LXUtils lx;
  if (tag == 0 || !lx.AppitemIs(tag)) return nullptr;
  void* pointer = lx.AppitemAsk(tag);
  if (pointer == nullptr) return nullptr;
  // Compared as an address against the live sessions; never dereferenced before that.
  for (Interaction* session : LiveSessions())
    if (static_cast<void*>(session) == pointer) return session;
  return nullptr;
}

void TagManager::AddInteraction(Interaction* session) {
  if (session != nullptr) LiveSessions().insert(session);
}

bool TagManager::RemoveInteraction(Interaction* session) {
  return LiveSessions().erase(session) > 0;
}

void TagManager::ClearInteractions() { LiveSessions().clear(); }

int TagManager::GetThisUnitInteractionCount() { return static_cast<int>(LiveSessions().size()); }

void TagManager::GetThisUnitInteractions(std::vector<Interaction*>& sessions) {
  for (Interaction* session : SessionsInTagOrder()) sessions.push_back(session);
}

// Walks a sorted copy, since erasing from the live set during a direct walk could invalidate the
// iterator.
void TagManager::DeleteThisUnitInteractions() {
  for (Interaction* session : SessionsInTagOrder())
    // A session destroyed by an earlier one's teardown is skipped.
    if (LiveSessions().count(session) != 0) session->Destroy();
  LiveSessions().clear();
}

}  // namespace ZEMUNIT015
