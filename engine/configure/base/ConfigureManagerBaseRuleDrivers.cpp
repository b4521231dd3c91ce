// The size-locking and unfixed-entity rule drivers run over the seeds and reached entities.
#include <initializer_list>

#include <lithocore/lx_tokens.h>

#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// Pairs with an instance are skipped, because FixEntity is given the entity alone.
void ConfigureManagerBase::ApplyRuleToUnfixedEntities(std::vector<RefDefPair>& pairs) {
  for (const RefDefPair& pair : pairs) {
    if (pair.second == nullptr) FixEntity(pair.first);
  }
}

// Adds a rule for each size lock that is switched on, fits the entity's geometry and is not
// already governed by a relation. Without options nothing is generated.
void ConfigureManagerBase::GenerateInternalFreedomRules(std::vector<RefDefPair>& pairs) {
  const ConfigureOptions* options = m_interaction->GetConfigureOptions();
  if (options == nullptr) return;
  struct Lock {
    int32_t geometryClass;
    bool on;
    std::initializer_list<ZEM::RelationType> suppressing;
    ZEM::RuleType rule;
  };
  // One row per lock, and a geometry class may have several. A torus with both locks on and an
  // equal radius relation loses the radius rule but still gets the minor radius rule.
  const Lock locks[] = {
      {LX_CLASS_cyl, options->GetLockCylinderRadius(),
       {ZEM::RelationTypeRadius, ZEM::RelationTypeEqualRadius}, ZEM::RuleTypeKeepRadius},
      {LX_CLASS_circle, options->GetLockCircleRadius(),
       {ZEM::RelationTypeRadius, ZEM::RelationTypeEqualRadius}, ZEM::RuleTypeKeepRadius},
      {LX_CLASS_sphere, options->GetLockSphereRadius(),
       {ZEM::RelationTypeRadius, ZEM::RelationTypeEqualRadius}, ZEM::RuleTypeKeepRadius},
      {LX_CLASS_torus, options->GetLockTorusRadius(),
       {ZEM::RelationTypeRadius, ZEM::RelationTypeEqualRadius}, ZEM::RuleTypeKeepRadius},
      {LX_CLASS_torus, options->GetLockTorusMinorRadius(), {ZEM::RelationTypeMinorRadius},
       ZEM::RuleTypeKeepMinorRadius},
      {LX_CLASS_ellipse, options->GetLockEllipseRadius(), {ZEM::RelationTypeRadius}, ZEM::RuleTypeKeepRadius},
      {LX_CLASS_ellipse, options->GetLockEllipseMinorRadius(), {ZEM::RelationTypeMinorRadius},
       ZEM::RuleTypeKeepMinorRadius},
      {LX_CLASS_cone, options->GetLockConeHalfAngle(), {ZEM::RelationTypeRadius},
       ZEM::RuleTypeKeepHalfAngle},
  };
  // With all locks off this returns before any entity is tested or marked as handled.
  bool any = false;
  for (const Lock& lock : locks) any = any || lock.on;
  if (!any) return;

  LXUtils& lx = m_interaction->GetLXUtils();
  for (RefDefPair& pair : pairs) {
    if (!ShouldGenerateInternalFreedomRule(pair)) continue;
    // Marked before the locks are looked at, so a repeated pair is handled once, even if no rule
    // came of it the first time.
    m_internalFreedomEntities.insert(pair.first);
    const int32_t geometryClass = lx.EntityAskGeometryClass(pair.first);
    for (const Lock& lock : locks) {
      // No break follows a match, so the second row of a torus or an ellipse is reached too.
      if (lock.geometryClass != geometryClass || !lock.on) continue;
      bool suppressed = false;
      for (ZEM::RelationType type : lock.suppressing)
        suppressed = suppressed || m_interaction->HasRelations(pair.first, type, nullptr);
      if (suppressed) continue;
      ConfigureRule rule(pair, lock.rule, Vec(), -1, RuleData::CSysRuleTypeNone,
                         RuleData::PatternRuleType(0));
      int position = -1;
      bool redundant = false;
      // A cluster is defined only for a rule that was accepted and is not redundant, so redundant
      // rules get no size-locking cluster here.
      if (AddRule(rule, position, &redundant) && !redundant)
        DefineRuleCluster(
            new ConfigureRuleCluster(ConfigureRuleCluster::RuleBehaviourClassSizeLocking, rule));
    }
  }
}

}  // namespace ZEMUNIT015
