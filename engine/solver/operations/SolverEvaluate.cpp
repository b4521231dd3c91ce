#include "solver/operations/SolverEvaluate.h"

#include "configure/base/ConfigureOptions.h"
#include "foundation/Assertions.h"
#include "foundation/Orderings.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/EqualDistanceValue.h"
#include "solver/operations/BendRadiusChangeData.h"
#include "solver/operations/BendRadiusChangeDataLessThan.h"

namespace ZEMUNIT015 {

namespace {

bool UsesSecondAlgorithm(Interaction* session) {
  const ConfigureOptions* options = session != nullptr ? session->GetConfigureOptions() : nullptr;
  return options != nullptr && options->GetConfigureAlgorithm() == ZEM::ConfigureAlgorithm2;
}

}  // namespace

SolverEvaluate::SolverEvaluate(Interaction* session, EquivalenceClass* equivalenceClass)
    : SolverOperation(session), m_equivalenceClass(equivalenceClass) {}

SolverEvaluate::SolverEvaluate(Interaction* session, Relation* relation)
    : SolverOperation(session), m_relation(relation) {}

SolverEvaluate::SolverEvaluate(Interaction* session, Relation* relation, double value)
    : SolverOperation(session) {
  if (session == nullptr || relation == nullptr) return;
  m_relationsAndValues[relation] = value;
  m_signs[relation] = 1;
}

SolverEvaluate::SolverEvaluate(Interaction* session, const std::vector<Relation*>& relations)
    : SolverOperation(session) {
  if (session == nullptr || relations.empty() || relations.front() == nullptr) return;
  const double first = relations.front()->GetValue();
  for (Relation* relation : relations) {
    if (relation == nullptr) continue;
    const double value = relation->GetValue();
    m_relationsAndValues[relation] = value;
    // Not expected: a relation of another value then moves against the first.
    const bool same = DoubleEqual(value, first);
    Assertions::Check(same, "SolverEvaluate: a relation dragged against the first");
    m_signs[relation] = same ? 1 : -1;
  }
}

// The node and its value bond belong to the solver's dimension system.
SolverEvaluate::~SolverEvaluate() {
  m_equalDistanceNode = nullptr;
  m_equalDistanceValue = nullptr;
}

std::vector<Relation*> SolverEvaluate::EvaluatedRelations() const {
  if (m_relation != nullptr) return {m_relation};
  std::vector<Relation*> relations;
  for (const auto& [relation, value] : m_relationsAndValues) relations.push_back(relation);
  return relations;
}

void SolverEvaluate::AddSolverData(Solver* solver, bool allHaveGroups) {
  if (UseAdaptiveLiftMode()) {
    std::vector<std::vector<Reference*>> groups;
    if (allHaveGroups && CollectMovingReferenceGroups(groups))
      AddRelationRigidGroupsAndAdaptiveLift(solver, groups);
    else
      AddRigidGroupAndAdaptiveLift(solver);
  }
  if (UsesSecondAlgorithm(m_interaction)) {
    AddSolverDataForConfigureAlgorithm2(solver);
    return;
  }
  for (Relation* relation : EvaluatedRelations())
    if (relation != nullptr) solver->AddRelation(relation, false, nullptr, nullptr);
  SetRelationValuesInSolver(solver);
}

ZEM::ResultType SolverEvaluate::SetRelationValuesInSolver(Solver* solver) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  for (const auto& [relation, value] : m_relationsAndValues) {
    if (relation == nullptr) continue;
    if (!solver->SetRelationValue(relation, value) || !solver->SetRelationNonRigid(relation))
      result = ZEM::ResultTypeFailure;
  }
  return result;
}

void SolverEvaluate::AddSolverDataForConfigureAlgorithm2(Solver* solver) {
  if (m_relation != nullptr) solver->SetRelationEvaluated(m_relation, nullptr);
  for (auto& [relation, value] : m_relationsAndValues)
    if (relation != nullptr) solver->SetRelationEvaluated(relation, &value);
  if (m_relationsAndValues.size() >= 2) {
    const auto& [first, firstValue] = *m_relationsAndValues.begin();
    if (m_equalDistanceNode == nullptr && m_equalDistanceValue == nullptr && first != nullptr)
      solver->SetupEqualDistanceNode(nullptr, m_equalDistanceNode, m_equalDistanceValue);
    if (m_equalDistanceNode != nullptr && m_equalDistanceValue != nullptr) {
      m_equalDistanceValue->SetValue(firstValue);
      for (const auto& [relation, value] : m_relationsAndValues)
        if (relation != nullptr) solver->AddEqualDistanceValue(relation, m_equalDistanceValue);
    }
  }
  std::set<BendRadiusChangeData, BendRadiusChangeDataLessThan> bends;
  AddBendRadiusChangeData(m_relation, bends, true);
  for (const auto& [relation, value] : m_relationsAndValues)
    AddBendRadiusChangeData(relation, bends, false);
  // Connectors that share a contour-flange row change with the bend: a set iterator stays valid
  // while records go in, and those that land ahead of it are walked in turn.
  if (!bends.empty() && m_interaction != nullptr) {
    for (auto record = bends.begin(); record != bends.end(); ++record) {
      for (ContourFlange* flange : m_interaction->GetContourFlanges()) {
        if (flange == nullptr || flange->GetColumnForRowConnector(record->connector) == -1)
          continue;
        std::vector<int> row;
        flange->GetAllConnectorsInSameRowAs(record->connector, row);
        for (int connector : row) {
          BendRadiusChangeData copy = *record;
          copy.connector = connector;
          bends.insert(copy);
        }
      }
    }
  }
  solver->AddBendRadiusChanges(bends);
}

void SolverEvaluate::AddBendRadiusChangeData(
    Relation* relation, std::set<BendRadiusChangeData, BendRadiusChangeDataLessThan>& records,
    bool primary) {
  if (relation == nullptr || relation->GetType() != ZEM::RelationTypeRadius) return;
  Reference* reference = relation->GetReference(0);
  if (reference == nullptr) return;
  std::vector<BendConstruction*> bends;
  reference->GetBendConstructions(bends);
  if (bends.size() != 1) return;
  BendConstruction* bend = bends.front();
  const bool inner = reference == bend->GetInnerGeometry();
  // A reference that is neither side counts as the outer one.
  Assertions::Check(inner || reference == bend->GetOuterGeometry(),
                    "SolverEvaluate: a bend radius reference on neither side");
  records.insert({bend->GetConnector(), relation, inner, primary});
}

int SolverEvaluate::AddRelationRigidGroupsAndAdaptiveLift(
    Solver* solver, const std::vector<std::vector<Reference*>>& groups) {
  m_furtherRigidGroups.clear();
  m_excludedEntities.clear();
  for (const std::vector<Reference*>& group : groups) {
    RigidGroup* rigid = solver->MakeRigidGroup(group, nullptr);
    if (rigid == nullptr) continue;
    m_furtherRigidGroups.push_back(rigid);
    std::vector<RefDefPair> pairs;
    rigid->GetRefDefPairArray(pairs);
    for (const RefDefPair& pair : pairs) m_excludedEntities.insert(pair.first);
  }
  if (m_furtherRigidGroups.empty() || !UseAdaptiveLiftMode() || m_interaction->HasProfiles())
    return 1;
  Interaction::ClearAdaptiveLiftTippingPoints(m_interaction);
  m_adaptiveLift.neighbours.clear();
  int answer = 1;
  for (RigidGroup* group : m_furtherRigidGroups) {
    answer = BuildAdaptiveLiftConstructions(solver, group) ? 1 : 0;
    if (answer <= 0) break;
  }
  return answer;
}

void SolverEvaluate::GetRDPsWithOperationRigidity(
    std::set<RefDefPair, RefDefPairLessThan>& pairs) {
  auto insertReferences = [&](const Relation* relation) {
    for (Reference* reference : relation->GetReferences())
      if (reference != nullptr) pairs.insert(reference->GetRefDefPair());
  };
  if (m_relation != nullptr && m_relation->GetType() == ZEM::RelationTypeRigid) {
    insertReferences(m_relation);
    return;
  }
  for (const auto& [relation, value] : m_relationsAndValues)
    if (relation != nullptr && relation->GetType() == ZEM::RelationTypeRigid)
      insertReferences(relation);
}

void SolverEvaluate::SetupForSolve(Solver* solver) { SetRelationValuesInSolver(solver); }

bool SolverEvaluate::SolveSystem(Solver* solver) {
  solver->SolveSystem(nullptr);
  return true;
}

void SolverEvaluate::GetReferenceSeeds(std::vector<RefDefPair>& seeds) {
  for (Relation* relation : EvaluatedRelations()) {
    if (relation == nullptr) continue;
    for (Reference* reference : relation->GetReferences())
      if (reference != nullptr) seeds.push_back(reference->GetRefDefPair());
  }
  if (m_equivalenceClass != nullptr) m_equivalenceClass->GetAllReferences(seeds, true);
}

void SolverEvaluate::GetSeedData(std::vector<RefDefPair>& seeds) {
  if (UseAdaptiveLiftMode())
    seeds.insert(seeds.end(), m_adaptiveLift.neighbours.begin(), m_adaptiveLift.neighbours.end());
  GetReferenceSeeds(seeds);
}

void SolverEvaluate::ResetConfigure() {
  for (auto& [relation, value] : m_relationsAndValues)
    if (relation != nullptr) value = relation->GetValue();
  m_equalDistanceNode = nullptr;
  m_equalDistanceValue = nullptr;
  // The rigid groups went with the solver as well; a later status query must not reach them.
  ClearRigidGroups();
}

bool SolverEvaluate::SetRelationValue(Relation* relation, double value) {
  if (m_relationsAndValues.size() != m_signs.size()) return false;
  auto found = m_signs.find(relation);
  if (found == m_signs.end() || (found->second != 1 && found->second != -1)) return false;
  const int sign = found->second;
  for (auto& [held, heldValue] : m_relationsAndValues) {
    auto heldSign = m_signs.find(held);
    const int t = heldSign != m_signs.end() ? heldSign->second : 0;
    heldValue = t * sign * value;
    if (held != nullptr) held->SetValue(heldValue);
  }
  if (m_equalDistanceValue != nullptr) m_equalDistanceValue->SetValue(sign * value);
  return true;
}

void SolverEvaluate::ApplyRelationValues() {
  for (const auto& [relation, value] : m_relationsAndValues)
    if (relation != nullptr) relation->SetValue(value);
}

bool SolverEvaluate::GetRelationType(ZEM::RelationType& type) const {
  const Relation* relation = m_relation;
  if (relation == nullptr && !m_relationsAndValues.empty())
    relation = m_relationsAndValues.begin()->first;
  if (relation == nullptr) return false;
  type = relation->GetType();
  return true;
}

bool SolverEvaluate::IsEditingRelation(Relation* relation) const {
  return m_relationsAndValues.count(relation) != 0;
}

bool SolverEvaluate::GetHeldRelationValue(Relation* relation, double& value) const {
  auto found = m_relationsAndValues.find(relation);
  if (found == m_relationsAndValues.end()) return false;
  value = found->second;
  return true;
}

void SolverEvaluate::FinishOperation() {
  if (m_interaction == nullptr) return;
  for (const auto& [relation, value] : m_relationsAndValues)
    if (relation != nullptr && relation->GetType() == ZEM::RelationTypeOffset &&
        relation->GetAlignment() == ZEM::AlignmentTypeCurrent && relation->GetValue() < 0.0)
      relation->SetValue(-relation->GetValue());
}

void SolverEvaluate::SetNodesForBetweenStatusCheck(Solver* solver) {
  for (Relation* relation : EvaluatedRelations())
    if (relation != nullptr) solver->SetRelationNodesForBetweenStatusCheck(relation);
  if (m_equivalenceClass != nullptr) solver->SetECNodesForBetweenStatusCheck(m_equivalenceClass);
}

bool SolverEvaluate::GetRelationReferenceGroups(std::vector<std::vector<RefDefPair>>& groups) {
  groups.clear();
  std::vector<std::vector<Reference*>> references;
  if (!CollectMovingReferenceGroups(references)) return false;
  for (const std::vector<Reference*>& group : references) {
    std::vector<RefDefPair>& pairs = groups.emplace_back();
    for (Reference* element : group) pairs.push_back(element->GetRefDefPair());
  }
  return true;
}

bool SolverEvaluate::CollectMovingReferenceGroups(
    std::vector<std::vector<Reference*>>& groups) const {
  groups.clear();
  if (!UsesSecondAlgorithm(m_interaction)) return false;
  for (Relation* relation : EvaluatedRelations()) {
    if (relation == nullptr) continue;
    for (Reference* reference : relation->GetReferences()) {
      std::vector<Reference*> moving;
      if (reference == nullptr || !relation->GetMovingSupportingObjects(reference, moving))
        continue;
      std::erase(moving, nullptr);
      if (!moving.empty()) groups.push_back(std::move(moving));
    }
  }
  return !groups.empty();
}

bool SolverEvaluate::CanConfigure() {
  if (!UseAdaptiveLiftMode()) return true;
  std::vector<std::vector<RefDefPair>> groups;
  if (GetRelationReferenceGroups(groups)) return !m_furtherRigidGroups.empty();
  return m_rigidGroup != nullptr;
}

void SolverEvaluate::GetBlendsForRadiusChangeBehaviourControl(std::vector<int32_t>& blends) {
  if (m_interaction == nullptr) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  for (const auto& [relation, value] : m_relationsAndValues) {
    if (relation == nullptr || relation->GetType() != ZEM::RelationTypeRadius) continue;
    const Reference* first = relation->GetReference(0);
    if (first == nullptr || first->GetRefDefPair().second != nullptr) continue;
    const int32_t face = first->GetEntityTag();
    if (lx.EntityIsFace(face) &&
        lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr) == 4002 &&
        m_interaction->EntityIsBlendWithMutuallyDependent(face))
      blends.push_back(face);
  }
}

void SolverEvaluate::GetPlatesChangingRadius(std::set<int32_t>& plates) {
  if (m_interaction == nullptr) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  for (const auto& [relation, value] : m_relationsAndValues) {
    if (relation == nullptr || relation->GetType() != ZEM::RelationTypeRadius) continue;
    const Reference* first = relation->GetReference(0);
    if (first == nullptr) continue;
    const int32_t face = first->GetEntityTag();
    if (!lx.EntityIsFace(face) || !m_interaction->FaceIsLayerFace(face) ||
        lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr) != 4002)
      continue;
    const int32_t plate = m_interaction->FaceGetPlate(face);
    if (plate != 0) plates.insert(plate);
  }
}

}  // namespace ZEMUNIT015
