/*
 * Drives one session's edit through numbered states: a configure, Start, the updates, and then
 * Abort, ResetConfigure or Clear. Session marks make the phases reversible: ResetConfigure rolls
 * to the configure mark and Abort to a start mark, in both cases before the mark is dropped. Clear
 * releases the solver, the journal and the per-configure data but rolls no mark back, which is why
 * those two methods roll first and call it afterwards. The queries answer mostly from ranges of
 * m_state, some of them also requiring a solver.
 */
#include "update/UpdateManager.h"

#include <zem/StaticData.h>

#include "configure/base/ConfigureManagerBase.h"
#include "edits/MappingData.h"
#include "foundation/NotBuilt.h"
#include "foundation/Timer.h"
#include "session/FilterCornerCPFs.h"
#include "model/base/TagManager.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

// The session is dereferenced here and used again by Clear in the destructor, so it must be
// non-null and outlive the manager.
UpdateManager::UpdateManager(Interaction* session)
    : m_session(session), m_temporaryNotchBlendLabels(*session), m_profileSweepManager(session) {
  Timer::Start(m_timer);
}

UpdateManager::~UpdateManager() { Clear(); }

// Zeroes the caller's field before calling the session, so the field never names a deleted mark
// and a second call does nothing.
void UpdateManager::DeleteMarkOfSession(int32_t& mark) {
  if (mark == 0) return;
  const int32_t held = mark;
  mark = 0;
  m_session->DeleteMark(held);
}

// Takes procedural features off the model first, then sets the marks, and moves to the started
// state only when everything succeeded. A refusal puts removed features back by rolling to the
// initial start mark.
ZEM::ResultType UpdateManager::Start() {
  bool removedFeatures = false;
  if (!m_recreateFeatures.empty()) {
    FilterCornerCPFs guard(m_session, true);
    const ZEM::ResultType removal = RemoveProceduralFeaturesAtStart();
    if (removal != ZEM::ResultTypeSuccess) {
      if (m_initialStartMark != 0) {
        m_session->RollToMark(m_initialStartMark);
        DeleteMarkOfSession(m_initialStartMark);
      }
      m_geomToFaceLateBindingMap.clear();
      return removal;
    }
    removedFeatures = true;
  }
  // A refusal after the features were removed must not leave them removed: the marks would be
  // dropped later without a roll back.
  auto refuse = [&]() {
    // Rolls but does not delete the mark; the callers delete it afterwards, because deletion
    // zeroes the field this roll depends on. The late-binding map is emptied along with the
    // removal it belongs to.
    if (removedFeatures && m_initialStartMark != 0) {
      m_session->RollToMark(m_initialStartMark);
      m_geomToFaceLateBindingMap.clear();
    }
    return ZEM::ResultTypeFailure;
  };
  bool madeInitialMark = false;
  if (!m_snapUpdateInProgress && m_solver != nullptr && m_solver->IsDoingSteppedUpdate()) {
    // A stepped update needs an initial mark of its own, so one that is already set leads to a
    // refusal.
    if (m_initialStartMark != 0) {
      const ZEM::ResultType refused = refuse();
      if (removedFeatures) DeleteMarkOfSession(m_initialStartMark);
      return refused;
    }
    m_initialStartMark = m_session->CreateMark();
    madeInitialMark = true;
  }
  if (m_startMark != 0) {
    const ZEM::ResultType refused = refuse();
    // Drops the initial mark only if this call made it or removed features; otherwise it belongs
    // to an earlier start, whose Abort still needs it.
    if (removedFeatures || madeInitialMark) DeleteMarkOfSession(m_initialStartMark);
    return refused;
  }
  // Taken after the removal, so rolling to this mark gives the model without the removed features.
  m_startMark = m_session->CreateMark();
  m_modelAtStartMark = true;
  m_state = UpdateManagerStateStarted;
  return ZEM::ResultTypeSuccess;
}

// Shared body of the normal and preview configures, which differ only in the three end states
// passed in. The abort check comes after the configure and overrides its outcome: even a
// successful configure then returns false with ResultTypeAborted.
bool UpdateManager::ConfigureWithStates(OperationsManager* operations, ZEM::ResultType& result,
                                        UpdateManagerState aborted, UpdateManagerState failed,
                                        UpdateManagerState succeeded) {
  m_forceRemoveRecreateFeatures.clear();
  const bool configured = PrepareAndConfigure(operations, true, result);
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionAfterConfigure, abort);
  if (abort) {
    m_state = aborted;
    result = ZEM::ResultTypeAborted;
    return false;
  }
  m_state = configured ? succeeded : failed;
  return configured;
}

bool UpdateManager::Initialise(OperationsManager* operations, ZEM::ResultType& result) {
  return ConfigureWithStates(operations, result, UpdateManagerStateConfigureAborted,
                             UpdateManagerStateConfigureFailed, UpdateManagerStateConfigured);
}

bool UpdateManager::InitialiseForPreview(OperationsManager* operations, ZEM::ResultType& result) {
  return ConfigureWithStates(operations, result, UpdateManagerStatePreviewAborted,
                             UpdateManagerStatePreviewFailed, UpdateManagerStatePreviewConfigured);
}

// Clear comes first because CreateSolver acts only while there is no solver.
ZEM::ResultType UpdateManager::InitialiseForFind() {
  Clear();
  CreateSolver();
  return m_solver != nullptr ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
}

ZEM::ResultType UpdateManager::ResetConfigure() {
  if (m_configureMark == 0) return ZEM::ResultTypeOperationNotConfigured;
  m_session->RollToMark(m_configureMark);
  // The roll back took the construction bodies with it.
  m_temporaryNotchBlendLabels.ForgetBodies();
  Clear();
  // Clear leaves the configure mark in place, so it is deleted separately, after the roll that
  // needed it.
  DeleteMarkOfSession(m_configureMark);
  return ZEM::ResultTypeSuccess;
}

// Prefers the initial start mark, falling back to the start mark. With neither set it returns
// ResultTypeOperationNotStarted before reaching Clear, so an operation that is configured but not
// started keeps its solver and data.
ZEM::ResultType UpdateManager::Abort() {
  if (m_initialStartMark != 0) {
    m_session->RollToMark(m_initialStartMark);
  } else {
    // The roll must not change how the session updates.
    const int32_t method = m_session->GetUpdateMethod();
    if (m_startMark != 0) m_session->RollToMark(m_startMark);
    m_session->SetUpdateMethod(method);
    if (m_startMark == 0) return ZEM::ResultTypeOperationNotStarted;
  }
  Clear();
  return ZEM::ResultTypeSuccess;
}

// Destroys the tool bodies and mapping objects before emptying the map, since the map's entries
// are what lead to them here.
void UpdateManager::ClearPerConfigureData() {
  for (auto& entry : m_mappingDataOfFeatures) {
    ZEMBody& tool = entry.second.toolBody;
    // The tag may be zero or may no longer name a live entity, so both are tested before deleting.
    if (tool.GetTag() != 0 && m_session->GetLXUtils().EntityIs(tool.GetTag()))
      tool.Delete(m_session->GetVersion());
    // Found by tag: the host may have destroyed the object already.
    if (MappingData* mapping =
            m_session->GetTagManager()->FindMappingDataFromTag(entry.second.mappingData))
      mapping->Destroy();
  }
  m_mappingDataOfFeatures.clear();
  m_recreateFeatures.clear();
  m_alternateFeatureMappings.clear();
  m_geomToFaceLateBindingMap.clear();
  m_contourFlangeCopies = ContourFlangeDataCache();
  m_cornerCopies = CornerDataCache();
  m_contourFlangePlateHealPlanePositions.clear();
  m_dynamicOrFlaredCornerBasePlateHealFaces.clear();
  m_contourFlangeEditTypes.clear();
  m_connectorDependentBends.clear();
  m_pureConfiguredRPFRepresentativeFace.clear();
}

// Destroys the solver before closing the journal it writes to. The configure mark survives, which
// is the situation HasConfigureMarkOnly reports.
void UpdateManager::Clear() {
  DestroySolver();
  if (m_orbantJournal != nullptr) {
    std::fclose(m_orbantJournal);
    m_orbantJournal = nullptr;
  }
  ClearPerConfigureData();
  m_modelAtStartMark = false;
  m_state = UpdateManagerStateCleared;
  DeleteLXTransformTags();
  m_fixedAxisRefDefPairs.clear();
  m_fixedRefDefPairs.clear();
  m_notFixedReferencesProcessedByConfigureManager.clear();
  m_profilesOfBodies.clear();
  m_profileSweepManager.RevertSweptProfiles();
  m_profileSweepManager.Clear();
  m_smallChangeDetector.Clear();
  m_relaxedRules.clear();
  m_temporaryNotchBlendLabels.Clear();
  m_session->ClearUpdateMethodFaces();
  ClearLumpUpdateRecords(m_lumpUpdateRecords);
  m_wrapCutBendPartnerData.clear();
  m_patternOccurrenceXformMap.clear();
  m_previewConfiguredEntities.clear();
}

bool UpdateManager::DeleteConfigureMark() {
  if (m_configureMark == 0) return false;
  DeleteMarkOfSession(m_configureMark);
  return true;
}

// Moving to 14 takes the manager out of the 11 to 13 range, so IsUpdated and HasSolveInformation
// turn false while IsOperationStarted stays true. States below 10 are left alone.
void UpdateManager::SetOperationStepped() {
  if (InStates(10, 14)) m_state = UpdateManagerStateUpdateFailedOrStepped;
}

void UpdateManager::TestMakeConfigureMark() {
  if (m_configureMark == 0) m_configureMark = m_session->CreateMark();
}

void UpdateManager::TestGetConfigureConnectionsArray(ConfigureManagerBase& manager) {
  manager.GetConfigureConnectionsArray(m_configureConnections);
}

// ---- Queries ----

void UpdateManager::AddDeletedEntity(int32_t entity) { m_deletedEntities.insert(entity); }

// True only for a dependent offset that cannot follow the replacement; one that can follow gives
// false, as does having no solver or lookup.
bool UpdateManager::IsDependentOffsetOfEntityBeingReplaced(int32_t entity) const {
  ReplacementLookup* lookup = m_solver != nullptr ? m_solver->GetReplacementLookup() : nullptr;
  if (lookup == nullptr) return false;
  bool cannotFollow = false;
  return lookup->IsDependentOffsetOfEntityBeingReplaced(entity, &cannotFollow) && cannotFollow;
}

// A snap update hides the solver's stepping, the same test Start uses to decide on an initial
// mark.
bool UpdateManager::IsDoingSteppedUpdate() const {
  return !m_snapUpdateInProgress && m_solver != nullptr && m_solver->IsDoingSteppedUpdate();
}

int UpdateManager::GetPreviewConfiguredEntities(std::vector<RefDefPair>& out) const {
  out.clear();
  if (m_state != UpdateManagerStatePreviewConfigured) return 0;
  out = m_previewConfiguredEntities;
  return static_cast<int>(out.size());
}

bool UpdateManager::GetContourFlangeBendPosition(int32_t face,
                                                 ContourFlangeDataCache::Position& out,
                                                 ZEM::ResultType& result) const {
  // Tests the real solver pointer, so the test flag that satisfies HasSolver is not enough here.
  if (m_solver == nullptr || !InStates(9, 14)) {
    result = ZEM::ResultTypeOperationNotConfigured;
    return false;
  }
  result = ZEM::ResultTypeSuccess;
  auto found = m_contourFlangeCopies.bendPositions.find(face);
  // Returns false with a success result: the operation is configured, but the face has no bend
  // position. Callers need both values to tell this from an unconfigured operation.
  if (found == m_contourFlangeCopies.bendPositions.end() || found->second.empty()) return false;
  out = found->second.front();
  return true;
}

void UpdateManager::TestSetContourFlangeEditType(ContourFlange* flange,
                                                 ZEM::ContourFlangeEditType type) {
  m_contourFlangeEditTypes[flange] = type;
}

// Zero comes back on both failures, so the result has to be checked before the number is used.
int UpdateManager::GetContourFlangeEditType(ContourFlange* flange, ZEM::ResultType& result) const {
  if (m_solver == nullptr || !InStates(9, 14)) {
    result = ZEM::ResultTypeOperationNotConfigured;
    return 0;
  }
  auto found = m_contourFlangeEditTypes.find(flange);
  if (found == m_contourFlangeEditTypes.end()) {
    result = ZEM::ResultTypeFailure;
    return 0;
  }
  result = ZEM::ResultTypeSuccess;
  return static_cast<int>(found->second);
}

// ---- State predicates ----

bool UpdateManager::IsConfigured() const { return HasSolver() && InStates(9, 14); }

// Accepts states 7 and 8 on top of those IsConfigured accepts.
bool UpdateManager::ConfigureHasBeenAttempted() const { return HasSolver() && InStates(7, 14); }

// The propagated state is tested first and needs no solver. When the answer is false, code keeps
// whatever the caller had in it.
bool UpdateManager::ConfigureOrPropagateHasBeenAttempted(ZEM::ResultType& code) const {
  if (m_state == UpdateManagerStatePropagated) {
    code = ZEM::ResultTypeUpdateStateSettingUp;
    return true;
  }
  if (ConfigureHasBeenAttempted()) {
    code = ZEM::ResultTypeUpdateStateConfigured;
    return true;
  }
  return false;
}

bool UpdateManager::HasConfigureMarkOnly() const {
  return m_state == UpdateManagerStateCleared && m_configureMark != 0;
}

// These predicates depend on the numeric order of UpdateManagerState, so a new or renumbered state
// means rechecking each range. State 12, for example, counts as started, updated and having solve
// information, but not as configure finished.
bool UpdateManager::IsOperationStarted() const { return InStates(10, 14); }
bool UpdateManager::IsStartedAndNotUpdated() const { return m_state == UpdateManagerStateStarted; }
bool UpdateManager::IsUpdated() const { return InStates(11, 13); }
bool UpdateManager::IsUpdatedWithChange() const {
  return m_state == UpdateManagerStateUpdatedWithChange;
}
// Skips 10 and 14, so a step change through SetOperationStepped withdraws the solve information
// until the state changes again.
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

// Maps the state to a refusal code, with 0 meaning that changes are allowed. State 5 gives 158 and
// state 12 gives 101. A cleared manager gives 101 while a configure mark remains; without the mark
// it returns true and leaves code untouched.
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
