/*
 * Moves an object's entity id and application string to or from a snapshot, the direction being
 * set by the SnapshotXMLIO; only the id decides whether Serialize succeeds.
 */
#include "model/base/SerializableObject.h"

#include <string>

#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

bool SerializableObject::Serialize(SnapshotXMLIO& io) {
  if (!SerializeEntityId(io)) return false;
  SerializeApplicationString(io);
  return true;
}

bool SerializableObject::SerializeEntityId(SnapshotXMLIO& io) {
  int id = GetEntityId();
  // Ids are checked for uniqueness only for objects of a session.
  if (!io.DoIOID(id, GetInteraction() != nullptr)) return false;
  if (io.IsReading()) SetEntityId(id);
  return true;
}

bool SerializableObject::SerializeApplicationString(SnapshotXMLIO& io) {
  if (!io.IsReading()) {
    const char* text = GetApplicationString();
    return io.DoIO("applicationString", text != nullptr ? text : "");
  }
  std::string text;
  const bool ok = io.DoIO("applicationString", text);
  // A null string is written as "", and an empty text read back leaves the object's string
  // untouched.
  if (!text.empty()) SetApplicationString(text.c_str());
  return ok;
}

}  // namespace ZEMUNIT015
