/*
 * Matches built faces to the blends they came from and writes them into the unders of those
 * blends. The tracking records are first grouped by source face, then each group goes to the blend
 * with that blend face. FillMissingUnder gets the first try, and ReplaceCoincidentUnder acts only
 * if the faces are still unplaced; both report through the shared done flag. The first group that
 * finds no place ends the work with false.
 */
#include "finders/identify/BuildBlendUndersPostProcess.h"

#include <kwm/kwm.h>

#include "finders/identify/BlendDataUnit.h"
#include "foundation/Assertions.h"
#include "foundation/ZEMBody.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

bool BuildBlendUndersPostProcess::MatchNotchBlendsToMissingUnders() {
  if (m_tracking == nullptr || m_tracking->n_track_records <= 0 ||
      m_tracking->track_records == nullptr)
    return false;
  m_blendIndex.clear();
  // If two blends share a blend face, the later position wins.
  for (size_t i = 0; i < m_blends.size(); ++i)
    m_blendIndex[m_blends[i].GetBlendFace()] = static_cast<int>(i);
  for (int i = 0; i < m_tracking->n_track_records; ++i) {
    const KWM_ENTITY_track_record_r_s& record = m_tracking->track_records[i];
    // Only one-to-one creations are used; other records are passed over and not treated as errors.
    if (record.track != KWM_track_created_from_c || record.n_sources != 1 ||
        record.n_products != 1 || record.sources == nullptr || record.products == nullptr)
      continue;
    // A blend face can have several built faces, one per record, and they stay together as one
    // under set: records 7 to 30 and 7 to 31 give the entry {30, 31} for 7.
    m_builtFaces[record.sources[0]].push_back(record.products[0]);
  }
  for (const auto& [source, faces] : m_builtFaces) {
    const auto found = m_blendIndex.find(source);
    if (!Assertions::Check(found != m_blendIndex.end(), "a built under tracked from a blend"))
      return false;
    bool done = false;
    FillMissingUnder(found->second, faces, done);
    ReplaceCoincidentUnder(found->second, faces, done);
    if (!Assertions::Check(done, "a built under placed in its blend")) return false;
  }
  return true;
}

void BuildBlendUndersPostProcess::FillMissingUnder(int position, const std::vector<int32_t>& faces,
                                                   bool& done) {
  if (position < 0 || done) return;
  BlendDataUnit& blend = m_blends[position];
  std::vector<std::vector<int32_t>> sets = blend.GetBlendUnders();
  for (std::vector<int32_t>& set : sets) {
    // Only the first missing set is filled: {{12}, {0}} with faces {30, 31} becomes {{12}, {30,
    // 31}}.
    if (set.size() == 1 && set[0] == 0) {
      set = faces;
      done = true;
      break;
    }
  }
  // The sets are a local copy, so the change reaches the blend only through this call.
  if (done) blend.SetBlendUnders(sets);
}

void BuildBlendUndersPostProcess::ReplaceCoincidentUnder(int position,
                                                         const std::vector<int32_t>& faces,
                                                         bool& done) {
  if (position < 0 || done || faces.empty()) return;
  // The first built face stands for the whole group when looking for the real face.
  const std::set<int32_t> coincident = FindCoincidentFacesOnRealBody(faces.front());
  if (coincident.empty()) return;
  BlendDataUnit& blend = m_blends[position];
  std::vector<std::vector<int32_t>> sets = blend.GetBlendUnders();
  for (std::vector<int32_t>& set : sets) {
    bool holds = false;
    for (int32_t face : set) holds = holds || coincident.count(face) != 0;
    if (holds) {
      set = faces;
      done = true;
      break;
    }
  }
  if (done) blend.SetBlendUnders(sets);
}

std::set<int32_t> BuildBlendUndersPostProcess::FindCoincidentFacesOnRealBody(int32_t face) const {
  const ZEMBody owner = ZEMBody::FromEntity(face);
  const ZEMBody real = ResolveConstructionBody(owner, m_version, nullptr, nullptr);
  std::set<int32_t> result;
  // An owner that resolves to itself has no separate real body to search; the empty set makes the
  // caller leave the blend as it is.
  if (!Assertions::Check(real.GetTag() != owner.GetTag(), "a built under on a construction body"))
    return result;
  std::vector<int32_t> coincident;
  KWMUtils::FaceAskCoincident(m_version, face, &coincident, nullptr);
  // Coincident faces on other bodies, the construction body included, are dropped.
  for (int32_t other : coincident)
    if (GetOwningBodyTag(other) == real.GetTag()) result.insert(other);
  return result;
}

}  // namespace ZEMUNIT015
