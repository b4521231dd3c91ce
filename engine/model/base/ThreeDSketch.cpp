#include "model/base/ThreeDSketch.h"

#include <lithocore/lx.h>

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

int CheckSketchBodies(Interaction* session, const std::vector<ZEMBody>& bodies) {
  LXUtils& lx = session->GetLXUtils();
  for (const ZEMBody& body : bodies) {
    if (!body.IsBody() || body.GetType() != LX_BODY_type_wire_c) return 124;
    std::vector<int32_t> edges;
    body.GetEdges(session->GetVersion(), &edges, true);
    for (int32_t edge : edges)
      if (lx.EntityAskGeometryClass(edge) != LX_CLASS_line) return 94;
  }
  return 0;
}

}  // namespace

ThreeDSketch::ThreeDSketch(Interaction* session) : SerializableObject(session) {
  SetObjectType(kObjectType);
}

ThreeDSketch::ThreeDSketch(Interaction* session, const std::vector<ZEMBody>& wireBodies)
    : SerializableObject(session), m_wireBodies(wireBodies) {
  SetObjectType(kObjectType);
  ObjectCreated();
}

ThreeDSketch* ThreeDSketch::Create(Interaction* session, const std::vector<ZEMBody>& wireBodies,
                                   ZEM::ResultType* result) {
  int code = session == nullptr || wireBodies.empty() ? 5 : CheckSketchBodies(session, wireBodies);
  ThreeDSketch* sketch = nullptr;
  if (code == 0) {
    sketch = new ThreeDSketch(session, wireBodies);
    sketch->RegisterWithInteraction();
  }
  if (result != nullptr) *result = static_cast<ZEM::ResultType>(code);
  return sketch;
}

ThreeDSketch* ThreeDSketch::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading() || session == nullptr) return nullptr;
  return ReadNewFromXML(new ThreeDSketch(session), io);
}

RollableEntity* ThreeDSketch::RollbackCreateState() {
  auto* state = new ThreeDSketch(nullptr);
  CopyToState(state);
  return state;
}

void ThreeDSketch::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void ThreeDSketch::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<ThreeDSketch*>(state)) {
    copy->m_wireBodies = m_wireBodies;
    copy->m_part = m_part;
  }
}

void ThreeDSketch::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<ThreeDSketch*>(state)) {
    m_wireBodies = copy->m_wireBodies;
    m_part = copy->m_part;
  }
}

void ThreeDSketch::SetPart(Part* part) {
  if (part == m_part) return;
  ObjectModified();
  m_part = part;
}

void ThreeDSketch::Destroy() {
  if (Interaction* session = GetInteraction()) {
    for (const ZEMBody& body : m_wireBodies) {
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
    if (m_part != nullptr) m_part->RemoveSketch(this);
  }
  SerializableObject::Destroy();
}

int ThreeDSketch::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  auto* sketch = dynamic_cast<ThreeDSketch*>(other);
  if (sketch == nullptr || other->GetObjectType() != kObjectType) return r;
  if (r == 0)
    r = static_cast<int>(m_wireBodies.size()) - static_cast<int>(sketch->m_wireBodies.size());
  if (r != 0) return r;
  if (CompareBodyLists(GetInteraction(), m_wireBodies, sketch->GetInteraction(),
                       sketch->m_wireBodies, false, mode) == 0)
    return 0;
  const int byId = GetEntityId() - sketch->GetEntityId();
  return GetInteraction() == sketch->GetInteraction() && byId != 0 ? byId : 1;
}

bool ThreeDSketch::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("ThreeDSketch")) return false;
  const bool ok = SerializableObject::Serialize(io) &&
                  DoIOWireBodies(GetInteraction(), io, GetEntityId(), m_wireBodies);
  io.EndElement();
  return ok;
}

}  // namespace ZEMUNIT015
