// The update pipeline of one session, made on first use. What works now: the state and its
// predicates, the operation's rollback marks, Start, Abort, ResetConfigure and Clear. Configure,
// update, snap update, propagation and the solver come with their own parts.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>

#include "update/UpdateManagerState.h"

namespace ZEMUNIT015 {

class Interaction;
class Object;
class OperationsManager;
class Solver;

class UpdateManager {
 public:
  explicit UpdateManager(Interaction* session);
  // Clear, then the members.
  ~UpdateManager();
  UpdateManager(const UpdateManager&) = delete;
  UpdateManager& operator=(const UpdateManager&) = delete;

  // ---- Life cycle ----
  ZEM::ResultType Start();
  bool Initialise(OperationsManager* operations, ZEM::ResultType& result);
  bool InitialiseForPreview(OperationsManager* operations, ZEM::ResultType& result);
  ZEM::ResultType InitialiseForFind();
  ZEM::UpdateStatus DoSolverOperationAndUpdateModel(OperationsManager* operations, bool repair,
                                                    ZEM::ResultType& result);
  ZEM::UpdateStatus Snapdate(OperationsManager* operations, const std::vector<Object*>& objects,
                             std::vector<ZEM::SnappingConditionStatus>& statuses,
                             ZEM::ResultType& result);
  ZEM::ResultType ResetConfigure();
  ZEM::ResultType Abort();
  // Drops the solver and the start marks without rolling back; state 0. The configure mark
  // stays.
  void Clear();
  // True when there was a configure mark.
  bool DeleteConfigureMark();
  // After a new step value: a started state becomes 14.
  void SetOperationStepped();
  void DestroySolver();

  // ---- State ----
  UpdateManagerState GetState() const { return m_state; }
  void SetState(UpdateManagerState state) { m_state = state; }
  UpdateManagerState TestGetState() const { return m_state; }
  Solver* GetSolver() const { return m_solver; }
  bool HasSolver() const { return m_solver != nullptr || m_testSolverPresent; }

  bool IsConfigured() const;
  bool ConfigureHasBeenAttempted() const;
  bool ConfigureOrPropagateHasBeenAttempted(ZEM::ResultType& code) const;
  bool HasConfigureMarkOnly() const;
  bool IsOperationStarted() const;
  bool IsStartedAndNotUpdated() const;
  bool IsUpdated() const;
  bool IsUpdatedWithChange() const;
  bool HasSolveInformation() const;
  bool IsConfigureFinished() const;
  bool IsConfigureOrPropagateInProgress() const;
  bool IsPreviewConfigured() const;
  bool IsPreviewConfigureSucceeded() const;
  bool IsPropagated() const;
  // False with the refusing code stored; true otherwise.
  bool CanChangeSettings(ZEM::ResultType& code) const;
  // Outside the preview states 4 to 6.
  bool ValidStateForOperationSet() const;

  // ---- Marks ----
  int32_t GetStartMark() const { return m_startMark; }
  int32_t GetInitialStartMark() const { return m_initialStartMark; }
  int32_t GetConfigureMark() const { return m_configureMark; }
  Interaction* GetInteraction() const { return m_session; }
  bool IsAConfiguredEntity(int32_t tag) const { return m_configuredEntities.count(tag) != 0; }

  // ---- Test hooks ----
  // Drives the state machine without a configure.
  void TestSetState(UpdateManagerState state) { m_state = state; }
  // Stands for a solver made by a configure: the predicates that need one then hold. The
  // stand-in never steps, so Start treats it as a plain update.
  void TestSetSolverPresent(bool present) { m_testSolverPresent = present; }
  // A configure mark as the configure step makes it: a mark of the session's current state.
  void TestMakeConfigureMark();

 private:
  bool InStates(int32_t first, int32_t last) const { return m_state >= first && m_state <= last; }
  void DeleteMarkOfSession(int32_t& mark);

  FILE* m_orbantJournal = nullptr;
  Interaction* m_session;
  Solver* m_solver = nullptr;
  int32_t m_startMark = 0;
  int32_t m_initialStartMark = 0;
  int32_t m_configureMark = 0;
  UpdateManagerState m_state = UpdateManagerStateCleared;
  std::set<int32_t> m_configuredEntities;
  bool m_snapUpdateInProgress = false;
  bool m_testSolverPresent = false;
};

}  // namespace ZEMUNIT015
