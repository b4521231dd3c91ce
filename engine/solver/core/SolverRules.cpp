// Rules handed to the solver, singly or as a configure's whole array.
#include <zem/StaticData.h>

#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleArray.h"
#include "configure/base/RuleData.h"
#include "foundation/ScopedTimer.h"
#include "foundation/Timer.h"
#include "model/structure/Rule.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/RuleNode.h"
#include "update/SolverTime.h"

namespace ZEMUNIT015 {

namespace {

// Keeps the solver's rules as SolverRule objects in m_solverRules, keyed by RuleData, and answers
// for nodes, bonds and statuses through FindSolverRule. Several keys may lead to one solver rule,
// so a change made through one key shows through the others, and deletion first gathers the
// distinct objects. AddRules adds an array in order and then autodefines once, with an abort check
// on each side. Solver rules displaced by TestCreateRuleNode go to m_retiredSolverRules and live
// until DeleteSolverRules.
bool Aborted(ZEM::CodePosition position) {
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(position, abort);
  return abort;
}

}  // namespace

// One solver rule is held per key: a known key is updated in place, and a failed creation leaves
// the map without an entry.
RuleNode* Solver::AddOrUpdateRule(const RuleData& data, double order,
                                  RuleUpdateBehaviour behaviour) {
  if (SolverRule* existing = FindSolverRule(data)) {
    existing->Update(behaviour, order);
    return existing->GetRuleNode();
  }
  SolverRule* made = SolverRule::Create(this, data, order);
  if (made == nullptr) return nullptr;
  m_solverRules[data] = made;
  return made->GetRuleNode();
}

RuleNode* Solver::AddOrUpdateRule(ConfigureRule& rule, RuleUpdateBehaviour behaviour, double order,
                                  ConfigureRule* proxyRule) {
  // Rebuild bypasses ShouldAddToSolver, so a rule that would be refused otherwise still gets in.
  if (!rule.ShouldAddToSolver(*this) && behaviour != RuleUpdateBehaviourRebuild) return nullptr;
  if (proxyRule == nullptr) return AddOrUpdateRule(rule.GetRuleData(), order, behaviour);
  // Equivalent rules share the proxy's solver rule, node and status.
  RuleNode* node = AddOrUpdateRule(proxyRule->GetRuleData(), order, behaviour);
  if (node != nullptr) {
    if (SolverRule* shared = FindSolverRule(proxyRule->GetRuleData()))
      m_solverRules[rule.GetRuleData()] = shared;
  }
  return node;
}

bool Solver::AddRules(ConfigureRuleArray& rules, RuleUpdateBehaviour behaviour) {
  std::vector<ConfigureRule>& vector = rules.GetRuleVector();
  if (vector.empty()) return true;
  int added = 0;
  for (size_t i = 0; i < vector.size(); ++i) {
    ConfigureRule& rule = vector[i];
    // A skipped rule still uses up its index as order: with the second of three skipped, the
    // others get 0.0 and 2.0.
    if (!rule.ShouldAddToSolver(*this) && behaviour != RuleUpdateBehaviourRebuild) continue;
    if (AddOrUpdateRule(rule.GetRuleData(), static_cast<double>(i), behaviour) == nullptr) continue;
    ++added;
    rule.SetConfigureRuleStatus(this, 4);  // added by the array
  }
  // Without a rule node there is nothing to autodefine.
  if (added == 0) return true;
  if (ZEM::StaticData::GetOrbantJournalling()) SetJournalLabels();
  // Stopping here comes before the solve timer starts, so there is no timer to close on this path.
  if (Aborted(ZEM::CodePositionBeforeAutodefineRules)) return false;
  StartSolveTimer();
  DimSysAutodefineResult result = DimSysAutodefineOutcomeFailed;
  {
    ScopedTimer timer(2, "KSV::autodefine");
    result = m_dimSys->Autodefine();
  }
  IncrementTKTime(StopSolveTimer());
  // An abort seen after the run overrides even a successful autodefine, and the time spent has
  // already been counted.
  if (Aborted(ZEM::CodePositionAfterAutodefineRules)) result = DimSysAutodefineOutcomeAborted;
  return result == DimSysAutodefineOutcomeSucceeded;
}

// The status is set to changed before the early exits, so a caller that gets false still reads a
// defined value.
bool Solver::ComputeSolveStatus(Rule* rule, ZEM::SolveStatus& status) {
  status = ZEM::SolveStatusChanged;
  if (rule == nullptr) return false;
  const RuleData data(*rule);
  if (data.GetRefDefPairs().empty()) return false;
  SolverRule* held = FindSolverRule(data);
  return held != nullptr && held->ComputeSolveStatus(status);
}

RuleNode* Solver::FindRuleNode(const RuleData& data) const {
  SolverRule* held = FindSolverRule(data);
  return held != nullptr ? held->GetRuleNode() : nullptr;
}

}  // namespace ZEMUNIT015

namespace ZEMUNIT015 {

SolverRule* Solver::FindSolverRule(const RuleData& data) const {
  auto found = m_solverRules.find(data);
  return found != m_solverRules.end() ? found->second : nullptr;
}

// Zero comes back for a rule the solver does not hold, so it cannot be told from a held status of
// zero.
int32_t Solver::GetConfigureRuleStatus(const ConfigureRule& rule) const {
  SolverRule* solverRule = FindSolverRule(rule.GetRuleData());
  return solverRule != nullptr ? solverRule->GetConfigureRuleStatus() : 0;
}

void Solver::SetConfigureRuleStatus(const ConfigureRule& rule, int32_t status) {
  if (SolverRule* solverRule = FindSolverRule(rule.GetRuleData()))
    solverRule->SetConfigureRuleStatus(status);
}

// Unknown covers both a rule that is not held and one held without a node.
DimSysRuleStatus Solver::GetRuleImposedStatus(const ConfigureRule& rule) const {
  SolverRule* solverRule = FindSolverRule(rule.GetRuleData());
  if (solverRule == nullptr || solverRule->GetRuleNode() == nullptr) return DimSysRuleStatusUnknown;
  return solverRule->GetRuleNode()->GetImposedStatus();
}

RuleData Solver::GetRuleData(Rule& rule) const { return RuleData(rule); }

// Only the node goes: the solver rule keeps its map entry, so adding the same data later takes the
// update path.
void Solver::RemoveRule(const RuleData& data) {
  if (SolverRule* solverRule = FindSolverRule(data)) solverRule->RemoveRuleNode();
}

// The value is used only on creation; a rule already held returns its bond as it stands.
Bond* Solver::TestCreateHardRule(const RuleData& data, double value) {
  if (SolverRule* existing = FindSolverRule(data)) return existing->GetHardRuleBond();
  SolverRule* made = SolverRule::Create(this, data, value);
  if (made == nullptr) return nullptr;
  m_solverRules[data] = made;
  return made->GetHardRuleBond();
}

RuleNode* Solver::TestCreateRuleNode(const RuleData& data, double value) {
  SolverRule* existing = FindSolverRule(data);
  if (existing != nullptr && existing->GetRuleNode() != nullptr) return existing->GetRuleNode();
  SolverRule* made = SolverRule::Create(this, data, value);
  if (made == nullptr) return nullptr;
  // A rule that stood without a node stays owned: it may stand under other keys too.
  if (existing != nullptr) m_retiredSolverRules.push_back(existing);
  m_solverRules[data] = made;
  return made->GetRuleNode();
}

// Appends without clearing, and goes by key: a solver rule under two keys has its node listed
// twice.
void Solver::TestGetRuleNodes(std::vector<RuleNode*>& nodes) const {
  for (const auto& entry : m_solverRules)
    if (entry.second != nullptr && entry.second->GetRuleNode() != nullptr)
      nodes.push_back(entry.second->GetRuleNode());
}

void Solver::DeleteSolverRules() {
  // One solver rule may stand under several keys: each is deleted once.
  std::set<SolverRule*> rules(m_retiredSolverRules.begin(), m_retiredSolverRules.end());
  for (const auto& entry : m_solverRules) rules.insert(entry.second);
  for (SolverRule* rule : rules) delete rule;
  m_solverRules.clear();
  m_retiredSolverRules.clear();
}

// True only when the pair has no geometry of its own and none under the given subtype.
bool Solver::TestCheckGeometryDeleted(const std::pair<RefDefPair, int32_t>& key) const {
  return m_refDefPairToGeometry.count(key.first) == 0 && m_subtypeGeometry.count(key) == 0;
}

}  // namespace ZEMUNIT015
