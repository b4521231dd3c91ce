// Two tipping conditions competing for one entity. Configure algorithm 2 builds these in pairs,
// one for each order of the conditions; the behaviour graph asks them about ambiguous tipping.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class Interaction;

class ConfigureRuleClusterDualConditionTippingRule : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterDualConditionTippingRule(Interaction* session,
                                               ClusterBehaviourClass behaviourClass,
                                               std::vector<ConfigureRule>& rules, int firstEntity,
                                               int secondEntity, int tippingEntity,
                                               int rulePositionA, int rulePositionB);
  ConfigureRuleClusterDualConditionTippingRule(
      const ConfigureRuleClusterDualConditionTippingRule&) = default;

  void CheckIfClusterShouldBeAttempted(BehaviourGraph* graph) override;
  // Also the same conditions crossed.
  bool EquivalentTo(const ConfigureRuleCluster* other) const override;

  int GetConditionEntityDepth(BehaviourGraph* graph, int tag);
  bool CheckIfClusterIsAmbiguousFromDepths(BehaviourGraph* graph, int& positionA, int& positionB);
  // Walks the conflict map outwards from rule position A; answers the number collected.
  int CollectClustersAmbiguousFromDepths(BehaviourGraph* graph,
                                         std::vector<ConfigureRuleCluster*>& clusters,
                                         std::vector<int>& positions);
  bool IsDualConditionClusterParallelToAllDirectDistances(BehaviourGraph* graph);
  bool AreConditionDistancesEqual() const;
  bool AreConditionEntitiesParallel() const;
  bool IsTippingEntityFreeToMove(BehaviourGraph* graph) const;
  void SetConditionDistances(double first, double second) {
    m_firstDistance = first;
    m_secondDistance = second;
  }
  bool GetIsAmbiguousFromDepths() const { return m_ambiguousFromDepths; }
  void SetIsAmbiguousFromDepths(bool flag) { m_ambiguousFromDepths = flag; }
  bool GetIsCollected() const { return m_collected; }
  void SetIsCollected(bool flag) { m_collected = flag; }
  int TestGetRulePositionA() const { return m_rulePositionA; }

  int GetFirstEntity() const { return m_firstEntity; }
  int GetSecondEntity() const { return m_secondEntity; }
  int GetTippingEntity() const { return m_tippingEntity; }
  bool GetFirstEntityIsProfile() const { return m_firstEntityIsProfile; }
  int GetFirstEntityGeometryClass() const { return m_firstGeometryClass; }
  const Vec& GetPosition() const { return m_position; }

 private:
  int32_t m_firstEntity;
  int32_t m_secondEntity;
  int32_t m_tippingEntity;
  BehaviourNode* m_firstNode = nullptr;
  BehaviourNode* m_secondNode = nullptr;
  int32_t m_rulePositionA;
  int32_t m_rulePositionB;
  double m_firstDistance = 0.0;
  double m_secondDistance = 0.0;
  bool m_ambiguousFromDepths = false;
  bool m_collected = false;
  bool m_firstEntityIsProfile = false;
  int32_t m_firstGeometryClass = 0;
  Vec m_position;
  int32_t m_parallelToDirectDistances = -1;
};

}  // namespace ZEMUNIT015
