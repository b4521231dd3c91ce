// How the corners of the session join their plates, for one configure: face labels, the corners
// on each joint feature, and the rows of general corners.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "configure/base/TaggedFirstLessThan.h"
#include "foundation/Dir.h"
#include "model/base/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

class Corner;

struct CornerDataCache {
  using Label = std::pair<Corner*, int>;
  using IntPair = std::pair<int, int>;

  std::map<int32_t, Label> faceCornerLabels;
  std::map<Label, std::vector<int32_t>, TaggedFirstLessThan> cornerLabelFaces;
  std::map<int32_t, std::vector<Corner*>> jointFeatureCorners;
  std::map<Corner*, std::pair<Dir, std::pair<Dir, Dir>>, TaggedEntityPtrLessThan>
      generalCornerInitialAlignmentDirections;
  std::map<int32_t, std::vector<std::pair<Corner*, int>>> generalCornerPlateEntries;
  std::map<int32_t, std::vector<std::pair<Corner*, IntPair>>> generalCornerFeatureEntries;
  std::map<Label, IntPair, TaggedFirstLessThan> generalCornerRowConnectors;
  std::map<Label, IntPair, TaggedFirstLessThan> generalCornerRowPairs;
  std::map<int, std::vector<int>> unnamed;
  std::map<Corner*, int, TaggedEntityPtrLessThan> generalCornerMap;
  std::map<Corner*, std::pair<IntPair, IntPair>, TaggedEntityPtrLessThan>
      generalCornerTopLevelThicknessFaceDependentBends;
  std::map<Label, IntPair, TaggedFirstLessThan> generalCornerRowRepresentatives;
};

}  // namespace ZEMUNIT015
