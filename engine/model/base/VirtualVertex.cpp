#include "model/base/VirtualVertex.h"

#include <algorithm>

#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/base/ZEMPart.h"
#include "model/objects/FoundData.h"
#include "session/Interaction.h"
#include "solver/constructions/PivotVertexData.h"
#include "solver/constructions/VirtualVertexFoundation.h"
#include "xml/DoIOObjectReference.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

VirtualVertex::VirtualVertex(Interaction* session) : RelationBindableObject(session) {
  SetObjectType(kObjectType);
}

int VirtualVertex::ValidateDefiningReferences(Interaction* session,
                                              const std::vector<Reference*>& references) {
  if (references.empty()) return 1;
  for (Reference* reference : references)
    if (reference == nullptr || reference->GetInstance() != nullptr) return 1;
  size_t onProfiles = 0;
  for (Reference* reference : references)
    if (ZEMPart::EntityGetZEMPart(session, reference->GetEntityTag()).GetProfile() != nullptr)
      ++onProfiles;
  return onProfiles == 0 || onProfiles == references.size() ? 0 : 62;
}

ZEMBody VirtualVertex::FindCommonBody(Interaction* session,
                                      const std::vector<Reference*>& references) {
  ZEMBody common;
  for (Reference* reference : references) {
    const ZEMBody body = ResolveConstructionBody(ZEMBody::FromEntity(reference->GetEntityTag()),
                                                 session->GetVersion(), nullptr, nullptr);
    if (!body.IsValid()) return ZEMBody();
    if (!common.IsValid()) common = body;
    if (body != common) return ZEMBody();
  }
  return common;
}

VirtualVertex* VirtualVertex::Create(Interaction* session,
                                     const std::vector<Reference*>& references,
                                     const double position[3], ZEM::ResultType& result) {
  if (session == nullptr) return nullptr;
  if (const int code = ValidateDefiningReferences(session, references)) {
    result = static_cast<ZEM::ResultType>(code);
    return nullptr;
  }
  PivotVertexData pivot;
  const Vec at = position != nullptr ? Vec(position[0], position[1], position[2]) : Vec();
  if (!VirtualVertexFoundation::s_makeVirtualVertexData(session, references, at, pivot, true))
    return nullptr;
  int32_t point = 0;
  if (pivot.IsNewPointNeeded()) {
    LXUtils& lx = session->GetLXUtils();
    const ZEMBody body = FindCommonBody(session, references);
    point = lx.CreatePoint(&pivot.GetPosition(), body.IsValid() ? &body : nullptr);
    if (point == 0) return nullptr;
  }
  // When no new point is needed the point reference names tag 0.
  Reference* pointReference = Reference::Create(session, point, nullptr, nullptr, nullptr);
  auto* vertex = new VirtualVertex(session);
  vertex->ObjectCreated();
  for (Reference* reference : references) {
    vertex->m_definingReferences.push_back(reference);
    vertex->Bind(reference);
  }
  vertex->m_pointReference = pointReference;
  vertex->Bind(pointReference);
  vertex->RegisterWithInteraction();
  result = ZEM::ResultTypeSuccess;
  return vertex;
}

VirtualVertex* VirtualVertex::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading() || session == nullptr) return nullptr;
  auto* vertex = new VirtualVertex(session);
  vertex->ObjectCreated();
  vertex->RegisterWithInteraction();
  if (!vertex->Serialize(io)) {
    vertex->Destroy();
    return nullptr;
  }
  return vertex;
}

void VirtualVertex::Bind(Reference* reference) {
  if (reference != nullptr) reference->AddObject(this);
}

void VirtualVertex::Unbind(Reference* reference) {
  if (reference != nullptr) reference->RemoveObject(this);
}

void VirtualVertex::DeletePointEntity(int32_t point) {
  Interaction* session = GetInteraction();
  if (session == nullptr || point == 0) return;
  LXUtils& lx = session->GetLXUtils();
  if (lx.EntityIs(point)) lx.EntityDelete(point);
}

Reference* VirtualVertex::GetDefiningReference(int index) const {
  if (index < 0 || index >= GetDefiningRefsCount()) return nullptr;
  return m_definingReferences[static_cast<size_t>(index)];
}

int32_t VirtualVertex::GetVirtualPointEntityTag() const {
  return m_pointReference != nullptr ? m_pointReference->GetEntityTag() : 0;
}

Vec VirtualVertex::GetVirtualPointPosition() const {
  Interaction* session = GetInteraction();
  const int32_t point = GetVirtualPointEntityTag();
  Vec position;
  if (session == nullptr || point == 0 ||
      session->GetLXUtils().GetAnalyticData(point, nullptr, nullptr, &position, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr) == 0)
    return Vec();
  return position;
}

void VirtualVertex::SetFoundData(FoundData* foundData) {
  if (foundData == m_foundData) return;
  ObjectModified();
  if (m_foundData != nullptr && foundData != nullptr) m_foundData->ClearZEMObject();
  m_foundData = foundData;
}

bool VirtualVertex::IsFoundDataRelaxed() const {
  return m_foundData != nullptr && m_foundData->GetState() == 1;
}

bool VirtualVertex::CheckValidity(std::vector<TaggedEntity*>& objects,
                                  std::vector<ZEM::InvalidityType>& kinds) {
  const size_t before = objects.size();
  Object::CheckValidity(objects, kinds);
  if (GetObjectType() != kObjectType) {
    objects.push_back(this);
    kinds.push_back(static_cast<ZEM::InvalidityType>(2));
  }
  // A removed point reference is gone: only the references still held are checked.
  if (m_pointReference != nullptr) m_pointReference->CheckValidity(objects, kinds);
  for (Reference* reference : m_definingReferences)
    if (reference != nullptr) reference->CheckValidity(objects, kinds);
  return objects.size() == before;
}

RollableEntity* VirtualVertex::RollbackCreateState() {
  auto* state = new VirtualVertex(nullptr);
  CopyToState(state);
  return state;
}

void VirtualVertex::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void VirtualVertex::CopyToState(RollableEntity* state) {
  RelationBindableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<VirtualVertex*>(state)) {
    copy->m_definingReferences = m_definingReferences;
    copy->m_pointReference = m_pointReference;
    copy->m_foundData = m_foundData;
  }
}

void VirtualVertex::RestoreState(RollableEntity* state) {
  RelationBindableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<VirtualVertex*>(state)) {
    m_definingReferences = copy->m_definingReferences;
    m_pointReference = copy->m_pointReference;
    m_foundData = copy->m_foundData;
  }
}

void VirtualVertex::Destroy() {
  Interaction* session = GetInteraction();
  for (Reference* reference : m_definingReferences) Unbind(reference);
  const int32_t point = GetVirtualPointEntityTag();
  Unbind(m_pointReference);
  if (session != nullptr && point != 0) {
    std::vector<Reference*> onPoint;
    Reference::FindInteractionReferences(session, point, onPoint, false);
    DestroyObjectsAndReleaseTags(session, onPoint);
    DeletePointEntity(point);
  }
  if (m_foundData != nullptr) m_foundData->ClearZEMObject();
  RelationBindableObject::Destroy();
}

int VirtualVertex::Compare(TaggedEntity* other, CompareMode mode) {
  const int r = RelationBindableObject::Compare(other, mode);
  if (r != 0) return r;
  auto* vertex = dynamic_cast<VirtualVertex*>(other);
  if (vertex == nullptr || other->GetObjectType() != kObjectType) return 1;
  std::vector<TaggedEntity*> mine(m_definingReferences.begin(), m_definingReferences.end());
  std::vector<TaggedEntity*> theirs(vertex->m_definingReferences.begin(),
                                    vertex->m_definingReferences.end());
  mine.erase(std::remove(mine.begin(), mine.end(), nullptr), mine.end());
  theirs.erase(std::remove(theirs.begin(), theirs.end(), nullptr), theirs.end());
  if (mine.size() != theirs.size())
    return static_cast<int>(mine.size()) - static_cast<int>(theirs.size());
  if (!mine.empty() && !CompareObjectLists(mine, theirs, mode)) return 1;
  if (mode != CompareModeById) return 0;
  // Without a point reference on either side the points cannot differ.
  if (m_pointReference == nullptr || vertex->m_pointReference == nullptr)
    return (m_pointReference != nullptr) - (vertex->m_pointReference != nullptr);
  return m_pointReference->Compare(vertex->m_pointReference, CompareModeById);
}

void VirtualVertex::RemoveReference(Reference* reference) {
  if (reference == nullptr) return;
  if (reference == m_pointReference) {
    const int32_t point = GetVirtualPointEntityTag();
    Unbind(reference);
    ObjectModified();
    m_pointReference = nullptr;
    DeletePointEntity(point);
    return;
  }
  auto found = std::find(m_definingReferences.begin(), m_definingReferences.end(), reference);
  if (found == m_definingReferences.end()) return;
  Unbind(reference);
  ObjectModified();
  m_definingReferences.erase(found);
}

bool VirtualVertex::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("VirtualVertex")) return false;
  Interaction* session = GetInteraction();
  bool ok = RelationBindableObject::Serialize(io) &&
            DoIOObjectReferenceVector(session, io, "VirtualVertexDefiningRef", "referenceRef",
                                      m_definingReferences);
  if (ok && io.IsReading())
    for (Reference* reference : m_definingReferences) Bind(reference);
  if (ok && io.BeginElement("VirtualVertexPointRef")) {
    int id = m_pointReference != nullptr ? m_pointReference->GetEntityId() : 0;
    ok = io.DoIOIDReference("referenceRef", id);
    if (ok && io.IsReading() && id != 0) {
      TagManager* tags = session != nullptr ? session->GetTagManager() : nullptr;
      m_pointReference =
          tags != nullptr ? dynamic_cast<Reference*>(tags->FindTaggedEntityById(id)) : nullptr;
      ok = m_pointReference != nullptr;
      if (ok) Bind(m_pointReference);
    }
    io.EndElement();
  } else {
    ok = false;
  }
  io.EndElement();
  return ok;
}

bool VirtualVertex::IsPointReferenceEntity(Interaction* session, int32_t entity,
                                           std::vector<VirtualVertex*>* vertices) {
  if (session == nullptr) return false;
  Reference* reference = session->FindInReferenceMap(entity, nullptr);
  if (reference == nullptr) return false;
  std::vector<VirtualVertex*> users;
  const bool answer = reference->IsVirtualVertexPointReference(users);
  if (vertices != nullptr) *vertices = users;
  return answer;
}

}  // namespace ZEMUNIT015
