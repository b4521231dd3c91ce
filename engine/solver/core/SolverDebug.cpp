// What the solver lays open for the self-checks after an update.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"

namespace ZEMUNIT015 {

void Solver::DebugGenerateHeightLockedProfileEdges(std::map<int32_t, std::pair<int, int>>& edges,
                                                   std::map<int32_t, double>& values) {
  edges.clear();
  values.clear();
  for (const auto& [data, rule] : m_solverRules) {
    if (data.GetInternalRuleType() != RuleData::InternalRuleTypeKeepCurveHeight) continue;
    if (data.GetRefDefPairs().empty()) continue;
    const int32_t edge = data.GetRefDefPair().first;
    const std::vector<int32_t>& ends = data.GetChordEndEntities();
    edges[edge] = {ends.size() > 0 ? ends[0] : 0, ends.size() > 1 ? ends[1] : 0};
    if (rule == nullptr || rule->GetHardRuleBond() == nullptr) continue;
    double value = -1.0;
    if (!rule->GetHardRuleBond()->GetValue(value)) value = -1.0;
    values[edge] = value;
  }
  // The height-locked b-curve constructions do not keep their end entities yet.
  if (!m_solverHeightLockedBcurves.empty()) ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
