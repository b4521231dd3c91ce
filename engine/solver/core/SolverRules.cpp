// Rules handed to the solver, singly or as a configure's whole array.
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleArray.h"
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

RuleNode* Solver::AddOrUpdateRule(const RuleData&, double, RuleUpdateBehaviour) {
  ZEM_NOT_BUILT();
}

RuleNode* Solver::AddOrUpdateRule(ConfigureRule& rule, RuleUpdateBehaviour behaviour, double order,
                                  ConfigureRule* proxyRule) {
  if (!rule.ShouldAddToSolver(*this) && behaviour != RuleUpdateBehaviourRebuild) return nullptr;
  if (proxyRule != nullptr) ZEM_NOT_BUILT();
  return AddOrUpdateRule(rule.GetRuleData(), order, behaviour);
}

bool Solver::AddRules(ConfigureRuleArray& rules, RuleUpdateBehaviour behaviour) {
  std::vector<ConfigureRule>& vector = rules.GetRuleVector();
  if (vector.empty()) return true;
  int added = 0;
  for (size_t i = 0; i < vector.size(); ++i) {
    ConfigureRule& rule = vector[i];
    if (!rule.ShouldAddToSolver(*this) && behaviour != RuleUpdateBehaviourRebuild) continue;
    if (AddOrUpdateRule(rule.GetRuleData(), static_cast<double>(i), behaviour) == nullptr) continue;
    ++added;
    rule.SetConfigureRuleStatus(this, 4);  // added by the array
  }
  // Without a rule node there is nothing to autodefine.
  if (added == 0) return true;
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
