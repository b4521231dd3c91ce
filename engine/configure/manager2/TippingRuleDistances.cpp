/*
 * Keeps a table of distances by rule and then by key, and answers queries over it. Set fills the
 * table; the other methods here only read it. Rules are told apart by ConfigureRuleLessThan, so
 * rules it ranks as equal share one set of distances.
 */
#include "configure/manager2/TippingRuleDistances.h"

#include <algorithm>

namespace ZEMUNIT015 {

void TippingRuleDistances::Set(const ConfigureRule& rule, int key, double distance) {
  auto entry = m_distances.find(rule);
  if (entry == m_distances.end())
    entry = m_distances.emplace(rule, std::map<int32_t, double>()).first;
  entry->second[key] = distance;
}

bool TippingRuleDistances::GetMinimum(const ConfigureRule& rule, double* distance) const {
  if (distance != nullptr) *distance = 0.0;
  const auto entry = m_distances.find(rule);
  if (entry == m_distances.end() || entry->second.empty()) return false;
  // Compares distances, not keys: {3: 0.5, 8: 0.2} gives 0.2.
  const auto least =
      std::min_element(entry->second.begin(), entry->second.end(),
                       [](const auto& x, const auto& y) { return x.second < y.second; });
  if (distance != nullptr) *distance = least->second;
  return true;
}

bool TippingRuleDistances::GetCommon(const ConfigureRule& a, const ConfigureRule& b,
                                     std::vector<CommonDistance>& out) const {
  out.clear();
  const auto first = m_distances.find(a);
  const auto second = m_distances.find(b);
  if (first == m_distances.end() || second == m_distances.end()) return false;
  // With a holding {1: 0.5, 4: 2.0} and b holding {4: 3.0, 6: 1.0}, the one entry is {4, 2.0,
  // 3.0}.
  for (const auto& [key, distance] : first->second) {
    const auto other = second->second.find(key);
    if (other != second->second.end()) out.push_back({key, distance, other->second});
  }
  return !out.empty();
}

std::map<int32_t, double> TippingRuleDistances::GetDistancesOfDoNotMoveRule(
    const RefDefPair& pair) const {
  // The table is ordered by rule, not by pair, hence the scan; the first matching rule in that
  // order answers.
  for (const auto& [rule, distances] : m_distances) {
    const auto& pairs = rule.GetRefDefPairs();
    if (rule.GetType() == ZEM::RuleTypeDoNotMove && rule.IsExternallyVisible() &&
        pairs.size() == 1 && pairs.front().first == pair)
      return distances;
  }
  return {};
}

}  // namespace ZEMUNIT015
