#include "solver/dimsys/LinearEquation.h"

#include <new>

#include "foundation/Assertions.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysEquationCoefficient.h"
#include "solver/dimsys/VNode.h"

namespace ZEMUNIT015 {

LinearEquation* LinearEquation::Create(DimSys* dimSys, Terms& terms, double constant,
                                       bool fixedConstant) {
  return new (std::nothrow) LinearEquation(dimSys, terms, constant, fixedConstant);
}

bool LinearEquation::AddToQSM() {
  if (DoesQSMNodeExist()) return true;
  if (m_terms.empty()) return false;
  DimSys* dimSys = GetDimSys();
  SetQSMNode(m_fixedConstant ? dimSys->AddENode(Owner(), m_constant) : dimSys->AddENode(Owner()));
  for (const auto& [variable, coefficient] : m_terms) {
    if (variable == nullptr || coefficient == nullptr) continue;
    variable->AddToQSM();
    if (coefficient->IsConstant())
      dimSys->AddVToE(coefficient->GetValue(), this, variable);
    else
      dimSys->AddVToE(coefficient, this, variable);
  }
  return DoesQSMNodeExist();
}

void LinearEquation::SetConstantValue(double constant) {
  if (!Assertions::Check(!m_fixedConstant, "the constant of this equation is fixed")) return;
  m_constant = constant;
}

std::vector<double> LinearEquation::TestGetCoefficients() const {
  std::vector<double> values;
  for (const auto& term : m_terms)
    values.push_back(term.second != nullptr ? term.second->GetValue() : 0.0);
  return values;
}

std::vector<VNode*> LinearEquation::TestGetVNodes() const {
  std::vector<VNode*> nodes;
  for (const auto& term : m_terms) nodes.push_back(term.first);
  return nodes;
}

}  // namespace ZEMUNIT015
