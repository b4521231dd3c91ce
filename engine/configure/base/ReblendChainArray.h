// The reblend chains of a configure. Declared ahead of its own subsystem: adding the chain that
// depends on a face.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class ReblendChain;

class ReblendChainArray {
 public:
  void AddDependentChain(int32_t face, const ReblendChain& chain);
};

}  // namespace ZEMUNIT015
