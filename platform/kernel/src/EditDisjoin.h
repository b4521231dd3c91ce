// Splits a body into its connected parts, and combines bodies into one.
// Splitting: the part holding the body's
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
  // The other body's topology, geometry and groups join the body without
  // merging anything (identifiers renumbered in the body); the other body dies.
  static void Combine(Body& into, Body& other);
};

}  // namespace lxk
