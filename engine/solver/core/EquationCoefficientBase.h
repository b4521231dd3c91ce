// The coefficients the solver makes and owns for its equations.
#pragma once

#include "solver/dimsys/DimSysEquationCoefficient.h"

namespace ZEMUNIT015 {

class EquationCoefficientBase : public DimSysEquationCoefficient {
 public:
  ~EquationCoefficientBase() override = default;
};

}  // namespace ZEMUNIT015
