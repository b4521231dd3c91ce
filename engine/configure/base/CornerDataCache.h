// How the corners of the session join their plates, for one configure: face labels, the corners
// on each base bend, and the rows of general corners. Filled by every corner in turn.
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
  // (corner, (side, row index)): side 0 is side 1, row index = level - 1.
  using Position = std::pair<Corner*, IntPair>;

  // face -> (corner, label); a later corner overwrites an earlier one.
  std::map<int32_t, Label> FaceCornerLabels;
  // (corner, label) -> faces with that label, in toolkit order.
  std::map<Label, std::vector<int32_t>, TaggedFirstLessThan> CornerFacesByLabel;
  // Bend feature joining the two base plates (0 without one) -> corners of type 1 or 3.
  std::map<int32_t, std::vector<Corner*>> CornersByBaseBend;
  // corner -> (primary, (side-1 axis, side-2 axis)).
  std::map<Corner*, std::pair<Dir, std::pair<Dir, Dir>>, TaggedEntityPtrLessThan>
      GeneralCornerInitialAlignmentDirections;
  std::map<int32_t, std::vector<Position>> GeneralCornerPlatePositions;
  std::map<int32_t, std::vector<Position>> GeneralCornerBendPositions;
  // (corner, row index) -> (bend feature side 1, side 2).
  std::map<Label, IntPair, TaggedFirstLessThan> GeneralCornerRowBends;
  // (corner, row index) -> (plate side 1, side 2).
  std::map<Label, IntPair, TaggedFirstLessThan> GeneralCornerRowPlates;
  // base plate -> corners whose first row is bent up from it.
  std::map<int32_t, std::vector<Corner*>> GeneralCornersByBasePlate;
  // corner -> the number of rows walked.
  std::map<Corner*, int, TaggedEntityPtrLessThan> GeneralCornerRowCounts;
  // corner -> ((top-row thickness face, bend feature) of side 1, (same) of side 2).
  std::map<Corner*, std::pair<IntPair, IntPair>, TaggedEntityPtrLessThan>
      GeneralCornerTopRowThicknessFaces;
  // (corner, row index) -> (representative layer face side 1, side 2); row -1 holds the base
  // plates' layer faces when they differ.
  std::map<Label, IntPair, TaggedFirstLessThan> GeneralCornerRowRepresentatives;
};

}  // namespace ZEMUNIT015
