// Declared ahead of its own subsystem: the base chain and the read of its offset records, so that
// the session can ask whether a face is being offset. The class's own operations come with it.
#pragma once

#include <cstdint>

#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class OffsetDataArray;

class OffsetFacesOp : public SolverEvaluate {
 public:
  // Faces by a distance; shell thickness with one side or both sides moving; sheet-metal thickness.
  enum OffsetType : int32_t {
    OffsetTypeFaces = 0,
    OffsetTypeShellOneSide = 1,
    OffsetTypeShellBothSides = 2,
    OffsetTypeSheetMetalThickness = 3,
  };

  explicit OffsetFacesOp(Interaction* session) : SolverEvaluate(session) {}

  // The offset pairs the operation works on.
  OffsetDataArray& GetOffsetData();
};

}  // namespace ZEMUNIT015
