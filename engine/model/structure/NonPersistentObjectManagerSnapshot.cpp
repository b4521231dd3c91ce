// The snapshot form of the record of found and created objects.
#include <algorithm>
#include <vector>

#include "foundation/EnumTexts.h"
#include "foundation/NotBuilt.h"
#include "model/base/Object.h"
#include "model/base/Reference.h"
#include "model/base/SerializableObject.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

bool IsFoundKind(ZEM::ObjectType type) {
  switch (type) {
    case ZEM::ObjectTypeRelation:
    case ZEM::ObjectTypeEquivalenceClass:
    case ZEM::ObjectTypeCoplaxisPlane:
    case ZEM::ObjectTypeVirtualVertex:
    case ZEM::ObjectTypeMirror: return true;
    default: return false;
  }
}

bool IsPreFindKind(ZEM::ObjectType type) {
  switch (type) {
    case ZEM::ObjectTypeReference:
    case ZEM::ObjectTypeEquivalenceClass:
    case ZEM::ObjectTypeEquivalenceClassReference:
    case ZEM::ObjectTypeRelation:
    case ZEM::ObjectTypeCoplaxisPlane:
    case ZEM::ObjectTypeRule: return true;
    default: return false;
  }
}

// The kinds whose pre-find copies carry their content.
bool WritesPreFindContent(uint32_t type) {
  return type == ZEM::ObjectTypeEquivalenceClass ||
         type == ZEM::ObjectTypeEquivalenceClassReference ||
         type == ZEM::ObjectTypeReference || type == ZEM::ObjectTypeRelation ||
         type == ZEM::ObjectTypeCoplaxisPlane;
}

bool WriteIdAndType(SnapshotXMLIO& io, const TaggedEntity& object) {
  int id = object.GetEntityId();
  return io.DoIO("objId", id) &&
         io.DoIO("objType", EnumToText(static_cast<ZEM::ObjectType>(object.GetObjectType())));
}

bool ReadIdAndType(SnapshotXMLIO& io, int& id, ZEM::ObjectType& type) {
  std::string text;
  if (!io.DoIO("objId", id) || !io.DoIO("objType", text)) return false;
  type = TextToEnum<ZEM::ObjectType>(text);
  return true;
}

}  // namespace

void NonPersistentObjectManager::AddCreatedObject(TaggedEntity* object) {
  Announce();
  m_createdObjects.insert(object);
}

void NonPersistentObjectManager::SetFoundLevel(TaggedEntity* object, int level) {
  Announce();
  m_foundObjects[object] = level;
}

bool NonPersistentObjectManager::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("NonPersistentObjectManager", -1)) return io.IsReading();
  const bool ok = SerializeObjects(io);
  io.EndElement(true, true);
  return ok;
}

bool NonPersistentObjectManager::SerializeObjects(SnapshotXMLIO& io) {
  if (!io.IsReading()) {
    bool ok = true;
    auto writeFound = [&](TaggedEntity* object, bool created, int level) {
      if (!io.BeginElement("FoundObject", -1)) return false;
      ok = WriteIdAndType(io, *object) && io.DoIO("isCreated", created, false) &&
           io.DoIO("foundLevel", level);
      io.EndElement(true, true);
      return ok;
    };
    for (const auto& [object, level] : m_foundObjects) {
      if (!writeFound(object, m_createdObjects.count(object) != 0, level)) break;
    }
    if (ok) {
      for (TaggedEntity* object : m_createdObjects) {
        if (m_foundObjects.count(object) == 0 && !writeFound(object, true, -1)) break;
      }
    }
    // The map is keyed by address: written in entity-id order, so that the text is the same
    // from run to run.
    std::vector<std::pair<Object*, RollableEntity*>> copies;
    for (const auto& [object, copy] : m_preFindObjectMap) {
      if (auto* live = dynamic_cast<Object*>(object)) copies.emplace_back(live, copy);
    }
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
      return a.first->GetEntityId() < b.first->GetEntityId();
    });
    for (const auto& [live, copy] : copies) {
      if (!io.BeginElement("PreFindObject", -1)) continue;
      WriteIdAndType(io, *live);
      if (auto* reference = dynamic_cast<Reference*>(copy);
          reference != nullptr && live->GetObjectType() == ZEM::ObjectTypeReference) {
        reference->SerializeNonPersistent(m_interaction, io);
      } else if (auto* content = dynamic_cast<SerializableObject*>(copy);
                 content != nullptr && WritesPreFindContent(live->GetObjectType())) {
        content->Serialize(io);
      }
      io.EndElement(true, true);
    }
    return ok;
  }

  Interaction* session = m_interaction;
  const int found = io.GetChildElementCount("FoundObject");
  for (int i = 0; i < found; ++i) {
    if (!io.BeginElement("FoundObject", -1)) return false;
    int id = 0;
    ZEM::ObjectType type = ZEM::ObjectTypeUnknown;
    bool created = false;
    int level = -1;
    bool ok = ReadIdAndType(io, id, type) && io.DoIO("isCreated", created, false) &&
              io.DoIO("foundLevel", level);
    io.EndElement(true, true);
    TaggedEntity* object = ok ? SnapshotXMLIO::FindEntityById(session, id) : nullptr;
    if (object == nullptr || !IsFoundKind(type) || object->GetObjectType() != static_cast<uint32_t>(type)) {
      io.SetIdMapEntry(id, SnapshotXMLErrorBadId);
      return false;
    }
    if (level >= 0) SetFoundLevel(object, level);
    if (created) AddCreatedObject(object);
  }
  const int preFind = io.GetChildElementCount("PreFindObject");
  for (int i = 0; i < preFind; ++i) {
    if (!io.BeginElement("PreFindObject", -1)) break;
    int id = 0;
    ZEM::ObjectType type = ZEM::ObjectTypeUnknown;
    TaggedEntity* object =
        ReadIdAndType(io, id, type) ? SnapshotXMLIO::FindEntityById(session, id) : nullptr;
    const bool usable =
        object != nullptr && IsPreFindKind(type) && object->GetObjectType() == static_cast<uint32_t>(type);
    if (usable && type == ZEM::ObjectTypeReference) {
      // A copy that cannot be read leaves the entry out.
      if (Reference* copy = Reference::CreateNonPersistentFromXML(session, io)) {
        AddPreFindReference(static_cast<Reference*>(object), copy);
      }
    }
    io.EndElement(true, true);
    // The session-less readers of the other kinds come with their classes.
    if (usable && type != ZEM::ObjectTypeReference) ZEM_NOT_BUILT();
  }
  return true;
}

}  // namespace ZEMUNIT015
