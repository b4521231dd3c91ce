// Upkeep of the session's collections beyond filing and removal: reference-map entries, the
// unreferenceable entities, seen bodies, created geometry, registered options, rigid object
// groups, the entity-id counter and the counts over the lists. Each change of a rolled
// collection journals the session first.
#include <zem/Interface.h>
#include <zem/InterfaceManager.h>

#include <algorithm>

#include "model/base/TagManager.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/Mirror.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/StructureObject.h"
#include "model/objects/UserDefinedPattern.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// One (entity, instance) key may hold several references, so it is the key together with the
// reference that is unique. Adding a pair already on file returns its iterator and journals
// nothing; another reference under the same key gets an entry of its own.
Interaction::ReferenceMap::iterator Interaction::AddToReferenceMap(int32_t entity,
                                                                  Instance* instance,
                                                                  Reference* reference) {
  const RefDefPair key(entity, instance);
  auto range = m_referenceMap.equal_range(key);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == reference) return it;
  ObjectModified(this);
  return m_referenceMap.emplace(key, reference);
}

// Takes out the one entry whose reference is the given pointer; other references under the same
// key stay. If the pair is not on file, nothing is journalled.
void Interaction::RemoveFromReferenceMap(int32_t entity, Instance* instance,
                                         Reference* reference) {
  auto range = m_referenceMap.equal_range(RefDefPair(entity, instance));
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second != reference) continue;
    ObjectModified(this);
    m_referenceMap.erase(it);
    // The erase has invalidated the iterator, so the loop must not go on to its increment.
    // AddToReferenceMap files a pair once, so there is no second match to look for.
    return;
  }
}

void Interaction::AddToUnreferenceableEntityList(int32_t entity) {
  ObjectModified(this);
  m_unreferenceableEntities.insert(entity);
}

void Interaction::RemoveFromUnreferenceableEntityList(int32_t entity) {
  if (m_unreferenceableEntities.count(entity) == 0) return;
  ObjectModified(this);
  m_unreferenceableEntities.erase(entity);
}

bool Interaction::FindInUnreferenceableEntityList(int32_t entity) const {
  return m_unreferenceableEntities.count(entity) != 0;
}

// With direct set, each tag is filed as the body it names; otherwise its parent body is filed. Two
// tags that resolve to the same body leave one entry, as the collection is a set.
void Interaction::AddSeenBodies(const std::vector<int32_t>& bodies, bool direct) {
  if (bodies.empty()) return;
  ObjectModified(this);
  // Resolved as AddSeenBody resolves a body.
  for (int32_t tag : bodies)
    m_seenBodies.insert(direct ? ZEMBody(tag) : GetParentBody(ZEMBody(tag), nullptr));
}

void Interaction::RemoveSeenBody(const ZEMBody& body) { m_seenBodies.erase(body); }

void Interaction::AddCreatedGeometry(int32_t tag) { m_createdGeometries.insert(tag); }

// The new tag goes in only when the old one was on file, so geometry the session has not recorded
// does not slip in. With {5, 9}, replacing 5 by 7 gives {7, 9}, while replacing 4 by 7 changes
// nothing.
void Interaction::ReplaceCreatedGeometry(int32_t oldTag, int32_t newTag) {
  if (m_createdGeometries.erase(oldTag) == 0) return;
  m_createdGeometries.insert(newTag);
}

void Interaction::RegisterEntityHoldingOptions(Object* options) {
  ObjectModified(this);
  m_registeredOptions.push_back(options);
}

void Interaction::RegisterFeatureObject(TaggedEntity* object) {
  if (object == nullptr ||
      std::find(m_featureObjects.begin(), m_featureObjects.end(), object) != m_featureObjects.end())
    return;
  ObjectModified(this);
  m_featureObjects.push_back(object);
}

void Interaction::RemoveInvalidOptionEntities() {
  // A clean-up may register or drop options; walk a copy.
  const std::vector<Object*> options = m_registeredOptions;
  for (Object* object : options)
    if (object != nullptr) object->RemoveInvalidEntities();
}

// The entry is keyed by the structure's entity id, so a later call for the same structure replaces
// its groups. An empty list is ignored and leaves an earlier entry as it stands.
void Interaction::SetRigidObjectGroups(StructureObject& structure,
                                       std::vector<std::vector<Object*>>& groups) {
  if (groups.empty()) return;
  ObjectModified(this);
  m_rigidObjectGroups[structure.GetEntityId()] = {&structure, groups};
}

void Interaction::RemoveRigidObjectGroupsOfObject(Object* object) {
  if (object == nullptr) return;
  switch (object->GetObjectType()) {
    case ZEM::ObjectTypeUserDefinedPattern:
    case ZEM::ObjectTypeRectangularPattern:
    case ZEM::ObjectTypeCircularPattern:
    case ZEM::ObjectTypeMirror: {
      auto own = std::find_if(m_rigidObjectGroups.begin(), m_rigidObjectGroups.end(),
                              [object](const auto& entry) {
                                // The cast to the base gives both sides the same type: the owner
                                // is matched by object identity, not by the entity id that keys
                                // the map.
                                return static_cast<Object*>(entry.second.first) == object;
                              });
      if (own != m_rigidObjectGroups.end()) {
        m_rigidObjectGroups.erase(own);
        return;
      }
      break;
    }
    default:
      break;
  }
  // Every entry naming the object goes, not only the first: a later one would keep a
  // pointer to an object that no longer exists.
  for (auto it = m_rigidObjectGroups.begin(); it != m_rigidObjectGroups.end();) {
    const auto& groups = it->second.second;
    const bool mentions = std::any_of(groups.begin(), groups.end(), [object](const auto& group) {
      return std::find(group.begin(), group.end(), object) != group.end();
    });
    // The erase returns the iterator to the next entry, which is why the loop header has no
    // increment. An entry goes whole even when just one of its groups names the object.
    it = mentions ? m_rigidObjectGroups.erase(it) : std::next(it);
  }
}

// The recomputed value replaces the counter first, and the id can then only raise it. If the
// recount gives 40, an id of 55 makes it 55 and an id of 12 leaves it at 40.
void Interaction::UpdateNextEntityId(int32_t id, bool recompute) {
  if (recompute && m_tagManager != nullptr) m_entityIdCounter = m_tagManager->MakeEntityIdsUnique();
  if (id > m_entityIdCounter) m_entityIdCounter = id;
}

void Interaction::RecordDeletedEntityForUpdate(int32_t entity) {
  if (m_updateManager != nullptr) m_updateManager->AddDeletedEntity(entity);
}

namespace {

// Matches the exact type value that T supplies as kObjectType; null entries of the list are not
// counted.
template <class T>
int CountOfType(const std::vector<Pattern*>& patterns) {
  return static_cast<int>(std::count_if(patterns.begin(), patterns.end(), [](Pattern* pattern) {
    return pattern != nullptr && pattern->GetObjectType() == T::kObjectType;
  }));
}

}  // namespace

int Interaction::CountCircularPatterns() const { return CountOfType<CircularPattern>(m_patterns); }
int Interaction::CountRectangularPatterns() const {
  return CountOfType<RectangularPattern>(m_patterns);
}
int Interaction::CountUserDefinedPatterns() const {
  return CountOfType<UserDefinedPattern>(m_patterns);
}

// A null entry counts as satisfied, and so does an empty list.
bool Interaction::AreRelationsSatisfied() const {
  return std::all_of(m_relations.begin(), m_relations.end(), [](Relation* relation) {
    return relation == nullptr || relation->IsGeometricallySatisfied();
  });
}

bool Interaction::ContainsKWMFeatures() {
  // A copy: asking for feature parameters may touch the session's caches.
  const std::set<ZEMBody> bodies = m_seenBodies;
  for (ZEMBody body : bodies) {
    // A seen body whose tag no longer answers as a body is passed over, as is one without feature
    // parameters; the first body with a feature ends the search.
    if (!m_lxUtils.EntityIsBody(body.GetTag())) continue;
    FeatureMultipleBodyParameters* params = GetFeatureMultipleBodyParameters(body);
    if (params == nullptr) continue;
    std::vector<int32_t> features;
    body.FindFeatures(m_interfaceVersion, *params, features, 0);
    if (!features.empty()) return true;
  }
  return false;
}

bool Interaction::ConfigureHasBeenAttempted() const {
  return m_updateManager != nullptr && m_updateManager->ConfigureHasBeenAttempted();
}

bool Interaction::BodyHasTemporaryNotchBlendLabels(int32_t body) const {
  return m_updateManager != nullptr && m_updateManager->BodyHasTemporaryNotchBlendLabels(body);
}

bool Interaction::IsTemporaryNotchBlendLabelBody(int32_t body) const {
  return BodyHasTemporaryNotchBlendLabels(body);
}

// The set is ordered by pointer value, which can differ from run to run. Sorting by tag gives a
// repeatable order of destruction, with null entries counted as tag 0: tags 12, 5 and a null go as
// null, 5, 12.
void DestroyObjectsAndReleaseTags(Interaction* session, std::set<TaggedEntity*>& objects) {
  std::vector<TaggedEntity*> ordered(objects.begin(), objects.end());
  // Emptied before anything is destroyed, so that the caller's set never holds pointers to
  // destroyed objects.
  objects.clear();
  std::stable_sort(ordered.begin(), ordered.end(), [](TaggedEntity* a, TaggedEntity* b) {
    return (a != nullptr ? a->GetTag() : 0) < (b != nullptr ? b->GetTag() : 0);
  });
  DestroyObjectsAndReleaseTags(session, ordered);
}

// Without an interface for the session's tag the argument checks count as enabled.
bool Interaction::CheckArgumentsEnabled() const {
  const ZEM::Interface* iface = ZEM::InterfaceManager::FindInterface(GetTag());
  return iface == nullptr || iface->GetCheckArguments();
}

// A reference filed under several keys appears once in the result.
std::set<Reference*> Interaction::GetAllReferences() const {
  std::set<Reference*> references;
  for (const auto& entry : m_referenceMap) references.insert(entry.second);
  return references;
}

}  // namespace ZEMUNIT015
