// The configure rules that hold a coordinate system stored on an entity, and the rules that a
// procedural feature's callback made.
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureRuleClusterRPFCsysRules.h"
#include "model/structure/CSysAttribData.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

// Collects rules from two independent sources, the attribute stored on the entity and a pending
// replacement in the solver, then adds them and groups them in one cluster. The attribute counts
// only if it can be read, is of the axis locking type, and either the coordinate system is already
// known or the data validates against the replaced entity. With both axis flags set and a
// replacement pending, four rules result; with neither source, no cluster is made. The other two
// methods only forward their arguments, one to this method and one to the mapping of existing
// rules.
void ConfigureManagerBase::GenerateCoordinateSystemRules(int32_t tag, int32_t replacedEntity,
                                                         int position) {
  std::vector<ConfigureRule> rules;
  const auto add = [&](ZEM::RuleType type, RuleData::CSysRuleType csys) {
    ConfigureRule rule(RefDefPair(tag, nullptr), type, Vec(), position, csys,
                       RuleData::PatternRuleTypeNone);
    // These rules are internal to the configure, so they are kept out of external view.
    rule.SetIsExternallyVisible(false);
    rules.push_back(rule);
  };

  const int32_t attrib = CoordinateSystem::FindTagFromAttribute(m_interaction, tag);
  if (attrib != 0) {
    CSysAttribData data(attrib, m_interaction);
    if (data.ReadAttributeData() &&
        (m_interaction->FindCoordinateSystem(tag, nullptr) != nullptr ||
         data.ValidateData(replacedEntity)) &&
        data.constrainingType == ZEM::CoordinateSystemConstrainingTypeAxisLocking) {
      // The stored z axis holds the system in place, the stored x axis its turn about it.
      if (data.zFlag != 0) {
        add(ZEM::RuleTypeDoNotMove, RuleData::CSysRuleTypeZAxis);
        add(ZEM::RuleTypeDoNotRotate, RuleData::CSysRuleTypeZAxis);
      }
      if (data.xFlag != 0) add(ZEM::RuleTypeDoNotRotate, RuleData::CSysRuleTypeXAxis);
    }
  }

  ReplacementLookup* lookup = m_solver != nullptr ? m_solver->GetReplacementLookup() : nullptr;
  int32_t replacement = 0;
  // Does not depend on the attribute, so an entity without one can still get the origin rule. A
  // null solver or lookup, or a zero replacement, adds nothing.
  if (lookup != nullptr && lookup->IsBeingReplaced(replacedEntity, &replacement, nullptr) &&
      replacement != 0)
    add(ZEM::RuleTypeTranslateInDir, RuleData::CSysRuleTypeOrigin);

  if (rules.empty()) return;
  for (const ConfigureRule& rule : rules) AddRule(rule);
  DefineRuleCluster(new ConfigureRuleClusterRPFCsysRules(
      ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_RPFCsys, rules, tag));
}

void ConfigureManagerBase::GenerateRigidFeatureCSysRules(int32_t feature, int32_t owner,
                                                         int level) {
  GenerateCoordinateSystemRules(feature, owner, level);
}

void ConfigureManagerBase::AddProceduralFeatureRules(const std::vector<Rule*>& rules,
                                                     bool propagationEnabled, int level) {
  // The propagation flag arrives as the found flag, so it is stamped on each of these rules and on
  // the user-defined ones added to the configure.
  MapExistingRules(rules, propagationEnabled, level);
}

}  // namespace ZEMUNIT015
