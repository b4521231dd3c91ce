// The rules of one configure in the order they were added, with an ordered index that refuses
// duplicates and maps redundant rules onto the rule they repeat.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "configure/base/ConfigureRule.h"

namespace ZEMUNIT015 {

class ConfigureRuleArray {
 public:
  // True when the rule was new; position is where it stands either way.
  bool AddRule(const ConfigureRule& rule, int& position);
  // Files redundant under the position of the already added rule; nothing when rule is absent.
  void AddRedundantRule(const ConfigureRule& rule, const ConfigureRule& redundant);
  // position = -1 when absent.
  bool GetRulePosition(const ConfigureRule& rule, int& position) const;
  // The added rule equal to rule (for a redundant one, the rule it repeats); else rule itself.
  const ConfigureRule& GetAddedRule(const ConfigureRule& rule) const;
  std::vector<ConfigureRule>& GetRuleVector() { return m_rules; }
  const std::vector<ConfigureRule>& GetRuleVector() const { return m_rules; }

 private:
  std::vector<ConfigureRule> m_rules;
  std::map<ConfigureRule, int32_t, ConfigureRuleLessThan> m_index;
};

}  // namespace ZEMUNIT015
