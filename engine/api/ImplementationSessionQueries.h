// Session queries, relations and rules and their checks, solution change, objects, identification
// and found data; the tag-level checks of table A.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationSessionQueries : public ImplementationBase {
 public:
  // ---- Session queries, relations and rules and their checks, solution change, objects,
  // identification and found data ----
  // Session queries: model objects by index and count, marks, partitions, tagged objects,
  // references and stored callbacks
  static bool GenerateVirtualVertexPosition(ZEM::SessionHandle* handle,
                                            const ZEM::Array<int>& entities, const double* point,
                                            double* position, ZEM::ResultType* result);
  static bool GeometryTransferToBody(ZEM::SessionHandle* handle, int geometry, int body,
                                     const void* unread, ZEM::ResultType* result);
  static int GetAllTaggedEntities(ZEM::SessionHandle* handle, ZEM::Array<int>* tags,
                                  ZEM::ResultType* result);
  static int GetBodyOfEntity(ZEM::SessionHandle* handle, int entity, ZEM::ResultType* result);
  static int GetCircularPattern(ZEM::SessionHandle* handle, int index, ZEM::ResultType* result);
  static int GetCircularPatternCount(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static ZEM::ClashCallback GetClashCallback(ZEM::SessionHandle* handle, void** userData,
                                             const char** name, ZEM::ResultType* result);
  static void GetComplexFeatureCallbacks(ZEM::SessionHandle* handle,
                                         ZEM::ComplexFeatureProcedureRemoveCallback* remove,
                                         ZEM::ComplexFeatureProcedureRecreateCallback* recreate,
                                         ZEM::ComplexFeaturePriorityCallback* priority,
                                         ZEM::ComplexFeatureConstructionCallback* construction,
                                         ZEM::ResultType* result);
  static ZEM::ConnectorAxisType GetConnectorAxisType(ZEM::SessionHandle* handle,
                                                     ZEM::ResultType* result);
  static int GetCurrentMark(ZEM::SessionHandle* handle, bool* upToDate, ZEM::ResultType* result);
  static int GetEquivalenceClass(ZEM::SessionHandle* handle, int index, ZEM::ResultType* result);
  static int GetEquivalenceClassCount(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static ZEM::FeaturePostApplyCallback GetFeaturePostApplyCallback(ZEM::SessionHandle* handle,
                                                                   ZEM::ResultType* result);
  static ZEM::FeatureProcedureCallback GetFeatureProcedureCallback(ZEM::SessionHandle* handle,
                                                                   ZEM::ResultType* result);
  static ZEM::FeatureTransformCallback GetFeatureTransformCallback(ZEM::SessionHandle* handle,
                                                                   ZEM::ResultType* result);
  static int GetInstance(ZEM::SessionHandle* handle, int index, ZEM::ResultType* result);
  static int GetInstanceCount(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int GetKernelPartitions(ZEM::SessionHandle* handle, ZEM::Array<int>& partitions,
                                 ZEM::ResultType* result);
  static int GetMark(ZEM::SessionHandle* handle, int index, ZEM::ResultType* result);
  static int GetMarkCount(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int GetNextEntityId(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static ZEM::ObjectType GetObjectType(ZEM::SessionHandle* handle, int tag,
                                       ZEM::ResultType* result);
  static int GetObjectsOfType(ZEM::SessionHandle* handle, ZEM::ObjectType type,
                              ZEM::Array<int>* tags, ZEM::ResultType* result);
  static int GetRectangularPattern(ZEM::SessionHandle* handle, int index, ZEM::ResultType* result);
  static int GetRectangularPatternCount(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int GetReference(ZEM::SessionHandle* handle, int entity, int instance,
                          ZEM::ResultType* result);
  static int GetReferences(ZEM::SessionHandle* handle, ZEM::Array<int>* tags,
                           ZEM::ResultType* result);
  static int GetRelation(ZEM::SessionHandle* handle, int index, ZEM::ResultType* result);
  static int GetRelationCount(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static ZEM::ReplaceToolBodyCallback GetReplaceToolBodyCallback(ZEM::SessionHandle* handle,
                                                                 ZEM::ResultType* result);
  static void GetRigidFeatureProcedureCallbacks(
      ZEM::SessionHandle* handle, ZEM::RigidFeatureProcedureRemoveCallback* remove,
      ZEM::RigidFeatureProcedureRecreateCallback* recreate, ZEM::ResultType* result);
  static int GetSection(ZEM::SessionHandle* handle, int index, ZEM::ResultType* result);
  static int GetSectionCount(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int GetSelectedReference(ZEM::SessionHandle* handle, int index, ZEM::ResultType* result);
  static int GetSelectedReferenceCount(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static ZEM::SurfaceExtensionCallback GetSurfaceExtensionCallback(ZEM::SessionHandle* handle,
                                                                   ZEM::ResultType* result);
  static int GetTaggedEntityFromId(ZEM::Interface* iface, int id, ZEM::ResultType* result);
  static int GetUserDefinedPattern(ZEM::SessionHandle* handle, int index, ZEM::ResultType* result);
  static int GetUserDefinedPatternCount(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int GetZEMPartition(ZEM::Interface* iface, ZEM::ResultType* result);
  // Relations and rules, made, read and changed between edits
  static int CreateRelation(ZEM::SessionHandle* handle, ZEM::RelationType type,
                            const ZEM::Array<int>& references, ZEM::ResultType* result);
  static ZEM::AlignmentType RelationGetAlignment(ZEM::SessionHandle* handle, int relation,
                                                 ZEM::ResultType* result);
  static int RelationGetDefunctProperty(ZEM::SessionHandle* handle, int relation,
                                        ZEM::ResultType* result);
  static void RelationGetEndData(ZEM::SessionHandle* handle, int relation, int reference,
                                 ZEM::Array<int>& first, ZEM::Array<int>& second,
                                 ZEM::Array<ZEM::RelationEndBehaviourType>& behaviours,
                                 ZEM::ResultType* result);
  static int RelationGetLiesOnEdgePairs(ZEM::SessionHandle* handle, int relation,
                                        ZEM::Array<ZEM::Array<int>>& firsts,
                                        ZEM::Array<ZEM::Array<int>>& seconds,
                                        ZEM::ResultType* result);
  static int RelationGetOffsetPairs(ZEM::SessionHandle* handle, int relation,
                                    ZEM::Array<ZEM::Array<int>>& firsts,
                                    ZEM::Array<ZEM::Array<int>>& seconds, ZEM::ResultType* result);
  static int RelationGetReference(ZEM::SessionHandle* handle, int relation, int index,
                                  ZEM::ResultType* result);
  static int RelationGetReferenceCount(ZEM::SessionHandle* handle, int relation,
                                       ZEM::ResultType* result);
  static void RelationGetReferenceHelpData(ZEM::SessionHandle* handle, int relation, int reference,
                                           ZEM::ReferenceHelpData& data, ZEM::ResultType* result);
  static bool RelationGetReferenceSense(ZEM::SessionHandle* handle, int relation, int reference,
                                        ZEM::ResultType* result);
  static ZEM::RelationSubtype RelationGetRelationSubtype(ZEM::SessionHandle* handle, int relation,
                                                         int reference, ZEM::ResultType* result);
  static int RelationGetSymmetricPairs(ZEM::SessionHandle* handle, int relation,
                                       ZEM::Array<ZEM::Array<int>>& firsts,
                                       ZEM::Array<ZEM::Array<int>>& seconds,
                                       ZEM::ResultType* result);
  static int RelationGetTangentPairs(ZEM::SessionHandle* handle, int relation,
                                     ZEM::Array<ZEM::Array<int>>& firsts,
                                     ZEM::Array<ZEM::Array<int>>& seconds, ZEM::ResultType* result);
  static ZEM::RelationType RelationGetType(ZEM::SessionHandle* handle, int relation,
                                           ZEM::ResultType* result);
  static void RelationSetAlignment(ZEM::SessionHandle* handle, int relation,
                                   ZEM::AlignmentType alignment, ZEM::ResultType* result);
  static void RelationSetDefunctProperty(ZEM::SessionHandle* handle, int relation, int value,
                                         ZEM::ResultType* result);
  static void RelationSetEndData(ZEM::SessionHandle* handle, int relation, int reference,
                                 const ZEM::Array<int>& first, const ZEM::Array<int>& second,
                                 const ZEM::Array<ZEM::RelationEndBehaviourType>& behaviours,
                                 ZEM::ResultType* result);
  static void RelationSetReferenceHelpData(ZEM::SessionHandle* handle, int relation, int reference,
                                           const ZEM::ReferenceHelpData& data,
                                           ZEM::ResultType* result);
  static void RelationSetReferenceSense(ZEM::SessionHandle* handle, int relation, int reference,
                                        bool sense, ZEM::ResultType* result);
  static void RelationSetRelationSubtype(ZEM::SessionHandle* handle, int relation, int reference,
                                         ZEM::RelationSubtype subtype, bool remeasure,
                                         ZEM::ResultType* result);
  static void RelationSetValue(ZEM::SessionHandle* handle, int relation, double value,
                               ZEM::ResultType* result);
  static int RuleGetReference(ZEM::SessionHandle* handle, int rule, ZEM::ResultType* result);
  static ZEM::ReferenceSubtype RuleGetReferenceSubtype(ZEM::SessionHandle* handle, int rule,
                                                       int reference, ZEM::ResultType* result);
  static int RuleGetReferences(ZEM::SessionHandle* handle, int rule, ZEM::Array<int>& references,
                               ZEM::ResultType* result);
  static ZEM::RuleState RuleGetState(ZEM::SessionHandle* handle, int rule, ZEM::ResultType* result);
  static void RuleGetVector(ZEM::SessionHandle* handle, int rule, double* vector,
                            ZEM::ResultType* result);
  static bool RuleGetWasApplied(ZEM::SessionHandle* handle, int rule, ZEM::ResultType* result);
  static bool RuleGetWasFound(ZEM::SessionHandle* handle, int rule, ZEM::ResultType* result);
  static void RuleSetReferenceSubtype(ZEM::SessionHandle* handle, int rule, int reference,
                                      ZEM::ReferenceSubtype subtype, ZEM::ResultType* result);
  // Table A: checks of relations, equivalence classes and found data
  static void ValidateEqualOffsetRelations(ZEM::Interface* iface, const ZEM::Array<int>& relations,
                                           ZEM::ResultType* result);
  static void ValidateEquivalenceClassHasMember(ZEM::Interface* iface, int equivalenceClass,
                                                int member, int instance, ZEM::ResultType* result);
  static void ValidateEquivalenceClassMemberAdd(ZEM::Interface* iface, int equivalenceClass,
                                                int member, int instance, ZEM::ResultType* result);
  static void ValidateEquivalenceClassMembers(ZEM::Interface* iface, int equivalenceClass,
                                              const ZEM::Array<int>& members,
                                              const ZEM::Array<int>& instances,
                                              ZEM::ResultType* result);
  static void ValidateEquivalenceClassMerge(ZEM::Interface* iface, int first, int second,
                                            int trailing, ZEM::ResultType* result);
  static void ValidateFoundDataClassType(ZEM::Interface* iface, int foundData,
                                         ZEM::EquivalenceClassType type, int trailing,
                                         ZEM::ResultType* result);
  static void ValidateFoundDataMemberState(ZEM::Interface* iface, int foundData, int member,
                                           int instance, ZEM::ResultType* result);
  static void ValidateFoundRelationshipIndex(ZEM::Interface* iface, int index,
                                             ZEM::ResultType* result);
  static void ValidateFoundRelationshipMembers(
      ZEM::Interface* iface, int information,
      const ZEM::Array<ZEM::Array<ZEM::RelationshipMemberData>>& groupings,
      ZEM::ResultType* result);
  static void ValidateGeometricFindData(ZEM::Interface* iface, const ZEM::GeometricFindData& data,
                                        ZEM::ResultType* result);
  static void ValidateGroupObject(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  static void ValidateOtherFoundData(ZEM::Interface* iface, const ZEM::Array<int>& tags,
                                     int trailing, ZEM::ResultType* result);
  static void ValidateSketchReferenceHelp(ZEM::Interface* iface, int relation, int reference,
                                          const ZEM::ReferenceHelpData& data,
                                          ZEM::ResultType* result);
  static void ValidateSlotRuleReference(ZEM::Interface* iface, int reference, int kind, int rule,
                                        ZEM::ResultType* result);
  static void ValidateSmoothRelationChange(ZEM::Interface* iface, int relation, int reference,
                                           const ZEM::Array<int>& relations,
                                           const ZEM::Array<int>& faces, const void* unread,
                                           ZEM::ResultType* result);
  static void ValidateSourceRelationReference(ZEM::Interface* iface, int relation, int reference,
                                              ZEM::ResultType* result);
  static void ValidateStructureProfileRelations(ZEM::Interface* iface,
                                                const ZEM::Array<ZEM::Array<int>>& groups,
                                                int trailing, ZEM::ResultType* result);
  static void ValidateStructureRigidRelation(ZEM::Interface* iface, int tag,
                                             ZEM::ResultType* result);
  // Checks, comparison and what the last solution changed
  static bool DebugAreRelationsSatisfied(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static bool DebugCheckBodyOffsetFaces(ZEM::SessionHandle* handle, int body,
                                        ZEM::ResultType* result);
  static bool DebugCheckFaceOffsetFaces(ZEM::SessionHandle* handle, int face,
                                        ZEM::ResultType* result);
  static bool DebugCheckForInvalidities(ZEM::SessionHandle* handle, int tag, ZEM::Array<int>* tags,
                                        ZEM::Array<ZEM::InvalidityType>* kinds,
                                        ZEM::ResultType* result);
  static bool DebugCompareInteractions(ZEM::SessionHandle* handle, int second,
                                       ZEM::InteractionCompareType type, const char** text,
                                       ZEM::ResultType* result);
  static bool DebugCompareInteractionsWithTolerance(ZEM::SessionHandle* handle, int second,
                                                    double tolerance,
                                                    ZEM::InteractionCompareType type,
                                                    const char** text, ZEM::ResultType* result);
  static bool DebugEntityIsHalfAngleChanged(ZEM::SessionHandle* handle, int entity, double* change,
                                            ZEM::ResultType* result);
  static bool DebugEntityIsRadiusChanged(ZEM::SessionHandle* handle, int entity, bool* majorChanged,
                                         double* major, bool* minorChanged, double* minor,
                                         ZEM::ResultType* result);
  static bool DebugEntityIsReblended(ZEM::SessionHandle* handle, int entity, double* value,
                                     ZEM::ResultType* result);
  static bool DebugEntityIsTransformed(ZEM::SessionHandle* handle, int tag, double (*transform)[4],
                                       ZEM::ResultType* result);
  static bool DebugGetChangedEntities(ZEM::SessionHandle* handle, ZEM::Array<int>* tags,
                                      ZEM::ResultType* result);
  static int DebugGetReferencesForSharedCPFCheck(ZEM::SessionHandle* handle,
                                                 ZEM::Array<ZEM::Array<int>>& out,
                                                 ZEM::ResultType* result);
  static bool DebugIsSatisfied(ZEM::SessionHandle* handle, int tag, ZEM::ResultType* result);
  static void DebugOverdefinedRegionsFromLastSolve(ZEM::SessionHandle* handle,
                                                   ZEM::Array<ZEM::OverdefinedRegion>& regions,
                                                   ZEM::ResultType* result);
  static void DebugOverdefinedRegionsFromSolver(ZEM::SessionHandle* handle,
                                                ZEM::Array<ZEM::OverdefinedRegion>& regions,
                                                ZEM::ResultType* result);
  static bool DebugOverdefinedRegionsGetAutoRelax(ZEM::SessionHandle* handle,
                                                  ZEM::ResultType* result);
  static void DebugOverdefinedRegionsSetAutoRelax(ZEM::SessionHandle* handle, bool on,
                                                  ZEM::ResultType* result);
  static void DeleteBlendData(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                              const void* unread, ZEM::ResultType* result);
  static void DeleteBody(ZEM::SessionHandle* handle, int body, const void* unread,
                         ZEM::ResultType* result);
  static void DeleteChamferData(ZEM::SessionHandle* handle, int face, ZEM::ResultType* result);
  static void DeleteCoiRelations(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                 const void* unread, ZEM::ResultType* result);
  // Mapping data, mirrors and the properties of any object
  static void MappingDataAddEntry(ZEM::SessionHandle* handle, int mapping, int key, int value,
                                  ZEM::ResultType* result);
  static void MappingDataGetEntry(ZEM::SessionHandle* handle, int mapping, int index, int* key,
                                  int* value, ZEM::ResultType* result);
  static int MappingDataGetEntryCount(ZEM::SessionHandle* handle, int mapping,
                                      ZEM::ResultType* result);
  static void MappingDataRemoveEntry(ZEM::SessionHandle* handle, int mapping, int index,
                                     ZEM::ResultType* result);
  static int MirrorGetData(ZEM::SessionHandle* handle, int mirror, int* plane,
                           ZEM::Array<int>& first, ZEM::Array<int>& second,
                           ZEM::ResultType* result);
  static int ObjectFindFromId(ZEM::SessionHandle* handle, int id, ZEM::ResultType* result);
  static uint64_t ObjectGetApplicationData(ZEM::SessionHandle* handle, int tag,
                                           ZEM::ResultType* result);
  static const char* ObjectGetApplicationString(ZEM::SessionHandle* handle, int tag,
                                                ZEM::ResultType* result);
  static int ObjectGetFoundData(ZEM::SessionHandle* handle, int tag, ZEM::ResultType* result);
  static int ObjectGetId(ZEM::SessionHandle* handle, int tag, ZEM::ResultType* result);
  static void ObjectGetStructureObjects(ZEM::SessionHandle* handle, int tag,
                                        ZEM::Array<int>& objects, ZEM::ResultType* result);
  static void ObjectGetTopLevelParents(ZEM::SessionHandle* handle, int tag,
                                       ZEM::Array<int>& parents, ZEM::ResultType* result);
  static void ObjectGetTopLevelParentsOfStructure(ZEM::SessionHandle* handle, int tag,
                                                  ZEM::Array<int>& parents,
                                                  ZEM::ResultType* result);
  static int ObjectGetUsingObjects(ZEM::SessionHandle* handle, int tag, ZEM::Array<int>* objects,
                                   ZEM::ResultType* result);
  static bool ObjectIsSatisfied(ZEM::SessionHandle* handle, int tag, ZEM::ResultType* result);
  static void ObjectSetApplicationData(ZEM::SessionHandle* handle, int tag, uint64_t value,
                                       ZEM::ResultType* result);
  static void ObjectSetApplicationString(ZEM::SessionHandle* handle, int tag, const char* text,
                                         ZEM::ResultType* result);
  // Blend and chamfer identification and the options that steer it
  static int IdentifyBlends(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                            ZEM::BlendIdentifyType type, int options,
                            ZEM::Array<ZEM::Array<ZEM::BlendData>>& chains,
                            ZEM::ResultType* result);
  static ZEM::BlendRecognitionMethod IdentifyBlendsOptionsGetBlendRecognitionMethod(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static bool IdentifyBlendsOptionsGetIdentifyLabelledBlends(ZEM::SessionHandle* handle,
                                                             int options, ZEM::ResultType* result);
  static bool IdentifyBlendsOptionsGetIdentifyUnLabelledBlends(ZEM::SessionHandle* handle,
                                                               int options,
                                                               ZEM::ResultType* result);
  static ZEM::IdentifyBlendsOptimiseChainType IdentifyBlendsOptionsGetOptimiseChainType(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static bool IdentifyBlendsOptionsGetUseRadiusRatioForMutualDependency(ZEM::SessionHandle* handle,
                                                                        int options,
                                                                        ZEM::ResultType* result);
  static void IdentifyBlendsOptionsSetBlendRecognitionMethod(ZEM::SessionHandle* handle,
                                                             int options, int method,
                                                             ZEM::ResultType* result);
  static void IdentifyBlendsOptionsSetIdentifyLabelledBlends(ZEM::SessionHandle* handle,
                                                             int options, bool on,
                                                             ZEM::ResultType* result);
  static void IdentifyBlendsOptionsSetIdentifyUnLabelledBlends(ZEM::SessionHandle* handle,
                                                               int options, bool on,
                                                               ZEM::ResultType* result);
  static void IdentifyBlendsOptionsSetOptimiseChainType(ZEM::SessionHandle* handle, int options,
                                                        int type, ZEM::ResultType* result);
  static void IdentifyBlendsOptionsSetUseRadiusRatioForMutualDependency(ZEM::SessionHandle* handle,
                                                                        int options, bool on,
                                                                        ZEM::ResultType* result);
  static int IdentifyChamfers(ZEM::SessionHandle* handle, const ZEM::Array<int>& entities,
                              ZEM::ChamferIdentifyType type, int options,
                              ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chains,
                              ZEM::ResultType* result);
  static bool IdentifyChamfersOptionsGetIdentifyLabelledChamfers(ZEM::SessionHandle* handle,
                                                                 int options,
                                                                 ZEM::ResultType* result);
  static bool IdentifyChamfersOptionsGetIdentifyUnlabelledChamfers(ZEM::SessionHandle* handle,
                                                                   int options,
                                                                   ZEM::ResultType* result);
  static void IdentifyChamfersOptionsSetIdentifyLabelledChamfers(ZEM::SessionHandle* handle,
                                                                 int options, bool on,
                                                                 ZEM::ResultType* result);
  static void IdentifyChamfersOptionsSetIdentifyUnlabelledChamfers(ZEM::SessionHandle* handle,
                                                                   int options, bool on,
                                                                   ZEM::ResultType* result);
  // Found data, offset sides and shell sides
  static bool FindFaceOffsetFaces(ZEM::SessionHandle* handle, int face, ZEM::Array<int>& faceSide,
                                  ZEM::Array<int>& otherSide, double* thickness,
                                  ZEM::ResultType* result);
  static bool FindOffsetFaces(ZEM::SessionHandle* handle, int face, ZEM::Array<int>& faceSide,
                              ZEM::Array<int>& otherSide, double* thickness,
                              ZEM::OffsetDominanceType* dominance, ZEM::ResultType* result);
  static int FindOffsetFacesClusterData(ZEM::SessionHandle* handle, int face, int second,
                                        ZEM::Array<ZEM::OffsetClusterData>* clusters,
                                        ZEM::ResultType* result);
  static void FindShellSides(ZEM::SessionHandle* handle, int face, ZEM::Array<int>& sideOne,
                             ZEM::Array<int>& sideTwo, double* thickness, ZEM::ResultType* result);
  static int FoundDataCreateParent(ZEM::SessionHandle* handle, int foundData,
                                   ZEM::EquivalenceClassType type, const void* unread,
                                   ZEM::ResultType* result);
  static int FoundDataGetCallbackFeature(ZEM::SessionHandle* handle, int foundData,
                                         ZEM::ResultType* result);
  static void FoundDataGetChamferChainData(ZEM::SessionHandle* handle, int foundData,
                                           ZEM::Array<ZEM::ChamferData>& chain,
                                           ZEM::ResultType* result);
  static bool FoundDataGetIsImpure(ZEM::SessionHandle* handle, int foundData,
                                   ZEM::ResultType* result);
  static int FoundDataGetLevel(ZEM::SessionHandle* handle, int foundData, ZEM::ResultType* result);
  static ZEM::FoundDataState FoundDataGetMemberState(ZEM::SessionHandle* handle, int foundData,
                                                     int member, int instance,
                                                     ZEM::ResultType* result);
  static int FoundDataGetObject(ZEM::SessionHandle* handle, int foundData, ZEM::ResultType* result);
  static void FoundDataGetOffsetData(ZEM::SessionHandle* handle, int foundData,
                                     ZEM::OffsetClusterData& data, ZEM::ResultType* result);
  static void FoundDataGetShellData(ZEM::SessionHandle* handle, int foundData,
                                    ZEM::Array<int>& sideOne, ZEM::Array<int>& sideTwo,
                                    double* thickness, ZEM::ResultType* result);
  static ZEM::FoundDataState FoundDataGetState(ZEM::SessionHandle* handle, int foundData,
                                               ZEM::ResultType* result);
  static ZEM::FoundDataType FoundDataGetType(ZEM::SessionHandle* handle, int foundData,
                                             ZEM::ResultType* result);
  static bool FoundDataGetWasFound(ZEM::SessionHandle* handle, int foundData,
                                   ZEM::ResultType* result);
  static void FoundDataSetMemberState(ZEM::SessionHandle* handle, int foundData, int member,
                                      int instance, ZEM::FoundDataState state,
                                      ZEM::ResultType* result);
  static void FoundDataSetState(ZEM::SessionHandle* handle, int foundData,
                                ZEM::FoundDataState state, ZEM::ResultType* result);
  // Offsetting faces and the directions its options hold
  static ZEM::UpdateStatus OffsetFaces(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                       const ZEM::Array<double>& distances, int options,
                                       ZEM::ResultType* result);
  static int OffsetFacesOptionsGetOffsetDirectionData(ZEM::SessionHandle* handle, int options,
                                                      ZEM::Array<ZEM::OffsetDirectionData>* records,
                                                      ZEM::ResultType* result);
  static void OffsetFacesOptionsSetOffsetDirectionData(
      ZEM::SessionHandle* handle, int options, const ZEM::Array<ZEM::OffsetDirectionData>& records,
      ZEM::ResultType* result);
  // Helpers of the relation and mirror entry points: the pairs that satisfy an offset,
  // symmetric or tangent relation as the front's pair arrays; the first pair of partner leaves of
  // two mirrors, each mirror's entry in turn.
  static bool GetPairsThatSatisfyRelation(Relation* relation, int& count,
                                          ZEM::Array<ZEM::Array<int>>& firsts,
                                          ZEM::Array<ZEM::Array<int>>& seconds);
  static int GetPartnerMirrorReferences(Mirror* first, Mirror* second, std::vector<Object*>& out);

  // ---- Table A: tag-level checks; the interface object first, the verdict in the result ----
  // Any tag the session knows (its own, an object's, a mark's, a tracking record's): 0, else 1.
  // A kind check: kind 1 accepts any live session's tag, another kind an object of exactly
  // that kind in this session; the array form stops at the first refusal. The entity check is
  // the front's answer as it comes; the partition checks ask the front once per partition of
  // the call, and an entity without a partition answers 5. No session: 1.
  static void ValidateAnyTag(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  static void ValidateTypedTag(ZEM::Interface* iface, ZEM::ObjectType kind, int tag,
                               ZEM::ResultType* result);
  static void ValidateTypedTags(ZEM::Interface* iface, ZEM::ObjectType kind,
                                const ZEM::Array<int>& tags, ZEM::ResultType* result);
  static void ValidateEntityForInteraction(ZEM::Interface* iface, int entity,
                                           ZEM::ResultType* result);
  static void ValidateEntityArrayPartitionUsage(ZEM::Interface* iface,
                                                const ZEM::Array<int>& entities,
                                                ZEM::ResultType* result);
  static void ValidateEntityArrayArrayPartitionUsage(ZEM::Interface* iface,
                                                     const ZEM::Array<ZEM::Array<int>>& entities,
                                                     ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
