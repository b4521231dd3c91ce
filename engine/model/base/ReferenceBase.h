// Declared ahead of its own subsystem: the base chain and abstract, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class ReferenceBase : public SerializableObject {
 public:
  explicit ReferenceBase(Interaction* session) : SerializableObject(session) {}
};

}  // namespace ZEMUNIT015
