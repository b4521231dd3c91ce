// The plane that holds two lines, each given by a point and a direction, chosen to contain a
// third direction.
#pragma once

#include "foundation/Dir.h"

namespace ZEMUNIT015 {

// Normal across d0 and d2 through p0 when those are not parallel (true when the second line
// lies in it), else across d1 and d2 through p1 (true when the first line lies in it), else
// through p0 holding both parallel lines (true).
bool PlaneThroughTwoLines(const Vec& p0, const Dir& d0, const Vec& p1, const Dir& d1,
                          const Dir& d2, Vec& point, Dir& normal);

}  // namespace ZEMUNIT015
