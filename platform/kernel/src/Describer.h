// A deterministic, complete text of a body or a partition for tests that compare
// states (rollback, copies, round trips).
#pragma once

#include <string>

#include "Entity.h"

namespace lxk {

class Describer {
 public:
  // A body, or every live entity of a partition. By identifier: entities named
  // and ordered by identifier within their body.
  static std::string Describe(Tag bodyOrPartition, bool byIdentifier);
};

}  // namespace lxk
