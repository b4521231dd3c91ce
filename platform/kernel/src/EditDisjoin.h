// Splits a body into its connected parts: the part holding the body's
// lowest-tag topology keeps the body, each other part moves into a new body of
// the same partition with its entities' tags and identifiers; a group goes with
// its first member and drops members left in other bodies.
#pragma once

#include <vector>

#include "Body.h"

namespace lxk {

class EditDisjoin {
 public:
  // The body first, then the new bodies in order of their lowest tags.
  static std::vector<Tag> Run(Body& b);
};

}  // namespace lxk
