// The update pipeline of one session, made on first use. What works now: the state and its
// predicates, the operation's rollback marks, Start, Abort, ResetConfigure and Clear. Configure,
// update, snap update, propagation and the solver come with their own parts.
#pragma once

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "update/UpdateManagerState.h"

namespace ZEMUNIT015 {

class ConfigureConnectionArray;
class ConfigureManagerBase;

class Interaction;
class Profile;
class ThreeDSketch;
class Object;
class OperationsManager;
class Solver;

class UpdateManager {
 public:
  // The profile and sketch bodies of a running update, when it keeps them apart.
  const std::map<ZEMBody, Profile*>& GetBodyToProfileMap() const;
  const std::map<ZEMBody, ThreeDSketch*>& GetBodyToSketchMap() const;
  void AddDeletedEntity(int32_t entity);
  // The profile-edge to swept-face mapping of a running profile edit; empty otherwise.
  const std::map<int32_t, int32_t>& GetProfileMappingData() const;
  // Replaces a profile edge by the face swept from it; true when it did.
  bool MapToSweptFaceIfEntityIsProfileEdge(int32_t& tag) const;
  // Replaces a profile vertex by the edge swept from it; true when it did.
  bool MapToSweptEdgeIfEntityIsProfileVertex(int32_t& tag) const;
  // ---- Profile mapping the face changer asks for ----
  // True for a profile edge or vertex; its swept entity out.
  bool EntityIsProfileEdgeOrVertex(int32_t entity, int32_t* swept) const;
  // A profile edge or vertex becomes its swept entity, anything else stays; false (out 0) for a
  // profile entity with no swept entity.
  bool GetEntityForFaceChange(int32_t entity, int32_t& out) const;
  void MapToSweptFacesIfEntitiesAreProfileEdges(std::vector<int32_t>& tags) const;
  // Replaces a swept face by its profile edge; true when it did.
  bool MapToProfileEdgeIfEntityIsSweptFace(int32_t& tag) const;
  // A model change's created, modified and deleted entities, rewritten for a profile edit so
  // that swept entities stand as the profile entities they come from.
  void ProcessTrackingDataEntitiesForProfileEdit(std::vector<int32_t>& created,
                                                 std::vector<int32_t>& modified,
                                                 std::vector<int32_t>& deleted,
                                                 bool keepVerticesOfSweptEdges);
  // False when the caller must skip the record.
  bool ProcessTrackingDataEntitiesForProfileEdit(KWM_ENTITY_track_record_r_s& record);
  // Whether the temporary notch-blend labels list the body.
  bool BodyHasTemporaryNotchBlendLabels(int32_t body) const;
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
  // Configures with algorithm 1 and no propagation, then solves and applies.
  ZEM::UpdateStatus Update(OperationsManager* operations, ZEM::ResultType& result);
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
  bool HasSolver() const { return m_solver != nullptr || m_testSolverPresent; }

  bool IsConfigured() const;
  // The configure manager of the running configure; null outside one.
  ConfigureManagerBase* GetConfigureManager() const { return m_configureManager; }
  void SetConfigureManager(ConfigureManagerBase* manager) { m_configureManager = manager; }
  // A request to the relationship finder: clear its cache before the next configure.
  bool GetClearGeometricFinderCacheBeforeConfigure() const {
    return m_clearGeometricFinderCacheBeforeConfigure;
  }
  void SetClearGeometricFinderCacheBeforeConfigure(bool clear) {
    m_clearGeometricFinderCacheBeforeConfigure = clear;
  }
  Solver* GetSolver() const { return m_solver; }
  // The connections of the last configure.
  ConfigureConnectionArray& GetConfigureConnections() const;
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

  // Whether the solver's replacement lookup has the entity replaced by the edit; false without
  // a solver or a lookup. Static: configure asks it through its own manager's solver.
  static bool IsBeingReplaced(const Solver* solver, int32_t entity);

  // ---- Marks ----
  int32_t GetStartMark() const { return m_startMark; }
  int32_t GetInitialStartMark() const { return m_initialStartMark; }
  int32_t GetConfigureMark() const { return m_configureMark; }
  Interaction* GetInteraction() const { return m_session; }
  bool IsAConfiguredEntity(int32_t tag) const { return m_configuredEntities.count(tag) != 0; }

  // ---- Kernel transforms and chamfer orientations ----
  // Side-1 and side-2 faces of a chamfer.
  using ChamferSides = std::pair<std::vector<int32_t>, std::vector<int32_t>>;
  // One kernel transform per distinct matrix (compared exactly), made in the session's
  // partition; kept until Clear. A matrix with a non-finite entry gets none (0).
  int32_t GetLXTransformTag(const LX_TRANSF_sf_t& matrix);
  // Both vectors emptied and refilled; result 4 unless there is one record of one face a side.
  bool CalculateChamferOrientations(Interaction* session, int32_t chamferFace,
                                    const std::vector<ChamferSides>& sides,
                                    std::vector<int32_t>& orientations,
                                    std::vector<int32_t>& toolkitOrientations,
                                    ZEM::ResultType& result);
  size_t TestGetLXTransformCount() const { return m_LXTransformTags.size(); }

  // ---- What the last configure fixed and left free, for the redundant conditions ----
  using PairSet = std::set<RefDefPair, RefDefPairLessThan>;
  const PairSet& GetFixedRefDefPairs() const;
  const PairSet& GetFixedAxisRefDefPairs() const;
  const PairSet& GetNotFixedReferencesProcessedByConfigureManager() const;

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
  // Set by the configure manager while one exists.
  ConfigureManagerBase* m_configureManager = nullptr;
  bool m_clearGeometricFinderCacheBeforeConfigure = false;
  int32_t m_startMark = 0;
  int32_t m_initialStartMark = 0;
  int32_t m_configureMark = 0;
  UpdateManagerState m_state = UpdateManagerStateCleared;
  std::set<int32_t> m_configuredEntities;
  bool m_snapUpdateInProgress = false;
  bool m_testSolverPresent = false;

  struct MatrixLessThan {
    bool operator()(const LX_TRANSF_sf_t& a, const LX_TRANSF_sf_t& b) const;
  };
  void DeleteLXTransformTags();
  std::map<LX_TRANSF_sf_t, int32_t, MatrixLessThan> m_LXTransformTags;
};

}  // namespace ZEMUNIT015
