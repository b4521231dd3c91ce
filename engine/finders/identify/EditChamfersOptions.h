// Declared ahead of its own subsystem: the base chain, its type code and its snapshot factory,
// so that snapshots can name the class. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class EditChamfersOptions : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeEditChamfersOptions;

  explicit EditChamfersOptions(Interaction* session) : SerializableObject(session) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
};

}  // namespace ZEMUNIT015
