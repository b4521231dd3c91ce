// A reference in snapshot XML: not by entity tag, which means nothing in another kernel session,
// but by the part record and index of its body with the entity's class and kernel identifier;
// reading finds the entity again in the reloaded body and anchors the reference anew.
#include <string>

#include "foundation/EnumTexts.h"
#include "kernel/LXUtils.h"
#include "model/base/DoIOEnum.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// Entered in the id map under the reference's own id when SerializeEntity, on reading, cannot find
// its body or its instance.
constexpr int kMissingBody = 1;
constexpr int kUnresolvedInstance = 3;

// An empty list writes no element at all, and reading a snapshot without the element gives an
// empty list again, so both directions agree.
void DoIOIdentifiers(SnapshotXMLIO& io, std::vector<int32_t>& identifiers) {
  if (!io.IsReading()) {
    if (identifiers.empty()) return;
    io.BeginElement("UsingFeaturesKWMIdentifiers", -1);
    for (int32_t identifier : identifiers) {
      io.BeginElement("KWMId", -1);
      int value = identifier;
      io.DoIO(value);
      io.EndElement(false, true);
    }
    io.EndElement(true, true);
    return;
  }
  // Cleared before the element is looked for, so identifiers left from earlier use do not survive
  // a snapshot that has none.
  identifiers.clear();
  if (!io.BeginElement("UsingFeaturesKWMIdentifiers", -1)) return;
  while (io.BeginElement("KWMId", -1)) {
    int value = 0;
    io.DoIO(value);
    identifiers.push_back(value);
    io.EndElement(false, true);
  }
  io.EndElement(true, true);
}

}  // namespace

// The items shared by both forms, from the instance to the entity's identifier; on reading, the
// entity is found again (anchored when asked) and the reference's fields are set.
bool Reference::SerializeEntity(Interaction* session, SnapshotXMLIO& io, bool anchor) {
  LXUtils lx;
  if (!io.IsReading()) {
    if (Instance* instance = GetInstance()) {
      int id = instance->GetEntityId();
      io.DoIOIDReference("instanceRef", id);
    }
    DoIOEnum(io, "behavior", m_behaviour);
    int32_t bodyTag = ZEMBody::FromEntity(m_entity).GetTag();
    // An entity that belongs to no body stands for itself: a face of body 40 is looked up under
    // 40, while a free plane is looked up under its own tag.
    if (bodyTag == 0) bodyTag = m_entity;
    int partRef = 0;
    int bodyIndex = 0;
    int32_t entityClass = LX_CLASS_null;
    int32_t identifier = 0;
    // A zero or dead tag skips the lookup, so no part, index or identifier is written and the
    // class is the null class.
    if (lx.EntityIs(bodyTag)) {
      XMLObjectFindMappedIds(io, bodyTag, partRef, bodyIndex);
      entityClass = lx.EntityAskClass(m_entity);
      identifier = lx.EntityAskIdentifier(m_entity);
    }
    // Zeros are left out here and below; the reading half starts the same variables at 0.
    if (partRef != 0) io.DoIOIDReference("partRef", partRef);
    if (bodyIndex != 0) io.DoIO("bodyIndex", bodyIndex);
    io.DoIO("class", EnumToText(GetKernelClassNames(), entityClass));
    if (identifier != 0) io.DoIO("entityID", identifier);
    return true;
  }

  int instanceId = 0;
  io.DoIOIDReference("instanceRef", instanceId);
  Instance* instance = nullptr;
  // Id 0 means a reference without an instance, which is valid. An id that is given but does not
  // lead to an Instance fails the whole read.
  if (instanceId != 0) {
    instance = dynamic_cast<Instance*>(SnapshotXMLIO::FindEntityById(session, instanceId));
    if (instance == nullptr) {
      io.SetIdMapEntry(GetEntityId(), kUnresolvedInstance);
      return false;
    }
    SetInstance(instance);
    // Only an anchored reference is entered with its instance; a non-persistent one must leave the
    // instance's list alone.
    if (anchor) instance->AddReference(this);
  }
  DoIOEnum(io, "behavior", m_behaviour);
  int partRef = 0;
  int bodyIndex = 0;
  int identifier = 0;
  std::string classText;
  io.DoIOIDReference("partRef", partRef);
  io.DoIO("bodyIndex", bodyIndex);
  io.DoIO("class", classText);
  io.DoIO("entityID", identifier);
  const int32_t entityClass = TextToEnum(GetKernelClassNames(), nullptr, classText.c_str());
  // Reset first, so each early return below that succeeds without finding an entity leaves the
  // reference empty rather than on an old tag.
  m_entity = 0;
  // The null class is what the writing half stores for a reference without a live entity, so this
  // is a complete read and not a failure.
  if (entityClass == LX_CLASS_null) return true;

  int32_t bodyTag = 0;
  bool virtualGeometry = false;
  // The part record decides where there is one. Only a reference that has an instance and no part
  // record falls back to the first parent body of the instance's part.
  if (instance == nullptr || partRef != 0) {
    bodyTag = XMLObjectFindMappedTag(io, partRef, bodyIndex, &virtualGeometry);
  } else {
    const std::vector<ZEMBody>& bodies = instance->GetZEMPart().GetParentBodies();
    if (!bodies.empty()) bodyTag = bodies.front().GetTag();
  }
  // A record whose tag has died since it was made is as good as none.
  if (!lx.EntityIs(bodyTag)) {
    // Without a part record nothing was promised, so an absent body leaves an empty reference and
    // succeeds. With one, say partRef 12 whose body is gone, the read fails and the id map notes
    // it.
    if (partRef == 0) return true;
    io.SetIdMapEntry(GetEntityId(), kMissingBody);
    return false;
  }
  if (!lx.EntityIsBody(bodyTag)) {
    m_entity = bodyTag;  // free geometry: the tag is the entity itself
    return true;
  }
  // The body was rebuilt with new tags; class and identifier together pick the entity out of it.
  if (identifier != 0) {
    m_entity = FindEntityByIdent(ZEMBody(bodyTag), entityClass, identifier);
    if (m_entity == 0) return false;
  }
  // A non-persistent read ends here, with the entity known but nothing changed in the kernel or
  // the session.
  if (!anchor) return true;
  if (virtualGeometry) {
    // The body only carried the free geometry for the document: free it again.
    lx.PartRemoveGeom(bodyTag, m_entity);
  } else {
    WriteLithocoreData();
    if (session != nullptr) session->EntitySeen(m_entity);
  }
  return true;
}

bool Reference::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("Reference", -1)) return false;
  // The steps stop at the first that fails, and the identifiers are then skipped too.
  bool ok = SerializableObject::Serialize(io) && SerializeEntity(GetInteraction(), io, true);
  if (ok) {
    std::vector<int32_t> identifiers = GetUsingFeaturesKWMIdentifiers();
    DoIOIdentifiers(io, identifiers);
    if (io.IsReading()) SetUsingFeaturesKWMIdentifiers(identifiers);
  }
  // Closed on failure as well, so the caller can go on with the next element.
  io.EndElement(true, true);
  return ok;
}

// Makes a reference that belongs to the session. It is reported as created before it is read, so a
// failed read has to undo that through Destroy, and it is registered only once it is complete.
Reference* Reference::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (session == nullptr || !io.IsReading()) return nullptr;
  auto* reference = new Reference(session, 0, nullptr, ZEM::ReferenceBehaviourModelling);
  reference->ObjectCreated();
  if (!reference->Serialize(io)) {
    reference->Destroy();
    return nullptr;
  }
  reference->RegisterWithInteraction();
  return reference;
}

bool Reference::SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io) {
  if (!io.BeginElement("Reference", -1)) return false;
  // The session comes as an argument because the reference itself may have none. Anchoring is off,
  // and the bound objects are stored in place of the identifiers.
  bool ok = SerializableObject::Serialize(io) && SerializeEntity(session, io, false) &&
            SerializeBoundObjects(session, io);
  io.EndElement(true, true);
  if (!ok || !io.IsReading() || session == nullptr) return ok;
  // The session's own reference of this id on the same entity lends its anchoring.
  auto* same = dynamic_cast<Reference*>(session->FindTaggedEntityById(GetEntityId()));
  if (same != nullptr && same != this && same->GetObjectType() == kObjectType &&
      same->m_entity == m_entity)
    m_attribute = same->m_attribute;
  return true;
}

// Counterpart of CreateFromXML for a reference outside the session: it is built with a null
// session and never registered, and the session passed in serves only for lookups. That session
// may be null.
Reference* Reference::CreateNonPersistentFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* reference = new Reference(nullptr, 0, nullptr, ZEM::ReferenceBehaviourModelling);
  if (!reference->SerializeNonPersistent(session, io)) {
    reference->Release();
    return nullptr;
  }
  return reference;
}

bool ReferenceBase::SerializeBoundObjects(Interaction* session, SnapshotXMLIO& io) {
  // The element is optional on reading, where its absence leaves m_objects as it was; on writing,
  // failing to open it is an error.
  if (!io.BeginElement("UsingObjects", -1)) return io.IsReading();
  if (!io.IsReading()) {
    for (Object* object : m_objects) {
      if (object == nullptr) continue;
      io.BeginElement("Object", -1);
      int id = object->GetEntityId();
      io.DoIOIDReference("objId", id);
      io.DoIO("objType", EnumToText(static_cast<ZEM::ObjectType>(object->GetObjectType())));
      io.EndElement(true, true);
    }
    io.EndElement(true, true);
    return true;
  }
  std::vector<int> ids;
  while (io.BeginElement("Object", -1)) {
    int id = 0;
    std::string type;
    io.DoIOIDReference("objId", id);
    io.DoIO("objType", type);
    ids.push_back(id);
    io.EndElement(true, true);
  }
  io.EndElement(true, true);
  // The list is replaced, not extended. An id that finds no Object still takes its place as null:
  // ids 5 and 9 with 9 unknown give two entries, the second null. The writing half skips such
  // entries.
  m_objects.clear();
  for (int id : ids)
    m_objects.push_back(dynamic_cast<Object*>(SnapshotXMLIO::FindEntityById(session, id)));
  return true;
}

}  // namespace ZEMUNIT015
