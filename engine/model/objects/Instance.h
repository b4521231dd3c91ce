// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"
#include "model/base/ZEMPart.h"

namespace ZEMUNIT015 {

class Xform;

class Instance : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeInstance;

  explicit Instance(Interaction* session) : SerializableObject(session) {}
  const ZEMPart& GetZEMPart() const;
  const Xform& GetXform() const;
};

}  // namespace ZEMUNIT015
