// The persistent found data, memberships and rules of earlier configures, indexed before a
// configure looks at the model, and the persistent rules behind composite rules after the solve.
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/OffsetData.h"
#include "foundation/Assertions.h"
#include "model/base/Reference.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// Rebuilds three indexes from the session's persistent objects and resets their found flags, so
// that a configure can match its results against earlier ones. Rule mapping only adds to its
// index, which lets procedural feature rules join after this reset. After the solve, the composite
// methods carry solver results back to persistent rules, updating those that exist and creating
// those that were applied but have no counterpart.
void ConfigureManagerBase::MapExistingFoundDataAndRules() {
  m_existingFoundData.clear();
  m_existingRules.clear();
  m_existingMembers.clear();

  for (FoundData* record : m_interaction->GetFoundDataRecords()) {
    record->SetFoundInLastConfigure(false);
    std::vector<int32_t> keys;
    const ZEM::FoundDataType kind = record->GetType();
    // The first matching source decides the keys: an attached object wins over shell, chamfer or
    // single-entity data. A shell with sides 4, 5 and 9 is filed under all three keys, and one key
    // can hold several records. A record that yields no key is left out of the index, though its
    // flag was still reset.
    if (record->GetZEMObject() != nullptr) {
      keys.push_back(record->GetZEMObject()->GetTag());
    } else if (kind == ZEM::FoundDataTypeShell || kind == ZEM::FoundDataTypeOffset) {
      std::vector<int> side1, side2;
      double thickness = 0.0;
      record->GetShellData(side1, side2, thickness);
      keys.insert(keys.end(), side1.begin(), side1.end());
      keys.insert(keys.end(), side2.begin(), side2.end());
    } else if (kind == ZEM::FoundDataTypeChamferChain) {
      for (const ChamferDataUnit& chamfer : record->GetChamferChain())
        keys.push_back(chamfer.GetChamferEntity());
    } else if (record->GetFoundEntity() != 0) {
      keys.push_back(record->GetFoundEntity());
    }
    for (int32_t key : keys) m_existingFoundData[key].insert(record);
  }

  for (FoundDataMember* member : m_interaction->GetFoundDataMembers()) {
    if (!Assertions::Check(member->GetMember() != nullptr, "found data member without member"))
      continue;
    // If two members share a tag, the later one replaces the earlier.
    m_existingMembers[member->GetMember()->GetTag()] = member;
  }

  MapExistingRules(m_interaction->GetRules(), false, -1);
}

void ConfigureManagerBase::MapExistingRules(const std::vector<Rule*>& rules, bool found,
                                            int foundLevel) {
  for (Rule* rule : rules) {
    // Set before the checks below, so rules that are then skipped carry the flag as well.
    rule->SetFoundInLastConfigure(found);
    bool usable = true;
    for (Reference* reference : rule->GetReferences()) {
      if (!Assertions::Check(reference != nullptr, "rule with a null reference") ||
          reference->GetIsDangling()) {
        usable = false;
        break;
      }
    }
    // One null or dangling reference is enough to keep the whole rule out of the index.
    if (!usable || !rule->IsValid(nullptr)) continue;

    std::vector<RefDefPair> pairs;
    for (Reference* reference : rule->GetReferences()) pairs.push_back(reference->GetRefDefPair());
    ConfigureRule built(pairs, rule->GetType(), rule->GetDirection(), foundLevel,
                        RuleData::CSysRuleTypeNone);
    for (Reference* reference : rule->GetReferences()) {
      ZEM::ReferenceSubtype subtype = ZEM::ReferenceSubtypeBoundary;
      rule->GetReferenceSubtype(reference, subtype);
      // Only centre and axis are carried over; other subtypes leave the built rule at its default.
      // This must precede the indexing, as the built rule is the key.
      if (subtype == ZEM::ReferenceSubtypeCentre || subtype == ZEM::ReferenceSubtypeAxis)
        built.SetRefDefGeometrySubType(reference->GetRefDefPair(),
                                       static_cast<GeometrySubtype>(subtype));
    }
    // Stored before the user-defined and found marks are set, so the key carries neither. An equal
    // later rule takes over the entry.
    m_existingRules[built] = rule;

    // Applied application-defined rules also take part in this configure, each in its own cluster;
    // the others are only indexed for matching.
    if (rule->IsApplicationDefined() && rule->GetState() == ZEM::RuleStateApply) {
      built.SetUserDefined(true);
      built.SetFound(found);
      int position = -1;
      m_rules.AddRule(built, position);
      DefineRuleCluster(
          new ConfigureRuleCluster(ConfigureRuleCluster::RuleBehaviourClassUserDefined, built));
    }
  }
}

// Treats the do-not-move rules that share a reference with the composite as its members. Whether
// they are active is read from the composite, but whether they were applied and solved is asked
// for each member rule itself. A failed status query makes the result false without stopping the
// loop.
bool ConfigureManagerBase::CreateOrUpdateAxisLockingCompositeRules(const ConfigureRule& composite) {
  bool answer = true;
  for (const RuleData::RefDefGeometryPair& member : composite.GetRefDefPairs()) {
    // By index: creating persistent rules never adds configure rules, but the size is re-read.
    for (size_t i = 0; i < m_rules.GetRuleVector().size(); ++i) {
      const ConfigureRule rule = m_rules.GetRuleVector()[i];
      if (rule.GetType() != ZEM::RuleTypeDoNotMove ||
          rule.GetInternalRuleType() == RuleData::InternalRuleTypeAxisLockingComposite ||
          rule.GetRefDefPairs().empty() || rule.GetRefDefPair() != member.first)
        continue;
      bool active = false;
      if (!GetRuleInSolverStatus(composite, active)) answer = false;
      if (Rule* existing = FindExistingRule(rule)) {
        existing->SetFoundInLastConfigure(active);
        bool solved = false;
        WasRuleSolved(rule, active, solved);
        existing->SetAppliedInLastConfigure(solved);
      } else if (active) {
        bool applied = false;
        WasRuleApplied(rule, active, applied);
        if (applied) {
          bool solved = false;
          WasRuleSolved(rule, active, solved);
          ConfigureRule copy = rule;
          Rule::CreateFromConfigureRule(m_interaction, copy, solved);
        }
      }
    }
  }
  return answer;
}

// Unlike the axis locking case, members are found by stored position, and the composite's single
// solved result is written to all of them. If the composite is inactive or was not applied, the
// persistent rules stay as they are.
bool ConfigureManagerBase::CreateOrUpdateTippingCompositeRules(const ConfigureRule& composite) {
  bool active = false;
  const bool answer = GetRuleInSolverStatus(composite, active);
  if (!active) return answer;
  bool applied = false;
  WasRuleApplied(composite, active, applied);
  if (!applied) return answer;
  bool solved = false;
  WasRuleSolved(composite, active, solved);
  for (int32_t position : composite.GetCompositeRuleMemeberPositions()) {
    // Positions outside the rule vector are passed over: with 10 rules and positions 3, -1 and 12,
    // only rule 3 is handled.
    if (position < 0 || position >= static_cast<int32_t>(m_rules.GetRuleVector().size())) continue;
    ConfigureRule member = m_rules.GetRuleVector()[position];
    if (Rule* existing = FindExistingRule(member)) {
      existing->SetFoundInLastConfigure(active);
      existing->SetAppliedInLastConfigure(solved);
    } else {
      Rule::CreateFromConfigureRule(m_interaction, member, solved);
    }
  }
  return answer;
}

}  // namespace ZEMUNIT015
