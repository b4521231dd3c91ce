/*
 * Turns kernel entity tags into attributes and back, for single entities, for entity and instance
 * pairs, and for lists of either. Writing finds the body an entity belongs to, asks the body table
 * for that body's two numbers, and stores them beside the entity's class and identifier. Reading
 * goes the other way, from numbers to body to entity, so the body table must be filled before
 * these routines read or write. The list routines build on the single ones and stop at the first
 * item that fails.
 */
#include "xml/EntityReferenceXML.h"

#include <lithocore/lx.h>

#include <string>

#include "foundation/EnumTexts.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/TagManager.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {
namespace {

// Class code written for an entity that is not live.
constexpr int32_t kNullClass = 500;

// The body standing for the entity: its owning body, or the live entity itself (a body, or
// free geometry with a part record of its own).
int32_t BodyStandingFor(LXUtils& lx, int32_t tag) {
  // The owning body wins; a tag without one stands for itself if it is live, and otherwise gives
  // 0.
  const int32_t body = GetOwningBodyTag(tag);
  if (body != 0) return body;
  return lx.EntityIs(tag) ? tag : 0;
}

// An attribute read that leaves 0 when the attribute is absent.
int ReadIntOrZero(SnapshotXMLIO& io, const char* name) {
  // The value is reset after a failed read, so nothing a failed call left in it gets through.
  int value = 0;
  if (!io.DoIO(name, value)) value = 0;
  return value;
}

// The entity of the class and identifier within what the body table gives for the numbers.
int32_t ResolveEntity(LXUtils& lx, int32_t found, int32_t classCode, int32_t identifier) {
  // Free geometry has its own record, so what the table gives is already the entity and needs no
  // search by identifier.
  if (found == 0 || !lx.EntityIsBody(found)) return found;
  if (classCode == LX_CLASS_body) return found;
  return FindEntityByIdent(ZEMBody(found), classCode, identifier);
}

// Reading sizes the list from the number of children first and then fills each item in place. A
// failing item ends the loop, which leaves the items after it at their default value.
template <class T, class Each>
bool DoIOList(SnapshotXMLIO& io, const char* itemName, std::vector<T>& items, Each each) {
  if (io.IsReading()) items.assign(static_cast<size_t>(io.GetChildElementCount(itemName)), T{});
  for (T& item : items)
    if (!each(item)) return false;
  return true;
}

}  // namespace

bool DoIOEntity(SnapshotXMLIO& io, int32_t& tag, const char* elementName,
                const char* identifierName, const char* className, const char* bodyName,
                bool force) {
  LXUtils lx;
  if (!io.IsReading()) {
    // An omitted entity counts as success, and reading the missing element gives tag 0 again.
    if (tag == 0 && !force) return true;
    if (elementName != nullptr && !io.BeginElement(elementName)) return false;
    const bool live = lx.EntityIs(tag);
    int identifier = live ? lx.EntityAskIdentifier(tag) : 0;
    const int32_t classCode = live ? lx.EntityAskClass(tag) : kNullClass;
    const int32_t body = live ? BodyStandingFor(lx, tag) : 0;
    int record = 0;
    int index = 0;
    bool ok = !(identifier == 0 && body == 0) || force;
    // The lookup runs even under force, since it also sets both numbers to 0 when the body has no
    // record.
    if (ok) ok = XMLObjectFindMappedIds(io, body, record, index) || force;
    if (ok) {
      const char* name = EnumToText(GetKernelClassNames(), classCode);
      ok = io.DoIO(identifierName, identifier) && io.DoIO(className, name) &&
           io.DoIOIDReference(bodyName, record);
      // Index 0 is normally left out, because reading takes an absent "bodyIndex" as 0.
      if (ok && (index != 0 || force)) ok = io.DoIO("bodyIndex", index);
    }
    // Reached on failure too, so that the element opened above is closed and later output stays at
    // the right level.
    if (elementName != nullptr) io.EndElement();
    return ok;
  }
  // Reading returns true even when nothing is found, so callers must test the tag for 0 to learn
  // whether the entity was resolved.
  tag = 0;
  if (elementName != nullptr && !io.BeginElement(elementName)) return true;
  const int identifier = ReadIntOrZero(io, identifierName);
  std::string name;
  io.DoIO(className, name);
  int32_t classCode = TextToEnum(GetKernelClassNames(), nullptr, name.c_str());
  // A missing or unknown class reads as a face.
  if (classCode == kNullClass && name != "LX_CLASS_null") classCode = LX_CLASS_face;
  int record = 0;
  io.DoIOIDReference(bodyName, record);
  const int index = ReadIntOrZero(io, "bodyIndex");
  tag = ResolveEntity(lx, XMLObjectFindMappedTag(io, record, index, nullptr), classCode,
                      identifier);
  if (elementName != nullptr) io.EndElement();
  return true;
}

bool DoIOEntityArray(SnapshotXMLIO& io, const char* itemName, std::vector<int32_t>& tags,
                     bool force) {
  LXUtils lx;
  return DoIOList(io, itemName, tags, [&](int32_t& tag) {
    // Dead tags are skipped without force, so the list read back can be shorter than the one
    // written, and positions in it may shift. Callers that pair it by index with another list need
    // force.
    if (!io.IsReading() && !force && !lx.EntityIs(tag)) return true;
    if (!io.IsReading() && !io.BeginElement(itemName)) return false;
    // Reading enters the item itself so that a missing one gives 0.
    const bool ok = io.IsReading() ? DoIOEntity(io, tag, itemName, "id", "class", "bodyId", force)
                                   : DoIOEntity(io, tag, nullptr, "id", "class", "bodyId", force);
    if (!io.IsReading()) io.EndElement();
    return ok;
  });
}

// No element encloses the whole set: the inner lists are repeated children of the current element,
// unlike in DoIORefDefPairArrayArray, which opens an outer one.
bool DoIOEntityArrayArray(SnapshotXMLIO& io, const char* listName, const char* itemName,
                          std::vector<std::vector<int32_t>>& tags, bool force) {
  return DoIOList(io, listName, tags, [&](std::vector<int32_t>& inner) {
    if (!io.BeginElement(listName)) return false;
    const bool ok = DoIOEntityArray(io, itemName, inner, force);
    io.EndElement();
    return ok;
  });
}

bool DoIORefDefPair(Interaction* session, SnapshotXMLIO& io, const char* elementName,
                    RefDefPair& pair) {
  LXUtils lx;
  if (!io.BeginElement(elementName)) return false;
  bool ok = true;
  if (!io.IsReading()) {
    const int32_t entity = pair.first;
    const bool live = lx.EntityIs(entity);
    int identifier = live ? lx.EntityAskIdentifier(entity) : 0;
    int classCode = live ? lx.EntityAskClass(entity) : kNullClass;
    int instanceId = pair.second != nullptr ? pair.second->GetEntityId() : 0;
    int record = 0;
    int index = 0;
    // Body numbers are looked up only for a live entity without an instance; with an instance, its
    // id alone leads back to the body. A live entity whose body has no record makes the pair fail.
    if (pair.second == nullptr && live) {
      const int32_t body = BodyStandingFor(lx, entity);
      ok = XMLObjectFindMappedIds(io, body, record, index);
    }
    if (ok) ok = io.DoIO("entityID", identifier) && io.DoIO("class", classCode);
    if (ok && instanceId != 0) ok = io.DoIOIDReference("instanceID", instanceId);
    if (ok && record != 0) ok = io.DoIOIDReference("bodyID", record);
    if (ok && index != 0) ok = io.DoIO("bodyIndex", index);
    io.EndElement();
    return ok;
  }
  pair = RefDefPair(0, nullptr);
  const int identifier = ReadIntOrZero(io, "entityID");
  const int classCode = ReadIntOrZero(io, "class");
  int instanceId = 0;
  io.DoIOIDReference("instanceID", instanceId);
  int record = 0;
  io.DoIOIDReference("bodyID", record);
  const int index = ReadIntOrZero(io, "bodyIndex");
  int32_t body = 0;
  // The instance is used only when no body record was stored. If both are present, the body record
  // decides and the pair's instance stays null.
  if (instanceId != 0 && record == 0) {
    TagManager* tags = session != nullptr ? session->GetTagManager() : nullptr;
    auto* instance =
        tags != nullptr ? dynamic_cast<Instance*>(tags->FindTaggedEntityById(instanceId)) : nullptr;
    // The instance must exist and its part must have a parent body, since the first parent body is
    // the one searched below.
    ok = instance != nullptr && !instance->GetZEMPart().GetParentBodies().empty();
    if (ok) {
      pair.second = instance;
      body = instance->GetZEMPart().GetParentBodies().front().GetTag();
    }
  } else {
    body = XMLObjectFindMappedTag(io, record, index, nullptr);
  }
  if (ok && lx.EntityIsBody(body)) {
    // Identifier 0 leaves the entity at 0 without failing. A pair of entity 0 and an instance is
    // thus written as "entityID" 0 plus "instanceID", and reads back as the same instance with
    // entity 0.
    if (identifier != 0) {
      pair.first = FindEntityByIdent(ZEMBody(body), classCode, identifier);
      ok = pair.first != 0;
    }
  } else if (ok && lx.EntityIs(body)) {
    // Free geometry is its own table entry, so the tag found is the entity itself.
    pair.first = body;
  }
  io.EndElement();
  return ok;
}

bool DoIORefDefPairArray(Interaction* session, SnapshotXMLIO& io, const char* listName,
                         const char* itemName, std::vector<RefDefPair>& pairs) {
  if (!io.BeginElement(listName)) return false;
  const bool ok = DoIOList(io, itemName, pairs, [&](RefDefPair& pair) {
    return DoIORefDefPair(session, io, itemName, pair);
  });
  io.EndElement();
  return ok;
}

// Three levels of elements: the outer one, one per inner list, and one per pair. An inner list
// that fails stops the outer loop, yet each level still closes its element.
bool DoIORefDefPairArrayArray(Interaction* session, SnapshotXMLIO& io, const char* outerName,
                              const char* listName, const char* itemName,
                              std::vector<std::vector<RefDefPair>>& pairs) {
  if (!io.BeginElement(outerName)) return false;
  const bool ok = DoIOList(io, listName, pairs, [&](std::vector<RefDefPair>& inner) {
    return DoIORefDefPairArray(session, io, listName, itemName, inner);
  });
  io.EndElement();
  return ok;
}

}  // namespace ZEMUNIT015
