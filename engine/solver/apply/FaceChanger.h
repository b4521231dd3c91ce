// Everything one toolkit face change of a group of bodies will make, and everything those
// changes need until the call is over. Lives on its caller's stack for one change; owns its
// operations and deletes them. Built so far: the data model, both constructions, the
// destruction, the operation builders and the filter with its per-group choice; the set-ups,
// the dependent operations and the toolkit call come with their own parts.
#pragma once

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/OffsetData.h"
#include "edits/FeatureBodyId.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "solver/apply/FaceChangeOptions.h"

namespace ZEMUNIT015 {

class ConfigureConnection;
class BlendDataUnit;
class Dir;
class ReplaceOptions;
class CreateOffsetOptions;
class EditChamfersOptions;
class TaperOptions;
class ChamferDataUnit;
class EditChamfersOptions;
class ChangedGeomData;
class CutAndPaster;
struct KernelReport;
class MappingData;
class OperationsManager;
class SolverOperation;
class Instance;
class Interaction;
class KWMFaceChangeData;
class SolutionChangeData;
class TemporaryChamferLabelData;
class UpdateManager;
class Vec;
class EquivalenceClass;
class Reference;
class Relation;
struct EdgeChangePropagationContext;

// Offsets already expanded: by the side counts, then the sides face by face, then the
// alignment.
struct OffsetDataLessThan {
  bool operator()(const OffsetData& a, const OffsetData& b) const;
};

class FaceChanger {
 public:
  // Kind sets of the packet.
  enum KindSet {
    KindSetOffsetAligned = 0,
    KindSetOffsetOpposed = 1,
    KindSetBlend = 2,
    KindSetChamfer = 3,
    KindSetTaper = 4,
    KindSetTransform = 5,
    KindSetReplace = 6,
    KindSetNoChange = 7,
    KindSetAll = 8,
    KindSetOffsetBuilder = 9
  };
  // From each face to the operations of its entries, sorted by change type.
  using FaceOperations = std::map<int32_t, std::vector<KWMFaceChangeData*>>;
  // The operations that will be submitted, with their faces and classification.
  struct OperationPacket {
    std::vector<int32_t> faces;
    std::vector<int32_t> entryIndices;
    // Owned by the face changer's operation list.
    std::vector<KWMFaceChangeData*> operations;
    std::set<ZEMBody> parentBodies;
    std::set<int32_t> patchFaces;
    std::set<int32_t> laminarEdgeControlIndices;
    std::set<OffsetData, OffsetDataLessThan> processedOffsets;
    // 0 offsets 51121, 1 offsets 51120, 2 blends, 3 chamfers, 4 tapers, 5 transforms,
    // 6 replaces, 7 explicit no-change, 8 every face but patches, 9 direct offsets.
    std::array<std::set<int32_t>, 10> kindFaces;
  };

  // Body-set form: uses the caller's connection array, which must outlive the face changer.
  FaceChanger(Interaction* interaction, const std::set<ZEMBody>& bodies, bool recordSolutionData,
              SolutionChangeData* solutionChangeData, ConfigureConnectionArray& connections,
              LaminarEdgeControlDataUnitArray& laminarEdgeControls,
              ZEM::StepFaceType stepFaceTypeForOperatedFaces, ZEM::StepFaceType stepFaceType,
              bool checkEntitiesExist);
  // Array form: the arrays are copied into a connection array of the face changer's own.
  FaceChanger(Interaction* interaction, bool recordSolutionData,
              SolutionChangeData* solutionChangeData, ReblendChainArray& reblendChains,
              OffsetDataArray& offsets, ChamferChainArray& chamferChains,
              LaminarEdgeControlDataUnitArray& laminarEdgeControls,
              CoincidentControlDataArray& coincidentControls,
              ZEM::StepFaceType stepFaceTypeForOperatedFaces, ZEM::StepFaceType stepFaceType,
              bool checkEntitiesExist);
  ~FaceChanger();
  FaceChanger(const FaceChanger&) = delete;
  FaceChanger& operator=(const FaceChanger&) = delete;

  Interaction* GetInteraction() const { return interaction; }
  const std::vector<KWMFaceChangeData*>& GetOperations() const { return operations; }
  size_t GetNumberOfFacesToChange() const { return operationPacket.faces.size(); }
  const OperationPacket& GetFilteredOperations() const { return filteredOperations; }
  const OperationPacket& TestGetOperationPacket() const { return operationPacket; }
  FaceChangeOptions& TestGetFaceChangeOptions() { return options; }
  ConfigureConnectionArray& TestGetConfigureConnections() const { return *connections; }
  const std::set<ZEMBody>& GetBodies() const { return bodies; }
  bool GetRecordSolutionData() const { return recordSolutionData; }
  SolutionChangeData* GetSolutionChangeData() const { return solutionChangeData; }
  void SetUpdateManager(UpdateManager* manager) { updateManager = manager; }
  UpdateManager* GetUpdateManager() const { return updateManager; }
  void SetReplaceFacesResult(bool* result) { replaceFacesResult = result; }
  void SetTemporaryBodies(const std::vector<int32_t>& tags) { temporaryBodies = tags; }
  void BackupOperationPacket() { savedOperationPacket = operationPacket; }
  void RestoreOperationPacket() { operationPacket = savedOperationPacket; }
  void SetFeatureBodyIds(std::vector<FeatureBodyId>* ids) { featureBodyIds = ids; }
  std::vector<FeatureBodyId>* GetFeatureBodyIds() const { return featureBodyIds; }
  void SetMarkNewOperationsAsFromOperation(bool mark) { markNewOperationsAsFromOperation = mark; }
  ZEM::StepFaceType GetStepFaceTypeForOperatedFaces() const { return stepFaceTypeForOperatedFaces; }
  ZEM::StepFaceType GetStepFaceType() const { return stepFaceType; }

  // ---- Test counters ----
  // Statistics for the test harness, in the order it reports them; the first is never counted.
  struct TestCounters {
    int32_t reservedCount = 0;
    int32_t identityTransforms = 0;
    int32_t zeroRadiusChangesClass4002 = 0;
    int32_t zeroRadiusChangesClass4004 = 0;
    int32_t zeroRadiusChangesClass4005 = 0;
    int32_t zeroMinorRadiusChanges = 0;
    int32_t zeroHalfAngleChanges = 0;
    int32_t reblendUnderFaces = 0;
    int32_t dependentChamferFaces = 0;
    int32_t offsetFaces = 0;
  };
  int32_t GetReservedCount() const { return testCounters.reservedCount; }
  int32_t GetIdentityTransformCount() const { return testCounters.identityTransforms; }
  int32_t GetZeroRadiusChangeCountClass4002() const {
    return testCounters.zeroRadiusChangesClass4002;
  }
  int32_t GetZeroRadiusChangeCountClass4004() const {
    return testCounters.zeroRadiusChangesClass4004;
  }
  int32_t GetZeroRadiusChangeCountClass4005() const {
    return testCounters.zeroRadiusChangesClass4005;
  }
  int32_t GetZeroMinorRadiusChangeCount() const { return testCounters.zeroMinorRadiusChanges; }
  int32_t GetZeroHalfAngleChangeCount() const { return testCounters.zeroHalfAngleChanges; }
  int32_t GetReblendUnderFaceCount() const { return testCounters.reblendUnderFaces; }
  int32_t GetDependentChamferFaceCount() const { return testCounters.dependentChamferFaces; }
  int32_t GetOffsetFaceCount() const { return testCounters.offsetFaces; }

  // ---- Deferred operations and wire edges ----
  void StoreOperation(int32_t face, KWMFaceChangeData* operation, bool fromOperation);
  // A no-change entry for an edge of a wire body, filed without asking whether it has one.
  void AddUnchangedEdgeOperation(int32_t entity);
  const std::vector<int32_t>& GetDeferredFaces() const { return deferredFaces; }
  const std::vector<KWMFaceChangeData*>& GetDeferredOperations() const {
    return deferredOperations;
  }

  // ---- Builders ----
  void AddOperation(int32_t face, KWMFaceChangeData* operation, bool keepMark);
  bool RegisterBlendFace(int32_t face);
  bool RegisterUnchangedFace(int32_t face);
  bool RegisterReplaceFace(int32_t face);
  bool RegisterTaperFace(int32_t face);
  bool RegisterTransformFace(int32_t face);
  void AddTransformOperation(int32_t face, int32_t transform, ZEM::StepFaceType stepType);
  // replaceOptions: three values, or null for {2, 50160, 50700}.
  void AddReplaceOperation(int32_t face, int32_t surface, bool sense,
                           const int32_t* replaceOptions);
  void AddTaperOperation(int32_t face, const Vec& direction, double angle,
                         const std::vector<int32_t>& references,
                         const KWM_FACE_change_taper_o_s* taperOptions);
  // offsetOptions: four values, or null for {3, 0, 51080, side}.
  void AddOffsetOperation(int32_t face, double distance, int32_t side,
                          const int32_t* offsetOptions);
  bool AddDependentOffsetOperation(int32_t face, int32_t referenceFace, double thickness,
                                   int32_t side);
  void AddBlendOperation(int32_t face, double radius, double radiusChange, BlendDataUnit* blend);
  void AddChamferEditOperation(const ChamferDataUnit& chamfer);
  void AddDependentChamferOperation(int32_t face, const ChamferDataUnit& chamfer);
  void AddUnchangedFaceOperation(int32_t face);
  void FillTransformOperation(KWMFaceChangeData* operation, int32_t transform,
                              ZEM::StepFaceType stepType);
  void FillOffsetOperation(KWMFaceChangeData* operation, double distance, int32_t side,
                           const int32_t* offsetOptions);
  void FillReplaceOperation(KWMFaceChangeData* operation, int32_t surface, bool sense,
                            int32_t mergeToken, int32_t flagToken, int32_t format = 2);
  void FillTaperOperation(KWMFaceChangeData* operation, const Vec& direction, double angle,
                          const std::vector<int32_t>& references,
                          const KWM_FACE_change_taper_o_s* taperOptions);
  void AddLaminarEdgeControls();
  bool IsPatchFace(int32_t face) const;
  void AddTemporaryChamferLabel(const ChamferDataUnit& nextChain);
  void CollectSeedEntities(const std::vector<std::pair<int32_t, Instance*>>& seeds,
                           std::set<int32_t>& handled, std::vector<int32_t>& out);
  // Dependent operations: the offsets across the thickness of a face.
  void AddDependentOffsetOperations(int32_t face, const ChangedGeomData* change);
  // Blend operations for the reblend chain holding the face; true when the face is a blend face
  // of the packet afterwards.
  bool AddReblendChainOperations(int32_t face, const ChangedGeomData& change);
  // Dependent chamfers and the reblend chains resting on every face of the packet, and on the
  // faces they add in turn.
  void AddDependentChamferAndReblendOperations();
  // The chamfer standing at the face rebuilt on its moved unders.
  void AddRechamferOperations(int32_t face);
  // The immediate route: the face's operation added through the group builders; ok is cleared
  // on failure, never set.
  void AddOperationForChangedFace(int32_t face, const ChangedGeomData& change, bool& ok);

  // ---- Set-ups of direct edits (no solver); lists are parallel to the faces, and a set-up
  // given shorter lists handles only the faces they cover ----
  void SetupBlends(const std::vector<BlendDataUnit>& blends);
  void SetupLaminarEdgeControls();
  // False, with nothing added, when the lists differ in length.
  bool SetupOffsetSheet(const std::vector<int32_t>& faces, const std::vector<double>& distances,
                        const std::vector<int32_t>& sides);
  // matches: model face -> sheet face; the records point into it, so it outlives the change.
  bool SetupPatchFaces(const std::vector<int32_t>& faces, const std::vector<int32_t>& sheetFaces,
                       bool addDependents, bool reportFaces,
                       const std::map<int32_t, int32_t>* matches);
  bool SetupDeferredPatchFaces(const std::vector<int32_t>& faces, int32_t sheet);
  bool SetupReplaceFaces(const std::vector<int32_t>& faces, const std::vector<int32_t>& surfaces,
                         const std::vector<int32_t>& senses,
                         const std::vector<bool>& alternateTokens);
  bool SetupReplaceFacesWithOptions(const std::vector<int32_t>& faces,
                                    const std::vector<int32_t>& surfaces,
                                    const std::vector<int32_t>& senses, ReplaceOptions* options);
  bool SetupDeferredReplaceFaces(const std::vector<int32_t>& faces,
                                 const std::vector<int32_t>& surfaces,
                                 const std::vector<int32_t>& senses, ReplaceOptions* options);
  // chains: the chamfers to edit, chain by chain; answers true.
  bool SetupChamferChains(const std::vector<std::vector<ChamferDataUnit>>& chains,
                          EditChamfersOptions& options);
  bool SetupTaperFaces(const std::vector<int32_t>& faces, const Dir& direction,
                       const std::vector<double>& angles,
                       const std::vector<std::vector<int32_t>>& referenceSets,
                       TaperOptions& options, bool skipDependents);
  // The options' face angles face by face when they hold any, else angle for every face.
  bool SetupTaperFacesWithAngle(const std::vector<int32_t>& faces,
                                const std::vector<std::vector<int32_t>>& referenceSets,
                                double angle, const Dir& direction, TaperOptions& options);
  bool SetupTaperFacesForSheet(const std::vector<int32_t>& faces, const Dir& direction,
                               const std::vector<double>& angles,
                               const std::vector<std::vector<int32_t>>& referenceSets,
                               const KWM_FACE_change_taper_o_s* record);
  // Every face of set i an offset face at distance i from the first face of reference set i
  // (negated for an opposed set; every set opposed when the options hold no alignments); unless
  // skipped, the options' reblend and rechamfer faces are rebuilt as blends and chamfers.
  bool SetupCreateOffsetFaces(const std::vector<std::vector<int32_t>>& faceSets,
                              const std::vector<std::vector<int32_t>>& referenceSets,
                              const std::vector<double>& distances, CreateOffsetOptions& options,
                              bool skipDependents);
  // The direct edit of chamfer chains: each chamfer rebuilt with its own type and parameters,
  // through a label of the face changer's own where the toolkit finds none.
  bool SetUpChamferEdit(const std::vector<std::vector<ChamferDataUnit>>& chains,
                        EditChamfersOptions* options);
  // How every direct-edit set-up ends: the body of the packet's first face joins the bodies.
  void AddBodyOfFirstFace();
  // A patch of the whole face by the sheet's face, the from-operation mark unset.
  KWMFaceChangeData* NewPatchOperation(int32_t sheet);

  // ---- Set-up from a solve ----
  using ChangeMap = std::map<int32_t, ChangedGeomData>;
  bool Setup(ChangeMap& changes, OperationsManager* operations, UpdateManager* manager,
             ChangeMap* extraChanges);
  bool SetupForSingleBody(ChangeMap& changes, OperationsManager* operations, ZEMBody body,
                          UpdateManager* manager);
  bool SetupEvaluateConnections(SolverOperation* operation, ChangeMap& changes);
  // The deferred route: the entity's operation made and appended to the lists given.
  bool GenerateReplacementOperation(int32_t entity, ChangedGeomData& change,
                                    std::vector<int32_t>& faces,
                                    std::vector<KWMFaceChangeData*>& operations);
  // The changes of profile and sketch edges carried to their partners through symmetric and
  // offset relations and equivalence classes; the manager argument is not used (the face
  // changer's own is).
  void PropagateProfileAndSketchEdgeChanges(ChangeMap& changes, UpdateManager* manager,
                                            ChangeMap* extraChanges);
  void PropagateDeferredOperations();
  void PropagatePacketOperations();
  void AddBendlessConnectorOperations(ChangeMap& changes, OperationsManager* operations);
  void AddChangedEdges(ChangeMap& changes);
  bool IsChangedEdgeForOptions(int32_t edge, ChangedGeomData& change);

  // ---- B-curve profiles ----
  // The replacement of a face swept from a changed b-curve profile edge, 0 when none; the new
  // profile curve lives as long as this face changer.
  int32_t CreateSweptSurfaceForChangedBcurveProfile(int32_t face, const ChangedGeomData& change,
                                                    bool& sense, int32_t& newCurve);
  // The curve with the two control points moved to their new positions, 0 when none.
  static int32_t GenerateBcurveForChangedControlPoint(int32_t curve, const Dir& sweep,
                                                      const std::map<int, Vec>& positions,
                                                      const std::map<int, Dir>& directions);
  static int32_t TestGenerateBcurveForChangedControlPoint(int32_t curve, const Dir& sweep,
                                                          const std::map<int, Vec>& positions,
                                                          const std::map<int, Dir>& directions) {
    return GenerateBcurveForChangedControlPoint(curve, sweep, positions, directions);
  }
  // Points i and j go to pi and pj (the points next to them along given tangents); the rest is
  // stretched along the chord between them and keeps its distance across it.
  static bool MoveControlPoints(std::vector<Vec>& polygon, const Dir& sweep, int i, int j,
                                const Vec& pi, const Vec& pj, const Dir* di, const Dir* dj);

  // ---- Toolkit call ----
  // A result code, 0 on success; every pointer may be null.
  int CallFaceChange(FaceChangeOptions* callerOptions, KWM_ENTITY_track_r_s* tracking,
                     std::vector<MappingData*>* mappingData, KernelReport* report,
                     CutAndPaster* cutAndPaster);
  int32_t GetFaceToChange(int position, KWM_FACE_change_s* record) const;
  void GetFacesToChange(std::set<int32_t>& faces) const;
  void DeleteTemporaryChamferLabels();
  // Faces whose change the update pipeline may apply by cut and paste, ascending.
  void GetFacesToCutAndPaste(std::vector<int32_t>& faces);
  bool TestFaceToChangeWithLaminarEdgeControls();

  // ---- Validity with faces removed ----
  // True when an entry was dropped.
  bool RemoveInvalidOperationsWithFacesRemoved(const std::set<int32_t>& removedFaces,
                                               std::set<int32_t>& keptFaces);
  static bool TestBendOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_bend_s& data, const KWM_FACE_change_bend_o_s* options,
      const std::set<int32_t>& removed);
  static bool TestBlendOperationParamsAndOptionsValidWithFacesRemoved(
      void* const& data, const KWM_FACE_change_blend_o_s* options,
      const std::set<int32_t>& removed);
  static bool TestDeformOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_deform_s& data, const KWM_FACE_change_deform_o_s* options,
      const std::set<int32_t>& removed);
  static bool TestOffsetOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_offset_s& data, const KWM_FACE_change_offset_o_s* options,
      const std::set<int32_t>& removed);
  static bool TestPatchOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_patch_s& data, const KWM_FACE_change_patch_o_s* options,
      const std::set<int32_t>& removed);
  static bool TestReplaceOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_replace_s& data, const KWM_FACE_change_replace_o_s* options,
      const std::set<int32_t>& removed);
  static bool TestTaperOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_taper_s& data, const KWM_FACE_change_taper_o_s* options,
      const std::set<int32_t>& removed);
  static bool TestTransformOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_transf_s& data, const KWM_FACE_change_transform_o_s* options,
      const std::set<int32_t>& removed);

  // ---- Filtering ----
  void FilterOperations();
  // Hands the blend records to the options before a direct cut and paste.
  void PrepareForCutAndPaste(FaceChangeOptions& options);
  std::vector<std::vector<int32_t>> GetOperationFaceLists() const { return operationFaceLists; }
  void AddOperationFaceList(const std::vector<int32_t>& faces) {
    operationFaceLists.push_back(faces);
  }
  std::set<int32_t> GetAllOffsetReferenceEntitiesOfSeedRecursively(int32_t seed) const;
  int GetEquivalentFaces(int32_t face, std::set<int32_t>* out) const;
  int GetDependentFaces(int32_t face, std::set<int32_t>* out) const;
  std::map<int32_t, std::set<int32_t>> GetAllEquivalentFaces() const { return equivalentFaces; }
  // A surface made for this face change: the filter may delete it once no entry uses it.
  void RecordCreatedSurface(int32_t surface) { createdSurfaces.insert(surface); }
  // The relation maps that connection propagation fills.
  std::map<int32_t, std::set<int32_t>>& GetEquivalentFaceMap() { return equivalentFaces; }
  std::map<int32_t, std::set<int32_t>>& GetDependentFaceMap() { return dependentFaces; }

 private:
  friend class KWMFaceChangeData;

  // What both forms share: the members from the arguments; a null array means the own one.
  FaceChanger(Interaction* interaction, bool recordSolutionData,
              SolutionChangeData* solutionChangeData, ConfigureConnectionArray* connections,
              LaminarEdgeControlDataUnitArray& laminarEdgeControls,
              ZEM::StepFaceType stepFaceTypeForOperatedFaces, ZEM::StepFaceType stepFaceType,
              bool checkEntitiesExist);
  // The coincident-control group of a face, the face alone when no control holds it.
  std::vector<int32_t> CoincidentGroup(int32_t face) const;
  // Runs a group builder: the guard set, the group, each other member's dependent offsets.
  template <class Make>
  void AddGroupOperations(int32_t face, KindSet guard, bool needsLiveTopology, Make make);
  bool InsertIntoKindSet(int32_t face, KindSet set);

  // Set-up steps.
  bool SetupSolverOperations(OperationsManager* operations, ChangeMap& changes,
                             std::set<int32_t>& handledSeeds);
  bool SetupChangedFaces(const std::vector<int32_t>& entities, ChangeMap& changes,
                         bool fromOperation);
  bool SetupBlendRadiusOperation(SolverOperation* operation);
  // A changed blend whose chain is not propagated yet: the chain's blend operations, stored
  // when they change its radius, deferred as rebuilt blends otherwise.
  void PropagateChangedBlendChain(const ConfigureConnection& chain, int32_t face,
                                  bool fromOperation);
  bool SetupOffsetFacesOperation(SolverOperation* operation);
  bool SetupReplaceOperation(SolverOperation* operation);
  bool SetupCreateOffsetOperation(SolverOperation* operation);
  bool SetupTaperOperation(SolverOperation* operation);
  bool SetupEditChamfersOperation(SolverOperation* operation);
  bool SetupDragScaleValueOperation(SolverOperation* operation, std::set<int32_t>& handledSeeds);
  bool SetupOffsetRelationConnections(SolverOperation* operation, ChangeMap& changes);
  bool SetupIdenticalClassConnection(SolverOperation* operation, ChangeMap& changes);
  void CountTestStatistics(int32_t face, ChangedGeomData& change);

  // Propagation of profile and sketch edge changes, breadth first from the operations' seeds.
  void PropagateEdgeChangesBreadthFirst(EdgeChangePropagationContext& context);
  void CollectPropagationSeeds(EdgeChangePropagationContext& context, std::vector<RefDefPair>& seeds,
                               std::set<int32_t>& entities,
                               std::map<int32_t, std::vector<int>>& transformOperations);
  // The deferred transform operations by face, for the transforms of drags and value changes.
  void CollectTransformOperationsByEntity(
      std::map<int32_t, std::vector<int>>& transformOperations);
  bool GetSeedChange(EdgeChangePropagationContext& context, const RefDefPair& seed,
                     const std::map<int32_t, std::vector<int>>& transformOperations,
                     int32_t& key, Reference*& reference, ChangedGeomData& change);
  bool PropagateChangeOfReference(EdgeChangePropagationContext& context, Reference* reference,
                                  const ChangedGeomData& change, int32_t key,
                                  std::vector<RefDefPair>& next);
  bool PropagateChangeThroughRelations(EdgeChangePropagationContext& context, Reference* reference,
                                       const ChangedGeomData& change, int32_t key,
                                       const std::vector<Relation*>& relations,
                                       std::vector<RefDefPair>& next);
  bool PropagateChangeToEquivalentReferences(EdgeChangePropagationContext& context,
                                             Reference* reference, const ChangedGeomData& change,
                                             int32_t key, EquivalenceClass* equivalenceClass,
                                             std::vector<RefDefPair>& next);
  // The translation that the first operation's new value gives the entity, as a matrix.
  bool GetTranslationByOperationValue(int32_t transform, int32_t key, LX_TRANSF_sf_t& matrix);

  // B-curve profile steps.
  int32_t RegenerateProfileCurve(int32_t profileEdge, const ChangedGeomData& change,
                                 const Dir& sweep);
  bool MapVertexToControlPoint(int32_t vertex, const std::vector<Vec>& polygon,
                               const ChangedGeomData& change, std::map<int, Vec>& positions,
                               std::map<int, Dir>& directions);
  // The swept edges at the profile edge's free vertices move with the solver's new curve.
  void AddVertexChangesForRegeneratedProfile(int32_t profileEdge, int32_t curve);
  // The step-face type of a transform of the face.
  ZEM::StepFaceType StepFaceTypeOfFace(int32_t face) const;
  bool GenerateTransformOrReplacementOperation(int32_t face, ChangedGeomData& change,
                                               std::vector<int32_t>& faces,
                                               std::vector<KWMFaceChangeData*>& operations);
  bool GenerateReplacementOperationByFaceClass(int32_t face, ChangedGeomData& change,
                                               std::vector<int32_t>& faces,
                                               std::vector<KWMFaceChangeData*>& operations);
  bool GenerateCylinderReplacement(int32_t face, ChangedGeomData& change,
                                   std::vector<int32_t>& faces,
                                   std::vector<KWMFaceChangeData*>& operations);
  bool GenerateLaminarCylinderReplacement(int32_t face, ChangedGeomData& change,
                                          std::vector<int32_t>& faces,
                                          std::vector<KWMFaceChangeData*>& operations);
  bool GenerateSphereReplacement(int32_t face, ChangedGeomData& change, std::vector<int32_t>& faces,
                                 std::vector<KWMFaceChangeData*>& operations);
  bool GenerateConeReplacement(int32_t face, ChangedGeomData& change, std::vector<int32_t>& faces,
                               std::vector<KWMFaceChangeData*>& operations);
  bool GenerateTorusReplacement(int32_t face, ChangedGeomData& change, std::vector<int32_t>& faces,
                                std::vector<KWMFaceChangeData*>& operations);
  bool GenerateEllipseProfileReplacement(int32_t face, int32_t profileEdge, ChangedGeomData& change,
                                          std::vector<int32_t>& faces,
                                          std::vector<KWMFaceChangeData*>& operations);
  // The new cylinder's tag, 0 when the face is not cylindrical; transform 0 for none.
  int32_t CreateReplacementCylinder(int32_t face, double radius, int32_t transform, bool& sense);
  // What a changed sphere, cone or torus face becomes, for both routes: the deferred one refuses
  // a lone half angle below zero and grows a torus of non-positive major radius the other way
  // when its radius change comes with another.
  enum class Replacement { kNone, kFailed, kBuilt };
  Replacement BuildSphereScale(int32_t face, ChangedGeomData& change, int32_t& transform);
  Replacement BuildReplacementCone(int32_t face, ChangedGeomData& change, bool deferred,
                                   int32_t& cone, bool& sense);
  Replacement BuildReplacementTorus(int32_t face, ChangedGeomData& change, bool deferred,
                                    int32_t& torus, bool& sense);
  // A cylindrical face at the open boundary of a sheet.
  bool IsLaminarCylinder(int32_t face);

  // Toolkit call steps.
  void AddLaminarEdgeControlOptions();
  void RemoveDeadFaces();
  void AddProfileEdgeGeometry(int32_t face, KWMFaceChangeData* operation, FaceChangeOptions& inUse);
  void AddProfileEdgeCircleForReplace(int32_t edge, int32_t surface, FaceChangeOptions& inUse);
  void AddProfileEdgeGeometryForScalingTransform(int32_t edge, int32_t transform, double scale,
                                                 FaceChangeOptions& inUse);
  int CallFaceChangeWithAlternateEntities(FaceChangeOptions& inUse, KernelReport* report,
                                          CutAndPaster* cutAndPaster);

  static bool OffsetOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_offset_s& data, const KWM_FACE_change_offset_o_s* options,
      const std::set<int32_t>& removed);
  static bool TaperOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_taper_s& data, const KWM_FACE_change_taper_o_s* options,
      const std::set<int32_t>& removed);
  static bool TransformOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_transf_s& data, const KWM_FACE_change_transform_o_s* options,
      const std::set<int32_t>& removed);
  static bool ReplaceOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_replace_s& data, const KWM_FACE_change_replace_o_s* options,
      const std::set<int32_t>& removed);
  static bool BlendOperationParamsAndOptionsValidWithFacesRemoved(
      void* const& data, const KWM_FACE_change_blend_o_s* options,
      const std::set<int32_t>& removed);
  static bool BendOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_bend_s& data, const KWM_FACE_change_bend_o_s* options,
      const std::set<int32_t>& removed);
  static bool PatchOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_patch_s& data, const KWM_FACE_change_patch_o_s* options,
      const std::set<int32_t>& removed);
  static bool DeformOperationParamsAndOptionsValidWithFacesRemoved(
      const KWM_FACE_change_data_deform_s& data, const KWM_FACE_change_deform_o_s* options,
      const std::set<int32_t>& removed);

  void CollectOperationsPerFace(FaceOperations& perFace, std::vector<int32_t>& order);
  void ClassifyFacesForFiltering(const FaceOperations& perFace, const std::vector<int32_t>& order,
                                 std::vector<int32_t>& all, std::vector<int32_t>& driving,
                                 std::vector<int32_t>& single, std::vector<int32_t>& shellSeeds);
  std::vector<int32_t> FilterShellSideGroups(const std::vector<int32_t>& shellSeeds,
                                             const std::vector<int32_t>& driving,
                                             FaceOperations& perFace, std::set<int32_t>& handled);
  bool FilterNextShellSideGroup(const std::vector<int32_t>& shellSeeds,
                                const std::vector<int32_t>& remaining, FaceOperations& perFace,
                                std::set<int32_t>& handled, std::vector<int32_t>& left);
  bool ReorderOperationPacket(OperationPacket& packet, const std::vector<int32_t>& faces);
  // The source positions that refer to the entry may be given, found once by the caller.
  static std::vector<int> MoveOperationEntry(int position, const OperationPacket& source,
                                             OperationPacket& target,
                                             const std::vector<int>* positions = nullptr);
  int MergeIdenticalTransformOperations();
  void DeleteUnusedReplacementSurfaces();

  void FilterOperationsOfFaceGroup(const std::vector<int32_t>& group, FaceOperations& perFace,
                                   std::set<int32_t>& handled);
  void PropagateOperationToEquivalentFaces(const std::vector<int32_t>& faces,
                                           FaceOperations& perFace, int32_t source,
                                           KWMFaceChangeData* operation,
                                           std::set<int32_t>& handled);
  void FilterOperationsOfDependentFace(int32_t face, FaceOperations& perFace,
                                       std::set<int32_t>& handled);
  void AddFilteredOperation(int32_t face, KWMFaceChangeData* operation);
  bool IsAcceptedForFiltering(int32_t face, const std::set<int32_t>& handled) const;

  std::vector<KWMFaceChangeData*> operations;
  OperationPacket operationPacket;
  OperationPacket filteredOperations;
  FaceChangeOptions options;
  ZEM::StepFaceType stepFaceTypeForOperatedFaces;
  ZEM::StepFaceType stepFaceType;
  Interaction* interaction;
  bool checkEntitiesExist;
  std::vector<FeatureBodyId>* featureBodyIds = nullptr;
  bool* replaceFacesResult = nullptr;
  LaminarEdgeControlDataUnitArray laminarEdgeControls;
  bool markNewOperationsAsFromOperation = false;
  ConfigureConnectionArray ownConnections;
  ConfigureConnectionArray* connections;
  std::vector<int32_t> deferredFaces;
  std::vector<KWMFaceChangeData*> deferredOperations;
  std::map<int32_t, std::set<int32_t>> offsetReferenceFaces;
  std::map<int32_t, std::set<int32_t>> equivalentFaces;
  std::map<int32_t, std::set<int32_t>> dependentFaces;
  UpdateManager* updateManager = nullptr;
  std::set<ZEMBody> bodies;
  std::vector<std::vector<int32_t>> operationFaceLists;
  TestCounters testCounters;
  std::vector<TemporaryChamferLabelData*> temporaryChamferLabels;
  OperationPacket savedOperationPacket;
  std::vector<int32_t> temporaryBodies;
  // Profile curves handed to the toolkit as edge geometry; deleted with the face changer.
  std::vector<int32_t> temporaryCurves;
  SolutionChangeData* solutionChangeData;
  bool recordSolutionData;
  // Beyond the record: the surfaces made here, and the operations already filtered in a run.
  std::set<int32_t> createdSurfaces;
  std::set<const KWMFaceChangeData*> filteredOperationSet;
};

}  // namespace ZEMUNIT015
