// Declared ahead of its own subsystem: the base chain and abstract, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Instance;
class VirtualVertex;

class ReferenceBase : public SerializableObject {
 public:
  explicit ReferenceBase(Interaction* session) : SerializableObject(session) {}
  // Null for a reference seen without an instance.
  Instance* GetInstance() const;
  // Appends, without clearing, the bound objects that are virtual vertices.
  void GetVirtualVertices(std::vector<VirtualVertex*>& out) const;
};

}  // namespace ZEMUNIT015
