#include "configure/base/ConfigureRuleClusterPatternOccurrence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphPattern.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"

namespace ZEMUNIT015 {

ConfigureRuleClusterPatternOccurrence::ConfigureRuleClusterPatternOccurrence(
    int pattern, std::vector<ConfigureRule>& rules)
    : ConfigureRuleCluster(RuleBehaviourClassPatternOccurrence, rules), m_pattern(pattern) {
  SetConfigureRuleClusterType(ConfigureRuleClusterTypePatternOccurrence);
}

Pattern* ConfigureRuleClusterPatternOccurrence::GraphPattern() const {
  auto* object = static_cast<BehaviourGraphPattern*>(
      FindGraphObject(m_pattern, BehaviourGraphObject::BehaviourGraphObjectTypePattern));
  return object != nullptr ? object->GetPattern() : nullptr;
}

const std::set<int32_t>& ConfigureRuleClusterPatternOccurrence::GetClusterIDs() {
  if (m_clusterIDs.empty())
    if (Pattern* pattern = GraphPattern()) m_clusterIDs.insert(pattern->GetEntityId());
  return m_clusterIDs;
}

int ConfigureRuleClusterPatternOccurrence::GetClusterDepth() const {
  return ObjectDepth(m_pattern, BehaviourGraphObject::BehaviourGraphObjectTypePattern, true);
}

void ConfigureRuleClusterPatternOccurrence::ResetCachedDataOnNextRule() {
  ConfigureRuleCluster::ResetCachedDataOnNextRule();
  m_rulesSorted = false;
}

bool ConfigureRuleClusterPatternOccurrence::EquivalentTo(const ConfigureRuleCluster* other) const {
  if (!ConfigureRuleCluster::EquivalentTo(other)) return false;
  return static_cast<const ConfigureRuleClusterPatternOccurrence*>(other)->m_pattern == m_pattern;
}

void ConfigureRuleClusterPatternOccurrence::SortRules() {
  if (m_rulesSorted || m_graph == nullptr) return;
  m_rulesSorted = true;
  struct Entry {
    int occurrence;
    double distance;
  };
  std::vector<Entry> entries;
  for (const ConfigureRule& rule : m_rules) entries.push_back({rule.GetPatternOccurrence(), -1.0});
  auto* grid = ObjectAs<RectangularPattern>(GraphPattern());
  if (grid == nullptr) return;

  // The occurrences of least depth. Each occurrence is judged on its own objects alone.
  int least = std::numeric_limits<int32_t>::max();
  std::vector<int> seeds;
  for (int occurrence = 0; occurrence < grid->GetOccurrenceCount(); ++occurrence) {
    std::vector<Object*> objects;
    grid->GetOccurrence(occurrence, objects, true);
    bool found = false;
    int depth = 0;
    for (Object* object : objects) {
      auto* reference = ObjectAs<Reference>(object);
      BehaviourNode* node =
          reference != nullptr ? m_graph->FindBehaviourNode(reference->GetRefDefPair()) : nullptr;
      if (node == nullptr) continue;
      depth = node->GetMinDepthFromSeed();
      if (depth <= least) {
        found = true;
        break;
      }
    }
    if (!found) continue;
    if (depth < least && depth != -1) {
      least = depth;
      seeds.clear();
    }
    seeds.push_back(occurrence);
  }

  for (Entry& entry : entries) {
    int x = 0, y = 0;
    if (seeds.empty() || !grid->GetXYFromOccurrenceNum(entry.occurrence, x, y)) continue;
    for (int seed : seeds) {
      int sx = 0, sy = 0;
      if (!grid->GetXYFromOccurrenceNum(seed, sx, sy)) continue;
      const double d = static_cast<double>((x - sx) * (x - sx) + (y - sy) * (y - sy));
      if (entry.distance < 0.0 || d < entry.distance) entry.distance = d;
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (std::fabs(a.distance - b.distance) >= 1e-8) return a.distance > b.distance;
    return a.occurrence < b.occurrence;
  });

  std::vector<ConfigureRule> sorted;
  for (const Entry& entry : entries) {
    if (sorted.size() == m_rules.size()) break;
    auto rule = std::find_if(m_rules.begin(), m_rules.end(), [&entry](const ConfigureRule& r) {
      return r.GetPatternOccurrence() == entry.occurrence;
    });
    if (rule != m_rules.end()) sorted.push_back(*rule);
  }
  m_rules.swap(sorted);
}

}  // namespace ZEMUNIT015
