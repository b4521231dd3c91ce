// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "foundation/Orderings.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Object;

class EquivalenceClass : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeEquivalenceClass;

  explicit EquivalenceClass(Interaction* session) : SerializableObject(session) {}

  // The true member whose redundant group holds the pair; null when none.
  Object* GetTrueMemberForRefDefPair(const RefDefPair& pair) const;
};

}  // namespace ZEMUNIT015
