// The connections a configure made between the edit and the model. Declared ahead of its own
// subsystem: the entities of its pure connections.
#pragma once

#include <set>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class ConfigureConnectionArray {
 public:
  void GetAllPureEntities(std::set<RefDefPair, RefDefPairLessThan>& out) const;
};

}  // namespace ZEMUNIT015
