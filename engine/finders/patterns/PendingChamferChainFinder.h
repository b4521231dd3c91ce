// The chamfer-chain finder as the feature finder drives it; declared ahead of its own work.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class ChamferDataUnit;
class ChamferFinder;
class EntityIdentifyChamfersOptions;
class Interaction;

class ChamferChainFinder {
 public:
  // Explicit, so a bare ChamferFinder pointer never turns silently into a chain finder.
  explicit ChamferChainFinder(ChamferFinder* finder);
  ~ChamferChainFinder();
  // Copying is disabled because the finder owns the chains it hands out as raw pointers; a copy
  // would leave two objects claiming the same chains.
  ChamferChainFinder(const ChamferChainFinder&) = delete;
  ChamferChainFinder& operator=(const ChamferChainFinder&) = delete;

  // The bodies come in by non-const reference, so a caller must not count on the list staying
  // unchanged.
  uint64_t FindAllChamferChains(Interaction& session, EntityIdentifyChamfersOptions* options,
                                std::vector<ZEMBody>& bodies, ZEM::ResultType& result);
  uint64_t FindBestChamferChains(Interaction& session, EntityIdentifyChamfersOptions* options,
                                 std::vector<ZEMBody>& bodies, ZEM::ResultType& result);
  // The entities are read-only here, while both nested lists and the rejected set are the caller's
  // own containers, passed by reference.
  uint64_t FindGeometricChamfersWithin(Interaction& session, EntityIdentifyChamfersOptions* options,
                                       const std::vector<int>& entities,
                                       std::vector<std::vector<ChamferDataUnit*>>& within,
                                       std::vector<std::vector<ChamferDataUnit*>>& outside,
                                       std::set<int>& rejected, ZEM::ResultType& result);
  // The chains of the last search, owned here.
  std::vector<std::vector<ChamferDataUnit*>>& GetChains();
};

}  // namespace ZEMUNIT015
