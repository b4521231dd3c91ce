#include "model/structure/CoordinateSystem.h"

#include <cmath>

#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

constexpr double kExtentTolerance = 1e-8;

// Equal when the boxes have the same size along each axis; where they lie does not count.
bool SameExtents(const ZEMBody& a, const ZEMBody& b) {
  LXUtils lx;
  LX_BOX_t boxA{};
  LX_BOX_t boxB{};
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
  return m_constraining.loaded ? m_constraining.entity : m_entity;
}

ZEMBody CoordinateSystem::GetBody() const {
  if (m_mainBody.IsValid()) return m_mainBody;
  Interaction* session = GetInteraction();
  if (m_entity == 0 || session == nullptr) return ZEMBody();
  return session->EntityGetParentBody(m_entity);
}

ZEMBody CoordinateSystem::GetAuxiliaryBody() const {
  if (m_auxiliaryBody.IsValid()) return m_auxiliaryBody;
  if (m_auxiliaryBodyInstance == nullptr) return ZEMBody();
  const std::vector<ZEMBody>& bodies = m_auxiliaryBodyInstance->GetZEMPart().GetParentBodies();
  return bodies.size() == 1 ? bodies.front() : ZEMBody();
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
  return lx.GetAnalyticData(m_origin->GetEntityTag(), nullptr, nullptr, &out, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr) != 0;
}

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
  for (int32_t face : faces) out.emplace_back(face, m_auxiliaryBodyInstance);
}

// ---- Setters ----

void CoordinateSystem::SetAttrib(int32_t attrib) {
  if (attrib == m_attrib) return;
  ObjectModified();
  m_attrib = attrib;
}

void CoordinateSystem::DeleteAttrib() {
  Interaction* session = GetInteraction();
  if (m_attrib == 0 || session == nullptr || !session->GetLXUtils().EntityIs(m_attrib)) return;
  ObjectModified();
  session->GetLXUtils().EntityDelete(m_attrib);
  m_attrib = 0;
}

void CoordinateSystem::RemoveAttrib() {
  if (m_attrib == 0 && !m_mainBody.IsValid()) return;
  ObjectModified();
  DeleteAttrib();
}

bool CoordinateSystem::SetAuxiliaryBodyInstance(Instance* first, Instance* second) {
  if (m_auxiliaryBody.IsValid() || (first == nullptr) != (second == nullptr)) return false;
  if (first == nullptr) {
    ObjectModified();
    if (m_auxiliaryBodyInstance != nullptr) m_auxiliaryBodyInstance->RemoveCoordinateSystem(this);
    if (m_csysBodyInstance != nullptr && m_csysBodyInstance != m_auxiliaryBodyInstance)
      m_csysBodyInstance->RemoveCoordinateSystem(this);
    m_auxiliaryBodyInstance = nullptr;
    m_csysBodyInstance = nullptr;
    return true;
  }
  const ZEMPart& firstPart = first->GetZEMPart();
  const ZEMPart& secondPart = second->GetZEMPart();
  if (firstPart == secondPart || firstPart.GetParentBodies().size() != 1) return false;
  if (!(secondPart == ZEMPart(GetInteraction(), GetBody(), true))) return false;
  ObjectModified();
  for (auto [slot, wanted] : {std::pair{&m_auxiliaryBodyInstance, first},
                              std::pair{&m_csysBodyInstance, second}}) {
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
  if (!(session->GetParentBody(body, nullptr) == body)) return false;
  const ZEMBody main = GetBody();
  if (body == main) return false;
  if (!(ZEMPart(session, body, true) == ZEMPart(session, main, true))) return false;
  ObjectModified();
  m_auxiliaryBody = body;
  return true;
}

void CoordinateSystem::RemoveAuxiliaryBodyInstance(Instance* instance) {
  if (instance == nullptr ||
      (instance != m_auxiliaryBodyInstance && instance != m_csysBodyInstance))
    return;
  Instance* other = instance == m_auxiliaryBodyInstance ? m_csysBodyInstance
                                                        : m_auxiliaryBodyInstance;
  ObjectModified();
  m_auxiliaryBodyInstance = nullptr;
  m_csysBodyInstance = nullptr;
  if (other != nullptr && other != instance) other->RemoveCoordinateSystem(this);
}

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
  return objects.empty();
}

int CoordinateSystem::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  auto* system = other != nullptr && other->GetObjectType() == kObjectType
                     ? dynamic_cast<CoordinateSystem*>(other)
                     : nullptr;
  if (system == nullptr) return r != 0 ? r : 1;
  if (r != 0) return r;
  Reference* mine[] = {m_origin, m_xAxis, m_yAxis, m_zAxis};
  Reference* theirs[] = {system->m_origin, system->m_xAxis, system->m_yAxis,
                               system->m_zAxis};
  for (int i = 0; i < 4 && r == 0; ++i)
    r = CompareObjectPointers(mine[i], theirs[i], mode);
  if (r != 0) return r;
  if ((m_attrib != 0) != (system->m_attrib != 0)) return 1;
  r = CompareObjectPointers(m_auxiliaryBodyInstance, system->m_auxiliaryBodyInstance, mode);
  if (r == 0) r = CompareObjectPointers(m_csysBodyInstance, system->m_csysBodyInstance, mode);
  if (r != 0) return r;
  if (!m_auxiliaryBody.IsValid() && system->m_auxiliaryBody.IsValid()) return 1;
  if (m_auxiliaryBody.IsValid() && !system->m_auxiliaryBody.IsValid()) return -1;
  if (m_mainBody.IsValid() && system->m_mainBody.IsValid() &&
      !SameExtents(m_mainBody, system->m_mainBody))
    return 1;
  return 0;
}

// ---- Rollback ----

RollableEntity* CoordinateSystem::RollbackCreateState() {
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

bool CoordinateSystem::GetConstrainingData(int&, int*) { ZEM_NOT_BUILT(); }
bool CoordinateSystem::IsStale() { ZEM_NOT_BUILT(); }
void CoordinateSystem::AppendMainBodyRigidTopolsAndGeoms(std::vector<int32_t>&) { ZEM_NOT_BUILT(); }
void CoordinateSystem::Unset() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
