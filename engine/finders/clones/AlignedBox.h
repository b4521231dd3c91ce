// An axis-aligned box of six doubles: the minima in x, y and z, then the maxima. The face
// boundaries use it in the (u, v) plane with z at 0, which is why z alone is compared with a
// tolerance: x and y must overlap with positive length.
#pragma once

namespace ZEMUNIT015 {

struct AlignedBox {
  double minX = 0.0, minY = 0.0, minZ = 0.0;
  double maxX = 0.0, maxY = 0.0, maxZ = 0.0;

  double Width() const { return maxX - minX; }
  double Height() const { return maxY - minY; }

  // Zeroes out, then writes the overlap box; false when x or y do not overlap strictly or z
  // misses by more than the linear tolerance.
  static bool Intersect(const AlignedBox& a, const AlignedBox& b, AlignedBox& out);
  // b lies inside a: they intersect and the overlap is b within the linear tolerance.
  static bool Contains(const AlignedBox& a, const AlignedBox& b);

  bool operator==(const AlignedBox&) const = default;
};

}  // namespace ZEMUNIT015
