/*
 * Turns the blends into toolkit records, has the toolkit build their missing unders, and puts the
 * built faces back into the blends through BuildBlendUndersPostProcess. Faces and records run in
 * parallel, so entry i of both describes blend i.
 */
#include "finders/identify/BuildBlendUnders.h"

#include <kwm/kwm.h>

#include "edits/Model.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/BuildBlendUndersPostProcess.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

ZEM::ResultType DoBuildBlendUnders(Interaction& session, std::vector<BlendDataUnit>& blends) {
  std::vector<int> faces;
  std::vector<KWM_blend_data_s> records(blends.size(), KWM_blend_data_s{});
  for (size_t i = 0; i < blends.size(); ++i) {
    blends[i].PopulateKWMBlendStruct(records[i]);
    faces.push_back(blends[i].GetBlendFace());
  }
  KWM_FACE_make_blend_unders_o_s options{1, 0};
  int count = 0;
  int* built = nullptr;
  KWM_ENTITY_track_r_s tracking{};
  ZEM::ResultType result = KWMUtils::ResultFromKWMError(Model::FaceMakeBlendUnders(
      &session, static_cast<int>(faces.size()), faces.data(), records.data(), &options, &count,
      &built, &tracking, true, nullptr));
  if (result == ZEM::ResultTypeSuccess) {
    // The post-processor reads the tracking through a pointer, so it must finish before the
    // tracking is freed below. It also returns false when nothing was tracked, which turns a
    // successful build into a failure.
    BuildBlendUndersPostProcess post(session.GetVersion(), blends, &tracking);
    if (!Assertions::Check(post.MatchNotchBlendsToMissingUnders(), "built unders placed"))
      result = ZEM::ResultTypeFailure;
  }
  // Cleanup runs after success and failure alike, which is why the result is carried down here
  // instead of being returned early.
  for (KWM_blend_data_s& record : records) BlendDataUnit::ReleaseAllocatedMemory(record);
  if (built != nullptr) session.GetLXUtils().MemoryFree(built);
  KWM_ENTITY_track_r_f(&tracking);
  return result;
}

}  // namespace ZEMUNIT015
