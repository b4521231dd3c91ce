// Declared ahead of its own subsystem: the base chain and abstract, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Reference;

class StructureObject : public SerializableObject {
 public:
  explicit StructureObject(Interaction* session) : SerializableObject(session) {}

  virtual void GetAllLeafReferences(std::vector<Reference*>& out, bool flag) const;
};

}  // namespace ZEMUNIT015
