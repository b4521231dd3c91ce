// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Orderings.h"

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Reference;

class EquivalenceClass : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeEquivalenceClass;

  explicit EquivalenceClass(Interaction* session) : SerializableObject(session) {}
  bool IsIdenticalClass() const;
  // The reference's own pair and its group's live pairs; the size of out afterwards.
  int GetRedundantMembersOfReference(Reference* reference, std::vector<RefDefPair>& out) const;
};

}  // namespace ZEMUNIT015
