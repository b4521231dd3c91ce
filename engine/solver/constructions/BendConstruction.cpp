/*
 * Keeps, for one connector of a bend, analytic geometry taken from its inner and outer faces, and
 * separately checks the faces of a bend feature against its plates. The geometry is made on first
 * request by GetOrCreateGeometry and held through Reference objects that list the construction as
 * a user, a link that DestroyGeometry undoes. Comparison, rollback and XML all work on the same
 * three members, the connector and the two references, so a new member must be considered in each
 * of them. CheckBendConstructionInvalidities uses none of that state and reads the feature's faces
 * from the kernel.
 */
#include "solver/constructions/BendConstruction.h"

#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "configure/base/ConfigureManagerBase.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"
#include "xml/DoIOObjectReference.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

BendConstruction::BendConstruction(Interaction* session) : SerializableObject(session) {
  SetObjectType(kObjectType);
}

BendConstruction* BendConstruction::Create(Interaction* session, int32_t connector) {
  if (session == nullptr) return nullptr;
  // The lookup comes first so that a connector with a construction gets that one back and not a
  // second. Whether the connector is live is not tested here; GetOrCreateGeometry and
  // CheckValidity do that.
  if (BendConstruction* existing = session->FindBendConstruction(connector)) return existing;
  auto* made = new BendConstruction(session);
  made->m_connector = connector;
  made->ObjectCreated();
  made->RegisterWithInteraction();
  return made;
}

SerializableObject* BendConstruction::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* made = new BendConstruction(session);
  made->ObjectCreated();
  made->RegisterWithInteraction();
  if (!made->Serialize(io)) {
    // Nothing is bound before the whole element has read, and the geometry belongs to the
    // snapshot being read: a failed read must not delete it.
    made->m_inner = made->m_outer = nullptr;
    // With both references null, DestroyGeometry returns at once, and only the base class's part
    // of Destroy takes effect.
    made->Destroy();
    return nullptr;
  }
  return made;
}

// ---- Construction geometry ----

Reference* BendConstruction::GetOrCreateInnerGeometry() { return GetOrCreateGeometry(true); }

Reference* BendConstruction::GetOrCreateOuterGeometry() { return GetOrCreateGeometry(false); }

Reference* BendConstruction::GetOrCreateGeometry(bool inner) {
  // The slot refers to the member itself, so the assignment further down stores the result in
  // m_inner or m_outer, and the next call returns it at once.
  Reference*& slot = inner ? m_inner : m_outer;
  if (slot != nullptr) return slot;
  Interaction* session = GetInteraction();
  LXUtils lx;
  if (session == nullptr || !lx.EntityIs(m_connector)) return nullptr;
  int32_t innerFace = 0, outerFace = 0;
  std::vector<int32_t> edges;
  KWMUtils::JointAskInnerAndOuterFaces(session->GetVersion(), m_connector, innerFace, outerFace,
                                       edges);
  if (innerFace == 0 || outerFace == 0) return nullptr;
  Vec position;
  Dir direction, reference;
  double radius = 0.0, halfAngle = 0.0, minorRadius = 0.0;
  // The class code read from the face goes on into CreateGeometry together with the values, so the
  // new geometry is of the same class as the face.
  const int32_t classCode =
      lx.GetAnalyticData(inner ? innerFace : outerFace, nullptr, nullptr, &position, &direction,
                         &radius, &halfAngle, &minorRadius, &reference, nullptr);
  const ZEMBody body = session->EntityGetParentBody(m_connector);
  const int32_t geometry = lx.CreateGeometry(
      classCode, GetEntityPartition(body.GetTag()), body.IsValid() ? &body : nullptr, &position,
      &direction, &radius, &halfAngle, &minorRadius, &reference);
  if (geometry == 0) return nullptr;
  // This precedes the member's change, as in SwapToAlternate and RemoveReference, so a state
  // copied at this moment still holds the old values.
  ObjectModified();
  slot = Reference::Create(session, geometry, nullptr, nullptr, nullptr);
  if (slot == nullptr) {
    // No Reference has taken the new geometry, and nothing in this class would hold its tag after
    // the return, so it is deleted here.
    lx.EntityDelete(geometry);
    return nullptr;
  }
  slot->AddObject(this);
  if (session->GetUpdateManager() == nullptr) session->CreateUpdateManager();
  if (UpdateManager* update = session->GetUpdateManager())
    if (ConfigureManagerBase* configure = update->GetConfigureManager())
      configure->NotifyCallbackBendConstructionEntityCreated(geometry, this);
  return slot;
}

int32_t BendConstruction::DetermineCPF() const {
  if (m_inner == nullptr && m_outer == nullptr) return 0;
  Interaction* session = GetInteraction();
  return session != nullptr ? session->DetermineCPFForConnector(m_connector) : 0;
}

void BendConstruction::DestroyGeometry(Reference* reference) {
  if (reference == nullptr) return;
  // The tag is read before RemoveObject, after which the reference is not touched again. The test
  // below passes over geometry already gone from the kernel.
  const int32_t entity = reference->GetEntityTag();
  reference->RemoveObject(this);
  if (LXUtils().EntityIs(entity)) Reference::DestroyEntityReferences(GetInteraction(), entity);
}

// ---- Common operations ----

bool BendConstruction::CheckValidity(std::vector<TaggedEntity*>& objects,
                                     std::vector<ZEM::InvalidityType>& kinds) {
  SerializableObject::CheckValidity(objects, kinds);
  auto report = [&](int code) {
    objects.push_back(this);
    kinds.push_back(static_cast<ZEM::InvalidityType>(code));
  };
  if (GetObjectType() != kObjectType) report(2);
  if (!LXUtils().EntityIs(m_connector)) report(5);
  for (Reference* reference : {m_inner, m_outer})
    if (reference != nullptr) CheckValidityOfObject(reference, objects, kinds);
  // This looks at the whole list, so an entry that was there before the call makes the answer
  // false too.
  return objects.empty();
}

RollableEntity* BendConstruction::RollbackCreateState() {
  // The copy has no session and is not registered, and it shares the reference pointers without
  // becoming their user. It only stores values for RestoreState.
  auto* state = new BendConstruction(nullptr);
  CopyToState(state);
  return state;
}

void BendConstruction::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<BendConstruction*>(state) != nullptr) RestoreState(state);
}

void BendConstruction::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  auto* copy = dynamic_cast<BendConstruction*>(state);
  if (copy == nullptr) return;
  copy->m_connector = m_connector;
  copy->m_inner = m_inner;
  copy->m_outer = m_outer;
}

void BendConstruction::RestoreState(RollableEntity* state) {
  // The type is tested before the base class restores anything, so a state of another type leaves
  // this object as it was.
  auto* copy = dynamic_cast<BendConstruction*>(state);
  if (copy == nullptr) return;
  SerializableObject::RestoreState(state);
  m_connector = copy->m_connector;
  m_inner = copy->m_inner;
  m_outer = copy->m_outer;
}

void BendConstruction::Destroy() {
  DestroyGeometry(m_inner);
  DestroyGeometry(m_outer);
  SerializableObject::Destroy();
}

int BendConstruction::Compare(TaggedEntity* other, CompareMode mode) {
  const int r = TaggedEntity::Compare(other, mode);
  if (r != 0 || other == nullptr) return r;
  auto* bend = other->GetObjectType() == kObjectType ? dynamic_cast<BendConstruction*>(other)
                                                     : nullptr;
  if (bend == nullptr) return r;
  LXUtils lx;
  // A nonzero difference of the identifiers is the result: 40 against 43 gives -3. The references
  // decide only on a tie, inner before outer.
  if (const int d = lx.EntityAskIdentifier(m_connector) - lx.EntityAskIdentifier(bend->m_connector))
    return d;
  if (const int c = CompareObjectPointers(m_inner, bend->m_inner, mode)) return c;
  return CompareObjectPointers(m_outer, bend->m_outer, mode);
}

void BendConstruction::SwapToAlternate() {
  if (m_connector == 0) return;
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(m_connector, LXUtils().EntityAskClass(m_connector),
                                        alternates);
  if (alternates.empty() || alternates.front() == m_connector) return;
  ObjectModified();
  m_connector = alternates.front();
}

void BendConstruction::RemoveReference(Reference* reference) {
  if (reference == nullptr) return;
  if (reference == m_inner) {
    ObjectModified();
    m_inner = nullptr;
  } else if (reference == m_outer) {
    ObjectModified();
    m_outer = nullptr;
  }
}

bool BendConstruction::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("BendConstruction")) return false;
  Interaction* session = GetInteraction();
  // The chain stops at the first part that fails, yet EndElement still runs, so an element once
  // begun is closed. Users are added only after a full read; CreateFromXML relies on this when it
  // clears the pointers without calling RemoveObject.
  const bool ok = SerializableObject::Serialize(io) &&
                  DoIOEntity(io, m_connector, "Connector", "id", "class", "bodyId", false) &&
                  DoIOObjectReferenceById(session, io, "InnerGeometryRef", m_inner) &&
                  DoIOObjectReferenceById(session, io, "OuterGeometryRef", m_outer);
  if (ok && io.IsReading())
    for (Reference* reference : {m_inner, m_outer})
      if (reference != nullptr) reference->AddObject(this);
  io.EndElement();
  return ok;
}

// ---- The bend feature check ----

bool CheckBendConstructionInvalidities(Interaction* session, int32_t feature,
                                       FeatureMultipleBodyParameters* params, int* count,
                                       std::vector<int32_t>* tags,
                                       std::vector<ZEM::InvalidityType>* codes,
                                       ZEM::ResultType* result) {
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  int found = 0;
  const auto record = [&](int code) {
    ++found;
    CountAndAppendPair(count, tags, codes, feature, static_cast<ZEM::InvalidityType>(code));
  };
  // A feature that is no such bend passes: the answer is true and only result tells the
  // difference. An invalidity is the reverse, false with result still ResultTypeSuccess.
  const auto notABend = [&] {
    if (result != nullptr) *result = ZEM::ResultTypeNotApplicable;
    return true;
  };
  if (session == nullptr || params == nullptr) return notABend();
  const ZEM::Version version = session->GetVersion();
  std::vector<int32_t> faces;
  KWMUtils::FeatAskTopolsOfRole50680(version, feature, *params, faces);
  LXUtils lx;
  std::set<int32_t> plates;
  // The key is a plate and its side, 1 or 2; the value is the cylinders that touch a layer face
  // there. One cylinder can enter several groups through different neighbours.
  std::map<std::pair<int32_t, int>, std::vector<int32_t>> groups;
  for (int32_t face : faces) {
    const int32_t classCode = lx.TopolAskGeometryClass(face);
    if (classCode == LX_CLASS_torus) return notABend();
    if (classCode != LX_CLASS_cyl) continue;
    std::vector<int32_t> adjacent;
    lx.FaceAskAdjacentFaces(face, adjacent);
    if (adjacent.size() < 2) continue;
    for (int32_t neighbour : adjacent) {
      const int32_t plate = KWMUtils::FaceAskPlate(version, neighbour, nullptr);
      if (plate == 0) continue;
      // The plate counts even when the neighbour is not a layer face, so a third plate touched
      // only that way also ends the check below.
      plates.insert(plate);
      if (!KWMUtils::FaceIsLayerFace(version, neighbour, nullptr)) continue;
      const int side = KWMUtils::PlateLayerFaceIsOnSide1(version, neighbour, plate) ? 1 : 2;
      groups[{plate, side}].push_back(face);
    }
  }
  // Two plates have two sides each, so four groups mean that cylinders were found on both sides of
  // both. For plates 7 and 9 the keys are {7, 1}, {7, 2}, {9, 1} and {9, 2}.
  if (groups.size() != 4 || plates.size() != 2) return notABend();

  for (const auto& [key, cylinders] : groups) {
    Vec p;
    Dir d;
    double r = 0.0;
    lx.GetAnalyticData(cylinders.front(), nullptr, nullptr, &p, &d, &r, nullptr, nullptr, nullptr,
                       nullptr);
    for (size_t i = 1; i < cylinders.size(); ++i) {
      Vec q;
      Dir e;
      double s = 0.0;
      lx.GetAnalyticData(cylinders[i], nullptr, nullptr, &q, &e, &s, nullptr, nullptr, nullptr,
                         nullptr);
      // The first cylinder stands for its group: the axis of each other one must meet its axis,
      // and the radii must agree within the tolerance.
      if (!DoLinesIntersect(p, d, q, e) || std::abs(s - r) > LooseTolerance) {
        record(13);
        return false;
      }
    }
    std::vector<int32_t> side1, side2;
    KWMUtils::PlateAskLayerFacesBySide(version, key.first, &side1, &side2, nullptr);
    const std::vector<int32_t>& side = key.second == 1 ? side1 : side2;
    if (side.empty()) continue;
    Vec at;
    Dir along;
    double radius = 0.0;
    const int32_t layerClass = lx.GetAnalyticData(side.front(), nullptr, nullptr, &at, &along,
                                                  &radius, nullptr, nullptr, nullptr, nullptr);
    if (layerClass == LX_CLASS_plane) {
      if (!Dir::IsPerpendicular(along, d)) {
        record(15);
        return false;
      }
      // The axis is known to run parallel to the plane here, so any point on it gives the same
      // distance, which must equal the radius for the two to touch. With normal (0, 0, 1), the
      // plane at z = 0 and the axis at z = 5, radius 5 fits and radius 4 leaves a gap of 1.
      if (std::abs(std::abs(Vec::Dot(p - at, along)) - r) > LooseTolerance) {
        record(17);
        return false;
      }
    } else {
      if (!Dir::IsParallel(along, d)) {
        record(16);
        return false;
      }
      const double between = DistanceBetweenLines(at, along, p, d);
      // For layer radius 10 and bend radius 3, an axis distance of 13 touches from outside and 7
      // touches with the bend cylinder inside. The last line takes the larger bend cylinder, such
      // as layer radius 3 and bend radius 10 at distance 7.
      const bool tangent = std::abs(between - (radius + r)) <= LooseTolerance ||
                           std::abs(radius - (between + r)) <= LooseTolerance ||
                           std::abs(r - (between + radius)) <= LooseTolerance;
      if (!tangent) {
        record(17);
        return false;
      }
    }
  }
  // Each recorded code above is followed by a return, so a call reports at most one, and this line
  // is reached with none.
  return found == 0;
}

}  // namespace ZEMUNIT015
