/*
 * Fetches a position and a direction for each of two entities through one shared helper, then
 * leaves the comparison to the vector predicates.
 */
#include "finders/chamfers/AnalyticGeometryTests.h"

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {
bool AxisOf(LXUtils& lx, int32_t entity, Vec& position, Dir& direction) {
  return lx.GetAnalyticData(entity, nullptr, nullptr, &position, &direction, nullptr, nullptr,
                            nullptr, nullptr, nullptr) != 0;
}
}  // namespace

bool IsCoaxial(int32_t a, int32_t b, bool* parallel) {
  // Cleared first so that each early return leaves it false.
  if (parallel != nullptr) *parallel = false;
  LXUtils lx;
  Vec pa, pb;
  Dir da, db;
  if (!AxisOf(lx, a, pa, da) || !AxisOf(lx, b, pb, db)) return false;
  if (!Dir::IsParallel(da, db)) return false;
  // Set before the position test: axes along z through (0, 0, 0) and (5, 0, 0) are parallel, so
  // the flag is true while the function returns false.
  if (parallel != nullptr) *parallel = true;
  return IsPointOnLine(pa, pb, db);
}

bool IsPerpendicularGeometry(int32_t a, int32_t b) {
  LXUtils lx;
  Vec pa, pb;
  Dir da, db;
  return AxisOf(lx, a, pa, da) && AxisOf(lx, b, pb, db) && Dir::IsPerpendicular(da, db);
}

bool IsEdgesParallel(int32_t a, int32_t b) {
  LXUtils lx;
  Vec pa, pb;
  Dir da, db;
  return AxisOf(lx, a, pa, da) && AxisOf(lx, b, pb, db) && Dir::IsParallel(da, db);
}

}  // namespace ZEMUNIT015
