#include "model/objects/Instance.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {
constexpr int kUnresolved = 1;

// The list is set aside while its entries go, so that their removal calls find nothing and the
// instance keeps the list for rollback.
template <class T, class Action>
void ServeAside(std::vector<T*>& list, Action action) {
  if (list.empty()) return;
  std::vector<T*> aside;
  aside.swap(list);
  for (T* entry : aside)
    if (entry != nullptr) action(entry);
  list.swap(aside);
}

bool IsLiveBody(LXUtils& lx, const ZEMBody& body) {
  return body.IsValid() && lx.EntityIs(body.GetTag()) &&
         lx.EntityAskClass(body.GetTag()) == LX_CLASS_body;
}

bool IsKnownOfType(Interaction* session, const TaggedEntity* entry, uint32_t type) {
  return entry != nullptr && session != nullptr &&
         session->CheckIsKnownObject(static_cast<const void*>(entry)) &&
         entry->GetObjectType() == type;
}

}  // namespace

Instance::Instance(Interaction* session) : SerializableObject(session) {
  SetObjectType(kObjectType);
}

Instance::Instance(Interaction* session, Part* part, const double matrix[4][4])
    : SerializableObject(session), m_part(part) {
  SetObjectType(kObjectType);
  SetMatrix(matrix);
  if (session != nullptr) ObjectCreated();
}

Instance::Instance(Interaction* session, const ZEMBody& body, const double matrix[4][4])
    : SerializableObject(session), m_part(session, body, false) {
  SetObjectType(kObjectType);
  SetMatrix(matrix);
  if (session != nullptr && body.IsValid()) ObjectCreated();
}

Instance::~Instance() = default;

void Instance::SetMatrix(const double matrix[4][4]) {
  if (matrix != nullptr) Xform::SetFromMatrix4x4(m_transform, &matrix[0][0]);
}

Instance* Instance::Create(Interaction* session, Part* part, const double matrix[4][4]) {
  auto* instance = new Instance(session, part, matrix);
  if (session == nullptr) return instance;
  instance->RegisterWithInteraction();
  if (part != nullptr) part->AddInstance(instance);
  return instance;
}

Instance* Instance::Create(Interaction* session, ZEMBody body, const double matrix[4][4]) {
  if (session != nullptr) session->BodySeen(body);
  auto* instance = new Instance(session, body, matrix);
  if (session != nullptr) instance->RegisterWithInteraction();
  return instance;
}

bool Instance::CheckValidity(std::vector<TaggedEntity*>& objects,
                             std::vector<ZEM::InvalidityType>& kinds) {
  Object::CheckValidity(objects, kinds);
  auto add = [&](int kind) {
    objects.push_back(this);
    kinds.push_back(static_cast<ZEM::InvalidityType>(kind));
  };
  if (GetObjectType() != kObjectType) add(2);
  LXUtils lx;
  const std::vector<ZEMBody>& bodies = m_part.GetParentBodies();
  bool bodiesGood = !bodies.empty();
  for (const ZEMBody& body : bodies) {
    if (!IsLiveBody(lx, body)) {
      bodiesGood = false;
      break;
    }
  }
  Interaction* session = GetInteraction();
  Part* part = m_part.GetPart();
  if (!bodiesGood) {
    add(5);
  } else if (part == nullptr) {
    if (bodies.size() > 1) add(2);
  } else if (!IsKnownOfType(session, part, Part::kObjectType)) {
    add(1);
  }
  // Known first: only then may an entry be asked for its type.
  for (Reference* reference : m_references)
    if (!IsKnownOfType(session, reference, Reference::kObjectType)) add(1);
  for (EquivalenceClassReference* reference : m_classReferences)
    if (!IsKnownOfType(session, reference, EquivalenceClassReference::kObjectType)) add(1);
  return objects.empty();
}

RollableEntity* Instance::RollbackCreateState() {
  double matrix[4][4];
  Xform::ToMatrix4x4(m_transform, &matrix[0][0]);
  auto* state = new Instance(nullptr, ZEMBody(), matrix);
  CopyToState(state);
  return state;
}

void Instance::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<Instance*>(state) != nullptr) RestoreState(state);
}

void Instance::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<Instance*>(state)) {
    copy->m_transform = m_transform;
    copy->m_part = m_part;
    copy->m_references = m_references;
    copy->m_classReferences = m_classReferences;
    copy->m_coordinateSystems = m_coordinateSystems;
  }
}

void Instance::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<Instance*>(state)) {
    m_transform = copy->m_transform;
    m_part = copy->m_part;
    m_references = copy->m_references;
    m_classReferences = copy->m_classReferences;
    m_coordinateSystems = copy->m_coordinateSystems;
  }
}

void Instance::Destroy() {
  ServeAside(m_references, [](Reference* reference) { reference->Destroy(); });
  ServeAside(m_classReferences, [](EquivalenceClassReference* reference) { reference->Destroy(); });
  ServeAside(m_coordinateSystems,
             [this](CoordinateSystem* system) { system->RemoveAuxiliaryBodyInstance(this); });
  if (Part* part = m_part.GetPart()) part->RemoveInstance(this);
  TaggedEntity::Destroy();
}

int Instance::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  Instance* instance = other != nullptr && other->GetObjectType() == kObjectType
                           ? dynamic_cast<Instance*>(other)
                           : nullptr;
  if (r == 0 && other != nullptr) GetCachedCompareResult(other, r);
  if (r == 0 && instance == nullptr) return 1;
  if (r == 0 && !Xform::IsEqual(m_transform, instance->m_transform)) {
    // Deliberately byte-wise: the order only has to be fixed, not numeric.
    double mine[12];
    double theirs[12];
    std::copy(m_transform.r, m_transform.r + 9, mine);
    std::copy(m_transform.t, m_transform.t + 3, mine + 9);
    std::copy(instance->m_transform.r, instance->m_transform.r + 9, theirs);
    std::copy(instance->m_transform.t, instance->m_transform.t + 3, theirs + 9);
    r = std::memcmp(mine, theirs, sizeof mine);
  }
  if (r == 0) r = GetReferenceCount() - instance->GetReferenceCount();
  if (r == 0 && mode == CompareModeByContent) r = CompareEntityIds(this, instance);
  if (r == 0) r = CompareObjectPointers(m_part.GetPart(), instance->m_part.GetPart(), mode);
  if (r == 0)
    r = static_cast<int>(m_part.GetParentBodies().size()) -
        static_cast<int>(instance->m_part.GetParentBodies().size());
  if (instance != nullptr) SetCachedCompareResult(other, r);
  return r;
}

void Instance::RemoveReference(Reference* reference) {
  EraseFirstReported(m_references, reference);
}

void Instance::SetXform(const Xform& transform) {
  ObjectModified();
  m_transform = transform;
}

void Instance::AddReference(Reference* reference) {
  ObjectModified();
  m_references.push_back(reference);
}

void Instance::AddEquivalenceClassReference(EquivalenceClassReference* reference) {
  ObjectModified();
  m_classReferences.push_back(reference);
}

void Instance::RemoveEquivalenceClassReference(EquivalenceClassReference* reference) {
  EraseFirstReported(m_classReferences, reference);
}

void Instance::AddCoordinateSystem(CoordinateSystem* system) {
  ObjectModified();
  m_coordinateSystems.push_back(system);
}

void Instance::RemoveCoordinateSystem(CoordinateSystem* system) {
  EraseFirstReported(m_coordinateSystems, system);
}

void Instance::ReplaceBody(ZEMBody body) {
  ObjectModified();
  Interaction* session = GetInteraction();
  if (session != nullptr) session->BodySeen(body);
  m_part = ZEMPart(session, body, false);
}

bool Instance::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("Instance", -1)) return false;
  const bool ok =
      SerializableObject::Serialize(io) && SerializeContent(io) && io.DoIO(m_transform, true);
  io.EndElement(true, true);
  return ok;
}

bool Instance::SerializeContent(SnapshotXMLIO& io) {
  Interaction* session = GetInteraction();
  if (!io.IsReading()) {
    if (Part* part = m_part.GetPart()) {
      int id = part->GetEntityId();
      return io.DoIOIDReference("interactionPartRef", id);
    }
    const std::vector<ZEMBody>& bodies = m_part.GetParentBodies();
    const ZEMBody body = bodies.size() == 1 ? bodies[0] : ZEMBody();
    int partRef = -1;
    int bodyIndex = -1;
    LXUtils lx;
    if (body.IsValid() && lx.EntityIs(body.GetTag()) &&
        !XMLObjectFindMappedIds(io, body.GetTag(), partRef, bodyIndex))
      return false;
    return io.DoIOIDReference("partRef", partRef) && io.DoIO("bodyIndex", bodyIndex);
  }
  int partRef = 0;
  int bodyIndex = 0;
  int partId = 0;
  io.DoIOIDReference("partRef", partRef);
  io.DoIO("bodyIndex", bodyIndex);
  io.DoIOIDReference("interactionPartRef", partId);
  TaggedEntity* found =
      partId != 0 && session != nullptr ? session->FindTaggedEntityById(partId) : nullptr;
  Part* part = found != nullptr && found->GetObjectType() == Part::kObjectType
                   ? dynamic_cast<Part*>(found)
                   : nullptr;
  // The -1 test comes before any use of "partRef": a dead body was written as -1 there too.
  if (part != nullptr && partRef == 0 && bodyIndex == 0) {
    m_part = ZEMPart(part);
    for (const ZEMBody& body : part->GetParentBodies()) session->BodySeen(body);
    part->AddInstance(this);
    return true;
  }
  if (bodyIndex == -1) {
    m_part = ZEMPart();
    return true;
  }
  if (part != nullptr) {
    io.SetIdMapEntry(GetEntityId(), kUnresolved);
    return false;
  }
  const ZEMBody body(XMLObjectFindMappedTag(io, partRef, bodyIndex, nullptr));
  m_part = ZEMPart(session, body, false);
  if (m_part.GetParentBodies().empty()) {
    io.SetIdMapEntry(GetEntityId(), kUnresolved);
    return false;
  }
  if (session != nullptr) session->BodySeen(body);
  return true;
}

SerializableObject* Instance::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* instance = new Instance(session, ZEMBody(), nullptr);
  if (instance->Serialize(io)) {
    instance->ObjectCreated();
    instance->RegisterWithInteraction();
    return instance;
  }
  // Never reported: it goes without a deletion notice, and its Part must not keep it.
  if (Part* part = instance->m_part.GetPart()) part->RemoveInstance(instance);
  instance->ReleaseTag();
  instance->Release();
  return nullptr;
}

Instance* Instance::TestCreateInvalid(int kind, Interaction* session, ZEMBody body,
                                      const double matrix[4][4], Reference* reference) {
  if (kind < 1 || kind > 9) return nullptr;
  if (kind == 9) {
    auto* instance = new Instance(nullptr, body, matrix);
    instance->m_part = ZEMPart(session, body, false);
    if (session != nullptr) {
      instance->SetEntityId(session->GetNextEntityId());
      instance->SetTag(session->DefineObjectTag(instance));
    }
    return instance;
  }
  Instance* instance = Create(session, body, matrix);
  switch (kind) {
    case 1:
      instance->SetObjectType(0);
      break;
    case 2:
      instance->m_part = ZEMPart();
      break;
    case 4:
    case 5:
      instance->m_references.push_back(reference);
      break;
    case 6:
      instance->ReleaseTag();
      break;
    case 7:
      instance->SetEntityId(0);
      break;
    case 8:
      if (session != nullptr) instance->SetEntityId(session->GetEntityIdCounter() + 1);
      break;
    default:
      break;
  }
  return instance;
}

Instance* Instance::TestCreateInvalid(int kind, Interaction* session, Part* part, Part* other) {
  if (kind != 10) return nullptr;
  Instance* instance = Create(session, part, nullptr);
  instance->m_part.TestSetInvalidPartTag(other);
  return instance;
}

void Instance::TestDestroyInvalid(int) { TaggedEntity::Destroy(); }

ZEMBody Instance::TestGetFirstBody() const {
  const std::vector<ZEMBody>& bodies = m_part.GetParentBodies();
  return bodies.empty() ? ZEMBody() : bodies[0];
}

}  // namespace ZEMUNIT015
