// BcurveData: the engine's own copy of a kernel b-curve, control points in Cartesian form and the
// knot vector written out in full.
#pragma once

#include <lithocore/lx.h>

#include <cstdint>
#include <vector>

#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class ZEMBody;

class BcurveData {
 public:
  BcurveData() = default;
  // The record of an edge's curve or of a curve; empty when it is no b-curve.
  explicit BcurveData(int32_t tag);

  void Clear();
  // Without an interval, the first and last knot. Whether the result is valid.
  bool SetFromStandardForm(const LX_BCURVE_sf_t& description, const double* interval = nullptr);
  bool IsValid() const;
  bool GetInterval(double out[2]) const;
  bool GetFirstFlag() const { return periodic; }
  bool GetSecondFlag() const { return closed; }
  // Only a list of as many points as there are replaces them.
  bool SetVertices(const std::vector<Vec>& points);
  // A new kernel curve in the partition (0: the body's, or else the current one), attached to
  // the body's part when one is given; 0 when none was made.
  int32_t CreateCurve(int32_t partition, const ZEMBody* body = nullptr) const;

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
