/*
 * Keeps a plane that is shared by several direction references, represented by a kernel plane with
 * a Reference of its own. Creation makes the kernel plane, wraps it in a reference, then binds the
 * new object to that reference and to the direction references. Those bindings are two-sided: the
 * object holds the pointers and each reference is told through AddObject, so the methods that drop
 * a reference for good also call RemoveObject. Members are not stored but found through Coincident
 * relations on the plane reference. Rollback states and non-persistent reads hold the same
 * pointers without any binding.
 */
#include "model/structure/CoplaxisPlane.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/objects/FoundData.h"
#include "model/objects/Instance.h"
#include "model/structure/ReferenceAnalyser.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "xml/DoIOObjectReference.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// Compare treats two planes as equal when their distances from the origin differ by no more than
// this.
constexpr double kDistanceTolerance = 1e-8;

ZEM::ResultType Code(int code) { return static_cast<ZEM::ResultType>(code); }

// The plane of a reference's entity, through its instance when asked.
bool PlaneOf(const Reference* reference, bool throughInstance, Vec& point, Dir& normal) {
  if (reference == nullptr) return false;
  // Without an instance, or when the caller does not ask for it, no transform is passed and the
  // data comes back as the entity itself holds it.
  const Instance* instance = throughInstance ? reference->GetInstance() : nullptr;
  const Xform* transform = instance != nullptr ? &instance->GetXform() : nullptr;
  LXUtils lx;
  return lx.GetAnalyticData(reference->GetEntityTag(), nullptr, transform, &point, &normal,
                            nullptr, nullptr, nullptr, nullptr, nullptr) != 0;
}

bool LiesInPlane(const Reference* planeReference, bool throughInstance, const Vec& point,
                 const Dir& normal) {
  Vec planePoint;
  Dir planeNormal;
  if (!PlaneOf(planeReference, throughInstance, planePoint, planeNormal)) return false;
  // Both tests are needed, since parallel normals alone would accept an offset plane. For a plane
  // through (0,0,5) with normal (0,0,1), the point (3,4,5) with the same normal passes, while
  // (3,4,6) fails on the point test.
  return Dir::IsParallel(planeNormal, normal) && IsPointOnPlane(point, planePoint, planeNormal);
}

// Expects the reference to be one of the relation's two ends. Anything that is not in slot 0 is
// taken to be in slot 1, and slot 0 is returned.
Reference* OtherOf(Relation* relation, const Reference* reference) {
  return relation->GetReference(0) == reference ? relation->GetReference(1)
                                                : relation->GetReference(0);
}

}  // namespace

CoplaxisPlane::CoplaxisPlane(Interaction* session) : SerializableObject(session) {
  SetObjectType(kObjectType);
}

// ---- Creation ----

bool CoplaxisPlane::ValidateDirectionReferences(Interaction* session,
                                                std::vector<Reference*>& directionReferences,
                                                int* code) {
  // Stores the code if the caller wants one and turns it into the return value: only 0 is true.
  auto answer = [code](int value) {
    if (code != nullptr) *code = value;
    return value == 0;
  };
  // A null, repeated or dangling reference gives the same code. The check stops at the first one,
  // before the analyser sees the list.
  std::set<Reference*> seen;
  for (Reference* reference : directionReferences)
    if (reference == nullptr || !seen.insert(reference).second || reference->GetIsDangling())
      return answer(ZEM::ResultTypeReferenceNotInRelation);
  // An empty list passes the loop untouched, so it needs its own refusal. MakeFiled depends on
  // this, as it takes the front element.
  if (directionReferences.empty()) return answer(ZEM::ResultTypeObjectNotFound);
  ReferenceAnalyser analyser(session, directionReferences);
  // Either condition is enough: all references lie in one part, or none of them refers directly to
  // a body. Anything else is reported as mixed bodies.
  if (analyser.allInOnePart || analyser.noDirectBodyReference) return answer(0);
  return answer(ZEM::ResultTypeMixedBodies);
}

CoplaxisPlane* CoplaxisPlane::Create(Interaction* session,
                                     std::vector<Reference*>& directionReferences,
                                     const Vec& point, const Dir& normal,
                                     ZEM::ResultType* result) {
  auto fail = [result](int code) -> CoplaxisPlane* {
    if (result != nullptr) *result = Code(code);
    return nullptr;
  };
  int code = 0;
  // Tested before the validation, which hands the session to the analyser.
  if (session == nullptr) return fail(ZEM::ResultTypeObjectNotFound);
  if (!ValidateDirectionReferences(session, directionReferences, &code)) return fail(code);
  return MakeFiled(session, directionReferences, point, normal, result);
}

CoplaxisPlane* CoplaxisPlane::TestCreate(Interaction* session,
                                         std::vector<Reference*>& directionReferences,
                                         const Vec& point, const Dir& normal,
                                         ZEM::ResultType* result) {
  // Only the front element is checked, because MakeFiled dereferences it. Later null entries are
  // skipped there.
  if (session == nullptr || directionReferences.empty() || directionReferences.front() == nullptr) {
    if (result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
    return nullptr;
  }
  return MakeFiled(session, directionReferences, point, normal, result);
}

// Expects a session and a list whose front element is not null, which both callers check. Nothing
// is filed until the plane and its reference exist, so a failure before that has at most the
// kernel plane to undo.
CoplaxisPlane* CoplaxisPlane::MakeFiled(Interaction* session,
                                        const std::vector<Reference*>& directionReferences,
                                        const Vec& point, const Dir& normal,
                                        ZEM::ResultType* result) {
  auto fail = [result](int code) -> CoplaxisPlane* {
    if (result != nullptr) *result = Code(code);
    return nullptr;
  };
  Reference* first = directionReferences.front();
  LXUtils lx;
  // The first direction reference decides where the plane goes: it is created in the partition of
  // that reference's entity.
  const int32_t partition = lx.EntityAskPartition(first->GetEntityTag());
  ZEMBody body;
  // The parent body is passed on only when the first reference is not taken through an instance.
  // Otherwise the body stays invalid and a null pointer goes to CreateGeometry.
  if (first->GetInstance() == nullptr) body = session->EntityGetParentBody(first->GetEntityTag());
  const ZEMBody* bodyArg = body.IsValid() ? &body : nullptr;
  const int32_t plane = lx.CreateGeometry(LX_CLASS_plane, partition, bodyArg, &point, &normal,
                                          nullptr, nullptr, nullptr, nullptr);
  if (plane == 0) return fail(ZEM::ResultTypeFailure);
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  Reference* planeReference = Reference::Create(session, plane, nullptr, &made, nullptr);
  if (planeReference == nullptr) {
    // No reference owns it yet: the plane would be left in the kernel.
    lx.EntityDelete(plane);
    // A specific code from Reference::Create is passed on. If it still says success although no
    // reference came back, the general failure replaces it, so null is not paired with success.
    return fail(made != ZEM::ResultTypeSuccess ? static_cast<int>(made) : ZEM::ResultTypeFailure);
  }
  auto* coplaxis = new CoplaxisPlane(session);
  coplaxis->m_planeReference = planeReference;
  coplaxis->ObjectCreated();
  for (Reference* reference : directionReferences) {
    if (reference == nullptr) continue;
    coplaxis->m_directionReferences.push_back(reference);
    // Tells the reference about the new object. RemoveReference and Destroy undo this binding with
    // RemoveObject.
    reference->AddObject(coplaxis);
  }
  planeReference->AddObject(coplaxis);
  coplaxis->RegisterWithInteraction();
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  return coplaxis;
}

// ---- Members and changes ----

int CoplaxisPlane::GetMemberReferences(std::vector<Reference*>& members) {
  members.clear();
  if (m_planeReference == nullptr) return 0;
  // The members are worked out from the relations at each call, so there is no list to keep in
  // step when a relation is added or moved. Relations of other types on the plane reference are
  // passed over.
  std::vector<Relation*> relations;
  m_planeReference->GetRelations(relations);
  for (Relation* relation : relations)
    if (relation != nullptr && relation->GetType() == ZEM::RelationTypeCoincident)
      members.push_back(OtherOf(relation, m_planeReference));
  return static_cast<int>(members.size());
}

// Makes no check for duplicates. Merge looks for the reference first and calls this only for new
// ones.
void CoplaxisPlane::AddDirectionReference(Interaction*, Reference* reference) {
  if (reference == nullptr) return;
  // Reported and bound like the ones made by Create, so that rollback and Destroy see it.
  ObjectModified();
  m_directionReferences.push_back(reference);
  reference->AddObject(this);
}

// Takes over the other plane's relations and direction references. The other object is not
// destroyed here and keeps its own fields. Null or this object itself is a success with nothing to
// do.
bool CoplaxisPlane::Merge(CoplaxisPlane* other) {
  if (other == nullptr || other == this) return true;
  Reference* theirs = other->m_planeReference;
  if (theirs != nullptr && m_planeReference != nullptr) {
    // The relations are collected into a local list first, so swapping ends inside the loop does
    // not disturb what is being walked. Afterwards GetMemberReferences on this plane finds the
    // moved members as well.
    std::vector<Relation*> relations;
    theirs->GetRelations(relations);
    for (Relation* relation : relations)
      if (relation != nullptr) relation->SwapReference(theirs, m_planeReference);
  }
  for (Reference* reference : other->m_directionReferences) {
    if (reference == nullptr) continue;
    // With references A and B here and B and C in the other plane, B is skipped and only C is
    // added and bound, giving A, B, C.
    if (std::find(m_directionReferences.begin(), m_directionReferences.end(), reference) !=
        m_directionReferences.end())
      continue;
    AddDirectionReference(GetInteraction(), reference);
  }
  return true;
}

// ---- Finding ----

int CoplaxisPlane::FindExistingCoplaxisPlanes(std::vector<Reference*>& references,
                                              std::vector<Reference*>&, const Vec& point,
                                              const Dir& normal,
                                              std::vector<CoplaxisPlane*>& found) {
  found.clear();
  // Several references can be tied to the same plane. Recording each candidate before it is tested
  // means it is examined once and appears in the result at most once.
  std::set<Reference*> seen;
  for (Reference* reference : references) {
    if (reference == nullptr) continue;
    std::vector<Relation*> relations;
    reference->GetRelations(relations);
    for (Relation* relation : relations) {
      if (relation == nullptr || relation->GetType() != ZEM::RelationTypeCoincident) continue;
      Reference* candidate = OtherOf(relation, reference);
      if (candidate == nullptr || !seen.insert(candidate).second) continue;
      CoplaxisPlane* plane = nullptr;
      // The other end of a Coincident relation can be any reference. Only one that serves as the
      // plane reference of a CoplaxisPlane goes further.
      if (!candidate->IsCoplaxisPlaneReference(&plane) || plane == nullptr) continue;
      // Here the candidate's plane is taken through its instance, so the point and normal must be
      // given in that same space.
      if (LiesInPlane(candidate, true, point, normal)) found.push_back(plane);
    }
  }
  return static_cast<int>(found.size());
}

// Starts from the planes the references report themselves, not from relations. A plane reported by
// several references is tested once.
int CoplaxisPlane::FindExistingCoplaxisPlanes(std::vector<Reference*>& references, Vec& point,
                                              Dir& normal, std::vector<CoplaxisPlane*>& found) {
  found.clear();
  std::set<CoplaxisPlane*> seen;
  for (Reference* reference : references) {
    if (reference == nullptr) continue;
    std::vector<CoplaxisPlane*> planes;
    reference->GetCoplaxisPlanes(planes);
    for (CoplaxisPlane* plane : planes) {
      if (plane == nullptr || !seen.insert(plane).second) continue;
      // Unlike the other overload, this compares with the plane as stored in its entity, without
      // an instance transform.
      if (LiesInPlane(plane->m_planeReference, false, point, normal)) found.push_back(plane);
    }
  }
  return static_cast<int>(found.size());
}

// ---- Persistent slots ----

bool CoplaxisPlane::CheckValidity(std::vector<TaggedEntity*>& bad,
                                  std::vector<ZEM::InvalidityType>& types) {
  SerializableObject::CheckValidity(bad, types);
  if (m_planeReference != nullptr) m_planeReference->CheckValidity(bad, types);
  for (Reference* reference : m_directionReferences)
    if (reference != nullptr) reference->CheckValidity(bad, types);
  // The result covers the whole list, including entries the caller had in it before the call.
  return bad.empty();
}

// The state object has no session and is not bound to the references it copies, so they do not
// know about it.
RollableEntity* CoplaxisPlane::RollbackCreateState() {
  auto* state = new CoplaxisPlane(nullptr);
  CopyToState(state);
  return state;
}

void CoplaxisPlane::RollbackRestoreState(RollableEntity* state) {
  // A state of another type is ignored completely, before even the base part is restored.
  if (dynamic_cast<CoplaxisPlane*>(state) != nullptr) RestoreState(state);
}

void CoplaxisPlane::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<CoplaxisPlane*>(state)) {
    copy->m_directionReferences = m_directionReferences;
    copy->m_planeReference = m_planeReference;
  }
}

void CoplaxisPlane::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<CoplaxisPlane*>(state)) {
    // Only the pointers are put back. No AddObject or RemoveObject is called here.
    m_directionReferences = copy->m_directionReferences;
    m_planeReference = copy->m_planeReference;
  }
}

void CoplaxisPlane::DropPlaneReference(Reference* going) {
  Reference* planeReference = m_planeReference;
  // The tag is read first, as the reference may be destroyed further down while the entity still
  // has to be found.
  const int32_t entity = planeReference->GetEntityTag();
  planeReference->RemoveObject(this);
  ObjectModified();
  // Cleared before any reference is destroyed. A RemoveReference for the plane reference that
  // arrives after this no longer matches the field and cannot start this method again.
  m_planeReference = nullptr;
  Interaction* session = GetInteraction();
  std::vector<Reference*> references;
  // The search goes by entity, so it also finds references to the plane other than the one held
  // here.
  if (session != nullptr) Reference::FindInteractionReferences(session, entity, references, false);
  // A reference that is being destroyed and told us so must not be destroyed a second time.
  for (Reference* reference : references)
    if (reference != going) reference->Destroy();
  LXUtils lx;
  // The entity is asked for again, because it may have gone together with its references.
  if (lx.EntityIs(entity)) lx.EntityDelete(entity);
}

void CoplaxisPlane::Destroy() {
  ObjectModified();
  // A plane does not know its found data: every record that holds it forgets it here, so that
  // none is left pointing at a destroyed plane.
  if (Interaction* session = GetInteraction()) {
    std::vector<Object*> records;
    session->GetAllFoundDataAndRules(records);
    for (Object* object : records)
      if (object != nullptr && object->GetObjectType() == FoundData::kObjectType)
        if (auto* record = dynamic_cast<FoundData*>(object); record->GetZEMObject() == this)
          record->ClearZEMObject();
  }
  for (Reference* reference : m_directionReferences)
    if (reference != nullptr) reference->RemoveObject(this);
  // With nullptr nothing is spared, so the plane reference held here is destroyed as well.
  if (m_planeReference != nullptr) DropPlaneReference(nullptr);
  SerializableObject::Destroy();
}

// Losing the plane reference takes the kernel plane with it, but this object stays, with a null
// plane reference. Losing a direction reference only removes that entry, and a reference not held
// here changes nothing.
void CoplaxisPlane::RemoveReference(Reference* reference) {
  if (reference == nullptr) return;
  if (reference == m_planeReference) {
    DropPlaneReference(reference);
    return;
  }
  auto found = std::find(m_directionReferences.begin(), m_directionReferences.end(), reference);
  if (found == m_directionReferences.end()) return;
  reference->RemoveObject(this);
  ObjectModified();
  m_directionReferences.erase(found);
}

int CoplaxisPlane::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* plane = other->GetObjectType() == kObjectType ? dynamic_cast<CoplaxisPlane*>(other)
                                                      : nullptr;
  if (plane == nullptr) return 1;
  // The comparison takes lists of TaggedEntity pointers. A vector of Reference pointers does not
  // convert to that, so both lists are copied.
  std::vector<TaggedEntity*> mine(m_directionReferences.begin(), m_directionReferences.end());
  std::vector<TaggedEntity*> theirs(plane->m_directionReferences.begin(),
                                    plane->m_directionReferences.end());
  r = CompareObjectVectors(mine, theirs, mode);
  if (r != 0) return r;
  // By id, the plane references themselves are compared. In the other modes the geometry decides,
  // so planes held by different references can be equal.
  if (mode == CompareModeById)
    return CompareObjectPointers(m_planeReference, plane->m_planeReference, mode);
  auto distance = [](const Reference* reference, double& out) {
    Vec point;
    Dir normal;
    if (!PlaneOf(reference, false, point, normal)) return false;
    // The distance from the origin is the absolute dot product of point and normal. Point (0,0,5)
    // with normal (0,0,1) gives 5, and with the normal flipped it still gives 5.
    out = std::fabs(point.x * normal.x + point.y * normal.y + point.z * normal.z);
    return true;
  };
  double a = 0;
  double b = 0;
  const bool hasA = distance(m_planeReference, a);
  const bool hasB = distance(plane->m_planeReference, b);
  // A plane with readable geometry ranks above one without. If neither has any, both distances
  // stay 0 and the result is equal.
  if (hasA != hasB) return hasA ? 1 : -1;
  if (std::fabs(a - b) <= kDistanceTolerance) return 0;
  // With distances 5 and 7 this gives -1, and with the operands exchanged 1, so the result can be
  // used for ordering.
  return b > a ? -1 : 1;
}

// ---- Snapshot XML ----

bool CoplaxisPlane::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("CoplaxisPlane")) return false;
  const bool ok = SerializableObject::Serialize(io) && SerializeBody(GetInteraction(), io, true);
  io.EndElement();
  return ok;
}

bool CoplaxisPlane::SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io) {
  if (!io.BeginElement("CoplaxisPlane")) return false;
  // Only the entity id is handled in place of the base class data. The session comes in as a
  // parameter because CreateNonPersistentFromXML makes the object without one.
  const bool ok = SerializeEntityId(io) && SerializeBody(session, io, false);
  io.EndElement();
  return ok;
}

// One body for writing and for both kinds of reading. With bind set, the references are told about
// this object; without it only the pointers are filled in.
bool CoplaxisPlane::SerializeBody(Interaction* session, SnapshotXMLIO& io, bool bind) {
  const bool reading = io.IsReading();
  if (reading) m_planeReference = nullptr;
  if (!DoIOObjectReferenceById(session, io, "planeRef", m_planeReference)) return false;
  if (reading) {
    // A plane reference is required on reading. The helper can succeed and still leave the pointer
    // null, so this is tested separately.
    if (m_planeReference == nullptr) return false;
    // Bound at once, ahead of the direction references, so a failure after this point leaves one
    // binding, which CreateFromXML takes back.
    if (bind) m_planeReference->AddObject(this);
    m_directionReferences.clear();
  }
  if (!DoIOObjectReferenceVector(session, io, "CoplaxisDirectionRef", "referenceRef",
                                 m_directionReferences))
    return false;
  if (!reading) return true;
  // One unresolved entry rejects the whole list. Testing before the binding loop also means no
  // null is dereferenced and no partly bound list is left.
  if (std::find(m_directionReferences.begin(), m_directionReferences.end(), nullptr) !=
      m_directionReferences.end())
    return false;
  // Only the unbound read insists on at least one direction reference. The bound read accepts an
  // empty list.
  if (!bind) return !m_directionReferences.empty();
  for (Reference* reference : m_directionReferences) reference->AddObject(this);
  return true;
}

SerializableObject* CoplaxisPlane::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* plane = new CoplaxisPlane(session);
  plane->ObjectCreated();
  const bool ok = plane->Serialize(io);
  plane->RegisterWithInteraction();
  if (!ok) {
    // The plane entity belongs to the snapshot being read: a failed read must not delete it.
    if (plane->m_planeReference != nullptr) plane->m_planeReference->RemoveObject(plane);
    plane->m_planeReference = nullptr;
    // Direction references are bound only once the whole read succeeded.
    plane->m_directionReferences.clear();
    // With both fields emptied, Destroy finds no reference to unbind and skips DropPlaneReference.
    plane->Destroy();
    return nullptr;
  }
  return plane;
}

CoplaxisPlane* CoplaxisPlane::CreateNonPersistentFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* plane = new CoplaxisPlane(nullptr);
  if (!plane->SerializeNonPersistent(session, io)) {
    // Nothing was registered or bound for this object, so releasing it is enough and Destroy is
    // not called.
    plane->Release();
    return nullptr;
  }
  return plane;
}

}  // namespace ZEMUNIT015
