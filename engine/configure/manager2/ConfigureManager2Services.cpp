// The manager's small services that the drag's path through the data expansion calls.
#include "configure/base/ConfigureRuleClusterBlendBehaviour.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/objects/Pattern.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// The entity's face-pattern positions grouped by pattern; the patterns that other stages handle
// (not solved sparsely, or under an all-rigid parent) go to the list.
void ConfigureManager2::CollectPatternsOfEntity(int entity, FacePatternPositionMap& positions,
                                                std::vector<Pattern*>& patterns, bool find) {
  PatternPositionSet found;
  GetPatternPositionsOfEntity(entity, found, patterns, find);
  for (const PatternPosition& position : found) positions[position.GetPattern()].insert(position);
}

// An entity under a blend whose radius changes stays where it is: one do-not-move rule, hard on a
// chain, in the behaviour cluster of each blend it serves; made once per configure.
void ConfigureManager2::FixEntity(int32_t tag) {
  const auto found = m_blendRadiusChangeRuleFaces.find(tag);
  if (found == m_blendRadiusChangeRuleFaces.end() || found->second.made) return;
  BlendRadiusChangeRuleData& data = found->second;
  data.made = true;
  ConfigureRule rule(RefDefPair(tag, nullptr), ZEM::RuleTypeDoNotMove, Vec(), -1,
                     RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  rule.SetIsHardRule(data.onChain);
  int position = -1;
  if (!AddRule(rule, position, nullptr)) return;
  std::vector<int32_t> blends = data.blends;
  if (data.blend != 0) blends.push_back(data.blend);
  for (int32_t blend : blends) {
    std::vector<ConfigureRule> rules{rule};
    DefineRuleCluster(new ConfigureRuleClusterBlendBehaviour(
        ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_BlendRadius, rules, blend));
  }
}

// A cone of the model itself keeps its place on its axis unless something already holds it
// there, it belongs to a listed body or the edit replaces it.
bool ConfigureManager2::ShouldPreventConeSlide(const RefDefPair& pair) {
  if (pair.second != nullptr) return false;
  if (GetInteraction()->GetLXUtils().TopolAskGeometryClass(pair.first) != LX_CLASS_cone)
    return false;
  if (m_slidePreventionEntities.count(pair.first) != 0) return false;
  if (IsEntityOnListedBody(pair.first, nullptr)) return false;
  return !UpdateManager::IsBeingReplaced(GetSolver(), pair.first);
}

}  // namespace ZEMUNIT015
