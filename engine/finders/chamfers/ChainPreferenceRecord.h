// One chain of a conflict group while the group is ranked: its pair sets, its measures cached
// on first use (integers -1 and doubles 0 until computed; a computed 0 is computed again), and
// whether the selection took or excluded it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class ChamferDataUnit;
class Interaction;

class ChainPreferenceRecord {
 public:
  static constexpr size_t kUnset = std::numeric_limits<size_t>::max();

  Interaction* session = nullptr;
  size_t chainIndex = 0;
  const std::vector<ChamferDataUnit*>* chain = nullptr;
  std::set<std::pair<int32_t, int32_t>> chamferUnderPairs;
  std::set<std::pair<int32_t, int32_t>> underChamferPairs;
  size_t editedCount = kUnset;
  size_t length = kUnset;
  int principallyAligned = -1;
  int equalCantedness = -1;
  int undersAt90Degrees = -1;
  int cone = -1;
  double aspectRatio = 0.0;
  double widthRatio = 0.0;
  double minimumWidth = 0.0;
  double minimumFaceArea = 0.0;
  bool selected = false;
  bool rejected = false;

  // A face chain unless its first record is an edge chamfer; an empty chain is a face chain.
  bool IsEdgeChain() const;
};

}  // namespace ZEMUNIT015
