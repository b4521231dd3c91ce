// The configure of a propagate call: algorithm 2 seeded by the given references, with the
// solver's configure replaced by its own exhaustive-propagation emulation. No rule is generated
// and none counts as solved; the configure ends with the connections' status, the graph's depths
// and the found data and rules.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"

namespace ZEMUNIT015 {

class ConfigureExhaustivePropagationManager : public ConfigureManager2 {
 public:
  ConfigureExhaustivePropagationManager(Interaction* interaction, UpdateManager* updateManager,
                                        OperationsManager* operationsManager,
                                        const std::vector<RefDefPair>& seeds,
                                        ConfigureConnectionArray* connections);
  ~ConfigureExhaustivePropagationManager() override;

  bool GetIgnoreProfileVertexSymmetry() override { return false; }
  // Configured when effectively in the solver, else as the connections settle it.
  bool IsFoundDataInSolver(const ConfigureFoundData& datum, bool& configured,
                           bool& answered) override;
  // Solved only through the rule's configure status 2 or 4 in the solver.
  bool WasRuleApplied(const ConfigureRule& rule, bool ask, bool& solved) override;
  bool GetRuleInSolverStatus(const ConfigureRule& rule, bool& configured) override;
  bool WasRuleSolved(const ConfigureRule& rule, bool ask, bool& solved) override;
  // The operation's seeds win over the propagation seeds (result 62); none at all gives 29.
  void GetSeedData(std::vector<RefDefPair>& out) override;
  bool Configure() override;
  bool IsRedundantConditionTypeSuppressed(RedundantConditionType type) override;
  void GetPreviewConfigureEntities(RefDefPairSet& out) override;
  bool ShouldGenerateExpansionRules() override { return false; }

  const std::vector<RefDefPair>& TestGetSeeds() const { return m_seeds; }
  const std::set<int32_t>& TestGetSeedEntities() const { return m_seedEntities; }

 private:
  std::vector<RefDefPair> m_seeds;
  std::set<int32_t> m_seedEntities;
};

}  // namespace ZEMUNIT015
