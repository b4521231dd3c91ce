// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Corner : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCorner;

  explicit Corner(Interaction* session) : SerializableObject(session) {}
  // The session tag a corner attribute holds; 0 for anything else. Needs no session.
  static int32_t GetInteractionTagFromAttribute(int32_t attDef, int32_t attribute);
};

}  // namespace ZEMUNIT015
