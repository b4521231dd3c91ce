// Configure algorithm 2: the manager that lets the solver drive the configure through its
// callbacks and the behaviour graph. Declared ahead of its own subsystem: the object and its
// virtual interface.
#pragma once

#include "configure/base/ConfigureManagerBase.h"

namespace ZEMUNIT015 {

class ConfigureManager2 : public ConfigureManagerBase {
 public:
  ConfigureManager2(Interaction* interaction, UpdateManager* updateManager,
                    OperationsManager* operationsManager, ConfigureConnectionArray* connections);
  ~ConfigureManager2() override;

  LaminarEdgeControlDataUnitArray& GetLaminarEdgeControlArray() override;
  OffsetDataArray& GetOffsetDataArray() override;
  CoincidentControlDataArray& GetCoincidentControlDataArray() override;
  const ReblendChainArray& GetReblendChainData() override;
  ChamferChainArray& GetChamferChainArray() override;
  void GetConfigureConnectionsArray(ConfigureConnectionArray& out) override;
  bool IsDependentBlendPure(int32_t face, double* radius) override;
  bool IsDependentChamferPure(int32_t face) override;
  bool ComparePurity(int32_t entity, const std::vector<int32_t>& first,
                     const std::vector<int32_t>& second) override;
  bool IsFixedForKind(const RefDefPair& pair, int kind) override;
  bool IsFoundDataInSolver(const ConfigureFoundData& datum, bool& inSolver,
                           bool& impure) override;
  bool GetRuleInSolverStatus(const ConfigureRule& rule, bool& active) override;
  using ConfigureManagerBase::AddRule;
  bool AddRule(const ConfigureRule& rule, int& position, bool* addedRedundant) override;
  void InsertPatternRedundantData(const std::vector<Pattern*>& patterns) override;
  void FixEntity(int32_t tag) override;
  void MergeDependentChains() override;
  bool DefineRuleCluster(ConfigureRuleCluster* cluster) override;
  BehaviourGraph* GetBehaviourGraph() override;
  bool Configure() override;
  void CollectConfiguredEntities(std::set<int32_t>& out) override;
  void CollectNotFixedReferences(RefDefPairSet& out) override;
  void CollectReferences(RefDefPairSet& out) override;
  bool ConfigureWithoutPropagation() override;
  MirrorManager* GetMirrorManager() override;
  ConfigureConnectionArray* TestGetConfigureConnectionArray() override;
};

}  // namespace ZEMUNIT015
