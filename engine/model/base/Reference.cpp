/*
 * Ties a session to kernel entities and keeps that tie correct as entities are replaced, rolled
 * back or destroyed. Creation asks the session's map first, then checks that the entity may be
 * referenced, and only then constructs, files and, on a body, anchors the new object. The map
 * entry and the kernel group both name the entity, so a change of tag goes through one method that
 * moves both. The questions about use are answered from the bound objects and the session's
 * sections, not from stored flags. Apart from rollback itself, methods that change an existing
 * reference call ObjectModified before they touch its fields.
 */
#include "model/base/Reference.h"

#include <zem/InterfaceManager.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <set>

#include "edits/ReferenceChangeRecord.h"
#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/TagComparison.h"
#include "model/base/TagManager.h"
#include "model/base/VirtualVertex.h"
#include "model/base/ZEMPart.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Has to equal the field name in the attribute definition; both the pointer reads and the writes
// go by it.
constexpr const char* kPointerField = "ZEMObject";

// Takes an int so that named result types and plain codes such as 41 or 47 both fit; a caller that
// passes null just gets no code.
void Write(ZEM::ResultType* result, int code) {
  if (result != nullptr) *result = static_cast<ZEM::ResultType>(code);
}

// The entry as the tagged object it was bound as (every bound entry is one; the test hook binds
// the session itself), once the session is known to hold it.
TaggedEntity* KnownBoundEntry(Interaction* session, Object* entry) {
  if (entry == nullptr || session == nullptr) return nullptr;
  // The session is asked about the TaggedEntity address, which can differ from the Object address,
  // so the cast comes before the lookup.
  auto* tagged = static_cast<TaggedEntity*>(entry);
  return session->CheckIsKnownObject(static_cast<const void*>(tagged)) ? tagged : nullptr;
}

}  // namespace

// Filing in the map and anchoring are separate steps taken by Create and TestCreate, so a rollback
// copy can be built here with a null session and without either.
Reference::Reference(Interaction* session, int32_t entity, Instance* instance,
                     ZEM::ReferenceBehaviour behaviour)
    : ReferenceBase(session, instance), m_entity(entity), m_behaviour(behaviour) {
  SetObjectType(kObjectType);
}

int32_t Reference::ReferenceAttDef() const {
  Interaction* session = GetInteraction();
  return session != nullptr ? session->GetReferenceAttDefTag() : 0;
}

void* Reference::InterfacePointer() const { return InterfaceOf(GetInteraction()); }

// The address must be the one of the TaggedEntity part, because HeldReference casts the stored
// pointer back to that type; a direct cast from Reference to void could give another address.
void* Reference::KeyOf(const Reference* reference) {
  return static_cast<void*>(const_cast<TaggedEntity*>(static_cast<const TaggedEntity*>(reference)));
}

void* Reference::InterfaceOf(Interaction* session) {
  return session != nullptr
             ? static_cast<void*>(ZEM::InterfaceManager::FindInterface(session->GetTag()))
             : nullptr;
}

// A zero or dead attribute gives an empty list, so callers can tell from the size alone whether
// the pair is there.
std::vector<void*> Reference::PointersOf(int32_t attribute) {
  LXUtils lx;
  std::vector<void*> pointers;
  if (attribute != 0 && lx.EntityIs(attribute))
    lx.AttribAskNamedPointers(attribute, kPointerField, pointers);
  return pointers;
}

Reference* Reference::HeldReference(Interaction* session, void* pointer) {
  // A stored pointer can outlive its object, so the tag index is asked about the bare address
  // before GetObjectType reads through it.
  if (session == nullptr || pointer == nullptr || session->GetTagManager() == nullptr ||
      !session->GetTagManager()->ContainsEntity(pointer))
    return nullptr;
  auto* entity = static_cast<TaggedEntity*>(pointer);
  if (entity->GetObjectType() != ZEM::ObjectTypeReference) return nullptr;
  auto* reference = dynamic_cast<Reference*>(entity);
  return reference != nullptr && reference->GetInteraction() == session ? reference : nullptr;
}

int32_t Reference::OwnGroup() const {
  LXUtils lx;
  // An attribute that is no longer alive gives 0, which keeps Destroy and ReplaceEntityTag from
  // deleting a group that is already gone.
  if (m_attribute == 0 || !lx.EntityIs(m_attribute)) return 0;
  return lx.AttribAskOwner(m_attribute);
}

// ---- Making references ----

Reference* Reference::Create(Interaction* session, int32_t entity, Instance* instance,
                             ZEM::ResultType* result, bool* existed) {
  if (existed != nullptr) *existed = false;
  if (session == nullptr) {
    Write(result, ZEM::ResultTypeFailure);
    return nullptr;
  }
  // Asked before any check: a pair already filed is returned with success even if its entity would
  // now fail CheckEntityReferenceable.
  if (Reference* found = session->FindInReferenceMap(entity, instance)) {
    if (existed != nullptr) *existed = true;
    Write(result, ZEM::ResultTypeSuccess);
    return found;
  }
  if (instance != nullptr) {
    // Known first: only then is the instance asked for its session and part.
    const TaggedEntity* tagged = instance;
    // An instance fits only an entity of its own part, so an instance of another session or part
    // is refused with code 1.
    if (!session->CheckIsKnownObject(static_cast<const void*>(tagged)) ||
        tagged->GetObjectType() != ZEM::ObjectTypeInstance ||
        instance->GetInteraction() != session || ZEMPart(session, entity) != instance->GetZEMPart()) {
      Write(result, 1);
      return nullptr;
    }
  }
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  if (!CheckEntityReferenceable(session, entity, &code)) {
    Write(result, code);
    return nullptr;
  }
  // Free geometry has no body to hold a group, so it keeps the modelling behaviour and skips the
  // instance's list and the anchoring; the session's map still files it.
  const bool onBody = ZEMBody::FromEntity(entity).IsValid();
  ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
  if (onBody) FindBehaviourForEntity(session, entity, behaviour);
  auto* reference = new Reference(session, entity, instance, behaviour);
  // Tested before ObjectCreated, so on failure nothing has been reported or filed that would have
  // to be undone.
  if (reference->GetTag() == 0) {
    reference->Release();
    Write(result, ZEM::ResultTypeFailure);
    return nullptr;
  }
  reference->ObjectCreated();
  if (onBody) session->EntitySeen(entity);
  reference->RegisterWithInteraction();
  if (onBody) {
    if (instance != nullptr) instance->AddReference(reference);
    reference->WriteLithocoreData();
  }
  Write(result, ZEM::ResultTypeSuccess);
  return reference;
}

bool Reference::CheckEntityReferenceable(Interaction* session, int32_t entity,
                                         ZEM::ResultType* result) {
  Write(result, ZEM::ResultTypeSuccess);
  if (session == nullptr) {
    Write(result, 1);
    return false;
  }
  LXUtils& lx = session->GetLXUtils();
  if (session->FindInUnreferenceableEntityList(entity) || !lx.EntityIs(entity)) {
    Write(result, 1);
    return false;
  }
  const int32_t entityClass = lx.EntityAskClass(entity);
  const ZEMBody body = ZEMBody::FromEntity(entity);
  if (entityClass == LX_CLASS_vertex || entityClass == LX_CLASS_edge) {
    // Vertices and edges take one of two tests. In a construction body wire topology is refused;
    // otherwise a single edge with laminar edge control is enough, so a vertex with three edges of
    // which only the last has it gives 47.
    if (body.IsValid() && body.IsConstruction(session->GetInterfaceVersion())) {
      const bool wire = entityClass == LX_CLASS_edge ? lx.EdgeIsWire(entity)
                                                     : lx.VertexAskWireEdges(entity, nullptr);
      if (wire) {
        Write(result, 47);
        return false;
      }
    } else {
      std::vector<int32_t> edges;
      if (entityClass == LX_CLASS_edge)
        edges.push_back(entity);
      else
        lx.VertexAskEdges(entity, edges, nullptr);
      for (int32_t edge : edges) {
        if (session->EntityHasLaminarEdgeControl(edge)) {
          Write(result, 47);
          return false;
        }
      }
    }
  }
  // Free geometry is accepted here, since the feature test that follows is about topology.
  if (!body.IsValid()) return true;
  bool complex = session->TopolHasAssociatedNonVariationalComplexFeature(entity);
  // A section entity is also judged by its sources: with sources A and B and such a feature on B
  // alone, it is refused with 41.
  if (!complex && session->IsASectionEntity(entity)) {
    std::vector<int32_t> sources;
    session->GetSourceEntities(entity, sources);
    complex = std::any_of(sources.begin(), sources.end(), [session](int32_t source) {
      return session->TopolHasAssociatedNonVariationalComplexFeature(source);
    });
  }
  if (complex) {
    Write(result, 41);
    return false;
  }
  return true;
}

bool Reference::FindBehaviourForEntity(Interaction* session, int32_t entity,
                                       ZEM::ReferenceBehaviour& behaviour) {
  // Set before the tests so that a false return still leaves a usable value; Create ignores the
  // return value and relies on this.
  behaviour = ZEM::ReferenceBehaviourModelling;
  LXUtils lx;
  if (session == nullptr || !lx.EntityIs(entity)) return false;
  std::vector<Reference*> references;
  // One reference is enough, because SetBehaviour gives the same value to every reference it finds
  // on the entity.
  FindInteractionReferences(session, entity, references, true);
  if (references.empty()) return false;
  behaviour = references.front()->m_behaviour;
  return true;
}

void Reference::DestroyEntityReferences(Interaction* session, int32_t entity) {
  if (session == nullptr) return;
  std::vector<Reference*> references;
  // Gathered in full before the loop, because each Destroy deletes the group through which its
  // reference is found.
  FindInteractionReferences(session, entity, references, false);
  for (Reference* reference : references) reference->Destroy();
  LXUtils lx;
  // Deleted after the references, so that each could still reach its own group; tested because the
  // entity may have been dead on entry.
  if (lx.EntityIs(entity)) lx.EntityDelete(entity);
}

bool Reference::EntityHasPatternReference(Interaction* session, int32_t entity) {
  std::vector<Reference*> references;
  // All references are gathered, not just the first, since a pattern may use the entity through
  // one instance and not through another.
  FindInteractionReferences(session, entity, references, false);
  return std::any_of(references.begin(), references.end(),
                     [](Reference* reference) { return reference->GetPatternCount() > 0; });
}

void Reference::GetRefDefPairs(const std::vector<Reference*>& references,
                               std::vector<RefDefPair>& pairs) {
  // A null entry becomes (0, null) instead of being dropped, so positions match the input: three
  // references with a null in the middle give three pairs.
  pairs.clear();
  for (Reference* reference : references)
    pairs.push_back(reference != nullptr ? reference->GetRefDefPair() : RefDefPair(0, nullptr));
}

void Reference::GetRefDefBehaviourPairs(const std::vector<Reference*>& references,
                                        std::vector<RefDefBehaviourPair>& pairs) {
  // Null entries are dropped here, so the output can be shorter than the input and positions need
  // not match.
  pairs.clear();
  for (Reference* reference : references)
    if (reference != nullptr) pairs.push_back(reference->GetRefDefBehaviourPair());
}

// Starts with the modelling behaviour whatever other references on the entity have, and makes a
// new object even when the pair is already filed.
Reference* Reference::TestCreate(Interaction* session, int32_t entity, Instance* instance) {
  if (session == nullptr) return nullptr;
  session->EntitySeen(entity);
  auto* reference = new Reference(session, entity, instance, ZEM::ReferenceBehaviourModelling);
  reference->ObjectCreated();
  reference->RegisterWithInteraction();
  if (instance != nullptr) instance->AddReference(reference);
  reference->WriteLithocoreData();
  return reference;
}

// Builds the anchoring in three steps: a group on the body with this entity as its one member, an
// attribute on the group, then the pointers. If the group or the attribute cannot be made,
// m_attribute stays 0 and OwnGroup reports no group.
void Reference::WriteLithocoreData() {
  ObjectModified();
  LXUtils lx;
  const ZEMBody body = ZEMBody::FromEntity(m_entity);
  const int32_t group = lx.GroupCreateFromEntities(body.GetTag(), {m_entity});
  int32_t attribute = 0;
  if (group != 0 && !lx.AttribCreateEmpty(group, ReferenceAttDef(), attribute)) attribute = 0;
  m_attribute = attribute;
  if (m_attribute != 0)
    lx.AttribSetNamedPointers(m_attribute, kPointerField, {KeyOf(this), InterfacePointer()});
}

// ---- Slots ----

RollableEntity* Reference::RollbackCreateState() {
  // The modelling behaviour is only a placeholder, which CopyToState overwrites with the real one.
  auto* state = new Reference(nullptr, m_entity, GetInstance(), ZEM::ReferenceBehaviourModelling);
  CopyToState(state);
  return state;
}

void Reference::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void Reference::CopyToState(RollableEntity* state) {
  ReferenceBase::CopyToState(state);
  if (auto* copy = dynamic_cast<Reference*>(state)) {
    copy->m_entity = m_entity;
    copy->m_attribute = m_attribute;
    copy->m_behaviour = m_behaviour;
    copy->m_oldEntity = m_oldEntity;
  }
}

void Reference::RestoreState(RollableEntity* state) {
  ReferenceBase::RestoreState(state);
  // The tags come back as plain numbers, without a kernel call; if the kernel does not hold the
  // restored attribute, OwnGroup answers 0.
  if (auto* copy = dynamic_cast<Reference*>(state)) {
    m_entity = copy->m_entity;
    m_attribute = copy->m_attribute;
    m_behaviour = copy->m_behaviour;
    m_oldEntity = copy->m_oldEntity;
  }
}

void Reference::Destroy() {
  Interaction* session = GetInteraction();
  // A user may unbind itself while it drops the reference: walk a copy.
  const std::vector<Object*> users = GetBoundObjects();
  for (Object* user : users) {
    // The copied list can still name a user that went away while an earlier one let go, so entries
    // the session no longer knows are skipped.
    TaggedEntity* known = KnownBoundEntry(session, user);
    if (auto* object = dynamic_cast<Object*>(known)) object->RemoveReference(this);
  }
  // An instance destroyed before this reference (the session's own destruction) is not asked.
  Instance* instance = GetInstance();
  if (instance != nullptr && session != nullptr &&
      session->CheckIsKnownObject(static_cast<const void*>(static_cast<TaggedEntity*>(instance))))
    instance->RemoveReference(this);
  // The group is found through the attribute, so it has to be deleted before m_attribute is
  // cleared.
  if (const int32_t group = OwnGroup()) {
    LXUtils lx;
    lx.EntityDelete(group);
  }
  ObjectModified();
  m_attribute = 0;
  ReferenceBase::Destroy();
}

void Reference::SwapToAlternate() {
  LXUtils lx;
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(m_entity, lx.EntityAskClass(m_entity), alternates);
  // The first alternate is taken and the rest are ignored; with none, the reference keeps its
  // entity.
  if (!alternates.empty()) ReplaceEntityTag(alternates.front());
}

// ---- Behaviour and entity ----

void Reference::SetBehaviour(ZEM::ReferenceBehaviour behaviour) {
  // The search goes by entity and not by pair: if one face is referenced through instances A and
  // B, setting either reference changes both.
  std::vector<Reference*> references;
  FindInteractionReferences(GetInteraction(), m_entity, references, false);
  // A reference whose entity no longer carries it (a dead tag) is still set itself.
  if (std::find(references.begin(), references.end(), this) == references.end())
    references.push_back(this);
  for (Reference* reference : references) {
    reference->ObjectModified();
    reference->m_behaviour = behaviour;
  }
}

void Reference::ReplaceEntityTag(int32_t entity) {
  ObjectModified();
  const int32_t old = m_entity;
  // Holds one step back only: after replacing 10 by 20 and then 20 by 30 it is 20.
  m_oldEntity = old;
  m_entity = entity;
  LXUtils lx;
  // Reached through the attribute and not through m_entity, so this is still the old group
  // although the entity has already changed.
  const int32_t group = OwnGroup();
  const ZEMBody groupBody = group != 0 ? ZEMBody::FromEntity(group) : ZEMBody();
  const ZEMBody newBody = ZEMBody::FromEntity(entity);
  // A group belongs to one body, so moving to another body needs a new group and attribute that
  // carry the old pointers over. If the new entity has no body, the old group is deleted and
  // m_attribute ends as 0.
  if (groupBody != newBody) {
    // Read while the old attribute is still there; its owning group is deleted further down.
    std::vector<void*> pointers = PointersOf(m_attribute);
    // An old anchoring without the pair would leave the new one unfindable.
    if (pointers.size() != 2) pointers = {KeyOf(this), InterfacePointer()};
    int32_t attribute = 0;
    if (newBody.IsValid()) {
      const int32_t created = lx.GroupCreateFromEntities(newBody.GetTag(), {entity});
      if (created != 0 && lx.AttribCreateEmpty(created, ReferenceAttDef(), attribute))
        lx.AttribSetNamedPointers(attribute, kPointerField, pointers);
      else
        attribute = 0;
    }
    if (group != 0) lx.EntityDelete(group);
    m_attribute = attribute;
  } else if (newBody.IsValid() && group != 0) {
    // Within one body the group stays and only its member changes, so the attribute tag and its
    // pointers remain valid. A dead old tag is not handed to the kernel for removal.
    if (lx.EntityIs(old)) {
      Interaction* session = GetInteraction();
      // From this interface version on, the old entity is taken out only when the lookup on it
      // answers with this very group; below it, or without a session, it is taken out regardless.
      const bool gated = session != nullptr && session->GetInterfaceVersion() >= ZEM::Version_15_03;
      if (!gated || lx.EntityAskAttribsAndGroups(old, ReferenceAttDef()) == group)
        lx.GroupRemoveEntities(group, {old});
    }
    if (entity != 0) lx.GroupAddEntities(group, {entity});
  }
  if (Interaction* session = GetInteraction()) {
    // The map is keyed by entity and instance, so the entry has to move with the tag, and it is
    // removed under the old one. Left behind, it would let Create return this reference for the
    // wrong entity.
    session->RemoveFromReferenceMap(old, GetInstance(), this);
    session->AddToReferenceMap(entity, GetInstance(), this);
  }
}

bool Reference::GetIsDangling() const {
  LXUtils lx;
  return !lx.EntityIs(m_entity);
}

// ---- What the users make of the reference ----

Section* Reference::DoesReferToSections() const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return nullptr;
  // Compared by entity and instance, so a section need not hold this very object; the first match
  // in the session's order is returned.
  for (Section* section : session->GetSections())
    if (section != nullptr && section->DoesReferToSections(GetRefDefPair())) return section;
  return nullptr;
}

bool Reference::IsSectionPlaneReference() const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  const std::vector<Section*>& sections = session->GetSections();
  // Compared by object identity, unlike DoesReferToSections: another reference to the same plane
  // does not count.
  return std::any_of(sections.begin(), sections.end(), [this](Section* section) {
    return section != nullptr && section->GetSectionPlane() == this;
  });
}

bool Reference::IsEquivalenceClassHeadReference(EquivalenceClass** equivalenceClass) const {
  if (equivalenceClass != nullptr) *equivalenceClass = nullptr;
  std::vector<EquivalenceClass*> classes;
  GetEquivalenceClasses(classes);
  // Exactly one class is required: a reference in two classes gives false even if it heads both,
  // and the out pointer then stays null.
  if (classes.size() != 1 || classes.front()->GetHeadReference() != this) return false;
  if (equivalenceClass != nullptr) *equivalenceClass = classes.front();
  return true;
}

bool Reference::IsCoplaxisPlaneReference(CoplaxisPlane** plane) const {
  if (plane != nullptr) *plane = nullptr;
  std::vector<CoplaxisPlane*> planes;
  GetCoplaxisPlanes(planes);
  // Same rule as for the head of a class: with two planes the answer is false, whichever of them
  // it defines.
  if (planes.size() != 1 || planes.front()->GetPlaneReference() != this) return false;
  if (plane != nullptr) *plane = planes.front();
  return true;
}

bool Reference::IsVirtualVertexPointReference(std::vector<VirtualVertex*>& vertices) const {
  // Marks where this call's vertices begin. If the list arrives with two entries, vertices[2] is
  // the one tested, and the vertices added stay in the list whatever the answer.
  const size_t start = vertices.size();
  GetVirtualVertices(vertices);
  return vertices.size() > start && vertices[start]->GetPointReference() == this;
}

namespace {

// The index counts from zero, so the 2 both callers pass is the relation's third reference. It
// must be this same object, not merely one on the same entity.
bool IsThirdOfType(const Reference* reference, ZEM::RelationType type, int index) {
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  return std::any_of(relations.begin(), relations.end(), [&](Relation* relation) {
    return relation->GetType() == type && relation->GetReference(index) == reference;
  });
}

}  // namespace

bool Reference::IsPlanarAnglePlaneReference() const {
  return IsThirdOfType(this, ZEM::RelationTypePlanarAngle, 2);
}

bool Reference::IsSymmetryPlaneReference() const {
  return IsThirdOfType(this, ZEM::RelationTypeSymmetric, 2);
}

bool Reference::IsMirrorLineReference(Relation** relation, int* index) const {
  LXUtils lx;
  // Liveness is tested first, so that a dangling tag is not asked for its class.
  if (!lx.EntityIs(m_entity) || !lx.EntityIsGeom(m_entity) ||
      lx.EntityAskClass(m_entity) != LX_CLASS_line)
    return false;
  std::vector<Relation*> relations;
  GetRelations(relations);
  for (Relation* candidate : relations) {
    if (!candidate->IsRigidRelationForGeometricMirror(nullptr)) continue;
    // Only the first two references are looked at; should both be this one, side 0 is reported.
    for (int side = 0; side < 2; ++side) {
      if (candidate->GetReference(side) != this) continue;
      if (relation != nullptr) *relation = candidate;
      if (index != nullptr) *index = side;
      return true;
    }
    // The first relation that passes the rigid test settles the answer: if the line is on neither
    // of its sides, later relations are not tried.
    return false;
  }
  return false;
}

bool Reference::HasEndData() const {
  std::vector<Relation*> relations;
  GetEndDataRelations(relations);
  return !relations.empty();
}

void Reference::GetEndDataRelations(std::vector<Relation*>& relations) const {
  // Starts from an empty list, whereas GetFilteredFacePatterns adds to what the caller already
  // has.
  relations.clear();
  for (Object* object : GetBoundObjects()) {
    if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeRelation) continue;
    auto* relation = dynamic_cast<Relation*>(object);
    if (relation != nullptr && relation->HasEndData(this)) relations.push_back(relation);
  }
}

void Reference::GetFilteredFacePatterns(std::vector<Pattern*>& patterns) const {
  std::vector<Pattern*> bound;
  GetUnfilteredFacePatterns(bound);
  for (Pattern* pattern : bound) {
    if (pattern->HasPatternFacesToIgnore()) {
      int faceIndex = -1;
      // A pattern is left out only if it has faces to ignore, the entity occurs in it and the face
      // found has type 1. An entity not found gives a negative result, which keeps the pattern and
      // stops the unset faceIndex from being used.
      if (pattern->FindOccurrenceFromTag(m_entity, &faceIndex, true) >= 0 &&
          pattern->GetPatternFaceType(faceIndex) == 1)
        continue;
    }
    patterns.push_back(pattern);
  }
}

void Reference::FindSameRefDefReferences(bool alsoWithoutInstance,
                                         std::vector<Reference*>& out) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return;
  session->FindInReferenceMap(m_entity, GetInstance(), out);
  // With no instance the first lookup has already covered this key, and a second one could add the
  // same references again.
  if (alsoWithoutInstance && GetInstance() != nullptr)
    session->FindInReferenceMap(m_entity, nullptr, out);
}

std::vector<std::vector<RefDefPair>> RefDefPairGroupsFromReferences(
    const std::vector<Reference*>& references) {
  // The result always has exactly one group, which is empty when there are no references or only
  // null ones.
  std::vector<RefDefPair> pairs;
  for (Reference* reference : references)
    if (reference != nullptr) pairs.push_back(reference->GetRefDefPair());
  return {pairs};
}

std::vector<std::vector<RefDefPair>> RefDefPairGroupsFromReferenceGroups(
    const std::vector<std::vector<Reference*>>& groups, int32_t index) {
  std::vector<std::vector<RefDefPair>> result;
  auto pairsOf = [](const std::vector<Reference*>& group) {
    std::vector<RefDefPair> pairs;
    for (Reference* reference : group)
      if (reference != nullptr) pairs.push_back(reference->GetRefDefPair());
    return pairs;
  };
  // A negative index means no group is singled out: each group keeps its place, even if dropping
  // nulls leaves it empty.
  if (index < 0) {
    for (const auto& group : groups) result.push_back(pairsOf(group));
    return result;
  }
  if (static_cast<size_t>(index) >= groups.size()) return result;
  // The chosen group comes first and whole, then every other reference becomes a group of its own.
  // For {a, b}, {c, d}, {e} and index 1 the result is {c, d}, {a}, {b}, {e}.
  result.push_back(pairsOf(groups[index]));
  for (size_t g = 0; g < groups.size(); ++g) {
    if (g == static_cast<size_t>(index)) continue;
    for (Reference* reference : groups[g])
      if (reference != nullptr) result.push_back({reference->GetRefDefPair()});
  }
  return result;
}

}  // namespace ZEMUNIT015
