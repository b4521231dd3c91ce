// The operations manager's evaluate half: the factories of relation and equivalence-class
// evaluations, the relation-value steps and the queries over the relations they hold.
#include <algorithm>

#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEditPatternSpacing.h"
#include "solver/operations/SolverEvaluate.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The new relation of a relation evaluation, else every relation it holds a value for.
void AppendEvaluatedRelations(const SolverEvaluate& evaluate,
                              std::set<Relation*, TaggedEntityPtrLessThan>& relations) {
  if (evaluate.GetRelation() != nullptr) {
    relations.insert(evaluate.GetRelation());
    return;
  }
  for (const auto& [relation, value] : evaluate.GetRelationsAndValues())
    relations.insert(relation);
}

}  // namespace

std::vector<SolverEvaluate*> OperationsManager::EvaluateOperations() const {
  std::vector<SolverEvaluate*> evaluates;
  for (SolverOperation* operation : Operations())
    if (operation->GetType() == ZEM::OperationTypeEvaluate)
      if (auto* evaluate = dynamic_cast<SolverEvaluate*>(operation)) evaluates.push_back(evaluate);
  return evaluates;
}

int OperationsManager::RegisterForObject(SolverOperation* operation, int32_t tag) {
  const int held = GetIndex(tag);
  if (held != -1) {
    delete operation;
    m_lastCreatedIndex = held;
    return held;
  }
  return Register(operation, tag);
}

int OperationsManager::CreateSolverEvaluate(Interaction* session) {
  return Register(new SolverEvaluate(session), 0);
}

int OperationsManager::CreateSolverRelation(Interaction* session, Relation* relation) {
  auto* evaluate = new SolverEvaluate(session, relation);
  if (relation != nullptr && session != nullptr) evaluate->SetAdaptiveLiftAllowed(!session->HasProfiles());
  return RegisterForObject(evaluate, relation != nullptr ? relation->GetTag() : 0);
}

int OperationsManager::CreateSolverDragRelation(Interaction* session, Relation* relation) {
  if (relation == nullptr) return -1;
  auto* evaluate = new SolverEvaluate(session, relation, relation->GetValue());
  if (session != nullptr) evaluate->SetAdaptiveLiftAllowed(!session->HasProfiles());
  return RegisterForObject(evaluate, relation->GetTag());
}

int OperationsManager::CreateSolverEquivalenceClass(Interaction* session,
                                                    EquivalenceClass* equivalenceClass) {
  return RegisterForObject(new SolverEvaluate(session, equivalenceClass),
                           equivalenceClass != nullptr ? equivalenceClass->GetTag() : 0);
}

int OperationsManager::CreateSolverDragEqualRelationsValue(
    Interaction* session, const std::vector<Relation*>& relations) {
  if (relations.empty()) return -1;
  auto* evaluate = new SolverEvaluate(session, relations);
  if (session != nullptr) evaluate->SetAdaptiveLiftAllowed(!session->HasProfiles());
  // One operation under every relation's creation id.
  int index = -1;
  for (Relation* relation : relations) index = Add(evaluate, relation != nullptr ? relation->GetTag() : 0);
  m_lastCreatedIndex = index;
  return index;
}

ZEM::ResultType OperationsManager::StepDragRelationValue(Relation* relation, double value) {
  if (relation == nullptr) return ZEM::ResultTypeFailure;
  auto* evaluate = dynamic_cast<SolverEvaluate*>(GetOperationByZEMTag(relation->GetTag()));
  if (evaluate == nullptr) return ZEM::ResultTypeFailure;
  return evaluate->SetRelationValue(relation, value) ? ZEM::ResultTypeSuccess
                                                     : ZEM::ResultTypeNoMatchingOperation;
}

ZEM::UpdateStatus OperationsManager::DragRelationValue(double value, UpdateManager* update,
                                                       ZEM::ResultType& result) {
  result = ZEM::ResultTypeFailure;
  auto* evaluate = dynamic_cast<SolverEvaluate*>(GetFirstOperation());
  if (evaluate == nullptr || evaluate->GetRelationsAndValues().size() != 1)
    return static_cast<ZEM::UpdateStatus>(0);
  Relation* relation = evaluate->GetRelationsAndValues().begin()->first;
  if (!evaluate->SetRelationValue(relation, value)) return static_cast<ZEM::UpdateStatus>(0);
  ZEM::ResultType updateResult = ZEM::ResultTypeSuccess;
  const ZEM::UpdateStatus status =
      update != nullptr ? update->Update(this, updateResult) : static_cast<ZEM::UpdateStatus>(0);
  // A failed update keeps its code, and the relation keeps its old value.
  result = update != nullptr ? updateResult : ZEM::ResultTypeFailure;
  if (result == ZEM::ResultTypeSuccess && relation != nullptr) relation->SetValue(value);
  return status;
}

void OperationsManager::UpdateRelationValues(Solver* solver) {
  for (SolverEvaluate* evaluate : EvaluateOperations()) evaluate->ApplyRelationValues();
  if (solver == nullptr) return;
  for (Relation* relation : m_relationsToUpdate) {
    double value = 0.0;
    if (relation != nullptr && solver->GetVariableRelationValue(relation, value))
      relation->SetValue(value);
  }
}

double OperationsManager::GetRelationValue(Relation* relation, ZEM::ResultType& result) const {
  result = ZEM::ResultTypeSuccess;
  if (relation != nullptr)
    for (SolverEvaluate* evaluate : EvaluateOperations()) {
      double held = 0.0;
      if (evaluate->GetHeldRelationValue(relation, held)) return held;
    }
  SolverOperation* first = GetFirstOperation();
  if (first == nullptr) {
    result = relation != nullptr ? ZEM::ResultTypeObjectNotFound : ZEM::ResultTypeFailure;
    return 0.0;
  }
  auto* spacing = dynamic_cast<SolverEditPatternSpacing*>(first);
  const bool editsObject = spacing != nullptr && relation != nullptr &&
                           static_cast<const void*>(spacing->GetPattern()) ==
                               static_cast<const void*>(relation);
  double value = 0.0;
  if (editsObject || (spacing == nullptr && relation == nullptr)) {
    result = first->GetNewValue(value);
    return value;
  }
  if (relation != nullptr && spacing == nullptr) result = ZEM::ResultTypeObjectNotFound;
  return 0.0;
}

void OperationsManager::GetOperationEntities(std::vector<Object*>& objects) const {
  for (SolverEvaluate* evaluate : EvaluateOperations()) {
    if (evaluate->GetRelation() != nullptr) {
      objects.push_back(evaluate->GetRelation());
    } else {
      for (const auto& [relation, value] : evaluate->GetRelationsAndValues())
        objects.push_back(relation);
    }
    if (evaluate->GetEquivalenceClass() != nullptr)
      objects.push_back(evaluate->GetEquivalenceClass());
  }
  if (auto* spacing = dynamic_cast<SolverEditPatternSpacing*>(GetFirstOperation()))
    objects.push_back(spacing->GetPattern());
}

void OperationsManager::GetEvaluateReferenceSeeds(std::vector<RefDefPair>& seeds) const {
  for (SolverEvaluate* evaluate : EvaluateOperations()) evaluate->GetReferenceSeeds(seeds);
}

bool OperationsManager::IsEntityBeingEditedInRelation(int32_t entity) const {
  for (SolverEvaluate* evaluate : EvaluateOperations()) {
    std::vector<RefDefPair> seeds;
    evaluate->GetReferenceSeeds(seeds);
    if (std::any_of(seeds.begin(), seeds.end(),
                    [entity](const RefDefPair& seed) { return seed.first == entity; }))
      return true;
    for (const auto& [relation, value] : evaluate->GetRelationsAndValues()) {
      if (relation == nullptr) continue;
      for (const Reference* reference : relation->GetReferences())
        if (reference != nullptr && reference->GetEntityTag() == entity) return true;
    }
  }
  return false;
}

// An evaluate operation evaluates objects (relations, classes); an entity is evaluated through
// their references.
bool OperationsManager::IsEntityEvaluated(int entity) const {
  return IsEntityBeingEditedInRelation(entity);
}

bool OperationsManager::IsEntityInOffsetRelationBeingChanged(int32_t entity) const {
  const std::set<Relation*, TaggedEntityPtrLessThan> changing = GetRelationsToChange();
  if (changing.empty()) return false;
  SolverEvaluate* any = EvaluateOperations().front();
  Interaction* session = any->GetInteraction();
  if (session == nullptr) return false;
  const Reference* reference = session->FindInReferenceMap(entity, nullptr);
  if (reference == nullptr) return false;
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  // A relation of a class of the entity is bound to the class's head reference.
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  for (EquivalenceClass* equivalenceClass : classes)
    if (equivalenceClass != nullptr && equivalenceClass->GetHeadReference() != nullptr)
      equivalenceClass->GetHeadReference()->GetRelations(relations);
  return std::any_of(relations.begin(), relations.end(), [&changing](Relation* relation) {
    return relation != nullptr && relation->GetType() == ZEM::RelationTypeOffset &&
           changing.count(relation) != 0;
  });
}

bool OperationsManager::IsRelationBeingEdited(Relation* relation) const {
  for (SolverEvaluate* evaluate : EvaluateOperations())
    if (evaluate->IsEditingRelation(relation)) return true;
  return false;
}

bool OperationsManager::IsObjectBeingEvaluated(Object* object) const {
  if (object == nullptr) return false;
  for (SolverEvaluate* evaluate : EvaluateOperations())
    if (static_cast<Object*>(evaluate->GetRelation()) == object ||
        static_cast<Object*>(evaluate->GetEquivalenceClass()) == object)
      return true;
  return false;
}

std::set<Object*, TaggedEntityPtrLessThan> OperationsManager::GetEvaluatedObjects() const {
  std::set<Object*, TaggedEntityPtrLessThan> objects;
  for (SolverEvaluate* evaluate : EvaluateOperations())
    if (evaluate->GetEquivalenceClass() != nullptr) objects.insert(evaluate->GetEquivalenceClass());
  return objects;
}

std::set<Relation*, TaggedEntityPtrLessThan> OperationsManager::GetRelationsAdded() const {
  std::set<Relation*, TaggedEntityPtrLessThan> relations;
  for (SolverEvaluate* evaluate : EvaluateOperations())
    AppendEvaluatedRelations(*evaluate, relations);
  return relations;
}

std::set<Relation*, TaggedEntityPtrLessThan> OperationsManager::GetRelationsToChange() const {
  std::set<Relation*, TaggedEntityPtrLessThan> relations;
  for (SolverEvaluate* evaluate : EvaluateOperations())
    for (const auto& [relation, value] : evaluate->GetRelationsAndValues())
      if (relation != nullptr) relations.insert(relation);
  return relations;
}

}  // namespace ZEMUNIT015
