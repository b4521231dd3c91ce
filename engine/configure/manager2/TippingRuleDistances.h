// The distances from each dual-condition tipping rule's tipping point to the entities it
// concerns, by key; the rule clusters compare two rules over the keys they share.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "configure/base/ConfigureRule.h"

namespace ZEMUNIT015 {

class TippingRuleDistances {
 public:
  struct CommonDistance {
    int32_t key;
    double distanceA;
    double distanceB;
  };

  // A later distance under the same key replaces the earlier one.
  void Set(const ConfigureRule& rule, int key, double distance);
  // Zero and false when the rule has no distance.
  bool GetMinimum(const ConfigureRule& rule, double* distance) const;
  // Empties out, then the keys both rules hold, ascending; true when there are any.
  bool GetCommon(const ConfigureRule& a, const ConfigureRule& b,
                 std::vector<CommonDistance>& out) const;
  void Clear() { m_distances.clear(); }
  // The distances of the visible do-not-move rule on the pair alone; empty when none.
  std::map<int32_t, double> GetDistancesOfDoNotMoveRule(const RefDefPair& pair) const;

 private:
  std::map<ConfigureRule, std::map<int32_t, double>, ConfigureRuleLessThan> m_distances;
};

}  // namespace ZEMUNIT015
