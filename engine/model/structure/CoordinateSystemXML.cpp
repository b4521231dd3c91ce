// The coordinate system as one element of the session snapshot.
#include <lithocore/lx.h>

#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/DoIOEnum.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "xml/BodyXMLIO.h"
#include "xml/DoIOObjectReference.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// Written only when set, always read: a missing or "null" id leaves the slot empty.
bool DoIOInstance(Interaction* session, SnapshotXMLIO& io, const char* name, Instance*& slot) {
  // On writing, an empty slot counts as success with nothing put in the element. A filled one goes
  // through the reference-by-id helper and can still fail.
  if (!io.IsReading()) return slot == nullptr || DoIOObjectReferenceById(session, io, name, slot);
  slot = nullptr;
  int id = 0;
  // The return value is not looked at, because a missing id leaves the 0 set above, and 0 means an
  // empty slot.
  io.DoIOIDReference(name, id);
  if (id == 0) return true;
  // The cast turns an entity of another type into null, so an id that is present but does not lead
  // to an Instance fails the read, unlike id 0, which succeeds with an empty slot.
  slot = dynamic_cast<Instance*>(SnapshotXMLIO::FindEntityById(session, id));
  return slot != nullptr;
}

}  // namespace

bool CoordinateSystem::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("CoordinateSystem")) return false;
  const bool ok = SerializableObject::Serialize(io) && SerializeBody(io);
  // The element is closed even when the body failed, so each successful BeginElement has its
  // EndElement.
  io.EndElement();
  return ok;
}

bool CoordinateSystem::SerializeBody(SnapshotXMLIO& io) {
  Interaction* session = GetInteraction();
  const bool reading = io.IsReading();
  if (!DoIOEntity(io, m_entity, "Entity", "id", "class", "bodyId", false)) return false;
  // On reading, the entity must already exist before anything else is taken from the element. This
  // test also guarantees a session for the BodySeen call further down.
  if (reading && (session == nullptr || !KWMUtils::ItemIs(session->GetVersion(), m_entity)))
    return Assertions::Check(false, "CoordinateSystem::Serialize", "entity not known");
  // The slots are emptied before the first reference is read, so an early failure leaves no
  // pointer from before the read.
  if (reading) m_origin = m_xAxis = m_yAxis = m_zAxis = nullptr;
  if (!DoIOObjectReferenceById(session, io, "originRef", m_origin) ||
      !DoIOObjectReferenceById(session, io, "xAxisRef", m_xAxis) ||
      !DoIOObjectReferenceById(session, io, "yAxisRef", m_yAxis) ||
      !DoIOObjectReferenceById(session, io, "zAxisRef", m_zAxis))
    return false;
  if (!DoIOInstance(session, io, "auxiliaryBodyInstance", m_auxiliaryBodyInstance) ||
      !DoIOInstance(session, io, "csysBodyInstance", m_csysBodyInstance))
    return false;
  if (!reading) {
    // The body is written as a pair, a mapped id and an index. Without a valid body neither is
    // written, and the reading branch accepts that.
    if (m_auxiliaryBody.IsValid()) {
      int first = 0;
      int second = 0;
      if (!XMLObjectFindMappedIds(io, m_auxiliaryBody.GetTag(), first, second) ||
          !io.DoIOIDReference("auxiliaryBodyId", first) || !io.DoIO("auxiliaryBodyIndex", second))
        return false;
    }
  } else {
    int first = 0;
    int second = 0;
    // Both values may be absent. Each failure puts 0 back, so the lookup below gets a defined
    // pair, and only a result that is a body is reported to the session.
    if (!io.DoIOIDReference("auxiliaryBodyId", first)) first = 0;
    if (!io.DoIO("auxiliaryBodyIndex", second)) second = 0;
    m_auxiliaryBody = ZEMBody(XMLObjectFindMappedTag(io, first, second, nullptr));
    if (m_auxiliaryBody.IsBody()) session->BodySeen(m_auxiliaryBody);
  }
  if (!DoIOEnum(io, "ConstrainingType", m_constrainingType)) return false;
  if (!DoIOEntity(io, m_attrib, "Attribute", "id", "class", "bodyId", false)) return false;
  if (!reading) return true;
  for (Reference* reference : {m_origin, m_xAxis, m_yAxis, m_zAxis})
    if (reference != nullptr) reference->AddObject(this);
  if (m_auxiliaryBodyInstance != nullptr) m_auxiliaryBodyInstance->AddCoordinateSystem(this);
  // One instance can fill both slots. It is then told about this system once, not twice.
  if (m_csysBodyInstance != nullptr && m_csysBodyInstance != m_auxiliaryBodyInstance)
    m_csysBodyInstance->AddCoordinateSystem(this);
  return true;
}

SerializableObject* CoordinateSystem::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* system = new CoordinateSystem(session);
  system->ObjectCreated();
  const bool ok = system->Serialize(io);
  // Registration happens on both paths, so the failure branch calls Destroy on an object that is
  // already registered.
  system->RegisterWithInteraction();
  if (!ok) {
    // Nothing is bound before the whole element has read, and the frame and the attribute
    // belong to the snapshot being read: a failed read must not delete them.
    system->m_origin = system->m_xAxis = system->m_yAxis = system->m_zAxis = nullptr;
    system->m_auxiliaryBodyInstance = system->m_csysBodyInstance = nullptr;
    system->m_attrib = 0;
    system->Destroy();
    return nullptr;
  }
  // The main body is set only when the call succeeds and changes the kind to kBody. The starting
  // value kJoint leaves it alone.
  int kind = kJoint;
  if (system->GetUpdatedConstrainingData(kind) && kind == kBody) system->SetMainBodyFromEntity();
  return system;
}

}  // namespace ZEMUNIT015
