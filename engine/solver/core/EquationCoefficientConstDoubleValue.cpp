/*
 * Answers with the number given at construction, and calls itself constant.
 */
#include "solver/core/EquationCoefficientConstDoubleValue.h"

namespace ZEMUNIT015 {

double EquationCoefficientConstDoubleValue::GetValue() { return m_value; }
bool EquationCoefficientConstDoubleValue::IsConstant() { return true; }

}  // namespace ZEMUNIT015
