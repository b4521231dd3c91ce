// What a configure found and applied, carried over into the session's persistent found data
// and rules once the solver has them.
#include <algorithm>

#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/OffsetData.h"
#include "configure/base/ReblendChain.h"
#include "configure/base/ReblendChainArray.h"
#include "foundation/Assertions.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

bool IsHandledKind(int kind) {
  switch (kind) {
    case ConfigureFoundDataTypeFeature:
    case ConfigureFoundDataTypeRelation:
    case ConfigureFoundDataTypeShell:
    case ConfigureFoundDataTypeOffset:
    case ConfigureFoundDataTypeVirtualVertex:
    case ConfigureFoundDataTypeRPFUnder:
    case ConfigureFoundDataTypeEquivalenceClass:
    case ConfigureFoundDataTypeCoplaxisPlane:
    case ConfigureFoundDataTypeChamferChain:
      return true;
    default:
      return false;
  }
}

bool IsOffsetKind(int kind) {
  return kind == ConfigureFoundDataTypeShell || kind == ConfigureFoundDataTypeOffset;
}

// The found data of an object the operation or the configure brought in: marked found at level
// 0, or made. Answers the record when it was made.
FoundData* MarkOrCreate(Interaction* session, FoundData* existing, ZEM::FoundDataType type,
                        Object* object) {
  if (existing != nullptr) {
    existing->SetFoundInLastConfigure(true);
    existing->SetFoundLevel(0);
    return nullptr;
  }
  return FoundData::Create(session, type, ZEM::FoundDataStateApply, object, 0, true);
}

FoundData* FoundDataOf(Object* object) {
  if (auto* relation = dynamic_cast<Relation*>(object)) return relation->GetFoundData();
  if (auto* cls = dynamic_cast<EquivalenceClass*>(object)) return cls->GetFoundData();
  return nullptr;
}

}  // namespace

bool ConfigureManagerBase::CreateOrUpdateFoundData(const ConfigureFoundData& datum,
                                                   std::set<int32_t>& reblendFaces,
                                                   std::vector<ConfigureFoundData>& deferred) {
  const int kind = datum.GetType();
  if (!IsHandledKind(kind)) return true;
  bool inSolver = false;
  bool impure = true;
  const bool answer = IsFoundDataInSolver(datum, inSolver, impure);
  if (!inSolver) {
    if (IsOffsetKind(kind)) deferred.push_back(datum);
    return answer;
  }

  if (FoundData* existing = FindExistingFoundData(datum)) {
    if (existing->GetFoundInLastConfigure()) {
      Assertions::Check(false, "a second found datum for one persistent record");
      if (kind == ConfigureFoundDataTypeEquivalenceClass && !datum.IsHeadReferenceOnly() &&
          datum.GetFoundLevel() < existing->GetFoundLevel())
        existing->SetFoundLevel(datum.GetFoundLevel());
    } else {
      existing->SetFoundInLastConfigure(true);
      existing->SetFoundLevel(datum.GetFoundLevel());
    }
    existing->SetIsImpure(impure);
  } else if (FoundData* made = FoundData::CreateFromConfigureFoundData(m_interaction, datum)) {
    int32_t key = 0;
    if (kind == ConfigureFoundDataTypeFeature || kind == ConfigureFoundDataTypeRPFUnder)
      key = datum.GetEntityTag();
    else if ((kind == ConfigureFoundDataTypeVirtualVertex ||
              kind == ConfigureFoundDataTypeEquivalenceClass) &&
             made->GetZEMObject() != nullptr)
      key = made->GetZEMObject()->GetTag();
    if (key != 0) m_existingFoundData[key].insert(made);
    made->SetIsImpure(impure);
  }

  if (IsOffsetKind(kind)) {
    std::vector<int32_t> faces;
    datum.GetOffsetData().GetAllFaces(faces);
    for (int32_t face : faces) {
      std::vector<const ReblendChain*> chains;
      GetReblendChainData().ContainsTagAsBlendUnder(face, chains);
      for (const ReblendChain* chain : chains) {
        std::vector<int32_t> blends;
        chain->GetBlendFaces(&blends);
        reblendFaces.insert(blends.begin(), blends.end());
      }
    }
  }
  return answer;
}

bool ConfigureManagerBase::CreateOrUpdateFoundDataAndRules() {
  std::set<int32_t> reblendFaces;
  std::vector<ConfigureFoundData> deferred;
  // By index: the array may grow while its records are handled.
  for (size_t i = 0; i < m_foundData.GetDataVector().size(); ++i) {
    const ConfigureFoundData datum = m_foundData.GetDataVector()[i];
    if (!CreateOrUpdateFoundData(datum, reblendFaces, deferred)) return false;
  }

  for (const ConfigureFoundData& datum : deferred) {
    std::vector<int32_t> faces;
    datum.GetOffsetData().GetAllFaces(faces);
    const bool onReblend = std::any_of(faces.begin(), faces.end(),
                                       [&](int32_t face) { return reblendFaces.count(face) != 0; });
    if (!onReblend) continue;
    if (FoundData* existing = FindExistingFoundData(datum)) {
      existing->SetFoundInLastConfigure(true);
      existing->SetFoundLevel(datum.GetFoundLevel());
    } else {
      FoundData::CreateFromConfigureFoundData(m_interaction, datum);
    }
  }

  // Every handler's answer counts: a later success never clears an earlier failure.
  bool answer = true;
  for (size_t i = 0; i < m_rules.GetRuleVector().size(); ++i) {
    ConfigureRule rule = m_rules.GetRuleVector()[i];
    if (!rule.IsExternallyVisible()) {
      if (rule.GetInternalRuleType() == RuleData::InternalRuleTypeAxisLockingComposite)
        answer = CreateOrUpdateAxisLockingCompositeRules(rule) && answer;
      else if (rule.GetInternalRuleType() == RuleData::InternalRuleTypeDualConditionTippingComposite)
        answer = CreateOrUpdateTippingCompositeRules(rule) && answer;
      continue;
    }
    bool active = false;
    if (!GetRuleInSolverStatus(rule, active)) answer = false;
    Rule* existing = FindExistingRule(rule);
    if (existing == nullptr) {
      if (!active) continue;
      bool applied = false;
      WasRuleApplied(rule, active, applied);
      if (!applied) continue;
      bool solved = false;
      WasRuleSolved(rule, active, solved);
      Rule::CreateFromConfigureRule(m_interaction, rule, solved);
    } else {
      existing->SetFoundInLastConfigure(rule.IsUserDefined() ? active && rule.WasFound() : active);
      bool solved = false;
      WasRuleSolved(rule, active, solved);
      existing->SetAppliedInLastConfigure(solved);
    }
  }
  if (!answer) return false;

  if (m_operationsManager != nullptr) {
    for (Relation* relation : m_operationsManager->GetRelationsAdded())
      MarkOrCreate(m_interaction, relation->GetFoundData(), ZEM::FoundDataTypeRelation, relation);
    for (Object* object : m_operationsManager->GetEvaluatedObjects())
      MarkOrCreate(m_interaction, FoundDataOf(object), ZEM::FoundDataTypeEquivalenceClass, object);
  }
  for (EquivalenceClass* cls : m_madeEquivalenceClasses)
    if (FoundData* made = MarkOrCreate(m_interaction, cls->GetFoundData(),
                                       ZEM::FoundDataTypeEquivalenceClass, cls))
      made->SetIsImpure(false);
  for (Relation* relation : m_madeRelations)
    if (FoundData* made = MarkOrCreate(m_interaction, relation->GetFoundData(),
                                       ZEM::FoundDataTypeRelation, relation))
      made->SetIsImpure(false);
  return true;
}

}  // namespace ZEMUNIT015
