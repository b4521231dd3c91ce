#include "solver/operations/SolverEvaluate.h"

#include "configure/base/ConfigureOptions.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

namespace {

bool UsesSecondAlgorithm(Interaction* session) {
  const ConfigureOptions* options = session != nullptr ? session->GetConfigureOptions() : nullptr;
  return options != nullptr && options->GetConfigureAlgorithm() == ZEM::ConfigureAlgorithm2;
}

}  // namespace

std::vector<Relation*> SolverEvaluate::EvaluatedRelations() const {
  if (m_relation != nullptr) return {m_relation};
  std::vector<Relation*> relations;
  for (const auto& [relation, value] : m_relationsAndValues) relations.push_back(relation);
  return relations;
}

void SolverEvaluate::AddSolverData(Solver* solver, bool allHaveGroups) {
  if (UseAdaptiveLiftMode()) {
    std::vector<std::vector<RefDefPair>> groups;
    if (allHaveGroups && GetRelationReferenceGroups(groups))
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

void SolverEvaluate::AddSolverDataForConfigureAlgorithm2(Solver*) {
  // Evaluated relations, the shared equal-distance value and the bend-radius changes come with
  // the solver's second-algorithm services.
  ZEM_NOT_BUILT();
}

int SolverEvaluate::AddRelationRigidGroupsAndAdaptiveLift(
    Solver*, const std::vector<std::vector<RefDefPair>>&) {
  ZEM_NOT_BUILT();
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
  if (!UsesSecondAlgorithm(m_interaction)) return false;
  if (EvaluatedRelations().empty()) return false;
  // The moving supporting elements of a relation's ends come with the relation end data.
  ZEM_NOT_BUILT();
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
