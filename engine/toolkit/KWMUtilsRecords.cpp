// Blend identification results and edge-offset arrays.
#include <lithocore/lx.h>

#include <cstring>

#include "toolkit/KWMBlendIdentifyResult.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// Keeps a blend identification result as the toolkit's own record plus chains and per-face
// details, and makes deep copies of edge-offset arrays. Initialising only zeroes the record, so
// one that has been filled must go through FreeBlendIdentifyResult first.
void KWMUtils::InitResultRecord(KWMBlendIdentifyResult& result) {
  result.m_record = KWM_FACE_identify_blends_r_s{};
  result.m_chains.clear();
  result.m_details.clear();
}

void KWMUtils::BlendResultAppendChain(KWMBlendIdentifyResult& result, std::vector<int32_t> faces,
                                      std::vector<int32_t> details) {
  // Faces beyond the end of details stay in the chain without a detail, and a face already in the
  // map keeps its earlier one. The loop has to precede the move, which empties faces.
  for (size_t i = 0; i < faces.size() && i < details.size(); ++i)
    result.m_details.emplace(faces[i], details[i]);
  result.m_chains.push_back(std::move(faces));
}

void KWMUtils::FreeBlendIdentifyResult(KWMBlendIdentifyResult& result) {
  KWM_FACE_identify_blends_r_f(&result.m_record);
  // Zeroed after the release, so no freed pointers remain and a repeated call passes an empty
  // record.
  result.m_record = KWM_FACE_identify_blends_r_s{};
  result.m_details.clear();
  result.m_chains.clear();
}

void KWMUtils::CopyEdgeOffsetArray(KWMEdgeOffsetArray& out, const KWMEdgeOffsetArray& source) {
  out.count = source.count;
  out.records = nullptr;
  if (source.count < 1 || !source.records) return;
  void* block = nullptr;
  if (LX_MEMORY_alloc(static_cast<int>(source.count * sizeof(KWM_edge_offset_s)), &block) != 0 ||
      !block) {
    out.count = 0;
    return;
  }
  out.records = static_cast<KWM_edge_offset_s*>(block);
  for (int32_t i = 0; i < source.count; ++i) {
    KWM_edge_offset_s& copy = out.records[i];
    copy = source.records[i];
    // Cleared at once, so no copy shares the source's array if the steps below stop early.
    copy.values = nullptr;
    if (copy.n_values < 1 || !source.records[i].values) {
      copy.n_values = copy.n_values < 1 ? 0 : copy.n_values;
      if (!source.records[i].values) copy.n_values = 0;
      continue;
    }
    void* values = nullptr;
    if (LX_MEMORY_alloc(static_cast<int>(copy.n_values * sizeof(int)), &values) != 0 || !values) {
      // The entry survives without values and the loop goes on.
      copy.n_values = 0;
      continue;
    }
    std::memcpy(values, source.records[i].values, copy.n_values * sizeof(int));
    copy.values = static_cast<int*>(values);
  }
}

}  // namespace ZEMUNIT015
