// What a small-change query found: how many changes of each measure, and the changes.
#pragma once

#include <zem/Array.h>
#include <zem/SmallChangeData.h>
#include <zem/detail/Field.h>

namespace ZEM {

class SmallChangeReport {
  ZEM_FIELD(int, DistanceCount);
  ZEM_FIELD(int, Angle1Count);
  ZEM_FIELD(int, Angle2Count);
  ZEM_FIELD(int, Radius1Count);
  ZEM_FIELD(int, Radius2Count);
  ZEM_FIELD(int, HalfAngleCount);
  ZEM_FIELD(Array<SmallChangeData>, SmallChangeDataArray);
};

}  // namespace ZEM
