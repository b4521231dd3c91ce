// The host's calls that delete faces, edges, marks and objects, edit blends, chamfers, offsets
// and features in one shot, shell and taper, paste, reorder and replace faces, keep persistent
// data, and fill the options of those edits. With argument checking on, an option object's tag
// passes table A's kind check first, and a face replacement's lists are checked against each
// other and against the options' face flags.
#include <zem/Interface.h>
#include <zem/Slots.h>

#include "KindCheck.h"
#include "SlotCall.h"

namespace ZEM {

using detail::CallSlot;
using detail::Checked;

void Interface::DeleteEntityHandle(int handleTag, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DeleteEntityHandle>(&result, &m_handle, handleTag, &result);
}

void Interface::DeleteFaces(const Array<int>& faces, int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFaces>(&result, &m_handle, faces, options, &result);
}

bool Interface::DeleteFacesOptionsGetAllowNegated(int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return false;
  return CallSlot<slots::DeleteFacesOptionsGetAllowNegated>(&result, &m_handle, options, &result);
}

void Interface::DeleteFacesOptionsGetBlendCaps(int options, Array<BlendCapData>& caps,
                                               ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsGetBlendCaps>(&result, &m_handle, options, caps, &result);
}

int Interface::DeleteFacesOptionsGetBlendData(int options, Array<BlendData>* data,
                                              ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return 0;
  return CallSlot<slots::DeleteFacesOptionsGetBlendData>(&result, &m_handle, options, data,
                                                         &result);
}

int Interface::DeleteFacesOptionsGetBlendFaces(int options, Array<int>& faces, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return 0;
  return CallSlot<slots::DeleteFacesOptionsGetBlendFaces>(&result, &m_handle, options, faces,
                                                          &result);
}

BlendRecognitionMethod Interface::DeleteFacesOptionsGetBlendRecognitionMethod(int options,
                                                                              ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result))
    return BlendRecognitionMethod();
  return CallSlot<slots::DeleteFacesOptionsGetBlendRecognitionMethod>(&result, &m_handle, options,
                                                                      &result);
}

int Interface::DeleteFacesOptionsGetCappingSurfaces(int options, Array<int>& surfaces,
                                                    Array<Array<int>>& cappedFaces,
                                                    ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return 0;
  return CallSlot<slots::DeleteFacesOptionsGetCappingSurfaces>(&result, &m_handle, options,
                                                               surfaces, cappedFaces, &result);
}

DeleteFacesOptionsHealAction Interface::DeleteFacesOptionsGetHealAction(int options,
                                                                        ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result))
    return DeleteFacesOptionsHealAction();
  return CallSlot<slots::DeleteFacesOptionsGetHealAction>(&result, &m_handle, options, &result);
}

void Interface::DeleteProfileEdges(const Array<int>& edges, int options, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DeleteProfileEdges>(&result, &m_handle, edges, options, &result);
}

DeleteProfileEdgesOptionsHealAction Interface::DeleteProfileEdgesOptionsGetHealAction(
    int options, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::DeleteProfileEdgesOptionsGetHealAction>(&result, &m_handle, options,
                                                                 &result);
}

bool Interface::DeleteProfileEdgesOptionsGetIncludeDependentBlends(int options,
                                                                   ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::DeleteProfileEdgesOptionsGetIncludeDependentBlends>(&result, &m_handle,
                                                                             options, &result);
}

void Interface::DeleteProfileEdgesOptionsSetHealAction(int options,
                                                       DeleteProfileEdgesOptionsHealAction value,
                                                       ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DeleteProfileEdgesOptionsSetHealAction>(&result, &m_handle, options, value,
                                                          &result);
}

void Interface::DeleteProfileEdgesOptionsSetIncludeDependentBlends(int options, bool value,
                                                                   ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DeleteProfileEdgesOptionsSetIncludeDependentBlends>(&result, &m_handle, options,
                                                                      value, &result);
}

bool Interface::DeleteFacesOptionsGetIncludeDependentBlends(int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return false;
  return CallSlot<slots::DeleteFacesOptionsGetIncludeDependentBlends>(&result, &m_handle, options,
                                                                      &result);
}

void Interface::DeleteFacesOptionsGetMappings(int options, Array<int>& mappings,
                                              Array<int>& methods, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsGetMappings>(&result, &m_handle, options, mappings, methods,
                                                 &result);
}

bool Interface::DeleteFacesOptionsGetReportMethods(int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return false;
  return CallSlot<slots::DeleteFacesOptionsGetReportMethods>(&result, &m_handle, options, &result);
}

void Interface::DeleteFacesOptionsSetAllowNegated(int options, bool value, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsSetAllowNegated>(&result, &m_handle, options, value, &result);
}

void Interface::DeleteFacesOptionsSetBlendCaps(int options, const Array<BlendCapData>& caps,
                                               ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsSetBlendCaps>(&result, &m_handle, options, caps, &result);
}

void Interface::DeleteFacesOptionsSetBlendData(int options, const Array<BlendData>& data,
                                               ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsSetBlendData>(&result, &m_handle, options, data, &result);
}

void Interface::DeleteFacesOptionsSetBlendFaces(int options, const Array<int>& faces,
                                                ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsSetBlendFaces>(&result, &m_handle, options, faces, &result);
}

void Interface::DeleteFacesOptionsSetBlendRecognitionMethod(int options,
                                                            BlendRecognitionMethod value,
                                                            ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsSetBlendRecognitionMethod>(&result, &m_handle, options, value,
                                                               &result);
}

void Interface::DeleteFacesOptionsSetCappingSurfaces(int options, const Array<int>& surfaces,
                                                     const Array<Array<int>>& cappedFaces,
                                                     ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsSetCappingSurfaces>(&result, &m_handle, options, surfaces,
                                                        cappedFaces, &result);
}

void Interface::DeleteFacesOptionsSetHealActionFirstSlot(int options,
                                                         DeleteFacesOptionsHealAction value,
                                                         ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsSetHealActionFirstSlot>(&result, &m_handle, options, value,
                                                            &result);
}

void Interface::DeleteFacesOptionsSetHealAction(int options, DeleteFacesOptionsHealAction value,
                                                ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsSetHealAction>(&result, &m_handle, options, value, &result);
}

void Interface::DeleteFacesOptionsSetIncludeDependentBlends(int options, bool value,
                                                            ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsSetIncludeDependentBlends>(&result, &m_handle, options, value,
                                                               &result);
}

void Interface::DeleteFacesOptionsSetMappings(int options, const Array<int>& mappings,
                                              const Array<int>& methods, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsSetMappings>(&result, &m_handle, options, mappings, methods,
                                                 &result);
}

void Interface::DeleteFacesOptionsSetReportMethods(int options, bool value, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeDeleteFacesOptions, options, result)) return;
  CallSlot<slots::DeleteFacesOptionsSetReportMethods>(&result, &m_handle, options, value, &result);
}

void Interface::DeleteLaminarEdgeControls(const Array<int>& entities, const void* unread,
                                          ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DeleteLaminarEdgeControls>(&result, &m_handle, entities, unread, &result);
}

void Interface::DeleteMark(int mark, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DeleteMark>(&result, &m_handle, mark, &result);
}

void Interface::DestroyObject(int object, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DestroyObject>(&result, &m_handle, object, &result);
}

void Interface::DestroyUnusedReferences(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DestroyUnusedReferences>(&result, &m_handle, &result);
}

bool Interface::DisjoinBody(int body, const void* disjoinOptions, Array<int>& bodies,
                            ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::DisjoinBody>(&result, &m_handle, body, disjoinOptions, bodies, &result);
}

UpdateStatus Interface::EditBlendRadius(const Array<int>& blends, double radius,
                                        ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::EditBlendRadius>(&result, &m_handle, blends, radius, &result);
}

void Interface::EditChamfers(const Array<Array<ChamferData>>& chains, int options,
                             ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeEditChamfersOptions, options, result)) return;
  CallSlot<slots::EditChamfers>(&result, &m_handle, chains, options, &result);
}

int Interface::EditChamfersOptionsGetChamferFaces(int options, Array<int>& faces,
                                                  ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeEditChamfersOptions, options, result)) return 0;
  return CallSlot<slots::EditChamfersOptionsGetChamferFaces>(&result, &m_handle, options, faces,
                                                             &result);
}

bool Interface::EditChamfersOptionsGetMaintainShell(int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeEditChamfersOptions, options, result)) return false;
  return CallSlot<slots::EditChamfersOptionsGetMaintainShell>(&result, &m_handle, options, &result);
}

int Interface::EditChamfersOptionsGetReblendFaces(int options, Array<int>& faces,
                                                  ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeEditChamfersOptions, options, result)) return 0;
  return CallSlot<slots::EditChamfersOptionsGetReblendFaces>(&result, &m_handle, options, faces,
                                                             &result);
}

void Interface::EditChamfersOptionsSetChamferFaces(int options, const Array<int>& faces,
                                                   ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeEditChamfersOptions, options, result)) return;
  CallSlot<slots::EditChamfersOptionsSetChamferFaces>(&result, &m_handle, options, faces, &result);
}

void Interface::EditChamfersOptionsSetMaintainShell(int options, bool value, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeEditChamfersOptions, options, result)) return;
  CallSlot<slots::EditChamfersOptionsSetMaintainShell>(&result, &m_handle, options, value, &result);
}

void Interface::EditChamfersOptionsSetReblendFaces(int options, const Array<int>& faces,
                                                   ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeEditChamfersOptions, options, result)) return;
  CallSlot<slots::EditChamfersOptionsSetReblendFaces>(&result, &m_handle, options, faces, &result);
}

void Interface::EditFeatureRecreate(int feature, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::EditFeatureRecreate>(&result, &m_handle, feature, &result);
}

UpdateStatus Interface::EditOffsetFaces(const Array<int>& faces, double distance, bool flag,
                                        ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::EditOffsetFaces>(&result, &m_handle, faces, distance, flag, &result);
}

void Interface::ShellBody(double thickness, int body, int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeShellOptions, options, result)) return;
  CallSlot<slots::ShellBody>(&result, &m_handle, thickness, body, options, &result);
}

void Interface::ShellOptionsSetLocalFaces(int options, const Array<int>& faces, int localFaceType,
                                          ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeShellOptions, options, result)) return;
  CallSlot<slots::ShellOptionsSetLocalFaces>(&result, &m_handle, options, faces, localFaceType,
                                             &result);
}

void Interface::ShellOptionsSetOffsetInFaces(int options, const Array<int>& faces,
                                             const Array<double>& values, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeShellOptions, options, result)) return;
  CallSlot<slots::ShellOptionsSetOffsetInFaces>(&result, &m_handle, options, faces, values,
                                                &result);
}

void Interface::ShellOptionsSetOffsetOutFaces(int options, const Array<int>& faces,
                                              const Array<double>& values, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeShellOptions, options, result)) return;
  CallSlot<slots::ShellOptionsSetOffsetOutFaces>(&result, &m_handle, options, faces, values,
                                                 &result);
}

void Interface::ShellOptionsSetPierceFaces(int options, const Array<int>& faces,
                                           ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeShellOptions, options, result)) return;
  CallSlot<slots::ShellOptionsSetPierceFaces>(&result, &m_handle, options, faces, &result);
}

void Interface::ShellOptionsSetShellType(int options, ShellType value, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeShellOptions, options, result)) return;
  CallSlot<slots::ShellOptionsSetShellType>(&result, &m_handle, options, value, &result);
}

void Interface::TaperFaces(const Array<int>& faces, const double* direction, double angle,
                           const Array<Array<int>>& faceSets, int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperFaces>(&result, &m_handle, faces, direction, angle, faceSets, options,
                              &result);
}

StepFaceType Interface::TaperOptionsGetBoundaryStepFaceType(int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return StepFaceType();
  return CallSlot<slots::TaperOptionsGetBoundaryStepFaceType>(&result, &m_handle, options, &result);
}

StepFaceType Interface::TaperOptionsGetInternalStepFaceType(int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return StepFaceType();
  return CallSlot<slots::TaperOptionsGetInternalStepFaceType>(&result, &m_handle, options, &result);
}

void Interface::TaperOptionsGetPartingBodyAndEdges(int options, int& body, Array<int>& edges,
                                                   ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsGetPartingBodyAndEdges>(&result, &m_handle, options, body, edges,
                                                      &result);
}

int Interface::TaperOptionsGetRechamferFaces(int options, Array<int>* faces, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return 0;
  return CallSlot<slots::TaperOptionsGetRechamferFaces>(&result, &m_handle, options, faces,
                                                        &result);
}

int Interface::TaperOptionsGetTaperAngles(int options, Array<double>* angles, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return 0;
  return CallSlot<slots::TaperOptionsGetTaperAngles>(&result, &m_handle, options, angles, &result);
}

void Interface::TaperOptionsSetBoundaryStepFaceType(int options, StepFaceType value,
                                                    ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsSetBoundaryStepFaceType>(&result, &m_handle, options, value, &result);
}

void Interface::TaperOptionsSetInternalStepFaceType(int options, StepFaceType value,
                                                    ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsSetInternalStepFaceType>(&result, &m_handle, options, value, &result);
}

void Interface::TaperOptionsSetMaintainShell(int options, bool value, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsSetMaintainShell>(&result, &m_handle, options, value, &result);
}

void Interface::TaperOptionsSetNormalEdges(int options, const Array<int>& edges,
                                           ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsSetNormalEdges>(&result, &m_handle, options, edges, &result);
}

void Interface::TaperOptionsSetPartingBodyAndEdges(int options, int body, const Array<int>& edges,
                                                   ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsSetPartingBodyAndEdges>(&result, &m_handle, options, body, edges,
                                                      &result);
}

void Interface::TaperOptionsSetReblendFaces(int options, const Array<int>& faces,
                                            ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsSetReblendFaces>(&result, &m_handle, options, faces, &result);
}

void Interface::TaperOptionsSetRechamferFaces(int options, const Array<int>& faces,
                                              ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsSetRechamferFaces>(&result, &m_handle, options, faces, &result);
}

void Interface::TaperOptionsSetTaperAngles(int options, const Array<double>& angles,
                                           ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsSetTaperAngles>(&result, &m_handle, options, angles, &result);
}

void Interface::TaperOptionsSetTaperEdges(int options, const Array<int>& edges,
                                          ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsSetTaperEdges>(&result, &m_handle, options, edges, &result);
}

void Interface::TaperOptionsSetTaperLaminarEdgeType(int options, TaperLaminarEdgeType value,
                                                    ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsSetTaperLaminarEdgeType>(&result, &m_handle, options, value, &result);
}

void Interface::TaperOptionsSetTaperMethodType(int options, TaperMethodType value,
                                               ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeTaperOptions, options, result)) return;
  CallSlot<slots::TaperOptionsSetTaperMethodType>(&result, &m_handle, options, value, &result);
}

int Interface::CreateInstance(int tag, const Double4x4& transform, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateInstance>(&result, &m_handle, tag, transform, &result);
}

void Interface::Paste(int tool, int target, int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypePasteOptions, options, result)) return;
  CallSlot<slots::Paste>(&result, &m_handle, tool, target, options, &result);
}

void Interface::PasteOptionsSetPasteType(int options, PasteType value, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypePasteOptions, options, result)) return;
  CallSlot<slots::PasteOptionsSetPasteType>(&result, &m_handle, options, value, &result);
}

void Interface::PasteOptionsSetReblend(int options, bool value, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypePasteOptions, options, result)) return;
  CallSlot<slots::PasteOptionsSetReblend>(&result, &m_handle, options, value, &result);
}

int Interface::RejoinBodies(const Array<int>& bodies, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::RejoinBodies>(&result, &m_handle, bodies, &result);
}

void Interface::RemoveFaceShellPersistentData(int face, int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeRemoveFaceShellPersistentDataOptions, options, result)) return;
  CallSlot<slots::RemoveFaceShellPersistentData>(&result, &m_handle, face, options, &result);
}

void Interface::ReorderBlends(Array<int>& firstFaces, Array<int>& secondFaces, int options,
                              ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReorderBlendsOptions, options, result)) return;
  CallSlot<slots::ReorderBlends>(&result, &m_handle, firstFaces, secondFaces, options, &result);
}

bool Interface::RepairPersistentData(const Array<int>& entities, const void* unread,
                                     Array<int>& repaired, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::RepairPersistentData>(&result, &m_handle, entities, unread, repaired,
                                               &result);
}

void Interface::ReplaceFaces(Array<int>& faces, Array<int>& replacements, Array<int>& values,
                             int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (GetCheckArguments()) {
    // The faces, their replacements and senses go together; face flags, when the options hold
    // any, one per replacement. A tag of 0 replaces without options.
    if (options != 0 && !Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
    int flags = 0;
    if (options != 0) {
      ResultType counted = ResultTypeSuccess;
      flags = CallSlot<slots::ReplaceOptionsGetReplaceFlags, detail::IfMissing::Skip>(
          &counted, &m_handle, options, nullptr, &counted);
    }
    if (faces.GetSize() != replacements.GetSize() || faces.GetSize() != values.GetSize() ||
        (flags > 0 && flags != replacements.GetSize())) {
      result = ResultTypeObjectNotFound;
      return;
    }
  }
  CallSlot<slots::ReplaceFaces>(&result, &m_handle, faces, replacements, values, options, &result);
}

void Interface::ReplaceFacesWithSheet(Array<int>& faces, int sheetBody, int options,
                                      ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceFacesWithSheetOptions, options, result)) return;
  CallSlot<slots::ReplaceFacesWithSheet>(&result, &m_handle, faces, sheetBody, options, &result);
}

bool Interface::RestoreBodyPersistentData(int body, int options, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeRestoreBodyPersistentDataOptions, options, result)) return false;
  return CallSlot<slots::RestoreBodyPersistentData>(&result, &m_handle, body, options, &result);
}

void Interface::ReplaceOptionsGetEdgeData(int options, Array<EdgeChangeData>& data,
                                          ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
  CallSlot<slots::ReplaceOptionsGetEdgeData>(&result, &m_handle, options, data, &result);
}

int Interface::ReplaceOptionsGetRechamferFaces(int options, Array<int>* faces, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return 0;
  return CallSlot<slots::ReplaceOptionsGetRechamferFaces>(&result, &m_handle, options, faces,
                                                          &result);
}

int Interface::ReplaceOptionsGetReplaceFlags(int options, Array<int>* values, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return 0;
  return CallSlot<slots::ReplaceOptionsGetReplaceFlags>(&result, &m_handle, options, values,
                                                        &result);
}

void Interface::ReplaceOptionsSetEdgeData(int options, const Array<EdgeChangeData>& data,
                                          ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
  CallSlot<slots::ReplaceOptionsSetEdgeData>(&result, &m_handle, options, data, &result);
}

void Interface::ReplaceOptionsSetEdges(int options, const Array<int>& edges,
                                       const Array<int>& curves, Array<double>& tolerances,
                                       int edgeUseType, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
  CallSlot<slots::ReplaceOptionsSetEdges>(&result, &m_handle, options, edges, curves, tolerances,
                                          edgeUseType, &result);
}

void Interface::ReplaceOptionsSetHelpEdges(int options, Array<int>& edges,
                                           const Array<Position>& points, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
  CallSlot<slots::ReplaceOptionsSetHelpEdges>(&result, &m_handle, options, edges, points, &result);
}

void Interface::ReplaceOptionsSetMaintainShell(int options, bool value, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
  CallSlot<slots::ReplaceOptionsSetMaintainShell>(&result, &m_handle, options, value, &result);
}

void Interface::ReplaceOptionsSetReblendFaces(int options, Array<int>& faces, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
  CallSlot<slots::ReplaceOptionsSetReblendFaces>(&result, &m_handle, options, faces, &result);
}

void Interface::ReplaceOptionsSetRechamferFaces(int options, const Array<int>& faces,
                                                ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
  CallSlot<slots::ReplaceOptionsSetRechamferFaces>(&result, &m_handle, options, faces, &result);
}

void Interface::ReplaceOptionsSetReplaceFlags(int options, Array<int>& values, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
  CallSlot<slots::ReplaceOptionsSetReplaceFlags>(&result, &m_handle, options, values, &result);
}

void Interface::ReplaceOptionsSetReplaceMergeType(int options, ReplaceMergeType value,
                                                  ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
  CallSlot<slots::ReplaceOptionsSetReplaceMergeType>(&result, &m_handle, options, value, &result);
}

void Interface::ReplaceOptionsSetVertexData(int options, const Array<int>& vertices,
                                            const Array<Position>& positions,
                                            Array<double>& tolerances, ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
  CallSlot<slots::ReplaceOptionsSetVertexData>(&result, &m_handle, options, vertices, positions,
                                               tolerances, &result);
}

void Interface::ReplaceOptionsSetVertexHelpPoints(int options, Array<int>& vertices,
                                                  const Array<Position>& points,
                                                  ResultType& result) {
  result = ResultTypeSuccess;
  if (!Checked(*this, ObjectTypeReplaceOptions, options, result)) return;
  CallSlot<slots::ReplaceOptionsSetVertexHelpPoints>(&result, &m_handle, options, vertices, points,
                                                     &result);
}

}  // namespace ZEM
