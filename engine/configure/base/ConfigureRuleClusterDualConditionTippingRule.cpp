#include "configure/base/ConfigureRuleClusterDualConditionTippingRule.h"

#include <lithocore/lx.h>

#include <cmath>
#include <set>

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The class of the entity's geometry and its direction (line direction or plane normal).
int ClassAndDirection(int entity, const Xform* transform, Dir& direction) {
  return LXUtils().GetAnalyticData(entity, nullptr, transform, nullptr, &direction, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
}
}  // namespace

ConfigureRuleClusterDualConditionTippingRule::ConfigureRuleClusterDualConditionTippingRule(
    Interaction* session, ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules,
    int firstEntity, int secondEntity, int tippingEntity, int rulePositionA, int rulePositionB)
    : ConfigureRuleCluster(behaviourClass, rules),
      m_firstEntity(firstEntity),
      m_secondEntity(secondEntity),
      m_tippingEntity(tippingEntity),
      m_rulePositionA(rulePositionA),
      m_rulePositionB(rulePositionB) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypeDualConditionTippingRule);
  if (session != nullptr) m_firstEntityIsProfile = session->IsProfileOrSketchEntity(firstEntity);
  m_firstGeometryClass = LXUtils().GetAnalyticData(firstEntity, nullptr, nullptr, &m_position,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr);
}

void ConfigureRuleClusterDualConditionTippingRule::CheckIfClusterShouldBeAttempted(
    BehaviourGraph* graph) {
  if (!m_shouldBeAttempted || graph == nullptr) return;
  if (graph->IsTippingClusterKnownToBeAmbiguous(m_rulePositionA, nullptr))
    m_shouldBeAttempted = IsDualConditionClusterParallelToAllDirectDistances(graph);
  else
    m_shouldBeAttempted = !graph->IsRulePositionPrevented(m_rulePositionA);
}

bool ConfigureRuleClusterDualConditionTippingRule::EquivalentTo(
    const ConfigureRuleCluster* other) const {
  if (other == nullptr ||
      other->GetConfigureRuleClusterType() != ConfigureRuleClusterTypeDualConditionTippingRule)
    return false;
  const auto* dual = static_cast<const ConfigureRuleClusterDualConditionTippingRule*>(other);
  if (dual->m_tippingEntity != m_tippingEntity) return false;
  const bool same = dual->m_firstEntity == m_firstEntity && dual->m_secondEntity == m_secondEntity;
  const bool crossed =
      dual->m_firstEntity == m_secondEntity && dual->m_secondEntity == m_firstEntity;
  return (same || crossed) && ConfigureRuleCluster::EquivalentTo(other);
}

int ConfigureRuleClusterDualConditionTippingRule::GetConditionEntityDepth(BehaviourGraph* graph,
                                                                         int tag) {
  if (graph == nullptr) return -1;
  BehaviourNode* node = nullptr;
  if (tag == m_firstEntity || tag == m_secondEntity) {
    BehaviourNode*& kept = tag == m_firstEntity ? m_firstNode : m_secondNode;
    if (kept == nullptr) kept = graph->FindBehaviourNode(RefDefPair(tag, nullptr));
    node = kept;
  } else {
    node = graph->FindBehaviourNode(RefDefPair(tag, nullptr));
  }
  return node != nullptr ? node->GetMinDepthFromSeed() : -1;
}

bool ConfigureRuleClusterDualConditionTippingRule::CheckIfClusterIsAmbiguousFromDepths(
    BehaviourGraph* graph, int& positionA, int& positionB) {
  if (GetConditionEntityDepth(graph, m_firstEntity) !=
      GetConditionEntityDepth(graph, m_secondEntity))
    return false;
  positionA = m_rulePositionA;
  positionB = m_rulePositionB;
  return true;
}

int ConfigureRuleClusterDualConditionTippingRule::CollectClustersAmbiguousFromDepths(
    BehaviourGraph* graph, std::vector<ConfigureRuleCluster*>& clusters,
    std::vector<int>& positions) {
  clusters.clear();
  positions.clear();
  if (graph == nullptr) return 0;
  std::set<int> seen;
  std::set<ConfigureRuleCluster*> collected;
  std::vector<int> frontier{m_rulePositionA};
  while (!frontier.empty()) {
    std::vector<int> next;
    for (int position : frontier) {
      if (!seen.insert(position).second) continue;
      std::vector<ConfigureRuleCluster*> listed;
      if (!graph->IsTippingClusterKnownToBeAmbiguous(position, &listed)) continue;
      for (ConfigureRuleCluster* entry : listed) {
        if (entry == nullptr ||
            entry->GetConfigureRuleClusterType() != ConfigureRuleClusterTypeDualConditionTippingRule)
          continue;
        auto* dual = static_cast<ConfigureRuleClusterDualConditionTippingRule*>(entry);
        if (!dual->m_ambiguousFromDepths || !collected.insert(entry).second) continue;
        clusters.push_back(entry);
        positions.push_back(dual->m_rulePositionA);
        next.push_back(dual->m_rulePositionA);
        next.push_back(dual->m_rulePositionB);
      }
    }
    frontier.swap(next);
  }
  return static_cast<int>(clusters.size());
}

bool ConfigureRuleClusterDualConditionTippingRule::
    IsDualConditionClusterParallelToAllDirectDistances(BehaviourGraph* graph) {
  if (m_parallelToDirectDistances != -1) return m_parallelToDirectDistances == 0;
  if (m_firstGeometryClass != LX_CLASS_line && m_firstGeometryClass != LX_CLASS_plane) return false;
  ConfigureManager2* manager = ManagerOfGraph(graph);
  if (manager == nullptr) return false;
  const ConfigureManagerBase::RefDefPairSet& entities = manager->GetDirectDistanceEntities();
  if (entities.empty()) return false;
  Dir own;
  ClassAndDirection(m_firstEntity, nullptr, own);
  bool all = true;
  for (const RefDefPair& pair : entities) {
    Dir other;
    ClassAndDirection(pair.first, pair.second != nullptr ? &pair.second->GetXform() : nullptr,
                      other);
    const bool fits = m_firstGeometryClass == LX_CLASS_line ? Dir::IsParallel(own, other)
                                                            : Dir::IsPerpendicular(own, other);
    if (!fits) {
      all = false;
      break;
    }
  }
  m_parallelToDirectDistances = all ? 0 : 1;
  return all;
}

bool ConfigureRuleClusterDualConditionTippingRule::AreConditionDistancesEqual() const {
  return std::fabs(m_firstDistance - m_secondDistance) < 1e-8;
}

bool ConfigureRuleClusterDualConditionTippingRule::AreConditionEntitiesParallel() const {
  Dir ignored;
  const int tipping = ClassAndDirection(m_tippingEntity, nullptr, ignored);
  int wanted = 0;
  if (tipping == LX_CLASS_cyl)
    wanted = LX_CLASS_plane;
  else if (tipping == LX_CLASS_circle)
    wanted = LX_CLASS_line;
  else return false;
  Dir first, second;
  return ClassAndDirection(m_firstEntity, nullptr, first) == wanted &&
         ClassAndDirection(m_secondEntity, nullptr, second) == wanted &&
         Dir::IsParallel(first, second);
}

bool ConfigureRuleClusterDualConditionTippingRule::IsTippingEntityFreeToMove(
    BehaviourGraph* graph) const {
  if (m_tippingEntity == 0) return true;
  if (graph == nullptr) return false;
  bool able = false;
  return graph->IsAbleToMove(m_tippingEntity, able) && able &&
         !graph->IsUnableToMoveDueToTippingPointData(m_tippingEntity);
}

}  // namespace ZEMUNIT015
