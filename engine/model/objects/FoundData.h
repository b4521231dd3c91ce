// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class FoundData : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFoundData;

  explicit FoundData(Interaction* session) : SerializableObject(session) {}
  // 1 is Relax.
  int GetState() const;
  void ClearZEMObject();
};

}  // namespace ZEMUNIT015
