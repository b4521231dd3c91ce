/*
 * Runs one update of the model: the operations or the snap are solved, then post-solve and repair
 * passes repeat until the model settles or the pass limit is reached. The session's marks carry
 * the undo side: a local mark covers this call, while the start mark is the model that the
 * operations are solved from. An outcome other than a changed model is rolled back, unless the
 * preview mode keeps failures. The start mark, the manager's state and the flag telling whether
 * the model equals the start's one outlive the call and steer the next.
 */
#include <zem/StaticData.h>

#include "configure/base/ReblendChainArray.h"
#include "foundation/ScopedTimer.h"
#include "foundation/Timer.h"
#include "session/FilterCornerCPFs.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/operations/OperationsManager.h"
#include "update/SolverTime.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kMaxPasses = 20;

// Shared by all update managers in the process. It receives the manager as an untyped pointer, and
// null switches it off.
void (*g_debugPostUpdateCallback)(void*) = nullptr;

// Tells the host that a position was reached and returns its answer; the flag starts as false, so
// a host that leaves it alone lets the update go on.
bool Aborted(ZEM::CodePosition position) {
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(position, abort);
  return abort;
}

}  // namespace

void UpdateManager::SetDebugPostUpdateCallback(void (*callback)(void*)) {
  g_debugPostUpdateCallback = callback;
}

// The update method is read before the roll and set again after it, so rolling back cannot change
// it. Returns false when there was no start mark and so nothing was rolled.
bool UpdateManager::RollToStartMark() {
  const int32_t method = m_session->GetUpdateMethod();
  const bool had = m_startMark != 0;
  if (had) m_session->RollToMark(m_startMark);
  m_session->SetUpdateMethod(method);
  return had;
}

// The status tells what became of the model and the result tells why. A null snapObjects selects
// the ordinary operations, which need a non-null operations manager; otherwise SnapSolve does the
// solving.
ZEM::UpdateStatus UpdateManager::DoSolverOperationAndUpdateModel(
    OperationsManager* operations, bool operationUpdate, const std::vector<Object*>* snapObjects,
    std::vector<ZEM::SnappingConditionStatus>* snapStatus, ZEM::ResultType& result) {
  result = ZEM::ResultTypeFailure;
  m_restartTrackingMarkOnRepair = true;
  m_session->ClearUpdateMethodFaces();
  ClearLumpUpdateRecords(m_lumpUpdateRecords);
  // Taken before the roll to the start mark, so an unsuccessful update can return to the model the
  // caller had, not merely to the start's one.
  int32_t localMark = m_session->CreateMark();
  const bool callbacks = m_session->GetRigidFeatureProcedureRemoveCallback() != nullptr &&
                         m_session->GetRigidFeatureProcedureRecreateCallback() != nullptr;
  ZEM::UpdateStatus status = ZEM::UpdateStatusModelUnchanged;

  ZEM::ResultType operationResult;
  // Features that must be removed and recreated need both host callbacks, so the update ends here
  // before anything is solved.
  if (!m_forceRemoveRecreateFeatures.empty() && !callbacks) {
    operationResult = ZEM::ResultTypeRigidFeatureCallbacksMissing;
  } else if (snapObjects == nullptr) {
    // The time stays negative until the operations finish and the measured seconds replace it.
    SetSolveTime(-1.0);
    double timer = 0.0;
    Timer::Start(timer);
    {
      ScopedTimer roll(2, "RollToMark");
      const int32_t method = m_session->GetUpdateMethod();
      if (m_startMark != 0) m_session->RollToMark(m_startMark);
      m_session->SetUpdateMethod(method);
    }
    if (!m_snapUpdateInProgress && m_solver != nullptr && m_solver->IsDoingSteppedUpdate())
      m_session->GetTrackingManager()->RestartMark();
    {
      ScopedTimer run(2, "DoOperation");
      operationResult = operations->DoOperations(m_solver);
    }
    SetSolveTime(Timer::ElapsedSeconds(timer));
    CallStatusCallback();
  } else {
    operationResult = SnapSolve(operations, *snapObjects, snapStatus);
  }

  result = operationResult;
  // An abort overrides whatever the operations returned, even success.
  if (Aborted(ZEM::CodePositionAfterOperations)) result = ZEM::ResultTypeAborted;
  if (result != ZEM::ResultTypeSuccess) {
    m_state = UpdateManagerStateUpdateFailedOrStepped;
    status = ZEM::UpdateStatusFailed;
  } else {
    m_state = UpdateManagerStateUpdated;
    // An unsolved system is pending, not failed: the result stays success, the passes are skipped,
    // and the rollback below still applies.
    if (m_solver->GetSolvedStatus() != 1) {
      status = ZEM::UpdateStatusPending;
    } else {
      FilterCornerCPFs guard(m_session, true);
      int passes = 0;
      bool changed = false;
      bool again = false;
      do {
        changed = PostSolverOperation(operations, operationUpdate, result);
        if (Aborted(ZEM::CodePositionAfterPostSolvePass) || result == ZEM::ResultTypeAborted) {
          result = ZEM::ResultTypeAborted;
          status = ZEM::UpdateStatusFailed;
          break;
        }
        again = PostUpdateModelRepair(changed, operations, result);
        if (Aborted(ZEM::CodePositionAfterRepairPass) || result == ZEM::ResultTypeAborted) {
          result = ZEM::ResultTypeAborted;
          status = ZEM::UpdateStatusFailed;
          break;
        }
        ++passes;
      } while (again && passes < kMaxPasses);
      if (status != ZEM::UpdateStatusFailed) {
        // Reaching the limit counts as not settled, whatever the last pass asked for: 19 passes
        // can still succeed, 20 cannot. The status keeps its initial unchanged value, so the model
        // is rolled back.
        if (passes == kMaxPasses) {
          result = ZEM::ResultTypeNotSettled;
        } else if (result == ZEM::ResultTypeSuccess ||
                   result == ZEM::ResultTypeFeatureRecreateConflict) {
          // A pass that moved nothing from the start's model leaves the model as it was.
          const bool moved = changed && !(m_modelAtStartMark && m_passMovedNothing);
          status = moved ? ZEM::UpdateStatusModelChanged : ZEM::UpdateStatusModelUnchanged;
        }
      }
    }
    if (status == ZEM::UpdateStatusModelChanged)
      m_state = snapObjects != nullptr ? UpdateManagerStateSnapUpdatedWithChange
                                       : UpdateManagerStateUpdatedWithChange;
  }

  if (status != ZEM::UpdateStatusModelChanged &&
      m_session->GetPreviewMode() != ZEM::PreviewModeFailureOnly) {
    // A repair may have rolled past the local mark and removed it; the start mark is then the
    // nearest model left to return to.
    if (m_session->GetMarkByTag(localMark) != nullptr)
      m_session->RollToMark(localMark);
    else if (RollToStartMark())
      m_modelAtStartMark = true;
    if (!m_snapUpdateInProgress && m_solver != nullptr && m_solver->IsDoingSteppedUpdate())
      m_solver->GetDimSys()->UndoEvaluation(static_cast<DimSysUndoMode>(1));
  }
  // A repair may have rolled back past the local mark.
  if (m_session->GetMarkByTag(localMark) != nullptr) DeleteMarkOfSession(localMark);

  // A successful step becomes the base of the next one: the old start mark is replaced by one at
  // the present model, so the next roll lands here.
  if (status == ZEM::UpdateStatusModelChanged && !m_snapUpdateInProgress && m_solver != nullptr &&
      m_solver->IsDoingSteppedUpdate()) {
    m_solver->UpdateDimSysNodes();
    m_configureConnections.GetReblendChainArray().UpdateBlendRadius(m_session);
    DeleteMarkOfSession(m_startMark);
    m_startMark = m_session->CreateMark();
  }
  // A change from another model to the start's one (a step back) leaves the model at the start.
  if (status == ZEM::UpdateStatusModelChanged)
    m_modelAtStartMark = m_passMovedNothing || (!m_snapUpdateInProgress && m_solver != nullptr &&
                                                m_solver->IsDoingSteppedUpdate());
  else if (m_session->GetPreviewMode() == ZEM::PreviewModeFailureOnly)
    m_modelAtStartMark = false;
  if (g_debugPostUpdateCallback != nullptr) g_debugPostUpdateCallback(this);
  if (status == ZEM::UpdateStatusModelChanged) m_session->UpdateBodyToParentBodyCache();
  return status;
}

// If preparing fails, the status stays pending, the result is the one preparation set, and the
// solver is not run.
ZEM::UpdateStatus UpdateManager::Update(OperationsManager* operations, ZEM::ResultType& result) {
  ZEM::UpdateStatus status = ZEM::UpdateStatusPending;
  if (PrepareAndConfigure(operations, false, result))
    status = DoSolverOperationAndUpdateModel(operations, false, nullptr, nullptr, result);
  if (g_debugPostUpdateCallback != nullptr) g_debugPostUpdateCallback(this);
  return status;
}

}  // namespace ZEMUNIT015
