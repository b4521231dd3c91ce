// An equation node: a linear relation between value nodes, coefficient-weighted terms and a
// constant. A constant that is not fixed is asked by the solver whenever it evaluates.
#pragma once

#include <utility>
#include <vector>

#include "solver/dimsys/Node.h"

namespace ZEMUNIT015 {

class DimSysEquationCoefficient;
class VNode;

class LinearEquation : public Node {
 public:
  using Terms = std::vector<std::pair<VNode*, DimSysEquationCoefficient*>>;

  // Copies the terms; neither the value nodes nor the coefficients are owned.
  static LinearEquation* Create(DimSys* dimSys, Terms& terms, double constant, bool fixedConstant);
  ~LinearEquation() override = default;

  DimSysNodeType GetDimSysNodeType() const override { return DimSysNodeTypeENode; }
  // Adds itself before its value nodes; tried again after a failure (it keeps no add flag).
  bool AddToQSM() override;
  bool IsConfigured() override { return false; }
  std::string ToString() const override { return "Node"; }

  double GetConstantValue() const { return m_constant; }
  // A fixed constant went to the solver once and stays.
  void SetConstantValue(double constant);
  std::vector<double> TestGetCoefficients() const;
  std::vector<VNode*> TestGetVNodes() const;

 private:
  LinearEquation(DimSys* dimSys, const Terms& terms, double constant, bool fixedConstant)
      : Node(dimSys), m_terms(terms), m_constant(constant), m_fixedConstant(fixedConstant) {}

  Terms m_terms;
  double m_constant;
  bool m_fixedConstant;
};

}  // namespace ZEMUNIT015
