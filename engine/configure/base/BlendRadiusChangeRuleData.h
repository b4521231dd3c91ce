// What the blend radius change build records for one face: the type-2 blends that have it as an
// under, or, for a type-1 blend, the blend itself.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

struct BlendRadiusChangeRuleData {
  bool made = false;
  std::vector<int32_t> blends;
  int32_t blend = 0;
  bool onChain = false;
};

}  // namespace ZEMUNIT015
