// A coefficient that is one fixed number.
#pragma once

#include "solver/core/EquationCoefficientBase.h"

namespace ZEMUNIT015 {

class EquationCoefficientConstDoubleValue : public EquationCoefficientBase {
 public:
  explicit EquationCoefficientConstDoubleValue(double value) : m_value(value) {}
  ~EquationCoefficientConstDoubleValue() override = default;

  double GetValue() override;
  bool IsConstant() override;

 private:
  double m_value;
};

}  // namespace ZEMUNIT015
