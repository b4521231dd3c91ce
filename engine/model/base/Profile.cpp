/*
 * Keeps a profile's wires and plane together through creation, journalling, comparison and
 * snapshots, and turns the wires into sheets and back. SweepWireBodyToSheet marks the edges of the
 * swept body, and IsWireBodyEdge, FindWireBodyEdgeForSweptFace and RevertSweptBodyToWire read
 * those marks to tell the wire's edges from the sweep's. An edge without a mark is tested against
 * a plane built from the stored position and normal instead. The profile's own plane is a kernel
 * entity listed with the session when it is made; Destroy takes it off that list and deletes it.
 */
#include "model/base/Profile.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/BodyListComparison.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {
namespace {

int32_t MakePlane(LXUtils& lx, const Vec& position, const Dir& normal) {
  return lx.CreateGeometry(LX_CLASS_plane, 0, nullptr, &position, &normal, nullptr, nullptr,
                           nullptr, nullptr);
}

// The marker attribute of the entity, created empty when it has none.
int32_t MarkerAttribute(Interaction* session, int32_t entity, bool create) {
  LXUtils& lx = session->GetLXUtils();
  const int32_t attDef = session->GetProfileEntityAttDefTag();
  if (attDef == 0) return 0;
  int32_t attrib = lx.EntityAskFirstAttrib(entity, attDef);
  // A failed creation may have left something in attrib, so it is reset and callers need to test
  // for 0 alone.
  if (attrib == 0 && create && !lx.AttribCreateEmpty(entity, attDef, attrib)) attrib = 0;
  return attrib;
}

void DeleteMarkers(Interaction* session, const ZEMBody& body) {
  const int32_t attDef = session->GetProfileEntityAttDefTag();
  if (attDef == 0) return;
  std::vector<int32_t> markers;
  body.GetAttribsOfDef(attDef, markers);
  if (!markers.empty()) session->GetLXUtils().EntityDeleteAll(markers);
}

// Plane 0 means none could be made; no edge counts as lying on it.
bool LiesOnPlane(LXUtils& lx, int32_t edge, int32_t plane) {
  return plane != 0 && lx.EntitiesShareGeometry(edge, plane);
}

// Every reference of the session on the body, then its coordinate system, each destroyed in
// one batch.
void DestroyObjectsOnBody(Interaction* session, const ZEMBody& body) {
  if (!session->GetAllReferences().empty()) {
    std::vector<Reference*> references;
    Reference::FindInteractionReferencesForBody(session, body, references);
    DestroyObjectsAndReleaseTags(session, references);
  }
  if (CoordinateSystem* system = session->FindCoordinateSystem(body.GetTag(), nullptr)) {
    std::vector<TaggedEntity*> systems{system};
    DestroyObjectsAndReleaseTags(session, systems);
  }
}

// The nine plane numbers compared in order; 1 when all are equal.
int ComparePlaneNumbers(const Profile& a, const Profile& b) {
  const Vec* mine[3] = {&a.GetPlanePosition(), &a.GetPlaneNormal(), &a.GetPlaneXDirection()};
  const Vec* theirs[3] = {&b.GetPlanePosition(), &b.GetPlaneNormal(), &b.GetPlaneXDirection()};
  for (int i = 0; i < 3; ++i) {
    const double x[3] = {mine[i]->x, mine[i]->y, mine[i]->z};
    const double y[3] = {theirs[i]->x, theirs[i]->y, theirs[i]->z};
    for (int k = 0; k < 3; ++k) {
      if (x[k] < y[k]) return -1;
      if (x[k] > y[k]) return 1;
    }
  }
  // Compare calls this only after PlanesEqual has said no, so the fall-through must not be 0,
  // which would read as equal.
  return 1;
}

// Each coordinate is tested on its own and the limit is inclusive: against the origin, (1e-8,
// 1e-8, 1e-8) passes at tolerance 1e-8 although its length is about 1.7e-8.
bool Within(const Vec& a, const Vec& b, double tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
         std::fabs(a.z - b.z) <= tolerance;
}

// By id the stored positions must match. In the other modes any two points of the same plane will
// do: with normal (0, 0, 1), positions (0, 0, 0) and (5, 0, 0) differ by id but are equal
// otherwise, since their offset has no part along the normal. The x direction has to match in
// every mode.
bool PlanesEqual(const Profile& a, const Profile& b, TaggedEntity::CompareMode mode) {
  if (!Within(a.GetPlaneXDirection(), b.GetPlaneXDirection(), 1e-11)) return false;
  if (mode == TaggedEntity::CompareModeById)
    return Within(a.GetPlanePosition(), b.GetPlanePosition(), 1e-8) &&
           Within(a.GetPlaneNormal(), b.GetPlaneNormal(), 1e-11);
  if (!Dir::IsParallel(a.GetPlaneNormal(), b.GetPlaneNormal())) return false;
  const Vec offset(a.GetPlanePosition().x - b.GetPlanePosition().x,
                   a.GetPlanePosition().y - b.GetPlanePosition().y,
                   a.GetPlanePosition().z - b.GetPlanePosition().z);
  return std::fabs(Vec::Dot(offset, b.GetPlaneNormal())) <= 1e-8;
}

}  // namespace

Profile::Profile(Interaction* session) : SerializableObject(session) {
  SetObjectType(kObjectType);
}

Profile::Profile(Interaction* session, const std::vector<ZEMBody>& wireBodies, const Vec& position,
                 const Dir& normal, const Dir& xDirection, int32_t planeGeometry)
    : SerializableObject(session),
      m_wireBodies(wireBodies),
      m_planePosition(position),
      m_planeNormal(normal),
      m_planeXDirection(xDirection),
      m_planeGeometry(planeGeometry) {
  SetObjectType(kObjectType);
  ObjectCreated();
  // A plane of 0 is accepted and simply not listed; EnsurePlaneGeometry lists it once it can be
  // made.
  if (session != nullptr && planeGeometry != 0) {
    session->ObjectModified(session);
    session->AddCreatedGeometry(planeGeometry);
  }
}

Profile* Profile::Create(Interaction* session, const std::vector<ZEMBody>& wireBodies,
                         const Vec& position, const Dir& normal, const Dir& xDirection,
                         ZEM::ResultType* result) {
  if (session == nullptr) {
    if (result != nullptr) *result = ZEM::ResultTypeFailure;
    return nullptr;
  }
  // A plane that cannot be made is made later, when an edge first needs it.
  const int32_t plane = MakePlane(session->GetLXUtils(), position, normal);
  auto* profile = new Profile(session, wireBodies, position, normal, xDirection, plane);
  profile->RegisterWithInteraction();
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  return profile;
}

Profile* Profile::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading() || session == nullptr) return nullptr;
  return ReadNewFromXML(new Profile(session), io);
}

RollableEntity* Profile::RollbackCreateState() {
  // This constructor does not report a creation, so taking a journal copy adds no entry of its
  // own.
  auto* state = new Profile(nullptr);
  CopyToState(state);
  return state;
}

void Profile::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

// The owner and the plane are copied as pointer and tag, so the copy names the same part and the
// same kernel plane. A new field has to be added here and in RestoreState, or a rollback will not
// bring it back.
void Profile::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  auto* copy = dynamic_cast<Profile*>(state);
  if (copy == nullptr) return;
  copy->m_wireBodies = m_wireBodies;
  copy->m_planePosition = m_planePosition;
  copy->m_planeNormal = m_planeNormal;
  copy->m_planeXDirection = m_planeXDirection;
  copy->m_part = m_part;
  copy->m_planeGeometry = m_planeGeometry;
}

void Profile::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  auto* copy = dynamic_cast<Profile*>(state);
  if (copy == nullptr) return;
  m_wireBodies = copy->m_wireBodies;
  m_planePosition = copy->m_planePosition;
  m_planeNormal = copy->m_planeNormal;
  m_planeXDirection = copy->m_planeXDirection;
  m_part = copy->m_part;
  m_planeGeometry = copy->m_planeGeometry;
}

void Profile::SetPart(Part* part) {
  if (part == m_part) return;
  // Reported before the change, so that a copy taken at this point still has the old owner. The
  // part's own list is not touched; whoever calls this keeps it in step.
  ObjectModified();
  m_part = part;
}

void Profile::GetPlaneDefinition(Vec& position, Dir& normal, Dir& xDirection) const {
  position = m_planePosition;
  normal = m_planeNormal;
  xDirection = m_planeXDirection;
}

// The references and coordinate system on the wires go first, then the profile leaves its part,
// then markers and plane are deleted. The wire bodies themselves are not deleted here. The base
// class comes last because the steps before it need the session.
void Profile::Destroy() {
  Interaction* session = GetInteraction();
  if (session != nullptr) {
    for (const ZEMBody& body : m_wireBodies) DestroyObjectsOnBody(session, body);
    if (m_part != nullptr) m_part->RemoveProfile(this);
    for (const ZEMBody& body : m_wireBodies) DeleteMarkers(session, body);
    if (m_planeGeometry != 0) {
      // Taken off the session's list before the entity is deleted, so the list does not name a
      // dead tag.
      session->RemoveCreatedGeometry(m_planeGeometry);
      session->GetLXUtils().EntityDelete(m_planeGeometry);
      m_planeGeometry = 0;
    }
  }
  SerializableObject::Destroy();
}

int Profile::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  auto* profile = dynamic_cast<Profile*>(other);
  if (profile == nullptr || other->GetObjectType() != kObjectType) return r;
  const bool sameSession = GetInteraction() == profile->GetInteraction();
  const int byId = GetEntityId() - profile->GetEntityId();
  // With different planes, profiles of one session are ordered by id, so 12 against 15 gives -3.
  // Ids of different sessions say nothing about each other, so there the plane numbers decide.
  if (r == 0 && !PlanesEqual(*this, *profile, mode))
    return sameSession ? byId : ComparePlaneNumbers(*this, *profile);
  if (r == 0)
    r = static_cast<int>(m_wireBodies.size()) - static_cast<int>(profile->m_wireBodies.size());
  if (r != 0) return r;
  if (CompareBodyLists(GetInteraction(), m_wireBodies, profile->GetInteraction(),
                       profile->m_wireBodies, false, mode) == 0)
    return 0;
  // The body lists differ here, so the answer must not be 0 even when the ids are equal.
  return sameSession && byId != 0 ? byId : 1;
}

// Neither the part nor the plane geometry is stored. Reading the owning part sets the first again
// through SetPart, and the second is made when an edge test needs it. The element is closed on
// failure too, which keeps the nesting balanced.
bool Profile::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("Profile")) return false;
  bool ok = SerializableObject::Serialize(io) && io.DoIO(m_planePosition, "PlanePosition", true) &&
            io.DoIO(m_planeNormal, "PlaneNormal", true) &&
            io.DoIO(m_planeXDirection, "PlaneXDirection", true);
  if (ok) ok = DoIOWireBodies(GetInteraction(), io, GetEntityId(), m_wireBodies);
  io.EndElement();
  return ok;
}

// Does nothing once a plane exists. If the kernel cannot make one the tag stays 0, and the next
// call tries again.
void Profile::EnsurePlaneGeometry() {
  Interaction* session = GetInteraction();
  if (m_planeGeometry != 0 || session == nullptr) return;
  ObjectModified();
  m_planeGeometry = MakePlane(session->GetLXUtils(), m_planePosition, m_planeNormal);
  if (m_planeGeometry != 0) {
    session->ObjectModified(session);
    session->AddCreatedGeometry(m_planeGeometry);
  }
}

// Unlike EnsurePlaneGeometry this leaves the profile unchanged and records no modification, which
// is what lets it be const.
int32_t Profile::MakeTemporaryPlane() const {
  Interaction* session = GetInteraction();
  return session != nullptr ? MakePlane(session->GetLXUtils(), m_planePosition, m_planeNormal) : 0;
}

// The fin count settles the plain cases: none means a wire edge, two or more means not. Otherwise
// the marker decides, and only an unmarked edge needs the plane. That last step may create the
// plane and record a modification, so the method is not const.
bool Profile::IsWireBodyEdge(int32_t edge) {
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  LXUtils& lx = session->GetLXUtils();
  std::vector<int32_t> fins;
  const int32_t finCount = lx.EdgeAskFins(edge, fins);
  if (finCount == 0) return true;
  if (finCount >= 2) return false;
  const int marker = ProfileEntityMarkerOf(session, edge);
  if (marker == 1) return true;
  if (marker == 0) return false;
  EnsurePlaneGeometry();
  return LiesOnPlane(lx, edge, m_planeGeometry);
}

int32_t Profile::FindWireBodyEdgeForSweptFace(int32_t face) {
  Interaction* session = GetInteraction();
  if (session == nullptr) return 0;
  LXUtils& lx = session->GetLXUtils();
  std::vector<int32_t> edges;
  lx.FaceAskEdges(face, edges);
  const int32_t plane = MakeTemporaryPlane();
  int32_t found = 0;
  for (int32_t edge : edges) {
    if (!lx.EdgeIsWire(edge)) continue;
    const int marker = ProfileEntityMarkerOf(session, edge);
    // Marker 0 rules the edge out even if it lies on the plane; only an unmarked edge is tested
    // geometrically.
    if (marker == 1 || (marker != 0 && LiesOnPlane(lx, edge, plane))) {
      found = edge;
      // Leaves the loop rather than the method, so that the temporary plane is still deleted
      // below.
      break;
    }
  }
  if (plane != 0) lx.EntityDelete(plane);
  return found;
}

void Profile::TestGetWireBodyEdges(const ZEMBody& body, std::vector<int32_t>& edges) {
  edges.clear();
  std::vector<int32_t> all;
  body.GetEdges(GetVersion(), &all, true);
  // A body of wire type has not been swept, so all its edges qualify without looking at markers.
  if (body.GetType() == LX_BODY_type_wire_c) {
    edges = all;
    return;
  }
  for (int32_t edge : all)
    if (IsWireBodyEdge(edge)) edges.push_back(edge);
}

void Profile::TestGetWireBodyVertices(const ZEMBody& body, std::vector<int32_t>& vertices) {
  vertices.clear();
  std::vector<int32_t> all;
  body.GetVertices(GetVersion(), &all, true);
  if (body.GetType() == LX_BODY_type_wire_c || GetInteraction() == nullptr) {
    vertices = all;
    return;
  }
  LXUtils& lx = GetInteraction()->GetLXUtils();
  std::vector<int32_t> edges;
  body.GetEdges(GetVersion(), &edges, true);
  for (int32_t vertex : all) {
    for (int32_t edge : edges) {
      std::vector<int32_t> ends;
      lx.EdgeAskVertices(edge, ends);
      // IsWireBodyEdge is asked last because it may create the plane. The first matching edge ends
      // the search, so a vertex shared by two wire edges is listed once.
      if (std::find(ends.begin(), ends.end(), vertex) != ends.end() && lx.EdgeIsWire(edge) &&
          IsWireBodyEdge(edge)) {
        vertices.push_back(vertex);
        break;
      }
    }
  }
}

bool Profile::TestSweepToSheetBodies(double distance,
                                     std::vector<std::pair<int32_t, int32_t>>& pairs) {
  // Stops at the first body that is not a wire or fails to sweep; bodies before it stay swept and
  // their pairs stay in the list.
  for (const ZEMBody& body : m_wireBodies) {
    if (body.GetType() != LX_BODY_type_wire_c) return false;
    if (!SweepWireBodyToSheet(GetInteraction(), body, m_planeNormal, distance, pairs))
      return false;
  }
  return true;
}

bool Profile::TestRevertToWireBodies() {
  // A body that is still a wire ends this with false, since the revert accepts sheets only.
  for (const ZEMBody& body : m_wireBodies)
    if (!RevertSweptBodyToWire(GetInteraction(), body)) return false;
  return true;
}

void Profile::TestTransformProfile(const Xform& transform) {
  Interaction* session = GetInteraction();
  if (session == nullptr) return;
  LXUtils& lx = session->GetLXUtils();
  LX_TRANSF_sf_t matrix;
  Xform::ToMatrix4x4(transform, &matrix.matrix[0][0]);
  const int32_t kernelTransform = lx.TransfCreate(matrix);
  // Nothing has been moved yet, so bodies and stored plane still agree.
  if (kernelTransform == 0) return;
  for (const ZEMBody& body : m_wireBodies) body.Transform(kernelTransform, 1e-8);
  lx.EntityDelete(kernelTransform);
  ObjectModified();
  // The position is a point, so it is rotated and then shifted, while the two directions are only
  // rotated. With a quarter turn taking x to y and a shift of (10, 0, 0), position (1, 0, 0)
  // becomes (0, 1, 0) and then (10, 1, 0), and x direction (1, 0, 0) becomes (0, 1, 0).
  const Vec moved = Xform::RotateVec(transform, m_planePosition);
  m_planePosition = Vec(moved.x + transform.t[0], moved.y + transform.t[1], moved.z + transform.t[2]);
  m_planeNormal = Dir(Xform::RotateVec(transform, m_planeNormal));
  m_planeXDirection = Dir(Xform::RotateVec(transform, m_planeXDirection));
}

// ---- sweep and revert ----

bool SweepWireBodyToSheet(Interaction* session, const ZEMBody& body, const Dir& direction,
                          double distance, std::vector<std::pair<int32_t, int32_t>>& pairs) {
  if (session == nullptr) return false;
  const ZEM::Version version = session->GetVersion();
  // The tags present before the sweep are kept in three sets, so that whatever is new afterwards
  // can be found by difference.
  std::vector<int32_t> list;
  body.GetGroups(list);
  const std::set<int32_t> groups(list.begin(), list.end());
  list.clear();
  body.GetAllAttribs(version, true, list);
  const std::set<int32_t> attribs(list.begin(), list.end());
  list.clear();
  body.GetGeoms(version, list);
  const std::set<int32_t> geoms(list.begin(), list.end());

  // The caller may pass a list that already holds pairs of other bodies. With 4 pairs present,
  // this body's own start at index 4, and only those are used for marking.
  const size_t firstPair = pairs.size();
  if (!body.Sweep(direction, distance, pairs)) return false;

  // Whatever the sweep attached goes again.
  std::vector<int32_t> added;
  list.clear();
  body.GetGroups(list);
  for (int32_t tag : list)
    if (groups.count(tag) == 0) added.push_back(tag);
  list.clear();
  body.GetAllAttribs(version, true, list);
  for (int32_t tag : list)
    if (attribs.count(tag) == 0) added.push_back(tag);
  list.clear();
  body.GetGeoms(version, list);
  for (int32_t tag : list)
    if (geoms.count(tag) == 0) added.push_back(tag);
  LXUtils& lx = session->GetLXUtils();
  // This has to come before the marking below: markers are attributes too, and any written earlier
  // would count as added and be deleted.
  if (!added.empty()) lx.EntityDeleteAll(added);

  std::set<int32_t> ownEdges;
  for (size_t i = firstPair; i < pairs.size(); ++i) ownEdges.insert(pairs[i].first);
  std::vector<int32_t> edges;
  body.GetEdges(version, &edges, true);
  for (int32_t edge : edges) {
    // For a closed wire of four edges the swept sheet has twelve: the four named in the pairs get
    // 1, the four far and four side edges get 0. Writing 0 explicitly keeps them apart from edges
    // with no marker, which read as -1.
    const int32_t marker = ownEdges.count(edge) != 0 ? 1 : 0;
    const int32_t attrib = MarkerAttribute(session, edge, true);
    if (attrib != 0) lx.AttribSetInts(attrib, 0, 1, &marker);
  }
  return true;
}

bool RevertSweptBodyToWire(Interaction* session, const ZEMBody& body) {
  if (session == nullptr || body.GetType() != LX_BODY_type_sheet_c) return false;
  // The profile is needed for its plane, which decides about edges that carry no marker.
  Profile* profile = session->GetProfile(body, false);
  if (profile == nullptr) return false;
  LXUtils& lx = session->GetLXUtils();
  const ZEM::Version version = session->GetVersion();
  std::vector<int32_t> faces;
  body.GetFaces(version, &faces, true);
  // Without faces there is nothing to undo, so the body is left as it is and this counts as
  // success.
  if (faces.empty()) return true;
  if (!lx.FaceDeleteFromSheet(faces, true, nullptr)) return false;

  const int32_t plane =
      MakePlane(lx, profile->GetPlanePosition(), profile->GetPlaneNormal());
  std::vector<int32_t> edges;
  body.GetEdges(version, &edges, true);
  std::vector<int32_t> remove;
  for (int32_t edge : edges) {
    const int marker = ProfileEntityMarkerOf(session, edge);
    // Marker 0 removes the edge, 1 keeps it, and -1 keeps it only if it lies on the profile's
    // plane.
    if (marker == 0 || (marker != 1 && !LiesOnPlane(lx, edge, plane))) remove.push_back(edge);
  }
  // EdgeDeleteWireframe is taken to have succeeded when it returns 0, and it is not called with an
  // empty list.
  const bool ok = remove.empty() || lx.EdgeDeleteWireframe(remove) == 0;
  if (ok) {
    body.SetType(LX_BODY_type_wire_c);
    // The markers may go only now, after the loop above has read them to choose the edges.
    DeleteMarkers(session, body);
    edges.clear();
    // Fetched again because the earlier list still names the edges just removed.
    body.GetEdges(version, &edges, true);
    for (int32_t edge : edges) lx.EntityCopyEllipseData(edge, lx.EntityAskGeometry(edge), true);
  }
  if (plane != 0) lx.EntityDelete(plane);
  return ok;
}

int ProfileEntityMarkerOf(Interaction* session, int32_t entity) {
  if (session == nullptr) return -1;
  // Asks without creating, so reading a marker never adds an attribute to the entity.
  const int32_t attrib = MarkerAttribute(session, entity, false);
  int32_t value = -1;
  if (attrib == 0 || !session->GetLXUtils().AttribAskNthInt(attrib, 0, 0, value)) return -1;
  return value;
}

bool CheckProfileBodiesInPlane(Interaction* session, const std::vector<ZEMBody>& bodies,
                               const Vec& position, const Dir& normal, ZEM::ResultType* result) {
  int code = 0;
  LXUtils* lx = session != nullptr ? &session->GetLXUtils() : nullptr;
  const int32_t plane = bodies.empty() || lx == nullptr ? 0 : MakePlane(*lx, position, normal);
  if (plane == 0) code = 5;
  // Ends at the first body off the plane, and does not run at all when the plane is missing.
  for (size_t i = 0; code == 0 && i < bodies.size(); ++i) {
    const ZEMBody& body = bodies[i];
    const int32_t type = body.IsBody() ? body.GetType() : 0;
    bool inPlane = false;
    if (type == LX_BODY_type_wire_c) {
      inPlane = lx->EntitiesCoincideByClass(session->GetVersion(), body.GetTag(), plane);
    } else if (type == LX_BODY_type_minimum_c) {
      std::vector<int32_t> vertices;
      body.GetVertices(session->GetVersion(), &vertices, true);
      Vec point;
      if (!vertices.empty() &&
          lx->GetAnalyticData(vertices.front(), nullptr, nullptr, &point, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr) != 0) {
        const Vec offset(point.x - position.x, point.y - position.y, point.z - position.z);
        inPlane = std::fabs(Vec::Dot(offset, normal)) <= 1e-8;
      }
    }
    // Bodies of any other type end up here as well, since neither branch set the flag.
    if (!inPlane) code = 124;
  }
  if (plane != 0) lx->EntityDelete(plane);
  if (result != nullptr) *result = static_cast<ZEM::ResultType>(code);
  return code == 0;
}

}  // namespace ZEMUNIT015
