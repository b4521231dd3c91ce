// Declared ahead of its own subsystem: a rule configure hands to the solver, as far as the
// persistent rules read it (type, ref-def pairs with their geometry subtypes, direction).
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "model/objects/GeometrySubtype.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class ConfigureRule {
 public:
  ZEM::RuleType GetType() const;
  // Clears out and appends every pair, in order.
  void GetRefDefPairs(std::vector<RefDefPair>& out) const;
  // out = 0; false when no entry has the pair.
  bool GetRefDefGeometrySubType(const RefDefPair& pair, GeometrySubtype& out) const;
  Vec GetTranslateDirOrAxis() const;
};

}  // namespace ZEMUNIT015
