// The record of one bend whose radius a relation drives, handed to the solver.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Relation;

struct BendRadiusChangeData {
  int32_t connector = 0;
  Relation* relation = nullptr;
  // The relation's first reference is the bend's inner geometry.
  bool inner = false;
  // From the operation's single relation rather than its relations-and-values map.
  bool primary = false;
};

}  // namespace ZEMUNIT015
