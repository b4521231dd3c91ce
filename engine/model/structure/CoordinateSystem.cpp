#include "model/structure/CoordinateSystem.h"

#include "foundation/NotBuilt.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

CoordinateSystem::CoordinateSystem(Interaction* session) : SerializableObject(session) {
  SetObjectType(kObjectType);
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

// ---- Setters ----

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
void CoordinateSystem::Unset() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
