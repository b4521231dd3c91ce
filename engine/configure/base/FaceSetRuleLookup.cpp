#include "configure/base/FaceSetRuleLookup.h"

#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureRuleArray.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

bool FindExistingRuleOnFaces(ConfigureManagerBase* manager, const ConfigureRule& rule,
                             const std::vector<const std::vector<int32_t>*>& faceLists,
                             RuleTypeCache& cache, ConfigureRule& out) {
  if (manager == nullptr || rule.GetRefDefPairs().empty()) return false;
  const RefDefPair first = rule.GetRefDefPair();
  // A rule between instanced faces is not moved between the faces of a set.
  if (rule.GetRefDefPairs().size() >= 2 && first.second != nullptr &&
      manager->GetInteraction() != nullptr &&
      manager->GetInteraction()->GetLXUtils().EntityIsFace(rule.GetLXEntity()))
    return false;
  const ZEM::RuleType type = rule.GetType();
  auto cached = cache.find(type);
  if (cached != cache.end()) {
    out = cached->second;
    return true;
  }
  GeometrySubtype subtype = GeometrySubtypeNone;
  rule.GetRefDefGeometrySubType(first, subtype);
  ConfigureRuleArray& rules = manager->GetRules();
  for (const std::vector<int32_t>* faces : faceLists)
    for (int32_t face : *faces) {
      const RefDefPair pair(face, nullptr);
      ConfigureRule candidate(pair, type, rule.GetTranslateDirOrAxis(), rule.GetFoundLevel(),
                              RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
      candidate.SetRefDefGeometrySubType(pair, subtype);
      int position = -1;
      if (rules.GetRulePosition(candidate, position)) {
        out = rules.GetAddedRule(candidate);
      } else if (manager->FindExistingRule(candidate) != nullptr) {
        out = candidate;
      } else {
        continue;
      }
      cache.insert({type, out});
      return true;
    }
  return false;
}

}  // namespace ZEMUNIT015
