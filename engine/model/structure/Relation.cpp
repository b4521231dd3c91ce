/*
 * Ties an ordered list of references to one relation type, with a value, an alignment and
 * per-reference subtype, sense, help data and end data. The static creators and the modifiers that
 * change the list first ask ReferenceAnalyser about the complete candidate list and touch nothing
 * when it refuses. Bindings are derived state: the lists and end-data records change first, then
 * SyncBinding brings each reference or binding object in line with them. Comparison runs from
 * cheap fields to sorted references, and treats the two leading lines of a mirror rigid
 * separately. Rollback copies the fields raw, without binding anything.
 */
#include "model/structure/Relation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/ReferenceAnalyser.h"
#include "session/Interaction.h"
#include "solver/apply/SolutionChangeData.h"
#include "solver/apply/SolutionChangeDataRollable.h"

namespace ZEMUNIT015 {

namespace {

// Serves both the relation value and the help data values, so two relations whose numbers differ
// by no more than this compare as equal.
constexpr double kValueTolerance = 1e-8;

int ThreeWay(double a, double b, double tolerance) {
  if (std::fabs(a - b) <= tolerance) return 0;
  return a < b ? -1 : 1;
}

}  // namespace

// Takes the list as given: validity is the caller's business, and Create checks it beforehand.
// Measuring comes last because it needs the type and the bound references in place.
Relation::Relation(Interaction* session, ZEM::RelationType type,
                   const std::vector<Reference*>& references)
    : RelationBindableObject(session), m_type(type) {
  SetObjectType(kObjectType);
  for (Reference* reference : references) AppendBound(reference);
  if (session != nullptr) ObjectCreated();
  Remeasure();
}

// Stores the value unmeasured and starts with no references. Rollback states and the test hook use
// this form; a null session, as rollback passes, skips ObjectCreated, so the state is not
// announced as a new object.
Relation::Relation(Interaction* session, ZEM::RelationType type, double value)
    : RelationBindableObject(session), m_type(type), m_value(value) {
  SetObjectType(kObjectType);
  m_references.reserve(2);
  if (session != nullptr) ObjectCreated();
}

// Null comes back for a missing session or a refused combination, and result is written only in
// the second case. A caller that reads result must therefore set it beforehand. Registration
// follows construction, so a refused combination leaves no trace in the session.
Relation* Relation::Create(Interaction* session, ZEM::RelationType type,
                           std::vector<Reference*>& references, ZEM::ResultType* result) {
  if (session == nullptr) return nullptr;
  if (!IsReferenceCombinationValid(session, references, type, result)) return nullptr;
  auto* relation = new Relation(session, type, references);
  relation->RegisterWithInteraction();
  return relation;
}

// The refusal reason is dropped here, as in CreateUnary; a caller that needs it has to use Create.
Relation* Relation::CreateBinary(Interaction* session, ZEM::RelationType type, Reference* a,
                                 Reference* b) {
  std::vector<Reference*> references{a, b};
  return Create(session, type, references, nullptr);
}

Relation* Relation::CreateUnary(Interaction* session, ZEM::RelationType type, Reference* a) {
  std::vector<Reference*> references{a};
  return Create(session, type, references, nullptr);
}

bool Relation::IsReferenceCombinationValid(Interaction* session,
                                           std::vector<Reference*>& references,
                                           ZEM::RelationType type, ZEM::ResultType* result) {
  ReferenceAnalyser analyser(session, references);
  // The reason is collected locally so that the caller's result stays untouched when the
  // combination is valid, and may be null when nobody wants it.
  ZEM::ResultType reason = ZEM::ResultTypeSuccess;
  if (analyser.WouldReferenceCombinationBeValid(type, true, &reason)) return true;
  if (result != nullptr) *result = reason;
  return false;
}

bool Relation::IsReferenceCombinationValid() const {
  // The analyser takes a mutable list, so this const check hands it a copy.
  std::vector<Reference*> references = m_references;
  return IsReferenceCombinationValid(GetInteraction(), references, m_type, nullptr);
}

// The range test depends on the order of the enum: every type numbered from Distance to
// MinorRadius counts as carrying a value. Inserting a type between those two makes it a value
// type; Offset lies apart and is named on its own.
bool Relation::IsValueType(ZEM::RelationType type) {
  return (type >= ZEM::RelationTypeDistance && type <= ZEM::RelationTypeMinorRadius) ||
         type == ZEM::RelationTypeOffset;
}

// The entry goes into the list before SyncBinding runs, because SyncBinding counts list entries to
// decide how many bindings are due. A null entry keeps its place in the list but gets no binding,
// subtype or sense.
void Relation::AppendBound(Reference* reference) {
  m_references.push_back(reference);
  if (reference == nullptr) return;
  SyncBinding(reference);
  m_subtypes[reference] = ZEM::RelationSubtypeBoundary;
  m_senses[reference] = true;
}

// Writes m_value directly and does not raise ObjectModified, unlike SetValue. The setters that
// remeasure raise it themselves before they change anything.
void Relation::Remeasure() {
  // A type without value measures as 0 without asking the model.
  if (!IsValueType(m_type)) {
    m_value = 0.0;
    return;
  }
  double value = 0.0;
  bool valid = false;
  MeasureRelationValueAndValidate(value, valid);
  m_value = value;
}

// ---- Accessors ----

Reference* Relation::GetReference(int index) const {
  // Null means an index out of range, but can also be a null entry of the list itself.
  if (index < 0 || index >= GetNumReferences()) return nullptr;
  return m_references[static_cast<size_t>(index)];
}

ZEM::RelationSubtype Relation::GetRelationSubtype(Reference* reference) const {
  auto found = m_subtypes.find(reference);
  return found != m_subtypes.end() ? found->second : ZEM::RelationSubtypeBoundary;
}

// Only references seen without an instance can match, since an instanced reference may share the
// same entity tag. The first match in list order decides, and an entity that is not found reads as
// Boundary, the same default an unrecorded reference has.
ZEM::RelationSubtype Relation::GetRelationSubtype(int32_t entity) const {
  for (Reference* reference : m_references)
    if (reference != nullptr && reference->GetInstance() == nullptr &&
        reference->GetEntityTag() == entity)
      return GetRelationSubtype(reference);
  return ZEM::RelationSubtypeBoundary;
}

// A reference without an entry reads as true, which is also what AppendBound records, so a missing
// entry and a fresh one cannot be told apart.
bool Relation::GetReferenceSense(Reference* reference) const {
  auto found = m_senses.find(reference);
  return found != m_senses.end() ? found->second : true;
}

bool Relation::KeepsReferenceSense(Instance*& instance) const {
  instance = nullptr;
  switch (GetType()) {
    case ZEM::RelationTypeParallel:
    case ZEM::RelationTypePerpendicular:
    case ZEM::RelationTypeCoincident:
    case ZEM::RelationTypeConcentric:
      break;
    default:
      return false;
  }
  // The entry found is the wrap cut holding the references; an instance cannot carry it, so
  // callers take it from IsWrapCutRelation and the out-parameter stays null.
  WrapCut* wrapCut = nullptr;
  return IsWrapCutRelation(wrapCut) && wrapCut != nullptr;
}

bool Relation::GetIsDangling() const {
  return std::any_of(m_references.begin(), m_references.end(),
                     [](Reference* r) { return r != nullptr && r->GetIsDangling(); });
}

bool Relation::IsRelaxed() const {
  // State 1 is Relax.
  return m_foundData != nullptr && m_foundData->GetState() == 1;
}

// A reference without help data gives type None and an empty list. Both outputs are reset first,
// so nothing from an earlier call survives.
void Relation::GetReferenceHelpData(const Reference* reference, int& type,
                                    std::vector<double>& values) const {
  type = ZEM::ReferenceHelpDataTypeNone;
  values.clear();
  auto found = m_helpData.find(reference);
  if (found == m_helpData.end()) return;
  type = found->second.GetType();
  values = found->second.GetValues();
}

// The pointer goes straight into the map and is valid only until that record is erased, for
// example by SetEndData or RemoveReference on the same reference.
const Relation::EndData* Relation::GetEndData(const Reference* reference) const {
  auto found = m_endData.find(reference);
  return found != m_endData.end() ? &found->second : nullptr;
}

bool Relation::GetEndData(const Reference* reference, EndDataMap::const_iterator& found) const {
  found = m_endData.find(reference);
  return found != m_endData.end();
}

bool Relation::HasEndData(const Reference* reference) const {
  return m_endData.count(reference) != 0;
}

// ---- Bindings ----
// A reference is bound once per entry in the reference list, and once more when it only
// supports end data; every binding object of a record is bound. Bringing the bindings to that
// count after each change keeps binds and unbinds paired however records share entries.

bool Relation::IsListedAsSupport(const Reference* reference) const {
  // Looks at the supports inside the records, not at their keys: a reference that owns end data is
  // not a support by that alone.
  for (const auto& [key, data] : m_endData)
    for (const auto& entry : data.supportingBehaviours)
      if (entry.first == reference) return true;
  return false;
}

bool Relation::IsListedAsBinder(const RelationBindableObject* object) const {
  for (const auto& [key, data] : m_endData)
    if (std::find(data.bindingObjects.begin(), data.bindingObjects.end(), object) !=
        data.bindingObjects.end())
      return true;
  return false;
}

// Call this after the lists have changed, never before, since the wanted count is read from them.
// A reference listed once and also named as support wants 1 + 0 = 1 binding; taken off the list it
// wants 0 + 1 = 1, so nothing moves; once the support entry goes too it wants 0 and one
// RemoveObject follows.
void Relation::SyncBinding(Reference* reference) {
  if (reference == nullptr) return;
  const long asReference = std::count(m_references.begin(), m_references.end(), reference);
  const long wanted = asReference + (asReference == 0 && IsListedAsSupport(reference) ? 1 : 0);
  std::vector<Object*> users;
  reference->GetObjects(users);
  // The count held is read from the reference's own user list rather than kept here, so repeated
  // calls without a change in between do nothing.
  long held = std::count(users.begin(), users.end(), static_cast<Object*>(this));
  for (; held < wanted; ++held) reference->AddObject(this);
  for (; held > wanted; --held) reference->RemoveObject(this);
}

// Several records may name the same object, so it is released only when none of them lists it any
// more.
void Relation::SyncBinding(RelationBindableObject* object) {
  if (object == nullptr) return;
  if (IsListedAsBinder(object))
    object->BindToRelation(this);
  else
    object->UnbindFromRelation(this);
}

// Works on a record that may already have left m_endData. That is what lets callers pass a
// released copy: each object is judged by what the map still says, not by its presence in the data
// given.
void Relation::SyncEndDataBindings(const EndData& data) {
  for (RelationBindableObject* object : data.bindingObjects) SyncBinding(object);
  for (const auto& entry : data.supportingBehaviours) SyncBinding(entry.first);
}

// Drops every binding to this relation whatever the lists say. Destroy needs this, because its
// lists are still filled and SyncBinding would keep the references bound.
void Relation::UnbindAll(Reference* reference) {
  if (reference == nullptr) return;
  std::vector<Object*> users;
  reference->GetObjects(users);
  for (long held = std::count(users.begin(), users.end(), static_cast<Object*>(this)); held > 0;
       --held)
    reference->RemoveObject(this);
}

// ---- Modifiers ----

bool Relation::AddReference(Reference* reference) {
  if (reference == nullptr) return false;
  // The candidate list is a copy, so a refusal leaves the relation unmodified and no
  // ObjectModified is raised.
  std::vector<Reference*> wanted = m_references;
  wanted.push_back(reference);
  if (!IsReferenceCombinationValid(GetInteraction(), wanted, m_type, nullptr)) return false;
  ObjectModified();
  AppendBound(reference);
  return true;
}

// Handles two independent roles. The reference may be an entry of the list, with its own subtype,
// sense, help data and end data, and it may also support the end data of other references. Either
// role can be present without the other, and a reference with neither passes through without a
// modification being raised.
void Relation::RemoveReference(Reference* reference) {
  auto found = std::find(m_references.begin(), m_references.end(), reference);
  if (found != m_references.end()) {
    ObjectModified();
    m_references.erase(found);
    m_subtypes.erase(reference);
    m_senses.erase(reference);
    // A removed reference may be destroyed later: no map may keep it as a key.
    m_helpData.erase(reference);
    auto record = m_endData.find(reference);
    if (record != m_endData.end()) {
      // Copied before the erase because the bindings are settled afterwards, when the map no
      // longer holds the record. Settling them first would still find the objects listed and
      // release none of them.
      const EndData released = record->second;
      m_endData.erase(record);
      SyncEndDataBindings(released);
    }
    // If another record still names the reference as support, one binding survives this call and
    // is released by the second one below.
    SyncBinding(reference);
  }
  bool listed = false;
  for (auto& [key, data] : m_endData) {
    auto& entries = data.supportingBehaviours;
    for (auto entry = entries.begin(); entry != entries.end();) {
      if (entry->first != reference) {
        ++entry;
        continue;
      }
      ObjectModified();
      // Erasing moves the iterator on, so the loop advances by hand only for entries it keeps.
      entry = entries.erase(entry);
      listed = true;
    }
  }
  if (listed) SyncBinding(reference);
}

// The new reference takes over the position but nothing else: subtype and sense restart at their
// defaults, while the old reference's help data and end data go with it. Refused when either is
// null, the old one is not listed or the new one already is. The value is not measured again.
bool Relation::SwapReference(Reference* oldReference, Reference* newReference) {
  auto found = std::find(m_references.begin(), m_references.end(), oldReference);
  if (oldReference == nullptr || newReference == nullptr || found == m_references.end() ||
      std::find(m_references.begin(), m_references.end(), newReference) != m_references.end())
    return false;
  // Asked of the swapped list first, so that a refusal leaves the relation as it was.
  std::vector<Reference*> swapped = m_references;
  // Kept as a number because RemoveReference invalidates the iterator. For A, B, C with B replaced
  // by X the position is 1; removal leaves A, C and the insert at 1 gives A, X, C.
  const auto position = found - m_references.begin();
  swapped[static_cast<size_t>(position)] = newReference;
  if (!IsReferenceCombinationValid(GetInteraction(), swapped, m_type, nullptr)) return false;
  RemoveReference(oldReference);
  ObjectModified();
  m_references.insert(m_references.begin() + position, newReference);
  m_subtypes[newReference] = ZEM::RelationSubtypeBoundary;
  m_senses[newReference] = true;
  SyncBinding(newReference);
  return true;
}

void Relation::SetValue(double value) {
  ObjectModified();
  m_value = value;
}

void Relation::SetAlignment(ZEM::AlignmentType alignment) {
  ObjectModified();
  m_alignment = alignment;
}

bool Relation::SetRelationSubtype(Reference* reference, ZEM::RelationSubtype subtype,
                                  bool remeasure) {
  ObjectModified();
  m_subtypes[reference] = subtype;
  if (remeasure) Remeasure();
  return true;
}

void Relation::SetReferenceSense(Reference* reference, bool sense, bool remeasure) {
  // An unrecorded reference already reads as true, so setting true on it changes nothing and adds
  // no entry.
  if (GetReferenceSense(reference) == sense) return;
  ObjectModified();
  m_senses[reference] = sense;
  if (remeasure) Remeasure();
}

// Replaces the whole record. Data with neither binding objects nor supports removes it, so no
// empty record is stored here and HasEndData turns false.
void Relation::SetEndData(Reference* reference, const EndData& data) {
  ObjectModified();
  EndData released;
  auto record = m_endData.find(reference);
  if (record != m_endData.end()) {
    released = record->second;
    m_endData.erase(record);
  }
  if (!data.bindingObjects.empty() || !data.supportingBehaviours.empty())
    m_endData[reference] = data;
  // Both calls come after the map has its final content. A support named in the old and the new
  // record therefore keeps its binding instead of being released and bound again.
  SyncEndDataBindings(released);
  SyncEndDataBindings(data);
}

void Relation::SetReferenceHelpData(const Reference* reference, ZEM::ReferenceHelpDataType type,
                                    const std::vector<double>* values) {
  ObjectModified();
  // Null values are stored as an empty list. The entry is created if missing, and the measurement
  // that follows already sees the new help data.
  m_helpData[reference].SetTypeAndValues(type, values != nullptr ? *values : std::vector<double>());
  Remeasure();
}

void Relation::SetFoundData(FoundData* foundData) {
  if (foundData == m_foundData) return;
  ObjectModified();
  // The old data is told to let go only when other data takes its place; passing null merely drops
  // the pointer on this side.
  if (m_foundData != nullptr && foundData != nullptr) m_foundData->ClearZEMObject();
  m_foundData = foundData;
}

void Relation::AddFoundDataMember(FoundDataMember* member) {
  // A member already present returns before ObjectModified, so repeated calls do not mark the
  // relation as changed.
  if (m_foundDataMembers.count(member) != 0) return;
  ObjectModified();
  m_foundDataMembers.insert(member);
}

void Relation::RemoveFoundDataMember(FoundDataMember* member) {
  if (m_foundDataMembers.count(member) == 0) return;
  ObjectModified();
  m_foundDataMembers.erase(member);
}

void Relation::SetIsCreatedByConfigure(bool created) {
  m_isCreatedByConfigure = created;
  ObjectModified();
}

void Relation::SetCPF(int32_t feature) {
  if (feature == m_cpf) return;
  ObjectModified();
  m_cpf = feature;
}

// ---- End-data queries ----

bool Relation::HasEndDataReference(const Reference* object) const {
  return IsListedAsSupport(object);
}

// Merges the entries of all records into one answer: Moving beats PotentiallyFixed, which beats
// Fixed. Entries Fixed and PotentiallyFixed give PotentiallyFixed, and a single Moving ends the
// search. An object that no record lists yields false with Moving, so the behaviour must be read
// together with the return value.
bool Relation::GetSupportingBehaviour(const Reference* object,
                                      ZEM::RelationEndBehaviourType& behaviour) const {
  behaviour = ZEM::RelationEndBehaviourTypeFixed;
  bool listed = false;
  for (const auto& [key, data] : m_endData) {
    for (const auto& entry : data.supportingBehaviours) {
      if (entry.first != object) continue;
      listed = true;
      if (entry.second == ZEM::RelationEndBehaviourTypeMoving) {
        behaviour = ZEM::RelationEndBehaviourTypeMoving;
        return true;
      }
      if (entry.second == ZEM::RelationEndBehaviourTypePotentiallyFixed)
        behaviour = ZEM::RelationEndBehaviourTypePotentiallyFixed;
    }
  }
  if (!listed) behaviour = ZEM::RelationEndBehaviourTypeMoving;
  return listed;
}

// Goes from a reference to its own supports; FindEndDataWithMovingSupport goes the other way, from
// a support to the references whose end data it carries.
bool Relation::GetMovingSupportingObjects(const Reference* reference,
                                          std::vector<Reference*>& out) const {
  out.clear();
  const EndData* data = GetEndData(reference);
  if (data == nullptr) return false;
  for (const auto& entry : data->supportingBehaviours)
    if (entry.second == ZEM::RelationEndBehaviourTypeMoving) out.push_back(entry.first);
  return !out.empty();
}

bool Relation::FindEndDataWithMovingSupport(const Reference* object,
                                            std::vector<const Reference*>& out) const {
  out.clear();
  for (const auto& [key, data] : m_endData) {
    auto entry = std::find_if(data.supportingBehaviours.begin(), data.supportingBehaviours.end(),
                              [object](const auto& e) { return e.first == object; });
    if (entry != data.supportingBehaviours.end() &&
        entry->second == ZEM::RelationEndBehaviourTypeMoving)
      out.push_back(key);
  }
  return !out.empty();
}

// Adds to the caller's counters without clearing them, so they must be set before the first call.
// Each record naming the reference counts once, and it counts as fixed if any of its entries is
// Fixed, not just the one for this reference: a record with this reference Moving and another
// Fixed raises fixedCount.
bool Relation::CountSupportingEndData(const Reference* reference, int& fixedCount,
                                      int& otherCount) const {
  bool any = false;
  for (const auto& [key, data] : m_endData) {
    const auto& entries = data.supportingBehaviours;
    if (std::none_of(entries.begin(), entries.end(),
                     [reference](const auto& e) { return e.first == reference; }))
      continue;
    any = true;
    if (std::any_of(entries.begin(), entries.end(),
                    [](const auto& e) { return e.second == ZEM::RelationEndBehaviourTypeFixed; }))
      ++fixedCount;
    else
      ++otherCount;
  }
  return any;
}

void Relation::GetAllBindingObjects(std::set<RelationBindableObject*>& out) const {
  // Collected in a set, so an object shared by several records appears once.
  out.clear();
  for (const auto& [key, data] : m_endData)
    out.insert(data.bindingObjects.begin(), data.bindingObjects.end());
}

// Searches every record, not only the first that matches, and returns whether anything was found.
// ObjectModified is raised only when an entry is about to go.
bool Relation::RemoveBindingObject(RelationBindableObject* object) {
  bool removed = false;
  for (auto& [key, data] : m_endData) {
    auto& objects = data.bindingObjects;
    for (auto entry = objects.begin(); entry != objects.end();) {
      if (*entry != object) {
        ++entry;
        continue;
      }
      ObjectModified();
      entry = objects.erase(entry);
      if (object != nullptr) object->UnbindFromRelation(this);
      removed = true;
    }
  }
  return removed;
}

std::string Relation::GetDebugText() const {
  const char* text = ZEM::RelationTypeToString(m_type);
  return std::string(text != nullptr ? text : "") + " tag=" + std::to_string(GetTag()) +
         " id=" + std::to_string(GetEntityId());
}

// ---- Validity, rollback, destruction ----

bool Relation::CheckValidity(std::vector<TaggedEntity*>& objects,
                             std::vector<ZEM::InvalidityType>& kinds) {
  Object::CheckValidity(objects, kinds);
  if (GetObjectType() != kObjectType) {
    objects.push_back(this);
    kinds.push_back(ZEM::InvalidityTypeInvalidObject);
  }
  Interaction* session = GetInteraction();
  for (Reference* reference : m_references) {
    // Membership by address before anything is read through the pointer.
    const bool known =
        reference != nullptr && session != nullptr &&
        session->CheckIsKnownObject(static_cast<const void*>(reference)) &&
        static_cast<TaggedEntity*>(reference)->GetObjectType() == ZEM::ObjectTypeReference;
    if (!known) {
      objects.push_back(this);
      kinds.push_back(ZEM::InvalidityTypeUnknownReference);
    }
  }
  return objects.empty();
}

RollableEntity* Relation::RollbackCreateState() {
  // The null session keeps the state out of the session, and the fields are copied without
  // AddObject or BindToRelation, so the state holds pointers but no bindings.
  auto* state = new Relation(nullptr, m_type, m_value);
  CopyToState(state);
  return state;
}

void Relation::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

// The counterpart of RestoreState: a field carried here has to be read back there, or a rollback
// loses it. The base part is copied even when the state turns out not to be a Relation.
void Relation::CopyToState(RollableEntity* state) {
  RelationBindableObject::CopyToState(state);
  auto* copy = dynamic_cast<Relation*>(state);
  if (copy == nullptr) return;
  copy->m_references = m_references;
  copy->m_type = m_type;
  copy->m_value = m_value;
  copy->m_subtypes = m_subtypes;
  copy->m_senses = m_senses;
  copy->m_foundData = m_foundData;
  copy->m_endData = m_endData;
  copy->m_foundDataMembers = m_foundDataMembers;
  copy->m_alignment = m_alignment;
  copy->m_helpData = m_helpData;
  copy->m_cpf = m_cpf;
}

// Puts the lists back as they were saved and neither binds nor unbinds anything.
void Relation::RestoreState(RollableEntity* state) {
  RelationBindableObject::RestoreState(state);
  auto* copy = dynamic_cast<Relation*>(state);
  if (copy == nullptr) return;
  m_references = copy->m_references;
  m_type = copy->m_type;
  m_value = copy->m_value;
  m_subtypes = copy->m_subtypes;
  m_senses = copy->m_senses;
  m_foundData = copy->m_foundData;
  m_endData = copy->m_endData;
  m_foundDataMembers = copy->m_foundDataMembers;
  m_alignment = copy->m_alignment;
  m_helpData = copy->m_helpData;
  m_cpf = copy->m_cpf;
}

// The size test also guards the code that relies on this answer: Destroy and CompareMirrorLines
// index the first two references without checking, and CompareReferences has at least one left
// after skipping them.
bool Relation::IsMirrorRigid() const {
  // The mirror test itself starts with these two conditions.
  return m_type == ZEM::RelationTypeRigid && m_references.size() >= 3 &&
         IsRigidRelationForGeometricMirror(nullptr);
}

// The order matters. The mirror question is asked while the references are still bound, this
// relation then leaves their user lists before any of them is destroyed, and the base Destroy
// comes last because the steps before it still use this object.
void Relation::Destroy() {
  Interaction* session = GetInteraction();
  const bool mirrorRigid = IsMirrorRigid();
  for (Reference* reference : m_references) UnbindAll(reference);
  if (mirrorRigid && session != nullptr) {
    LXUtils& lx = session->GetLXUtils();
    for (size_t i = 0; i < 2; ++i) {
      Reference* reference = m_references[i];
      if (reference == nullptr) continue;
      const int32_t entity = reference->GetEntityTag();
      std::vector<Reference*> onEntity;
      // A mirror rigid takes its first two references down with it, including every other
      // reference the session has on the same entity. They go before the entity does, so none is
      // left on a deleted one, and the entity is deleted only if it is still alive by then.
      Reference::FindInteractionReferences(session, entity, onEntity, false);
      for (Reference* found : onEntity) found->Destroy();
      if (lx.EntityIs(entity)) lx.EntityDelete(entity);
    }
  }
  if (m_foundData != nullptr) m_foundData->ClearZEMObject();
  // The loop runs over a copy, so it stays valid even if a RemoveObject call leads back to
  // RemoveFoundDataMember, which erases from the set.
  const std::vector<FoundDataMember*> members(m_foundDataMembers.begin(), m_foundDataMembers.end());
  for (FoundDataMember* member : members)
    if (member != nullptr) member->RemoveObject(this);
  for (const auto& [key, data] : m_endData) {
    for (RelationBindableObject* object : data.bindingObjects)
      if (object != nullptr) object->UnbindFromRelation(this);
    for (const auto& entry : data.supportingBehaviours) UnbindAll(entry.first);
  }
  if (m_type == ZEM::RelationTypeRigid && session != nullptr &&
      session->GetSolutionChangeData() != nullptr &&
      session->GetSolutionChangeData()->GetData().IsObjectTransformed(this, nullptr)) {
    // A pending transformation of this rigid would outlive the object. The change data is copied,
    // stripped of the entry and handed back as a whole.
    SolutionChangeData changes = session->GetSolutionChangeData()->GetData();
    changes.RemoveObjectChange(this);
    session->SetChangeData(changes);
  }
  RelationBindableObject::Destroy();
}

// ---- Comparison ----

int Relation::Compare(TaggedEntity* other, CompareMode mode) {
  int result = RelationBindableObject::Compare(other, mode);
  if (result != 0) return result;
  auto* relation = dynamic_cast<Relation*>(other);
  if (relation == nullptr || other->GetObjectType() != kObjectType) return 1;
  if (mode == CompareModeById) {
    const char* mine = GetApplicationString();
    const char* theirs = relation->GetApplicationString();
    // A relation without an application string sorts before one that has it; when both lack one,
    // the later tests decide. Content comparison ignores the strings.
    if (mine != nullptr && theirs != nullptr) {
      const int order = std::strcmp(mine, theirs);
      if (order != 0) return order < 0 ? -1 : 1;
    } else if (mine != nullptr) {
      return 1;
    } else if (theirs != nullptr) {
      return -1;
    }
  }
  if (m_type != relation->m_type) return m_type - relation->m_type;
  if ((result = ThreeWay(m_value, relation->m_value, kValueTolerance)) != 0) return result;
  result = static_cast<int>(m_endData.size()) - static_cast<int>(relation->m_endData.size());
  if (result != 0) return result;
  if (m_alignment != relation->m_alignment) return m_alignment - relation->m_alignment;

  Interaction* session = GetInteraction();
  const bool cached = session != nullptr && session == relation->GetInteraction();
  // Only the reference part is cached, and only between relations of one session. Type, value and
  // alignment are compared afresh each time, so a cached answer cannot hide a difference in them.
  if (cached && GetCachedCompareResult(relation, result)) return result;
  result = CompareReferences(relation, mode);
  if (cached) SetCachedCompareResult(relation, result);
  return result;
}

// Sorting copies of both lists makes the order of references irrelevant: A, B equals B, A. Two
// mirror rigids compared by content leave their first two references out of the sort, and
// CompareMirrorLines judges those by geometry once everything else has matched.
int Relation::CompareReferences(Relation* other, CompareMode mode) {
  const bool mineMirror = mode == CompareModeByContent && IsMirrorRigid();
  const bool theirsMirror = mode == CompareModeByContent && other->IsMirrorRigid();
  if (mineMirror != theirsMirror) return mineMirror ? 1 : -1;
  const size_t from = mineMirror ? 2 : 0;
  std::vector<Reference*> mine(m_references.begin() + std::min(from, m_references.size()),
                               m_references.end());
  std::vector<Reference*> theirs(
      other->m_references.begin() + std::min(from, other->m_references.size()),
      other->m_references.end());
  if (mine.size() != theirs.size())
    return static_cast<int>(mine.size()) - static_cast<int>(theirs.size());
  const auto less = [mode](Reference* a, Reference* b) {
    // Nulls sort first, and two nulls count as equal, which keeps the ordering valid for the sort.
    if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr;
    return a->Compare(b, mode) < 0;
  };
  std::stable_sort(mine.begin(), mine.end(), less);
  std::stable_sort(theirs.begin(), theirs.end(), less);
  for (size_t i = 0; i < mine.size(); ++i) {
    const int result = CompareAtPosition(other, mine[i], theirs[i], mode);
    if (result != 0) return result;
  }
  return mineMirror ? CompareMirrorLines(other) : 0;
}

// Takes the pair that met at one position after sorting and compares what this relation keeps
// about each: subtype, sense, end data, then help data. The lookups accept null references, since
// an absent key simply gives the defaults.
int Relation::CompareAtPosition(Relation* other, Reference* mine, Reference* theirs,
                                CompareMode mode) {
  if (mine != nullptr && theirs != nullptr) {
    const int result = mine->Compare(theirs, mode);
    if (result != 0) return result;
  }
  const int subtype = GetRelationSubtype(mine) - other->GetRelationSubtype(theirs);
  if (subtype != 0) return subtype;
  if (GetReferenceSense(mine) != other->GetReferenceSense(theirs)) return 1;
  const EndData* myEnd = GetEndData(mine);
  const EndData* theirEnd = other->GetEndData(theirs);
  if ((myEnd == nullptr) != (theirEnd == nullptr)) return -1;
  if (myEnd != nullptr) {
    std::vector<TaggedEntity*> a(myEnd->bindingObjects.begin(), myEnd->bindingObjects.end());
    std::vector<TaggedEntity*> b(theirEnd->bindingObjects.begin(), theirEnd->bindingObjects.end());
    int result = CompareObjectVectors(a, b, mode);
    if (result != 0) return result;
    result = static_cast<int>(myEnd->supportingBehaviours.size()) -
             static_cast<int>(theirEnd->supportingBehaviours.size());
    if (result != 0) return result;
    std::vector<int> myBehaviours, theirBehaviours;
    std::vector<TaggedEntity*> mySupports, theirSupports;
    for (const auto& entry : myEnd->supportingBehaviours) {
      myBehaviours.push_back(entry.second);
      mySupports.push_back(entry.first);
    }
    for (const auto& entry : theirEnd->supportingBehaviours) {
      theirBehaviours.push_back(entry.second);
      theirSupports.push_back(entry.first);
    }
    // Behaviours are compared in every mode, the supporting references themselves only by id. By
    // content, two records with the same behaviours on different supports still match.
    result = CompareIntArray(myBehaviours, theirBehaviours, mode == CompareModeById);
    if (result != 0) return result;
    if (mode == CompareModeById &&
        (result = CompareObjectVectors(mySupports, theirSupports, mode)) != 0)
      return result;
  }
  if ((mine == nullptr) != (theirs == nullptr)) return 1;
  int myType = 0, theirType = 0;
  std::vector<double> myValues, theirValues;
  GetReferenceHelpData(mine, myType, myValues);
  other->GetReferenceHelpData(theirs, theirType, theirValues);
  if (myType != theirType || myValues.size() != theirValues.size()) return 1;
  // The result is the number of values that differ: 1, 2, 3 against 1, 2.5, 4 gives 2, and 0 means
  // equal.
  int differing = 0;
  for (size_t k = 0; k < myValues.size(); ++k)
    if (std::fabs(myValues[k] - theirValues[k]) > kValueTolerance) ++differing;
  return differing;
}

// Compares the two lines position by position, without sorting. The geometry class decides first;
// coincident lines then count as equal even if their stored points differ.
int Relation::CompareMirrorLines(Relation* other) {
  Interaction* mySession = GetInteraction();
  Interaction* theirSession = other->GetInteraction();
  if (mySession == nullptr || theirSession == nullptr) return 0;
  for (size_t i = 0; i < 2; ++i) {
    Reference* mine = m_references[i];
    Reference* theirs = other->m_references[i];
    if (mine == nullptr || theirs == nullptr) continue;
    Vec myPosition, theirPosition;
    Dir myDirection, theirDirection;
    const int32_t myClass = mySession->GetLXUtils().GetAnalyticData(
        mine->GetEntityTag(), nullptr, nullptr, &myPosition, &myDirection, nullptr, nullptr,
        nullptr, nullptr, nullptr);
    const int32_t theirClass = theirSession->GetLXUtils().GetAnalyticData(
        theirs->GetEntityTag(), nullptr, nullptr, &theirPosition, &theirDirection, nullptr, nullptr,
        nullptr, nullptr, nullptr);
    if (myClass != theirClass) return myClass - theirClass;
    if (AreLinesCoincident(myPosition, myDirection, theirPosition, theirDirection)) continue;
    // Between sessions the order comes from the coordinates, position before direction, because
    // entity ids from different sessions say nothing about each other. Within one session the ids
    // decide.
    if (mySession != theirSession) {
      const double a[6] = {myPosition.x,  myPosition.y,  myPosition.z,
                           myDirection.x, myDirection.y, myDirection.z};
      const double b[6] = {theirPosition.x,  theirPosition.y,  theirPosition.z,
                           theirDirection.x, theirDirection.y, theirDirection.z};
      for (int k = 0; k < 6; ++k)
        if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
      return 1;
    }
    return GetEntityId() - other->GetEntityId();
  }
  return 0;
}

// ---- Test hooks ----

Relation* Relation::TestCreateInvalid(int mode, Interaction* session, ZEM::RelationType type,
                                      double value, Reference* a, Reference* b, Reference* c) {
  auto* relation = new Relation(session, type, value);
  for (Reference* reference : {a, b, c})
    if (reference != nullptr) relation->AppendBound(reference);
  if (mode == 1) relation->SetObjectType(0);
  if (mode == 2) {
    // Stand-ins that are no references; only CheckValidity and TestDestroyInvalid may see them.
    relation->m_references.push_back(reinterpret_cast<Reference*>(session));
    relation->m_references.push_back(nullptr);
  }
  return relation;
}

void Relation::TestDestroyInvalid(int mode) {
  if (mode == 2 && m_references.size() >= 2) m_references.resize(m_references.size() - 2);
  for (Reference* reference : m_references)
    if (reference != nullptr) reference->RemoveObject(this);
  // Goes straight to the base, so none of the clean-up in Relation::Destroy runs.
  TaggedEntity::Destroy();
}

}  // namespace ZEMUNIT015
