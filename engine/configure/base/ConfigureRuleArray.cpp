#include "configure/base/ConfigureRuleArray.h"

#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

bool ConfigureRuleArray::AddRule(const ConfigureRule& rule, int& position) {
  const int32_t next = static_cast<int32_t>(m_rules.size());
  auto [entry, added] = m_index.emplace(rule, next);
  if (!added) {
    position = entry->second;
    return false;
  }
  position = next;
  m_rules.push_back(rule);
  return true;
}

void ConfigureRuleArray::AddRedundantRule(const ConfigureRule& rule,
                                          const ConfigureRule& redundant) {
  int position = -1;
  if (GetRulePosition(rule, position) && position > -1) m_index.emplace(redundant, position);
}

bool ConfigureRuleArray::GetRulePosition(const ConfigureRule& rule, int& position) const {
  position = -1;
  auto entry = m_index.find(rule);
  if (entry == m_index.end()) return false;
  position = entry->second;
  return true;
}

const ConfigureRule& ConfigureRuleArray::GetAddedRule(const ConfigureRule& rule) const {
  int position = -1;
  if (GetRulePosition(rule, position)) return m_rules[position];
  Assertions::Check(false, "the rule was never added");
  return rule;
}

}  // namespace ZEMUNIT015
