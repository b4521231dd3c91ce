// A b-spline curve: degree, whether it is periodic, knots, control points and weights (none for
// a non-rational curve).
#pragma once

#include <zem/Array.h>
#include <zem/Position.h>
#include <zem/detail/Field.h>

namespace ZEM {

class SplineCurveData {
 public:
  SplineCurveData() = default;
  SplineCurveData(int degree, bool isPeriodic, const Array<double>& knotVector,
                  const Array<Position>& controlPoints, const Array<double>& weights)
      : m_Degree(degree),
        m_IsPeriodic(isPeriodic),
        m_KnotVector(knotVector),
        m_ControlPoints(controlPoints),
        m_Weights(weights) {}

  ZEM_FIELD(int, Degree);
  ZEM_FIELD(bool, IsPeriodic);
  ZEM_FIELD(Array<double>, KnotVector);
  ZEM_FIELD(Array<Position>, ControlPoints);
  ZEM_FIELD(Array<double>, Weights);
};

}  // namespace ZEM
