#include "solver/core/EquationCoefficientStepDragWrapCutBendRadiusRelationValue.h"

#include "model/structure/Relation.h"
#include "solver/constructions/PlateStarLink.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"

namespace ZEMUNIT015 {

double EquationCoefficientStepDragWrapCutBendRadiusRelationValue::GetValue() {
  const double thickness = m_link->GetThickness();
  const double neutralFactor = m_link->GetNeutralFactor();
  // Once the solver holds the relation, its bond carries the value of the step.
  SolverRelation* held = m_solver != nullptr ? m_solver->GetSolverRelation(m_relation) : nullptr;
  const double radius = held != nullptr ? held->GetCurrentValue() : m_relation->GetValue();
  return -(thickness * neutralFactor + radius + m_factor * thickness);
}

}  // namespace ZEMUNIT015
