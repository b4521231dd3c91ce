// The geometry of one entity as the small-change detector recorded it before a face change, and
// the entities that the change made from it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

struct GeomData {
  std::vector<int32_t> productEntities;
  // The kernel class of the geometry; 500 until described.
  int32_t geometryClass = 500;
  // Centre, point on the line or plane, or sample point.
  Vec position;
  // Axis, line direction or normal.
  Dir direction;
  double radius = 0.0;
  double radiusMinor = 0.0;
  double halfAngle = 0.0;
  Vec unused;
  // A curve's or surface's second direction at the sample point.
  Dir direction2;
};

}  // namespace ZEMUNIT015
