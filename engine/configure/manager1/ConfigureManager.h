// Configure algorithm 1: the manager that propagates a change through the model's relations and
// connections level by level. Built so far: the object, its construction over a connection array
// and the small operations the base asks of it; the configure itself comes with its own parts.
#pragma once

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/behaviour/FixedReferenceCache.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"

namespace ZEMUNIT015 {

class ConfigureManager : public ConfigureManagerBase {
 public:
  // The level at which the propagation first reached each entity.
  class EntityLevels {
   public:
    explicit EntityLevels(ConfigureManager* owner) : m_owner(owner) {}
    // Only an absent tag is entered.
    void Add(int32_t tag, int level) { m_levels.emplace(tag, level); }
    bool Contains(int32_t tag) const { return m_levels.count(tag) != 0; }
    // Ascending tag order; the count.
    int GetEntities(std::vector<int>& out) const;
    // 0 when absent.
    int GetLevel(int32_t tag) const;
    bool IsEmpty() const { return m_levels.empty(); }
    void Remove(int32_t tag) { m_levels.erase(tag); }
    bool AreDependentFeaturesIn(int32_t tag, std::set<int>& features) const;

   private:
    ConfigureManager* m_owner;
    std::map<int32_t, int> m_levels;
  };

  // Without a connection array the manager uses its own; the array in use is emptied.
  ConfigureManager(Interaction* interaction, UpdateManager* updateManager,
                   OperationsManager* operationsManager, ConfigureConnectionArray* connections);
  ~ConfigureManager() override;

  LaminarEdgeControlDataUnitArray& GetLaminarEdgeControlArray() override {
    return m_laminarEdgeControlData;
  }
  OffsetDataArray& GetOffsetDataArray() override { return m_connections->GetOffsetDataArray(); }
  CoincidentControlDataArray& GetCoincidentControlDataArray() override {
    return m_connections->GetCoincidentControlDataArray();
  }
  const ReblendChainArray& GetReblendChainData() override {
    return m_connections->GetReblendChainArray();
  }
  ChamferChainArray& GetChamferChainArray() override {
    return m_connections->GetChamferChainArray();
  }
  void GetConfigureConnectionsArray(ConfigureConnectionArray& out) override { out = *m_connections; }
  bool IsDependentBlendPure(int32_t entity, bool& pure) override;
  bool IsDependentChamferPure(int32_t entity, bool& pure) override;
  bool ComparePurity(int32_t entity, int32_t a, int32_t b) override;
  bool IsFixedReference(const RefDefPair& pair) override;
  bool IsFixedAxisReference(const RefDefPair& pair) override;
  bool IsFixedForKind(const RefDefPair& pair, int kind) override;
  void GetFixedRefDefPairs(std::vector<RefDefPair>& out) override;
  void GetFixedAxisRefDefPairs(std::vector<RefDefPair>& out) override;
  bool IsFoundDataInSolver(const ConfigureFoundData& datum, bool& inSolver,
                           bool& impure) override;
  // Algorithm 1 counts every rule it made as active.
  bool GetRuleInSolverStatus(const ConfigureRule& /*rule*/, bool& active) override {
    active = true;
    return true;
  }
  bool ShouldGenerateCantedRule(RefDefPair& pair) override;
  using ConfigureManagerBase::AddRule;
  bool AddRule(const ConfigureRule& rule, int& position, bool* addedRedundant) override;
  void InsertPatternRedundantData(const std::vector<Pattern*>& patterns) override;
  void FixEntity(int32_t tag) override;
  void MergeDependentChains() override;
  // Algorithm 1 uses no clusters: the cluster is deleted.
  bool DefineRuleCluster(ConfigureRuleCluster* cluster) override;
  BehaviourGraph* GetBehaviourGraph() override { return nullptr; }
  bool Configure() override;
  void CollectConfiguredEntities(std::set<int32_t>& out) override;
  void CollectNotFixedReferences(RefDefPairSet& out) override;
  void CollectReferences(RefDefPairSet& out) override;
  bool ConfigureWithoutPropagation() override;
  ConfigureConnectionArray* TestGetConfigureConnectionArray() override { return m_connections; }
  FixedReferenceCache& TestGetFixedReferenceCache() { return m_fixedReferences; }
  FixedReferenceCache& TestGetFixedAxisReferenceCache() { return m_fixedAxisReferences; }
  // The pairs rigidly tied to the pair, the class references to test as well, and the parent
  // heads fixed along with them.
  void GetRigidlyTiedRefDefPairs(const RefDefPair& pair, std::vector<RefDefPair>& tied,
                                 std::vector<RefDefPair>& classReferences,
                                 std::vector<RefDefPair>& parentHeads,
                                 ZEM::RelationSubtype subtype, bool followClasses);

 private:
  ConfigureConnectionArray m_ownConnections;
  ConfigureConnectionArray* m_connections;
  LaminarEdgeControlDataUnitArray m_laminarEdgeControlData;
  FixedReferenceCache m_fixedReferences;
  FixedReferenceCache m_fixedAxisReferences;
};

}  // namespace ZEMUNIT015
