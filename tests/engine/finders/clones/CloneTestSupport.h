// Small helpers of the clone tests: rigid placements, and faces picked by where their middles
// lie.
#pragma once

#include <lithocore/lx.h>

#include <vector>

#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace clonetest {

using ZEMUNIT015::Dir;
using ZEMUNIT015::Vec;
using ZEMUNIT015::Xform;

// A turn by the angle about the axis through the origin, then the shift.
inline Xform Placement(const Dir& axis, double angle, const Vec& shift) {
  Xform x;
  Xform::SetRotationAngle(x, axis, angle);
  x.t[0] = shift.x;
  x.t[1] = shift.y;
  x.t[2] = shift.z;
  return x;
}

inline Vec FaceMiddle(int32_t face) {
  Vec position;
  Dir normal;
  ZEMUNIT015::LXUtils().FaceEvalMidPointAndNormal(face, position, normal);
  return position;
}

// The faces of the body whose middles lie strictly inside the box.
inline std::vector<int32_t> FacesIn(int32_t body, const Vec& low, const Vec& high) {
  std::vector<int32_t> out;
  for (int32_t face : zem::fixtures::Faces(body)) {
    const Vec m = FaceMiddle(face);
    if (m.x > low.x && m.x < high.x && m.y > low.y && m.y < high.y && m.z > low.z && m.z < high.z)
      out.push_back(face);
  }
  return out;
}

}  // namespace clonetest
