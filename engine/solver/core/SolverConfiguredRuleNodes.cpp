// The check of the rule nodes a configure leaves: none of those configured may hold a parametric
// curve, which the solve cannot move under a rule.
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/DimSysGType.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/RuleNode.h"

namespace ZEMUNIT015 {

bool Solver::CheckConfiguredRuleNodes() const {
  for (const auto& entry : m_solverRules) {
    RuleNode* node = entry.second != nullptr ? entry.second->GetRuleNode() : nullptr;
    if (node == nullptr || !node->IsConfigured()) continue;
    for (const std::vector<GNode*>& gnodes : node->GetGNodeArrays())
      for (const GNode* gnode : gnodes) {
        DimSysGType type = DimSysGTypePoint;
        if (gnode != nullptr && gnode->GetGType(type) && type == DimSysGTypeParametricCurve)
          return false;
      }
  }
  return true;
}

}  // namespace ZEMUNIT015
