/*
 * Keeps the list of objects bound to a referenced thing and answers typed questions about it by
 * casting each entry on demand, so no separate list per kind has to be kept in step. Changes go
 * through the mutators, which call ObjectModified before they touch a field and skip the call when
 * nothing would change. Rollback copies the four fields into a detached state object and back
 * again. The pointers are copied as they are, so a state shares the bound objects with the live
 * one.
 */
#include "model/base/ReferenceBase.h"

#include <algorithm>

#include "edits/Section.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Mirror.h"
#include "model/objects/Pattern.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"

namespace ZEMUNIT015 {

ReferenceBase::ReferenceBase(Interaction* session, Instance* instance)
    : SerializableObject(session), m_instance(instance) {}

RollableEntity* ReferenceBase::RollbackCreateState() {
  // The state is built without a session and handed to the caller as a raw pointer.
  auto* state = new ReferenceBase(nullptr);
  CopyToState(state);
  return state;
}

void ReferenceBase::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void ReferenceBase::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  // A state of another type gets only the base part. A new field must be added here and in
  // RestoreState, or a rollback would leave it at its later value.
  if (auto* copy = dynamic_cast<ReferenceBase*>(state)) {
    copy->m_instance = m_instance;
    copy->m_objects = m_objects;
    copy->m_foundDataMember = m_foundDataMember;
    copy->m_usingFeatures = m_usingFeatures;
  }
}

void ReferenceBase::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<ReferenceBase*>(state)) {
    // Fields are assigned directly, not through the setters, so restoring makes no ObjectModified
    // call of its own here.
    m_instance = copy->m_instance;
    m_objects = copy->m_objects;
    m_foundDataMember = copy->m_foundDataMember;
    m_usingFeatures = copy->m_usingFeatures;
  }
}

void ReferenceBase::Destroy() {
  Interaction* session = GetInteraction();
  TaggedEntity* member = m_foundDataMember;
  // The member may have been destroyed earlier, so its address is checked with the session before
  // anything is called on it. The unlinking runs before the base Destroy, while this object is
  // still intact.
  if (member != nullptr && session != nullptr &&
      session->CheckIsKnownObject(static_cast<const void*>(member)))
    m_foundDataMember->RemoveObject(this);
  TaggedEntity::Destroy();
}

void ReferenceBase::AddObject(Object* object) {
  ObjectModified();
  m_objects.push_back(object);
}

// Searching first avoids a report when the object is absent. One entry goes per call: [A, B, A]
// without A becomes [B, A], so an object bound twice must be removed twice.
void ReferenceBase::RemoveObject(Object* object) {
  auto found = std::find(m_objects.begin(), m_objects.end(), object);
  if (found == m_objects.end()) return;
  ObjectModified();
  m_objects.erase(found);
}

// Repeats are kept and nulls left out, in step with GetObjectCount: [A, null, A] gives two entries
// and a count of 2.
void ReferenceBase::GetObjects(std::vector<Object*>& out) const {
  for (Object* object : m_objects)
    if (object != nullptr) out.push_back(object);
}

int ReferenceBase::GetObjectCount() const {
  return static_cast<int>(std::count_if(m_objects.begin(), m_objects.end(),
                                        [](Object* object) { return object != nullptr; }));
}

// Changes this side of the link only; the member itself is not told.
void ReferenceBase::SetFoundDataMember(FoundDataMember* member) {
  if (member == m_foundDataMember) return;
  ObjectModified();
  m_foundDataMember = member;
}

void ReferenceBase::SetUsingFeaturesKWMIdentifiers(const std::vector<int32_t>& identifiers) {
  // Order counts in this comparison, so the same identifiers in another sequence are stored and
  // reported as a change.
  if (identifiers == m_usingFeatures) return;
  ObjectModified();
  m_usingFeatures = identifiers;
}

template <class T>
void ReferenceBase::Collect(std::vector<T*>& out) const {
  // A dynamic_cast of null gives null, so empty entries drop out without a test. The cast needs
  // the complete types, hence the includes above, and the definitions can stay in this file
  // because the templates are private and used only here.
  for (Object* object : m_objects)
    if (auto* typed = dynamic_cast<T*>(object)) out.push_back(typed);
}

template <class T>
int ReferenceBase::CountOf() const {
  // The same cast as in Collect, so a count equals the number of entries the matching getter
  // appends.
  return static_cast<int>(std::count_if(m_objects.begin(), m_objects.end(), [](Object* object) {
    return dynamic_cast<T*>(object) != nullptr;
  }));
}

void ReferenceBase::GetRelations(std::vector<Relation*>& out) const { Collect(out); }
int ReferenceBase::GetRelationCount() const { return CountOf<Relation>(); }

int ReferenceBase::GetRelationsOfType(ZEM::RelationType type, std::vector<Relation*>& out) const {
  out.clear();
  for (Object* object : m_objects) {
    // The entry's own type code must match as well as its C++ type, which makes this stricter than
    // GetRelations. Null is tested first because the entry is dereferenced.
    if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeRelation) continue;
    auto* relation = dynamic_cast<Relation*>(object);
    if (relation != nullptr && relation->GetType() == type) out.push_back(relation);
  }
  return static_cast<int>(out.size());
}

void ReferenceBase::GetRules(std::vector<Rule*>& out) const { Collect(out); }
int ReferenceBase::GetRuleCount() const { return CountOf<Rule>(); }
void ReferenceBase::GetUnfilteredFacePatterns(std::vector<Pattern*>& out) const { Collect(out); }
int ReferenceBase::GetPatternCount() const { return CountOf<Pattern>(); }
void ReferenceBase::GetEquivalenceClasses(std::vector<EquivalenceClass*>& out) const {
  Collect(out);
}

EquivalenceClass* ReferenceBase::GetEquivalenceClass(int index) const {
  // Refused before the cast to size_t, which would turn a negative index into a huge one. For
  // [rule, E1, null, E2], index 1 gives E2.
  if (index < 0) return nullptr;
  std::vector<EquivalenceClass*> classes;
  Collect(classes);
  return static_cast<size_t>(index) < classes.size() ? classes[index] : nullptr;
}

void ReferenceBase::GetVirtualVertices(std::vector<VirtualVertex*>& out) const { Collect(out); }
void ReferenceBase::GetBendConstructions(std::vector<BendConstruction*>& out) const {
  Collect(out);
}
int ReferenceBase::GetBendConstructionCount() const { return CountOf<BendConstruction>(); }
void ReferenceBase::GetPlateConstructions(std::vector<PlateConstruction*>& out) const {
  Collect(out);
}
void ReferenceBase::GetCoplaxisPlanes(std::vector<CoplaxisPlane*>& out) const { Collect(out); }
int ReferenceBase::GetCoplaxisPlaneCount() const { return CountOf<CoplaxisPlane>(); }
void ReferenceBase::GetCoordinateSystems(std::vector<CoordinateSystem*>& out) const {
  Collect(out);
}
void ReferenceBase::GetMirrors(std::vector<Mirror*>& out) const { Collect(out); }
void ReferenceBase::GetSections(std::vector<Section*>& out) const { Collect(out); }

}  // namespace ZEMUNIT015
