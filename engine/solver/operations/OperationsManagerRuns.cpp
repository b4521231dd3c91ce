// What configure and the update pipeline run over every operation, and the one-shot drags.
#include "solver/operations/OperationsManager.h"
#include "solver/operations/BlendRadiusOp.h"
#include "solver/operations/OffsetFacesOp.h"
#include "solver/operations/SolverEvaluate.h"
#include "solver/operations/SolverReplace.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// The flag handed to AddSolverData is shared, so a first pass must settle it before any operation
// adds data. One operation without relation reference groups turns it off for all: if the second
// of three refuses, the third is not asked and all three get false. The collected groups are
// thrown away; only the answer counts here.
void OperationsManager::AddSolverData(Solver* solver) {
  bool relationGroups = true;
  for (SolverOperation* operation : Operations()) {
    std::vector<std::vector<RefDefPair>> scratch;
    if (!operation->GetRelationReferenceGroups(scratch)) {
      relationGroups = false;
      break;
    }
  }
  for (SolverOperation* operation : Operations()) operation->AddSolverData(solver, relationGroups);
}

// Stops at the first refusal, so later operations are not asked, while whatever earlier ones added
// to the solver is not taken back here. An empty list succeeds.
bool OperationsManager::AddDesiredChanges(Solver* solver) {
  for (SolverOperation* operation : Operations())
    if (!operation->AddDesiredChanges(solver)) return false;
  return true;
}

// With no operations this is true, so it does not tell a caller that there is anything to
// configure.
bool OperationsManager::AllOperationsAllowConfigure() const {
  for (SolverOperation* operation : Operations())
    if (!operation->CanConfigure()) return false;
  return true;
}

// Every operation sets up before the one solve, because only the first operation's SolveSystem
// runs and it has to serve them all. SolverDragLinear, for instance, writes its bond value during
// setup. With no operation at all the loop does nothing and the result is a failure.
ZEM::ResultType OperationsManager::DoOperations(Solver* solver) {
  for (SolverOperation* operation : Operations()) operation->SetupForSolve(solver);
  SolverOperation* first = GetFirstOperation();
  if (first == nullptr) return ZEM::ResultTypeFailure;
  return first->SolveSystem(solver) ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
}

bool OperationsManager::HasDesiredChangeBonds() const {
  for (SolverOperation* operation : Operations())
    if (operation->HasDesiredChangeBonds()) return true;
  return false;
}

// A drag's target lies in the bonds that carry its desired change.
bool OperationsManager::HasOperationWithTargetGeometry() const { return HasDesiredChangeBonds(); }

void OperationsManager::SetNodesForBetweenStatusCheck(Solver* solver) {
  for (SolverOperation* operation : Operations()) operation->SetNodesForBetweenStatusCheck(solver);
}

void OperationsManager::CollectBlendRadiusControlUnders(ConfigureManagerBase& manager) {
  // The type tag is what makes the static_cast valid: a class that reports this type without being
  // a BlendRadiusOp would give undefined behaviour.
  for (SolverOperation* operation : Operations())
    if (operation->GetType() == ZEM::OperationTypeBlendRadius)
      static_cast<BlendRadiusOp*>(operation)->CollectBlendRadiusControlUnders(&manager);
}

void OperationsManager::AddBlendRadiusOpData(Solver* solver, int32_t blend,
                                             std::vector<int32_t>& unders,
                                             std::vector<int32_t>& fixedUnders) {
  // The same two vectors go to each blend radius operation in turn and are not cleared in between.
  for (SolverOperation* operation : Operations())
    if (operation->GetType() == ZEM::OperationTypeBlendRadius)
      static_cast<BlendRadiusOp*>(operation)->AddBlendRadiusData(solver, blend, unders,
                                                                 fixedUnders);
}

void OperationsManager::AddBlendRadiusOpDataForBlend(Solver* solver, int32_t blend,
                                                     std::vector<int32_t>& unders,
                                                     std::vector<int32_t>& fixed) {
  // Unlike AddBlendRadiusOpData, this reaches only the operations that are editing this very
  // blend.
  for (SolverOperation* operation : Operations())
    if (operation->GetType() == ZEM::OperationTypeBlendRadius &&
        operation->IsEntityBeingEditedAsBlend(blend))
      static_cast<BlendRadiusOp*>(operation)->AddBlendRadiusData(solver, blend, unders, fixed);
}

void OperationsManager::CalculateDominantPlateSides(ConfigureManagerBase& manager) {
  for (SolverOperation* operation : Operations())
    if (operation->GetType() == ZEM::OperationTypeOffsetFacesPlateThickness)
      static_cast<OffsetFacesOp*>(operation)->CalculateDominantPlateSides(manager);
}

bool OperationsManager::SetExtendedReplacementSurfaceData(int32_t oldSurface,
                                                          int32_t extendedSurface) {
  // Only a single replace operation takes it.
  auto* replace = dynamic_cast<SolverReplace*>(GetOperation(ZEM::OperationTypeReplaceWithFaces));
  return replace != nullptr && replace->SetExtendedReplacementSurfaceData(oldSurface, extendedSurface);
}

void OperationsManager::GetReplaceSurfaceParameters(std::set<int32_t>& all,
                                                    std::set<int32_t>& input) {
  // A null result covers both no operation found and one of another class. Both sets then keep
  // what the caller had in them; otherwise their old contents are replaced, not added to.
  auto* replace = dynamic_cast<SolverReplace*>(GetOperation(ZEM::OperationTypeReplaceWithFaces));
  if (replace == nullptr) return;
  all = replace->GetSurfacesOfAllInputParameters();
  input = replace->GetSurfaceInputParameters();
}

ZEM::ResultType OperationsManager::SetCurrentOperationValue(double value) {
  SolverOperation* operation = GetOperation(m_lastCreatedIndex);
  return operation != nullptr ? operation->SetNewValue(value) : ZEM::ResultTypeFailure;
}

ZEM::UpdateStatus OperationsManager::StepSoleOperationAndUpdate(
    const std::function<ZEM::ResultType(SolverOperation&)>& step, UpdateManager* update,
    ZEM::ResultType& result) {
  // Failure is set first so that the early return leaves a defined result. Status 0 alone is
  // ambiguous: it comes back for a count other than one, for a failed step and for a missing
  // update manager. In the last case result is still success, because the step was taken.
  result = ZEM::ResultTypeFailure;
  if (Count() != 1) return static_cast<ZEM::UpdateStatus>(0);
  result = step(*GetFirstOperation());
  if (result != ZEM::ResultTypeSuccess || update == nullptr)
    return static_cast<ZEM::UpdateStatus>(0);
  return update->Update(this, result);
}

ZEM::UpdateStatus OperationsManager::DragToPosition(const double* point, UpdateManager* update,
                                                    ZEM::ResultType& result) {
  // The lambda keeps only the caller's pointer, which is enough because the step runs before this
  // call returns.
  return StepSoleOperationAndUpdate(
      [point](SolverOperation& operation) { return operation.SetNewDragPosition(point); }, update,
      result);
}

ZEM::UpdateStatus OperationsManager::DragByTransform(const double (*matrix)[4],
                                                     UpdateManager* update,
                                                     ZEM::ResultType& result) {
  return StepSoleOperationAndUpdate(
      [matrix](SolverOperation& operation) { return operation.SetNewDragTransform(matrix); },
      update, result);
}

}  // namespace ZEMUNIT015
