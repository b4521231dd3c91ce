// KWMUtils: the engine's access class for the feature and plate toolkit. Every wrapper takes
// the session's API version first and writes the matching toolkit version into the options
// record it passes; toolkit codes become result codes through one table. Seven long modifying
// calls run only under the front's heavyweight mutex, with code positions the host can observe
// and abort at. Feature queries and edits treat a rigid feature and its siblings on other bodies
// (one toolkit feature per body, sharing an identifier) as one, through the per-body cache of
// FeatureMultipleBodyParameters.
//
// All members are static; nothing here keeps state except the process-wide version override and
// the sibling-lookup stopwatch.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "foundation/ZEMBody.h"

class FeatureMultipleBodyParameters;
class FeatureRemoveTopolsParameters;
class FeatureRestoreTopolsParameters;
class FeatureSetUndersParameters;
class MakeFeatureParameters;

namespace ZEMUNIT015 {

class KWMBlendIdentifyResult;
struct KWMBlendUndersRequest;
struct KWMEdgeOffsetArray;

// Entity to features, or feature to entities.
using FeatureStepFunction = bool (*)(ZEM::Version version, int32_t entity,
                                     FeatureMultipleBodyParameters& params,
                                     std::vector<int32_t>& out);
// One expansion into a shared closure set, its pair of step functions already chosen.
using FeatureExpandFunction = bool (*)(ZEM::Version version, int32_t entity,
                                       FeatureMultipleBodyParameters& params,
                                       std::set<int32_t>& closure);

// Appends every inner list, in order.
void FlattenVectorRecords(const std::vector<std::vector<int32_t>>& lists,
                          std::vector<int32_t>& out);

class KWMUtils {
 public:
  // The not-run code of the guarded calls (and an abort inside the toolkit).
  static constexpr int32_t NotRunCode = 18550;

  // ---- Call frame ----
  static int32_t ToolkitVersion(ZEM::Version version);
  static ZEM::ResultType ResultFromKWMError(int32_t error);

  // ---- Code conversions ----
  static ZEM::AlignmentType OffsetTypeFromKWM(int32_t code);
  static int32_t OffsetTypeToKWM(ZEM::AlignmentType type);
  static bool OffsetTypeFromKWMChecked(int32_t code, ZEM::AlignmentType& type);
  static bool OffsetTypeToKWMChecked(ZEM::AlignmentType type, int32_t& code);
  static ZEM::OffsetDominanceType OffsetRelationTypeFromKWM(int32_t code);
  static ZEM::ConnectorAxisType JointAxisTypeFromKWM(int32_t code, int32_t* error = nullptr);
  static int32_t JointAxisTypeToKWM(ZEM::ConnectorAxisType type, int32_t* error = nullptr);

  // ---- Unguarded body and face calls: the toolkit's code, unchanged ----
  static int32_t BodyAddConstruction(ZEM::Version version, int32_t body, int32_t construction,
                                     KWM_options_s* options);
  static int32_t BodyAskConstruction(ZEM::Version version, int32_t body,
                                     KWM_BODY_ask_construction_o_s* options, int* count,
                                     int** bodies);
  static int32_t BodyContractConstruction(ZEM::Version version, int32_t body,
                                          KWM_options_s* options);
  static int32_t BodyExtractRelations(ZEM::Version version, int32_t body,
                                      KWM_BODY_extract_relations_o_s* options);
  static int32_t BodyHasRelations(ZEM::Version version, int32_t body, KWM_options_s* options,
                                  int* status);
  static int32_t BodyIsConstruction(ZEM::Version version, int32_t body, KWM_options_s* options,
                                    KWM_logical_t* answer, int* owner);
  static int32_t BodyIsPasteTool(ZEM::Version version, int32_t body, KWM_options_s* options,
                                 KWM_logical_t* answer);
  static int32_t BodyMakeOffset(ZEM::Version version, int32_t body, int32_t count,
                                const KWM_offset_record_s* records,
                                KWM_BODY_make_offset_o_s* options);
  static int32_t BodyRestoreRelations(ZEM::Version version, int32_t body, KWM_options_s* options);
  static int32_t EdgeSetEdgeOffset(ZEM::Version version, int32_t edge, int32_t entity,
                                   double offset, KWM_options_s* options);
  static int32_t EntityRemoveRelation(ZEM::Version version, int32_t entity, int32_t type,
                                      KWM_ENTITY_remove_relation_o_s* options);
  static int32_t FaceIdentifyBlendsRaw(ZEM::Version version, int32_t count, const int* faces,
                                       int32_t kind, KWM_FACE_identify_blends_o_s* options,
                                       KWM_FACE_identify_blends_r_s* results);
  static int32_t FaceMakeBlendUnders(ZEM::Version version, int32_t count, const int* faces,
                                     const KWM_blend_data_s* data,
                                     KWM_FACE_make_blend_unders_o_s* options, int* builtCount,
                                     int** built, KWM_ENTITY_track_r_s* tracking);
  static int32_t FaceFindShellSides(ZEM::Version version, int32_t face,
                                    const KWM_options_s* options, int* count1, int** side1,
                                    int* count2, int** side2, double* thickness);
  // The new construction reference; 0 for no entities (no call) or a failed call, which alone
  // writes 5.
  static int32_t EntityMakeCref(ZEM::Version version, const std::vector<int32_t>& entities,
                                int32_t type, int32_t identifier, ZEM::ResultType* result);
  // The caller's record, when given, supplies the first 8 bytes of the options (format 2
  // otherwise); the version always comes from the API version.
  static bool FaceRemoveShellRelations(ZEM::Version version, int32_t face,
                                       const void* callerRecord);
  // The rejoined body, 0 on failure.
  static int32_t BodyRejoin(const std::vector<int32_t>& bodies);

  // ---- Guarded modifying calls: 0, the toolkit's code, or NotRunCode ----
  static int32_t BodyHollow(ZEM::Version version, int32_t body, double outward, double inward,
                            double tolerance, KWM_BODY_hollow_o_s* options,
                            KWM_ENTITY_track_r_s* tracking);
  static int32_t BodyPaste(ZEM::Version version, int32_t target, int32_t tool, int32_t transform,
                           KWM_BODY_paste_o_s* options, KWM_ENTITY_track_r_s* tracking);
  static int32_t FaceChange(ZEM::Version version, int32_t count, const int* faces,
                            const int* changeIndex, int32_t changeCount,
                            const KWM_FACE_change_s* changes, double tolerance,
                            KWM_FACE_change_o_s* options, KWM_ENTITY_track_r_s* tracking);
  static int32_t FaceCopy(ZEM::Version version, int32_t count, const int* faces,
                          KWM_FACE_copy_o_s* options, int* body, KWM_ENTITY_track_r_s* tracking);
  static int32_t FaceCut(ZEM::Version version, int32_t count, const int* faces,
                         KWM_FACE_cut_o_s* options, int* body, KWM_ENTITY_track_r_s* tracking);
  static int32_t FaceDelete(ZEM::Version version, int32_t count, const int* faces,
                            KWM_FACE_delete_o_s* options, KWM_ENTITY_track_r_s* tracking);
  static int32_t FaceReorderBlends(ZEM::Version version, int32_t count, const int* faces,
                                   int32_t secondCount, const int* second,
                                   KWM_FACE_reorder_blends_o_s* options,
                                   KWM_ENTITY_track_r_s* tracking);

  // ---- Entities, parts and features of a body ----
  // Writes 5 only when given and the call fails.
  static bool EntityDelete(ZEM::Version version, int32_t entity, ZEM::ResultType* result);
  static bool PartFindFeats(int32_t body, int32_t identifier, std::vector<int32_t>& out);
  // Appends the features of the type; corner features are left out of type 50522.
  static bool PartAskFeatsOfType(ZEM::Version version, int32_t body, int32_t identifier,
                                 int32_t type, std::vector<int32_t>& out);

  // ---- Records ----
  static void InitResultRecord(KWMBlendIdentifyResult& result);
  // Appends the chain and maps each face to the detail at its position; a face mapped before
  // keeps its value. Faces beyond the details get none.
  static void BlendResultAppendChain(KWMBlendIdentifyResult& result, std::vector<int32_t> faces,
                                     std::vector<int32_t> details);
  static void FreeBlendIdentifyResult(KWMBlendIdentifyResult& result);
  // A deep copy into kernel memory; a count below 1 copies the count and no records.
  static void CopyEdgeOffsetArray(KWMEdgeOffsetArray& out, const KWMEdgeOffsetArray& source);

  // ---- Feature siblings ----
  static bool FindRPFSiblingFeatures(FeatureMultipleBodyParameters& params, int32_t feature,
                                     std::vector<int32_t>& out);
  static double GetFindRPFSiblingFeaturesTime();
  static void ResetFindRPFSiblingFeaturesTime();
  static void FeatSiblingBodies(FeatureMultipleBodyParameters& params, std::set<int32_t>& out,
                                int32_t feature);
  static int32_t FeatAskRepresentative(FeatureMultipleBodyParameters& params, int32_t feature);
  static bool FeatAskSiblingInBody(FeatureMultipleBodyParameters& params, int32_t body,
                                   int32_t feature, int32_t& sibling, bool wantCanonical);
  static int32_t FeaturePropertiesAttDefOf(const FeatureMultipleBodyParameters& params);

  // ---- Single-feature queries ----
  static int32_t FeatAskType(ZEM::Version version, int32_t feature);
  static bool FeatIsOfType(ZEM::Version version, int32_t feature, int32_t type);
  static int32_t FeatAskIdentifier(int32_t feature);
  static ZEM::ResultType FeatAskNCanonical(ZEM::Version version, int32_t feature, int32_t& count,
                                           int32_t& second, ZEM::ResultType* result);
  static bool FeatIsDormant(int32_t feature);

  // ---- Queries over the siblings ----
  static bool FeatAskTopols(int32_t feature, FeatureMultipleBodyParameters& params,
                            std::vector<int32_t>& topols, std::vector<int32_t>& values);
  static bool FeatAskTopolList(int32_t feature, FeatureMultipleBodyParameters& params,
                               std::vector<int32_t>& topols);
  static bool FeatAskTopolsCallback(ZEM::Version version, int32_t feature,
                                    FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& topols);
  static int32_t FeatAskAllTopols(ZEM::Version version, int32_t feature,
                                  FeatureMultipleBodyParameters& params,
                                  std::vector<int32_t>* topols, std::vector<int32_t>* values,
                                  std::vector<int32_t>* roles);
  static bool FeatAskTopolsOfRole(ZEM::Version version, int32_t feature, int32_t role,
                                  FeatureMultipleBodyParameters& params,
                                  std::vector<int32_t>& topols);
  static bool FeatAskTopolsOfRole50680(ZEM::Version version, int32_t feature,
                                       FeatureMultipleBodyParameters& params,
                                       std::vector<int32_t>& topols);
  static bool FeatAskTopolsOfRole50681(ZEM::Version version, int32_t feature,
                                       FeatureMultipleBodyParameters& params,
                                       std::vector<int32_t>& topols);
  static bool FeatTopolsAreAllFaces(int32_t feature, FeatureMultipleBodyParameters& params);
  static bool FeatAskUnders(int32_t feature, FeatureMultipleBodyParameters& params,
                            std::vector<int32_t>& unders, std::vector<int32_t>* groups);
  static bool FeatAskUndersCallback(ZEM::Version version, int32_t feature,
                                    FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& unders);
  static bool FeatAskLayerFaceUnders(ZEM::Version version, int32_t feature,
                                     FeatureMultipleBodyParameters& params,
                                     std::vector<int32_t>& faces);
  static bool FeatFindCoincidentUnders(int32_t feature, int32_t entity,
                                       FeatureMultipleBodyParameters& params,
                                       std::vector<int32_t>& out);
  static ZEM::ResultType FeatAskCanonical(ZEM::Version version, int32_t feature,
                                          FeatureMultipleBodyParameters& params, int32_t& count,
                                          int32_t& second, ZEM::ResultType* result);
  static bool FeatIsComplete(int32_t feature, FeatureMultipleBodyParameters& params);
  static bool FeatIsPristine(int32_t feature, FeatureMultipleBodyParameters& params,
                             std::vector<int32_t>* entities, int32_t* code);

  // ---- Feature topology queries ----
  static bool TopolAskFeats(ZEM::Version version, int32_t topol,
                            FeatureMultipleBodyParameters& params, std::vector<int32_t>& out);
  static bool TopolAskFeatsOfType(ZEM::Version version, int32_t topol, int32_t type,
                                  FeatureMultipleBodyParameters& params, std::vector<int32_t>& out);
  static bool TopolHasFeatOfType(ZEM::Version version, int32_t topol, int32_t type,
                                 FeatureMultipleBodyParameters& params);
  static bool TopolHasComplexFeatureOnOwnBody(ZEM::Version version, int32_t topol);
  static bool TopolHasFeature(int32_t topol, FeatureMultipleBodyParameters& params);
  static bool TopolHasOtherFeature(int32_t topol, int32_t feature,
                                   FeatureMultipleBodyParameters& params);
  static bool FaceUniqueComplexFeature(FeatureMultipleBodyParameters& params, int32_t topol,
                                       int32_t& feature);
  static int32_t TopolAskVariational(ZEM::Version version, int32_t topol, int32_t feature,
                                     FeatureMultipleBodyParameters& params,
                                     ZEM::ResultType* result);
  static bool TopolAskNonVariationalFeats(ZEM::Version version, int32_t topol,
                                          FeatureMultipleBodyParameters& params,
                                          std::vector<int32_t>& out);
  static bool TopolIsRemainVariational(ZEM::Version version, int32_t topol,
                                       FeatureMultipleBodyParameters& params);
  static bool TopolHasNonVariationalComplexFeature(ZEM::Version version, int32_t topol);
  static bool TopolHasAssociatedNonVariationalComplexFeature(ZEM::Version version, int32_t topol);
  static bool TopolFeatureGraph(ZEM::Version version, int32_t topolA, int32_t topolB,
                                FeatureMultipleBodyParameters& params, std::vector<int32_t>* out);
  static bool TopolsShareRigidFeat(ZEM::Version version, const std::vector<int32_t>& topols,
                                   FeatureMultipleBodyParameters& params);
  static bool CanonicaliseFeatures(FeatureMultipleBodyParameters& params,
                                   std::vector<int32_t>& features);
  static void FilterCornerFeatures(int32_t count, const int* features, std::vector<int32_t>& out);

  // ---- Dependent and related features ----
  static bool EntityAskDependentFeats(ZEM::Version version, int32_t entity,
                                      FeatureMultipleBodyParameters& params,
                                      std::vector<int32_t>& out);
  static bool DependentFeatsOfType(ZEM::Version version, int32_t topol, int32_t type,
                                   FeatureMultipleBodyParameters& params,
                                   std::vector<int32_t>& out);
  static bool DependentComplexFeats(ZEM::Version version, int32_t topol,
                                    FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& out);
  static bool DependentFeatCount(int32_t topol, FeatureMultipleBodyParameters& params);
  static bool FeatsCollectCallback(ZEM::Version version, int32_t entity,
                                   FeatureMultipleBodyParameters& params,
                                   std::vector<int32_t>& out);
  static bool FeatsOfTypeCollect(ZEM::Version version, int32_t entity, int32_t type,
                                 FeatureMultipleBodyParameters& params, std::vector<int32_t>& out);
  static bool FeatAskDependentFeats(ZEM::Version version, int32_t feature,
                                    FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& out);
  static bool FeatAskRelatedFeats(ZEM::Version version, int32_t feature,
                                  FeatureMultipleBodyParameters& params, std::vector<int32_t>& out);
  static bool FeatAskDependentFeatsGeneric(ZEM::Version version, int32_t feature,
                                           FeatureMultipleBodyParameters& params,
                                           std::vector<int32_t>& out);
  static void FeatAskAdjacentComplexFeats(ZEM::Version version, int32_t feature, int32_t type,
                                          FeatureMultipleBodyParameters& params,
                                          std::vector<int32_t>& out);
  static void FeatsOfTypesCollect(ZEM::Version version, const std::vector<int32_t>& features,
                                  FeatureMultipleBodyParameters& params, std::vector<int32_t>& out);

  // ---- Closure collectors ----
  static bool CollectFeatureClosure(ZEM::Version version, int32_t entity,
                                    FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& out, FeatureStepFunction first,
                                    FeatureExpandFunction expand);
  static bool ExpandFeatureClosure(ZEM::Version version, int32_t entity,
                                   FeatureMultipleBodyParameters& params,
                                   std::set<int32_t>& closure, FeatureStepFunction step,
                                   FeatureStepFunction next);
  static bool ExpandDependentFeatClosure(ZEM::Version version, int32_t entity,
                                         FeatureMultipleBodyParameters& params,
                                         std::set<int32_t>& closure);
  static bool ExpandRelatedFeatClosure(ZEM::Version version, int32_t entity,
                                       FeatureMultipleBodyParameters& params,
                                       std::set<int32_t>& closure);
  static bool ExpandSharedUnderClosure(ZEM::Version version, int32_t entity,
                                       FeatureMultipleBodyParameters& params,
                                       std::set<int32_t>& closure);

  // ---- Rigid feature siblings and unders ----
  static bool FeatSiblingFlag(FeatureMultipleBodyParameters& params, int32_t feature);
  static bool FeatHasSiblings(FeatureMultipleBodyParameters& params, int32_t feature);
  static bool FeatUndersOfPlanarFaces(ZEM::Version version, int32_t feature,
                                      FeatureMultipleBodyParameters& params, int32_t& face);
  static bool FeatsOfTypeForFace(ZEM::Version version, int32_t feature,
                                 FeatureMultipleBodyParameters& params, int32_t& face);
  static bool FeatsOfTypeUnders(ZEM::Version version, int32_t feature, int32_t unused,
                                FeatureMultipleBodyParameters& params, int32_t& face);
  static bool KeepMutuallyDependentBlend(ZEM::Version version, int32_t face, double tolerance,
                                         int32_t attDef, const char* field, int32_t index);
  static void FeatureCacheReset(FeatureMultipleBodyParameters& params, bool multiBody);

  // ---- Blend identification ----
  // The under groups of the blend on the face.
  static void FaceAskBlendUnders(const KWMBlendUndersRequest& request, int32_t face,
                                 std::vector<std::vector<int32_t>>& unders);

  // ---- Per-body requests and feature making ----
  static bool SplitRemoveTopolsRequest(int32_t feature, ZEM::Version version,
                                       FeatureMultipleBodyParameters& params,
                                       const std::vector<int32_t>& topols,
                                       const KWM_FEAT_remove_topols_o_s* options,
                                       std::map<int32_t, FeatureRemoveTopolsParameters>& out);
  static bool SplitRestoreTopolsRequest(int32_t feature, ZEM::Version version,
                                        FeatureMultipleBodyParameters& params,
                                        const std::vector<int32_t>& topols,
                                        const std::vector<int32_t>& values,
                                        const KWM_FEAT_restore_topols_o_s* options,
                                        std::map<int32_t, FeatureRestoreTopolsParameters>& out);
  static bool SplitSetUndersRequest(int32_t feature, ZEM::Version version,
                                    FeatureMultipleBodyParameters& params, int32_t canonicalCount,
                                    const KWM_FEAT_set_unders_o_s* options,
                                    std::map<int32_t, FeatureSetUndersParameters>& withTarget,
                                    std::map<int32_t, FeatureSetUndersParameters>& withoutSibling);
  static bool SplitMakeFeatureRequest(FeatureMultipleBodyParameters& params,
                                      const std::vector<int32_t>& topols,
                                      const std::vector<int32_t>& labels,
                                      const KWM_TOPOL_make_feat_o_s* options, int32_t identifier,
                                      int32_t canonicalCount,
                                      std::map<int32_t, MakeFeatureParameters>& withTopols,
                                      std::map<int32_t, MakeFeatureParameters>& undersOnly,
                                      std::vector<int32_t>& underBodies);
  static int32_t TopolMakeFeat(FeatureMultipleBodyParameters& params,
                               const std::vector<int32_t>& topols,
                               const std::vector<int32_t>& labels, int32_t canonicalCount,
                               int32_t identifier, const KWM_TOPOL_make_feat_o_s* options);
  static void RefreshSiblingFlags(FeatureMultipleBodyParameters& params, int32_t feature);

  // ---- Feature edits ----
  static bool FeatDelete(int32_t feature);
  static bool FeatDeleteWithSiblings(int32_t feature, FeatureMultipleBodyParameters& params);
  static bool FeatSetDormant(int32_t feature, bool dormant, FeatureMultipleBodyParameters& params);
  static bool FeatSetIdentifier(ZEM::Version version, int32_t feature, int32_t identifier,
                                FeatureMultipleBodyParameters& params);
  static bool DeleteFeatures(FeatureMultipleBodyParameters& params);
  static bool FeatRemoveTopols(ZEM::Version version, int32_t feature,
                               const std::vector<int32_t>& topols,
                               const KWM_FEAT_remove_topols_o_s* options,
                               FeatureMultipleBodyParameters& params, ZEM::ResultType* result);
  static void FeatRestoreTopols(ZEM::Version version, int32_t feature,
                                const std::vector<int32_t>& topols,
                                const std::vector<int32_t>& values,
                                const KWM_FEAT_restore_topols_o_s* options,
                                FeatureMultipleBodyParameters& params, ZEM::ResultType* result);
  static void FeatSetUnders(ZEM::Version version, int32_t feature, int32_t canonicalCount,
                            FeatureMultipleBodyParameters& params,
                            const KWM_FEAT_set_unders_o_s* options, ZEM::ResultType* result);
  static bool MakeFeatureBodies(FeatureMultipleBodyParameters& params,
                                const std::vector<int32_t>& topols,
                                const KWM_TOPOL_make_feat_o_s* options, bool& multiBody,
                                ZEMBody& firstBody);
  static int32_t EntityOwningBodyCached(ZEM::Version version, int32_t entity, bool recompute,
                                        ZEMBody& cached);
  static void EntitiesOwningBodies(ZEM::Version version, const std::vector<int32_t>& entities,
                                   std::set<int32_t>& bodies);

 private:
  // The sibling flag of the feature-properties attribute: its third named integer, from
  // layout version 3.
  static bool ReadSiblingFlag(int32_t attDef, int32_t feature);
  static bool WriteSiblingFlag(ZEM::Version version, int32_t attDef, int32_t feature, bool flag);
};

}  // namespace ZEMUNIT015
