/*
 * Computes, stores and checks the heal planes of one plate, keyed by connector tag in
 * m_healPlanes. GetOrCreateHealPlane is the main path: it classifies the joint, picks one of the
 * three static compute functions by joint and layer class, makes a kernel plane from the resulting
 * point and normal, and binds a Reference to it. Each bound Reference is told of this object with
 * AddObject, and DestroyHealPlane undoes that before the plane goes. Rollback, comparison,
 * alternate swapping and XML work on the same two fields, the plate tag and the map.
 * CheckPlateConstructionInvalidities stands apart: it is static and reads only the plate's faces,
 * not the stored planes.
 */
#include "solver/constructions/PlateConstruction.h"

#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "xml/DoIOObjectReference.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {
namespace {

constexpr int32_t kPlaneClass = LX_CLASS_plane;
constexpr int32_t kCylinderClass = LX_CLASS_cyl;

// The surface data the geometry code works from. For a plane, point lies on it and direction is
// its normal; for a cylinder they give the axis, and radius counts only there. Test classCode
// before relying on the other fields.
struct Analytic {
  int32_t classCode = 0;
  Vec point;
  Dir direction;
  double radius = 0.0;
};

Analytic AnalyticOf(LXUtils& lx, int32_t tag) {
  Analytic a;
  a.classCode = lx.GetAnalyticData(tag, nullptr, nullptr, &a.point, &a.direction, &a.radius,
                                   nullptr, nullptr, nullptr, nullptr);
  return a;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Lets callers of GetOrCreateHealPlane pass null when they don't want the result code.
void Set(ZEM::ResultType* result, ZEM::ResultType code) {
  if (result != nullptr) *result = code;
}

}  // namespace

PlateConstruction::PlateConstruction(Interaction* session) : SerializableObject(session) {
  SetObjectType(kObjectType);
}

// Looks the plate up first, so repeated calls for one plate in a session return the object already
// filed instead of a second one with its own map.
PlateConstruction* PlateConstruction::Create(Interaction* session, int32_t plate) {
  if (session == nullptr) return nullptr;
  if (PlateConstruction* existing = session->FindPlateConstruction(plate)) return existing;
  auto* made = new PlateConstruction(session);
  made->m_plate = plate;
  made->ObjectCreated();
  made->RegisterWithInteraction();
  return made;
}

SerializableObject* PlateConstruction::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* made = new PlateConstruction(session);
  made->ObjectCreated();
  made->RegisterWithInteraction();
  // Nothing is bound before the whole element has read, so a failed read deletes none of the
  // snapshot's planes.
  if (!made->Serialize(io)) {
    made->Destroy();
    return nullptr;
  }
  return made;
}

// ---- Heal planes ----

Reference* PlateConstruction::GetHealPlane(int32_t connector) const {
  const auto found = m_healPlanes.find(connector);
  return found != m_healPlanes.end() ? found->second : nullptr;
}

void PlateConstruction::GetHealPlanes(std::vector<Reference*>& out) const {
  out.clear();
  for (const auto& [connector, reference] : m_healPlanes) out.push_back(reference);
}

std::vector<int32_t> PlateConstruction::GetHealPlaneConnectors() const {
  std::vector<int32_t> connectors;
  for (const auto& [connector, reference] : m_healPlanes) connectors.push_back(connector);
  return connectors;
}

// Compares reference-definition pairs, not Reference pointers, so a different Reference object
// with an equal pair still finds the connector. Entries holding a null reference are passed over.
int32_t PlateConstruction::GetConnectorForHealPlaneRDP(const RefDefPair& pair) const {
  for (const auto& [connector, reference] : m_healPlanes)
    if (reference != nullptr && reference->GetRefDefPair() == pair) return connector;
  return 0;
}

// Connectors for which the session reports feature 0 are left out. The result is appended to what
// out already holds, so a caller that reuses the map must clear it first.
void PlateConstruction::DetermineCPFs(std::map<int32_t, std::vector<Reference*>>& out) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return;
  for (const auto& [connector, reference] : m_healPlanes)
    if (const int32_t feature = session->DetermineCPFForConnector(connector))
      out[feature].push_back(reference);
}

void PlateConstruction::TestSetHealPlane(int32_t connector, Reference* reference) {
  m_healPlanes[connector] = reference;
  if (reference != nullptr) reference->AddObject(this);
}

// An existing plane is returned before any geometry is looked at, so a stored plane is not
// recomputed when the plate's faces have changed since. GetHealPlane gives null both for a missing
// entry and for an entry holding null, so the latter is computed and replaced too.
Reference* PlateConstruction::GetOrCreateHealPlane(int32_t connector, ZEM::ResultType* result) {
  Set(result, ZEM::ResultTypeSuccess);
  if (Reference* existing = GetHealPlane(connector)) return existing;
  Interaction* session = GetInteraction();
  if (session == nullptr) {
    Set(result, ZEM::ResultTypeFailure);
    return nullptr;
  }
  const ZEM::Version version = session->GetVersion();

  // A joint with both bend faces of one complex feature, or a bendless one with edges.
  int32_t inner = 0, outer = 0;
  std::vector<int32_t> edges;
  KWMUtils::JointAskInnerAndOuterFaces(version, connector, inner, outer, edges);
  // Both bend faces must belong to the same complex feature, and feature 0 does not count as a
  // match. A joint with just one of the two faces is neither bent nor bendless and ends as
  // ObjectNotFound below.
  const bool bent = inner != 0 && outer != 0 &&
                    session->TopolGetComplexFeature(inner) != 0 &&
                    session->TopolGetComplexFeature(inner) == session->TopolGetComplexFeature(outer);
  const bool bendless = inner == 0 && outer == 0 && !edges.empty();
  int32_t plate1 = 0, plate2 = 0;
  if (bent || bendless) KWMUtils::JointAskPlates(version, connector, plate1, &plate2, nullptr);
  // When the joint is of neither kind, plate1 and plate2 were never asked for and are still 0, so
  // the kind is tested first. A usable joint must also have this plate on one of its sides.
  if ((!bent && !bendless) || (plate1 != m_plate && plate2 != m_plate)) {
    Set(result, ZEM::ResultTypeObjectNotFound);
    return nullptr;
  }

  const int32_t layerClass = KWMUtils::PlateAskLayerGeometryClass(version, m_plate);
  std::vector<int32_t> layerFaces;
  KWMUtils::PlateAskLayerFaces(version, m_plate, layerFaces, nullptr);
  if (layerClass != kPlaneClass && layerClass != kCylinderClass) {
    Set(result, ZEM::ResultTypeFailure);
    return nullptr;
  }
  Vec point;
  Dir normal;
  bool computed = false;
  // A bent joint is computed from its outer face; the inner one served only to classify the joint.
  // Here outer is 0 only for a bendless joint, which instead needs the plate on the far side: with
  // plate1 equal to m_plate that is plate2, else plate1.
  if (outer != 0)
    computed = layerClass == kPlaneClass
                   ? ComputeHealPlaneForPlanarPlate(layerFaces, outer, point, normal)
                   : ComputeHealPlaneForCylindricalPlate(layerFaces, outer, point, normal);
  else
    computed = ComputeHealPlaneForBendlessConnector(
        version, layerFaces, plate1 == m_plate ? plate2 : plate1, edges, point, normal);
  if (!computed) {
    Set(result, ZEM::ResultTypeFailure);
    return nullptr;
  }

  LXUtils lx;
  const ZEMBody body = session->EntityGetParentBody(m_plate);
  const int32_t plane = lx.CreateGeometry(kPlaneClass, GetEntityPartition(body.GetTag()),
                                          body.IsValid() ? &body : nullptr, &point, &normal,
                                          nullptr, nullptr, nullptr, nullptr);
  if (plane == 0) return nullptr;
  ObjectModified();
  Reference* reference = Reference::Create(session, plane, nullptr, nullptr, nullptr);
  if (reference == nullptr) {
    // No Reference names the new plane, so nothing in the map could delete it later; it is removed
    // at once rather than left in the body.
    lx.EntityDelete(plane);
    return nullptr;
  }
  reference->AddObject(this);
  m_healPlanes[connector] = reference;
  return reference;
}

// The edge's sense in the face gives a direction tied to the layer face, whereas a cylinder's axis
// may point either way along the same line. The compute functions use it to settle the sign of the
// normal. Only the first shared edge is tried: if its direction can't be had, the result is false
// even when other edges are shared.
bool PlateConstruction::FindSharedEdgeChordDirection(const std::vector<int32_t>& edges,
                                                     int32_t face, Dir& direction) {
  LXUtils lx;
  std::vector<int32_t> faceEdges;
  lx.FaceAskEdges(face, faceEdges);
  for (int32_t edge : faceEdges)
    if (Contains(edges, edge)) return lx.EdgeAskChordDirectionInFace(edge, face, direction) != 0;
  return false;
}

// Takes the first planar layer face that is tangent to the cylinder and also shares an edge with
// it. Tangency alone is not enough, since a face may lie in the tangent plane without meeting the
// bend. On false, point and normal are left unset, so callers must test the result.
bool PlateConstruction::ComputeHealPlaneForPlanarPlate(const std::vector<int32_t>& layerFaces,
                                                       int32_t cylinderFace, Vec& point,
                                                       Dir& normal) {
  LXUtils lx;
  const Analytic cylinder = AnalyticOf(lx, cylinderFace);
  if (cylinder.classCode != kCylinderClass) return false;
  std::vector<int32_t> edges;
  lx.FaceAskEdges(cylinderFace, edges);
  for (int32_t face : layerFaces) {
    const Analytic layer = AnalyticOf(lx, face);
    if (layer.classCode != kPlaneClass) continue;
    bool sense = true;
    lx.TopolAskOrientedGeometry(face, sense);
    // The surface normal may run against the face, so it is reversed when the face's sense is
    // false. The tangency test below takes an absolute value and would not notice, but the sign of
    // the resulting heal plane normal depends on it.
    const Dir n = sense ? layer.direction : Dir::FromVec(-layer.direction);
    if (!Dir::IsPerpendicular(cylinder.direction, n)) continue;
    // Tangency means that the axis lies parallel to the plane at a distance of one radius. With
    // radius 5 and the axis 5 from the plane, the difference is 0 and the face is accepted; at a
    // distance of 7 it is 2 and the face is skipped.
    const double distance = std::abs(Vec::Dot(cylinder.point - layer.point, n));
    if (std::abs(distance - cylinder.radius) > LooseTolerance) continue;
    Dir along;
    if (!FindSharedEdgeChordDirection(edges, face, along)) continue;
    // The heal plane contains the bend axis direction and the layer normal, so its normal is
    // perpendicular to both. Swapping the arguments reverses it, which cancels the effect of an
    // axis that runs against the shared edge.
    normal = Vec::Dot(along, cylinder.direction) < 0.0 ? Dir::UnitNormal(n, cylinder.direction)
                                                       : Dir::UnitNormal(cylinder.direction, n);
    // The foot of the axis point on the layer plane is a point of the touching line.
    ProjectPointOntoPlane(point, cylinder.point, layer.point, n);
    return true;
  }
  return false;
}

// Works in two passes: the first finds the layer cylinder that touches the bend and shares an edge
// with it, the second sets the sign of the normal from a layer face of another radius. point and
// normal are written only after the first pass has succeeded.
bool PlateConstruction::ComputeHealPlaneForCylindricalPlate(
    const std::vector<int32_t>& layerFaces, int32_t cylinderFace, Vec& point, Dir& normal) {
  LXUtils lx;
  const Analytic bend = AnalyticOf(lx, cylinderFace);
  if (bend.classCode != kCylinderClass) return false;
  std::vector<int32_t> edges;
  lx.FaceAskEdges(cylinderFace, edges);
  const double rc = bend.radius;
  bool taken = false;
  double rf = 0.0;
  Vec x;
  Dir n, d;
  for (int32_t face : layerFaces) {
    const Analytic layer = AnalyticOf(lx, face);
    if (layer.classCode != kCylinderClass || !Dir::IsParallel(layer.direction, bend.direction))
      continue;
    const double r = layer.radius;
    const double between =
        DistanceBetweenLines(layer.point, layer.direction, bend.point, bend.direction);
    Vec foot;
    if (DoubleIsZero(rc - r)) continue;
    // Two touching arrangements measured from the layer's axis. Outside each other: r 10, rc 3,
    // axes 13 apart, as 10 + 3 - 13 = 0. Bend inside the layer: r 10, rc 3, axes 7 apart, as 7 + 3
    // - 10 = 0. In both, n runs from the layer axis to the bend axis and the touching point lies r
    // along it, here at 10.
    if (DoubleIsZero(r + rc - between) || (r > rc && DoubleIsZero(between + rc - r))) {
      ProjectPointOntoLine(foot, layer.point, bend.point, bend.direction);
      n = Dir::FromVec(foot - layer.point);
      x = layer.point + r * n;
    } else if (r < rc && DoubleIsZero(between + r - rc)) {
      ProjectPointOntoLine(foot, bend.point, layer.point, layer.direction);
      n = Dir::FromVec(foot - bend.point);
      x = bend.point + rc * n;
    } else {
      continue;
    }
    Dir along;
    if (!FindSharedEdgeChordDirection(edges, face, along)) continue;
    // Turns the axis direction to agree with the shared edge, so that the normal does not depend
    // on how the bend's axis happens to be stored.
    d = Vec::Dot(along, bend.direction) < 0.0 ? Dir::FromVec(-bend.direction) : bend.direction;
    rf = r;
    taken = true;
    break;
  }
  if (!taken) return false;
  normal = Dir::UnitNormal(n, d);
  // The first layer cylinder with a different radius tells whether the touched face is on the
  // plate's outer or inner side. Touched radius 12 against 10 gives the order d, n; touched 10
  // against 12 gives n, d, the opposite normal. When no radius differs, the normal set just above
  // stands.
  for (int32_t face : layerFaces) {
    const Analytic other = AnalyticOf(lx, face);
    if (other.classCode != kCylinderClass || std::abs(other.radius - rf) < LooseTolerance)
      continue;
    normal = rf > other.radius ? Dir::UnitNormal(d, n) : Dir::UnitNormal(n, d);
    break;
  }
  point = x;
  return true;
}

// Looks for a connector edge where a face of this plate meets a face of the other, then treats one
// of the two as the bend cylinder. Edges whose pair can't be used, two planes for example, are
// passed over and the next edge is tried.
bool PlateConstruction::ComputeHealPlaneForBendlessConnector(
    ZEM::Version version, const std::vector<int32_t>& layerFaces, int32_t otherPlate,
    const std::vector<int32_t>& connectorEdges, Vec& point, Dir& normal) {
  std::vector<int32_t> otherFaces;
  KWMUtils::PlateAskLayerFaces(version, otherPlate, otherFaces, nullptr);
  const std::set<int32_t> mine(layerFaces.begin(), layerFaces.end());
  const std::set<int32_t> theirs(otherFaces.begin(), otherFaces.end());
  LXUtils lx;
  for (int32_t edge : connectorEdges) {
    std::vector<int32_t> faces;
    lx.EdgeAskFaces(edge, faces);
    int32_t a = 0, b = 0;
    for (int32_t face : faces) {
      // The first matching face of each plate is kept. A face found in both sets is taken for this
      // plate first and can stand for the other plate only once a is filled.
      if (a == 0 && mine.count(face) != 0)
        a = face;
      else if (b == 0 && theirs.count(face) != 0)
        b = face;
      if (a != 0 && b != 0) break;
    }
    if (a == 0 || b == 0) continue;
    const int32_t classA = lx.TopolAskGeometryClass(a), classB = lx.TopolAskGeometryClass(b);
    if (classA == kPlaneClass && classB == kCylinderClass) {
      if (ComputeHealPlaneForPlanarPlate(layerFaces, b, point, normal)) return true;
    } else if (classA == kCylinderClass && classB == kPlaneClass) {
      // This plate supplies the cylinder here, so the planar computation runs on the other plate's
      // layer faces. Its normal is then oriented for that plate and has to be reversed for this
      // one.
      if (ComputeHealPlaneForPlanarPlate(otherFaces, a, point, normal)) {
        normal = Dir::FromVec(-normal);
        return true;
      }
    } else if (classA == kCylinderClass && classB == kCylinderClass) {
      if (ComputeHealPlaneForCylindricalPlate(layerFaces, b, point, normal)) return true;
    }
  }
  return false;
}

// The entity tag is read while the reference is still bound, before RemoveObject lets go of it.
// The EntityIs test skips a plane that is already gone. The map entry is not touched here; that is
// left to the caller.
void PlateConstruction::DestroyHealPlane(Reference* reference) {
  if (reference == nullptr) return;
  const int32_t entity = reference->GetEntityTag();
  reference->RemoveObject(this);
  if (LXUtils().EntityIs(entity)) Reference::DestroyEntityReferences(GetInteraction(), entity);
}

void PlateConstruction::DestroyHealPlanesForStaleConnectors() {
  Interaction* session = GetInteraction();
  if (session == nullptr) return;
  for (auto it = m_healPlanes.begin(); it != m_healPlanes.end();) {
    if (KWMUtils::ItemIs(session->GetVersion(), it->first)) {
      ++it;
      continue;
    }
    Reference* reference = it->second;
    ObjectModified();
    // The entry is erased and the iterator moved on before the plane is destroyed. A
    // RemoveReference call arriving during the destruction then no longer finds this entry, and
    // the loop doesn't depend on it.
    it = m_healPlanes.erase(it);
    DestroyHealPlane(reference);
  }
}

// ---- Common operations ----

bool PlateConstruction::CheckValidity(std::vector<TaggedEntity*>& objects,
                                      std::vector<ZEM::InvalidityType>& kinds) {
  // Reports 2 for a wrong object type and 5 for a plate or connector tag that ItemIs rejects, then
  // lets each reference check itself. The result depends on the whole objects list, so entries the
  // caller passed in also make it false.
  SerializableObject::CheckValidity(objects, kinds);
  auto report = [&](int code) {
    objects.push_back(this);
    kinds.push_back(static_cast<ZEM::InvalidityType>(code));
  };
  if (GetObjectType() != kObjectType) report(2);
  Interaction* session = GetInteraction();
  const ZEM::Version version = session != nullptr ? session->GetVersion() : ZEM::Version();
  if (!KWMUtils::ItemIs(version, m_plate)) report(5);
  for (const auto& [connector, reference] : m_healPlanes)
    if (!KWMUtils::ItemIs(version, connector)) report(5);
  for (const auto& [connector, reference] : m_healPlanes)
    if (reference != nullptr) CheckValidityOfObject(reference, objects, kinds);
  return objects.empty();
}

// The state is built with a null session and is never registered, so it serves purely as a holder
// for the copied fields.
RollableEntity* PlateConstruction::RollbackCreateState() {
  auto* state = new PlateConstruction(nullptr);
  CopyToState(state);
  return state;
}

void PlateConstruction::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<PlateConstruction*>(state) != nullptr) RestoreState(state);
}

void PlateConstruction::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  auto* copy = dynamic_cast<PlateConstruction*>(state);
  if (copy == nullptr) return;
  copy->m_plate = m_plate;
  // Copies pointers, not the References themselves, and makes no AddObject call for the state.
  copy->m_healPlanes = m_healPlanes;
}

void PlateConstruction::RestoreState(RollableEntity* state) {
  auto* copy = dynamic_cast<PlateConstruction*>(state);
  if (copy == nullptr) return;
  SerializableObject::RestoreState(state);
  m_plate = copy->m_plate;
  m_healPlanes = copy->m_healPlanes;
}

void PlateConstruction::Destroy() {
  // Walks a copy because destroying a plane may lead back to RemoveReference, which erases from
  // m_healPlanes and would invalidate an iterator into it. The base Destroy comes last, while the
  // fields are still needed.
  const std::map<int32_t, Reference*> planes = m_healPlanes;
  for (const auto& [connector, reference] : planes) DestroyHealPlane(reference);
  SerializableObject::Destroy();
}

int PlateConstruction::Compare(TaggedEntity* other, CompareMode mode) {
  const int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* construction = other != nullptr && other->GetObjectType() == kObjectType
                           ? dynamic_cast<PlateConstruction*>(other)
                           : nullptr;
  if (construction == nullptr) return r;
  LXUtils lx;
  // Plates and connectors are matched by kernel identifier, not by tag, so constructions on
  // different bodies can compare as equal.
  if (const int d = lx.EntityAskIdentifier(m_plate) - lx.EntityAskIdentifier(construction->m_plate))
    return d;
  if (const int d = static_cast<int>(m_healPlanes.size()) -
                    static_cast<int>(construction->m_healPlanes.size()))
    return d;
  for (const auto& [connector, reference] : m_healPlanes) {
    const int32_t identifier = lx.EntityAskIdentifier(connector);
    Reference* theirs = nullptr;
    bool found = false;
    // The other map is ordered by its own tags, so the match has to be searched for by identifier.
    // As the sizes are equal by now, walking this object's entries is enough; a connector without
    // a partner gives 1.
    for (const auto& [otherConnector, otherReference] : construction->m_healPlanes)
      if (lx.EntityAskIdentifier(otherConnector) == identifier) {
        theirs = otherReference;
        found = true;
        break;
      }
    if (!found) return 1;
    if (const int c = CompareObjectPointers(reference, theirs, mode)) return c;
  }
  return 0;
}

// Moves the plate and connector tags to their first alternate entities and leaves the references
// as they are. Tags without an alternate are kept.
void PlateConstruction::SwapToAlternate() {
  if (m_plate == 0) return;
  LXUtils lx;
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(m_plate, lx.EntityAskClass(m_plate), alternates);
  if (!alternates.empty() && alternates.front() != m_plate) {
    ObjectModified();
    m_plate = alternates.front();
  }
  // A key can't be changed inside a map, so a second one is built with every entry, moved or not.
  // It replaces m_healPlanes only if at least one key changed; otherwise no modification is
  // reported for the connectors.
  std::map<int32_t, Reference*> swapped;
  bool replaced = false;
  for (const auto& [connector, reference] : m_healPlanes) {
    alternates.clear();
    ZEM::StaticData::GetAlternateEntities(connector, lx.EntityAskClass(connector), alternates);
    if (!alternates.empty() && alternates.front() != connector) {
      swapped[alternates.front()] = reference;
      replaced = true;
    } else {
      swapped[connector] = reference;
    }
  }
  if (!replaced) return;
  ObjectModified();
  m_healPlanes = std::move(swapped);
}

// Forgets the reference without calling RemoveObject on it or deleting its plane. Returning
// straight after the erase matters, as the loop's iterator is no longer valid.
void PlateConstruction::RemoveReference(Reference* reference) {
  for (auto it = m_healPlanes.begin(); it != m_healPlanes.end(); ++it)
    if (it->second == reference) {
      ObjectModified();
      m_healPlanes.erase(it);
      return;
    }
}

bool PlateConstruction::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("PlateConstruction")) return false;
  const bool reading = io.IsReading();
  bool ok = SerializableObject::Serialize(io) &&
            DoIOEntity(io, m_plate, "Plate", "id", "class", "bodyId", false);
  // Reading and writing share the loop below through this list. When writing it holds the map's
  // entries; when reading it is sized from the child elements, so three HealPlaneMapEntry elements
  // give three blank pairs to be filled.
  std::vector<std::pair<int32_t, Reference*>> entries(m_healPlanes.begin(), m_healPlanes.end());
  if (reading)
    entries.assign(static_cast<size_t>(io.GetChildElementCount("HealPlaneMapEntry")),
                   {0, nullptr});
  Interaction* session = GetInteraction();
  for (auto& [connector, reference] : entries) {
    if (!ok || !io.BeginElement("HealPlaneMapEntry")) {
      ok = false;
      break;
    }
    ok = DoIOEntity(io, connector, "Connector", "id", "class", "bodyId", false) &&
         DoIOObjectReferenceById(session, io, "HealPlaneRef", reference);
    // Closes the entry even when one of its parts failed, so the element nesting stays balanced
    // for the outer EndElement.
    io.EndElement();
  }
  // Bound only once the whole element has read: an entry written "null" is dropped.
  if (ok && reading) {
    m_healPlanes.clear();
    for (const auto& [connector, reference] : entries)
      if (reference != nullptr) {
        m_healPlanes[connector] = reference;
        reference->AddObject(this);
      }
  }
  io.EndElement();
  return ok;
}

// ---- The plate check ----

bool PlateConstruction::CheckPlateConstructionInvalidities(Interaction* session, int32_t plate,
                                                           int* count,
                                                           std::vector<int32_t>* tags,
                                                           std::vector<ZEM::InvalidityType>* codes) {
  // Goes from the layer faces to the thickness and then the border faces, and stops early where
  // later steps would lack a sound basis, such as an empty side. count is added to and not reset,
  // so it must start at 0 for the result to speak of this plate alone.
  if (session == nullptr || count == nullptr) return false;
  const auto finding = [&](int32_t tag, int code) {
    CountAndAppendPair(count, tags, codes, tag, static_cast<ZEM::InvalidityType>(code));
  };
  const ZEM::Version version = session->GetVersion();
  std::vector<int32_t> side1, side2;
  KWMUtils::PlateAskLayerFacesBySide(version, plate, &side1, &side2, nullptr);
  if (side1.empty() || side2.empty()) {
    finding(plate, 8);
    return false;
  }
  LXUtils lx;
  const Analytic first1 = AnalyticOf(lx, side1.front()), first2 = AnalyticOf(lx, side2.front());
  const int32_t layerClass = first1.classCode;
  if (first1.classCode != first2.classCode ||
      (layerClass != kPlaneClass && layerClass != kCylinderClass)) {
    finding(plate, 8);
    return false;
  }
  // Each side is compared with its own first face, so the two sides may lie apart here; their
  // distance is tested afterwards. A plane that doesn't coincide ends the check, while a cylinder
  // that doesn't match is recorded and the loop goes on.
  for (const auto* side : {&side1, &side2}) {
    const Analytic first = AnalyticOf(lx, side->front());
    for (size_t i = 1; i < side->size(); ++i) {
      const int32_t face = (*side)[i];
      const Analytic a = AnalyticOf(lx, face);
      if (a.classCode != layerClass) {
        finding(plate, 8);
        return false;
      }
      if (layerClass == kPlaneClass) {
        if (!ArePlanesCoincident(a.point, a.direction, first.point, first.direction)) {
          finding(face, 9);
          return false;
        }
      } else if (!DoLinesIntersect(a.point, a.direction, first.point, first.direction) ||
                 std::abs(a.radius - first.radius) > LooseTolerance) {
        finding(face, 9);
      }
    }
  }
  // For planes the thickness is the offset along the normal, for cylinders the difference of the
  // radii. Radii 10 and 12 agree with a thickness of 2; the outer absolute value then yields 0,
  // within LooseTolerance.
  const double thickness = KWMUtils::PlateAskThickness(version, plate, nullptr);
  bool thick = false;
  if (layerClass == kPlaneClass)
    thick = Dir::IsParallel(first1.direction, first2.direction) &&
            std::abs(std::abs(Vec::Dot(first1.point - first2.point, first2.direction)) -
                     thickness) <= LooseTolerance;
  else
    thick = DoLinesIntersect(first1.point, first1.direction, first2.point, first2.direction) &&
            std::abs(std::abs(first1.radius - first2.radius) - thickness) <= LooseTolerance;
  if (!thick) {
    finding(plate, 10);
    return false;
  }
  std::vector<int32_t> borders;
  KWMUtils::PlateAskBorderFaces(version, plate, &borders, nullptr);
  for (int32_t border : borders) {
    const Analytic b = AnalyticOf(lx, border);
    bool bad = false;
    // On a planar plate a border plane must stand upright on the layer and a border cylinder must
    // have its axis along the layer normal. Borders of other surface classes are not judged.
    if (layerClass == kPlaneClass) {
      if (b.classCode == kPlaneClass)
        bad = !Dir::IsPerpendicular(b.direction, first1.direction);
      else if (b.classCode == kCylinderClass)
        bad = !Dir::IsParallel(b.direction, first1.direction);
    } else if (b.classCode != kPlaneClass) {
      bad = true;
    } else {
      // On a cylindrical plate a border plane may either cut straight across the axis, with its
      // normal parallel to it, or contain the axis, with its normal perpendicular to it and the
      // axis point at distance 0. A plane parallel to the axis but offset from it by 1 is
      // reported.
      const bool parallel = Dir::IsParallel(b.direction, first1.direction);
      const bool onPlane = Dir::IsPerpendicular(b.direction, first1.direction) &&
                           DoubleIsZero(Vec::Dot(first1.point - b.point, b.direction));
      bad = !parallel && !onPlane;
    }
    if (bad) finding(border, 12);
  }
  return *count == 0;
}

}  // namespace ZEMUNIT015
