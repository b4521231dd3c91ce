// The options of restoring a body's persistent data, held by the session as an option object and
// filed in snapshots by its type code.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class RestoreBodyPersistentDataOptions : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRestoreBodyPersistentDataOptions;

  explicit RestoreBodyPersistentDataOptions(Interaction* session) : SerializableObject(session) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
};

}  // namespace ZEMUNIT015
