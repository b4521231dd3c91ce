// Declared ahead of its own subsystem: the calls the session's test interface makes of the
// solver of an edit. The class's own operations come with it.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace ZEMUNIT015 {

class DimSys;

class Solver {
 public:
  DimSys* GetDimSys() const;
  // Both maps are emptied first.
  void DebugGenerateHeightLockedProfileEdges(std::map<int32_t, std::pair<int, int>>& edges,
                                             std::map<int32_t, double>& values);
};

}  // namespace ZEMUNIT015
