/*
 * Completes chains of notch blends with unders built by the toolkit, labels their faces as blends
 * and tracks the construction body this leaves behind. LabelNotches drives the work:
 * BuildBlendUnders must run first because it completes the chain's data, which the labels and
 * GetVirtualUnderBody then read. LabelNotches lists a body only after every label of its chain
 * succeeded, and Clear, which the destructor also runs, deletes what is listed.
 */
#include "finders/identify/TemporaryNotchBlendLabelManager.h"

#include <kwm/kwm.h>

#include <algorithm>

#include "edits/ModelStageTimer.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/BuildBlendUndersPostProcess.h"
#include "foundation/Assertions.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kLabelNotchesStage = 220;
constexpr int kBuildUndersStage = 221;

}  // namespace

// The interaction must outlive this object, because deleting the bodies reads the version through
// the stored pointer.
TemporaryNotchBlendLabelManager::~TemporaryNotchBlendLabelManager() { Clear(); }

void TemporaryNotchBlendLabelManager::Clear() {
  for (int32_t tag : m_bodies) {
    ZEMBody body(tag);
    Assertions::Check(body.Delete(m_interaction->GetVersion()),
                      "a temporary notch-blend body could not be deleted");
  }
  m_bodies.clear();
}

bool TemporaryNotchBlendLabelManager::ContainsBody(int32_t body) const {
  return std::find(m_bodies.begin(), m_bodies.end(), body) != m_bodies.end();
}

bool TemporaryNotchBlendLabelManager::LabelNotches(std::vector<BlendDataUnit>& chain) {
  if (!BuildBlendUnders(chain)) return false;
  bool labelled = true;
  for (const BlendDataUnit& blend : chain) {
    KWM_blend_data_s record{};
    blend.PopulateKWMBlendStruct(record);
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    {
      ModelStageTimer timer(m_interaction, kLabelNotchesStage);
      KWMUtils::FaceSetBlend(m_interaction->GetVersion(), blend.GetBlendFace(), record, code);
    }
    // Released before the result is checked, so that the break on a failed label does not leak the
    // record's memory.
    BlendDataUnit::ReleaseAllocatedMemory(record);
    if (!Assertions::Check(code == ZEM::ResultTypeSuccess, "a notch blend labelled")) {
      labelled = false;
      break;
    }
  }
  // Looked up even when a label failed, since the body then has to be deleted here instead of
  // being listed.
  const int32_t body = GetVirtualUnderBody(chain);
  if (labelled && body != 0) {
    m_bodies.push_back(body);
    return true;
  }
  // Not listed, so gone at once.
  if (body != 0) ZEMBody(body).Delete(m_interaction->GetVersion());
  return false;
}

bool TemporaryNotchBlendLabelManager::BuildBlendUnders(std::vector<BlendDataUnit>& chain) {
  std::vector<int> faces;
  // Each record holds allocated memory from PopulateKWMBlendStruct until the loop at the end
  // releases it, so a return added in between would leak.
  std::vector<KWM_blend_data_s> records(chain.size(), KWM_blend_data_s{});
  for (size_t i = 0; i < chain.size(); ++i) {
    faces.push_back(chain[i].GetBlendFace());
    chain[i].PopulateKWMBlendStruct(records[i]);
  }
  KWM_FACE_make_blend_unders_o_s options{1, 0};
  int count = 0;
  int* built = nullptr;
  KWM_ENTITY_track_r_s tracking{};
  int32_t error = 0;
  {
    ModelStageTimer timer(m_interaction, kBuildUndersStage);
    error = KWMUtils::FaceMakeBlendUnders(m_interaction->GetVersion(),
                                          static_cast<int32_t>(faces.size()), faces.data(),
                                          records.data(), &options, &count, &built, &tracking);
  }
  bool matched = false;
  if (Assertions::Check(error == 0, "the unders of notch blends built")) {
    // The matching works from the tracking data and must finish before that data is freed below.
    // The built array itself is not read, only freed.
    BuildBlendUndersPostProcess post(m_interaction->GetVersion(), chain, &tracking);
    matched = post.MatchNotchBlendsToMissingUnders();
  }
  if (built != nullptr) LXUtils::MemoryFree(built);
  KWM_ENTITY_track_r_f(&tracking);
  for (KWM_blend_data_s& record : records) BlendDataUnit::ReleaseAllocatedMemory(record);
  return matched;
}

int32_t TemporaryNotchBlendLabelManager::GetVirtualUnderBody(
    const std::vector<BlendDataUnit>& chain) const {
  if (!Assertions::Check(!chain.empty(), "a chain of notch blends")) return 0;
  // Only the first blend is asked, so one body stands for the whole chain. The construction test
  // keeps an ordinary model body from being listed and later deleted by Clear.
  const ZEMBody body = ZEMBody::FromEntity(chain.front().GetNotchBlendVirtualUnder());
  if (body.IsValid() && body.IsConstruction(m_interaction->GetVersion())) return body.GetTag();
  Assertions::Check(false, "the virtual under of a notch chain on a construction body");
  return 0;
}

}  // namespace ZEMUNIT015
