// The coefficient of one term of a linear equation: a number handed to the solver once, or an
// object the solver asks while it evaluates.
#pragma once

namespace ZEMUNIT015 {

class DimSysEquationCoefficient {
 public:
  virtual double GetValue() = 0;
  // True: the value never changes and goes to the solver as a number.
  virtual bool IsConstant() = 0;
  virtual ~DimSysEquationCoefficient() = default;
};

}  // namespace ZEMUNIT015
