// The facade: one static entry point per filled slot of the front's tables, registered by
// RegisterImplementation through the shared slot list. Every entry point catches what the
// engine throws: one line on the standard error stream, 5 in the result, the neutral value;
// an exception must not cross the front's C function tables, where its passage is undefined.
// Every entry point keeps its completion flag, an assertion site at its scope end.
#pragma once

#include <cxxabi.h>
#include <zem/ApiDebugInformation.h>
#include <zem/Array.h>
#include <zem/Callbacks.h>
#include <zem/BlendCapData.h>
#include <zem/BlendData.h>
#include <zem/ChamferData.h>
#include <zem/CloneFeatureData.h>
#include <zem/FeatureData.h>
#include <zem/HoleFeatureData.h>
#include <zem/LaminarEdgeControlData.h>
#include <zem/PatternData.h>
#include <zem/TagIndexPair.h>
#include <zem/Double4x4.h>
#include <zem/EdgeChangeData.h>
#include <zem/Position.h>
#include <zem/EditFacePatternData.h>
#include <zem/Enums.h>
#include <zem/GeometricFindData.h>
#include <zem/GeometricRelationshipData.h>
#include <zem/OperationPreviewConfigureInputData.h>
#include <zem/RelationshipMemberData.h>
#include <zem/RelationshipSymmetryData.h>
#include <zem/BlendData.h>
#include <zem/OffsetClusterData.h>
#include <zem/OffsetDirectionData.h>
#include <zem/OverdefinedRegion.h>
#include <zem/ReferenceHelpData.h>
#include <zem/Direction.h>
#include <zem/RectangularFacePatternBehaviourData.h>
#include <zem/SessionHandle.h>
#include <zem/SmallChangeReport.h>
#include <zem/SnapshotRepresentation.h>
#include <zem/SolveInformation.h>
#include <zem/UpdateInformation.h>

#include <cstdio>
#include <set>
#include <vector>

#include "api/CallCompletion.h"

namespace ZEM {
class CloneFeatureData;
class Interface;
}  // namespace ZEM

namespace ZEMUNIT015 {

class CloneFeatureDataUnit;
class HoleFeatureDataUnit;
class PatternDataUnit;
class ImplementationFrame;
class Interaction;
class Mirror;
class Object;
class Reference;
class Relation;
class RelationFinderInputData;

class Implementation {
 public:
  Implementation() = delete;

  // ---- Sessions ----
  // D-4: kernel checks (9 not running, 10 rollback off), then a new session's tag.
  static int CreateInteraction(ZEM::Version version, ZEM::ResultType* result);
  // D-6: the session goes; asked from inside one of its own calls, it goes when they end.
  static void DestroyInteraction(ZEM::SessionHandle* handle);
  // B-0: every session destroyed (a started edit aborted) and the set emptied; no frame.
  static void ClearInteractions();
  // B-1: kind 1 writes "ZEMUNIT015" and its zero (when the buffer is given) and answers 11.
  static int DebugGeneralInformation(ZEM::SessionHandle* handle, int kind, char* buffer);
  // B-3: the session leaves the process-wide set; 5 when it was not there.
  static void ClearInteraction(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  // D-5, D-640: kernel checks as D-4, then the session (or every session) of a snapshot file
  // or call journal; 5 when the file yields none.
  static int DebugLoadInteractionFromFile(ZEM::Version version, const char* fileName,
                                          ZEM::ResultType* result);
  static int DebugLoadInteractionsFromFile(ZEM::Version version, const char* fileName,
                                           ZEM::Array<int>& tags, ZEM::ResultType* result);
  // D-106: 1 when the file cannot be written.
  static void DebugSaveInteractionToFile(ZEM::SessionHandle* handle, const char* fileName,
                                         ZEM::ResultType* result);
  // B-7: the session's diagnostics document and stage values into the front's record; a
  // handle naming no session, or no record, changes nothing.
  static void DebugGenerateZEMDiagnosticsXML(ZEM::SessionHandle* handle,
                                             ZEM::ApiDebugInformation* information);
  // C-4: the session written as a text with its body records; 1 without a session.
  static bool GetSnapshotRepresentation(ZEM::Interface* iface,
                                        ZEM::SnapshotRepresentation& representation,
                                        ZEM::ResultType* result);
  // C-5: kernel checks as D-4, then the session of the representation's text; a text that
  // yields none answers tag 0 and leaves the result.
  static int CreateInteractionFromXML(ZEM::Version version, ZEM::SnapshotRepresentation& text,
                                      ZEM::ResultType* result);

  // ---- References ----
  // B-4: every reference's attribute names the session's front interface again; 0 stored
  // whether or not the front has one.
  static void InteractionUpdateReferenceAttributes(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result);

  // ---- Tracking records (D-81 to D-87) ----
  static int TrackingGetLithocoreMapData(ZEM::SessionHandle* handle, ZEM::Array<int>* records,
                                         ZEM::ResultType* result);
  static int TrackingGetLithocoreLabelData(ZEM::SessionHandle* handle, ZEM::Array<int>* records,
                                           ZEM::ResultType* result);
  static int TrackingGetZEMData(ZEM::SessionHandle* handle, ZEM::Array<int>* records,
                                ZEM::ResultType* result);
  static int TrackingGetZEMUpdateData(ZEM::SessionHandle* handle, ZEM::Array<int>* records,
                                      ZEM::ResultType* result);
  // A tag that names no record of the session answers 1 and the neutral value.
  static ZEM::TrackingDataType TrackingDataGetType(ZEM::SessionHandle* handle, int record,
                                                   ZEM::ResultType* result);
  static int TrackingDataGetOldTags(ZEM::SessionHandle* handle, int record, ZEM::Array<int>* tags,
                                    ZEM::ResultType* result);
  static int TrackingDataGetNewTags(ZEM::SessionHandle* handle, int record, ZEM::Array<int>* tags,
                                    ZEM::ResultType* result);

  // ---- The life cycle of an edit (D-154, D-275 to D-280, D-687, D-743, D-922, D-956) ----
  // Eight of them tell the front's test hook their full name, with or without a session.
  static bool OperationConfigure(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OperationStart(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static ZEM::UpdateStatus OperationUpdate(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OperationEnd(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OperationAbort(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OperationClear(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OperationResetConfigure(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static bool OperationPreviewConfigure(ZEM::SessionHandle* handle,
                                        const ZEM::OperationPreviewConfigureInputData& input,
                                        const void* unread, ZEM::ResultType* result);
  static bool OperationProcessRules(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  // A tag naming no reference answers 1 and the engine is not called.
  static void OperationPropagate(ZEM::SessionHandle* handle, ZEM::Array<int>* references,
                                 ZEM::ResultType* result);
  // A condition that is empty or whose first tag names no relation answers 4.
  static ZEM::UpdateStatus OperationSnapUpdate(ZEM::SessionHandle* handle,
                                               const ZEM::Array<ZEM::Array<int>>& conditions,
                                               const void* unread,
                                               ZEM::Array<ZEM::SnappingConditionStatus>* statuses,
                                               ZEM::ResultType* result);

  // ---- Relationship finding (D-54, D-57, D-58, D-747) ----
  // Runs the finder the session's options select; 4 when the profile solver type is 0.
  static void FindGeometricRelations(ZEM::SessionHandle* handle,
                                     const ZEM::Array<ZEM::Array<int>>& seeds,
                                     const ZEM::Array<ZEM::Array<int>>& targets,
                                     ZEM::ResultType* result);
  // The host's purity query from its construction callback: true when the entity has an
  // identical partner. The third argument is not read.
  static bool FindGeometricRelationsFromEntity(ZEM::SessionHandle* handle, int entity, int instance,
                                               const void* unread, ZEM::ResultType* result);
  // 4 for a relation the finder does not hold, a tag naming none included.
  static int GetFoundRelationLevel(ZEM::SessionHandle* handle, int relation,
                                   ZEM::ResultType* result);
  // Appends to the array when one is given; the count either way.
  static int GetFoundRelations(ZEM::SessionHandle* handle, ZEM::Array<int>* tags,
                               ZEM::ResultType* result);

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
  // ---- (end of the session-query block) ----
  // ---- Conversions shared by several families ----
  // False, nothing made, for a null record or an axis of no length.
  static bool CloneFeatureDataToUnit(const ZEM::CloneFeatureData* data,
                                     CloneFeatureDataUnit** unit);
  // Groups match in any order and their tags in any order; orientations go with their tags.
  static bool CompareUndersAndOrientations(const std::vector<std::vector<int>>& groupsA,
                                           const std::vector<int>& orientationsA,
                                           const std::vector<std::vector<int>>& groupsB,
                                           const std::vector<int>& orientationsB);
  // Each inner array is [owner, entity tags...]: an instance, a part or any entity of a body.
  static void ConvertFinderScopes(Interaction* session, const ZEM::Array<ZEM::Array<int>>& scopes,
                                  RelationFinderInputData& input);
  static void ConvertObjectVectorsToTagArrays(const std::vector<std::vector<Object*>>& groups,
                                              ZEM::Array<ZEM::Array<int>>& out);
  static void ConvertObjectsToTags(const std::vector<Object*>& objects, ZEM::Array<int>& out);
  // Tags that name no object are skipped.
  static void ConvertTagArraysToObjectVectors(Interaction* session,
                                              const ZEM::Array<ZEM::Array<int>>& tags,
                                              std::vector<std::vector<Object*>>& out);

  // ---- References, the selection and the find algorithm (D-8, D-133, D-134, D-641, D-642) ----
  // The reference of the entity seen through the instance (0: none); its tag, 0 when none.
  static int CreateReference(ZEM::SessionHandle* handle, int entity, int instance,
                             ZEM::ResultType* result);
  // A tag naming no reference answers 1.
  static void AddSelectedReference(ZEM::SessionHandle* handle, int reference,
                                   ZEM::ResultType* result);
  // The reference leaves the selection; a tag naming no selected reference changes nothing.
  static void RemoveSelectedReference(ZEM::SessionHandle* handle, int reference,
                                      ZEM::ResultType* result);
  static void OptionSetGeometricFindAlgorithm(ZEM::SessionHandle* handle,
                                              ZEM::GeometricFindAlgorithm algorithm,
                                              ZEM::ResultType* result);
  static ZEM::GeometricFindAlgorithm OptionGetGeometricFindAlgorithm(ZEM::SessionHandle* handle,
                                                                     ZEM::ResultType* result);
  // Under algorithm 3 the update manager's state may refuse the change.
  static void OptionSetGeometricFindData(ZEM::SessionHandle* handle,
                                         const ZEM::GeometricFindData& data,
                                         ZEM::ResultType* result);
  static void OptionGetGeometricFindData(ZEM::SessionHandle* handle, ZEM::GeometricFindData& data,
                                         ZEM::ResultType* result);
  // The relation-based find's table (D-33, D-34, D-35): a combination that is never searched
  // answers 4 and stays so.
  static void OptionSetFindRelationGeometryOption(ZEM::SessionHandle* handle,
                                                  ZEM::FindRelationType relation,
                                                  ZEM::FindGeometryType from,
                                                  ZEM::FindGeometryType to, int level,
                                                  ZEM::ResultType* result);
  static int OptionGetFindRelationGeometryOption(ZEM::SessionHandle* handle,
                                                 ZEM::FindRelationType relation,
                                                 ZEM::FindGeometryType from,
                                                 ZEM::FindGeometryType to, ZEM::ResultType* result);
  static void OptionResetAllRelationGeometryOptions(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result);
  // Symmetry planes (D-42, D-43): a tag naming no reference answers 1 and changes nothing.
  static void OptionSetFindSymmetryPlanes(ZEM::SessionHandle* handle,
                                          const ZEM::Array<int>& references,
                                          ZEM::ResultType* result);
  static int OptionGetFindSymmetryPlanes(ZEM::SessionHandle* handle, ZEM::Array<int>* references,
                                         ZEM::ResultType* result);

  // ---- Setting the operation of an edit ----
  // Tags of engine objects are looked up with their kind tested: a tag naming nothing or an
  // object of another kind answers 1 (5 where the row says so). A null array of three doubles
  // answers 1 and calls nothing.
  static void OperationSetChangeConnectorNeutralFactor(ZEM::SessionHandle* handle,
                                                       const ZEM::Array<int>& entities,
                                                       const ZEM::Array<double>& factors,
                                                       const void* unread, ZEM::ResultType* result);
  static void OperationSetChangeSheetMetalThicknessValues(ZEM::SessionHandle* handle,
                                                          const ZEM::Array<int>& entities,
                                                          const ZEM::Array<double>& thicknesses,
                                                          const void* unread,
                                                          ZEM::ResultType* result);
  static void OperationSetCreateOffset(ZEM::SessionHandle* handle,
                                       const ZEM::Array<ZEM::Array<int>>& firstGroups,
                                       const ZEM::Array<ZEM::Array<int>>& secondGroups,
                                       const ZEM::Array<double>& values, int options,
                                       ZEM::ResultType* result);
  static void OperationSetDragBlendRadius(ZEM::SessionHandle* handle, const ZEM::Array<int>& blends,
                                          ZEM::ResultType* result);
  static void OperationSetDragByTransform(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OperationSetDragCircularFacePatternSpacing(ZEM::SessionHandle* handle, int pattern,
                                                         ZEM::ResultType* result);
  static void OperationSetDragEqualRelationsValue(ZEM::SessionHandle* handle,
                                                  const ZEM::Array<int>& relations,
                                                  ZEM::ResultType* result);
  static void OperationSetDragLinear(ZEM::SessionHandle* handle, const double* point,
                                     const double* direction, const double* dragPoint,
                                     ZEM::ResultType* result);
  static void OperationSetDragOffsetValues(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                           int options, ZEM::ResultType* result);
  static void OperationSetDragPlanar(ZEM::SessionHandle* handle, const double* point,
                                     const double* normal, const double* dragPoint,
                                     ZEM::ResultType* result);
  static void OperationSetDragRectangularFacePatternXSpacing(ZEM::SessionHandle* handle,
                                                             int pattern, ZEM::ResultType* result);
  static void OperationSetDragRectangularFacePatternYSpacing(ZEM::SessionHandle* handle,
                                                             int pattern, ZEM::ResultType* result);
  static void OperationSetDragRelationValue(ZEM::SessionHandle* handle, int relation,
                                            ZEM::ResultType* result);
  static void OperationSetDragRotate(ZEM::SessionHandle* handle, const double* axisPoint,
                                     const double* axisDirection, ZEM::ResultType* result);
  static void OperationSetDragScaleValue(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                         const double* point, const void* unread,
                                         ZEM::ResultType* result);
  static void OperationSetDragShellThickness(ZEM::SessionHandle* handle,
                                             const ZEM::Array<int>& faces, bool bothSides,
                                             ZEM::ResultType* result);
  static void OperationSetEditChamfers(ZEM::SessionHandle* handle,
                                       const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chains,
                                       int kind, ZEM::ResultType* result);
  static void OperationSetEditCircularFacePattern(ZEM::SessionHandle* handle, int pattern,
                                                  const ZEM::EditCircularFacePatternData& data,
                                                  const void* unread, ZEM::ResultType* result);
  static void OperationSetEditCorners(ZEM::SessionHandle* handle, const ZEM::Array<int>& corners,
                                      const void* unread, ZEM::ResultType* result);
  static void OperationSetEditFeatures(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                       const void* unread, ZEM::ResultType* result);
  static void OperationSetEditRectangularFacePattern(
      ZEM::SessionHandle* handle, int pattern, const ZEM::EditRectangularFacePatternData& data,
      const void* unread, ZEM::ResultType* result);
  static void OperationSetNewEquivalenceClass(ZEM::SessionHandle* handle, int equivalenceClass,
                                              ZEM::ResultType* result);
  static void OperationSetNewRelation(ZEM::SessionHandle* handle, int relation,
                                      ZEM::ResultType* result);
  static void OperationSetReplace(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                  const ZEM::Array<int>& replacements,
                                  const ZEM::Array<int>& thirdList, int options,
                                  ZEM::ResultType* result);
  static void OperationSetTaper(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                const ZEM::Array<ZEM::Array<int>>& faceGroups,
                                const ZEM::Array<double>& values, const double* direction,
                                int options, ZEM::ResultType* result);

  // ---- Stepping the operation ----
  static void OperationStepDragBlendRadius(ZEM::SessionHandle* handle, double radius,
                                           ZEM::ResultType* result);
  static void OperationStepDragByTransform(ZEM::SessionHandle* handle, const double (*transform)[4],
                                           ZEM::ResultType* result);
  static void OperationStepDragCircularFacePatternSpacing(ZEM::SessionHandle* handle, int pattern,
                                                          double spacing, ZEM::ResultType* result);
  static void OperationStepDragLinear(ZEM::SessionHandle* handle, const double* position,
                                      ZEM::ResultType* result);
  static void OperationStepDragOffsetValues(ZEM::SessionHandle* handle,
                                            const ZEM::Array<double>& offsets,
                                            ZEM::ResultType* result);
  static void OperationStepDragPlanar(ZEM::SessionHandle* handle, const double* position,
                                      ZEM::ResultType* result);
  static void OperationStepDragRectangularFacePatternXSpacing(ZEM::SessionHandle* handle,
                                                              int pattern, double spacing,
                                                              ZEM::ResultType* result);
  static void OperationStepDragRectangularFacePatternYSpacing(ZEM::SessionHandle* handle,
                                                              int pattern, double spacing,
                                                              ZEM::ResultType* result);
  static void OperationStepDragRelationValue(ZEM::SessionHandle* handle, int relation, double value,
                                             ZEM::ResultType* result);
  static void OperationStepDragRotate(ZEM::SessionHandle* handle, double angle,
                                      ZEM::ResultType* result);
  static void OperationStepDragScaleValue(ZEM::SessionHandle* handle, double scale,
                                          ZEM::ResultType* result);
  static void OperationStepDragShellThickness(ZEM::SessionHandle* handle, double thickness,
                                              ZEM::ResultType* result);

  // ---- Queries of the operation ----
  // A null output of three doubles or of a transform answers 1 and asks nothing.
  static bool OperationGetAuxiliaryFlag(ZEM::SessionHandle* handle, const void* unread,
                                        ZEM::ResultType* result);
  static bool OperationGetConfigured(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OperationGetConstraintGeometry(ZEM::SessionHandle* handle, double* first,
                                             double* second, ZEM::ResultType* result);
  static void OperationGetDirection(ZEM::SessionHandle* handle, double* direction,
                                    ZEM::ResultType* result);
  static void OperationGetDragPosition(ZEM::SessionHandle* handle, double* position,
                                       ZEM::ResultType* result);
  static double OperationGetDragScaleValue(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OperationGetDragTransform(ZEM::SessionHandle* handle, double (*transform)[4],
                                        ZEM::ResultType* result);
  static double OperationGetEntityValue(ZEM::SessionHandle* handle, int entity,
                                        ZEM::ResultType* result);
  static void OperationGetInputSeeds(ZEM::SessionHandle* handle, ZEM::Array<int>& seeds,
                                     ZEM::ResultType* result);
  static int OperationGetOperationEntities(ZEM::SessionHandle* handle, ZEM::Array<int>* entities,
                                           ZEM::ResultType* result);
  static int OperationGetOptions(ZEM::SessionHandle* handle, int operation,
                                 ZEM::ResultType* result);
  static void OperationGetPosition(ZEM::SessionHandle* handle, const void* unread, double* position,
                                   ZEM::ResultType* result);
  static void OperationGetSnapEntities(ZEM::SessionHandle* handle, ZEM::Array<int>& first,
                                       ZEM::Array<int>& second, ZEM::ResultType* result);
  static bool OperationGetSolved(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  // The record gets the status in every case, 1 when the engine gives none.
  static void OperationGetSolveInformation(ZEM::SessionHandle* handle, int entity,
                                           const void* unread, ZEM::SolveInformation& information,
                                           ZEM::ResultType* result);
  static void OperationGetStartPosition(ZEM::SessionHandle* handle, double* position,
                                        ZEM::ResultType* result);
  static void OperationGetSmallChangeReport(ZEM::SessionHandle* handle,
                                            const ZEM::SmallChangeData& criteria,
                                            const void* unread, ZEM::SmallChangeReport& report,
                                            ZEM::ResultType* result);
  static void OperationGetUpdateInformation(ZEM::SessionHandle* handle,
                                            ZEM::UpdateInformation& information,
                                            ZEM::ResultType* result);
  static bool OperationGetStarted(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static ZEM::OperationType OperationGetType(ZEM::SessionHandle* handle, ZEM::ResultType* result);

  // ---- The relationships of the last configure and the missed-relationships options ----
  // Only the equivalence-class find answers (4 for the relation-based find, else 5); an
  // auxiliary entity without exactly one session reference stops the records with 5.
  static void OperationGetMissedRelationships(
      ZEM::SessionHandle* handle, int options,
      ZEM::Array<ZEM::MissedRelationshipData>& relationships, ZEM::ResultType* result);
  static void OperationGetOriginalFoundRelationships(
      ZEM::SessionHandle* handle, const void* unread,
      ZEM::Array<ZEM::GeometricRelationshipData>& relationships, ZEM::ResultType* result);
  // An options tag naming nothing or another kind answers the row's code (1 for the getters of
  // references, 5 for the others); a null array gives the count only.
  static int OperationGetMissedRelationshipsOptionsGetCoPlaxisPlaneRefs(ZEM::SessionHandle* handle,
                                                                        int options,
                                                                        ZEM::Array<int>* references,
                                                                        ZEM::ResultType* result);
  static int OperationGetMissedRelationshipsOptionsGetSymmetryPlaneRefs(ZEM::SessionHandle* handle,
                                                                        int options,
                                                                        ZEM::Array<int>* references,
                                                                        ZEM::ResultType* result);
  static void OperationGetMissedRelationshipsOptionsGetFindLevels(ZEM::SessionHandle* handle,
                                                                  int options,
                                                                  ZEM::GeometricFindData& levels,
                                                                  ZEM::ResultType* result);
  // A tag naming no reference answers 1 and changes nothing.
  static void OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs(
      ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& references,
      ZEM::ResultType* result);
  static void OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs(
      ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& references,
      ZEM::ResultType* result);
  // The first refused cell answers 1; the cells before it keep their new levels.
  static void OperationGetMissedRelationshipsOptionsSetFindLevels(
      ZEM::SessionHandle* handle, int options, const ZEM::GeometricFindData& levels,
      ZEM::ResultType* result);
  // 140 without update manager or transform; 1 for a tag naming no pattern, an occurrence out
  // of range or a null output.
  static void OperationGetPatternOccurrenceTransform(ZEM::SessionHandle* handle, const void* unread,
                                                     int pattern, int occurrence,
                                                     double (*transform)[4],
                                                     ZEM::ResultType* result);

  // ---- The found relationship reported to the host's found-relationship callback ----
  // By index among the found relationships of the finder the session's information refers
  // to: 5 without information or finder, 1 for an index outside them. The members are appended.
  static void FoundRelationshipGetMemberData(ZEM::SessionHandle* handle, int index,
                                             ZEM::Array<ZEM::RelationshipMemberData>& members,
                                             ZEM::ResultType* result);
  static ZEM::GeometricFindRelationshipType FoundRelationshipGetType(ZEM::SessionHandle* handle,
                                                                     int index,
                                                                     ZEM::ResultType* result);
  // Through the information's tag; a tag naming no information answers 5 (the type getter
  // with 15).
  static void FoundRelationshipInformationGetAuxiliaryInfo(ZEM::SessionHandle* handle,
                                                           int information,
                                                           ZEM::Array<int>& references,
                                                           ZEM::ResultType* result);
  // 1 unless the candidate is a coplaxis, or for a null output.
  static void FoundRelationshipInformationGetCoplaxisPlaneData(ZEM::SessionHandle* handle,
                                                               int information, double* origin,
                                                               double* direction,
                                                               ZEM::ResultType* result);
  static void FoundRelationshipInformationGetFoundRelationshipIndices(ZEM::SessionHandle* handle,
                                                                      int information,
                                                                      ZEM::Array<int>& indices,
                                                                      ZEM::ResultType* result);
  // No result: false without a session or information.
  static bool FoundRelationshipInformationGetIsPreConfigureFind(ZEM::SessionHandle* handle,
                                                                int information);
  static void FoundRelationshipInformationGetMemberGroupings(
      ZEM::SessionHandle* handle, int information,
      ZEM::Array<ZEM::Array<ZEM::RelationshipMemberData>>& groupings, ZEM::ResultType* result);
  // Without records the array is left as it was.
  static void FoundRelationshipInformationGetSymmetryInfoData(
      ZEM::SessionHandle* handle, int information,
      ZEM::Array<ZEM::RelationshipSymmetryData>& symmetry, ZEM::ResultType* result);
  static ZEM::GeometricFindRelationshipType FoundRelationshipInformationGetType(
      ZEM::SessionHandle* handle, int information, ZEM::ResultType* result);
  static void FoundRelationshipInformationSetMemberGroupings(
      ZEM::SessionHandle* handle, int information,
      const ZEM::Array<ZEM::Array<ZEM::RelationshipMemberData>>& groupings,
      ZEM::ResultType* result);
  // Only a reordering of the current records, sides swapped or records of a group with itself
  // dropped, is taken; anything else answers 1 and changes nothing.
  static void FoundRelationshipInformationSetSymmetryInfoData(
      ZEM::SessionHandle* handle, int information,
      const ZEM::Array<ZEM::RelationshipSymmetryData>& symmetry, ZEM::ResultType* result);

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

  // ---- Session settings: a getter answers the value (the row's value and 5 without a
  // session); a setter runs its refusals in order and changes nothing when refused ----
  static bool OptionGetAdaptiveLiftMode(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetAdaptiveLiftMode(ZEM::SessionHandle* handle, bool value,
                                        ZEM::ResultType* result);
  static bool OptionGetAllowCallbackBendConstructions(ZEM::SessionHandle* handle,
                                                      ZEM::ResultType* result);
  static void OptionSetAllowCallbackBendConstructions(ZEM::SessionHandle* handle, bool value,
                                                      ZEM::ResultType* result);
  static bool OptionGetAllowSelfIntersectingProfileBodies(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result);
  static void OptionSetAllowSelfIntersectingProfileBodies(ZEM::SessionHandle* handle, bool value,
                                                          ZEM::ResultType* result);
  static bool OptionGetBetweenStatusChecking(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetBetweenStatusChecking(ZEM::SessionHandle* handle, bool value,
                                             ZEM::ResultType* result);
  static double OptionGetBlendRadiusChangeBehaviourAutomaticRadiusRatio(ZEM::SessionHandle* handle,
                                                                        ZEM::ResultType* result);
  static void OptionSetBlendRadiusChangeBehaviourAutomaticRadiusRatio(ZEM::SessionHandle* handle,
                                                                      double value,
                                                                      ZEM::ResultType* result);
  static ZEM::BlendRadiusChangeBehaviourAutomaticType
  OptionGetBlendRadiusChangeBehaviourAutomaticType(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result);
  static void OptionSetBlendRadiusChangeBehaviourAutomaticType(
      ZEM::SessionHandle* handle, ZEM::BlendRadiusChangeBehaviourAutomaticType value,
      ZEM::ResultType* result);
  static bool OptionGetConfigureSolveChecking(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetConfigureSolveChecking(ZEM::SessionHandle* handle, bool value,
                                              ZEM::ResultType* result);
  static ZEM::CreateFoundDataType OptionGetCreateFoundDataOption(ZEM::SessionHandle* handle,
                                                                 ZEM::ResultType* result);
  static void OptionSetCreateFoundDataOption(ZEM::SessionHandle* handle,
                                             ZEM::CreateFoundDataType value,
                                             ZEM::ResultType* result);
  static ZEM::DiscoveredCPFUpdateBehaviourType OptionGetDiscoveredCPFUpdateBehaviour(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetDiscoveredCPFUpdateBehaviour(ZEM::SessionHandle* handle,
                                                    ZEM::DiscoveredCPFUpdateBehaviourType value,
                                                    ZEM::ResultType* result);
  static bool OptionGetExactDragging(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetExactDragging(ZEM::SessionHandle* handle, bool value,
                                     ZEM::ResultType* result);
  static uint64_t OptionGetFoundRelationshipCallbackData(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result);
  static void OptionSetFoundRelationshipCallbackData(ZEM::SessionHandle* handle, uint64_t value,
                                                     ZEM::ResultType* result);
  static ZEM::GrowFaceType OptionGetGrowFaceType(ZEM::SessionHandle* handle,
                                                 ZEM::ResultType* result);
  static void OptionSetGrowFaceType(ZEM::SessionHandle* handle, ZEM::GrowFaceType value,
                                    ZEM::ResultType* result);
  static bool OptionGetIncludeMutuallyDependentBlends(ZEM::SessionHandle* handle,
                                                      ZEM::ResultType* result);
  static void OptionSetIncludeMutuallyDependentBlends(ZEM::SessionHandle* handle, bool value,
                                                      ZEM::ResultType* result);
  static bool OptionGetMergeFaces(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetMergeFaces(ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result);
  static double OptionGetModellingTolerance(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetModellingTolerance(ZEM::SessionHandle* handle, double value,
                                          ZEM::ResultType* result);
  static bool OptionGetMultibodyRPFFeaturesSupport(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result);
  static void OptionSetMultibodyRPFFeaturesSupport(ZEM::SessionHandle* handle, bool value,
                                                   ZEM::ResultType* result);
  static ZEM::PreviewMode OptionGetPreviewMode(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetPreviewMode(ZEM::SessionHandle* handle, ZEM::PreviewMode value,
                                   ZEM::ResultType* result);
  static ZEM::ProfileSolverType OptionGetProfileSolverType(ZEM::SessionHandle* handle,
                                                           ZEM::ResultType* result);
  static void OptionSetProfileSolverType(ZEM::SessionHandle* handle, ZEM::ProfileSolverType value,
                                         ZEM::ResultType* result);
  static ZEM::RepairDistantClashMode OptionGetRepairDistantClashMode(ZEM::SessionHandle* handle,
                                                                     ZEM::ResultType* result);
  static void OptionSetRepairDistantClashMode(ZEM::SessionHandle* handle,
                                              ZEM::RepairDistantClashMode value,
                                              ZEM::ResultType* result);
  static bool OptionGetSmallChangeReporting(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetSmallChangeReporting(ZEM::SessionHandle* handle, bool value,
                                            ZEM::ResultType* result);
  static ZEM::SolutionDataMode OptionGetSolutionDataMode(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result);
  static void OptionSetSolutionDataMode(ZEM::SessionHandle* handle, ZEM::SolutionDataMode value,
                                        ZEM::ResultType* result);
  static ZEM::StepFaceType OptionGetStepFaceType(ZEM::SessionHandle* handle,
                                                 ZEM::ResultType* result);
  static void OptionSetStepFaceType(ZEM::SessionHandle* handle, ZEM::StepFaceType value,
                                    ZEM::ResultType* result);
  static ZEM::StepFaceType OptionGetStepFaceTypeDragging(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result);
  static void OptionSetStepFaceTypeDragging(ZEM::SessionHandle* handle, ZEM::StepFaceType value,
                                            ZEM::ResultType* result);
  static bool OptionGetTrackChanges(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetTrackChanges(ZEM::SessionHandle* handle, bool value,
                                    ZEM::ResultType* result);
  static bool OptionGetTrackMergeCallbackData(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetTrackMergeCallbackData(ZEM::SessionHandle* handle, bool value,
                                              ZEM::ResultType* result);
  static bool OptionGetTrackReportUpdateData(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetTrackReportUpdateData(ZEM::SessionHandle* handle, bool value,
                                             ZEM::ResultType* result);
  static ZEM::UpdateMethod OptionGetUpdateMethod(ZEM::SessionHandle* handle,
                                                 ZEM::ResultType* result);
  static void OptionSetUpdateMethod(ZEM::SessionHandle* handle, ZEM::UpdateMethod value,
                                    ZEM::ResultType* result);
  static ZEM::UpdateSteppingMode OptionGetUpdateSteppingMode(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result);
  static void OptionSetUpdateSteppingMode(ZEM::SessionHandle* handle, ZEM::UpdateSteppingMode value,
                                          ZEM::ResultType* result);
  static bool OptionGetUseBlendRadiusChangeBehaviourControl(ZEM::SessionHandle* handle,
                                                            ZEM::ResultType* result);
  static void OptionSetUseBlendRadiusChangeBehaviourControl(ZEM::SessionHandle* handle, bool value,
                                                            ZEM::ResultType* result);
  static bool OptionGetUsePositionContourFlangeBends(ZEM::SessionHandle* handle,
                                                     ZEM::ResultType* result);
  static void OptionSetUsePositionContourFlangeBends(ZEM::SessionHandle* handle, bool value,
                                                     ZEM::ResultType* result);

  // ---- Geometric find options: most changes refused (121, 101, 158) while the update
  // manager's state forbids them, some only under the equivalence-class based find ----
  static bool OptionGetConfigureFindGeometricChamfers(ZEM::SessionHandle* handle,
                                                      ZEM::ResultType* result);
  static void OptionSetConfigureFindGeometricChamfers(ZEM::SessionHandle* handle, bool value,
                                                      ZEM::ResultType* result);
  static double OptionGetConfigureFindGeometricChamfersMinUnderRatio(ZEM::SessionHandle* handle,
                                                                     ZEM::ResultType* result);
  static void OptionSetConfigureFindGeometricChamfersMinUnderRatio(ZEM::SessionHandle* handle,
                                                                   double value,
                                                                   ZEM::ResultType* result);
  static ZEM::FindGeometricMirrorsMode OptionGetConfigureFindGeometricMirrorsMode(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetConfigureFindGeometricMirrorsMode(ZEM::SessionHandle* handle,
                                                         ZEM::FindGeometricMirrorsMode value,
                                                         ZEM::ResultType* result);
  static ZEM::FindGeometricSlotdogsType OptionGetConfigureFindGeometricSlotdogsMode(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetConfigureFindGeometricSlotdogsMode(ZEM::SessionHandle* handle,
                                                          ZEM::FindGeometricSlotdogsType value,
                                                          ZEM::ResultType* result);
  static ZEM::AcceptRelationCallback OptionGetFindAcceptRelationCallback(ZEM::SessionHandle* handle,
                                                                         ZEM::ResultType* result);
  static void OptionSetFindAcceptRelationCallback(ZEM::SessionHandle* handle,
                                                  ZEM::AcceptRelationCallback value,
                                                  ZEM::ResultType* result);
  static bool OptionGetFindCoplaxisSearchConnected(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result);
  static void OptionSetFindCoplaxisSearchConnected(ZEM::SessionHandle* handle, bool value,
                                                   ZEM::ResultType* result);
  static bool OptionGetFindCreateRelations(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindCreateRelations(ZEM::SessionHandle* handle, bool value,
                                           ZEM::ResultType* result);
  static double OptionGetFindMinimumOffsetSizeRatio(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result);
  static void OptionSetFindMinimumOffsetSizeRatio(ZEM::SessionHandle* handle, double value,
                                                  ZEM::ResultType* result);
  static bool OptionGetFindPreferSymmetry(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindPreferSymmetry(ZEM::SessionHandle* handle, bool value,
                                          ZEM::ResultType* result);
  static bool OptionGetFindRPFTopols(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindRPFTopols(ZEM::SessionHandle* handle, bool value,
                                     ZEM::ResultType* result);
  static ZEM::FindRectangularPatternOccurrencesType OptionGetFindRectangularPatternOccurrencesType(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindRectangularPatternOccurrencesType(
      ZEM::SessionHandle* handle, ZEM::FindRectangularPatternOccurrencesType value,
      ZEM::ResultType* result);
  static ZEM::SelfSymmetricBehaviourType OptionGetFindSelfSymmetricBehaviour(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindSelfSymmetricBehaviour(ZEM::SessionHandle* handle,
                                                  ZEM::SelfSymmetricBehaviourType value,
                                                  ZEM::ResultType* result);
  static ZEM::ShellLikeMode OptionGetFindShellLikeMode(ZEM::SessionHandle* handle,
                                                       ZEM::ResultType* result);
  static void OptionSetFindShellLikeMode(ZEM::SessionHandle* handle, ZEM::ShellLikeMode value,
                                         ZEM::ResultType* result);
  static bool OptionGetFindSimilarMatchAxes(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindSimilarMatchAxes(ZEM::SessionHandle* handle, bool value,
                                            ZEM::ResultType* result);
  static bool OptionGetFindSymmetryMatchExact(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindSymmetryMatchExact(ZEM::SessionHandle* handle, bool value,
                                              ZEM::ResultType* result);
  static ZEM::FoundRelationshipCallback OptionGetFoundRelationshipCallback(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFoundRelationshipCallback(ZEM::SessionHandle* handle,
                                                 ZEM::FoundRelationshipCallback value,
                                                 ZEM::ResultType* result);

  // ---- Configure options ----
  static ZEM::ConfigureAlgorithm OptionGetConfigureAlgorithm(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result);
  static void OptionSetConfigureAlgorithm(ZEM::SessionHandle* handle, ZEM::ConfigureAlgorithm value,
                                          ZEM::ResultType* result);
  static ZEM::AutoIgnoreSelectedBoundaryBlendsType
  OptionGetConfigureAutoIgnoreSelectedBoundaryBlendsType(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result);
  static void OptionSetConfigureAutoIgnoreSelectedBoundaryBlendsType(
      ZEM::SessionHandle* handle, ZEM::AutoIgnoreSelectedBoundaryBlendsType value,
      ZEM::ResultType* result);
  static ZEM::AxisLockingMode OptionGetConfigureAxisLockingMode(ZEM::SessionHandle* handle,
                                                                ZEM::ResultType* result);
  static void OptionSetConfigureAxisLockingMode(ZEM::SessionHandle* handle,
                                                ZEM::AxisLockingMode value,
                                                ZEM::ResultType* result);
  static ZEM::BlendTippingPositionType OptionGetConfigureBlendTippingPositionType(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetConfigureBlendTippingPositionType(ZEM::SessionHandle* handle,
                                                         ZEM::BlendTippingPositionType value,
                                                         ZEM::ResultType* result);
  static bool OptionGetConfigureIdentifyLabelledChamfers(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result);
  static void OptionSetConfigureIdentifyLabelledChamfers(ZEM::SessionHandle* handle, bool value,
                                                         ZEM::ResultType* result);
  static bool OptionGetConfigureLockCircleRadius(ZEM::SessionHandle* handle,
                                                 ZEM::ResultType* result);
  static void OptionSetConfigureLockCircleRadius(ZEM::SessionHandle* handle, bool value,
                                                 ZEM::ResultType* result);
  static bool OptionGetConfigureLockConeHalfAngle(ZEM::SessionHandle* handle,
                                                  ZEM::ResultType* result);
  static void OptionSetConfigureLockConeHalfAngle(ZEM::SessionHandle* handle, bool value,
                                                  ZEM::ResultType* result);
  static bool OptionGetConfigureLockCylinderRadius(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result);
  static void OptionSetConfigureLockCylinderRadius(ZEM::SessionHandle* handle, bool value,
                                                   ZEM::ResultType* result);
  static bool OptionGetConfigureLockEllipseMajorRadius(ZEM::SessionHandle* handle,
                                                       ZEM::ResultType* result);
  static void OptionSetConfigureLockEllipseMajorRadius(ZEM::SessionHandle* handle, bool value,
                                                       ZEM::ResultType* result);
  static bool OptionGetConfigureLockEllipseMinorRadius(ZEM::SessionHandle* handle,
                                                       ZEM::ResultType* result);
  static void OptionSetConfigureLockEllipseMinorRadius(ZEM::SessionHandle* handle, bool value,
                                                       ZEM::ResultType* result);
  static bool OptionGetConfigureLockSphereRadius(ZEM::SessionHandle* handle,
                                                 ZEM::ResultType* result);
  static void OptionSetConfigureLockSphereRadius(ZEM::SessionHandle* handle, bool value,
                                                 ZEM::ResultType* result);
  static bool OptionGetConfigureLockTorusMinorRadius(ZEM::SessionHandle* handle,
                                                     ZEM::ResultType* result);
  static void OptionSetConfigureLockTorusMinorRadius(ZEM::SessionHandle* handle, bool value,
                                                     ZEM::ResultType* result);
  static bool OptionGetConfigureLockTorusRadius(ZEM::SessionHandle* handle,
                                                ZEM::ResultType* result);
  static void OptionSetConfigureLockTorusRadius(ZEM::SessionHandle* handle, bool value,
                                                ZEM::ResultType* result);
  static bool OptionGetConfigureUnsupportedGeometryChecking(ZEM::SessionHandle* handle,
                                                            ZEM::ResultType* result);
  static void OptionSetConfigureUnsupportedGeometryChecking(ZEM::SessionHandle* handle, bool value,
                                                            ZEM::ResultType* result);
  static ZEM::OrthoLockingMode OptionGetFindOrthoLockingMode(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result);
  static void OptionSetFindOrthoLockingMode(ZEM::SessionHandle* handle, ZEM::OrthoLockingMode value,
                                            ZEM::ResultType* result);
  static ZEM::PatternBehaviourType OptionGetPatternBehaviourType(ZEM::SessionHandle* handle,
                                                                 ZEM::ResultType* result);
  static void OptionSetPatternBehaviourType(ZEM::SessionHandle* handle,
                                            ZEM::PatternBehaviourType value,
                                            ZEM::ResultType* result);

  // ---- Option objects: made with the session, their tag the answer; accessors find their
  // object by tag and kind (1 for a tag naming no object of the class) ----
  static int CreateBodyExpandConstructionBodiesOptions(ZEM::SessionHandle* handle,
                                                       ZEM::ResultType* result);
  static int CreateBodyIsPasteToolOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateConnectorOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateCopyOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateCreateOffsetOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateCutOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateDeleteFacesOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateDeleteProfileEdgesOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateEditChamfersOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateExtractBodyPersistentDataOptions(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result);
  static int CreateFeatureRemoveTopolsOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateFeatureRestoreTopolsOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateFeatureSetUndersOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateFindGeometricChamfersOptions(ZEM::SessionHandle* handle,
                                                ZEM::ResultType* result);
  static int CreateFindGeometricCloneFeaturesOptions(ZEM::SessionHandle* handle,
                                                     ZEM::ResultType* result);
  static int CreateFindGeometricFeaturePatternsOptions(ZEM::SessionHandle* handle,
                                                       ZEM::ResultType* result);
  static int CreateFindGeometricHoleFeaturesOptions(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result);
  static int CreateIdentifyBlendsOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateIdentifyChamfersOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateMakeFeatureOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateMakeOffsetOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateOffsetFacesOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateOperationGetMissedRelationshipsOptions(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result);
  static int CreatePasteOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreatePlateOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateRemoveFaceShellPersistentDataOptions(ZEM::SessionHandle* handle,
                                                        ZEM::ResultType* result);
  static int CreateReorderBlendsOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateReplaceFacesWithSheetOptions(ZEM::SessionHandle* handle,
                                                ZEM::ResultType* result);
  static int CreateReplaceOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateRestoreBodyPersistentDataOptions(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result);
  static int CreateSectionAddGeometryOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateSectionGenerateGeometryOptions(ZEM::SessionHandle* handle,
                                                  ZEM::ResultType* result);
  static int CreateShellOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateTaperOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result);

  // ---- Accessors, reference lists, rule behaviours, callbacks, update, marks ----
  static double RelationGetValue(ZEM::SessionHandle* handle, int relation, ZEM::ResultType* result);
  static int ConnectorOptionsGetAxisType(ZEM::SessionHandle* handle, int options,
                                         ZEM::ResultType* result);
  static void ConnectorOptionsSetAxisOffset(ZEM::SessionHandle* handle, int options, double offset,
                                            ZEM::ResultType* result);
  static void ConnectorOptionsSetAxisType(ZEM::SessionHandle* handle, int options, int type,
                                          ZEM::ResultType* result);
  static int CreateOffsetOptionsGetAlignments(ZEM::SessionHandle* handle, int options,
                                              ZEM::Array<ZEM::AlignmentType>* alignments,
                                              ZEM::ResultType* result);
  static int CreateOffsetOptionsGetReblendFaces(ZEM::SessionHandle* handle, int options,
                                                ZEM::Array<int>* faces, ZEM::ResultType* result);
  static int CreateOffsetOptionsGetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                                  ZEM::Array<int>* faces, ZEM::ResultType* result);
  static void CreateOffsetOptionsSetAlignments(ZEM::SessionHandle* handle, int options,
                                               const ZEM::Array<ZEM::AlignmentType>& alignments,
                                               ZEM::ResultType* result);
  static void CreateOffsetOptionsSetReblendFaces(ZEM::SessionHandle* handle, int options,
                                                 const ZEM::Array<int>& faces,
                                                 ZEM::ResultType* result);
  static void CreateOffsetOptionsSetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                                   const ZEM::Array<int>& faces,
                                                   ZEM::ResultType* result);
  static int CutOptionsGetHealAction(ZEM::SessionHandle* handle, int options,
                                     ZEM::ResultType* result);
  static bool CutOptionsGetIncludeDependentBlends(ZEM::SessionHandle* handle, int options,
                                                  ZEM::ResultType* result);
  static void CutOptionsGetMappingsAndMethods(ZEM::SessionHandle* handle, int options,
                                              ZEM::Array<int>& mappings, ZEM::Array<int>& methods,
                                              ZEM::ResultType* result);
  static bool CutOptionsGetReportMethods(ZEM::SessionHandle* handle, int options,
                                         ZEM::ResultType* result);
  static void CutOptionsSetHealAction(ZEM::SessionHandle* handle, int options, int action,
                                      ZEM::ResultType* result);
  static void CutOptionsSetIncludeDependentBlends(ZEM::SessionHandle* handle, int options,
                                                  bool include, ZEM::ResultType* result);
  static void CutOptionsSetMappingsAndMethods(ZEM::SessionHandle* handle, int options,
                                              const ZEM::Array<int>& mappings,
                                              const ZEM::Array<int>& methods,
                                              ZEM::ResultType* result);
  static void CutOptionsSetReportMethods(ZEM::SessionHandle* handle, int options, bool report,
                                         ZEM::ResultType* result);
  static void OptionSetFindCoplaxisReferences(ZEM::SessionHandle* handle,
                                              const ZEM::Array<int>& references,
                                              ZEM::ResultType* result);
  static int OptionGetFindCoplaxisReferences(ZEM::SessionHandle* handle,
                                             ZEM::Array<int>* references, ZEM::ResultType* result);
  static void OptionSetFindEntitiesToExclude(ZEM::SessionHandle* handle,
                                             const ZEM::Array<ZEM::Array<int>>& entities,
                                             ZEM::ResultType* result);
  static void OptionGetFindEntitiesToExclude(ZEM::SessionHandle* handle,
                                             ZEM::Array<ZEM::Array<int>>& entities,
                                             ZEM::ResultType* result);
  static void OptionSetFindVirtualGeoms(ZEM::SessionHandle* handle, bool useAll,
                                        const ZEM::Array<int>* references, ZEM::ResultType* result);
  static bool OptionGetFindVirtualGeoms(ZEM::SessionHandle* handle, ZEM::Array<int>* references,
                                        ZEM::ResultType* result);
  static bool OptionGetConfigureRuleBehaviour(ZEM::SessionHandle* handle,
                                              ZEM::ConfigureRuleBehaviourType type,
                                              ZEM::ResultType* result);
  static void OptionSetConfigureRuleBehaviour(ZEM::SessionHandle* handle,
                                              ZEM::ConfigureRuleBehaviourType type, bool value,
                                              ZEM::ResultType* result);
  static void OptionSetFindPrinciplePlanes(ZEM::SessionHandle* handle,
                                           const ZEM::Array<int>& references,
                                           ZEM::ResultType* result);
  static int OptionGetFindPrinciplePlanes(ZEM::SessionHandle* handle, ZEM::Array<int>* references,
                                          ZEM::ResultType* result);
  static void SetClashCallback(ZEM::SessionHandle* handle, ZEM::ClashCallback callback,
                               void* userData, const char* name, ZEM::ResultType* result);
  static void SetComplexProceduralFeatureCallbacks(
      ZEM::SessionHandle* handle, ZEM::ComplexFeatureProcedureRemoveCallback remove,
      ZEM::ComplexFeatureProcedureRecreateCallback recreate,
      ZEM::ComplexFeaturePriorityCallback priority,
      ZEM::ComplexFeatureConstructionCallback construction, ZEM::ResultType* result);
  static void SetConnectorAxisType(ZEM::SessionHandle* handle, ZEM::ConnectorAxisType type,
                                   ZEM::ResultType* result);
  static void SetFeaturePostApplyCallback(ZEM::SessionHandle* handle,
                                          ZEM::FeaturePostApplyCallback callback,
                                          ZEM::ResultType* result);
  static void SetFeatureProcedureCallback(ZEM::SessionHandle* handle,
                                          ZEM::FeatureProcedureCallback callback,
                                          ZEM::ResultType* result);
  static void SetFeatureRemakeCallback(ZEM::SessionHandle* handle,
                                       ZEM::FeatureRemakeCallback callback,
                                       ZEM::ResultType* result);
  static void SetFeatureTransformCallback(ZEM::SessionHandle* handle,
                                          ZEM::FeatureTransformCallback callback,
                                          ZEM::ResultType* result);
  static void SetReplaceToolBodyCallback(ZEM::SessionHandle* handle,
                                         ZEM::ReplaceToolBodyCallback callback,
                                         ZEM::ResultType* result);
  static void SetRigidProceduralFeatureRemoveRecreateCallbacks(
      ZEM::SessionHandle* handle, ZEM::RigidFeatureProcedureRemoveCallback remove,
      ZEM::RigidFeatureProcedureRecreateCallback recreate, ZEM::ResultType* result);
  static void SetSurfaceExtensionCallback(ZEM::SessionHandle* handle,
                                          ZEM::SurfaceExtensionCallback callback,
                                          ZEM::ResultType* result);
  static void SetTaggedEntityId(ZEM::Interface* iface, int tag, int id, ZEM::ResultType* result);
  static ZEM::UpdateStatus Update(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static int CreateMark(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void RollToMark(ZEM::SessionHandle* handle, int mark, ZEM::ResultType* result);

  // ---- Deletions, one-shot edits of blends, chamfers, offsets and features, shell and taper,
  // paste, reorder and replace, persistent data, and the options of those edits ----
  static void DeleteEntityHandle(ZEM::SessionHandle* handle, int handleTag,
                                 ZEM::ResultType* result);
  static void DeleteFaces(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces, int options,
                          ZEM::ResultType* result);
  static bool DeleteFacesOptionsGetAllowNegated(ZEM::SessionHandle* handle, int options,
                                                ZEM::ResultType* result);
  static void DeleteFacesOptionsGetBlendCaps(ZEM::SessionHandle* handle, int options,
                                             ZEM::Array<ZEM::BlendCapData>& caps,
                                             ZEM::ResultType* result);
  static int DeleteFacesOptionsGetBlendData(ZEM::SessionHandle* handle, int options,
                                            ZEM::Array<ZEM::BlendData>* data,
                                            ZEM::ResultType* result);
  static int DeleteFacesOptionsGetBlendFaces(ZEM::SessionHandle* handle, int options,
                                             ZEM::Array<int>& faces, ZEM::ResultType* result);
  static ZEM::BlendRecognitionMethod DeleteFacesOptionsGetBlendRecognitionMethod(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static int DeleteFacesOptionsGetCappingSurfaces(ZEM::SessionHandle* handle, int options,
                                                  ZEM::Array<int>& surfaces,
                                                  ZEM::Array<ZEM::Array<int>>& cappedFaces,
                                                  ZEM::ResultType* result);
  static ZEM::DeleteFacesOptionsHealAction DeleteFacesOptionsGetHealAction(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static bool DeleteFacesOptionsGetIncludeDependentBlends(ZEM::SessionHandle* handle, int options,
                                                          ZEM::ResultType* result);
  static void DeleteFacesOptionsGetMappings(ZEM::SessionHandle* handle, int options,
                                            ZEM::Array<int>& mappings, ZEM::Array<int>& methods,
                                            ZEM::ResultType* result);
  static bool DeleteFacesOptionsGetReportMethods(ZEM::SessionHandle* handle, int options,
                                                 ZEM::ResultType* result);
  static void DeleteFacesOptionsSetAllowNegated(ZEM::SessionHandle* handle, int options, bool value,
                                                ZEM::ResultType* result);
  static void DeleteFacesOptionsSetBlendCaps(ZEM::SessionHandle* handle, int options,
                                             const ZEM::Array<ZEM::BlendCapData>& caps,
                                             ZEM::ResultType* result);
  static void DeleteFacesOptionsSetBlendData(ZEM::SessionHandle* handle, int options,
                                             const ZEM::Array<ZEM::BlendData>& data,
                                             ZEM::ResultType* result);
  static void DeleteFacesOptionsSetBlendFaces(ZEM::SessionHandle* handle, int options,
                                              const ZEM::Array<int>& faces,
                                              ZEM::ResultType* result);
  static void DeleteFacesOptionsSetBlendRecognitionMethod(ZEM::SessionHandle* handle, int options,
                                                          ZEM::BlendRecognitionMethod value,
                                                          ZEM::ResultType* result);
  static void DeleteFacesOptionsSetCappingSurfaces(ZEM::SessionHandle* handle, int options,
                                                   const ZEM::Array<int>& surfaces,
                                                   const ZEM::Array<ZEM::Array<int>>& cappedFaces,
                                                   ZEM::ResultType* result);
  static void DeleteFacesOptionsSetHealAction(ZEM::SessionHandle* handle, int options,
                                              ZEM::DeleteFacesOptionsHealAction value,
                                              ZEM::ResultType* result);
  static void DeleteFacesOptionsSetIncludeDependentBlends(ZEM::SessionHandle* handle, int options,
                                                          bool value, ZEM::ResultType* result);
  static void DeleteFacesOptionsSetMappings(ZEM::SessionHandle* handle, int options,
                                            const ZEM::Array<int>& mappings,
                                            const ZEM::Array<int>& methods,
                                            ZEM::ResultType* result);
  static void DeleteFacesOptionsSetReportMethods(ZEM::SessionHandle* handle, int options,
                                                 bool value, ZEM::ResultType* result);
  // Profile-edge deletion and its options: 5 for options that are not found.
  static void DeleteProfileEdges(ZEM::SessionHandle* handle, const ZEM::Array<int>& edges,
                                 int options, ZEM::ResultType* result);
  static ZEM::DeleteProfileEdgesOptionsHealAction DeleteProfileEdgesOptionsGetHealAction(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static bool DeleteProfileEdgesOptionsGetIncludeDependentBlends(ZEM::SessionHandle* handle,
                                                                 int options,
                                                                 ZEM::ResultType* result);
  static void DeleteProfileEdgesOptionsSetHealAction(
      ZEM::SessionHandle* handle, int options, ZEM::DeleteProfileEdgesOptionsHealAction value,
      ZEM::ResultType* result);
  static void DeleteProfileEdgesOptionsSetIncludeDependentBlends(ZEM::SessionHandle* handle,
                                                                 int options, bool value,
                                                                 ZEM::ResultType* result);
  static void DeleteLaminarEdgeControls(ZEM::SessionHandle* handle, const ZEM::Array<int>& entities,
                                        const void* unread, ZEM::ResultType* result);
  static void DeleteMark(ZEM::SessionHandle* handle, int mark, ZEM::ResultType* result);
  static void DestroyObject(ZEM::SessionHandle* handle, int object, ZEM::ResultType* result);
  static void DestroyUnusedReferences(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static bool DisjoinBody(ZEM::SessionHandle* handle, int body, const void* disjoinOptions,
                          ZEM::Array<int>& bodies, ZEM::ResultType* result);
  static ZEM::UpdateStatus EditBlendRadius(ZEM::SessionHandle* handle,
                                           const ZEM::Array<int>& blends, double radius,
                                           ZEM::ResultType* result);
  static void EditChamfers(ZEM::SessionHandle* handle,
                           const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chains, int options,
                           ZEM::ResultType* result);
  static int EditChamfersOptionsGetChamferFaces(ZEM::SessionHandle* handle, int options,
                                                ZEM::Array<int>& faces, ZEM::ResultType* result);
  static bool EditChamfersOptionsGetMaintainShell(ZEM::SessionHandle* handle, int options,
                                                  ZEM::ResultType* result);
  static int EditChamfersOptionsGetReblendFaces(ZEM::SessionHandle* handle, int options,
                                                ZEM::Array<int>& faces, ZEM::ResultType* result);
  static void EditChamfersOptionsSetChamferFaces(ZEM::SessionHandle* handle, int options,
                                                 const ZEM::Array<int>& faces,
                                                 ZEM::ResultType* result);
  static void EditChamfersOptionsSetMaintainShell(ZEM::SessionHandle* handle, int options,
                                                  bool value, ZEM::ResultType* result);
  static void EditChamfersOptionsSetReblendFaces(ZEM::SessionHandle* handle, int options,
                                                 const ZEM::Array<int>& faces,
                                                 ZEM::ResultType* result);
  static void EditFeatureRecreate(ZEM::SessionHandle* handle, int feature, ZEM::ResultType* result);
  static ZEM::UpdateStatus EditOffsetFaces(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                           double distance, bool flag, ZEM::ResultType* result);
  static void ShellBody(ZEM::SessionHandle* handle, double thickness, int body, int options,
                        ZEM::ResultType* result);
  static void ShellOptionsSetLocalFaces(ZEM::SessionHandle* handle, int options,
                                        const ZEM::Array<int>& faces, int localFaceType,
                                        ZEM::ResultType* result);
  static void ShellOptionsSetOffsetInFaces(ZEM::SessionHandle* handle, int options,
                                           const ZEM::Array<int>& faces,
                                           const ZEM::Array<double>& values,
                                           ZEM::ResultType* result);
  static void ShellOptionsSetOffsetOutFaces(ZEM::SessionHandle* handle, int options,
                                            const ZEM::Array<int>& faces,
                                            const ZEM::Array<double>& values,
                                            ZEM::ResultType* result);
  static void ShellOptionsSetPierceFaces(ZEM::SessionHandle* handle, int options,
                                         const ZEM::Array<int>& faces, ZEM::ResultType* result);
  static void ShellOptionsSetShellType(ZEM::SessionHandle* handle, int options,
                                       ZEM::ShellType value, ZEM::ResultType* result);
  static void TaperFaces(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                         const double* direction, double angle,
                         const ZEM::Array<ZEM::Array<int>>& faceSets, int options,
                         ZEM::ResultType* result);
  static ZEM::StepFaceType TaperOptionsGetBoundaryStepFaceType(ZEM::SessionHandle* handle,
                                                               int options,
                                                               ZEM::ResultType* result);
  static ZEM::StepFaceType TaperOptionsGetInternalStepFaceType(ZEM::SessionHandle* handle,
                                                               int options,
                                                               ZEM::ResultType* result);
  static void TaperOptionsGetPartingBodyAndEdges(ZEM::SessionHandle* handle, int options, int& body,
                                                 ZEM::Array<int>& edges, ZEM::ResultType* result);
  static int TaperOptionsGetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                           ZEM::Array<int>* faces, ZEM::ResultType* result);
  static int TaperOptionsGetTaperAngles(ZEM::SessionHandle* handle, int options,
                                        ZEM::Array<double>* angles, ZEM::ResultType* result);
  static void TaperOptionsSetBoundaryStepFaceType(ZEM::SessionHandle* handle, int options,
                                                  ZEM::StepFaceType value, ZEM::ResultType* result);
  static void TaperOptionsSetInternalStepFaceType(ZEM::SessionHandle* handle, int options,
                                                  ZEM::StepFaceType value, ZEM::ResultType* result);
  static void TaperOptionsSetMaintainShell(ZEM::SessionHandle* handle, int options, bool value,
                                           ZEM::ResultType* result);
  static void TaperOptionsSetNormalEdges(ZEM::SessionHandle* handle, int options,
                                         const ZEM::Array<int>& edges, ZEM::ResultType* result);
  static void TaperOptionsSetPartingBodyAndEdges(ZEM::SessionHandle* handle, int options, int body,
                                                 const ZEM::Array<int>& edges,
                                                 ZEM::ResultType* result);
  static void TaperOptionsSetReblendFaces(ZEM::SessionHandle* handle, int options,
                                          const ZEM::Array<int>& faces, ZEM::ResultType* result);
  static void TaperOptionsSetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                            const ZEM::Array<int>& faces, ZEM::ResultType* result);
  static void TaperOptionsSetTaperAngles(ZEM::SessionHandle* handle, int options,
                                         const ZEM::Array<double>& angles, ZEM::ResultType* result);
  static void TaperOptionsSetTaperEdges(ZEM::SessionHandle* handle, int options,
                                        const ZEM::Array<int>& edges, ZEM::ResultType* result);
  static void TaperOptionsSetTaperLaminarEdgeType(ZEM::SessionHandle* handle, int options,
                                                  ZEM::TaperLaminarEdgeType value,
                                                  ZEM::ResultType* result);
  static void TaperOptionsSetTaperMethodType(ZEM::SessionHandle* handle, int options,
                                             ZEM::TaperMethodType value, ZEM::ResultType* result);
  // A body that forms a one-body part, or a part, seen through the transform; 0 when none is made.
  static int CreateInstance(ZEM::SessionHandle* handle, int tag, const ZEM::Double4x4& transform,
                            ZEM::ResultType* result);
  static void Paste(ZEM::SessionHandle* handle, int tool, int target, int options,
                    ZEM::ResultType* result);
  static void PasteOptionsSetPasteType(ZEM::SessionHandle* handle, int options,
                                       ZEM::PasteType value, ZEM::ResultType* result);
  static void PasteOptionsSetReblend(ZEM::SessionHandle* handle, int options, bool value,
                                     ZEM::ResultType* result);
  static int RejoinBodies(ZEM::SessionHandle* handle, const ZEM::Array<int>& bodies,
                          ZEM::ResultType* result);
  static void RemoveFaceShellPersistentData(ZEM::SessionHandle* handle, int face, int options,
                                            ZEM::ResultType* result);
  static void ReorderBlends(ZEM::SessionHandle* handle, ZEM::Array<int>& firstFaces,
                            ZEM::Array<int>& secondFaces, int options, ZEM::ResultType* result);
  static bool RepairPersistentData(ZEM::SessionHandle* handle, const ZEM::Array<int>& entities,
                                   const void* unread, ZEM::Array<int>& repaired,
                                   ZEM::ResultType* result);
  static void ReplaceFaces(ZEM::SessionHandle* handle, ZEM::Array<int>& faces,
                           ZEM::Array<int>& replacements, ZEM::Array<int>& values, int options,
                           ZEM::ResultType* result);
  static void ReplaceFacesWithSheet(ZEM::SessionHandle* handle, ZEM::Array<int>& faces,
                                    int sheetBody, int options, ZEM::ResultType* result);
  static bool RestoreBodyPersistentData(ZEM::SessionHandle* handle, int body, int options,
                                        ZEM::ResultType* result);
  static void ReplaceOptionsGetEdgeData(ZEM::SessionHandle* handle, int options,
                                        ZEM::Array<ZEM::EdgeChangeData>& data,
                                        ZEM::ResultType* result);
  static int ReplaceOptionsGetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                             ZEM::Array<int>* faces, ZEM::ResultType* result);
  static int ReplaceOptionsGetReplaceFlags(ZEM::SessionHandle* handle, int options,
                                           ZEM::Array<int>* values, ZEM::ResultType* result);
  static void ReplaceOptionsSetEdgeData(ZEM::SessionHandle* handle, int options,
                                        const ZEM::Array<ZEM::EdgeChangeData>& data,
                                        ZEM::ResultType* result);
  static void ReplaceOptionsSetEdges(ZEM::SessionHandle* handle, int options,
                                     const ZEM::Array<int>& edges, const ZEM::Array<int>& curves,
                                     ZEM::Array<double>& tolerances, int edgeUseType,
                                     ZEM::ResultType* result);
  static void ReplaceOptionsSetHelpEdges(ZEM::SessionHandle* handle, int options,
                                         ZEM::Array<int>& edges,
                                         const ZEM::Array<ZEM::Position>& points,
                                         ZEM::ResultType* result);
  static void ReplaceOptionsSetMaintainShell(ZEM::SessionHandle* handle, int options, bool value,
                                             ZEM::ResultType* result);
  static void ReplaceOptionsSetReblendFaces(ZEM::SessionHandle* handle, int options,
                                            ZEM::Array<int>& faces, ZEM::ResultType* result);
  static void ReplaceOptionsSetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                              const ZEM::Array<int>& faces,
                                              ZEM::ResultType* result);
  static void ReplaceOptionsSetReplaceFlags(ZEM::SessionHandle* handle, int options,
                                            ZEM::Array<int>& values, ZEM::ResultType* result);
  static void ReplaceOptionsSetReplaceMergeType(ZEM::SessionHandle* handle, int options,
                                                ZEM::ReplaceMergeType value,
                                                ZEM::ResultType* result);
  static void ReplaceOptionsSetVertexData(ZEM::SessionHandle* handle, int options,
                                          const ZEM::Array<int>& vertices,
                                          const ZEM::Array<ZEM::Position>& positions,
                                          ZEM::Array<double>& tolerances, ZEM::ResultType* result);
  static void ReplaceOptionsSetVertexHelpPoints(ZEM::SessionHandle* handle, int options,
                                                ZEM::Array<int>& vertices,
                                                const ZEM::Array<ZEM::Position>& points,
                                                ZEM::ResultType* result);

  // ---- Model objects made on the host's request, references, patterns, clearing,
  // connectors, structure objects, tracking records and pattern occurrences, and their
  // table-A checks ----
  // The objects of the tags in index order; a tag naming no object gives null, kept in place.
  static std::vector<Object*> ObjectsOfTags(const Interaction& session,
                                            const ZEM::Array<int>& tags);
  static int CreateBendConstruction(ZEM::SessionHandle* handle, int joint,
                                    ZEM::ResultType* result);
  // An occurrence list without its first inner array, or a failure before the call, answers 5;
  // a pattern whose occurrences cannot all be set is not kept.
  static int CreateCircularPattern(ZEM::SessionHandle* handle,
                                   const ZEM::Array<ZEM::Array<int>>& occurrences, const void*,
                                   bool closed, double angle, int axis, ZEM::ResultType* result);
  static int CreateContourFlange(ZEM::SessionHandle* handle,
                                 const ZEM::Array<ZEM::Array<int>>& first,
                                 const ZEM::Array<ZEM::Array<int>>& second,
                                 const ZEM::Array<int>& references, bool flag,
                                 ZEM::ResultType* result);
  static int CreateCoordinateSystem(ZEM::SessionHandle* handle, int entity,
                                    ZEM::ResultType* result);
  static int CreateCoplaxisPlane(ZEM::SessionHandle* handle, const ZEM::Array<int>& objects,
                                 const ZEM::Position& point, const ZEM::Direction& direction,
                                 ZEM::ResultType* result);
  static int CreateCorner(ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& first,
                          const ZEM::Array<ZEM::Array<int>>& second, int reference1,
                          int reference2, ZEM::CornerType type, ZEM::ResultType* result);
  static int CreateEquivalenceClass(ZEM::SessionHandle* handle, ZEM::EquivalenceClassType type,
                                    const ZEM::Array<int>& members,
                                    const ZEM::Array<int>* instances, ZEM::ResultType* result);
  static int CreateLateRule(ZEM::SessionHandle* handle, ZEM::RuleType type,
                            const ZEM::Array<int>& references, const ZEM::Position* point,
                            ZEM::ResultType* result);
  static int CreateLateRuleOnReference(ZEM::SessionHandle* handle, ZEM::RuleType type,
                                       int reference, const ZEM::Position* point,
                                       ZEM::ResultType* result);
  static int CreateMirror(ZEM::SessionHandle* handle, int plane, const ZEM::Array<int>& sources,
                          const ZEM::Array<int>& images, ZEM::ResultType* result);
  static int CreatePart(ZEM::SessionHandle* handle, const ZEM::Array<int>& tags,
                        ZEM::ResultType* result);
  static int CreatePlateConstruction(ZEM::SessionHandle* handle, int plate,
                                     ZEM::ResultType* result);
  static int CreateProfile(ZEM::SessionHandle* handle, const ZEM::Array<int>& wires,
                           const ZEM::Position& position, const ZEM::Direction& normal,
                           const ZEM::Direction& xDirection, ZEM::ResultType* result);
  // An occurrence list shorter than the grid answers 5 before any pattern is made.
  static int CreateRectangularPattern(ZEM::SessionHandle* handle,
                                      const ZEM::Array<ZEM::Array<int>>& occurrences, int count1,
                                      int count2, double spacing1, double spacing2,
                                      int direction1, int direction2, ZEM::ResultType* result);
  static int CreateRule(ZEM::SessionHandle* handle, ZEM::RuleType type,
                        const ZEM::Array<int>& references, const ZEM::Direction* direction,
                        ZEM::ResultType* result);
  static int CreateRuleOnReference(ZEM::SessionHandle* handle, ZEM::RuleType type, int reference,
                                   const ZEM::Direction* direction, ZEM::ResultType* result);
  static int CreateSection(ZEM::SessionHandle* handle, int plane, ZEM::ResultType* result);
  static int CreateThreeDSketch(ZEM::SessionHandle* handle, const ZEM::Array<int>& wires,
                                ZEM::ResultType* result);
  static int CreateVirtualVertex(ZEM::SessionHandle* handle, const ZEM::Array<int>& references,
                                 const double* position, ZEM::ResultType* result);
  static int CreateWrapCut(ZEM::SessionHandle* handle, const ZEM::Array<int>& references,
                           ZEM::ResultType* result);

  static ZEM::ReferenceBehaviour ReferenceGetBehaviour(ZEM::SessionHandle* handle, int reference,
                                                       ZEM::ResultType* result);
  static int ReferenceGetEntity(ZEM::SessionHandle* handle, int reference,
                                ZEM::ResultType* result);
  static int ReferenceGetInstance(ZEM::SessionHandle* handle, int reference,
                                  ZEM::ResultType* result);
  static void ReferenceGetRules(ZEM::SessionHandle* handle, int reference, ZEM::Array<int>& rules,
                                ZEM::ResultType* result);
  static bool ReferenceIsSelected(ZEM::SessionHandle* handle, int reference,
                                  ZEM::ResultType* result);
  static int ReferenceListFeatures(ZEM::SessionHandle* handle, int reference,
                                   ZEM::Array<int>& features, ZEM::ResultType* result);
  static int ReferenceListObjects(ZEM::SessionHandle* handle, int tag, ZEM::Array<int>* objects,
                                  ZEM::ResultType* result);
  static void ReferenceSetBehaviour(ZEM::SessionHandle* handle, int reference,
                                    ZEM::ReferenceBehaviour behaviour, ZEM::ResultType* result);
  static void ReferenceSetFeatures(ZEM::SessionHandle* handle, int reference,
                                   const ZEM::Array<int>& tags, ZEM::ResultType* result);
  static void ReferenceSwapEntity(ZEM::SessionHandle* handle, int reference, int entity,
                                  bool deleteOld, bool checkGeometry, ZEM::ResultType* result);

  static ZEM::UpdateStatus CircularPatternEditSpacing(ZEM::SessionHandle* handle, int pattern,
                                                      double spacing, ZEM::ResultType* result);
  static int CircularPatternGetAxis(ZEM::SessionHandle* handle, int pattern,
                                    ZEM::ResultType* result);
  static bool CircularPatternGetIsClosed(ZEM::SessionHandle* handle, int pattern,
                                         ZEM::ResultType* result);
  static double CircularPatternGetSpacing(ZEM::SessionHandle* handle, int pattern,
                                          ZEM::ResultType* result);
  static void CircularPatternGetValues(ZEM::SessionHandle* handle, int pattern, int& count,
                                       bool& closed, double& spacing, int& axis,
                                       ZEM::ResultType* result);
  static void CleanBody(ZEM::SessionHandle* handle, int body, ZEM::ResultType* result);
  static void ClearAndDestroyFoundRelationships(ZEM::SessionHandle* handle, bool destroy,
                                                ZEM::ResultType* result);
  static void ClearSelections(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void ConnectorCalculateAxis(ZEM::SessionHandle* handle, int connector, double* point,
                                     double* direction, ZEM::ResultType* result);
  static void ConnectorDelete(ZEM::SessionHandle* handle, int connector, ZEM::ResultType* result);
  static double ConnectorGetAxisOffset(ZEM::SessionHandle* handle, int connector,
                                       ZEM::ResultType* result);
  static int ConnectorGetAxisType(ZEM::SessionHandle* handle, int connector,
                                  ZEM::ResultType* result);
  static int ConnectorGetBendConstruction(ZEM::SessionHandle* handle, int connector,
                                          ZEM::ResultType* result);
  static int ConnectorGetIdentifier(ZEM::SessionHandle* handle, int connector,
                                    ZEM::ResultType* result);
  static double ConnectorGetNeutralFactor(ZEM::SessionHandle* handle, int connector,
                                          ZEM::ResultType* result);
  static void ConnectorGetPlates(ZEM::SessionHandle* handle, int connector, int& plate1,
                                 int& plate2, ZEM::ResultType* result);
  static void ConnectorSetAxisOffset(ZEM::SessionHandle* handle, int connector, double value,
                                     ZEM::ResultType* result);
  static void ConnectorSetAxisType(ZEM::SessionHandle* handle, int connector, int type,
                                   ZEM::ResultType* result);
  static void ConnectorSetIdentifier(ZEM::SessionHandle* handle, int connector, int identifier,
                                     ZEM::ResultType* result);
  static void ConnectorSetNeutralFactor(ZEM::SessionHandle* handle, int connector, double factor,
                                        ZEM::ResultType* result);

  static bool SolutionChangeDataIsEntityTransformed(ZEM::SessionHandle* handle, int tag,
                                                    double (*matrix)[4],
                                                    ZEM::ResultType* result);
  static void StructureAnalyserStandardiseStructures(ZEM::SessionHandle* handle, const void*,
                                                     ZEM::Array<int>& first,
                                                     ZEM::Array<int>& second,
                                                     ZEM::ResultType* result);
  static void StructureObjectGetImpliedRigidObjectGroups(ZEM::SessionHandle* handle, int tag,
                                                         ZEM::Array<ZEM::Array<int>>& groups,
                                                         ZEM::ResultType* result);
  static void StructureObjectGetRigidObjectGroups(ZEM::SessionHandle* handle, int tag,
                                                  ZEM::Array<ZEM::Array<int>>& groups,
                                                  ZEM::ResultType* result);
  static void StructureObjectGetStructureLeafReferences(ZEM::SessionHandle* handle, int tag,
                                                        ZEM::Array<int>& references,
                                                        ZEM::ResultType* result);
  static void StructureObjectGetStructureMembers(ZEM::SessionHandle* handle, int tag,
                                                 ZEM::Array<int>& members,
                                                 ZEM::ResultType* result);
  static ZEM::StructureObjectBehaviourType StructureObjectGetStructureObjectBehaviour(
      ZEM::SessionHandle* handle, int tag, int& leading, ZEM::ResultType* result);
  static void StructureObjectSetStructureObjectBehaviourType(
      ZEM::SessionHandle* handle, int tag, int leading, ZEM::StructureObjectBehaviourType type,
      ZEM::ResultType* result);
  static void StructureObjectSetTopLevelRigidObjectGroups(
      ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& groups,
      ZEM::ResultType* result);
  static void TopolAskFeatures(ZEM::SessionHandle* handle, int topology,
                               ZEM::Array<int>& features, ZEM::ResultType* result);
  static void UserDefinedPatternDeleteOccurrence(ZEM::SessionHandle* handle, int pattern,
                                                 int occurrence, ZEM::ResultType* result);
  static void UserDefinedPatternGetOccurrenceTransform(ZEM::SessionHandle* handle, int pattern,
                                                       int first, int second,
                                                       double (*matrix)[4],
                                                       ZEM::ResultType* result);

  static ZEM::UpdateStatus RectangularPatternEditXSpacing(ZEM::SessionHandle* handle,
                                                          int pattern, double spacing,
                                                          ZEM::ResultType* result);
  static ZEM::UpdateStatus RectangularPatternEditYSpacing(ZEM::SessionHandle* handle,
                                                          int pattern, double spacing,
                                                          ZEM::ResultType* result);
  static void RectangularPatternGetBehaviour(ZEM::SessionHandle* handle, int pattern,
                                             ZEM::RectangularFacePatternBehaviourData& data);
  static int RectangularPatternGetXCount(ZEM::SessionHandle* handle, int pattern,
                                         ZEM::ResultType* result);
  static int RectangularPatternGetXDirection(ZEM::SessionHandle* handle, int pattern,
                                             ZEM::ResultType* result);
  static double RectangularPatternGetXSpacing(ZEM::SessionHandle* handle, int pattern,
                                              ZEM::ResultType* result);
  static int RectangularPatternGetYCount(ZEM::SessionHandle* handle, int pattern,
                                         ZEM::ResultType* result);
  static int RectangularPatternGetYDirection(ZEM::SessionHandle* handle, int pattern,
                                             ZEM::ResultType* result);
  static double RectangularPatternGetYSpacing(ZEM::SessionHandle* handle, int pattern,
                                              ZEM::ResultType* result);
  static double RectangularPatternGetYStaggerDimensionValue(ZEM::SessionHandle* handle,
                                                            int pattern, ZEM::ResultType* result);
  static ZEM::StaggerType RectangularPatternGetYStaggerType(ZEM::SessionHandle* handle,
                                                            int pattern);
  static void RectangularPatternSetBehaviour(ZEM::SessionHandle* handle, int pattern,
                                             const ZEM::RectangularFacePatternBehaviourData& data);
  static void RectangularPatternSetYStaggerDimensionValue(ZEM::SessionHandle* handle,
                                                          int pattern, double value,
                                                          ZEM::ResultType* result);
  static void RectangularPatternSetYStaggerType(ZEM::SessionHandle* handle, int pattern,
                                                ZEM::StaggerType type, ZEM::ResultType* result);
  static void RectangularPatternValues(ZEM::SessionHandle* handle, int pattern, int& xCount,
                                       int& yCount, double& xSpacing, double& ySpacing,
                                       int& xDirection, int& yDirection, ZEM::ResultType* result);

  static void ValidateFacePattern(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  static void ValidateInstanceFlag(ZEM::Interface* iface, int reference, bool flag,
                                   ZEM::ResultType* result);
  static void ValidateModelObject(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  static void ValidateOccurrenceReferences(ZEM::Interface* iface, const ZEM::Array<int>& tags,
                                           int& body, ZEM::Array<int>& classes,
                                           bool acceptAllGaps, bool acceptGap,
                                           ZEM::ResultType* result);
  static void ValidateOccurrenceTags(ZEM::Interface* iface,
                                     const ZEM::Array<ZEM::Array<int>>& occurrences,
                                     ZEM::ResultType* result);
  static void ValidateRigidGroups(ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& groups,
                                  ZEM::ResultType* result);
  static void ValidateRowDirectionReference(ZEM::Interface* iface, int count, int reference,
                                            int body, ZEM::ResultType* result);
  static void ValidateSectionPlanarReferences(ZEM::Interface* iface,
                                              const ZEM::Array<int>& references,
                                              ZEM::ResultType* result);
  static void ValidateSectionPlaneReferences(ZEM::Interface* iface,
                                             const ZEM::Array<int>& references,
                                             ZEM::ResultType* result);
  static void ValidateSituatedReference(ZEM::Interface* iface, int reference, int mode,
                                        ZEM::ResultType* result);
  static void ValidateSpreadInstances(ZEM::Interface* iface, int first, int second,
                                      ZEM::ResultType* result);
  static void ValidateStandardPlaneReference(ZEM::Interface* iface, int reference,
                                             ZEM::ResultType* result);
  static void ValidateSubObjectOrNone(ZEM::Interface* iface, int tag, int trailing,
                                      ZEM::ResultType* result);
  static void ValidateSymmetryObject(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  // The kind shared by every non-zero occurrence tag (reference, rectangular or circular
  // pattern) into kind; 1 stored for a mix, an unknown tag or no tag at all.
  static void ValidateSymmetryOccurrenceKinds(ZEM::Interface* iface,
                                              const ZEM::Array<ZEM::Array<int>>& occurrences,
                                              ZEM::ObjectType& kind, ZEM::ResultType* result);
  static void ValidateSymmetryStructureBehaviour(ZEM::Interface* iface, int structure,
                                                 int reference,
                                                 ZEM::StructureObjectBehaviourType behaviour,
                                                 ZEM::ResultType* result);
  static void ValidateSymmetryStructureMembers(ZEM::Interface* iface,
                                               const ZEM::Array<ZEM::Array<int>>& members,
                                               ZEM::ResultType* result);
  static void ValidateUnusedGeometryReferences(ZEM::Interface* iface,
                                               const ZEM::Array<int>& references,
                                               ZEM::ResultType* result);
  // ---- (end of the model-object, reference, pattern and structure block) ----
  // ---- Feature finders (D-717, D-736, D-803, D-875, D-893, D-951) ----
  // Every output is emptied first and holds what the finder found, whatever its code.
  static int FindGeometricAssemblyCloneFeatures(ZEM::SessionHandle* handle,
                                                const ZEM::Array<int>& sampleFaces,
                                                const ZEM::Array<ZEM::Double4x4>& transforms,
                                                const ZEM::Array<ZEM::TagIndexPair>& pairs,
                                                const ZEM::Array<int>& searchBodies, int options,
                                                ZEM::Array<ZEM::AssemblyCloneFeatureData>& out,
                                                ZEM::ResultType* result);
  static int FindGeometricChamfers(ZEM::SessionHandle* handle, int options,
                                   const ZEM::Array<int>& entities,
                                   ZEM::Array<ZEM::Array<ZEM::ChamferData>>& out,
                                   ZEM::ResultType* result);
  static int FindGeometricCloneFeatures(ZEM::SessionHandle* handle,
                                        const ZEM::Array<int>& sampleFaces,
                                        const ZEM::Array<int>& environmentFaces, int options,
                                        ZEM::Array<ZEM::CloneFeatureData>& out,
                                        ZEM::ResultType* result);
  static int FindGeometricFeaturePatterns(ZEM::SessionHandle* handle, int options,
                                          const ZEM::Array<ZEM::FeatureData>& features,
                                          ZEM::Array<ZEM::PatternData>& out,
                                          ZEM::ResultType* result);
  static int FindGeometricHoleFeatures(ZEM::SessionHandle* handle, int options,
                                       const ZEM::Array<int>& bodies,
                                       ZEM::Array<ZEM::HoleFeatureData>& out,
                                       ZEM::ResultType* result);
  static void GroupFeatures(ZEM::SessionHandle* handle,
                            const ZEM::Array<ZEM::FeatureData>& features,
                            const ZEM::Array<int>& first, const ZEM::Array<int>& second,
                            const void* unread, ZEM::Array<ZEM::FeatureGroupStatus>& statuses,
                            ZEM::Array<ZEM::Array<int>>& groups, ZEM::ResultType* result);
  // False, and no unit, for a null record or an axis of length at most 1e-8.
  static bool HoleFeatureDataToUnit(const ZEM::HoleFeatureData* data, HoleFeatureDataUnit** unit);
  static void HoleFeatureDataUnitToData(const HoleFeatureDataUnit& unit, ZEM::HoleFeatureData& out);
  // False, the record as it was, for a unit of another kind than its type says.
  static bool PatternDataUnitToPatternData(const PatternDataUnit& unit, ZEM::PatternData& out,
                                           int indexOffset);

  // ---- Options of the feature finders (D-724 to D-733, D-805, D-806, D-819 to D-824, D-858,
  // D-859, D-867, D-868, D-895): a tag naming no options of the class answers 5 ----
  static void FindGeometricChamfersOptionsGetMinUnderRatio(ZEM::SessionHandle* handle,
                                                           int options, double& ratio,
                                                           ZEM::ResultType* result);
  static ZEM::ChamferType FindGeometricChamfersOptionsGetOffsetChamferType(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static bool FindGeometricChamfersOptionsGetOffsetChamfersPreferOutside(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsGetOffsetRange(ZEM::SessionHandle* handle, int options,
                                                         double& min, double& max,
                                                         ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsGetUnderAngleRange(ZEM::SessionHandle* handle,
                                                             int options, double& min,
                                                             double& max,
                                                             ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsSetMinUnderRatio(ZEM::SessionHandle* handle,
                                                           int options, double ratio,
                                                           ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsSetOffsetChamferType(ZEM::SessionHandle* handle,
                                                               int options, ZEM::ChamferType type,
                                                               ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsSetOffsetChamfersPreferOutside(
      ZEM::SessionHandle* handle, int options, bool value, ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsSetOffsetRange(ZEM::SessionHandle* handle, int options,
                                                         double min, double max,
                                                         ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsSetUnderAngleRange(ZEM::SessionHandle* handle,
                                                             int options, double min, double max,
                                                             ZEM::ResultType* result);
  static ZEM::BoundaryMatchType FindGeometricCloneFeaturesOptionsGetBoundaryMatchType(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static bool FindGeometricFeaturePatternsOptionsGetFindPatternsOfPatterns(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static void FindGeometricFeaturePatternsOptionsSetFindPatternsOfPatterns(
      ZEM::SessionHandle* handle, int options, bool value, ZEM::ResultType* result);
  static double FindGeometricHoleFeaturesOptionsGetAngularTolerance(ZEM::SessionHandle* handle,
                                                                    int options,
                                                                    ZEM::ResultType* result);
  static bool FindGeometricHoleFeaturesOptionsGetCreateProfile(ZEM::SessionHandle* handle,
                                                               int options,
                                                               ZEM::ResultType* result);
  static int FindGeometricHoleFeaturesOptionsGetSeedFaces(ZEM::SessionHandle* handle, int options,
                                                          ZEM::Array<int>* faces,
                                                          ZEM::ResultType* result);
  static int FindGeometricHoleFeaturesOptionsGetSeedUnders(ZEM::SessionHandle* handle,
                                                           int options, ZEM::Array<int>* faces,
                                                           ZEM::ResultType* result);
  static double FindGeometricHoleFeaturesOptionsGetTolerance(ZEM::SessionHandle* handle,
                                                             int options,
                                                             ZEM::ResultType* result);
  static void FindGeometricHoleFeaturesOptionsSetAngularTolerance(ZEM::SessionHandle* handle,
                                                                  int options, double tolerance,
                                                                  ZEM::ResultType* result);
  static void FindGeometricHoleFeaturesOptionsSetCreateProfile(ZEM::SessionHandle* handle,
                                                               int options, bool value,
                                                               ZEM::ResultType* result);
  static void FindGeometricHoleFeaturesOptionsSetSeedFaces(ZEM::SessionHandle* handle,
                                                           int options,
                                                           const ZEM::Array<int>& faces,
                                                           ZEM::ResultType* result);
  static void FindGeometricHoleFeaturesOptionsSetSeedUnders(ZEM::SessionHandle* handle,
                                                            int options,
                                                            const ZEM::Array<int>& faces,
                                                            ZEM::ResultType* result);
  static void FindGeometricHoleFeaturesOptionsSetTolerance(ZEM::SessionHandle* handle,
                                                           int options, double tolerance,
                                                           ZEM::ResultType* result);

  // ---- Pattern linking, face marking and body make (D-251, D-256, D-267, D-268, D-421,
  // D-441, D-599, D-603, D-618, D-637, D-701) ----
  // Occurrence list 0 holds the seeds; a tag naming no object of the session answers 5.
  static int LinkCircularPatternClosed(ZEM::SessionHandle* handle,
                                       const ZEM::Array<ZEM::Array<int>>& occurrences, int axis,
                                       ZEM::ResultType* result);
  static int LinkCircularPatternOpen(ZEM::SessionHandle* handle,
                                     const ZEM::Array<ZEM::Array<int>>& occurrences, double angle,
                                     int axis, ZEM::ResultType* result);
  static int LinkRectangularPattern(ZEM::SessionHandle* handle,
                                    const ZEM::Array<ZEM::Array<int>>& occurrences, int xCount,
                                    int yCount, double xSpacing, double ySpacing, int xDirection,
                                    int yDirection, ZEM::ResultType* result);
  static int LinkUserDefinedPattern(ZEM::SessionHandle* handle,
                                    const ZEM::Array<ZEM::Array<int>>& occurrences,
                                    const ZEM::Array<ZEM::Double4x4>& transforms,
                                    ZEM::ResultType* result);
  // A refused record stops the work and the blends marked before it are rolled back.
  static void MakeBlends(ZEM::SessionHandle* handle, const ZEM::Array<ZEM::BlendData>& blends,
                         ZEM::ResultType* result);
  static void MakeBodyBare(ZEM::SessionHandle* handle, const ZEM::Array<int>& bodies,
                           ZEM::ResultType* result);
  static void MakeChamfer(ZEM::SessionHandle* handle, const ZEM::ChamferData& chamfer,
                          ZEM::ResultType* result);
  static void MakeCoincidentFaces(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                  const void* unread, ZEM::ResultType* result);
  static int MakeConnector(ZEM::SessionHandle* handle, int entity, int firstPlate,
                           int secondPlate, int options, ZEM::ResultType* result);
  static void MakeConstructionBody(ZEM::SessionHandle* handle, int parent, int construction,
                                   const void* unread, ZEM::ResultType* result);
  static int MakeEntityHandle(ZEM::SessionHandle* handle, const ZEM::Array<int>& entities,
                              int type, int identifier, ZEM::ResultType* result);

  // ---- Feature making and its options (D-308, D-309, D-438, D-475) ----
  static int MakeFeature(ZEM::SessionHandle* handle, const ZEM::Array<int>& topologies,
                         ZEM::Array<int>& labels, int canonicalCount, int identifier, int options,
                         ZEM::ResultType* result);
  static void MakeFeatureOptionsSetType(ZEM::SessionHandle* handle, int options,
                                        ZEM::FeatureType type, ZEM::ResultType* result);
  static void MakeFeatureOptionsSetUnders(ZEM::SessionHandle* handle, int options,
                                          const ZEM::Array<int>& unders,
                                          const ZEM::Array<int>& labels, int canonicalCount,
                                          ZEM::ResultType* result);
  static void MakeFeatureOptionsSetVariationalLabels(
      ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& labels,
      const ZEM::Array<ZEM::FeatureLabelVariationalType>& types, ZEM::ResultType* result);
  // With the result 0: true, with 1 stored, at an under that is no face.
  static bool ValidateUnderFaces(Interaction* session, const ZEM::Array<int>& unders,
                                 ZEM::ResultType& result);
  // True, with 52 or 146 stored, unless the entities lie on one body, or on bodies of one part
  // where the session allows multi-body rigid features.
  static bool ValidateSharedBodyOrPart(Interaction* session, const std::set<int>& entities,
                                       ZEM::ResultType& result);
  // True, with 41, 47 or 146 stored, for faces a rigid or complex feature may not take; faces of
  // the allowed set (when given) are spared the structure tests.
  static bool ValidateToolFeatureFaces(Interaction* session, int32_t type, int32_t feature,
                                       const std::vector<int32_t>& faces,
                                       const std::set<int32_t>* allowed, ZEM::ResultType& result);
  // The session's references on the faces and on their edges and vertices are destroyed.
  static void DestroyTopologyReferences(Interaction* session, const std::vector<int32_t>& faces);

  // ---- Laminar-edge, offset and plate making (D-401 to D-403, D-405, D-510, D-511, D-632,
  // D-774, D-775) ----
  static void MakeLaminarEdgeOffsets(ZEM::SessionHandle* handle,
                                     const ZEM::Array<ZEM::LaminarEdgeControlData>& records,
                                     ZEM::ResultType* result);
  // Second face sets fewer than the first answer 1.
  static void MakeOffset(ZEM::SessionHandle* handle, int body,
                         const ZEM::Array<ZEM::Array<int>>& firstSets,
                         const ZEM::Array<ZEM::Array<int>>& secondSets,
                         const ZEM::Array<double>& distances, int options,
                         ZEM::ResultType* result);
  static int MakeOffsetOptionsGetAlignments(ZEM::SessionHandle* handle, int options,
                                            ZEM::Array<ZEM::AlignmentType>* alignments,
                                            ZEM::ResultType* result);
  static double MakeOffsetOptionsGetMaxDeviation(ZEM::SessionHandle* handle, int options,
                                                 ZEM::ResultType* result);
  static int MakeOffsetOptionsGetOffsetDominances(
      ZEM::SessionHandle* handle, int options, ZEM::Array<ZEM::OffsetDominanceType>& dominances,
      ZEM::ResultType* result);
  static void MakeOffsetOptionsSetAlignments(ZEM::SessionHandle* handle, int options,
                                             const ZEM::Array<ZEM::AlignmentType>& alignments,
                                             ZEM::ResultType* result);
  static void MakeOffsetOptionsSetMaxDeviation(ZEM::SessionHandle* handle, int options,
                                               double deviation, ZEM::ResultType* result);
  static void MakeOffsetOptionsSetOffsetDominances(
      ZEM::SessionHandle* handle, int options,
      const ZEM::Array<ZEM::OffsetDominanceType>& dominances, ZEM::ResultType* result);
  static int MakePlate(ZEM::SessionHandle* handle, int face, ZEM::Array<int>& first,
                       ZEM::Array<int>& second, int64_t value, ZEM::Array<int>& third,
                       int options, ZEM::ResultType* result);

 private:
  // Runs the entry point's body; an exception leaving it becomes result 5 and the neutral value.
  template <class R, class Body>
  static R Guarded(const char* name, ZEM::ResultType* result, R neutral, Body&& body) {
    CallCompletion completion(name);
    try {
      R value = body();
      completion.Completed();
      return value;
    } catch (abi::__forced_unwind&) {
      throw;  // a cancelled thread must unwind
    } catch (...) {
      std::fprintf(stderr, "ZEMUNIT015: %s ended with an exception\n", name);
      if (result != nullptr) *result = ZEM::ResultTypeFailure;
      return neutral;
    }
  }
  // The count, and the values added to the array when one is given.
  static int Hand(const std::vector<int32_t>& values, ZEM::Array<int>* out);
  // The references of the tags, in order; false, with 1 stored, at a tag naming no reference.
  static bool ReferencesOfTags(ImplementationFrame& frame, const ZEM::Array<int>& tags,
                               std::vector<Reference*>& references);
  // The count of the references, and their tags in the array, emptied first, when one is given.
  static int HandReferences(const std::vector<Reference*>& references, ZEM::Array<int>* tags);
};

}  // namespace ZEMUNIT015
