// One procedural feature as the update pipeline and the model operations pass it around: its
// toolkit tag, the body that owns it and its toolkit identifier (stable across removal and
// recreation).
#pragma once

#include <cstdint>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

struct FeatureBodyId {
  FeatureBodyId() = default;
  // A null body and a zero identifier are filled from the feature itself.
  explicit FeatureBodyId(int32_t feature, ZEMBody body = ZEMBody(), int32_t identifier = 0);

  int32_t feature = 0;
  ZEMBody body;
  int32_t identifier = 0;
};

}  // namespace ZEMUNIT015
