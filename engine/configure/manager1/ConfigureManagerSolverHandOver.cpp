// The hand-over of the propagation's found data and rules to the solver, and what the manager
// fixes from the solver's answers: entities whose do-not-move rule was applied, plates with their
// layer faces, the operations' driven pairs, the tipping rules and points, and the rules or
// fixes that a blend radius change asks for an entity.
#include "configure/base/TippingData.h"
#include "configure/manager1/ConfigureManager.h"
#include "foundation/Vec.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// RemoveTippingPoints sets this status on a record's do-not-move rule once it has asked the solver
// to drop that record's points.
constexpr int32_t kRuleRemovedStatus = 3;

// The found level is left open here; AddRule stamps it when the rule is added.
ConfigureRule DoNotMoveRule(const RefDefPair& pair) {
  return ConfigureRule(pair, ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), -1, RuleData::CSysRuleTypeNone,
                       RuleData::PatternRuleTypeNone);
}

}  // namespace

// The solver's code becomes the configure result on failure, so a caller that gets false can stop
// without reporting the reason itself.
bool ConfigureManager::AddFoundDataToSolver(bool deferBonds) {
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  if (m_solver->AddFoundData(m_foundData, deferBonds, &code)) return true;
  SetConfigureResult(code);
  return false;
}

// Hands over the whole rule list, then reads back which rules were solved. Solved do-not-move
// rules become fixed references. The keep-rigid loop stands outside the check on added, so
// thickness faces receive their solved state even when AddRules answers false.
bool ConfigureManager::AddFoundRulesToSolver() {
  const bool added = m_solver->AddRules(m_rules, Solver::RuleUpdateBehaviourNone);
  if (added) {
    for (const ConfigureRule& rule : m_rules.GetRuleVector()) {
      if (rule.GetType() != ZEM::RuleTypeDoNotMove || !rule.WasSolved(m_solver)) continue;
      const RefDefPair pair = rule.GetRefDefPair();
      GeometrySubtype subtype = static_cast<GeometrySubtype>(0);
      rule.GetRefDefGeometrySubType(pair, subtype);
      // A rule with a subtype holds just a part of the geometry, such as the axis rule that
      // FixEntity makes for a blend. Fixing the whole reference for it would also freeze the
      // radius.
      if (subtype != 0) continue;
      if (KWMUtils::ItemIsPlate(m_interaction->GetVersion(), pair.first))
        FixPlateLayerFaces(pair.first);
      else
        m_fixedReferences.AddFixedByConfigure(pair);
    }
  }
  for (const ConfigureRule& rule : m_rules.GetRuleVector()) {
    if (rule.GetType() != ZEM::RuleTypeKeepRigid) continue;
    const bool solved = rule.WasSolved(m_solver);
    const int32_t face = rule.GetLXEntity();
    if (m_interaction->FaceIsThicknessFace(face))
      Interaction::SetRigidIfPossibleThicknessFace(m_interaction, face, solved);
  }
  return added;
}

void ConfigureManager::AddOperationFixedReferences() {
  std::vector<RefDefPair> driven;
  m_operationsManager->GetRefDefPairsToFix(driven);
  for (const RefDefPair& pair : driven) m_fixedReferences.AddFixedByConfigure(pair);
}

// Fixes the faces of both sides and then records the plate here and in the interaction. The plate
// is recorded even if no layer faces come back.
void ConfigureManager::FixPlateLayerFaces(int32_t plate) {
  std::vector<int32_t> side1, side2;
  ZEM::ResultType error = ZEM::ResultTypeFailure;
  KWMUtils::PlateAskLayerFacesBySide(m_interaction->GetVersion(), plate, &side1, &side2, &error);
  for (const std::vector<int32_t>* side : {&side1, &side2})
    for (int32_t face : *side) m_fixedReferences.AddFixedByConfigure(RefDefPair(face, nullptr));
  m_fixedPlates.insert(plate);
  Interaction::AddFixedPlate(m_interaction, plate);
}

// FixPlateLayerFaces puts the plate into m_fixedPlates, so a repeated call returns at the first
// test. Without that test the plate would get a second found datum and raise the pass count again.
void ConfigureManager::FixPlate(int32_t plate, int level) {
  if (m_fixedPlates.count(plate) != 0) return;
  ConfigureFoundData datum(ConfigureFoundDataTypePlate, plate, false, level);
  datum.GetPlateData().SetWasFoundViaLayerFace(true);
  datum.SetIsFixedEntity(true);
  m_foundData.AddData(datum);
  FixPlateLayerFaces(plate);
  RecordWholePlateDependency(plate, level);
  ++m_propagationPassCount;
}

void ConfigureManager::ProcessPotentialFixedPlates(int level) {
  std::vector<std::pair<int, int>> entries;
  // The entries are copied out first, so RemovePlate can change m_potentialFixedPlates while the
  // loop runs.
  m_potentialFixedPlates.GetPlates(entries);
  for (const auto& [plate, found] : entries) {
    // Takes plates met before this level: at level 3 a plate recorded at 2 is fixed with level 2,
    // while one recorded at 3 waits.
    if (plate == 0 || found >= level) continue;
    FixPlate(plate, found);
    if (!m_handlingComplexFeatures) m_potentialFixedPlates.RemovePlate(plate);
  }
}

// Gives each entity that may move a do-not-move rule and notes in its record whether the solver
// solved it. The found data must reach the solver before the rules. RemoveTippingPoints relies on
// the rulePosition and ruleSolved values set here, so it has to run afterwards on the same
// records.
bool ConfigureManager::FixTippingEntities(std::vector<TippingData>& records) {
  if (records.empty()) return true;
  if (!AddFoundDataToSolver(false)) return false;
  int added = 0;
  for (TippingData& record : records) {
    record.rulePosition = -1;
    if (!record.entityMayMove) continue;
    ConfigureRule rule = DoNotMoveRule(RefDefPair(record.entity, nullptr));
    rule.SetFoundLevel(m_propagationLevel);
    int position = -1;
    AddRule(rule, position, nullptr);
    record.rulePosition = position;
    ++added;
  }
  if (added == 0) return true;
  const bool answer = AddFoundRulesToSolver();
  if (answer) {
    const std::vector<ConfigureRule>& rules = m_rules.GetRuleVector();
    for (TippingData& record : records)
      if (record.rulePosition >= 0 && record.rulePosition < static_cast<int>(rules.size()) &&
          rules[record.rulePosition].WasSolved(m_solver))
        record.ruleSolved = true;
  }
  return answer;
}

bool ConfigureManager::RemoveTippingPoints(std::vector<TippingData>& records) {
  // Every record is walked; one failed removal makes the answer false.
  bool state = true;
  std::deque<ConfigureFoundData>& data = m_foundData.GetDataVector();
  for (TippingData& record : records) {
    // A solved rule already holds the entity in place, so its tipping points stay.
    if (record.ruleSolved || !record.tippingAllowed) continue;
    std::vector<TippingPointData*> points;
    for (int index : record.tippingPointIndices)
      if (index >= 0 && index < static_cast<int>(data.size()))
        points.push_back(&data[index].GetTippingPointData());
    if (points.empty()) continue;
    const bool removed = m_solver->RemoveTippingPoints(points);
    state = state && removed;
    const std::vector<ConfigureRule>& rules = m_rules.GetRuleVector();
    if (record.rulePosition >= 0 && record.rulePosition < static_cast<int>(rules.size()))
      m_solver->SetConfigureRuleStatus(rules[record.rulePosition], kRuleRemovedStatus);
    // The defining references are collected before Destroy, while the vertex can still be asked
    // for them, and are queued instead of deleted. Clearing the pointer keeps later users of the
    // record away from the destroyed vertex.
    if (removed && record.kind == 3 && record.tippingVirtualVertex != nullptr) {
      for (Reference* reference : record.tippingVirtualVertex->GetDefiningReferenceArray())
        m_referencesToDelete.insert(reference);
      record.tippingVirtualVertex->Destroy();
      record.tippingVirtualVertex = nullptr;
    }
  }
  return state;
}

// Overwrites the level a caller has set: a rule marked 2 goes to the base class with 5 when
// m_propagationLevel is 5.
bool ConfigureManager::AddRule(const ConfigureRule& rule, int& position, bool* addedRedundant) {
  ConfigureRule found = rule;
  found.SetFoundLevel(m_propagationLevel);
  return ConfigureManagerBase::AddRule(found, position, addedRedundant);
}

// Acts on a tag that has an entry in the map and is not yet marked made. The two parts below are
// not exclusive: an entry with both blends and a blend of its own goes through both.
void ConfigureManager::FixEntity(int32_t tag) {
  const auto found = m_blendRadiusChangeRuleFaces.find(tag);
  if (found == m_blendRadiusChangeRuleFaces.end() || found->second.made) return;
  BlendRadiusChangeRuleData& data = found->second;
  const RefDefPair pair(tag, nullptr);
  if (!data.blends.empty()) {
    if (!data.onChain) {
      if (!m_fixedReferences.IsFixed(pair)) {
        int position = -1;
        AddRule(DoNotMoveRule(pair), position, nullptr);
      }
    } else {
      // On a chain the face is fixed directly and entered as found data at level 0, with no rule
      // for the solver to judge.
      m_fixedReferences.AddFixedByConfigure(pair);
      m_foundData.AddData(ConfigureFoundData(ConfigureFoundDataTypeFixedEntity, tag, false, 0));
    }
    data.made = true;
  }
  if (data.blend != 0) {
    // The blend's axis stays; its radius is free to change.
    ConfigureRule rule = DoNotMoveRule(pair);
    rule.SetRefDefGeometrySubType(pair, GeometrySubtypeAxis);
    int position = -1;
    AddRule(rule, position, nullptr);
    data.made = true;
  }
}

void ConfigureManager::MergeDependentChains() {
  for (const std::vector<int>& group : m_dependentChains) m_connections->MergeDependentChains(group);
}

}  // namespace ZEMUNIT015
