// Option objects and their accessors, reference lists, rule behaviours, callbacks, update and
// marks.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationOptionObjects : public ImplementationBase {
 public:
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
};

}  // namespace ZEMUNIT015
