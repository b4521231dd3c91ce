// The rule that keeps a slotdog's plane connectors parallel; it stands for the slotdog, not for
// pairs of its own.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterSlotdogParallel : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterSlotdogParallel(ClusterBehaviourClass behaviourClass, ConfigureRule& rule,
                                      int slotdog);
  ConfigureRuleClusterSlotdogParallel(const ConfigureRuleClusterSlotdogParallel&) = default;

  int GetClusterDepth() const override;
  // Adds the slotdog to the set.
  void GetClusterTags(std::set<int>& out) const override;
  // Not supported: asserts and leaves out as it was.
  void GetRefDefPairs(std::vector<std::pair<int, Instance*>>& out) override;

 private:
  int32_t m_slotdog;
};

}  // namespace ZEMUNIT015
