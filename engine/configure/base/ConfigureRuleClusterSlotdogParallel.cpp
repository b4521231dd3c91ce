/*
 * Answers the depth and tag queries from one stored slotdog tag instead of from the rule handed to
 * the base class.
 */
#include "configure/base/ConfigureRuleClusterSlotdogParallel.h"

#include "configure/behaviour/BehaviourGraph.h"
#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterSlotdogParallel::ConfigureRuleClusterSlotdogParallel(
    ClusterBehaviourClass behaviourClass, ConfigureRule& rule, int slotdog)
    : ConfigureRuleCluster(behaviourClass, rule), m_slotdog(slotdog) {}

// The depth is read from the graph on each call. A null m_graph takes the same path as a graph
// without the slotdog: it asserts, then returns -1.
int ConfigureRuleClusterSlotdogParallel::GetClusterDepth() const {
  BehaviourGraphObject* object = m_graph != nullptr ? m_graph->FindSlotdogObject(m_slotdog) : nullptr;
  if (object == nullptr) {
    Assertions::Check(false, "a slotdog with no graph object");
    return -1;
  }
  return object->GetMinDepthFromSeed();
}

void ConfigureRuleClusterSlotdogParallel::GetClusterTags(std::set<int>& out) const {
  out.insert(m_slotdog);
}

void ConfigureRuleClusterSlotdogParallel::GetRefDefPairs(std::vector<std::pair<int, Instance*>>&) {
  Assertions::Check(false, "the pairs of a slotdog cluster");
}

}  // namespace ZEMUNIT015
