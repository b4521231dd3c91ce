// The snap update: the snapping relations tried one after another on the solved system, the
// model updated from what held, and what the snap made taken out again.
#include <map>
#include <set>
#include <vector>

#include "model/base/Reference.h"
#include "model/base/RollbackAction.h"
#include "model/base/TagManager.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kSolved = 1;
constexpr uint32_t kRelationType = 4;

}  // namespace

ZEM::ResultType UpdateManager::SnapSolve(OperationsManager*, const std::vector<Object*>& objects,
                                         std::vector<ZEM::SnappingConditionStatus>* statuses) {
  if (m_solver == nullptr) return ZEM::ResultTypeFailure;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_solver->RemoveDrivingDimensionsFromQSM();
  if (statuses != nullptr) statuses->assign(objects.size(), ZEM::SnappingConditionStatusNotTried);
  const auto setStatus = [&](size_t i, ZEM::SnappingConditionStatus status) {
    if (statuses != nullptr) (*statuses)[i] = status;
  };

  Solver::SnappingState snap;
  Solver::SnappingState attempt;
  for (size_t i = 0; i < objects.size(); ++i) {
    attempt.Clear();
    Object* object = objects[i];
    Relation* relation = object != nullptr && object->GetObjectType() == kRelationType
                             ? dynamic_cast<Relation*>(object)
                             : nullptr;
    // Each add starts its code afresh; the first code set is the one kept.
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    const bool added =
        relation != nullptr && m_solver->AddSnappingRelation(relation, attempt, &code);
    if (result == ZEM::ResultTypeSuccess) result = code;
    if (added && m_solver->SolveSystem(nullptr) == kSolved) {
      snap.Append(attempt);
      setStatus(i, ZEM::SnappingConditionStatusSatisfied);
      continue;
    }
    setStatus(i, ZEM::SnappingConditionStatusNotSatisfied);
    for (Relation* added : attempt.relations) m_solver->RemoveSnappingRelation(added);
    m_solver->RestoreSnappingState(attempt);
    // The solver goes back to the solution of the conditions that held.
    if (i != 0) m_solver->SolveSystem(nullptr);
    break;
  }
  m_solver->FinishSnapping();
  for (Relation* added : snap.relations) m_solver->RemoveSnappingRelation(added);
  m_solver->RestoreSnappingState(snap);
  return result;
}

ZEM::UpdateStatus UpdateManager::Snapdate(OperationsManager* operations,
                                          const std::vector<Object*>& objects,
                                          std::vector<ZEM::SnappingConditionStatus>& statuses,
                                          ZEM::ResultType& result) {
  m_snapUpdateInProgress = true;
  const ZEM::UpdateStatus status =
      DoSolverOperationAndUpdateModel(operations, true, &objects, &statuses, result);

  std::map<RollableEntity*, RollbackAction*> changes;
  m_session->GetChangesAfterMark(m_startMark, changes);
  const auto created = [&](RollableEntity* entity) {
    const auto found = changes.find(entity);
    return found != changes.end() && found->second != nullptr &&
           found->second->GetActionType() == ActionTypeCreated;
  };

  // References by tag: destroying an object may take its references with it.
  std::set<int32_t> referenceTags;
  std::set<Object*> destroyed;
  for (Object* object : objects) {
    if (object == nullptr || destroyed.count(object) != 0 || !created(object)) continue;
    // The host's objects may be of any kind; only a relation has references to drop.
    if (object->GetObjectType() == kRelationType)
      if (auto* relation = dynamic_cast<Relation*>(object))
        for (Reference* reference : relation->GetReferences())
          if (reference != nullptr) referenceTags.insert(reference->GetTag());
    destroyed.insert(object);
    object->Destroy();
  }

  std::set<int32_t> entityTags;
  for (int32_t tag : referenceTags) {
    Reference* reference = m_session->GetTagManager()->FindReferenceFromTag(tag);
    if (reference == nullptr || !created(reference)) continue;
    entityTags.insert(reference->GetEntityTag());
    reference->Destroy();
  }

  std::vector<int32_t> made;
  m_session->GetKernelEntitiesCreatedAfterMark(m_startMark, made);
  const std::set<int32_t> madeSet(made.begin(), made.end());
  for (int32_t tag : entityTags) {
    if (madeSet.count(tag) == 0) continue;
    if (m_session->ContainsSessionEntity(tag)) m_session->RemoveSessionEntity(tag);
    m_session->GetLXUtils().EntityDelete(tag);
  }
  m_snapUpdateInProgress = false;
  return status;
}

}  // namespace ZEMUNIT015
