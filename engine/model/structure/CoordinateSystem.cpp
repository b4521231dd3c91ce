/*
 * Ties a coordinate frame, held as references to an origin and three axes, to a joint, a rigid
 * feature or a body. Create classifies the entity before it builds an object, and the answer is
 * kept in m_constraining, which later queries load on demand. An auxiliary body is held either
 * directly or through a pair of instances, and the setters refuse to mix the two. Setters call
 * ObjectModified before they write a member and skip it when nothing changes or the input is
 * refused. The rollback methods copy members, while Destroy and the instance setters keep the
 * links held by instances in step.
 */
#include "model/structure/CoordinateSystem.h"


#include <cmath>

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <set>

#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Absolute limit on the difference of box sizes; a difference equal to it already counts as
// unequal.
constexpr double kExtentTolerance = 1e-8;

// Equal when the boxes have the same size along each axis; where they lie does not count.
bool SameExtents(const ZEMBody& a, const ZEMBody& b) {
  LXUtils lx;
  LX_BOX_t boxA{};
  LX_BOX_t boxB{};
  // A box holds its low corner in coord[0..2] and its high corner in coord[3..5]. Along one axis 0
  // to 10 and 5 to 15 both have size 10 and match. If either box cannot be found the bodies count
  // as different.
  if (!lx.TopolFindBox(a.GetTag(), boxA) || !lx.TopolFindBox(b.GetTag(), boxB)) return false;
  for (int i = 0; i < 3; ++i) {
    const double extentA = std::fabs(boxA.coord[i + 3] - boxA.coord[i]);
    const double extentB = std::fabs(boxB.coord[i + 3] - boxB.coord[i]);
    if (std::fabs(extentA - extentB) >= kExtentTolerance) return false;
  }
  return true;
}

}  // namespace

CoordinateSystem::CoordinateSystem(Interaction* session) : SerializableObject(session) {
  SetObjectType(kObjectType);
}

// Puts a reference without a session into one slot: 0 is the origin, 1 to 3 the axes. Any other
// value of which leaves the slots untouched.
CoordinateSystem* CoordinateSystem::CreateInvalid(Interaction* session, int which) {
  // One session-less reference for the whole run: the slot never points at freed memory.
  static Reference* const stranger = new Reference(nullptr);
  auto* system = new CoordinateSystem(session);
  system->ObjectCreated();
  system->RegisterWithInteraction();
  Reference** slots[] = {&system->m_origin, &system->m_xAxis, &system->m_yAxis, &system->m_zAxis};
  if (which >= 0 && which < 4) *slots[which] = stranger;
  return system;
}

// ---- Accessors ----

int32_t CoordinateSystem::GetCoordinateSystemEntity() const {
  // For a rigid feature the cached entity is the canonical one found by Classify, which may differ
  // from m_entity.
  return m_constraining.loaded ? m_constraining.entity : m_entity;
}

// Classifies the entity afresh, so the answer follows the present state of the model. An entity
// that cannot be classified counts as unconstrained, and so does a frame rigid to NCS whose entity
// no longer exists.
bool CoordinateSystem::IsUnconstrained() {
  int kind = 0;
  if (!GetUpdatedConstrainingData(kind)) return true;
  switch (GetConstrainingType()) {
    case ZEM::CoordinateSystemConstrainingTypeFree:
      return true;
    case ZEM::CoordinateSystemConstrainingTypeRigidToNCS: {
      const int32_t entity = GetCoordinateSystemEntity();
      return entity == 0 || !LXUtils().EntityIs(entity);
    }
    default:
      return false;
  }
}

ZEMBody CoordinateSystem::GetBody() const {
  // The stored main body wins; the parent of m_entity is looked up only while none has been
  // stored.
  if (m_mainBody.IsValid()) return m_mainBody;
  Interaction* session = GetInteraction();
  if (m_entity == 0 || session == nullptr) return ZEMBody();
  return session->EntityGetParentBody(m_entity);
}

ZEMBody CoordinateSystem::GetAuxiliaryBody() const {
  if (m_auxiliaryBody.IsValid()) return m_auxiliaryBody;
  if (m_auxiliaryBodyInstance == nullptr) return ZEMBody();
  // Through an instance the body comes from the instance's part, which must have exactly one;
  // otherwise an empty ZEMBody is returned.
  const std::vector<ZEMBody>& bodies = m_auxiliaryBodyInstance->GetZEMPart().GetParentBodies();
  if (!Assertions::Check(bodies.size() == 1, "CoordinateSystem::GetAuxiliaryBody",
                         "the instance's part has not one body"))
    return ZEMBody();
  return bodies.front();
}

void CoordinateSystem::GetAuxiliaryBodyInstance(Instance*& first, Instance*& second) const {
  first = m_auxiliaryBodyInstance;
  second = m_csysBodyInstance;
}

int32_t CoordinateSystem::GetOriginPoint() const {
  return m_origin != nullptr ? m_origin->GetEntityTag() : 0;
}

bool CoordinateSystem::GetOriginVec(Vec& out) const {
  if (m_origin == nullptr) return false;
  LXUtils lx;
  // Success means that the tag resolved to some entity class; it does not check that the class is
  // a point.
  return lx.GetAnalyticData(m_origin->GetEntityTag(), nullptr, nullptr, &out, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr) != 0;
}

// The base point of the axis is read along with the direction and then dropped.
bool CoordinateSystem::AxisDir(const Reference* axis, Dir& out) {
  if (axis == nullptr) return false;
  Vec point;
  LXUtils lx;
  return lx.GetAnalyticData(axis->GetEntityTag(), nullptr, nullptr, &point, &out, nullptr,
                            nullptr, nullptr, nullptr, nullptr) != 0;
}

bool CoordinateSystem::GetXAxisDir(Dir& out) const { return AxisDir(m_xAxis, out); }
bool CoordinateSystem::GetYAxisDir(Dir& out) const { return AxisDir(m_yAxis, out); }
bool CoordinateSystem::GetZAxisDir(Dir& out) const { return AxisDir(m_zAxis, out); }

// The order is origin, x, y, z, but empty slots are skipped, so a position does not identify a
// slot: without an x axis, the second entry added is the y axis.
void CoordinateSystem::AppendReferenceEntities(std::vector<int32_t>& out) const {
  for (const Reference* reference : {m_origin, m_xAxis, m_yAxis, m_zAxis})
    if (reference != nullptr) out.push_back(reference->GetEntityTag());
}

void CoordinateSystem::AppendReferenceRefDefPairs(std::vector<RefDefPair>& out) const {
  for (const Reference* reference : {m_origin, m_xAxis, m_yAxis, m_zAxis})
    if (reference != nullptr) out.push_back(reference->GetRefDefPair());
}

void CoordinateSystem::AppendAuxiliaryBodyFaces(std::vector<int32_t>& out) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return;
  const ZEM::Version version = session->GetVersion();
  // The instance is looked at first. The faces it yields belong to its part, so they need the
  // instance beside them to be placed.
  if (m_auxiliaryBodyInstance != nullptr) {
    for (const ZEMBody& body : m_auxiliaryBodyInstance->GetZEMPart().GetParentBodies())
      body.GetFaces(version, &out);
  } else if (m_auxiliaryBody.IsValid()) {
    m_auxiliaryBody.GetFaces(version, &out);
  }
}

void CoordinateSystem::AppendAuxiliaryBodyFaceRefDefPairs(std::vector<RefDefPair>& out) const {
  std::vector<int32_t> faces;
  AppendAuxiliaryBodyFaces(faces);
  // For an auxiliary body held directly the instance is null, which marks the face as not coming
  // from an instance.
  for (int32_t face : faces) out.emplace_back(face, m_auxiliaryBodyInstance);
}

// ---- Setters ----

void CoordinateSystem::SetAttrib(int32_t attrib) {
  if (attrib == m_attrib) return;
  ObjectModified();
  m_attrib = attrib;
}

// Both instances must be given or both be null, and neither is accepted while an auxiliary body is
// held directly. The pair rule is what lets RemoveAuxiliaryBodyInstance clear both slots at once.
bool CoordinateSystem::SetAuxiliaryBodyInstance(Instance* first, Instance* second) {
  if (m_auxiliaryBody.IsValid() || (first == nullptr) != (second == nullptr)) return false;
  if (first == nullptr) {
    ObjectModified();
    if (m_auxiliaryBodyInstance != nullptr) m_auxiliaryBodyInstance->RemoveCoordinateSystem(this);
    // An instance that fills both slots is told only once.
    if (m_csysBodyInstance != nullptr && m_csysBodyInstance != m_auxiliaryBodyInstance)
      m_csysBodyInstance->RemoveCoordinateSystem(this);
    m_auxiliaryBodyInstance = nullptr;
    m_csysBodyInstance = nullptr;
    return true;
  }
  const ZEMPart& firstPart = first->GetZEMPart();
  const ZEMPart& secondPart = second->GetZEMPart();
  // The first instance must place a part with a single body, as GetAuxiliaryBody expects, and the
  // two must place different parts.
  if (firstPart == secondPart || firstPart.GetParentBodies().size() != 1) return false;
  // The second instance must place the part that holds this frame's own body.
  if (!(secondPart == ZEMPart(GetInteraction(), GetBody(), true))) return false;
  ObjectModified();
  for (auto [slot, wanted] : {std::pair{&m_auxiliaryBodyInstance, first},
                              std::pair{&m_csysBodyInstance, second}}) {
    // A slot that already holds the wanted instance is left alone, so it is not linked twice.
    if (*slot == wanted) continue;
    if (*slot != nullptr) (*slot)->RemoveCoordinateSystem(this);
    wanted->AddCoordinateSystem(this);
    *slot = wanted;
  }
  return true;
}

void CoordinateSystem::SetCoordinateSystemEntity(int32_t entity) {
  if (entity == m_entity) return;
  ObjectModified();
  m_entity = entity;
}

// Needs an origin and no instances; tag 0 clears the body. Anything refused leaves the object
// unmodified, since the tests come before ObjectModified.
bool CoordinateSystem::SetAuxiliaryBody(int32_t tag) {
  if (m_auxiliaryBodyInstance != nullptr || m_csysBodyInstance != nullptr || m_origin == nullptr)
    return false;
  if (tag == 0) {
    ObjectModified();
    m_auxiliaryBody = ZEMBody();
    return true;
  }
  Interaction* session = GetInteraction();
  const ZEMBody body(tag);
  if (session == nullptr || !body.IsBody()) return false;
  // Only a body that is its own parent is accepted, not one that lies inside another.
  if (!(session->GetParentBody(body, nullptr) == body)) return false;
  const ZEMBody main = GetBody();
  if (body == main) return false;
  // The auxiliary body must differ from the main body yet belong to the same part.
  if (!(ZEMPart(session, body, true) == ZEMPart(session, main, true))) return false;
  ObjectModified();
  m_auxiliaryBody = body;
  return true;
}

// Losing either instance drops the pair. Only the other one is told here, so the instance passed
// in must drop its own link.
void CoordinateSystem::RemoveAuxiliaryBodyInstance(Instance* instance) {
  if (instance == nullptr ||
      (instance != m_auxiliaryBodyInstance && instance != m_csysBodyInstance))
    return;
  Instance* other = instance == m_auxiliaryBodyInstance ? m_csysBodyInstance
                                                        : m_auxiliaryBodyInstance;
  ObjectModified();
  // The slots are emptied before the other instance is told, so a call back into this method would
  // find no match and return at once.
  m_auxiliaryBodyInstance = nullptr;
  m_csysBodyInstance = nullptr;
  if (other != nullptr && other != instance) other->RemoveCoordinateSystem(this);
}

// Clears one slot per call, trying the origin first and then x, y and z. A reference that is in no
// slot changes nothing.
void CoordinateSystem::RemoveReference(Reference* reference) {
  if (reference == nullptr) return;
  for (Reference** slot : {&m_origin, &m_xAxis, &m_yAxis, &m_zAxis}) {
    if (*slot != reference) continue;
    reference->RemoveObject(this);
    ObjectModified();
    *slot = nullptr;
    return;
  }
}

bool CoordinateSystem::CheckValidity(std::vector<TaggedEntity*>& objects,
                                     std::vector<ZEM::InvalidityType>& kinds) {
  SerializableObject::CheckValidity(objects, kinds);
  // Pushes to both lists together, so objects[i] and kinds[i] describe the same finding.
  auto report = [&](int code) {
    objects.push_back(this);
    kinds.push_back(static_cast<ZEM::InvalidityType>(code));
  };
  LXUtils lx;
  if (GetObjectType() != kObjectType) report(2);
  if (!lx.EntityIs(m_entity)) report(5);
  for (Reference* reference : {m_origin, m_xAxis, m_yAxis, m_zAxis})
    if (reference != nullptr) CheckValidityOfObject(reference, objects, kinds);
  if (m_auxiliaryBody.IsValid() && !lx.EntityIsBody(m_auxiliaryBody.GetTag())) report(5);
  // Entries the caller had in the list beforehand count as well, so an empty list must be passed
  // in for the result to speak of this object alone.
  return objects.empty();
}

// Goes from the base class to the references, the stored attribute, the instances and the bodies,
// and stops at the first difference. The cached classification and the constraining type are not
// compared here.
int CoordinateSystem::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  auto* system = other != nullptr && other->GetObjectType() == kObjectType
                     ? dynamic_cast<CoordinateSystem*>(other)
                     : nullptr;
  // An object of another kind must not compare equal, so a base result of 0 is turned into 1.
  if (system == nullptr) return r != 0 ? r : 1;
  if (r != 0) return r;
  Reference* mine[] = {m_origin, m_xAxis, m_yAxis, m_zAxis};
  Reference* theirs[] = {system->m_origin, system->m_xAxis, system->m_yAxis,
                               system->m_zAxis};
  for (int i = 0; i < 4 && r == 0; ++i)
    r = CompareObjectPointers(mine[i], theirs[i], mode);
  if (r != 0) return r;
  // Only whether an attribute is present counts: tags 57 and 91 match, 57 and 0 do not.
  if ((m_attrib != 0) != (system->m_attrib != 0)) return 1;
  r = CompareObjectPointers(m_auxiliaryBodyInstance, system->m_auxiliaryBodyInstance, mode);
  if (r == 0) r = CompareObjectPointers(m_csysBodyInstance, system->m_csysBodyInstance, mode);
  if (r != 0) return r;
  if (!m_auxiliaryBody.IsValid() && system->m_auxiliaryBody.IsValid()) return 1;
  if (m_auxiliaryBody.IsValid() && !system->m_auxiliaryBody.IsValid()) return -1;
  // Main bodies are compared by box size, and only if both are set; one that is missing makes no
  // difference.
  if (m_mainBody.IsValid() && system->m_mainBody.IsValid() &&
      !SameExtents(m_mainBody, system->m_mainBody))
    return 1;
  return 0;
}

// ---- Rollback ----

RollableEntity* CoordinateSystem::RollbackCreateState() {
  // The state is a plain holder of values: it has no session and, unlike an object from Create, is
  // not registered.
  auto* state = new CoordinateSystem(nullptr);
  CopyToState(state);
  return state;
}

void CoordinateSystem::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<CoordinateSystem*>(state) != nullptr) RestoreState(state);
}

void CoordinateSystem::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  auto* copy = dynamic_cast<CoordinateSystem*>(state);
  if (copy == nullptr) return;
  // Pointers are copied as they are. The state shares the references and instances with the live
  // object and does not announce itself to them.
  copy->m_entity = m_entity;
  copy->m_origin = m_origin;
  copy->m_xAxis = m_xAxis;
  copy->m_yAxis = m_yAxis;
  copy->m_zAxis = m_zAxis;
  copy->m_attrib = m_attrib;
  copy->m_constrainingType = m_constrainingType;
  copy->m_auxiliaryBodyInstance = m_auxiliaryBodyInstance;
  copy->m_csysBodyInstance = m_csysBodyInstance;
  copy->m_auxiliaryBody = m_auxiliaryBody;
  copy->m_mainBody = m_mainBody;
}

void CoordinateSystem::RestoreState(RollableEntity* state) {
  auto* copy = dynamic_cast<CoordinateSystem*>(state);
  // The type is tested before the base class restores anything, so a state of the wrong type
  // changes nothing.
  if (copy == nullptr) return;
  SerializableObject::RestoreState(state);
  // The constraining data is a cache of the entity: it is neither saved nor restored.
  m_entity = copy->m_entity;
  m_origin = copy->m_origin;
  m_xAxis = copy->m_xAxis;
  m_yAxis = copy->m_yAxis;
  m_zAxis = copy->m_zAxis;
  m_attrib = copy->m_attrib;
  m_constrainingType = copy->m_constrainingType;
  m_auxiliaryBodyInstance = copy->m_auxiliaryBodyInstance;
  m_csysBodyInstance = copy->m_csysBodyInstance;
  m_auxiliaryBody = copy->m_auxiliaryBody;
  m_mainBody = copy->m_mainBody;
}

// ---- Kind of the entity ----

bool CoordinateSystem::Classify(Interaction* session, int32_t entity, int& kind, int32_t& member,
                                int32_t& underFace) {
  // The outputs are preset, so a failure also reports kJoint; callers must go by the return value
  // and not by kind.
  kind = kJoint;
  member = 0;
  underFace = 0;
  if (session == nullptr || entity == 0) return false;
  const ZEM::Version version = session->GetVersion();
  const int32_t itemClass = KWMUtils::ItemAskClass(version, entity);
  if (itemClass == KWM_CLASS_joint) {
    member = entity;
    return true;
  }
  if (itemClass == KWM_CLASS_feat) {
    // Only a rigid feature with an owning rigid feature qualifies. Its canonical tag becomes the
    // member, and underFace is reset on failure because the lookup may have written it.
    int32_t canonical = 0;
    if (KWMUtils::FeatAskType(version, entity) != KWM_feat_rigid_c ||
        !session->HasOwningRigidFeature(entity, &underFace, &canonical, nullptr)) {
      underFace = 0;
      return false;
    }
    kind = kRigidFeature;
    member = canonical;
    return true;
  }
  LXUtils lx;
  // What is neither joint nor feature must be a body, and construction bodies are refused.
  if (!lx.EntityIsBody(entity) || ZEMBody(entity).IsConstruction(version)) return false;
  kind = kBody;
  member = entity;
  return true;
}

bool CoordinateSystem::LoadConstrainingData() {
  ConstrainingData data;
  data.loaded = Classify(GetInteraction(), m_entity, data.kind, data.entity, data.underFace);
  // A failure resets the cache instead of keeping half-filled data. As loaded is then false, the
  // next GetConstrainingData tries again.
  if (!data.loaded) data = ConstrainingData();
  m_constraining = data;
  return data.loaded;
}

bool CoordinateSystem::GetConstrainingData(int& kind, int* underFace) {
  if (!m_constraining.loaded) LoadConstrainingData();
  // Kind is written even on failure, while underFace is written only on success and may be null.
  kind = m_constraining.kind;
  if (!m_constraining.loaded) return false;
  if (underFace != nullptr) *underFace = m_constraining.underFace;
  return true;
}

bool CoordinateSystem::GetUpdatedConstrainingData(int& kind, int* underFace) {
  // Replaces the cache even if it is loaded; use this after the model may have changed.
  LoadConstrainingData();
  return GetConstrainingData(kind, underFace);
}

bool CoordinateSystem::SetMainBodyFromEntity() {
  Interaction* session = GetInteraction();
  if (m_entity == 0 || session == nullptr) return false;
  ObjectModified();
  // From here on GetBody returns this stored body without asking the session.
  m_mainBody = session->EntityGetParentBody(m_entity);
  return true;
}

// ---- Creation ----

CoordinateSystem* CoordinateSystem::Create(Interaction* session, int32_t entity) {
  if (session == nullptr || !KWMUtils::ItemIs(session->GetVersion(), entity)) return nullptr;
  session->EntitySeen(entity);
  int kind = kJoint;
  int32_t member = 0;
  int32_t underFace = 0;
  // Classification comes before the search for an existing frame, so an entity that no longer
  // qualifies gets null even if an object for it is still known.
  if (!Classify(session, entity, kind, member, underFace)) {
    // Whatever frame was stored on an entity that cannot have one is stale.
    if (const int32_t attrib = FindTagFromAttribute(session, entity)) LXUtils().EntityDelete(attrib);
    return nullptr;
  }
  // Keeps one frame per entity: a second call for the same entity returns the first object.
  if (CoordinateSystem* existing = session->FindCoordinateSystem(entity, nullptr)) return existing;
  auto* system = new CoordinateSystem(session);
  // Must be set before SetMainBodyFromEntity, which fails on entity 0.
  system->m_entity = entity;
  system->ObjectCreated();
  system->RegisterWithInteraction();
  if (!system->SetMainBodyFromEntity() || !system->Initialise(kind, underFace)) {
    // The object is registered by now, so it is taken down through Destroy and not simply deleted.
    system->Destroy();
    return nullptr;
  }
  // Reuses the answer Classify gave above, so the first query need not classify the entity again.
  system->m_constraining = {true, member, underFace, kind};
  return system;
}

bool CoordinateSystem::SetConstrainingType(ZEM::CoordinateSystemConstrainingType type) {
  if (type == m_constrainingType) return true;
  ObjectModified();
  m_constrainingType = type;
  // The new type is written to the stored attribute at once; setting the type already held returns
  // earlier and writes nothing.
  WriteAttrib(GetCurrentAttribVersion(), false, false);
  return true;
}

// ---- What the solver keeps rigid ----

void CoordinateSystem::AppendMainBodyRigidTopolsAndGeoms(std::vector<int32_t>& out) {
  // Meant for frames on a body only. Joints, rigid features and unclassified entities fail the
  // check and add nothing.
  int kind = kJoint;
  if (!GetConstrainingData(kind) || kind != kBody) {
    Assertions::Check(false, "CoordinateSystem::AppendMainBodyRigidTopolsAndGeoms",
                      "not a body coordinate system");
    return;
  }
  Interaction* session = GetInteraction();
  const ZEM::Version version = session->GetVersion();
  const ZEMBody body = GetBody();
  Profile* profile = session->GetProfile(body, true);
  LXUtils lx;
  // A mesh body contributes its vertices and faces and nothing else; this test comes before the
  // one for a profile.
  if (body.GetGeomCategory() == LX_GEOM_category_mesh_c) {
    body.GetVertices(version, &out);
    body.GetFaces(version, &out);
    return;
  }
  if (profile != nullptr) {
    body.GetEdges(version, &out);
    std::vector<int32_t> vertices;
    body.GetVertices(version, &vertices);
    // Only vertices at open ends are added one by one; the other vertices of the profile are left
    // out.
    for (int32_t vertex : vertices)
      if (lx.VertexIsOpenEnd(vertex, nullptr)) out.push_back(vertex);
    body.GetGeoms(version, out);
    return;
  }
  std::vector<int32_t> faces;
  body.GetFaces(version, &faces);
  std::vector<int32_t> wireEdges;
  if (!body.IsOfType5601()) {
    std::vector<int32_t> edges;
    body.GetEdges(version, &edges);
    for (int32_t edge : edges)
      if (lx.EdgeIsWire(edge)) wireEdges.push_back(edge);
  }
  std::vector<int32_t> geometries;
  body.GetGeoms(version, geometries);
  FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(body);
  std::vector<int32_t> features;
  if (params != nullptr)
    body.FindFeaturesOfType(version, 0, KWM_feat_complex_c, *params, features);
  // Topology with the fixed role in complex features is gathered first, so that those faces can be
  // left out below. Wire edges and geometries are added without this filter.
  std::set<int32_t> fixed;
  for (int32_t feature : features) {
    std::vector<int32_t> topols;
    KWMUtils::FeatAskTopolsOfRole(version, feature, KWM_role_fixed_c, *params, topols);
    fixed.insert(topols.begin(), topols.end());
  }
  for (int32_t face : faces)
    if (fixed.count(face) == 0) out.push_back(face);
  out.insert(out.end(), wireEdges.begin(), wireEdges.end());
  out.insert(out.end(), geometries.begin(), geometries.end());
}

// ---- Life ----

void CoordinateSystem::Destroy() {
  // The stored frame outlives the object, with no object tag.
  if (m_attrib != 0) WriteAttrib(GetCurrentAttribVersion(), true, true);
  DeleteGeometry(false);
  // Local copies keep the pair: if the first instance calls back into RemoveAuxiliaryBodyInstance,
  // both slots are cleared, and the second must still be told.
  Instance* first = m_auxiliaryBodyInstance;
  Instance* second = m_csysBodyInstance;
  if (first != nullptr) first->RemoveCoordinateSystem(this);
  if (second != nullptr && second != first) second->RemoveCoordinateSystem(this);
  // The base class comes last, because the steps above still use the members and the session.
  SerializableObject::Destroy();
}

void CoordinateSystem::SwapToAlternate() {
  if (m_entity == 0) return;
  LXUtils lx;
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(m_entity, lx.EntityAskClass(m_entity), alternates);
  // With no alternate left the frame lets go of its entity, and the cache is emptied so that it
  // does not go on naming the old one.
  if (alternates.empty()) {
    m_entity = 0;
    m_constraining = ConstrainingData();
    return;
  }
  if (alternates.front() == m_entity) return;
  ObjectModified();
  m_entity = alternates.front();
  // The old attribute belongs to the former entity, so the tag is looked up again on the new one,
  // which may have none. The cache is reloaded for the same reason.
  m_attrib = FindTagFromAttribute(GetInteraction(), m_entity);
  LoadConstrainingData();
}

bool CoordinateSystem::TestComparisonMethodWithBodyCSys(CoordinateSystem* other, Reference* origin,
                                                        Reference* axes[3]) {
  int kind = kJoint;
  // The other frame must be on a body; it is classified afresh to make sure.
  if (other == nullptr || !other->GetUpdatedConstrainingData(kind) || kind != kBody) return false;
  // The references are overwritten for the comparison and not put back afterwards. The array must
  // hold three entries, in the order x, y, z.
  m_origin = origin;
  m_xAxis = axes[0];
  m_yAxis = axes[1];
  m_zAxis = axes[2];
  return Compare(other, CompareModeByContent) == 0;
}

}  // namespace ZEMUNIT015
