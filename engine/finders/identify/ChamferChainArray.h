// The chamfer chains of a configure. Declared ahead of its own subsystem: adding a chain,
// merged with the chains it shares chamfers with.
#pragma once

#include <vector>

#include "finders/identify/ChamferDataUnit.h"

namespace ZEMUNIT015 {

class ChamferChainArray {
 public:
  int AddChain(const std::vector<ChamferDataUnit>& chain);
  const std::vector<std::vector<ChamferDataUnit>>& GetAllChamferData() const { return m_chains; }

 private:
  std::vector<std::vector<ChamferDataUnit>> m_chains;
};

}  // namespace ZEMUNIT015
