#include "update/UpdateManager.h"

#include "foundation/NotBuilt.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

UpdateManager::UpdateManager(Interaction* session) : m_session(session) {}

UpdateManager::~UpdateManager() { Clear(); }

void UpdateManager::DeleteMarkOfSession(int32_t& mark) {
  if (mark == 0) return;
  const int32_t held = mark;
  mark = 0;
  if (m_session != nullptr) m_session->DeleteMark(held);
}

ZEM::ResultType UpdateManager::Start() {
  // Features to recreate are found by configure, which fills none yet.
  if (!m_snapUpdateInProgress && m_solver != nullptr) {
    // Whether the solver steps its updates comes with the solver.
    ZEM_NOT_BUILT();
  }
  if (m_startMark != 0) return ZEM::ResultTypeFailure;
  m_startMark = m_session != nullptr ? m_session->CreateMark() : 0;
  m_state = UpdateManagerStateStarted;
  return ZEM::ResultTypeSuccess;
}

bool UpdateManager::Initialise(OperationsManager*, ZEM::ResultType&) { ZEM_NOT_BUILT(); }

bool UpdateManager::InitialiseForPreview(OperationsManager*, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

ZEM::ResultType UpdateManager::InitialiseForFind() { ZEM_NOT_BUILT(); }

ZEM::UpdateStatus UpdateManager::DoSolverOperationAndUpdateModel(OperationsManager*, bool,
                                                                 ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

ZEM::UpdateStatus UpdateManager::Snapdate(OperationsManager*, const std::vector<Object*>&,
                                          std::vector<ZEM::SnappingConditionStatus>&,
                                          ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

ZEM::ResultType UpdateManager::ResetConfigure() {
  if (m_configureMark == 0) return static_cast<ZEM::ResultType>(32);
  if (m_session != nullptr) m_session->RollToMark(m_configureMark);
  Clear();
  DeleteMarkOfSession(m_configureMark);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType UpdateManager::Abort() {
  if (m_initialStartMark != 0) {
    if (m_session != nullptr) m_session->RollToMark(m_initialStartMark);
  } else if (m_startMark != 0) {
    // The roll must not change how the session updates.
    const int32_t method = m_session != nullptr ? m_session->GetUpdateMethod() : 0;
    if (m_session != nullptr) {
      m_session->RollToMark(m_startMark);
      m_session->SetUpdateMethod(method);
    }
  } else {
    return static_cast<ZEM::ResultType>(31);
  }
  Clear();
  return ZEM::ResultTypeSuccess;
}

void UpdateManager::DestroySolver() {
  if (m_solver != nullptr) ZEM_NOT_BUILT();
  m_testSolverPresent = false;
  DeleteMarkOfSession(m_startMark);
  DeleteMarkOfSession(m_initialStartMark);
}

void UpdateManager::Clear() {
  DestroySolver();
  if (m_orbantJournal != nullptr) {
    std::fclose(m_orbantJournal);
    m_orbantJournal = nullptr;
  }
  m_state = UpdateManagerStateCleared;
  if (m_session != nullptr) m_session->ClearUpdateMethodFaces();
  DeleteLXTransformTags();
}

bool UpdateManager::DeleteConfigureMark() {
  if (m_configureMark == 0) return false;
  DeleteMarkOfSession(m_configureMark);
  return true;
}

void UpdateManager::SetOperationStepped() {
  if (InStates(10, 14)) m_state = UpdateManagerStateUpdateFailedOrStepped;
}

void UpdateManager::TestMakeConfigureMark() {
  if (m_configureMark == 0 && m_session != nullptr) m_configureMark = m_session->CreateMark();
}

bool UpdateManager::IsConfigured() const { return HasSolver() && InStates(9, 14); }

bool UpdateManager::ConfigureHasBeenAttempted() const { return HasSolver() && InStates(7, 14); }

bool UpdateManager::ConfigureOrPropagateHasBeenAttempted(ZEM::ResultType& code) const {
  if (m_state == UpdateManagerStatePropagated) {
    code = static_cast<ZEM::ResultType>(121);
    return true;
  }
  if (ConfigureHasBeenAttempted()) {
    code = static_cast<ZEM::ResultType>(101);
    return true;
  }
  return false;
}

bool UpdateManager::HasConfigureMarkOnly() const {
  return m_state == UpdateManagerStateCleared && m_configureMark != 0;
}

bool UpdateManager::IsOperationStarted() const { return InStates(10, 14); }
bool UpdateManager::IsStartedAndNotUpdated() const { return m_state == UpdateManagerStateStarted; }
bool UpdateManager::IsUpdated() const { return InStates(11, 13); }
bool UpdateManager::IsUpdatedWithChange() const {
  return m_state == UpdateManagerStateUpdatedWithChange;
}
bool UpdateManager::HasSolveInformation() const {
  return InStates(8, 9) || InStates(11, 13);
}
bool UpdateManager::IsConfigureFinished() const { return InStates(8, 9); }
bool UpdateManager::IsConfigureOrPropagateInProgress() const { return InStates(1, 2); }
bool UpdateManager::IsPreviewConfigured() const { return InStates(4, 6); }
bool UpdateManager::IsPreviewConfigureSucceeded() const {
  return m_state == UpdateManagerStatePreviewConfigured;
}
bool UpdateManager::IsPropagated() const { return m_state == UpdateManagerStatePropagated; }
bool UpdateManager::ValidStateForOperationSet() const { return !InStates(4, 6); }

bool UpdateManager::CanChangeSettings(ZEM::ResultType& code) const {
  int refusal = 0;
  if (m_state == 1 || m_state == 3)
    refusal = 121;
  else if (m_state == 2 || InStates(7, 14))
    refusal = 101;
  else if (InStates(4, 6))
    refusal = 158;
  else if (m_state == UpdateManagerStateCleared && m_configureMark != 0)
    refusal = 101;
  if (refusal == 0) return true;
  code = static_cast<ZEM::ResultType>(refusal);
  return false;
}

}  // namespace ZEMUNIT015
