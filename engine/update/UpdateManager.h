// The update pipeline of one session, made on first use: it owns the operation's solver and its
// solver journal, holds the rollback marks, runs the configure step and keeps what the configure
// manager hands over once the manager is gone. Update, snap update, propagation and the
// post-solve passes come with their own parts.
#pragma once

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Array.h>
#include <zem/Enums.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ContourFlangeDataCache.h"
#include "configure/base/CornerDataCache.h"
#include "configure/base/OverdefinedGroupData.h"
#include "edits/FeatureBodyId.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "finders/identify/LumpUpdateRecord.h"
#include "finders/identify/TemporaryNotchBlendLabelManager.h"
#include "foundation/Orderings.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "kernel/KernelReport.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/SmallChangeDetector.h"
#include "solver/dimsys/NodeOrderings.h"
#include "update/CornerThicknessFacePositions.h"
#include "update/ProfileSweepManager.h"
#include "update/UpdateManagerState.h"

namespace ZEM {
class SmallChangeData;
}

namespace ZEMUNIT015 {

class ConfigureManagerBase;
class FoundData;
class BehaviourGraph;
class ContourFlange;
class Corner;
class ReblendChain;
class ReblendChainArray;
class ChamferChainArray;
class EntityChanges;
class EntityPatternStarBase;
class GNode;
class Geometry;
class GeometryBase;
class SolutionChangeData;
class FaceChanger;
class FaceChangeOptions;
class MappingData;
class Rule;
class Xform;

class Interaction;
class Profile;
class ThreeDSketch;
class Object;
class OperationsManager;
class Instance;
class Pattern;
class RectangularPattern;
class Section;
class Solver;

// (pattern, occurrence index): the pattern by tag, then the index.
struct PatternOccurrenceIndexPairLessThan {
  bool operator()(const std::pair<Pattern*, int>& a, const std::pair<Pattern*, int>& b) const;
};
// (section, cut instance): by the section's tag, then the instance's.
struct SectionInstancePairLessThan {
  bool operator()(const std::pair<Section*, Instance*>& a,
                  const std::pair<Section*, Instance*>& b) const;
};

class UpdateManager {
 public:
  using RefDefPairSet = std::set<RefDefPair, RefDefPairLessThan>;
  // A procedural feature's tool body made by the host, with the mapping object it filled.
  struct FeatureMappingData {
    std::map<int32_t, int32_t> targetLabelToToolShell;
    std::map<int32_t, int32_t> targetToToolLabels;
    int32_t mappingData = 0;
    ZEMBody toolBody;
  };

  // The profile and sketch bodies of a running update, when it keeps them apart.
  const std::map<ZEMBody, Profile*>& GetBodyToProfileMap() const { return m_profilesOfBodies; }
  const std::map<ZEMBody, ThreeDSketch*>& GetBodyToSketchMap() const { return m_sketchesOfBodies; }
  const std::map<ZEMBody, Profile*>& GetProfilesOfBodies() const { return m_profilesOfBodies; }
  // Kernel entities whose equivalence classes went away while the manager lived.
  void AddDeletedEntity(int32_t entity);
  const std::set<int32_t>& TestGetDeletedEntities() const { return m_deletedEntities; }
  // ---- Profile entities and their swept counterparts ----
  // The mapping of the profiles swept for the running update; empty outside that window.
  const ProfileMappingData& GetProfileMappingData() const;
  ProfileSweepManager& TestGetProfileSweepManager() { return m_profileSweepManager; }
  // The counterpart goes out (0 first, when given). With nothing swept, profile edges and
  // vertices are still told by their bodies, with no counterpart.
  bool EntityIsProfileEdge(int32_t entity, int32_t* sweptFace) const;
  bool EntityIsProfileVertex(int32_t entity, int32_t* sweptEdge) const;
  bool EntityIsProfileSweptFace(int32_t face, int32_t* profileEdge) const;
  bool EntityIsProfileSweptEdge(int32_t edge, int32_t* profileVertex) const;
  bool EntityIsProfileEdgeOrVertex(int32_t entity, int32_t* swept) const;
  bool EntityIsProfileSweptFaceOrEdge(int32_t entity, int32_t* profile) const;
  // In place; true when the tag was replaced.
  bool MapToSweptFaceIfEntityIsProfileEdge(int32_t& tag) const;
  bool MapToSweptEdgeIfEntityIsProfileVertex(int32_t& tag) const;
  bool MapToProfileEdgeIfEntityIsSweptFace(int32_t& tag) const;
  bool MapToProfileVertexIfEntityIsSweptEdge(int32_t& tag) const;
  // True when any element was replaced.
  bool MapToSweptFacesIfEntitiesAreProfileEdges(std::vector<int32_t>& tags) const;
  bool MapToProfileEdgesIfEntitiesAreSweptFaces(std::vector<int32_t>& tags) const;
  bool MapToSweptFacesIfEntitiesAreProfileEdges(const ReblendChain& in, ReblendChain& out) const;
  bool MapToSweptFacesIfEntitiesAreProfileEdges(const ReblendChainArray& in,
                                                ConfigureConnectionArray& out) const;
  int32_t MapSweptFaceToProfileEdgeOrSelf(int32_t tag) const;
  // A profile edge or vertex becomes its swept entity, anything else stays; false (out 0) for a
  // profile entity with no swept entity.
  bool GetEntityForFaceChange(int32_t entity, int32_t& out) const;
  // Whether the vertex where exactly two profile edges meet can no longer be placed once the
  // edges moved: a b-curve, coinciding lines, or curves that cross rather than touch. changes:
  // the solved changes, or null for those of the update.
  bool VertexPositionIsAmbiguousAfterEdgeTransform(
      int32_t vertex, const std::map<int32_t, ChangedGeomData>* changes, bool mapToSwept) const;
  // Snap and stepped updates neither reuse nor record the swept state.
  bool TestPrepareProfilesForUpdate(const std::set<int32_t>& entities, ZEM::ResultType& result);
  // Re-keys the solved changes of profile edges and vertices onto their swept entities.
  bool MapToSweptFacesAndEdgesIfEntitiesAreProfileEdgesAndVertices(EntityChanges& changes);
  // Copies the connections that name profile edges onto their swept faces, in the given array.
  void DuplicateSweptEntities(ConfigureConnectionArray& connections);
  // A model change's created, modified and deleted entities, rewritten for a profile edit so
  // that swept entities stand as the profile entities they come from.
  void ProcessTrackingDataEntitiesForProfileEdit(std::vector<int32_t>& created,
                                                 std::vector<int32_t>& modified,
                                                 std::vector<int32_t>& deleted,
                                                 bool keepVerticesOfSweptEdges);
  // False when the caller must skip the record.
  bool ProcessTrackingDataEntitiesForProfileEdit(KWM_ENTITY_track_record_r_s& record);
  // Whether the temporary notch-blend labels list the body.
  bool BodyHasTemporaryNotchBlendLabels(int32_t body) const {
    return m_temporaryNotchBlendLabels.ContainsBody(body);
  }
  bool ContainsTemporaryNotchBlendLabel(int32_t label) const {
    return m_temporaryNotchBlendLabels.ContainsBody(label);
  }
  TemporaryNotchBlendLabelManager& GetTemporaryNotchBlendLabelManager() {
    return m_temporaryNotchBlendLabels;
  }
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
  // One update of a started operation: roll back to the start, solve (or snap), then post-solve
  // and repair passes until stable; a failed update rolls back unless previewing failures.
  ZEM::UpdateStatus DoSolverOperationAndUpdateModel(
      OperationsManager* operations, bool operationUpdate, const std::vector<Object*>* snapObjects,
      std::vector<ZEM::SnappingConditionStatus>* snapStatus, ZEM::ResultType& result);
  // The solve of a snap update: each snapping relation in turn while the solve holds.
  ZEM::ResultType SnapSolve(OperationsManager* operations, const std::vector<Object*>& objects,
                            std::vector<ZEM::SnappingConditionStatus>* statuses);
  // True when there was a start mark to roll back to; the update method survives.
  bool RollToStartMark();
  // One application of the solution; true when every stage succeeded.
  bool PostSolverOperation(OperationsManager* operations, bool operationUpdate,
                           ZEM::ResultType& result);
  // Whether another post-solve pass is needed: true once removed procedural features or
  // extended surfaces were handled on the model rolled back to the pass's start.
  bool PostUpdateModelRepair(bool changed, OperationsManager* operations,
                             ZEM::ResultType& result);
  // ---- Extended surfaces and removed procedural features of a pass ----
  // One surface the kernel extended: its eight parameter values and the faces on it.
  struct SurfaceExtensionData {
    double values[8] = {};
    std::vector<int32_t> faces;
  };
  bool SurfaceExtensionCheckReport(std::map<int32_t, SurfaceExtensionData>& extensions,
                                   std::vector<int32_t>& surfaces);
  std::vector<int32_t> SurfaceExtensionDiscardDeclinedSurfaces(std::vector<int32_t> surfaces);
  void ReplaceExtendedSurfaces(std::map<int32_t, SurfaceExtensionData>& extensions,
                               std::vector<int32_t> surfaces, OperationsManager* operations,
                               ZEM::ResultType& result);
  // Tags the session's change records list as removed.
  std::set<int32_t> GetEntitiesRemovedByTracking() const;
  // The face a replace operation moves onto the surface (or onto the surface it extends).
  bool GetFaceReplacedBySurface(int32_t surface, int32_t& face) const;
  bool SurfaceExtensionCheckCallbackOutput(const std::vector<int32_t>& surfaces,
                                           ZEM::Array<int>& newSurfaces, int count,
                                           int& returnedCount, int& zeroCount);
  // The surfaces that may be offered to the host, in order; the others are declined.
  std::vector<int32_t> SurfaceExtensionFilterSurfacesReported(
      std::vector<int32_t> surfaces, std::set<int32_t> replaceSurfaceInputs);
  // Face i onto surface i with sense i in one face change, with what depends on the faces.
  ZEM::ResultType SurfaceExtensionDoReplaceFaces(const std::vector<int32_t>& faces,
                                                 const std::vector<int32_t>& surfaces,
                                                 const std::vector<int32_t>& senses, bool,
                                                 bool& changed);
  void SurfaceExtensionSetFaceChangeOptions(FaceChangeOptions& options,
                                            const std::vector<int32_t>& faces,
                                            ReblendChainArray& chains,
                                            ChamferChainArray& chamfers);
  const std::set<int32_t>& GetDeclinedExtendedSurfaces() const {
    return m_declinedExtendedSurfaces;
  }
  bool TestSurfaceExtensionCheckReport(std::map<int32_t, SurfaceExtensionData>& extensions,
                                       std::vector<int32_t>& surfaces, bool);
  std::vector<int32_t> TestSurfaceExtensionFilterSurfacesReported(std::vector<int32_t> surfaces) {
    return SurfaceExtensionFilterSurfacesReported(std::move(surfaces), {});
  }
  ZEM::ResultType TestDoReplaceFaces(const std::vector<int32_t>& faces,
                                     const std::vector<int32_t>& surfaces,
                                     const std::vector<int32_t>& senses, bool flag,
                                     bool& changed) {
    return SurfaceExtensionDoReplaceFaces(faces, surfaces, senses, flag, changed);
  }
  // ---- Procedural features taken off the bodies for an update ----
  // The features related to the removed ones join them, and all go to the recreate list.
  void AddRelatedFeaturesToRemovedFeatures();
  // The topology of the recreate features, then the entities of the session's live references
  // on their bodies.
  void GetEntitiesOfRecreateFeatures(std::vector<int32_t>& entities);
  void RemoveProceduralFeaturesForRepair(bool hostReplays, ZEM::ResultType& result);
  // Result 46 or 48 when something the configure relies on is gone.
  void CheckConfiguredEntitiesExist(const std::vector<int32_t>& entities,
                                    ZEM::ResultType& result);
  // Removal through the host, repeated while it asks for further features first (each batch
  // joins the recreate list); under hostReplays a single call without lists.
  void RemoveProceduralFeaturesRepeatedly(const std::vector<FeatureBodyId>& features,
                                          bool withMappings,
                                          std::multimap<int, int>* lateBinding,
                                          std::map<int, std::vector<int>>* healFaces,
                                          bool hostReplays, ZEM::ResultType& result);
  void TestSetRemovedFeatures(const std::vector<FeatureBodyId>& features) {
    m_removedFeatures = features;
  }
  std::set<int32_t>& TestGetConfiguredEntities() { return m_configuredEntities; }
  void TestSetAlternateTopologyGroups(const std::vector<std::vector<int32_t>>& groups) {
    m_alternateTopologyGroups = groups;
  }

  // ---- Heal faces of removed sheet-metal features ----
  // (heal face, flange, (column, bend position)).
  using HealPlanePosition = std::tuple<int32_t, ContourFlange*, std::pair<int, int>>;
  using HealPlanePositionMap = std::map<int32_t, std::vector<HealPlanePosition>>;
  // Corner -> (base plate, heal face), one entry per base plate.
  using CornerHealFaceMap =
      std::map<Corner*, std::vector<std::pair<int32_t, int32_t>>, TaggedEntityPtrLessThan>;
  // Files the heal faces of each removed feature by plate and flange position, and by corner.
  void DetermineContourFlangeAndCornerHealFaces(std::map<int, std::vector<int>>& healFaces);
  bool FindContourFlangePlateAndRowForHealFace(int32_t healFace, ContourFlange* flange, int column,
                                               int32_t& plate, int& row);
  // The plate of the first neighbouring face that has one (on the body, when the host keeps an
  // alternate body); 0 for none.
  int32_t FindOriginalBodyNeighbourPlateForHealFace(int32_t healFace, ZEMBody body);
  int32_t TestFindOriginalBodyNeighbourPlateForHealFace(int32_t healFace, ZEMBody body) {
    return FindOriginalBodyNeighbourPlateForHealFace(healFace, body);
  }
  bool IsContourFlangeHealFaceOnHealPlane(ContourFlange* flange, int32_t healFace, int32_t plate,
                                          int column, int row);
  const HealPlanePositionMap& GetContourFlangePlateHealPlanePositions() const {
    return m_contourFlangePlateHealPlanePositions;
  }
  void TestAddContourFlangePlateHealPlanePosition(int32_t plate, const HealPlanePosition& entry) {
    m_contourFlangePlateHealPlanePositions[plate].push_back(entry);
  }
  CornerHealFaceMap& GetDynamicOrFlaredCornerBasePlateHealFaces() {
    return m_dynamicOrFlaredCornerBasePlateHealFaces;
  }
  void TestCopySheetMetalData(ConfigureManagerBase* manager) { CopySheetMetalData(manager); }

  // ---- Sheet-metal post-solve: contour flanges and general corners ----
  // Row -> (the lower, the upper heal plane of the master column's plate moved).
  using RowHealPlaneChanges = std::map<int, std::pair<bool, bool>>;
  using CornerSet = std::set<Corner*, TaggedEntityPtrLessThan>;
  using CornerGapCache = std::map<Corner*, double, TaggedEntityPtrLessThan>;
  // Edge -> (its new curve, whether the curve runs against the edge).
  using BendEdgeCurveMap = std::map<int32_t, std::pair<int32_t, bool>>;
  // The change's rigid transform as an Xform; a rigid-transform change carrying the Xform.
  static Xform TransformOfChange(const ChangedGeomData& change);
  static ChangedGeomData RigidTransformChange(const Xform& transform);
  // True when the solve moved the node; out is then its solved change, else left as it was.
  // value (may be null) gets the node's solved value change.
  static bool SolvedTransformOf(GNode* node, Xform& out, double* value);
  void DetermineHealPlaneChangesForContourFlangeRows(ContourFlange* flange,
                                                     RowHealPlaneChanges& rowChanges,
                                                     bool& anyHealPlane);
  // The master column's heal-face changes carried to the other columns.
  void DeterminePostSolveContourFlangeHealFacesToTransform(ContourFlange* flange,
                                                           std::set<int32_t>& facesToTransform,
                                                           EntityChanges& changes,
                                                           const ZEMBody& body);
  // Every heal face follows its plate's first layer face.
  void DeterminePostSolveContourFlangeHealFacesToTransformForRigidEdit(
      ContourFlange* flange, std::set<int32_t>& facesToTransform, EntityChanges& changes,
      const ZEMBody& body);
  void DeterminePostSolveContourFlangeThicknessFaceTransforms(
      ContourFlange* flange, std::set<int32_t>& facesToTransform, EntityChanges& changes,
      const ZEMBody& body, const CornerSet& cornersBeingEdited,
      const std::set<int32_t>& cornerPlates, const RowHealPlaneChanges& rowChanges);
  // One plate's border faces: corner thickness faces are positioned through their corner, the
  // others come back as plain border faces.
  void DeterminePostSolveContourFlangePlateThicknessFaceTransforms(
      ContourFlange* flange, int row, int column, int previousColumn, int32_t plate,
      std::set<int32_t>& facesToTransform, EntityChanges& changes,
      const CornerSet& cornersBeingEdited, const std::set<int32_t>& cornerPlates,
      CornerGapCache& gapCache, std::set<int32_t>& processedCornerFaces,
      std::vector<int32_t>& plainBorderFaces);
  void TestDeterminePostSolveContourFlangeHealFacesToTransform(ContourFlange* flange,
                                                               std::set<int32_t>& facesToTransform,
                                                               EntityChanges& changes,
                                                               const ZEMBody& body) {
    DeterminePostSolveContourFlangeHealFacesToTransform(flange, facesToTransform, changes, body);
  }
  void TestDeterminePostSolveContourFlangeThicknessFaceTransforms(
      ContourFlange* flange, std::set<int32_t>& facesToTransform, EntityChanges& changes,
      const ZEMBody& body) {
    DeterminePostSolveContourFlangeThicknessFaceTransforms(flange, facesToTransform, changes,
                                                           body, {}, {}, {});
  }
  void TestContourFlangeGetTransforms(const std::map<ZEMBody, LX_TRANSF_sf_t>& bodies,
                                      std::set<int32_t>& facesToTransform,
                                      EntityChanges& changes) {
    ContourFlangeGetTransforms(bodies, facesToTransform, changes);
  }
  // ---- Contour-flange bends rebuilt after the solve ----
  // Per row of the master column, its near layer face before and after the solve.
  void DetermineContourFlangeMasterColumnPlateNearSide(ContourFlange* flange,
                                                       EntityChanges& changes, const ZEMBody& body,
                                                       std::vector<int32_t>& before,
                                                       std::vector<int32_t>& after);
  void PositionContourFlangeBend(ContourFlange* flange, int column, int row,
                                 EntityChanges& changes, const std::vector<int32_t>& before,
                                 const std::vector<int32_t>& after, CornerGapCache& gapCache);
  // Corner 0 towards the previous column, corner 1 towards the next; an end without one keeps
  // what it held.
  void FindContourFlangeRowBendOrderedCorners(ContourFlange* flange, int row, int column,
                                              int32_t bend, Corner* corners[2]);
  void TestFindContourFlangeRowBendOrderedCorners(ContourFlange* flange, int row, int column,
                                                  int32_t bend, Corner* corners[2]) {
    FindContourFlangeRowBendOrderedCorners(flange, row, column, bend, corners);
  }
  // The face's plane with its outward normal, moved by its own solver geometry or else by its
  // plate's rigid set.
  void TransformPlanarFaceBySolverGeometry(int32_t face, int32_t plate, const ZEMBody& body,
                                           Vec& point, Dir& normal);
  // Filled by the bend positioning of a pass for the face changer; emptied at each pass.
  const BendEdgeCurveMap& GetBendEdgeReplacementCurves() const {
    return m_bendEdgeReplacementCurves;
  }
  const std::map<int32_t, Vec>& GetBendVertexReplacementPositions() const {
    return m_bendVertexReplacementPositions;
  }
  // ---- General corners ----
  bool TestCornerGetTransforms(const std::map<ZEMBody, LX_TRANSF_sf_t>& bodies,
                               std::set<int32_t>& facesToTransform, EntityChanges& changes,
                               ZEM::ResultType& result) {
    return CornerGetTransforms(bodies, facesToTransform, changes, result);
  }
  // The level's connector axes (moved by their solved changes) and their closest point.
  void FindConnectorAxesForGeneralCornerLevel(Corner* corner, const int32_t plates[2],
                                              const int32_t previousPlates[2], Vec& apex,
                                              Vec axisPoints[2], Dir axisDirections[2],
                                              Xform connectorTransforms[2]);
  void FindGeneralCornerAlignmentDirections(Corner* corner, const int32_t previousPlates[2],
                                            const int32_t plates[2],
                                            const Xform connectorTransforms[2], Dir& levelNormal,
                                            Dir alignmentDirections[2]);
  void CalculatePlaneToUseForSymmetryBetweenSameLevelGeneralCornerPlates(
      Corner* corner, int level, const int32_t plates[2], const int32_t previousPlates[2],
      const std::pair<int32_t, int32_t> nearFar[2], const Vec& pointA, const Dir& normalA,
      const Vec& pointB, const Dir& normalB, const Vec& pointC, const Dir& normalC,
      const ZEMBody& body, const Dir& referenceDirection, const Vec& apex,
      const Dir axisDirections[2], EntityChanges& changes, Vec& point, Dir& normal);
  void TestDetermineNearFarSideFacesForGeneralCornerLevel(
      Corner* corner, const int32_t plates[2], const Dir& levelNormal, const Dir axisDirections[2],
      EntityChanges& changes, std::pair<int32_t, int32_t> nearFar[2], bool parallel[2]);
  bool TestPostSolverOperation(OperationsManager* operations, bool operationUpdate,
                               ZEM::ResultType& result) {
    return PostSolverOperation(operations, operationUpdate, result);
  }
  // Process-wide: called with the manager at the end of every update.
  static void SetDebugPostUpdateCallback(void (*callback)(void*));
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

  // ---- Solver and its journal ----
  // Opens the solver journal when the front asks for one, then makes the solver. Only while
  // there is no solver.
  void CreateSolver();
  void EnsureSolverCreated() { CreateSolver(); }
  // The solver and both start marks go; the journal stays open until Clear.
  void DestroySolver();
  void TestDestroySolver() { DestroySolver(); }
  FILE* GetOrbantJournal() const { return m_orbantJournal; }

  // ---- Configure step ----
  // full: the configure of an operation (with its replacement lookup, profile data and the
  // chosen algorithm); otherwise algorithm 1 without propagation, ending with Start.
  bool PrepareAndConfigure(OperationsManager* operations, bool full, ZEM::ResultType& result);
  void ConfigureForPropagate(OperationsManager* operations,
                             const std::vector<RefDefPair>& references, ZEM::ResultType& result);
  void SetNodesForBetweenStatusCheck(OperationsManager* operations, bool withRelations);
  bool ApplyRulesOfSession(const std::vector<Rule*>& rules);
  // True when the construction succeeded or nothing is being replaced.
  bool ConstructReplacementLookup(OperationsManager* operations);
  bool TestConstructReplacementLookup(OperationsManager* operations) {
    return ConstructReplacementLookup(operations);
  }
  void GetFeatureToToolBodyMapping(std::map<int32_t, int32_t>& out) const;
  bool InitialiseProfileData(ZEM::ResultType& result);
  bool InitialiseSketchData(ZEM::ResultType& result);
  bool TestInitialiseProfileData(ZEM::ResultType& result) { return InitialiseProfileData(result); }
  bool TestInitialiseProfileData();
  bool TestInitialiseSketchData();
  bool EvaluateProceduralFeatures(ConfigureManagerBase* manager, ZEM::ResultType& result);
  bool TestEvaluateProceduralFeatures(ConfigureManagerBase& manager);
  bool MakeProceduralFeatureToolBodies(const std::vector<int32_t>& features, bool skipComplete,
                                       bool forReplacement, int32_t* calloutStatus);
  void FindPureConfiguredRPFRepresentativeFaces(ConfigureManagerBase* manager);
  // Removes the recreate features from the model at Start.
  ZEM::ResultType RemoveProceduralFeaturesAtStart();
  // Relaxes the rules of an overdefined configure; on return the pointer holds the manager to
  // use from then on.
  bool AutoRelaxOverdefined(OperationsManager* operations, ConfigureManagerBase** manager,
                            ZEM::ResultType* result);
  // Lower is relaxed first; -1 never.
  int FoundDataRelaxPriority(FoundData* found);
  // The found data's level in the behaviour graph; -1 without a graph object.
  int FindBehaviourGraphDepth(FoundData* found, BehaviourGraph* graph);
  // The least priority of the group's candidates that is not negative, and the least depth that
  // is not negative among the candidates of that priority; -1 when there is none.
  void GetRelaxPriorityAndDepth(const std::vector<OverdefinedGroupData>& group,
                                BehaviourGraph* graph, const std::vector<Object*>& edited,
                                int* priority, int* depth);
  // Relaxes the candidates of the priority and depth; appends the group's entry when it relaxed
  // anything.
  void AutoRelaxGroup(const std::vector<OverdefinedGroupData>& group, BehaviourGraph* graph,
                      const std::vector<Object*>& edited, const int* priority, const int* depth,
                      std::vector<std::vector<OverdefinedGroupData>>& relaxed, int attempt);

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
  // The changes the solved star of the pattern gives its occurrences, by the kind of its members.
  void TestPatternOccurrenceChanges(Pattern* pattern, std::set<int32_t>& facesToTransform,
                                    EntityChanges& changes,
                                    std::map<int32_t, ChangedGeomData>& bodyGeometry);
  // What the auto-relax relaxed: per over-defined group, the found data relaxed in each chain
  // with the attempt that relaxed them.
  const std::vector<std::vector<OverdefinedGroupData>>& GetOverdefinedRegions() const {
    return m_relaxedRules;
  }
  // The connections of the last configure, filled by its configure manager.
  ConfigureConnectionArray& GetConfigureConnections() { return m_configureConnections; }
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
  bool IsBeingReplaced(int32_t entity) const { return IsBeingReplaced(m_solver, entity); }
  bool IsDependentOffsetOfEntityBeingReplaced(int32_t entity) const;
  bool IsDoingSteppedUpdate() const;

  // ---- Marks ----
  int32_t GetStartMark() const { return m_startMark; }
  int32_t GetInitialStartMark() const { return m_initialStartMark; }
  int32_t GetConfigureMark() const { return m_configureMark; }
  Interaction* GetInteraction() const { return m_session; }
  bool IsAConfiguredEntity(int32_t tag) const { return m_configuredEntities.count(tag) != 0; }
  const std::set<int32_t>& GetConfiguredEntities() const { return m_configuredEntities; }

  // ---- What the configure step keeps ----
  const std::vector<FeatureBodyId>& GetRecreateFeatures() const { return m_recreateFeatures; }
  std::multimap<int32_t, int32_t>& GetGeomToFaceLateBindingMap() {
    return m_geomToFaceLateBindingMap;
  }
  const RefDefPairSet& GetNotFixedReferencesProcessedByConfigureManager() const {
    return m_notFixedReferencesProcessedByConfigureManager;
  }
  void TestSetNotFixedReferencesProcessedByConfigureManager(const RefDefPairSet& pairs) {
    m_notFixedReferencesProcessedByConfigureManager = pairs;
  }
  const RefDefPairSet& GetFixedRefDefPairs() const { return m_fixedRefDefPairs; }
  const RefDefPairSet& GetFixedAxisRefDefPairs() const { return m_fixedAxisRefDefPairs; }
  const std::vector<std::vector<int32_t>>& GetAlternateTopologyGroups() const {
    return m_alternateTopologyGroups;
  }
  const LaminarEdgeControlDataUnitArray& GetLaminarEdgeControlData() const {
    return m_laminarEdgeControlData;
  }
  LaminarEdgeControlDataUnitArray& GetLaminarEdgeControlData() { return m_laminarEdgeControlData; }
  const std::map<int32_t, FeatureMappingData>& GetMappingDataOfFeatures() const {
    return m_mappingDataOfFeatures;
  }
  auto& GetFaceCornerLabels() { return m_cornerCopies.FaceCornerLabels; }
  // Connector -> the further bends that take its solved radius too.
  std::map<int32_t, std::vector<int32_t>>& GetConnectorDependentBends() {
    return m_connectorDependentBends;
  }
  auto& GetGeneralCornerTopLevelThicknessFaceDependentBends() {
    return m_cornerCopies.GeneralCornerTopRowThicknessFaces;
  }
  // Empties out; the count, 0 unless a preview configure succeeded.
  int GetPreviewConfiguredEntities(std::vector<RefDefPair>& out) const;
  bool GetContourFlangeBendPosition(int32_t face, ContourFlangeDataCache::Position& out,
                                    ZEM::ResultType& result) const;
  int GetContourFlangeEditType(ContourFlange* flange, ZEM::ResultType& result) const;
  void TestSetContourFlangeEditType(ContourFlange* flange, ZEM::ContourFlangeEditType type);
  const std::map<int, std::vector<int>>& TestGetWrapCutBendPartnerData() const {
    return m_wrapCutBendPartnerData;
  }
  void TestSetWrapCutBendPartnerData(const std::map<int, std::vector<int>>& data) {
    m_wrapCutBendPartnerData = data;
  }
  const std::map<int32_t, int32_t>& TestGetPureConfiguredRPFRepresentativeFace() const {
    return m_pureConfiguredRPFRepresentativeFace;
  }
  // Asks the configure manager to copy its connections into this manager's array.
  void TestGetConfigureConnectionsArray(ConfigureManagerBase& manager);

  // ---- The face change of a group of bodies ----
  // The rigid procedural features that still wait for their face change are erased from rpfs.
  bool UpdateRigidKWMFeats(const std::set<ZEMBody>& bodies, FaceChanger& fc,
                           KWM_ENTITY_track_r_s* track, std::set<int32_t>& rpfs,
                           std::map<int32_t, int32_t>& reintegrateMap, ZEM::ResultType& result);
  bool UpdateRPFsByFaceChange(const std::vector<int32_t>& features, FaceChanger& fc,
                              KWM_ENTITY_track_r_s* track,
                              std::map<int32_t, int32_t>& reintegrateMap, ZEM::ResultType& result);
  // A failed face change repeated with the rigid features its report blames removed through
  // the host; the final face-change code.
  int RedoFaceChangeWithRPFsRemoved(int firstCode, const std::map<int32_t, ZEMBody>& toolBodies,
                                    FaceChanger& fc, FaceChangeOptions& options,
                                    KWM_ENTITY_track_r_s* track,
                                    std::vector<MappingData*>& mappings,
                                    std::map<int32_t, int32_t>& reintegrateMap,
                                    ZEM::ResultType& result);
  // The rigid features the last face-change report blames: those whose tool-body copy holds a
  // patched entity of the report, then the owners of the patched faces it names.
  void DetermineAffectedRPFs(FaceChanger& fc, const std::map<int32_t, ZEMBody>& toolBodies,
                             std::vector<int32_t>& out);
  // Whether the session's change records show the removal as the face change needs it.
  bool ValidateRPFRemoval(const std::set<int32_t>& removedTopology,
                          const std::set<int32_t>& keptFaces,
                          const std::vector<std::vector<int32_t>>& sortedFeatures);
  // The features whose removal the host forced, and the representative faces of rigid pattern
  // occurrences, as the configure leaves them.
  void TestAddForceRemoveRecreateFeature(int32_t feature) {
    m_forceRemoveRecreateFeatures.insert(feature);
  }
  const std::set<int32_t>& GetForceRemoveRecreateFeatures() const {
    return m_forceRemoveRecreateFeatures;
  }
  const std::map<int32_t, int32_t>& GetPureConfiguredRPFRepresentativeFaces() const {
    return m_pureConfiguredRPFRepresentativeFace;
  }
  // Each rigid feature removed around a face change to the one the host recreated for it.
  const std::map<int32_t, int32_t>& GetRecreatedFeatureTags() const {
    return m_recreatedFeatureTags;
  }
  // The solver's transform of the feature, else that of its representative face's change;
  // moved tells whether it moves at all.
  void GetRPFTransform(int32_t feature, Xform& transform, bool* moved);
  // A fresh copy of the feature's stored tool body; the null body without a record.
  ZEMBody GetProceduralFeatureToolBody(int32_t feature);
  // A copy of the tool body whose mapping entries are re-pointed onto the copy's faces of the
  // same identifiers.
  static ZEMBody CreateToolBodyCopy(Interaction* session, ZEMBody toolBody,
                                    int32_t mappingDataTag);
  // Process-wide: called with each face changer just before its face change.
  static void SetDebugFaceChangerCallback(void (*callback)(FaceChanger*));
  // The face-change code, 0 on success.
  int FaceChangeByUpdateMethod(FaceChanger& fc, FaceChangeOptions& options,
                               KWM_ENTITY_track_r_s* track, std::vector<MappingData*>* mappings,
                               KernelReport* report, std::map<int32_t, int32_t>* reintegrateMap);
  // The cut-and-paste face change: the moved faces cut out as rigid lumps, the rest changed,
  // the lumps pasted back; retried while a cut or paste fails with fewer faces to cut. The
  // counts are the faces to cut at first and at the end.
  int CutAndPasteFaceChange(FaceChanger& fc, FaceChangeOptions& options,
                            KWM_ENTITY_track_r_s* track, std::vector<MappingData*>* mappings,
                            KernelReport* report, std::map<int32_t, int32_t>* reintegrateMap,
                            int& firstCount, int& lastCount);
  // A refused face change's causes, as lump update records the host can read.
  void RecordRefusedFaceChange(const KernelReport* report, const std::set<int32_t>& changed);
  // The transform of each replaced entity whose replacement, or an entity related to it, has a
  // transform-only change.
  void GetTransformsOfReplacedEntities(EntityChanges& changes,
                                       const std::map<int32_t, int32_t>& replacements,
                                       const std::map<int32_t, std::set<int32_t>>& related,
                                       std::map<int32_t, ChangedGeomData>& out);
  // The features of the edit that the host rebuilds rigidly from a tool body.
  std::set<int32_t> GetRigidProceduralFeatures() const;
  // The procedural features the last face change removed; the face step empties it.
  std::vector<FeatureBodyId>& GetRemovedFeatures() { return m_removedFeatures; }
  // The solved changes handed to the face changers of the pass.
  const std::map<int32_t, ChangedGeomData>& GetChangedGeomDataMap() const {
    return m_changedGeomDataMap;
  }
  // An existing key keeps its entry.
  void AddChangedGeomData(const std::map<int32_t, ChangedGeomData>& changes) {
    m_changedGeomDataMap.insert(changes.begin(), changes.end());
  }
  void ClearChangedGeomData() { m_changedGeomDataMap.clear(); }
  void TestVirtualGeometryDependentChanges(std::map<int32_t, ChangedGeomData>& bodyGeometry,
                                           std::set<int32_t>& facesToTransform,
                                           std::set<int32_t>& profileEntities,
                                           EntityChanges& changes) {
    VirtualGeometryDependentChanges(bodyGeometry, facesToTransform, profileEntities, changes);
  }
  void TestAddChangedGeomData(int32_t tag, const ChangedGeomData& change) {
    m_changedGeomDataMap[tag] = change;
  }
  SmallChangeDetector& GetSmallChangeDetector() { return m_smallChangeDetector; }
  // The detector's comparison with the host's thresholds; the products that moved at all become
  // the session's faces that moved.
  void RunSmallChangeDetection(const ZEM::SmallChangeData& thresholds,
                               SmallChangeReportData& counts);
  // After a changing update: the counts at the test threshold, to the test harness.
  void ReportSmallChanges();
  // The host's self-check after an update; with continueOnFailure every check runs.
  bool DoPostSolverOperationSanityChecks(bool continueOnFailure);
  // The lumps that the updates of the operation changed; emptied by each update.
  LumpUpdateRecords& GetLumpUpdateRecords() { return m_lumpUpdateRecords; }
  const LumpUpdateRecords& GetLumpUpdateRecords() const { return m_lumpUpdateRecords; }
  // Geometry whose reference an equivalence class released during the pass: the free-geometry
  // step leaves it alone. The post-solve pass empties the set at its start.
  bool IsVirtualGeometryEntity(int32_t tag) const {
    return m_virtualGeometryEntities.count(tag) != 0;
  }
  void AddVirtualGeometryEntity(int32_t tag) { m_virtualGeometryEntities.insert(tag); }
  KernelReport& GetFaceChangeReport() { return m_faceChangeReport; }
  // Whether the change leaves the entity's geometry where it was: no radius change, and a
  // transform that maps the geometry onto itself.
  static bool IsTransformWithinSymmetry(int32_t entity, const ChangedGeomData& change);
  // The entity's solved change of the current update; null without one.
  const ChangedGeomData* FindChangedGeomData(int32_t entity) const;
  // The plane of a planar face with its outward normal, moved by the face's change in the body
  // when the changes hold one; false for a face without a plane.
  static bool TransformPlanarFace(int32_t face, const EntityChanges& changes, const ZEMBody* body,
                                  Vec& point, Dir& normal);
  // For a face of a rigid procedural feature configured as a whole: the feature, and the
  // solved transform of its representative face (the identity when it has none).
  bool IsFaceInPureConfiguredRPF(int32_t face, int32_t& feature, Xform& transform);
  // New straight edges for the thickness faces at a bendless connector: each listed edge of a
  // thickness face gets a line where the connector's solved plane meets the face's solved plane,
  // when either moved. faceChanges: the solved changes of the body's faces.
  void MakeThicknessFaceEdgeReplacementsForBendlessConnector(
      const ZEMBody& body, int32_t joint, const std::map<int32_t, ChangedGeomData>& faceChanges,
      std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>>& edgeReplacements);
  // Whether every wrap cut of the session (only those the solver holds, when asked) still meets
  // its relations; true with nothing to test.
  bool SheetMetalWrapCutRelationsSatisfied(bool solverWrapCutsOnly);

  // ---- Corner thickness faces ----
  // The gap a corner keeps: the whole stored size, or for a dynamic-gap corner half the gap
  // measured now (half the stored size when nothing can be measured).
  double DetermineGapSizeForCorner(Corner* corner, const EntityChanges& changes,
                                   const ZEMBody& body);
  double TestDetermineGapSizeForCorner(Corner* corner, const EntityChanges& changes,
                                       const ZEMBody& body) {
    return DetermineGapSizeForCorner(corner, changes, body);
  }
  // The least distance between the lines where each plate's layer planes meet its heal plane,
  // all moved by their solved changes.
  double MeasureCornerGapFromHealFaces(int32_t plate1, int32_t healFace1, int32_t plate2,
                                       int32_t healFace2, const EntityChanges& changes,
                                       const ZEMBody& body);
  // The distance between the inner joint face's position projected onto the nearer layer plane
  // of each plate, on the current model.
  double MeasureCornerGapFromInnerJointFace(int32_t plate1, int32_t plate2, int32_t innerFace);
  // Moves the point and direction by the entity's transform change, when it has one.
  static void TransformPointAndDirectionByEntityChange(int32_t entity, Vec& point, Dir& direction,
                                                       const EntityChanges& changes,
                                                       const ZEMBody& body);
  // The target planes of a corner's two thickness-face lists from the layer planes A and B and
  // the symmetry plane S; false (the record not valid) when S does not meet both.
  static bool ComputePositionsForCornerThicknessFaces(
      CornerThicknessFacePositions& out, const Vec& pointA, const Dir& normalA, const Vec& pointB,
      const Dir& normalB, const Vec& symmetryPoint, const Dir& symmetryNormal, double thickness,
      double gap, double overlapRatio, bool scaleGap);
  // Gives the faces of each list a plane-replacement change onto its target plane, unless the
  // list's first face lies there already; every face enters the faces to transform. 148 when a
  // face's earlier transform disagrees while overlap and level angle disagree on acuteness. An
  // invalid record changes nothing.
  static ZEM::ResultType PositionCornerThicknessFaces(
      const ZEMBody& body, const std::vector<int32_t>& firstFaces,
      const std::vector<int32_t>& secondFaces, const Vec& referencePoint,
      const Dir& referenceNormal, std::set<int32_t>& facesToTransform, EntityChanges& changes,
      const CornerThicknessFacePositions& record);
  // The corner between a flange's column and the next one, at a row.
  void ComputePositionsForCFCornerThicknessFaces(ContourFlange* flange, int column, int row,
                                                 const std::vector<int32_t>& firstFaces,
                                                 const std::vector<int32_t>& secondFaces,
                                                 double gap, std::set<int32_t>& facesToTransform,
                                                 EntityChanges& changes, const ZEMBody& body,
                                                 bool cornerBeingEdited);
  // The solved symmetry plane between two columns of a flange; false when it cannot be found.
  bool CalculateSymmetryPlane(ContourFlange* flange, int columnA, int columnB,
                              const EntityChanges& changes, const ZEMBody& body, Vec& point,
                              Dir& normal);
  // The near and far layer faces of the plate at (column, row) for a gap measurement; the
  // outputs stay as they were when the column has no aligned direction.
  void DetermineRowPlateLayersForCornerGapMeasurement(ContourFlange* flange, int column, int row,
                                                      const Xform& rowTransform,
                                                      const EntityChanges& changes,
                                                      const ZEMBody& body, int32_t& nearFace,
                                                      int32_t& farFace);
  bool FindContourFlangeColumnBaseModelEdgeAlignedDir(ContourFlange* flange, int column,
                                                      Dir& direction) const;
  bool TestFindContourFlangeColumnBaseModelEdgeAlignedDir(ContourFlange* flange, int column,
                                                          Dir& direction) const {
    return FindContourFlangeColumnBaseModelEdgeAlignedDir(flange, column, direction);
  }
  // A flared corner's thickness faces take the transform of their side's heal face when that
  // moved; all of them enter the faces to transform.
  void ComputePositionsForFlaredCornerThicknessFaces(Corner* corner, const ZEMBody& body,
                                                     const std::vector<int32_t>& firstFaces,
                                                     const std::vector<int32_t>& secondFaces,
                                                     std::set<int32_t>& facesToTransform,
                                                     EntityChanges& changes);
  // The contour-flange edit type; 0 when the flange has none (the lookup enters it).
  int ContourFlangeEditTypeOf(ContourFlange* flange);
  auto& TestGetContourFlangeColumnBaseModelEdgeAlignedDirs() {
    return m_contourFlangeCopies.columnSideDirections;
  }
  // The node's solved change into the record (a local one when null); answers the change kind.
  int32_t GetGeometryTransformFromSolver(GNode* node, ChangedGeomData* out);
  // The geometry becomes the record's solver geometry first.
  int32_t GetGeometryTransformFromSolver(GeometryBase* geometry, ChangedGeomData* out);
  void TestSetPureConfiguredRPFRepresentativeFace(int32_t feature, int32_t face) {
    m_pureConfiguredRPFRepresentativeFace[feature] = face;
  }

  // ---- After the bodies: connectors, patterns, coordinate systems, features, sections ----
  using PatternOccurrenceXformMap =
      std::map<std::pair<Pattern*, int>, Xform, PatternOccurrenceIndexPairLessThan>;
  using SectionInstanceSet =
      std::set<std::pair<Section*, Instance*>, SectionInstancePairLessThan>;
  void UpdateConnectorBendRadii();
  // The result of the last neutral factor set is left in result.
  void UpdateConnectorNeutralFactors(OperationsManager* operations, ZEM::ResultType& result);
  // False when an edit action or a solved spacing or occurrence may not be taken over.
  bool UpdatePatterns();
  bool UpdatePatternSpacing(Pattern* pattern, EntityPatternStarBase* star, Pattern* edited);
  void PatternUpdateOccurrenceXforms(const EntityChanges& changes);
  void PatternResetOccurrenceXforms(Pattern* pattern);
  void PatternUpdateOccurrenceXformsFromChanges(Pattern* pattern, const EntityChanges& changes,
                                                bool same);
  void NotifyFeatureTransformCallbacks();
  void UpdateCoordinateSystemAttributes();
  void TestUpdateCoordinateSystemAttributes() { UpdateCoordinateSystemAttributes(); }
  void RegenerateSections(const EntityChanges& changes,
                          const std::map<int32_t, ChangedGeomData>& freeGeometryChanges,
                          const std::map<int32_t, ChangedGeomData>& bodyGeometryChanges,
                          OperationsManager* operations,
                          const std::vector<FeatureBodyId>& recreateFeatures);
  void AddSectionsCuttingBody(const ZEMBody& body);
  // Only the entity tag is compared with the sections' planes.
  void AddSectionsOnPlane(const std::pair<int32_t, Instance*>& plane);
  const SectionInstanceSet& GetSectionsToRegenerate() const { return m_sectionsToRegenerate; }
  // False when the map has no entry for the occurrence.
  bool GetOccurrenceTransform(Pattern* pattern, int index, Xform& out) const;
  const PatternOccurrenceXformMap& TestGetPatternOccurrenceXformMap() const {
    return m_patternOccurrenceXformMap;
  }
  void TestSetRecreatedFeatureTag(int32_t removed, int32_t recreated) {
    m_recreatedFeatureTags[removed] = recreated;
  }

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

  // ---- Test hooks ----
  // Drives the state machine without a configure.
  void TestSetState(UpdateManagerState state) { m_state = state; }
  // Stands for a solver made by a configure: the predicates that need one then hold. The
  // stand-in never steps, so Start treats it as a plain update.
  void TestSetSolverPresent(bool present) { m_testSolverPresent = present; }
  // A configure mark as the configure step makes it: a mark of the session's current state.
  void TestMakeConfigureMark();
  void TestSetRecreateFeatures(const std::vector<FeatureBodyId>& features) {
    m_recreateFeatures = features;
  }
  // A tool body entry as the host's callbacks leave it.
  void TestAddMappingDataOfFeature(int32_t feature, const FeatureMappingData& data) {
    m_mappingDataOfFeatures[feature] = data;
  }

 private:
  std::vector<std::vector<OverdefinedGroupData>> m_relaxedRules;
  bool InStates(int32_t first, int32_t last) const { return m_state >= first && m_state <= last; }
  void DeleteMarkOfSession(int32_t& mark);
  // The full configure, ending in one of the three states.
  bool ConfigureWithStates(OperationsManager* operations, ZEM::ResultType& result,
                           UpdateManagerState aborted, UpdateManagerState failed,
                           UpdateManagerState succeeded);
  // The configure manager's results kept past its deletion.
  void KeepConfigureResults(ConfigureManagerBase* manager, ZEM::ResultType& result, bool& answer);
  void CopySheetMetalData(ConfigureManagerBase* manager);
  void ClearPerConfigureData();

  // ---- The post-solve pass: its solved changes, one per entity ----
  using BodyTransforms = std::map<ZEMBody, LX_TRANSF_sf_t>;
  using GeometryChanges = std::map<int32_t, ChangedGeomData>;
  void FaceChangesFromSolver(const std::vector<Geometry*>& nodes, const BodyTransforms& bodies,
                             std::set<int32_t>& facesToTransform, EntityChanges& changes);
  void EdgeChangesFromSolver(const std::vector<Geometry*>& nodes, const BodyTransforms& bodies,
                             std::set<int32_t>& facesToTransform, std::set<int32_t>& profileEntities,
                             EntityChanges& changes);
  void VertexChangesFromSolver(const std::vector<Geometry*>& nodes,
                               const std::map<GeometryBase*, int32_t, NodePtrLessThan>& tipping,
                               const BodyTransforms& bodies, std::set<int32_t>& profileEntities,
                               EntityChanges& changes);
  void VirtualGeometryChangesFromSolver(const std::vector<Geometry*>& nodes,
                                        const BodyTransforms& bodies,
                                        std::set<int32_t>& facesToTransform,
                                        GeometryChanges& freeGeometry,
                                        GeometryChanges& bodyGeometry,
                                        std::set<int32_t>& profileEntities,
                                        EntityChanges& changes);
  void RigidSetChangesFromSolver(const BodyTransforms& bodies, std::set<int32_t>& facesToTransform,
                                 std::set<int32_t>& profileEntities, GeometryChanges& freeGeometry,
                                 GeometryChanges& bodyGeometry, EntityChanges& changes,
                                 SolutionChangeData& solution);
  void ReadHeightLockedBcurveChanges(const BodyTransforms& bodies,
                                     std::set<int32_t>& facesToTransform,
                                     std::set<int32_t>& profileEntities, EntityChanges& changes);
  void VirtualGeometryDependentChanges(GeometryChanges& bodyGeometry,
                                       std::set<int32_t>& facesToTransform,
                                       std::set<int32_t>& profileEntities, EntityChanges& changes);
  void ContourFlangeGetTransforms(const BodyTransforms& bodies,
                                  std::set<int32_t>& facesToTransform, EntityChanges& changes);
  // The result is 0, or 139 or 148 with the answer false.
  bool CornerGetTransforms(const BodyTransforms& bodies, std::set<int32_t>& facesToTransform,
                           EntityChanges& changes, ZEM::ResultType& result);
  // The replacements left once the pairs of geometry with a solved change of its own are erased
  // from the copy handed in, written to the output map, which is returned.
  std::map<int, int> GetReferenceReplacements(std::map<int, int>& output,
                                              std::map<int, int>& replacements,
                                              const GeometryChanges& freeGeometry,
                                              const GeometryChanges& bodyGeometry);
  // Each pattern the solver keeps a star for, by the kind of its members.
  void PatternChangesFromSolver(const BodyTransforms& bodies, std::set<int32_t>& facesToTransform,
                                EntityChanges& changes, GeometryChanges& bodyGeometry);
  void FacePatternChangesFromSolver(Pattern* pattern, const BodyTransforms& bodies,
                                    std::set<int32_t>& facesToTransform, EntityChanges& changes,
                                    GeometryChanges& bodyGeometry);
  void PatternNestedChangesFromSolver(Pattern* pattern, const BodyTransforms& bodies,
                                      std::set<int32_t>& facesToTransform,
                                      EntityChanges& changes, GeometryChanges& bodyGeometry);
  // ---- The occurrences of a sparsely solved pattern, derived from its star ----
  using OccurrenceTransforms = std::map<int, Xform>;
  using PatternActions = std::pair<std::vector<ZEM::EditFacePatternActionType>,
                                   std::vector<ZEM::EditFacePatternActionType>>;
  // Every occurrence repeats the centre's change of each patterned entity.
  void DeterminePostSolvePatternChanges(Pattern* pattern, const BodyTransforms& bodies,
                                        std::set<int32_t>& facesToTransform,
                                        EntityChanges& changes);
  // Rigid occurrences placed anew on the solved grid or circle; false without a star (or for a
  // staggered grid).
  bool DeterminePostSolvePatternChangesRectangular(Pattern* pattern, const BodyTransforms& bodies,
                                                   std::set<int32_t>& facesToTransform,
                                                   EntityChanges& changes,
                                                   OccurrenceTransforms& transforms,
                                                   GeometryChanges& bodyGeometry);
  bool DeterminePostSolvePatternChangesCircular(Pattern* pattern, const BodyTransforms& bodies,
                                                std::set<int32_t>& facesToTransform,
                                                EntityChanges& changes,
                                                OccurrenceTransforms& transforms,
                                                GeometryChanges& bodyGeometry);
  void DetermineTransformsForChangedSpacing(Pattern* pattern, const BodyTransforms& bodies,
                                            std::set<int32_t>& facesToTransform,
                                            EntityChanges& changes, GeometryChanges& bodyGeometry);
  void DetermineTransformsForLeafShapeChange(Pattern* pattern, const BodyTransforms& bodies,
                                             std::set<int32_t>& facesToTransform,
                                             EntityChanges& changes);
  // The solved change of each patterned entity's centre geometry, by entity index.
  std::map<int, ChangedGeomData> PatternProxyChangesFromSolver(Pattern* pattern);
  // The solved spacing and direction along x and y; 0 and a zero direction where the pattern
  // has no such direction.
  void PatternGetRectangularAxes(RectangularPattern* pattern, EntityPatternStarBase* star,
                                 double spacing[2], Vec direction[2]);
  // Occurrences that one transform moves, in order.
  std::vector<std::vector<int>> PatternGroupOccurrencesByGridShift(RectangularPattern* pattern,
                                                                   EntityPatternStarBase* star,
                                                                   const double spacing[2],
                                                                   const PatternActions& actions);
  Xform GetRigidTransformOfStarCentre(EntityPatternStarBase* star);
  void ApplyOccurrenceTransform(Pattern* pattern, int occurrence, const Xform& transform,
                                std::set<int32_t>& facesToTransform,
                                OccurrenceTransforms& transforms, EntityChanges& changes,
                                GeometryChanges& bodyGeometry);
  void DeterminePatternDefiningReferenceChanges(GeometryChanges& bodyGeometry, Pattern* centreChild,
                                                Pattern* child, const Xform& transform);
  // The body is the entity's parent when null.
  void DeleteEntityChange(int32_t entity, const ZEMBody* body, EntityChanges& changes);
  // The edit-pattern operation's two action lists for the pattern; empty without one.
  PatternActions GetPatternEditActions(Pattern* pattern) const;
  // Drops the entity's change and records the new one.
  void RecordPatternChange(int32_t entity, const ChangedGeomData& change,
                           std::set<int32_t>& facesToTransform, EntityChanges& changes);
  // The host's single alternate of the entity, or the entity itself without an alternates
  // callback; false when the host gives none or several.
  bool GetAlternateTarget(int32_t entity, int32_t& target);
  // The post-solve pass inside its timers: steps from the per-pass reset to the sections.
  bool ApplySolvedChanges(OperationsManager* operations, bool operationUpdate,
                          ZEM::ResultType& result);
  // The connectors, coordinate systems, patterns and features after a successful application;
  // false (the result may say why) ends the pass's follow-up updates.
  bool UpdateFollowers(OperationsManager* operations, const EntityChanges& changes,
                       ZEM::ResultType& result);
  // The removed features replaced by the host's targets of them, when the host maps them.
  void MapRemovedFeaturesToTargets();
  // A live profile edge (or vertex) told by its body, while nothing is swept.
  bool EntityIsProfileEntityOfClass(int32_t entity, bool edge) const;
  // Whether the self-mapping test leaves the entity out of the node's changes.
  bool MapsOntoItself(const Geometry* node, int32_t entity, const ChangedGeomData& change);
  FILE* m_orbantJournal = nullptr;
  Interaction* m_session;
  Solver* m_solver = nullptr;
  // Set by the configure manager while one exists.
  ConfigureManagerBase* m_configureManager = nullptr;
  int32_t m_startMark = 0;
  int32_t m_initialStartMark = 0;
  int32_t m_configureMark = 0;
  std::vector<RefDefPair> m_previewConfiguredEntities;
  bool m_restartTrackingMarkOnRepair = false;
  // The model is as the start mark holds it: no update since the start changed it.
  bool m_modelAtStartMark = false;
  // The last post-solve pass moved nothing: each solved change maps its entity onto itself, and
  // no body, instance or free geometry moved.
  bool m_passMovedNothing = false;
  UpdateManagerState m_state = UpdateManagerStateCleared;
  std::vector<FeatureBodyId> m_recreateFeatures;
  std::vector<FeatureBodyId> m_removedFeatures;
  std::multimap<int32_t, int32_t> m_geomToFaceLateBindingMap;
  std::vector<std::vector<int32_t>> m_alternateTopologyGroups;
  // The sheet-metal copies: the contour-flange and corner maps of the configure manager.
  ContourFlangeDataCache m_contourFlangeCopies;
  CornerDataCache m_cornerCopies;
  // Filed at Start from the heal faces of removed sheet-metal features.
  HealPlanePositionMap m_contourFlangePlateHealPlanePositions;
  CornerHealFaceMap m_dynamicOrFlaredCornerBasePlateHealFaces;
  std::map<ContourFlange*, ZEM::ContourFlangeEditType, TaggedEntityPtrLessThan>
      m_contourFlangeEditTypes;
  std::map<int32_t, std::vector<int32_t>> m_connectorDependentBends;
  std::map<int32_t, int32_t> m_pureConfiguredRPFRepresentativeFace;
  TemporaryNotchBlendLabelManager m_temporaryNotchBlendLabels;
  std::set<int32_t> m_configuredEntities;
  std::set<int32_t> m_deletedEntities;
  std::map<int32_t, FeatureMappingData> m_mappingDataOfFeatures;
  // Feature to (its counterpart on the host's alternate body, that counterpart's mapping tag).
  std::map<int32_t, std::pair<int32_t, int32_t>> m_alternateFeatureMappings;
  LaminarEdgeControlDataUnitArray m_laminarEdgeControlData;
  std::map<int, std::vector<int>> m_wrapCutBendPartnerData;
  SmallChangeDetector m_smallChangeDetector;
  LumpUpdateRecords m_lumpUpdateRecords;
  ProfileSweepManager m_profileSweepManager;
  RefDefPairSet m_notFixedReferencesProcessedByConfigureManager;
  RefDefPairSet m_fixedRefDefPairs;
  RefDefPairSet m_fixedAxisRefDefPairs;
  bool m_clearGeometricFinderCacheBeforeConfigure = false;
  std::map<ZEMBody, Profile*> m_profilesOfBodies;
  std::map<ZEMBody, ThreeDSketch*> m_sketchesOfBodies;
  std::set<int32_t> m_forceRemoveRecreateFeatures;
  std::map<int32_t, ChangedGeomData> m_changedGeomDataMap;
  std::set<int32_t> m_virtualGeometryEntities;
  std::map<int32_t, int32_t> m_recreatedFeatureTags;
  PatternOccurrenceXformMap m_patternOccurrenceXformMap;
  SectionInstanceSet m_sectionsToRegenerate;
  ConfigureConnectionArray m_configureConnections;
  BendEdgeCurveMap m_bendEdgeReplacementCurves;
  std::map<int32_t, Vec> m_bendVertexReplacementPositions;
  KernelReport m_faceChangeReport;
  // Extended surfaces not offered to the host again while the manager lives.
  std::set<int32_t> m_declinedExtendedSurfaces;
  bool m_snapUpdateInProgress = false;
  bool m_testSolverPresent = false;
  double m_timer = 0.0;

  struct MatrixLessThan {
    bool operator()(const LX_TRANSF_sf_t& a, const LX_TRANSF_sf_t& b) const;
  };
  void DeleteLXTransformTags();
  std::map<LX_TRANSF_sf_t, int32_t, MatrixLessThan> m_LXTransformTags;
};

class PlateConstruction;
class Vec;
class Dir;
// Whether one of the construction's heal planes coincides with the plane; false without one.
bool HasCoincidentHealPlane(PlateConstruction* construction, Vec& point, Dir& normal);

}  // namespace ZEMUNIT015
