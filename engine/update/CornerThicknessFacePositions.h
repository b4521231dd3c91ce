// Where the two thickness-face lists of a sheet-metal corner go after a solve: a target plane
// for each list, worked out from the two plates' layer planes and the corner's symmetry plane,
// with what the application needs to settle overlaps and acute corners.
#pragma once

#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

struct CornerThicknessFacePositions {
  Vec side1Point;
  Dir side1Normal;
  Vec side2Point;
  Dir side2Normal;
  // Midway between the two layer lines, on the symmetry plane.
  Vec midPoint;
  // The gap handed in, before any scaling.
  double gap = 0.0;
  // Radians.
  double halfAngle = 0.0;
  // Negative when the corner has no overlap.
  double overlapRatio = -1.0;
  // Thickness times the overlap ratio less the half-angle offset; -1 without an overlap.
  double overlapDistance = -1.0;
  // Measured at a general corner's level; -1 elsewhere.
  double levelAngle = -1.0;
  // False when the symmetry plane does not meet both layer planes: the corner's faces are then
  // left alone.
  bool valid = false;
};

}  // namespace ZEMUNIT015
