// The stepping positions of a drag along a line or within a plane: where the operation began,
// where the current solve measures from, and the last two requests. Every request is projected
// onto the drag's line or plane first.
#pragma once

#include "foundation/Vec.h"

namespace ZEMUNIT015 {

struct DragPositions {
  Vec operationStart;
  Vec stepStart;
  Vec newPosition;
  Vec currentPosition;

  void StartAt(const Vec& start) { operationStart = stepStart = newPosition = currentPosition = start; }
  void Request(const Vec& projected) {
    currentPosition = newPosition;
    newPosition = projected;
  }
  void Reset() { StartAt(operationStart); }
  static void Copy(const Vec& v, double* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
  }
};

}  // namespace ZEMUNIT015
