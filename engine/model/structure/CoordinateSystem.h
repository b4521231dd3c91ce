// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "foundation/ZEMBody.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class CoordinateSystem : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCoordinateSystem;

  explicit CoordinateSystem(Interaction* session) : SerializableObject(session) {}

  // The body carrying the system's axes; null when it has none.
  ZEMBody GetAuxiliaryBody() const;
};

}  // namespace ZEMUNIT015
