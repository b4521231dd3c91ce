// The result of one blend identification: the toolkit's result record (released only through
// the toolkit's release call), the chains kept and each face's detail value. It owns the
// toolkit record, so it is neither copied nor moved.
#pragma once

#include <kwm/kwm.h>

#include <cstdint>
#include <map>
#include <vector>

namespace ZEMUNIT015 {

class KWMBlendIdentifyResult {
 public:
  KWMBlendIdentifyResult() = default;
  ~KWMBlendIdentifyResult();
  KWMBlendIdentifyResult(const KWMBlendIdentifyResult&) = delete;
  KWMBlendIdentifyResult& operator=(const KWMBlendIdentifyResult&) = delete;

  KWM_FACE_identify_blends_r_s m_record{};
  std::vector<std::vector<int32_t>> m_chains;
  std::map<int32_t, int32_t> m_details;
};

// What the toolkit answers for an entity's edge offsets: a count and that many records in
// kernel memory, each with its own value array.
struct KWMEdgeOffsetArray {
  int32_t count = 0;
  KWM_edge_offset_s* records = nullptr;
};

// Releases each record's value array and then the record array.
void FreeKWMRecordArray(KWMEdgeOffsetArray& array);

}  // namespace ZEMUNIT015
