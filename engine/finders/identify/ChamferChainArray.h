// The chamfer chains of a configure. Declared ahead of its own subsystem: adding a chain,
// merged with the chains it shares chamfers with.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

class ChamferDataUnit;

class ChamferChainArray {
 public:
  int AddChain(const std::vector<ChamferDataUnit>& chain);
};

}  // namespace ZEMUNIT015
