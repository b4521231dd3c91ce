/*
 * Releases the memory behind blend identification and edge offset results.
 */
#include "toolkit/KWMBlendIdentifyResult.h"

#include <lithocore/lx.h>

namespace ZEMUNIT015 {

KWMBlendIdentifyResult::~KWMBlendIdentifyResult() { KWM_FACE_identify_blends_r_f(&m_record); }

void FreeKWMRecordArray(KWMEdgeOffsetArray& array) {
  if (array.records) {
    for (int32_t i = 0; i < array.count; ++i)
      if (array.records[i].values) LX_MEMORY_free(array.records[i].values);
    LX_MEMORY_free(array.records);
  }
  // Clearing both fields makes a second call on the same array do nothing.
  array.records = nullptr;
  array.count = 0;
}

}  // namespace ZEMUNIT015
