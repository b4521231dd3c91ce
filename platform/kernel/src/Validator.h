// The invariants of the model for one body; answers the first fault found.
#pragma once

#include <string>

#include "Body.h"

namespace lxk {

class Validator {
 public:
  // Empty when every invariant holds.
  static std::string Check(const Body& b);
};

}  // namespace lxk
