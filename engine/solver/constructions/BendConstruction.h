// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class BendConstruction : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeBendConstruction;

  explicit BendConstruction(Interaction* session) : SerializableObject(session) {}
  int32_t GetConnector() const;
};

}  // namespace ZEMUNIT015
