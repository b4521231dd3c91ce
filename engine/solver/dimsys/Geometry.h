// The geometry node of a model entity. Declared ahead of its own subsystem with the static class
// test that the reference checks ask before anything reaches the solver.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Geometry {
 public:
  // A vertex, edge or face answers for its point, curve or surface; any other entity for
  // itself. Accepted classes are the point, the line, circle, ellipse and b-curve, and the five
  // analytic surfaces; either out may be null, and both are 0 when not accepted.
  static bool FindConstrainableGeomClassFromEntity(int entity, int* geomClass, int* geomTag);
};

}  // namespace ZEMUNIT015
