// The blend chains an identification found: per chain, its blend records in order. Declared
// ahead of its own subsystem: the walk over the records and the marking of virtual notch unders.
#pragma once

#include <cstdint>
#include <vector>

#include "finders/identify/BlendDataUnit.h"

namespace ZEMUNIT015 {

class BlendChainDataUnit {
 public:
  const std::vector<std::vector<BlendDataUnit>>& GetChains() const { return m_chains; }
  // Marks the under face of the blend face as a virtual notch under.
  void MarkVirtualNotchUnder(int32_t blendFace, int32_t underFace);

 private:
  std::vector<std::vector<BlendDataUnit>> m_chains;
};

}  // namespace ZEMUNIT015
