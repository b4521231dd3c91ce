#include "solver/core/SolverRule.h"

#include "foundation/NotBuilt.h"
#include "solver/dimsys/RuleNode.h"

namespace ZEMUNIT015 {

SolverRule* SolverRule::Create(Solver* solver, const RuleData& data, double order) {
  auto* rule = new SolverRule(solver, data);
  const bool built = data.GetIsHardRule() ? rule->CreateHardRule() : rule->CreateRuleNode(order);
  if (built) return rule;
  rule->RemoveRuleNode();
  delete rule;
  return nullptr;
}

bool SolverRule::CreateRuleNode(double) { ZEM_NOT_BUILT(); }

bool SolverRule::CreateHardRule() { ZEM_NOT_BUILT(); }

void SolverRule::RemoveRuleNode() {
  if (m_ruleNode == nullptr) return;
  m_ruleNode->RemoveFromQSM();
  m_ruleNode = nullptr;
}

}  // namespace ZEMUNIT015
