// The rules and clusters of a face pattern in the second configure: its directions kept, the
// corner occurrences of a grid kept in place while its spacing changes, or its spacing kept.
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterPatternOccurrence.h"
#include "configure/base/ConfigureRuleClusterPatternSpacing.h"
#include "configure/manager2/ConfigureManager2.h"
#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"
#include "solver/constructions/EntityPatternStarBase.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// A rule over the pattern itself, hidden from callers.
ConfigureRule HiddenPatternRule(Pattern* pattern, ZEM::RuleType type,
                                RuleData::PatternRuleType kind) {
  ConfigureRule rule(RefDefPair(pattern->GetTag(), nullptr), type, Vec(0, 0, 0), -1,
                     RuleData::CSysRuleTypeNone, kind);
  rule.SetIsExternallyVisible(false);
  return rule;
}

}  // namespace

// Adds the direction rules first, then either the corner rules or the spacing rules, never both
// for one call. The parent matters because the spacing behaviour is asked relative to it; null
// stands for a top-level pattern.
void ConfigureManager2::CreatePatternRuleClusters(Pattern* pattern, StructureObject* parent) {
  if (pattern == nullptr) return;
  EntityPatternStarBase* star = m_solver->GetEntityPatternStar(pattern);

  // A nested pattern: the rules of the child at the star's centre occurrence first.
  if (star != nullptr && pattern->GetMemberObjectType() == 1 &&
      pattern->GetStructureObjectBehaviour() ==
          std::make_pair(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1) &&
      pattern->GetOccurrenceCount() > 0) {
    // The centre is known only as a star element, so the occurrences are searched for the one that
    // owns it. The child is handled with this pattern as its parent, and the search ends at the
    // first match even if that occurrence is empty or holds no pattern.
    StarElement* centre = star->GetStarCentre();
    for (int i = 0; i < pattern->GetOccurrenceCount(); ++i) {
      if (star->GetStarElement(i) != centre) continue;
      std::vector<Object*> objects;
      pattern->GetOccurrence(i, objects, true);
      if (!objects.empty())
        if (auto* child = dynamic_cast<Pattern*>(objects.front()))
          CreatePatternRuleClusters(child, pattern);
      break;
    }
  }

  const ZEM::FacePatternSpacingBehaviourType spacing = pattern->GetSpacingBehaviour(parent);
  // Without a star, a pattern of fixed spacing still goes on, but only to get its direction rules:
  // the corner rules need changing spacing and the spacing rules need the star.
  if (star == nullptr && spacing != ZEM::FacePatternSpacingBehaviourTypeFixed) return;
  // Stays null for every other kind of pattern, which rules out both the direction and the corner
  // rules below.
  auto* rect = pattern->GetObjectType() == ZEM::ObjectTypeRectangularPattern
                   ? dynamic_cast<RectangularPattern*>(pattern)
                   : nullptr;
  const bool rigid = pattern->GetRigidOccurrences();

  // Its directions kept.
  if (rigid && rect != nullptr) {
    std::vector<ConfigureRule> rules;
    for (Reference* direction : {rect->GetXDirectionReference(), rect->GetYDirectionReference()}) {
      if (direction == nullptr) continue;
      rules.emplace_back(direction->GetRefDefPair(), ZEM::RuleTypeDoNotRotate, Vec(0, 0, 0), -1,
                         RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
      AddRule(rules.back());
    }
    // With both direction references missing there is no rule, and so no cluster is defined.
    if (!rules.empty())
      DefineRuleCluster(
          new ConfigureRuleCluster(ConfigureRuleCluster::RuleBehaviourClassPatternDirection, rules));
  }

  // The grid's corners kept in place while its spacing changes.
  OperationsManager* operations = GetOperationsManager();
  if (rigid && rect != nullptr && spacing == ZEM::FacePatternSpacingBehaviourTypeChange &&
      (operations == nullptr || !operations->IsFacePatternSpacingBeingEdited(pattern))) {
    // With 3 by 4 occurrences, 12 in all, this holds 0 and 11, then the occurrences at (2, 0) and
    // (0, 3). A single row of 5 has no further corners, so its two ends 0 and 4 are enough.
    std::vector<int> occurrences{0, pattern->GetOccurrenceCount() - 1};
    if (rect->GetXCount() - 1 > 0 && rect->GetYCount() - 1 > 0) {
      occurrences.push_back(rect->GetOccurrenceNum(rect->GetXCount() - 1, 0));
      occurrences.push_back(rect->GetOccurrenceNum(0, rect->GetYCount() - 1));
    }
    RuleData occurrenceRule(ZEM::RuleTypeDoNotMove, {RefDefPair(pattern->GetTag(), nullptr)},
                            Vec(0, 0, 0), RuleData::CSysRuleTypeNone,
                            RuleData::PatternRuleTypeDoNotMoveOccurrence, nullptr);
    std::vector<ConfigureRule> rules;
    for (int occurrence : occurrences) {
      // One RuleData serves all corners, so the occurrence must be set before each rule is built
      // from it.
      occurrenceRule.SetPatternOccurrence(occurrence);
      rules.emplace_back(occurrenceRule);
      rules.back().SetIsExternallyVisible(false);
      AddRule(rules.back());
    }
    DefineRuleCluster(new ConfigureRuleClusterPatternOccurrence(pattern->GetTag(), rules));
    // Leaving here keeps the spacing rules out. Holding the spacing as well would contradict a
    // spacing that is meant to change.
    return;
  }

  // Its spacing kept.
  if (star == nullptr) return;
  // Both dimensions are requested before the choice, as either may be made by the call. The axis
  // spacing is asked for only when neither exists.
  const bool x = star->GetOrMakeXSpacingDim() != nullptr;
  const bool y = star->GetOrMakeYSpacingDim() != nullptr;
  std::vector<ConfigureRule> rules;
  // A pattern spaced in two directions gets two rules in one cluster; one spaced in a single
  // direction gets one rule of the matching kind.
  if (x && y) {
    rules.push_back(HiddenPatternRule(pattern, ZEM::RuleTypeKeepPatternSpacing,
                                      RuleData::PatternRuleTypeKeepXSpacing));
    rules.push_back(HiddenPatternRule(pattern, ZEM::RuleTypeKeepPatternSpacing,
                                      RuleData::PatternRuleTypeKeepYSpacing));
  } else {
    RuleData::PatternRuleType kind = RuleData::PatternRuleTypeNone;
    if (x) {
      kind = RuleData::PatternRuleTypeKeepXSpacing;
    } else if (y) {
      kind = RuleData::PatternRuleTypeKeepYSpacing;
    } else if (star->GetOrMakeAxisSpacingDim() != nullptr) {
      auto* circle = dynamic_cast<CircularPattern*>(pattern);
      // Axis spacing is kept only for an open circular pattern. A closed one, or a pattern that is
      // not circular, leaves without any spacing rule.
      if (circle == nullptr || circle->IsClosed()) return;
      kind = RuleData::PatternRuleTypeKeepAxis;
    } else {
      // No spacing dimension of any kind means there is nothing to keep.
      return;
    }
    rules.push_back(HiddenPatternRule(pattern, ZEM::RuleTypeKeepPatternSpacing, kind));
  }
  // The cluster takes the pattern's tag and the same rules that are then added one by one. It is
  // defined last, once its rules are known to the manager.
  auto* cluster = new ConfigureRuleClusterPatternSpacing(pattern->GetTag(), rules);
  for (const ConfigureRule& rule : rules) AddRule(rule);
  DefineRuleCluster(cluster);
}

}  // namespace ZEMUNIT015
