/*
 * Takes a mid point and normal from each face and tests the sign of their offset along the first
 * normal; level faces count as behind.
 */
#include "foundation/IsSecondFaceBehindFirst.h"

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

bool IsSecondFaceBehindFirst(int32_t first, int32_t second) {
  LXUtils lx;
  Vec p1;
  Vec p2;
  Dir n1;
  Dir n2;
  lx.FaceEvalMidPointAndNormal(first, p1, n1);
  lx.FaceEvalMidPointAndNormal(second, p2, n2);
  return Vec::Dot(p1 - p2, n1) >= 0.0;
}

}  // namespace ZEMUNIT015
