// The rules that keep one blend's behaviour: ordered by the depth of the blend's graph object
// and, between blends, by the blend's kernel identifier.
#pragma once

#include "configure/base/ConfigureRuleCluster.h"

namespace ZEMUNIT015 {

class ConfigureRuleClusterBlendBehaviour : public ConfigureRuleCluster {
 public:
  ConfigureRuleClusterBlendBehaviour(ClusterBehaviourClass behaviourClass,
                                     std::vector<ConfigureRule>& rules, int blend);
  ConfigureRuleClusterBlendBehaviour(const ConfigureRuleClusterBlendBehaviour&) = default;

  int GetClusterDepth() const override;
  bool EquivalentTo(const ConfigureRuleCluster* other) const override;
  void GetBlendIDs(std::set<int>& out) const { out.insert(m_blendID); }
  int GetTag() const { return m_blend; }

 private:
  int32_t m_blend;
  int32_t m_blendID;
};

}  // namespace ZEMUNIT015
