// Declared ahead of its own subsystem: the base chain and the read of its offset records, so that
// the session can ask whether a face is being offset. The class's own operations come with it.
#pragma once

#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class OffsetDataArray;

class OffsetFacesOp : public SolverEvaluate {
 public:
  explicit OffsetFacesOp(Interaction* session) : SolverEvaluate(session) {}

  // The offset pairs the operation works on.
  OffsetDataArray& GetOffsetData();
};

}  // namespace ZEMUNIT015
