// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class FoundDataMember : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFoundDataMember;

  explicit FoundDataMember(Interaction* session) : SerializableObject(session) {}
  // Clears the member when it is the object; drops it from the relaxed relations otherwise.
  void RemoveObject(Object* object);
  // The record forgets its object.
  void ClearZEMObject();

  // Whether the member's membership in the parent's found data is relaxed.
  static bool IsMembershipRelaxed(const Object* member, const Object* parent);
};

}  // namespace ZEMUNIT015
