// The result of one small-change comparison: how many values of each measure were reported, in
// the front's order, and the entries.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/apply/SmallChangeReportDataUnit.h"

namespace ZEMUNIT015 {

struct SmallChangeReportData {
  int32_t distanceCount = 0;
  int32_t angle1Count = 0;
  int32_t angle2Count = 0;
  int32_t radius1Count = 0;
  int32_t radius2Count = 0;
  int32_t halfAngleCount = 0;
  std::vector<SmallChangeReportDataUnit> entries;
};

}  // namespace ZEMUNIT015
