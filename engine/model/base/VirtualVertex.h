// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "foundation/Vec.h"
#include "model/base/RelationBindableObject.h"

namespace ZEMUNIT015 {

class VirtualVertex : public RelationBindableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeVirtualVertex;

  explicit VirtualVertex(Interaction* session) : RelationBindableObject(session) {}
  // The kernel position of the point entity.
  Vec GetVirtualPointPosition() const;
};

}  // namespace ZEMUNIT015
