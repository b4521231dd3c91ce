// BcurveData: the engine's own copy of a kernel b-curve, control points in Cartesian form.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class BcurveData {
 public:
  BcurveData() = default;
  // The record of an edge's curve or of a curve; empty when it is no b-curve.
  explicit BcurveData(int32_t tag);

  int32_t degree = 0;
  std::vector<Vec> vertices;
  std::vector<double> weights;
  std::vector<double> knots;
  int32_t form = 8650;
  int32_t knotType = 8500;
  bool periodic = false;
  bool closed = false;
  bool rational = false;
  int32_t selfIntersection = 8550;
  double interval[2] = {0.0, 0.0};
};

}  // namespace ZEMUNIT015
