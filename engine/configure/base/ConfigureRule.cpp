#include "configure/base/ConfigureRule.h"

#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

ConfigureRule::ConfigureRule(std::vector<RefDefPair>& refDefs, ZEM::RuleType type,
                             const Vec& dirOrAxis, int foundLevel, CSysRuleType csys)
    : RuleData(type, refDefs, dirOrAxis, csys, PatternRuleTypeNone, nullptr),
      m_foundLevel(foundLevel) {}

ConfigureRule::ConfigureRule(RefDefPair refDef, ZEM::RuleType type, const Vec& dirOrAxis,
                             int foundLevel, CSysRuleType csys, PatternRuleType pattern)
    : RuleData(type, {refDef}, dirOrAxis, csys, pattern, nullptr), m_foundLevel(foundLevel) {}

ConfigureRule::ConfigureRule(const RuleData& data) : RuleData(data) {}

void ConfigureRule::GetRefDefPairs(std::vector<RefDefPair>& out) const {
  out.clear();
  for (const RefDefGeometryPair& entry : m_refDefPairs) out.push_back(entry.first);
}

ConfigureRule::RuleSolverStatus ConfigureRule::GetConfigureRuleStatus(Solver* solver) const {
  return solver ? solver->GetConfigureRuleStatus(*this) : 0;
}

void ConfigureRule::SetConfigureRuleStatus(Solver* solver, RuleSolverStatus status) const {
  if (solver) solver->SetConfigureRuleStatus(*this, status);
}

DimSysRuleStatus ConfigureRule::GetRuleImposedStatus(Solver* solver) const {
  return solver ? solver->GetRuleImposedStatus(*this) : DimSysRuleStatusNotImposedRedundant;
}

bool ConfigureRule::WasSolved(Solver* solver) const {
  if (!solver) return false;
  const DimSysRuleStatus status = GetRuleImposedStatus(solver);
  return status == DimSysRuleStatusImposed || status == DimSysRuleStatusNotImposedRedundant;
}

bool ConfigureRule::ShouldAddToSolver(Solver& solver) const {
  if (m_userDefined && !m_found) return false;
  return GetConfigureRuleStatus(&solver) == 0;
}

bool ConfigureRule::operator==(const ConfigureRule& other) const {
  if (this == &other) return true;
  return m_explicitRulePriority == other.m_explicitRulePriority &&
         m_isExternallyVisible == other.m_isExternallyVisible &&
         m_isRelationshipFinderRule == other.m_isRelationshipFinderRule &&
         RuleData::operator==(other);
}

}  // namespace ZEMUNIT015
