/*
 * Ties a configure to its session, update manager and solver, and screens the found data and rules
 * offered to it. Construction registers the manager and makes the model data cache; destruction
 * undoes both. Each new datum or rule is checked against persistent records from earlier
 * configures, and one that was relaxed there holds it back. A rule is first exchanged for an
 * equivalent one, sought through offsets, then coincident controls, then equivalence classes, so
 * that the rule array holds one rule and notes the other as redundant.
 */
#include "configure/base/ConfigureManagerBase.h"

#include <cmath>

#include "configure/base/CoincidentControlData.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/OffsetData.h"
#include "configure/base/OffsetDataArray.h"
#include "finders/identify/ModelDataCache.h"
#include "foundation/Assertions.h"
#include "foundation/ZEMBody.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

ConfigureManagerBase::ConfigureManagerBase(Interaction* interaction, UpdateManager* updateManager,
                                           OperationsManager* operationsManager)
    : m_interaction(interaction),
      m_updateManager(updateManager),
      m_operationsManager(operationsManager),
      m_foundData(interaction),
      m_ortholockFaceExcluder(interaction) {
  // The solver is reached through the update manager, so without one m_solver keeps its null
  // default.
  if (m_updateManager != nullptr) {
    m_solver = m_updateManager->GetSolver();
    if (m_solver != nullptr) m_solver->SetConfigureManager(this);
    m_updateManager->SetConfigureManager(this);
  }
  m_interaction->MakeModelDataCache(true, true);
}

ConfigureManagerBase::~ConfigureManagerBase() {
  // A second manager made before this one is deleted keeps its links.
  if (m_updateManager != nullptr && m_updateManager->GetConfigureManager() == this)
    m_updateManager->SetConfigureManager(nullptr);
  if (m_solver != nullptr && m_solver->GetConfigureManager() == this)
    m_solver->SetConfigureManager(nullptr);
  // The test attributes are read from the cache, so this block has to run before the cache is
  // deleted below.
  ModelDataCache* cache = m_interaction->GetModelDataCache(false);
  if (Interaction::IsTestAttributeCollectorActive() && cache != nullptr) {
    if (cache->HasSheetMetalBody()) Interaction::InsertTestAttribute("ConfiguredSheetMetalBody", true);
    if (cache->HasBlendData()) Interaction::InsertTestAttribute("ConfiguredBlends", true);
    if (cache->HasChamferData()) Interaction::InsertTestAttribute("ConfiguredChamfers", true);
  }
  m_interaction->DeleteModelDataCache();
  m_interaction->GetInfoCollector().SetGenericTimer(InfoCollector::kFindRPFSiblingFeaturesStage,
                                                    KWMUtils::GetFindRPFSiblingFeaturesTime());
}

// ---- Base bodies of the virtual interface ----

bool ConfigureManagerBase::AreEntitiesRigidTogether(const std::pair<int32_t, int32_t>&) {
  // A derived manager that can be asked this has to override it, because the base asserts before
  // answering false.
  Assertions::Check(false, "AreEntitiesRigidTogether is answered by the algorithm");
  return false;
}

// The return value is true whatever the outcome; the answer is in applied, which is false when ask
// is false. WasRuleSolved is virtual, so overriding it changes this answer too.
bool ConfigureManagerBase::WasRuleApplied(const ConfigureRule& rule, bool ask, bool& applied) {
  bool solved = false;
  WasRuleSolved(rule, ask, solved);
  applied = ask && solved;
  return true;
}

bool ConfigureManagerBase::WasRuleSolved(const ConfigureRule& rule, bool ask, bool& solved) {
  solved = ask && rule.WasSolved(m_solver);
  return true;
}

// The two untyped pointers are ignored; the session supplies the version and the feature
// parameters, and an entity without parameters answers false.
bool ConfigureManagerBase::IsMultipleBodyFeatureEntity(void*, void*, int32_t entity) {
  // Only a body with plates has features over several plates to ask about.
  const ZEMBody body = m_interaction->EntityGetParentBody(entity);
  if (body.FindPlatesById(m_interaction->GetVersion(), 0, nullptr) == 0) return false;
  FeatureMultipleBodyParameters* parameters = m_interaction->GetFeatureMultipleBodyParameters(entity);
  if (parameters == nullptr) return false;
  // The toolkit names the feature it found; only the answer counts here.
  int32_t feature = 0;
  return KWMUtils::FeatsOfTypeForFace(m_interaction->GetVersion(), entity, *parameters, feature);
}

// Goes through the virtual three-argument overload, so an override of that one also governs this
// call. The position is dropped.
bool ConfigureManagerBase::AddRule(const ConfigureRule& rule) {
  int position = -1;
  return AddRule(rule, position, nullptr);
}

void ConfigureManagerBase::GetSeedData(std::vector<RefDefPair>& out) {
  out.clear();
  m_operationsManager->GetSeedData(out);
}

void ConfigureManagerBase::TestAddAndGetBonds() {
  if (m_solver != nullptr) m_solver->ProcessListsForAddBonds();
}

// ---- Found data ----

bool ConfigureManagerBase::TestAddFoundData(const ConfigureFoundData& datum) {
  // A head-only equivalence class skips the search for a persistent record, so a relaxed record
  // cannot hold it back.
  const bool headOnlyClass =
      datum.GetType() == ConfigureFoundDataTypeEquivalenceClass && datum.IsHeadReferenceOnly();
  if (!headOnlyClass) {
    const FoundData* existing = FindExistingFoundData(datum);
    if (existing != nullptr && existing->GetState() == ZEM::FoundDataStateRelax) return false;
  }
  return m_foundData.AddData(datum) >= 0;
}

// The key has to come out the same here as when the persistent records were filed, and 0 means
// there is none. Offsets and chamfer chains use their first element: side-1 faces {12, 15} give
// 12, while {15, 12} give 15, so order matters.
int32_t ConfigureManagerBase::ExistingFoundDataKey(const ConfigureFoundData& datum) const {
  const int kind = datum.GetType();
  switch (kind) {
    case ConfigureFoundDataTypeFeature:
    case ConfigureFoundDataTypeRPFUnder:
      return datum.GetEntityTag();
    case ConfigureFoundDataTypeRelation:
    case ConfigureFoundDataTypeVirtualVertex:
    case ConfigureFoundDataTypeEquivalenceClass:
    case ConfigureFoundDataTypeCoplaxisPlane:
      return datum.GetZEMObject() != nullptr ? datum.GetZEMObject()->GetTag() : 0;
    case ConfigureFoundDataTypeShell:
    case ConfigureFoundDataTypeOffset: {
      const std::vector<int32_t>& side1 = datum.GetOffsetData().GetSide1Faces();
      return side1.empty() ? 0 : side1.front();
    }
    case ConfigureFoundDataTypeChamferChain: {
      const std::vector<ChamferDataUnit>& chain = datum.GetChamferChainData();
      return chain.empty() ? 0 : chain.front().GetChamferEntity();
    }
    // These kinds assert, as do those above 37; other kinds without a case give 0 silently.
    case 25:
    case 28:
    case 31:
    case 33:
    case 36:
      Assertions::Check(false, "found data of this kind has no persistent record");
      return 0;
    default:
      if (kind > 37) Assertions::Check(false, "unknown found data kind");
      return 0;
  }
}

FoundData* ConfigureManagerBase::FindExistingFoundData(const ConfigureFoundData& datum) const {
  if (m_existingFoundData.empty()) return nullptr;
  const int32_t key = ExistingFoundDataKey(datum);
  if (key == 0) return nullptr;
  auto entry = m_existingFoundData.find(key);
  if (entry == m_existingFoundData.end() || entry->second.empty()) return nullptr;
  // A single record is accepted on its key alone, without comparing its contents.
  if (entry->second.size() == 1) return *entry->second.begin();
  Assertions::Check(false, "several persistent found data under one key");
  FoundData* match = nullptr;
  // Sides, thickness and alignment are rebuilt into an OffsetData to tell the records apart. The
  // loop does not stop at a match, so the last equal one in tag order wins, and null is returned
  // when none is equal.
  for (FoundData* candidate : entry->second) {
    std::vector<int> side1, side2;
    double thickness = 0.0;
    candidate->GetShellData(side1, side2, thickness);
    const OffsetData stored(side1, side2, thickness, candidate->GetAlignment());
    if (stored.IsEqual(datum.GetOffsetData())) match = candidate;
  }
  return match;
}

// ---- Rules ----

Rule* ConfigureManagerBase::FindExistingRule(const ConfigureRule& rule) const {
  auto entry = m_existingRules.find(rule);
  return entry == m_existingRules.end() ? nullptr : entry->second;
}

bool ConfigureManagerBase::IsRelaxedExistingRule(const ConfigureRule& rule) const {
  const Rule* existing = FindExistingRule(rule);
  return existing != nullptr && existing->GetState() == ZEM::RuleStateRelax;
}

// Answers true when a rule was stored or a redundant pairing recorded. Suppose A is stored and B
// is found equivalent to it: A is not stored again, B is recorded as redundant to A, and both the
// result and addedRedundant are true. If A's persistent rule is relaxed, neither happens.
bool ConfigureManagerBase::AddRule(const ConfigureRule& rule, int& position,
                                   bool* addedRedundant) {
  ConfigureRule equivalent = rule;
  bool added = false;
  bool redundant = false;
  if (FindEquivalentRule(rule, equivalent)) {
    const bool relaxed = IsRelaxedExistingRule(equivalent);
    if (!m_rules.GetRulePosition(equivalent, position) && !relaxed)
      added = m_rules.AddRule(equivalent, position);
    // The inequality keeps a rule from being recorded as redundant to itself.
    if (equivalent != rule && !relaxed) {
      m_rules.AddRedundantRule(equivalent, rule);
      added = true;
      redundant = true;
    }
  } else if (!IsRelaxedExistingRule(rule)) {
    if (!m_rules.GetRulePosition(rule, position)) added = m_rules.AddRule(rule, position);
  }
  if (addedRedundant != nullptr) *addedRedundant = redundant;
  return added;
}

bool ConfigureManagerBase::FindEquivalentRule(const ConfigureRule& rule,
                                              ConfigureRule& equivalent) {
  // A rule over several pairs has no single entity. With 0 no references are gathered below, so
  // the equivalence class step ends in false.
  const int32_t entity = rule.GetRefDefPairs().size() == 1 ? rule.GetLXEntity() : 0;

  std::vector<OffsetData*> offsets;
  if (GetOffsetDataArray().GetOffsetDataPointers(entity, &offsets)) {
    for (OffsetData* offset : offsets) {
      // Working on a copy leaves equivalent untouched when the match turns out not to be
      // interchangeable.
      ConfigureRule candidate = rule;
      if (offset->FindExistingRule(this, rule, candidate) &&
          AreRulesInterchangeable(candidate, rule)) {
        equivalent = candidate;
        return true;
      }
    }
  }

  const CoincidentControlData* control = nullptr;
  if (GetCoincidentControlDataArray().ContainsFace(entity, &control) && control != nullptr) {
    ConfigureRule candidate = rule;
    if (control->FindExistingRule(this, rule, candidate) &&
        AreRulesInterchangeable(candidate, rule)) {
      equivalent = candidate;
      return true;
    }
  }

  const RefDefPair pair = entity != 0 ? rule.GetRefDefPair() : RefDefPair(0, nullptr);
  std::vector<Reference*> references;
  if (entity != 0) m_interaction->FindInReferenceMap(pair.first, pair.second, references);
  const RuleData::InternalRuleType internal = rule.GetInternalRuleType();
  // Sharing through a class needs exactly one reference, and below exactly one class, so that the
  // choice is unambiguous. The three internal rule types listed never share this way.
  if (references.size() != 1 || internal == RuleData::InternalRuleTypeThicknessFacesRigidToPlate ||
      internal == RuleData::InternalRuleTypeThicknessFaceRigidToConnector ||
      internal == RuleData::InternalRuleTypeWrapCutRigidToConnector)
    return false;
  Reference* reference = references.front();
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  if (classes.size() != 1) return false;
  EquivalenceClass* cls = classes.front();
  // The head reference is exempt from the membership test; any other member whose membership is
  // relaxed does not share the class's rule.
  if (cls->GetHeadReference() != reference &&
      FoundDataMember::IsMembershipRelaxed(reference, cls))
    return false;

  // The first rule of a type met for a class is remembered and answers false, so the caller stores
  // it as itself. A later rule of that type on another member is offered the remembered one, which
  // is not replaced even if the two prove not interchangeable.
  std::map<ZEM::RuleType, ConfigureRule>& byType = m_classRules[cls->GetTag()];
  auto stored = byType.find(rule.GetType());
  if (stored == byType.end()) {
    byType.emplace(rule.GetType(), rule);
    return false;
  }
  // This overwrites equivalent even when the next line answers false, so a caller may use it only
  // after a true result.
  equivalent = stored->second;
  return equivalent != rule && AreRulesInterchangeable(equivalent, rule);
}

// Compares what two rules demand, not which entities they act on. The rule type is not compared
// here; the class lookup ensures it through its map by type.
bool ConfigureManagerBase::AreRulesInterchangeable(const ConfigureRule& a, const ConfigureRule& b) {
  if (a.GetIsForAsymmetricBond() != b.GetIsForAsymmetricBond()) return false;
  if (a.GetCSysRuleType() != b.GetCSysRuleType()) return false;
  const Vec da = a.GetTranslateDirOrAxis();
  const Vec db = b.GetTranslateDirOrAxis();
  // Each component must differ by less than 1e-8, so opposite directions do not match: z of 1 and
  // -1 differ by 2. The negated form also rejects NaN.
  if (!(std::fabs(da.x - db.x) < 1e-8) || !(std::fabs(da.y - db.y) < 1e-8) ||
      !(std::fabs(da.z - db.z) < 1e-8))
    return false;
  if (a.GetIsHardRule() != b.GetIsHardRule()) return false;
  const auto& ra = a.GetRefDefPairs();
  const auto& rb = b.GetRefDefPairs();
  if (ra.size() != rb.size()) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  // Pairs are matched by position, so the same pairs in another order can fail. The second members
  // must be identical, while the entities may differ as long as their geometry classes agree.
  for (size_t i = 0; i < ra.size(); ++i) {
    if (ra[i].second != rb[i].second) return false;
    if (lx.EntityAskGeometryClass(ra[i].first.first) !=
        lx.EntityAskGeometryClass(rb[i].first.first))
      return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
