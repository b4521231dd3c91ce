// The snapshot form of the record of found and created objects.
#include <algorithm>
#include <vector>

#include "foundation/EnumTexts.h"
#include "foundation/NotBuilt.h"
#include "model/base/Object.h"
#include "model/base/Reference.h"
#include "model/base/SerializableObject.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// The kinds a FoundObject entry may name when read back. A kind newly recorded as found or created
// must be added here too, or SerializeObjects refuses the snapshot that holds it.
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

// Must stay in step with the cases of ReadPreFindContent: a kind listed here without a case there
// yields a null copy, and its entry is left out.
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

// A copy's content in its kind's session-less form; other kinds are written without content.
void WritePreFindContent(Interaction* session, SnapshotXMLIO& io, uint32_t type,
                         RollableEntity* copy) {
  // The casts check the copy's real class against the live object's type; on a mismatch nothing is
  // written, and the entry keeps just its id and type.
  switch (type) {
    case ZEM::ObjectTypeReference:
      if (auto* reference = dynamic_cast<Reference*>(copy))
        reference->SerializeNonPersistent(session, io);
      break;
    case ZEM::ObjectTypeEquivalenceClass:
      if (auto* cls = dynamic_cast<EquivalenceClass*>(copy)) cls->SerializeNonPersistent(session, io);
      break;
    case ZEM::ObjectTypeEquivalenceClassReference:
      if (auto* reference = dynamic_cast<EquivalenceClassReference*>(copy))
        reference->SerializeNonPersistent(session, io);
      break;
    case ZEM::ObjectTypeRelation:
      if (auto* relation = dynamic_cast<Relation*>(copy))
        relation->SerializeNonPersistent(session, io);
      break;
    case ZEM::ObjectTypeCoplaxisPlane:
      if (auto* plane = dynamic_cast<CoplaxisPlane*>(copy)) plane->SerializeNonPersistent(session, io);
      break;
    default:
      break;
  }
}

// The caller takes over the one reference on the returned copy and hands it to AddPreFindReference
// or AddPreFindCopy.
RollableEntity* ReadPreFindContent(Interaction* session, SnapshotXMLIO& io, ZEM::ObjectType type) {
  switch (type) {
    case ZEM::ObjectTypeReference: return Reference::CreateNonPersistentFromXML(session, io);
    case ZEM::ObjectTypeEquivalenceClass:
      return EquivalenceClass::CreateNonPersistentFromXML(session, io);
    case ZEM::ObjectTypeEquivalenceClassReference:
      return EquivalenceClassReference::CreateNonPersistentFromXML(session, io);
    case ZEM::ObjectTypeRelation: return Relation::CreateNonPersistentFromXML(session, io);
    case ZEM::ObjectTypeCoplaxisPlane: return CoplaxisPlane::CreateNonPersistentFromXML(session, io);
    case ZEM::ObjectTypeRule: return Rule::CreateNonPersistentFromXML(session, io);
    default: return nullptr;
  }
}

// The type goes out as enum text, which ReadIdAndType turns back with TextToEnum, so the names and
// the order of the two fields must match there.
bool WriteIdAndType(SnapshotXMLIO& io, const TaggedEntity& object) {
  int id = object.GetEntityId();
  return io.DoIO("objId", id) &&
         io.DoIO("objType", EnumToText(static_cast<ZEM::ObjectType>(object.GetObjectType())));
}

// On failure `type` keeps the value the caller gave it, while `id` may already have been read.
bool ReadIdAndType(SnapshotXMLIO& io, int& id, ZEM::ObjectType& type) {
  std::string text;
  if (!io.DoIO("objId", id) || !io.DoIO("objType", text)) return false;
  type = TextToEnum<ZEM::ObjectType>(text);
  return true;
}

}  // namespace

// Adding an object a second time leaves the set as it is, but the session is told again.
void NonPersistentObjectManager::AddCreatedObject(TaggedEntity* object) {
  Announce();
  m_createdObjects.insert(object);
}

// A later call replaces the level, so an object has one found level at a time.
void NonPersistentObjectManager::SetFoundLevel(TaggedEntity* object, int level) {
  Announce();
  m_foundObjects[object] = level;
}

bool NonPersistentObjectManager::Serialize(SnapshotXMLIO& io) {
  // A missing element counts as success when reading, but failing to open one when writing is a
  // failure.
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
      // Closed even when a field failed, so that the elements stay balanced for the caller.
      io.EndElement(true, true);
      return ok;
    };
    // Found objects go first and carry their created flag, so one that is both gets a single
    // entry. An object found at level 2 and created is written with isCreated true and foundLevel
    // 2; one that was just created follows in the second loop with foundLevel -1.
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
    // The keys are RollableEntity pointers, which offer no id here; a key that is not an Object is
    // left out of the snapshot.
    for (const auto& [object, copy] : m_preFindObjectMap) {
      if (auto* live = dynamic_cast<Object*>(object)) copies.emplace_back(live, copy);
    }
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
      return a.first->GetEntityId() < b.first->GetEntityId();
    });
    for (const auto& [live, copy] : copies) {
      if (!io.BeginElement("PreFindObject", -1)) continue;
      WriteIdAndType(io, *live);
      WritePreFindContent(m_interaction, io, live->GetObjectType(), copy);
      io.EndElement(true, true);
    }
    return ok;
  }

  // Ids are looked up in this session, so SetInteraction must have been called and the objects
  // must already be in the session before the record is read.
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
    // The id must lead to a live object, of a found kind, whose own type agrees with the written
    // one. One bad entry fails the whole read; the entries before it stay recorded.
    if (object == nullptr || !IsFoundKind(type) || object->GetObjectType() != static_cast<uint32_t>(type)) {
      io.SetIdMapEntry(id, SnapshotXMLErrorBadId);
      return false;
    }
    // The -1 written for an object that was created but not found fails this test, so such an
    // object does not enter the found map.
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
    // The type match is what allows the static casts below: both the live object and the copy are
    // then of the class the type names.
    const bool usable =
        object != nullptr && IsPreFindKind(type) && object->GetObjectType() == static_cast<uint32_t>(type);
    // A copy that cannot be read leaves the entry out.
    if (RollableEntity* copy = usable ? ReadPreFindContent(session, io, type) : nullptr) {
      if (type == ZEM::ObjectTypeReference)
        AddPreFindReference(static_cast<Reference*>(object), static_cast<Reference*>(copy));
      else
        AddPreFindCopy(object, copy);
    }
    io.EndElement(true, true);
  }
  return true;
}

}  // namespace ZEMUNIT015
