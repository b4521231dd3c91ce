// Declared ahead of its own subsystem: the base chain only, so that the operations derived from
// it can be named and recognised. The class's own operations come with it.
#pragma once

#include "solver/operations/SolverOperation.h"

namespace ZEMUNIT015 {

class SolverEvaluate : public SolverOperation {
 public:
  explicit SolverEvaluate(Interaction* session) : SolverOperation(session) {}
};

}  // namespace ZEMUNIT015
