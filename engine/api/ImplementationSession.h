// The sessions, their references and tracking records, the life cycle of an edit, the relationship
// find, the references, the selection and the find algorithm.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationSession : public ImplementationBase {
 public:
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
};

}  // namespace ZEMUNIT015
