#include "edits/FaceEditDrivers.h"

#include <algorithm>
#include <memory>

#include "edits/CopyOptions.h"
#include "edits/CreateOffsetOptions.h"
#include "edits/MakeOffsetOptions.h"
#include "foundation/RunPartitionMarkedPair.h"
#include "edits/CutOptions.h"
#include "edits/DeleteFacesOptions.h"
#include "edits/Model.h"
#include "edits/TaperOptions.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChainArray.h"
#include "finders/identify/ChamferChainArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/identify/TemporaryNotchBlendLabelManager.h"
#include "finders/patterns/NotchBlendFinder.h"
#include "foundation/Dir.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// A toolkit tracking result that is released however the driver leaves.
struct TrackingResult {
  KWM_ENTITY_track_r_s record{};
  ~TrackingResult() { KWM_ENTITY_track_r_f(&record); }
};

// Steps shared by copy and cut: the call, then the instance of the new body.
template <class Call>
ZEM::ResultType MakeBodyAndInstance(Interaction* session, Instance** instance, Call call) {
  if (instance != nullptr) *instance = nullptr;
  TrackingResult tracking;
  int body = 0;
  ZEM::ResultType result = KWMUtils::ResultFromKWMError(call(&body, &tracking.record));
  if (body == 0) return ZEM::ResultTypeFailure;
  if (result != ZEM::ResultTypeSuccess) return result;
  double matrix[16];
  Xform::ToMatrix4x4(Xform::Identity(), matrix);
  double rows[4][4];
  std::copy(matrix, matrix + 16, &rows[0][0]);
  Instance* made = Instance::Create(session, ZEMBody(body), rows);
  if (made == nullptr) return ZEM::ResultTypeFailure;
  if (instance != nullptr) *instance = made;
  return result;
}

// Labels notch blends among the faces that border the rest of the body, through a cache that
// holds the label manager while it asks.
void LabelBoundaryNotchBlends(Interaction* session, const std::vector<int32_t>& faces,
                              const std::vector<int32_t>& blendFaces,
                              TemporaryNotchBlendLabelManager& labels) {
  ModelDataCache* cache = session->GetModelDataCache(false);
  const bool temporary = cache == nullptr;
  if (temporary) cache = session->MakeModelDataCache(false, false);
  if (cache == nullptr) return;
  cache->SetTemporaryNotchBlendLabelManager(&labels);
  std::vector<int32_t> boundary;
  session->GetLXUtils().FacesAskBoundaryFaces(faces, boundary);
  std::vector<int32_t> blends = blendFaces;
  SubtractSortedIntArray(boundary, blends);
  if (!boundary.empty()) {
    std::vector<int32_t> found;
    cache->EntityIsBlend(boundary, found);
  }
  cache->SetTemporaryNotchBlendLabelManager(nullptr);
  if (temporary) session->DeleteModelDataCache(cache);
}

}  // namespace

ZEM::ResultType DoCopyFaces(Interaction* session, const std::vector<int32_t>& faces, int word,
                            CopyOptions& options, Instance** instance) {
  KWM_FACE_copy_o_s record = options.GetOptions();
  record.word = word;
  std::vector<int32_t> input = faces;
  return MakeBodyAndInstance(session, instance, [&](int* body, KWM_ENTITY_track_r_s* tracking) {
    return Model::FaceCopy(session, static_cast<int>(input.size()), input.data(), &record, body,
                           tracking, true, nullptr);
  });
}

ZEM::ResultType DoCutFaces(Interaction* session, const std::vector<int32_t>& faces, int32_t tag,
                           CutOptions& options, Instance** instance) {
  KWM_FACE_cut_o_s record = options.GetOptions();
  record.tag = tag;
  std::vector<int32_t> input = faces;
  return MakeBodyAndInstance(session, instance, [&](int* body, KWM_ENTITY_track_r_s* tracking) {
    return Model::FaceCut(session, static_cast<int>(input.size()), input.data(), &record, body,
                          tracking, true, nullptr);
  });
}

ZEM::ResultType DoDeleteFaces(Interaction* session, const std::vector<int32_t>& faces,
                              DeleteFacesOptions& options) {
  const std::vector<int32_t>& blendFaces = options.GetBlendFaces();
  std::vector<KWM_blend_delete_caps_s> caps;
  options.GetBlendCaps(caps);
  for (const KWM_blend_delete_caps_s& cap : caps)
    if (std::find(blendFaces.begin(), blendFaces.end(), cap.blend_face) == blendFaces.end())
      return ZEM::ResultTypeInconsistentFeatureData;
  KWM_FACE_delete_o_s record{};
  record.format = DeleteFacesOptions::kRecordVersion;
  record.allow_negated = KWM_allow_negated_no_c;
  record.report_methods = KWM_report_methods_no_c;
  record.heal_token = KWM_heal_auto_c;
  record.dependent_blends = 1;
  options.GetOptions(record);
  TrackingResult tracking;
  int code = 0;
  {
    TemporaryNotchBlendLabelManager labels(*session);
    if (options.GetBlendRecognitionMethod() == ZEM::BlendRecognitionMethodInferConsumedUnders)
      LabelBoundaryNotchBlends(session, faces, blendFaces, labels);
    std::vector<int32_t> input = faces;
    code = Model::FaceDelete(session, static_cast<int>(input.size()), input.data(), &record,
                             &tracking.record, true, nullptr);
    DeleteFacesOptions::DestroyKWMOptionsData(record);
  }
  return KWMUtils::ResultFromKWMError(code);
}

ZEM::ResultType DoTaperFaces(Interaction* session, const std::vector<int32_t>& faces,
                             const std::vector<std::vector<int32_t>>& edges, double angle,
                             const double direction[3], TaperOptions* options) {
  LaminarEdgeControlDataUnitArray laminarControls;
  ReblendChainArray reblendChains;
  OffsetDataArray offsets;
  ChamferChainArray chamferChains;
  CoincidentControlDataArray coincidentControls;
  if (options != nullptr) {
    reblendChains.FindAndAddReblendChainData(session->GetVersion(), options->GetReblendFaces());
    if (options->GetMaintainShell()) {
      offsets.FindAndAddOffsetData(session, options->GetReblendFaces());
      offsets.FindAndAddOffsetData(session, options->GetRechamferFaces());
      offsets.FindAndAddOffsetData(session, faces);
    }
  }
  FaceChanger changer(session, false, nullptr, reblendChains, offsets, chamferChains,
                      laminarControls, coincidentControls, ZEM::StepFaceOff, ZEM::StepFaceOff,
                      false);
  const Dir axis(direction[0], direction[1], direction[2]);
  if (options != nullptr) {
    changer.SetupTaperFacesWithAngle(faces, edges, angle, axis, *options);
  } else {
    // No options: the toolkit's default record, nothing to blend or chamfer again.
    TaperOptions* defaults = new TaperOptions(nullptr);
    changer.SetupTaperFacesWithAngle(faces, edges, angle, axis, *defaults);
    defaults->Destroy();
  }
  KWM_ENTITY_track_r_s tracking{};
  const int code = changer.CallFaceChange(nullptr, &tracking, nullptr, nullptr, nullptr);
  KWM_ENTITY_track_r_f(&tracking);
  return code != 0 ? ZEM::ResultTypeFailure : ZEM::ResultTypeSuccess;
}

ZEM::ResultType DoCreateOffsetFaces(Interaction* session,
                                    const std::vector<std::vector<int32_t>>& faceSets,
                                    const std::vector<std::vector<int32_t>>& baseFaceSets,
                                    const std::vector<double>& offsets,
                                    CreateOffsetOptions& options) {
  LaminarEdgeControlDataUnitArray laminarControls;
  ReblendChainArray reblendChains;
  OffsetDataArray offsetData;
  ChamferChainArray chamferChains;
  CoincidentControlDataArray coincidentControls;
  std::vector<int32_t> reblendFaces;
  options.GetReblendFaces(&reblendFaces);
  reblendChains.FindAndAddReblendChainData(session->GetVersion(), reblendFaces);
  FaceChanger changer(session, false, nullptr, reblendChains, offsetData, chamferChains,
                      laminarControls, coincidentControls, ZEM::StepFaceOff, ZEM::StepFaceOff,
                      false);
  // The face change decides the result; the set-up's own answer is not consulted.
  changer.SetupCreateOffsetFaces(faceSets, baseFaceSets, offsets, options, false);
  KWM_ENTITY_track_r_s tracking{};
  const int code = changer.CallFaceChange(nullptr, &tracking, nullptr, nullptr, nullptr);
  KWM_ENTITY_track_r_f(&tracking);
  return code != 0 ? ZEM::ResultTypeFailure : ZEM::ResultTypeSuccess;
}

ZEM::ResultType DoMakeOffset(Interaction* session, int32_t body,
                             const std::vector<std::vector<int32_t>>& faceSets,
                             const std::vector<std::vector<int32_t>>& secondFaceSets,
                             const std::vector<double>& offsets, MakeOffsetOptions& options) {
  for (const auto* sets : {&faceSets, &secondFaceSets})
    for (const std::vector<int32_t>& set : *sets)
      for (int32_t face : set)
        if (session->FaceIsLayerFace(face)) return ZEM::ResultTypeObjectNotFound;
  const size_t n = faceSets.size();
  std::vector<int32_t> alignments;
  options.GetAlignments(&alignments);
  if (alignments.empty()) alignments.assign(n, KWM_alignment_opposed_c);
  if (alignments.size() != n) return ZEM::ResultTypeObjectNotFound;
  ZEM::Array<ZEM::OffsetDominanceType> dominances;
  options.GetOffsetDominances(&dominances);
  std::vector<int32_t> tokens;
  if (dominances.GetSize() == 0) {
    tokens.assign(n, KWM_offset_none_c);
  } else if (static_cast<size_t>(dominances.GetSize()) == n) {
    for (int i = 0; i < dominances.GetSize(); ++i)
      tokens.push_back(MakeOffsetOptions::DominanceToken(dominances[i]));
  } else {
    return ZEM::ResultTypeObjectNotFound;
  }
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  RunPartitionMarkedPair(ZEMBody(body), session->GetVersion(), faceSets, secondFaceSets, offsets,
                         tokens, session->GetModellingTolerance(), options.GetMaxDeviation(),
                         alignments, result);
  return result;
}

}  // namespace ZEMUNIT015
