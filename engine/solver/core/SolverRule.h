// A configure rule as the solver holds it: a copy of its rule data, the rule node or hard-rule
// bond built for it, and the configure-rule status. The solver owns it; the dimension system
// owns the node and the bond, which stay registered there when the rule forgets them.
#pragma once

#include <vector>

#include "configure/base/RuleData.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class Bond;
class RuleNode;
class Solver;

class SolverRule {
 public:
  // Null when the build fails; a rule node made before the failure leaves the dimension system.
  static SolverRule* Create(Solver* solver, const RuleData& data, double order);

  SolverRule(Solver* solver, const RuleData& data) : m_solver(solver), m_ruleData(data) {}
  SolverRule(const SolverRule&) = delete;
  SolverRule& operator=(const SolverRule&) = delete;

  bool CreateRuleNode(double order);
  bool CreateHardRule();
  const RuleData& GetRuleData() const { return m_ruleData; }
  RuleNode* GetRuleNode() const { return m_ruleNode; }
  Bond* GetHardRuleBond() const { return m_hardRuleBond; }
  int32_t GetConfigureRuleStatus() const { return m_configureRuleStatus; }
  void SetConfigureRuleStatus(int32_t status) { m_configureRuleStatus = status; }
  // The node leaves the dimension system and is forgotten; nothing without one.
  void RemoveRuleNode();
  const std::vector<SolverRule*>& TestGetUsingCompositeRules() const {
    return m_usingCompositeRules;
  }
  void TestSetRuleNode(RuleNode* node) { m_ruleNode = node; }

 private:
  Solver* m_solver = nullptr;
  RuleData m_ruleData;
  RuleNode* m_ruleNode = nullptr;
  int32_t m_configureRuleStatus = 0;
  Bond* m_hardRuleBond = nullptr;
  std::vector<SolverRule*> m_usingCompositeRules;
};

// The order of the solver's rule map.
struct RuleDataLessThan {
  bool operator()(const RuleData& a, const RuleData& b) const { return a.LessThan(b); }
};

}  // namespace ZEMUNIT015
