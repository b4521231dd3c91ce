// The host's calls that make and read option objects, hand over callbacks, run the one-shot
// update, set an object's entity id and make and roll to marks.
#include <zem/Interface.h>
#include <zem/Slots.h>

#include "KindCheck.h"
#include "SlotCall.h"

namespace ZEM {

using detail::CallSlot;
using detail::IfMissing;

using detail::Checked;

int Interface::CreateBodyExpandConstructionBodiesOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateBodyExpandConstructionBodiesOptions>(&result, &m_handle, &result);
}

int Interface::CreateBodyIsPasteToolOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateBodyIsPasteToolOptions>(&result, &m_handle, &result);
}

int Interface::CreateConnectorOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateConnectorOptions>(&result, &m_handle, &result);
}

int Interface::CreateCopyOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateCopyOptions>(&result, &m_handle, &result);
}

int Interface::CreateCreateOffsetOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateCreateOffsetOptions>(&result, &m_handle, &result);
}

int Interface::CreateCutOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateCutOptions>(&result, &m_handle, &result);
}

int Interface::CreateDeleteFacesOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateDeleteFacesOptions>(&result, &m_handle, &result);
}

int Interface::CreateDeleteProfileEdgesOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateDeleteProfileEdgesOptions>(&result, &m_handle, &result);
}

int Interface::CreateEditChamfersOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateEditChamfersOptions>(&result, &m_handle, &result);
}

int Interface::CreateExtractBodyPersistentDataOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateExtractBodyPersistentDataOptions>(&result, &m_handle, &result);
}

int Interface::CreateFeatureRemoveTopolsOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateFeatureRemoveTopolsOptions>(&result, &m_handle, &result);
}

int Interface::CreateFeatureRestoreTopolsOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateFeatureRestoreTopolsOptions>(&result, &m_handle, &result);
}

int Interface::CreateFeatureSetUndersOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateFeatureSetUndersOptions>(&result, &m_handle, &result);
}

int Interface::CreateFindGeometricChamfersOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateFindGeometricChamfersOptions>(&result, &m_handle, &result);
}

int Interface::CreateFindGeometricCloneFeaturesOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateFindGeometricCloneFeaturesOptions>(&result, &m_handle, &result);
}

int Interface::CreateFindGeometricFeaturePatternsOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateFindGeometricFeaturePatternsOptions>(&result, &m_handle, &result);
}

int Interface::CreateFindGeometricHoleFeaturesOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateFindGeometricHoleFeaturesOptions>(&result, &m_handle, &result);
}

int Interface::CreateIdentifyBlendsOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateIdentifyBlendsOptions>(&result, &m_handle, &result);
}

int Interface::CreateIdentifyChamfersOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateIdentifyChamfersOptions>(&result, &m_handle, &result);
}

int Interface::CreateMakeFeatureOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateMakeFeatureOptions>(&result, &m_handle, &result);
}

int Interface::CreateMakeOffsetOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateMakeOffsetOptions>(&result, &m_handle, &result);
}

int Interface::CreateOffsetFacesOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateOffsetFacesOptions>(&result, &m_handle, &result);
}

int Interface::CreateOperationGetMissedRelationshipsOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateOperationGetMissedRelationshipsOptions>(&result, &m_handle, &result);
}

int Interface::CreatePasteOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreatePasteOptions>(&result, &m_handle, &result);
}

int Interface::CreatePlateOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreatePlateOptions>(&result, &m_handle, &result);
}

int Interface::CreateRemoveFaceShellPersistentDataOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateRemoveFaceShellPersistentDataOptions>(&result, &m_handle, &result);
}

int Interface::CreateReorderBlendsOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateReorderBlendsOptions>(&result, &m_handle, &result);
}

int Interface::CreateReplaceFacesWithSheetOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateReplaceFacesWithSheetOptions>(&result, &m_handle, &result);
}

int Interface::CreateReplaceOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateReplaceOptions>(&result, &m_handle, &result);
}

int Interface::CreateRestoreBodyPersistentDataOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateRestoreBodyPersistentDataOptions>(&result, &m_handle, &result);
}

int Interface::CreateSectionAddGeometryOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateSectionAddGeometryOptions>(&result, &m_handle, &result);
}

int Interface::CreateSectionGenerateGeometryOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateSectionGenerateGeometryOptions>(&result, &m_handle, &result);
}

int Interface::CreateShellOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateShellOptions>(&result, &m_handle, &result);
}

int Interface::CreateTaperOptions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateTaperOptions>(&result, &m_handle, &result);
}

double Interface::ConnectorOptionsGetAxisOffset(int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeConnectorOptions, options, result)) return double();
  return CallSlot<slots::ConnectorOptionsGetAxisOffset>(&result, &m_handle, options, &result);
}

double Interface::RelationGetValue(int relation, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeRelation, relation, result)) return double();
  return CallSlot<slots::RelationGetValue>(&result, &m_handle, relation, &result);
}

int Interface::ConnectorOptionsGetAxisType(int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeConnectorOptions, options, result)) return int();
  return CallSlot<slots::ConnectorOptionsGetAxisType>(&result, &m_handle, options, &result);
}

void Interface::ConnectorOptionsSetAxisOffset(int options, double offset, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeConnectorOptions, options, result)) return;
  CallSlot<slots::ConnectorOptionsSetAxisOffset>(&result, &m_handle, options, offset, &result);
}

void Interface::ConnectorOptionsSetAxisType(int options, int type, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeConnectorOptions, options, result)) return;
  CallSlot<slots::ConnectorOptionsSetAxisType>(&result, &m_handle, options, type, &result);
}

int Interface::CreateOffsetOptionsGetAlignments(int options, Array<AlignmentType>* alignments,
                                                ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCreateOffsetOptions, options, result)) return int();
  return CallSlot<slots::CreateOffsetOptionsGetAlignments>(&result, &m_handle, options, alignments,
                                                           &result);
}

int Interface::CreateOffsetOptionsGetReblendFaces(int options, Array<int>* faces,
                                                  ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCreateOffsetOptions, options, result)) return int();
  return CallSlot<slots::CreateOffsetOptionsGetReblendFaces>(&result, &m_handle, options, faces,
                                                             &result);
}

int Interface::CreateOffsetOptionsGetRechamferFaces(int options, Array<int>* faces,
                                                    ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCreateOffsetOptions, options, result)) return int();
  return CallSlot<slots::CreateOffsetOptionsGetRechamferFaces>(&result, &m_handle, options, faces,
                                                               &result);
}

void Interface::CreateOffsetOptionsSetAlignments(int options,
                                                 const Array<AlignmentType>& alignments,
                                                 ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCreateOffsetOptions, options, result)) return;
  CallSlot<slots::CreateOffsetOptionsSetAlignments>(&result, &m_handle, options, alignments,
                                                    &result);
}

void Interface::CreateOffsetOptionsSetReblendFaces(int options, const Array<int>& faces,
                                                   ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCreateOffsetOptions, options, result)) return;
  CallSlot<slots::CreateOffsetOptionsSetReblendFaces>(&result, &m_handle, options, faces, &result);
}

void Interface::CreateOffsetOptionsSetRechamferFaces(int options, const Array<int>& faces,
                                                     ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCreateOffsetOptions, options, result)) return;
  CallSlot<slots::CreateOffsetOptionsSetRechamferFaces>(&result, &m_handle, options, faces,
                                                        &result);
}

int Interface::CutOptionsGetHealAction(int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCutOptions, options, result)) return int();
  return CallSlot<slots::CutOptionsGetHealAction>(&result, &m_handle, options, &result);
}

bool Interface::CutOptionsGetIncludeDependentBlends(int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCutOptions, options, result)) return bool();
  return CallSlot<slots::CutOptionsGetIncludeDependentBlends>(&result, &m_handle, options, &result);
}

void Interface::CutOptionsGetMappingsAndMethods(int options, Array<int>& mappings,
                                                Array<int>& methods, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCutOptions, options, result)) return;
  CallSlot<slots::CutOptionsGetMappingsAndMethods>(&result, &m_handle, options, mappings, methods,
                                                   &result);
}

bool Interface::CutOptionsGetReportMethods(int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCutOptions, options, result)) return bool();
  return CallSlot<slots::CutOptionsGetReportMethods>(&result, &m_handle, options, &result);
}

void Interface::CutOptionsSetHealAction(int options, int action, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCutOptions, options, result)) return;
  CallSlot<slots::CutOptionsSetHealAction>(&result, &m_handle, options, action, &result);
}

void Interface::CutOptionsSetIncludeDependentBlends(int options, bool include, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCutOptions, options, result)) return;
  CallSlot<slots::CutOptionsSetIncludeDependentBlends>(&result, &m_handle, options, include,
                                                       &result);
}

void Interface::CutOptionsSetMappingsAndMethods(int options, const Array<int>& mappings,
                                                const Array<int>& methods, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCutOptions, options, result)) return;
  CallSlot<slots::CutOptionsSetMappingsAndMethods>(&result, &m_handle, options, mappings, methods,
                                                   &result);
}

void Interface::CutOptionsSetReportMethods(int options, bool report, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeCutOptions, options, result)) return;
  CallSlot<slots::CutOptionsSetReportMethods>(&result, &m_handle, options, report, &result);
}

void Interface::OptionSetFindCoplaxisReferences(const Array<int>& references, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindCoplaxisReferences>(&result, &m_handle, references, &result);
}

int Interface::OptionGetFindCoplaxisReferences(Array<int>* references, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindCoplaxisReferences>(&result, &m_handle, references, &result);
}

void Interface::OptionSetFindEntitiesToExclude(const Array<Array<int>>& entities,
                                               ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindEntitiesToExclude>(&result, &m_handle, entities, &result);
}

void Interface::OptionGetFindEntitiesToExclude(Array<Array<int>>& entities, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionGetFindEntitiesToExclude>(&result, &m_handle, entities, &result);
}

void Interface::OptionSetFindVirtualGeoms(bool useAll, const Array<int>* references,
                                          ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindVirtualGeoms>(&result, &m_handle, useAll, references, &result);
}

bool Interface::OptionGetFindVirtualGeoms(Array<int>* references, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindVirtualGeoms>(&result, &m_handle, references, &result);
}

bool Interface::OptionGetConfigureRuleBehaviour(ConfigureRuleBehaviourType type,
                                                ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureRuleBehaviour>(&result, &m_handle, type, &result);
}

void Interface::OptionSetConfigureRuleBehaviour(ConfigureRuleBehaviourType type, bool value,
                                                ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureRuleBehaviour>(&result, &m_handle, type, value, &result);
}

void Interface::OptionSetFindPrinciplePlanes(const Array<int>& references, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindPrinciplePlanes>(&result, &m_handle, references, &result);
}

int Interface::OptionGetFindPrinciplePlanes(Array<int>* references, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindPrinciplePlanes>(&result, &m_handle, references, &result);
}

void Interface::SetClashCallback(ClashCallback callback, void* userData, const char* name,
                                 ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::SetClashCallback>(&result, &m_handle, callback, userData, name, &result);
}

void Interface::SetComplexProceduralFeatureCallbacks(
    ComplexFeatureProcedureRemoveCallback remove, ComplexFeatureProcedureRecreateCallback recreate,
    ComplexFeaturePriorityCallback priority, ComplexFeatureConstructionCallback construction,
    ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::SetComplexProceduralFeatureCallbacks>(&result, &m_handle, remove, recreate,
                                                        priority, construction, &result);
}

void Interface::SetConnectorAxisType(ConnectorAxisType type, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::SetConnectorAxisType>(&result, &m_handle, type, &result);
}

void Interface::SetFeaturePostApplyCallback(FeaturePostApplyCallback callback, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::SetFeaturePostApplyCallback>(&result, &m_handle, callback, &result);
}

void Interface::SetFeatureProcedureCallback(FeatureProcedureCallback callback, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::SetFeatureProcedureCallback>(&result, &m_handle, callback, &result);
}

void Interface::SetFeatureRemakeCallback(FeatureRemakeCallback callback, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::SetFeatureRemakeCallback>(&result, &m_handle, callback, &result);
}

void Interface::SetFeatureTransformCallback(FeatureTransformCallback callback, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::SetFeatureTransformCallback>(&result, &m_handle, callback, &result);
}

void Interface::SetReplaceToolBodyCallback(ReplaceToolBodyCallback callback, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::SetReplaceToolBodyCallback>(&result, &m_handle, callback, &result);
}

void Interface::SetRigidProceduralFeatureRemoveRecreateCallbacks(
    RigidFeatureProcedureRemoveCallback remove, RigidFeatureProcedureRecreateCallback recreate,
    ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::SetRigidProceduralFeatureRemoveRecreateCallbacks>(&result, &m_handle, remove,
                                                                    recreate, &result);
}

void Interface::SetSurfaceExtensionCallback(SurfaceExtensionCallback callback, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::SetSurfaceExtensionCallback>(&result, &m_handle, callback, &result);
}

void Interface::SetTaggedEntityId(int tag, int id, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::SetTaggedEntityId>(&result, this, tag, id, &result);
}

UpdateStatus Interface::Update(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::Update>(&result, &m_handle, &result);
}

int Interface::CreateMark(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateMark>(&result, &m_handle, &result);
}

void Interface::RollToMark(int mark, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::RollToMark>(&result, &m_handle, mark, &result);
}

}  // namespace ZEM
