// The input of a preview configure: the seed tags the preview starts from.
#pragma once

#include <zem/Array.h>
#include <zem/detail/Field.h>

namespace ZEM {

class OperationPreviewConfigureInputData {
 public:
  OperationPreviewConfigureInputData() = default;
  explicit OperationPreviewConfigureInputData(const Array<int>& seeds) : m_PreviewSeeds(seeds) {}

  ZEM_FIELD(Array<int>, PreviewSeeds);
};

}  // namespace ZEM
