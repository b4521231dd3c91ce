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

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "toolkit/KWMBodySnapshot.h"

// Forward declarations are enough because the signatures use these types only behind references,
// pointers or containers passed by reference or pointer. A source file that builds or walks one of
// those containers, such as a std::map of FeatureRemoveTopolsParameters, needs the full definition
// first.
class FeatureMultipleBodyParameters;
class FeatureRemoveTopolsParameters;
class FeatureRestoreTopolsParameters;
class FeatureSetUndersParameters;
class MakeFeatureParameters;
class KWMOffsetData;

namespace ZEMUNIT015 {

// These records are likewise handled by reference or pointer. KWMBodySnapshot is not among them:
// its nested PlateEntry and FeatureEntry are named in signatures below, and a nested type cannot
// be forward declared, so its header is included.
struct KernelReport;
class KWMBlendIdentifyResult;
class KWMIdentifyBlendsOptions;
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

// Failure is reported in several ways: a raw toolkit code as the return value, a ZEM::ResultType
// written through a pointer or reference, or a bare bool. The return type does not tell which one
// applies. An int32_t is a toolkit code from BodyPaste, a body tag from BodyRejoin and a count
// from BodyFindCrefsById, so check the method's group before testing a return against 0.
class KWMUtils {
 public:
  // The not-run code of the guarded calls (and an abort inside the toolkit).
  static constexpr int32_t NotRunCode = 18550;

  // ---- Call frame ----
  static int32_t ToolkitVersion(ZEM::Version version);
  // The unguarded and guarded wrappers return raw toolkit codes, so a caller that reports to the
  // engine converts them here. Sending a raw code on as if it were a ZEM::ResultType would mix two
  // separate numberings.
  static ZEM::ResultType ResultFromKWMError(int32_t error);
  // What the host is told of a refused face change: the toolkit's cause (a KWM_cause token) by
  // its name; an unknown or missing cause is a plain failure.
  static ZEM::AppliedUpdateMethodResult UpdateResultFromKWMCause(int32_t cause);

  // ---- Code conversions ----
  static ZEM::AlignmentType OffsetTypeFromKWM(int32_t code);
  static int32_t OffsetTypeToKWM(ZEM::AlignmentType type);
  // The converted type comes back through the reference, which leaves the return value free to say
  // whether the conversion worked. OffsetTypeFromKWM has just the enum to answer with.
  static bool OffsetTypeFromKWMChecked(int32_t code, ZEM::AlignmentType& type);
  static bool OffsetTypeToKWMChecked(ZEM::AlignmentType type, int32_t& code);
  static ZEM::OffsetDominanceType OffsetRelationTypeFromKWM(int32_t code);
  // The error pointer defaults to null, and a caller that leaves it out gets the converted value
  // with no separate sign of a code that did not convert. Pass it when the code comes from data
  // that may hold other values.
  static ZEM::ConnectorAxisType JointAxisTypeFromKWM(int32_t code, int32_t* error = nullptr);
  static int32_t JointAxisTypeToKWM(ZEM::ConnectorAxisType type, int32_t* error = nullptr);

  // ---- Unguarded body and face calls: the toolkit's code, unchanged ----
  static int32_t BodyAddConstruction(ZEM::Version version, int32_t body, int32_t construction,
                                     KWM_options_s* options);
  // The return value is the toolkit's code, so the number of bodies has to be read from count. The
  // double pointer lets the toolkit hand back an array of its own, which should be read only after
  // the call has succeeded.
  static int32_t BodyAskConstruction(ZEM::Version version, int32_t body,
                                     KWM_BODY_ask_construction_o_s* options, int* count,
                                     int** bodies);
  static int32_t BodyContractConstruction(ZEM::Version version, int32_t body,
                                          KWM_options_s* options);
  static int32_t BodyExtractRelations(ZEM::Version version, int32_t body,
                                      KWM_BODY_extract_relations_o_s* options);
  static int32_t BodyHasRelations(ZEM::Version version, int32_t body, KWM_options_s* options,
                                  int* status);
  // The yes or no arrives in answer and the related body in owner, while the return value is the
  // toolkit's code. Testing the return as a truth value would read a successful call, code 0, as a
  // no.
  static int32_t BodyIsConstruction(ZEM::Version version, int32_t body, KWM_options_s* options,
                                    KWM_logical_t* answer, int* owner);
  static int32_t BodyIsPasteTool(ZEM::Version version, int32_t body, KWM_options_s* options,
                                 KWM_logical_t* answer);
  // The record array travels as a bare pointer, so count is the one statement of its length, and
  // records must hold at least that many entries.
  static int32_t BodyMakeOffset(ZEM::Version version, int32_t body, int32_t count,
                                const KWM_offset_record_s* records,
                                KWM_BODY_make_offset_o_s* options);
  static int32_t BodyRestoreRelations(ZEM::Version version, int32_t body, KWM_options_s* options);
  // Both edge and entity are int32_t tags, so the compiler accepts them in either order. Keep the
  // edge first and the entity it is related to second.
  static int32_t EdgeSetEdgeOffset(ZEM::Version version, int32_t edge, int32_t entity,
                                   double offset, KWM_options_s* options);
  static int32_t EntityRemoveRelation(ZEM::Version version, int32_t entity, int32_t type,
                                      KWM_ENTITY_remove_relation_o_s* options);
  // Results stay in the toolkit's own layout, the same one IdentifyWireEdgeBlends fills, and can
  // be read through BlendResultFacesAt and BlendResultDetailsAt. FaceIdentifyBlends is the
  // processed form, with its own result record and a count of kept faces.
  static int32_t FaceIdentifyBlendsRaw(ZEM::Version version, int32_t count, const int* faces,
                                       int32_t kind, KWM_FACE_identify_blends_o_s* options,
                                       KWM_FACE_identify_blends_r_s* results);
  // The faces made are returned in built with their number in builtCount, separately from
  // tracking. The return value is the toolkit's code and says nothing about how many faces were
  // made.
  static int32_t FaceMakeBlendUnders(ZEM::Version version, int32_t count, const int* faces,
                                     const KWM_blend_data_s* data,
                                     KWM_FACE_make_blend_unders_o_s* options, int* builtCount,
                                     int** built, KWM_ENTITY_track_r_s* tracking);
  // The options are const here, unlike in the neighbouring wrappers, so the signature does not
  // offer the caller's record as a place to write the toolkit version. Each side has its own count
  // because the two face lists need not be equally long.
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
  // Target, tool and transform are plain tags of one type, so a swapped pair compiles and pastes
  // the wrong way round. As with the other guarded calls, NotRunCode covers both a call that was
  // not started and one aborted inside the toolkit, so the code alone does not tell which
  // happened.
  static int32_t BodyPaste(ZEM::Version version, int32_t target, int32_t tool, int32_t transform,
                           KWM_BODY_paste_o_s* options, KWM_ENTITY_track_r_s* tracking);
  // The faces and the change records have separate counts, with changeIndex linking the two, so
  // several faces can share one record. Three faces using two different changes give a count of 3
  // and a changeCount of 2, and changeIndex then needs three entries.
  static int32_t FaceChange(ZEM::Version version, int32_t count, const int* faces,
                            const int* changeIndex, int32_t changeCount,
                            const KWM_FACE_change_s* changes, double tolerance,
                            KWM_FACE_change_o_s* options, KWM_ENTITY_track_r_s* tracking);
  // The new body's tag is written through body, while the return value is the code. Read body only
  // after a return of 0, since NotRunCode means that the copy was not completed.
  static int32_t FaceCopy(ZEM::Version version, int32_t count, const int* faces,
                          KWM_FACE_copy_o_s* options, int* body, KWM_ENTITY_track_r_s* tracking);
  static int32_t FaceCut(ZEM::Version version, int32_t count, const int* faces,
                         KWM_FACE_cut_o_s* options, int* body, KWM_ENTITY_track_r_s* tracking);
  static int32_t FaceDelete(ZEM::Version version, int32_t count, const int* faces,
                            KWM_FACE_delete_o_s* options, KWM_ENTITY_track_r_s* tracking);
  // The two face lists are independent, each with its own count, and both are bare pointers. A
  // count taken from the wrong list would make the call read past the end of the shorter one.
  static int32_t FaceReorderBlends(ZEM::Version version, int32_t count, const int* faces,
                                   int32_t secondCount, const int* second,
                                   KWM_FACE_reorder_blends_o_s* options,
                                   KWM_ENTITY_track_r_s* tracking);

  // ---- Entities, parts and features of a body ----
  // Writes 5 only when given and the call fails.
  static bool EntityDelete(ZEM::Version version, int32_t entity, ZEM::ResultType* result);
  // With no FeatureMultipleBodyParameters there is no sibling cache to consult, so the search is
  // about this one body. PartFindCanonicalFeats is the variant that receives the cache.
  static bool PartFindFeats(int32_t body, int32_t identifier, std::vector<int32_t>& out);
  // Appends the features of the type; corner features are left out of type 50522.
  static bool PartAskFeatsOfType(ZEM::Version version, int32_t body, int32_t identifier,
                                 int32_t type, std::vector<int32_t>& out);

  // ---- Records ----
  static void InitResultRecord(KWMBlendIdentifyResult& result);
  // Appends the chain and maps each face to the detail at its position; a face mapped before
  // keeps its value. Faces beyond the details get none.
  static void BlendResultAppendChain(KWMBlendIdentifyResult& result, std::vector<int32_t> faces,
                                     std::vector<const KWM_blend_data_s*> details);
  // A result record goes through InitResultRecord, is filled, is read through the ChamferResult
  // methods and ends here. Detail pointers taken from it, for example with ChamferResultEntry,
  // must not be used after this call.
  static void FreeBlendIdentifyResult(KWMBlendIdentifyResult& result);
  // A deep copy into kernel memory; a count below 1 copies the count and no records.
  static void CopyEdgeOffsetArray(KWMEdgeOffsetArray& out, const KWMEdgeOffsetArray& source);

  // ---- Feature siblings ----
  static bool FindRPFSiblingFeatures(FeatureMultipleBodyParameters& params, int32_t feature,
                                     std::vector<int32_t>& out);
  // The stopwatch is shared by the whole process. To time one operation, reset it, run the
  // operation and then read it. A nested measurement that resets the stopwatch also discards the
  // time gathered by the outer one.
  static double GetFindRPFSiblingFeaturesTime();
  static void ResetFindRPFSiblingFeaturesTime();
  // The output is a set, so a body appears once however often it is added, and iteration runs in
  // ascending tag order. The set comes before the feature here, unlike in FindRPFSiblingFeatures.
  static void FeatSiblingBodies(FeatureMultipleBodyParameters& params, std::set<int32_t>& out,
                                int32_t feature);
  // Siblings of one rigid feature have different tags, so comparing tags directly would count them
  // as separate features. Reducing each to a representative first lets callers compare whole
  // sibling groups. CanonicaliseFeatures offers a similar step for a list.
  static int32_t FeatAskRepresentative(FeatureMultipleBodyParameters& params, int32_t feature);
  // This narrows the sibling lookup to one body. The body tag comes before the feature tag, and
  // since both are int32_t a swapped call still compiles. The sibling is returned by reference, so
  // check the bool before using it.
  static bool FeatAskSiblingInBody(FeatureMultipleBodyParameters& params, int32_t body,
                                   int32_t feature, int32_t& sibling, bool wantCanonical);
  // This is the one method that takes the parameters as const; the others may update the cache
  // they are given. The attribute definition returned is the kind of tag that ReadSiblingFlag and
  // WriteSiblingFlag need to reach a feature's stored flag.
  static int32_t FeaturePropertiesAttDefOf(const FeatureMultipleBodyParameters& params);

  // ---- Single-feature queries ----
  static int32_t FeatAskType(ZEM::Version version, int32_t feature);
  static bool FeatIsOfType(ZEM::Version version, int32_t feature, int32_t type);
  static int32_t FeatAskIdentifier(int32_t feature);
  // The outcome has two channels, the returned ResultType and the optional pointer, while count
  // and second carry the data. This form looks at a single feature; FeatAskCanonical takes the
  // sibling cache as well.
  static ZEM::ResultType FeatAskNCanonical(ZEM::Version version, int32_t feature, int32_t& count,
                                           int32_t& second, ZEM::ResultType* result);
  // The query concerns one toolkit feature, whereas FeatSetDormant takes the sibling cache. After
  // a change to a feature with siblings, asking about one tag describes that tag and not the whole
  // group.
  static bool FeatIsDormant(int32_t feature);

  // ---- Queries over the siblings ----
  static bool FeatAskTopols(int32_t feature, FeatureMultipleBodyParameters& params,
                            std::vector<int32_t>& topols, std::vector<int32_t>& values);
  // This leaves out the values that FeatAskTopols returns beside the topols. Use the fuller query
  // when the topols will be given back to FeatRestoreTopols, which expects both lists.
  static bool FeatAskTopolList(int32_t feature, FeatureMultipleBodyParameters& params,
                               std::vector<int32_t>& topols);
  // The parameter list matches FeatureStepFunction exactly, so the method can be passed to the
  // closure collectors as a step. FeatAskTopolList cannot, because it has no version and takes the
  // feature first. Changing the parameters here breaks that use.
  static bool FeatAskTopolsCallback(ZEM::Version version, int32_t feature,
                                    FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& topols);
  // Topols, values and roles come back as separate lists that describe the same entries by
  // position. A caller that sorts or filters one of them must treat the others alike, or a value
  // or role ends up with the wrong topol.
  static int32_t FeatAskAllTopols(ZEM::Version version, int32_t feature,
                                  FeatureMultipleBodyParameters& params,
                                  std::vector<int32_t>* topols, std::vector<int32_t>* values,
                                  std::vector<int32_t>* roles);
  // The role is a run-time argument, which makes the signature differ from FeatureStepFunction.
  // The two methods below fix the role in their names instead and can therefore serve as closure
  // steps.
  static bool FeatAskTopolsOfRole(ZEM::Version version, int32_t feature, int32_t role,
                                  FeatureMultipleBodyParameters& params,
                                  std::vector<int32_t>& topols);
  // With role 50680 built in, no role argument is needed and the signature fits
  // FeatureStepFunction. A caller that chooses the role at run time uses FeatAskTopolsOfRole.
  static bool FeatAskTopolsOfRole50680(ZEM::Version version, int32_t feature,
                                       FeatureMultipleBodyParameters& params,
                                       std::vector<int32_t>& topols);
  static bool FeatAskTopolsOfRole50681(ZEM::Version version, int32_t feature,
                                       FeatureMultipleBodyParameters& params,
                                       std::vector<int32_t>& topols);
  static bool FeatTopolsAreAllFaces(int32_t feature, FeatureMultipleBodyParameters& params);
  static bool FeatAskUnders(int32_t feature, FeatureMultipleBodyParameters& params,
                            std::vector<int32_t>& unders, std::vector<int32_t>* groups);
  // This has the FeatureStepFunction shape and carries the unders without the optional groups of
  // FeatAskUnders. A closure step has nowhere to put a second list.
  static bool FeatAskUndersCallback(ZEM::Version version, int32_t feature,
                                    FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& unders);
  static bool FeatAskLayerFaceUnders(ZEM::Version version, int32_t feature,
                                     FeatureMultipleBodyParameters& params,
                                     std::vector<int32_t>& faces);
  // The feature comes first and the entity to match second, both as plain tags, so a swapped call
  // compiles. Matches go to a list because more than one under can coincide with the entity.
  static bool FeatFindCoincidentUnders(int32_t feature, int32_t entity,
                                       FeatureMultipleBodyParameters& params,
                                       std::vector<int32_t>& out);
  static ZEM::ResultType FeatAskCanonical(ZEM::Version version, int32_t feature,
                                          FeatureMultipleBodyParameters& params, int32_t& count,
                                          int32_t& second, ZEM::ResultType* result);
  static bool FeatIsComplete(int32_t feature, FeatureMultipleBodyParameters& params);
  // Besides the yes or no, the method can hand back entities and a code. These outputs are
  // pointers, in contrast to the required parameters, which are passed by reference.
  static bool FeatIsPristine(int32_t feature, FeatureMultipleBodyParameters& params,
                             std::vector<int32_t>* entities, int32_t* code);

  // ---- Feature topology queries ----
  static bool TopolAskFeats(ZEM::Version version, int32_t topol,
                            FeatureMultipleBodyParameters& params, std::vector<int32_t>& out);
  // The type filter sits between the topol and the parameters, so this cannot be used as a closure
  // step although TopolAskFeats can. TopolHasFeatOfType asks the same kind of question without
  // returning a list.
  static bool TopolAskFeatsOfType(ZEM::Version version, int32_t topol, int32_t type,
                                  FeatureMultipleBodyParameters& params, std::vector<int32_t>& out);
  static bool TopolHasFeatOfType(ZEM::Version version, int32_t topol, int32_t type,
                                 FeatureMultipleBodyParameters& params);
  // No sibling cache is passed, so the answer covers the topol's own body. Features on other
  // bodies that share an identifier with one found here are outside the question.
  static bool TopolHasComplexFeatureOnOwnBody(ZEM::Version version, int32_t topol);
  static bool TopolHasFeature(int32_t topol, FeatureMultipleBodyParameters& params);
  static bool TopolHasOtherFeature(int32_t topol, int32_t feature,
                                   FeatureMultipleBodyParameters& params);
  // The parameters come first and the feature is returned by reference. A single feature is the
  // answer, so a face with two different complex features has no unique one to report. Check the
  // bool before using the tag.
  static bool FaceUniqueComplexFeature(FeatureMultipleBodyParameters& params, int32_t topol,
                                       int32_t& feature);
  // The return is an int32_t rather than a bool, and failure has its own pointer. The answer is
  // about the topol within one given feature, so a topol owned by two features needs two calls.
  static int32_t TopolAskVariational(ZEM::Version version, int32_t topol, int32_t feature,
                                     FeatureMultipleBodyParameters& params,
                                     ZEM::ResultType* result);
  // The signature is that of FeatureStepFunction, so the query can stand where TopolAskFeats would
  // in a closure when variational ownership is to be left out.
  static bool TopolAskNonVariationalFeats(ZEM::Version version, int32_t topol,
                                          FeatureMultipleBodyParameters& params,
                                          std::vector<int32_t>& out);
  static bool TopolIsRemainVariational(ZEM::Version version, int32_t topol,
                                       FeatureMultipleBodyParameters& params);
  static bool TopolHasNonVariationalComplexFeature(ZEM::Version version, int32_t topol);
  // Owned by complex (corner) features and variational in each of them; false with none.
  static bool TopolIsVariationalInCornerFeatures(ZEM::Version version, int32_t topol);
  static bool TopolHasAssociatedNonVariationalComplexFeature(ZEM::Version version, int32_t topol);
  static bool TopolFeatureGraph(ZEM::Version version, int32_t topolA, int32_t topolB,
                                FeatureMultipleBodyParameters& params, std::vector<int32_t>* out);
  static bool TopolsShareRigidFeat(ZEM::Version version, const std::vector<int32_t>& topols,
                                   FeatureMultipleBodyParameters& params);
  // The list is both input and output, so its original tags are lost and its length may change.
  // Copy it first if the individual siblings are still needed, for example to edit each one on its
  // own body.
  static bool CanonicaliseFeatures(FeatureMultipleBodyParameters& params,
                                   std::vector<int32_t>& features);
  // The raw count and pointer accept an array straight from the toolkit without first copying it
  // into a vector. The input is const, and what remains goes to out. PartAskFeatsOfType applies
  // the same exclusion for type 50522.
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
  // Despite the word count in the name, the return type is bool. The caller learns yes or no and
  // cannot read a number of dependent features from it; EntityAskDependentFeats returns the list.
  static bool DependentFeatCount(int32_t topol, FeatureMultipleBodyParameters& params);
  // This is another method with the FeatureStepFunction signature, and can be handed to the
  // closure collectors. FeatsOfTypeCollect below adds a type argument and so cannot be used that
  // way.
  static bool FeatsCollectCallback(ZEM::Version version, int32_t entity,
                                   FeatureMultipleBodyParameters& params,
                                   std::vector<int32_t>& out);
  static bool FeatsOfTypeCollect(ZEM::Version version, int32_t entity, int32_t type,
                                 FeatureMultipleBodyParameters& params, std::vector<int32_t>& out);
  static bool FeatAskDependentFeats(ZEM::Version version, int32_t feature,
                                    FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& out);
  // This query and FeatAskDependentFeats have identical signatures, so the compiler cannot tell
  // when one is used as a closure step in place of the other. ExpandRelatedFeatClosure and
  // ExpandDependentFeatClosure keep the two relations apart by name.
  static bool FeatAskRelatedFeats(ZEM::Version version, int32_t feature,
                                  FeatureMultipleBodyParameters& params, std::vector<int32_t>& out);
  static bool FeatAskDependentFeatsGeneric(ZEM::Version version, int32_t feature,
                                           FeatureMultipleBodyParameters& params,
                                           std::vector<int32_t>& out);
  // There is neither a return value nor a result pointer, so an empty list can mean no adjacent
  // features or a query that failed. Use another query first if that difference matters.
  static void FeatAskAdjacentComplexFeats(ZEM::Version version, int32_t feature, int32_t type,
                                          FeatureMultipleBodyParameters& params,
                                          std::vector<int32_t>& out);
  // Although several types are involved, none is passed in. The caller supplies just the starting
  // features, and the choice of types belongs to the method itself.
  static void FeatsOfTypesCollect(ZEM::Version version, const std::vector<int32_t>& features,
                                  FeatureMultipleBodyParameters& params, std::vector<int32_t>& out);

  // ---- Closure collectors ----
  static bool CollectFeatureClosure(ZEM::Version version, int32_t entity,
                                    FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& out, FeatureStepFunction first,
                                    FeatureExpandFunction expand);
  // The closure set is passed by reference from one expansion to the next, so tags found earlier
  // stay visible. A set holds each tag once: if feature 10 leads to 20 and 20 leads back to 10,
  // two entries remain. One step may go from an entity to features and the other from a feature to
  // entities. Both have the same type, so exchanging them compiles but changes the walk.
  static bool ExpandFeatureClosure(ZEM::Version version, int32_t entity,
                                   FeatureMultipleBodyParameters& params,
                                   std::set<int32_t>& closure, FeatureStepFunction step,
                                   FeatureStepFunction next);
  // ExpandFeatureClosure takes two step functions and therefore does not fit
  // FeatureExpandFunction. This wrapper and the two below have the matching signature, so
  // CollectFeatureClosure can receive one function whose pair of steps is already settled.
  static bool ExpandDependentFeatClosure(ZEM::Version version, int32_t entity,
                                         FeatureMultipleBodyParameters& params,
                                         std::set<int32_t>& closure);
  static bool ExpandRelatedFeatClosure(ZEM::Version version, int32_t entity,
                                       FeatureMultipleBodyParameters& params,
                                       std::set<int32_t>& closure);
  // Here features are linked through unders they have in common. A link through one shared entity
  // can chain: if A and B share one under and B and C share another, C is reached from A although
  // those two share nothing directly.
  static bool ExpandSharedUnderClosure(ZEM::Version version, int32_t entity,
                                       FeatureMultipleBodyParameters& params,
                                       std::set<int32_t>& closure);

  // ---- Rigid feature siblings and unders ----
  static bool FeatSiblingFlag(FeatureMultipleBodyParameters& params, int32_t feature);
  // This asks about siblings, whereas FeatSiblingFlag asks about the flag. The flag is stored data
  // and can lag behind after an edit until RefreshSiblingFlags is run.
  static bool FeatHasSiblings(FeatureMultipleBodyParameters& params, int32_t feature);
  static bool FeatUndersOfPlanarFaces(ZEM::Version version, int32_t feature,
                                      FeatureMultipleBodyParameters& params, int32_t& face);
  static bool FeatsOfTypeForFace(ZEM::Version version, int32_t feature,
                                 FeatureMultipleBodyParameters& params, int32_t& face);
  static bool FeatsOfTypeUnders(ZEM::Version version, int32_t feature, int32_t unused,
                                FeatureMultipleBodyParameters& params, int32_t& face);
  static bool KeepMutuallyDependentBlend(ZEM::Version version, int32_t face, double tolerance,
                                         int32_t attDef, const char* field, int32_t index);
  // Sibling queries rely on the per-body cache, and feature tags held there stop being valid once
  // their features are deleted. Reset the cache when its contents no longer match the bodies, or
  // later queries may work from old tags.
  static void FeatureCacheReset(FeatureMultipleBodyParameters& params, bool multiBody);

  // ---- Coincident, offset and plate face relations ----
  static int32_t FaceAskCoincident(ZEM::Version version, int32_t face, std::vector<int32_t>* out,
                                   ZEM::ResultType* result);
  // The two relation kinds are chosen by adjacent bools, offset first and coincident second.
  // Passing false and then true asks for coincident faces alone, and the reverse asks for offset
  // faces alone. A swapped pair compiles.
  static bool FaceFindCoincidentFaces(ZEM::Version version, int32_t face,
                                      std::vector<int32_t>& out, bool withOffset,
                                      bool withCoincident);
  // With no return value, the result pointer is the one way to learn that the relation was not
  // set. The same holds for FaceRemoveCoiRelations.
  static void FaceSetCoincident(ZEM::Version version, const std::vector<int32_t>& faces,
                                ZEM::ResultType* result);
  static void FaceRemoveCoiRelations(ZEM::Version version, const std::vector<int32_t>& faces,
                                     ZEM::ResultType* result);
  // Two lists are returned because an offset relation has two roles. Merging them loses which
  // faces stand in which role, and this form gives neither the distance nor the relation type.
  static bool FaceFindOffsetFaces(ZEM::Version version, int32_t face, std::vector<int32_t>* first,
                                  std::vector<int32_t>* second, ZEM::ResultType* result);
  // There is one offset and one relation type for the whole call, beside two lists of faces. If a
  // face takes part in relations at distances 1 and 2, a single number cannot describe both;
  // FaceFindOffsetRelationRecords returns a list of records instead.
  static bool FaceFindOffsetRelations(ZEM::Version version, int32_t face, int32_t kind,
                                      std::vector<int32_t>* first, std::vector<int32_t>* second,
                                      double* offset, int32_t* relationType,
                                      ZEM::ResultType* result);
  // Each relation can keep its own data in a separate KWMOffsetData, so relations with different
  // distances stay distinct. The int32_t return is separate from the result pointer, which carries
  // the failure code.
  static int32_t FaceFindOffsetRelationRecords(ZEM::Version version, int32_t face,
                                               std::vector<KWMOffsetData>* out,
                                               ZEM::ResultType* result);
  static void FindOffsetGroups(ZEM::Version version, int32_t face, std::vector<int32_t>& out);
  static int32_t FaceAskPlate(ZEM::Version version, int32_t face, ZEM::ResultType* result);
  static bool FaceIsLayerFace(ZEM::Version version, int32_t face, ZEM::ResultType* result);
  static bool FaceIsBorderFace(ZEM::Version version, int32_t face, ZEM::ResultType* result);
  static bool PlateLayerFaceIsOnSide1(ZEM::Version version, int32_t face, int32_t plate);
  // The faces are given without a plate, so a caller that needs to know which plate a face
  // belonged to must ask FaceAskPlate before this call. Afterwards the relation is gone.
  static void FaceRemoveFromPlate(ZEM::Version version, const std::vector<int32_t>& faces,
                                  ZEM::ResultType* result);
  static int32_t EdgeAskFacePlate(ZEM::Version version, int32_t edge);
  // No API version or result pointer is taken, so a caller gets no failure report. The input list
  // is const and the adjacent faces go to a separate list.
  static void FacesCollectAdjacentFaces(const std::vector<int32_t>& faces,
                                        std::vector<int32_t>& out);

  // ---- Blend and chamfer identification ----
  // The number of kept blend faces; chains and details go to the result record when given.
  static uint64_t FaceIdentifyBlends(const KWMIdentifyBlendsOptions& options,
                                     const std::vector<int32_t>& faces, int32_t kind,
                                     KWMBlendIdentifyResult* result, std::vector<int32_t>* kept,
                                     ZEM::ResultType* code);
  static bool FaceIsBlend(ZEM::Version version, int32_t face);
  // The under groups of the blend on the face.
  static void FaceAskBlendUnders(const KWMBlendUndersRequest& request, int32_t face,
                                 std::vector<std::vector<int32_t>>& unders);
  // The request has the same type as in FaceAskBlendUnders, so one filled record can serve both
  // questions about a face and keep their settings alike. FaceIsBlend takes no such settings.
  static bool FaceIsMutuallyDependentBlend(const KWMBlendUndersRequest& request, int32_t face);
  static bool FaceIdentifyChamfers(ZEM::Version version, int32_t face, ZEM::ResultType* code);
  // The short form above gives a yes or no, while this one also returns the face groups, a value
  // list for the groups, a kind code and the measured values. Read these outputs only after a true
  // return.
  static bool FaceIdentifyChamfersFull(ZEM::Version version, int32_t face,
                                       std::vector<std::vector<int32_t>>& groups,
                                       std::vector<int32_t>& groupValues, int32_t& kindCode,
                                       std::vector<double>& values, ZEM::ResultType* code);
  // The code is a reference, so the caller must supply a variable for it. FaceSetChamfer takes a
  // pointer for the same purpose, and call sites copied from one to the other need adjusting.
  static void FaceSetBlend(ZEM::Version version, int32_t face, const KWM_blend_data_s& data,
                           ZEM::ResultType& code);
  // Setting works on one face with its data, while unsetting takes a whole list. A single code
  // covers the list, so it does not show which face caused a failure.
  static void FaceUnsetBlends(ZEM::Version version, const std::vector<int32_t>& faces,
                              ZEM::ResultType& code);
  static void FaceSetChamfer(ZEM::Version version, int32_t face, const KWM_chamfer_data_s& data,
                             ZEM::ResultType* code);
  static void FaceUnsetChamfers(ZEM::Version version, const std::vector<int32_t>& faces,
                                ZEM::ResultType* code);
  // This gives the number of chains in the record and thus the upper bound for the chain argument
  // of ChamferResultFaces. Read it again if chains have been appended since.
  static size_t ChamferResultCount(const KWMBlendIdentifyResult& result);
  // The chain number must be below ChamferResultCount for the same record. It comes last in the
  // argument list, after the output.
  static void ChamferResultFaces(const KWMBlendIdentifyResult& result, std::vector<int32_t>& out,
                                 size_t chain);
  // The lookup is by face and not by chain. If a chain of faces 5, 6 and 7 is appended with two
  // details, 5 gets the first, 6 the second and 7 none, so callers must allow for a face without a
  // detail. If 6 later appears in another chain, its first detail still stands.
  static const KWM_blend_data_s* ChamferResultEntry(const KWMBlendIdentifyResult& result,
                                                    int32_t face);

  // ---- Blends on wire edges ----
  // Arc blends between tangent wire edges, in the toolkit's result layout (kernel memory,
  // released by the toolkit's release call). 0, 18508 for a repeated edge, or the allocator's
  // code.
  static int32_t IdentifyWireEdgeBlends(int32_t count, const int* edges, int32_t kind,
                                        const KWM_FACE_identify_blends_o_s* options,
                                        KWM_FACE_identify_blends_r_s* result);
  // The radius and the neighbouring edges are outputs and have meaning when the method returns
  // true. The distance argument is an input in model units, so it must not be confused with the
  // radius that follows it.
  static bool WireEdgeIsBlend(int32_t edge, double distance, std::vector<int32_t>& neighbours,
                              double& radius);
  // The same index selects a chain's faces here and its details in BlendResultDetailsAt, so use
  // one loop variable for both. The pointer leads into the result record and must not be kept
  // after that record has been released.
  static const KWM_face_list_s* BlendResultFacesAt(const KWM_FACE_identify_blends_r_s& result,
                                                   int32_t index);
  static const KWM_blend_details_s* BlendResultDetailsAt(
      const KWM_FACE_identify_blends_r_s& result, int32_t index);

  // ---- Body, relation and bend queries ----
  static void AttdefCreate(ZEM::Version version, const KWM_ATTDEF_sf_s& definition,
                           int32_t& attdef);
  // The definition found is returned through attdef and there is no result pointer. Initialise the
  // variable before the call, so that a value left from earlier use is not taken for a definition.
  static void AttdefFind(ZEM::Version version, const char* name, int32_t& attdef);
  // The return value is a code and the new attribute comes back by reference. The attribute starts
  // without values, so its fields have to be filled before other code reads them.
  static int32_t AttribCreateEmpty(ZEM::Version version, int32_t entity, int32_t attdef,
                                   int32_t& attrib);
  // The number of construction references; 0 (and 5 written) when the call fails.
  static int32_t BodyFindCrefsById(ZEM::Version version, int32_t body, int32_t identifier,
                                   KWM_options_s* options, std::vector<int32_t>* out,
                                   ZEM::ResultType* result);
  // The output list comes before the parameters here, the reverse of PartFindFeatsOfType below.
  // The types differ, so a mistaken order does not compile.
  static bool PartFindCanonicalFeats(int32_t body, int32_t identifier, std::vector<int32_t>& out,
                                     FeatureMultipleBodyParameters& params);
  static bool PartFindFeatsOfType(ZEM::Version version, int32_t body, int32_t identifier,
                                  int32_t type, FeatureMultipleBodyParameters& params,
                                  std::vector<int32_t>& out);
  // The relation class is fixed in each name from 1 to 7, and the signatures are identical. A
  // caller holding the class as a number needs its own switch or table. The bool has no separate
  // failure code beside it.
  static bool EntityAskRelationOfClass1(ZEM::Version version, int32_t entity);
  static bool EntityAskRelationOfClass2(ZEM::Version version, int32_t entity);
  static bool EntityAskRelationOfClass3(ZEM::Version version, int32_t entity);
  static bool EntityAskRelationOfClass4(ZEM::Version version, int32_t entity);
  static bool EntityAskRelationOfClass5(ZEM::Version version, int32_t entity);
  static bool EntityAskRelationOfClass6(ZEM::Version version, int32_t entity);
  static bool EntityAskRelationOfClass7(ZEM::Version version, int32_t entity);
  static bool ReportIdentify();
  // The topols of a bend feature that are not bend faces; 0 (list empty) when it is no bend.
  static size_t FeatAskNonBendTopols(ZEM::Version version, int32_t feature,
                                     FeatureMultipleBodyParameters& params,
                                     std::vector<int32_t>& out, Vec* axisPosition,
                                     Dir* axisDirection);
  // The cylindrical bend faces of the feature and its siblings that meet plate layer faces,
  // kept while they share the first one's axis and radius; their number.
  static size_t FeatFindBendFaces(ZEM::Version version, int32_t feature,
                                  FeatureMultipleBodyParameters& params,
                                  std::vector<int32_t>& out, Vec* axisPosition,
                                  Dir* axisDirection);
  // A multimap lets one face have several partners. If face 12 maps to 30 and 31, there are two
  // entries under 12, and find returns just one of them, so use equal_range to visit both.
  static void FeatBorderFaceMappings(ZEM::Version version, int32_t feature,
                                     FeatureMultipleBodyParameters& params,
                                     std::multimap<int32_t, int32_t>& out);
  // Each inner list is one group of faces, and the grouping is part of the answer.
  // FlattenVectorRecords turns {1, 2} and {3} into 1, 2, 3, after which the partners can no longer
  // be told apart.
  static void FeatBendPartnerFaceMappings(ZEM::Version version, int32_t feature,
                                          FeatureMultipleBodyParameters& params,
                                          std::vector<std::vector<int32_t>>& out);
  // No API version is taken, since the question concerns the geometry of the two faces. The offset
  // belongs to a true return and should not be read otherwise.
  static bool FacesAreShellOffset(int32_t first, int32_t second, double& offset);
  static bool ConeFacesAreOffset(int32_t first, int32_t second, double& offset);
  static double SegmentOverlapLength(const Vec& a, const Vec& b, const Vec& p, const Vec& q);

  // ---- Joint and plate geometry (kernel only) ----
  static bool PickJointLayerFaces(const std::vector<int32_t>& first,
                                  const std::vector<int32_t>& second, double& distance,
                                  int32_t pair[2]);
  // The vertices are passed by value, so the method works on its own copy and the caller's list
  // keeps its order. The count is separate from the vector and must not exceed its size. Low and
  // high are points, returned as the two ends of the span along the line.
  static bool ProjectVerticesOnLine(int32_t count, std::vector<int32_t> vertices,
                                    const Vec& linePoint, const Dir& lineDirection, Vec& low,
                                    Vec& high);
  // Both inputs are non-const references, so do not count on either list keeping its order after
  // the call. With 3, 1, 2 and 2, 3 as inputs, the common tags are 2 and 3. Copy a list first if
  // its order carries meaning.
  static void SortedIntersection(std::vector<int32_t>& first, std::vector<int32_t>& second,
                                 std::vector<int32_t>& out);
  // On a cone the apex lies at radius / tan(half-angle) from the centre of a section. A section of
  // radius 2 with a half-angle of 45 degrees is therefore 2 from the apex. As the half-angle nears
  // zero, this distance grows without bound.
  static Vec ConeApex(int32_t cone);

  // ---- Plates and joints ----
  static int32_t PlateAskJoints(ZEM::Version version, int32_t plate, std::vector<int32_t>* joints,
                                ZEM::ResultType* result);
  // Side 1 then side 2; untouched when the toolkit fails.
  static void PlateAskLayerFaces(ZEM::Version version, int32_t plate, std::vector<int32_t>& faces,
                                 ZEM::ResultType* result);
  // The two sides stay in separate lists. PlateAskLayerFaces puts side 1 before side 2 in a single
  // list, which does not show where one side ends and the other begins.
  static void PlateAskLayerFacesBySide(ZEM::Version version, int32_t plate,
                                       std::vector<int32_t>* side1, std::vector<int32_t>* side2,
                                       ZEM::ResultType* result);
  // True when the face is one of the plate's side-1 layer faces.
  static bool PlateAskLayerFaceSide(ZEM::Version version, int32_t face, int32_t plate);
  static void PlateAskBorderFaces(ZEM::Version version, int32_t plate, std::vector<int32_t>* faces,
                                  ZEM::ResultType* result);
  // Layer faces and border faces come together in one list here, so the role of each face is lost.
  // Use the separate layer and border queries when that role matters.
  static bool PlateAskAllFaces(ZEM::Version version, int32_t plate, std::vector<int32_t>& faces);
  // The return is the thickness itself, so pass the result pointer when a failed query must be
  // told from a real value.
  static double PlateAskThickness(ZEM::Version version, int32_t plate, ZEM::ResultType* result);
  static int32_t PlateAskIdentifier(ZEM::Version version, int32_t plate, ZEM::ResultType* result);
  static int32_t PlateAskLayerGeometryClass(ZEM::Version version, int32_t plate);
  // The oriented normal of the chosen side's first layer plane, or its cylinder's axis.
  static Dir PlateAskLayerGeometry(ZEM::Version version, int32_t plate, Vec* point,
                                   ZEM::ResultType* result, bool side1);
  static int32_t PlateAskNeighbourPlates(ZEM::Version version, int32_t plate,
                                         std::vector<int32_t>* plates, ZEM::ResultType* result);
  // The joint tag is returned directly and no result pointer is available. PlatesFindJoint keeps
  // the found or not found answer, the tag and the failure code apart.
  static int32_t PlatesAskJoint(ZEM::Version version, int32_t plate1, int32_t plate2);
  static int32_t VertexAskPlate(ZEM::Version version, int32_t vertex);
  static int32_t ItemAskClass(ZEM::Version version, int32_t item);
  // The test is negated: true means that the item's class differs from 50543. Negating it again at
  // the call site is easy to misread, so ItemIsOfClass is clearer for a positive test.
  static bool ItemIsNotClass50543(ZEM::Version version, int32_t item);
  // The faces must already be sorted into the two sides of the plate, since each side is a
  // separate list. Swapping the lists compiles and exchanges side 1 and side 2 for later side
  // queries such as PlateAskLayerFaceSide.
  static int32_t FaceMakePlate(ZEM::Version version, const std::vector<int32_t>& side1,
                               const std::vector<int32_t>& side2, int32_t passThrough,
                               KWM_options_s* options, ZEM::ResultType* result);
  // The options are a non-const reference, so a record is required and may be modified by the
  // call, for instance when the toolkit version is written. FaceMakePlate takes a pointer instead.
  static int32_t PlateMakeJoint(ZEM::Version version, int32_t plate1, int32_t plate2,
                                int32_t passThrough, KWM_PLATE_make_joint_o_s& options,
                                ZEM::ResultType* result);
  static void PlateAddBorderFaces(ZEM::Version version, int32_t plate,
                                  const std::vector<int32_t>& faces, ZEM::ResultType* result);
  static void PlateSetIdentifier(ZEM::Version version, int32_t plate, int32_t identifier,
                                 ZEM::ResultType* result);
  static void JointCandidateFaces(ZEM::Version version, int32_t plate1, int32_t plate2,
                                  std::vector<int32_t>& faces, std::vector<int32_t>& edges);
  // Two plates are enough here, so the question can be asked without a joint tag.
  // JointAskInnerAndOuterFaces starts from an existing joint. The inner and outer tags are
  // adjacent references, and swapping them compiles.
  static void JointFindInnerAndOuterFaces(ZEM::Version version, int32_t plate1, int32_t plate2,
                                          int32_t& inner, int32_t& outer,
                                          std::vector<int32_t>& edges);
  // The array parameter is really a pointer, so the compiler does not check the size 2. The caller
  // must provide room for two doubles, and error is reported separately from the bool.
  static bool PlatePairLayerExtents(ZEM::Version version, int32_t plate1, int32_t plate2,
                                    int32_t joint, double extents[2], int32_t& error);
  static bool PlateNetwork(ZEM::Version version, int32_t plate, ZEM::ResultType* result);
  static bool LineEdgeEndsAlongDirection(int32_t edge, const Vec& point, const Dir& direction,
                                         double& a, double& b);

  // ---- Joints ----
  static void JointAskPlates(ZEM::Version version, int32_t joint, int32_t& plate1,
                             int32_t* plate2, ZEM::ResultType* result);
  // The axis type is a plain int32_t and not a ZEM::ConnectorAxisType. JointAxisTypeFromKWM turns
  // a toolkit code into the engine's enum, and a cast would assume that both use the same numbers.
  static int32_t JointAskAxisType(ZEM::Version version, int32_t joint, ZEM::ResultType* result);
  static double JointAskRadius(ZEM::Version version, int32_t joint, ZEM::ResultType* result);
  static int32_t JointAskIdentifier(ZEM::Version version, int32_t joint, ZEM::ResultType* result);
  // After a successful deletion the joint tag no longer names a joint. Ask for its plates, radius
  // or identifier beforehand if they are needed to make a new one.
  static void JointDelete(ZEM::Version version, int32_t joint, ZEM::ResultType* result);
  static void JointSetRadius(ZEM::Version version, int32_t joint, double radius,
                             ZEM::ResultType* result);
  // The type is an int32_t, so an engine enum goes through JointAxisTypeToKWM first. That
  // conversion can report an error, which should be checked before the joint is changed.
  static void JointSetAxisType(ZEM::Version version, int32_t joint, int32_t type,
                               ZEM::ResultType* result);
  static void JointSetIdentifier(ZEM::Version version, int32_t joint, int32_t identifier,
                                 ZEM::ResultType* result);
  static void JointAskInnerAndOuterFaces(ZEM::Version version, int32_t joint, int32_t& inner,
                                         int32_t& outer, std::vector<int32_t>& edges);
  // Three outcomes can be told apart: a joint found, none found, and a failed query, the last
  // through the result pointer. Use the joint reference only after a true return.
  static bool PlatesFindJoint(ZEM::Version version, int32_t plate1, int32_t plate2,
                              int32_t& joint, ZEM::ResultType* result);
  // The identifier of the joint between the two plates; 0 when none or unidentified.
  static int32_t PlatesJointIdentifier(ZEM::Version version, int32_t plate1, int32_t plate2,
                                       ZEM::ResultType* result);
  static bool PlatesJoinedFaceToFace(ZEM::Version version, int32_t plate1, int32_t plate2,
                                     ZEM::ResultType* result);
  // This starts from the joint, and PlatesJoinedFaceToFace from the two plates. JointAskPlates
  // leads from the first form to the second.
  static bool JointPlatesFaceToFace(ZEM::Version version, int32_t joint, ZEM::ResultType* result);
  static void JointFrameFromLayers(ZEM::Version version, int32_t plate1, int32_t plate2,
                                   ZEM::ConnectorAxisType kind, double radius, Vec& position,
                                   Dir& direction, ZEM::ResultType* result);
  // Position and direction together describe the joint axis, and the caller names the axis kind
  // and radius itself. This lets the frame be worked out for two plates before a joint exists. The
  // fallback flag and the optional face list come after the result pointer.
  static void JointGeometryFromPlanarPlates(FeatureMultipleBodyParameters& params,
                                            int32_t plate1, int32_t plate2,
                                            ZEM::ConnectorAxisType kind, double radius,
                                            Vec& position, Dir& direction,
                                            ZEM::ResultType* result, bool fallback,
                                            std::vector<int32_t>* faces);
  // The joint supplies its own plates, so the caller passes one tag. The axis kind is still an
  // argument, and the caller must give it in the engine's enum rather than as a toolkit code.
  static void JointAskGeometry(FeatureMultipleBodyParameters& params, int32_t joint,
                               ZEM::ConnectorAxisType callerKind, Vec& position, Dir& direction,
                               ZEM::ResultType* result, bool fallback,
                               std::vector<int32_t>* faces);
  // The middle of the joint along its axis; the origin on failure.
  static Vec JointAskAxis(FeatureMultipleBodyParameters& params, int32_t joint,
                          ZEM::ConnectorAxisType callerKind, ZEM::ResultType* result);
  static int32_t SmallestCylinderLinearEdge(const std::vector<int32_t>& edges);

  // ---- Construction references, items and entity queries ----
  static int32_t CrefAskEntities(ZEM::Version version, int32_t cref, std::vector<int32_t>* out,
                                 ZEM::ResultType* result);
  static int32_t CrefAskIdentifier(ZEM::Version version, int32_t cref, ZEM::ResultType* result);
  static int32_t CrefAskType(ZEM::Version version, int32_t cref, ZEM::ResultType* result);
  static int32_t EntityAskCrefs(ZEM::Version version, int32_t entity, KWM_options_s* options,
                                std::vector<int32_t>* out, ZEM::ResultType* result);
  static bool ItemIs(ZEM::Version version, int32_t item);
  // The class is a run-time argument here, while ItemIsPlate, ItemIsConnector and ItemIsFeature
  // fix it by name. Prefer the named ones where the class is known, because a wrong integer
  // compiles unnoticed.
  static bool ItemIsOfClass(ZEM::Version version, int32_t item, int32_t itemClass);
  static bool ItemIsPlate(ZEM::Version version, int32_t item);
  static bool ItemIsConnector(ZEM::Version version, int32_t item);
  static bool ItemIsFeature(ZEM::Version version, int32_t item);
  // The caller releases the array with FreeKWMRecordArray.
  static bool EntityAskEdgeOffsets(ZEM::Version version, int32_t entity, KWMEdgeOffsetArray& out);
  static bool EntityHasAttribs(int32_t entity, int32_t attDef);
  // The flags are a separate list from the entities and the result is a reference, so the caller
  // must supply both. Because the entities are const, what was repaired has to be learnt from the
  // flags.
  static bool EntityRepairRelations(ZEM::Version version, const std::vector<int32_t>& entities,
                                    KWM_options_s* options, std::vector<int32_t>& flags,
                                    ZEM::ResultType& result);
  // The body is a ZEMBody here, while the pieces come back as tags. Such a list has the type that
  // BodyRejoin accepts. Keep all the tags, since a piece left out would be missing from the
  // rejoined body.
  static bool BodyDisjoin(const ZEMBody& body, const KWM_options_s* options,
                          std::vector<int32_t>& out);
  // Empties the kernel report the toolkit fills.
  static bool ReportClear();
  // Call ReportClear before the toolkit operation and this one after it. Without the clearing,
  // entries left by an earlier operation could be taken for the result of the latest.
  static bool ReportIdentifyRecords(KernelReport& report);
  static const char* ModuleName();
  static int32_t JointFindCornerFeature(int32_t joint, FeatureMultipleBodyParameters& params);
  // Starting from the two plates, the method returns one feature and can also hand back the inner
  // and outer faces. The version is passed beside the parameters, unlike in
  // JointFindCornerFeature.
  static int32_t JointFacesFeature(ZEM::Version version, int32_t plate1, int32_t plate2,
                                   FeatureMultipleBodyParameters& params, int32_t* inner,
                                   int32_t* outer);
  static int32_t FeatAskPlatesAndJoints(int32_t feature, FeatureMultipleBodyParameters& params,
                                        std::vector<int32_t>* plates);
  // Both detail records present, with equal reals, parameter kind and group count.
  static bool SnapshotEntryEqual(const KWM_blend_data_s* a, const KWM_blend_data_s* b);

  // ---- Body toolkit snapshot ----
  static void BuildBodySnapshot(KWMBodySnapshot& snapshot, ZEM::Version version, int32_t body);
  // Both snapshots should be built with the same API version, because a difference caused by the
  // version would look like a difference between the bodies. The comparison leaves both unchanged.
  static bool BodySnapshotsEqual(const KWMBodySnapshot& a, const KWMBodySnapshot& b);
  // Equal in the kernel (its comparison settings passed through) and in their snapshots.
  static bool BodiesAreEqualWithToolkitData(ZEM::Version version, int32_t a, int32_t b,
                                            ZEM::ResultType* result, bool report,
                                            const char* reportFile, double tolerance,
                                            bool attachedGeometry, bool byIdentifier,
                                            bool matching,
                                            std::vector<std::pair<int32_t, int32_t>>* differences);
  static void PlateSnapshotEntry(KWMBodySnapshot::PlateEntry& entry, ZEM::Version version,
                                 int32_t plate);
  // The parameters are passed so that a feature with siblings can be described as one.
  // PlateSnapshotEntry needs just a version, since a plate has no such group.
  static void FeatureSnapshotEntry(KWMBodySnapshot::FeatureEntry& entry,
                                   FeatureMultipleBodyParameters& params, int32_t feature);
  static bool FeatureSnapshotEntriesEqual(const KWMBodySnapshot::FeatureEntry& a,
                                          const KWMBodySnapshot::FeatureEntry& b);
  // If this is used as the order for a sort, it must be a strict weak ordering: two equal entries
  // must give false both ways round. Keep it in line with FeatureSnapshotEntriesEqual when a field
  // is added, or matching entries may be paired wrongly.
  static bool FeatureSnapshotLess(const KWMBodySnapshot::FeatureEntry& a,
                                  const KWMBodySnapshot::FeatureEntry& b);

  // ---- Per-body requests and feature making ----
  static bool SplitRemoveTopolsRequest(int32_t feature, ZEM::Version version,
                                       FeatureMultipleBodyParameters& params,
                                       const std::vector<int32_t>& topols,
                                       const KWM_FEAT_remove_topols_o_s* options,
                                       std::map<int32_t, FeatureRemoveTopolsParameters>& out);
  // A toolkit feature belongs to one body, so topols on two bodies need two requests. The values
  // must be split together with the topols. With topols A, B, C and values 1, 2, 3, where B lies
  // on another body, one request holds A, C with 1, 3 and the other holds B with 2.
  static bool SplitRestoreTopolsRequest(int32_t feature, ZEM::Version version,
                                        FeatureMultipleBodyParameters& params,
                                        const std::vector<int32_t>& topols,
                                        const std::vector<int32_t>& values,
                                        const KWM_FEAT_restore_topols_o_s* options,
                                        std::map<int32_t, FeatureRestoreTopolsParameters>& out);
  // Two maps are filled because a body that already has a sibling can be edited directly, while a
  // body without one has no toolkit feature to receive the unders. The caller has to deal with
  // both maps for the edit to be whole.
  static bool SplitSetUndersRequest(int32_t feature, ZEM::Version version,
                                    FeatureMultipleBodyParameters& params, int32_t canonicalCount,
                                    const KWM_FEAT_set_unders_o_s* options,
                                    std::map<int32_t, FeatureSetUndersParameters>& withTarget,
                                    std::map<int32_t, FeatureSetUndersParameters>& withoutSibling);
  // Bodies with topols and bodies with unders alone are kept in separate maps, since a feature
  // made on the latter has no topols of its own there. All siblings made from one request need the
  // same identifier, which is what later links them.
  static bool SplitMakeFeatureRequest(FeatureMultipleBodyParameters& params,
                                      const std::vector<int32_t>& topols,
                                      const std::vector<int32_t>& labels,
                                      const KWM_TOPOL_make_feat_o_s* options, int32_t identifier,
                                      int32_t canonicalCount,
                                      std::map<int32_t, MakeFeatureParameters>& withTopols,
                                      std::map<int32_t, MakeFeatureParameters>& undersOnly,
                                      std::vector<int32_t>& underBodies);
  // The labels go with the topols by position, so the two lists must be kept in step. Adding a
  // topol without its label would shift the meaning of those that follow.
  static int32_t TopolMakeFeat(FeatureMultipleBodyParameters& params,
                               const std::vector<int32_t>& topols,
                               const std::vector<int32_t>& labels, int32_t canonicalCount,
                               int32_t identifier, const KWM_TOPOL_make_feat_o_s* options);
  // Run this after an edit that adds or removes a sibling. When two siblings become one, the flag
  // stored on the survivor would otherwise still describe the earlier state.
  static void RefreshSiblingFlags(FeatureMultipleBodyParameters& params, int32_t feature);

  // ---- Feature edits ----
  static bool FeatDelete(int32_t feature);
  // FeatDelete receives no cache and so deals with the one tag it is given. Using it on a feature
  // with siblings leaves features with the shared identifier on other bodies; this method is the
  // one for the whole group.
  static bool FeatDeleteWithSiblings(int32_t feature, FeatureMultipleBodyParameters& params);
  static bool FeatSetDormant(int32_t feature, bool dormant, FeatureMultipleBodyParameters& params);
  // The identifier is what ties siblings together, so it has to change on all of them. Changing it
  // on one alone would separate that feature from its group and make later sibling lookups miss
  // it.
  static bool FeatSetIdentifier(ZEM::Version version, int32_t feature, int32_t identifier,
                                FeatureMultipleBodyParameters& params);
  // No list is passed, so the features to delete come from the parameters themselves. Check what
  // they hold before the call, and do not use the deleted tags afterwards.
  static bool DeleteFeatures(FeatureMultipleBodyParameters& params);
  // The topols may lie on several bodies, in which case the edit takes more than one toolkit call.
  // A failure reported here therefore does not prove that no body was changed.
  static bool FeatRemoveTopols(ZEM::Version version, int32_t feature,
                               const std::vector<int32_t>& topols,
                               const KWM_FEAT_remove_topols_o_s* options,
                               FeatureMultipleBodyParameters& params, ZEM::ResultType* result);
  // Give each value at the same position as its topol, as FeatAskTopols returns them. Nothing is
  // returned, so failure shows in the result pointer alone.
  static void FeatRestoreTopols(ZEM::Version version, int32_t feature,
                                const std::vector<int32_t>& topols,
                                const std::vector<int32_t>& values,
                                const KWM_FEAT_restore_topols_o_s* options,
                                FeatureMultipleBodyParameters& params, ZEM::ResultType* result);
  static void FeatSetUnders(ZEM::Version version, int32_t feature, int32_t canonicalCount,
                            FeatureMultipleBodyParameters& params,
                            const KWM_FEAT_set_unders_o_s* options, ZEM::ResultType* result);
  // This answers two questions needed before a feature is made: whether the topols and options
  // reach more than one body, and which body comes first. Both answers are references, separate
  // from the bool that reports on the call itself.
  static bool MakeFeatureBodies(FeatureMultipleBodyParameters& params,
                                const std::vector<int32_t>& topols,
                                const KWM_TOPOL_make_feat_o_s* options, bool& multiBody,
                                ZEMBody& firstBody);
  // The cached body belongs to the caller and lives across calls, which can spare repeated lookups
  // for entities of one body. Pass true for recompute when moving to an entity of another body, or
  // the earlier body may be returned for it.
  static int32_t EntityOwningBodyCached(ZEM::Version version, int32_t entity, bool recompute,
                                        ZEMBody& cached);
  // Three entities, two of them on body 7 and one on body 9, give the set 7, 9. The set removes
  // repeats, so its size is the number of bodies and not of entities.
  static void EntitiesOwningBodies(ZEM::Version version, const std::vector<int32_t>& entities,
                                   std::set<int32_t>& bodies);

 private:
  // The sibling flag of the feature-properties attribute: its third named integer, from
  // layout version 3.
  static bool ReadSiblingFlag(int32_t attDef, int32_t feature);
  // Writing takes the API version while reading does not. An attribute in a layout before version
  // 3 has no third integer, so a reader has to allow for its absence. Both accessors are private,
  // which keeps knowledge of this layout inside the class.
  static bool WriteSiblingFlag(ZEM::Version version, int32_t attDef, int32_t feature, bool flag);
};

}  // namespace ZEMUNIT015
