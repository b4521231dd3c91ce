// How the contour flanges of the session are put together, for one configure: where plates,
// thickness faces and bends sit in the flanges' columns and rows.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "configure/base/TaggedFirstLessThan.h"
#include "foundation/Dir.h"
#include "model/base/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

class ContourFlange;

struct ContourFlangeDataCache {
  // A contour flange, its column and its row.
  using Position = std::pair<ContourFlange*, std::pair<int, int>>;
  using PositionMap = std::map<int32_t, std::vector<Position>>;
  using FlangeIndex = std::pair<ContourFlange*, int>;

  PositionMap thicknessFacePositions;
  PositionMap platePositions;
  PositionMap bendPositions;
  std::map<FlangeIndex, std::vector<int32_t>, TaggedFirstLessThan> rowBends;
  std::map<int32_t, std::vector<FlangeIndex>> basePlatesForColumns;
  std::map<FlangeIndex, Dir, TaggedFirstLessThan> columnSideDirections;
  // entity -> the (contour flange, integer) pairs of its corner entry.
  std::map<int32_t, std::vector<FlangeIndex>> cornerEntries;
};

}  // namespace ZEMUNIT015
