// The angle coefficient of a wrap-cut bend whose inner radius a relation of the running
// operation drives: minus the neutral radius, read afresh from the relation at every ask.
#pragma once

#include "solver/core/EquationCoefficientBase.h"

namespace ZEMUNIT015 {

class PlateStarLink;
class Relation;
class Solver;

class EquationCoefficientStepDragWrapCutBendRadiusRelationValue : public EquationCoefficientBase {
 public:
  // The factor is 0 when the relation holds the inner radius, -1 when it holds the outer one.
  EquationCoefficientStepDragWrapCutBendRadiusRelationValue(Solver* solver, PlateStarLink* link,
                                                            double factor, Relation* relation)
      : m_solver(solver), m_link(link), m_factor(factor), m_relation(relation) {}
  ~EquationCoefficientStepDragWrapCutBendRadiusRelationValue() override = default;

  double GetValue() override;
  bool IsConstant() override { return false; }

 private:
  Solver* m_solver;
  PlateStarLink* m_link;
  double m_factor;
  Relation* m_relation;
};

}  // namespace ZEMUNIT015
