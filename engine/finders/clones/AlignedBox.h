// An axis-aligned box of six doubles: the minima in x, y and z, then the maxima. The face
// boundaries use it in the (u, v) plane with z at 0, which is why z alone is compared with a
// tolerance: x and y must overlap with positive length.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Dir.h"
#include "foundation/Vec.h"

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

  // False when on some axis one box starts more than twice the linear tolerance past the
  // other's end.
  bool Overlaps(const AlignedBox& other) const;
  // Each extent below size is widened evenly on both sides to size.
  void GrowToMinimumSize(double size);
  // (min x, min y, min z), (min x, min y, max z), (min x, max y, min z), ... z fastest, x slowest.
  std::array<Vec, 8> GetCorners() const;
  // The corners expressed in frame 1 are placed with the same coordinates in frame 2; the box
  // becomes their bounding box.
  void ChangeFrame(const Vec& origin1, const Dir& x1, const Dir& y1, const Dir& z1,
                   const Vec& origin2, const Dir& x2, const Dir& y2, const Dir& z2);
  // The kernel's box of a topological entity; false (the box unchanged) when the kernel fails.
  bool OfTopology(int32_t tag);
  Vec GetCentre() const;
  // The member forms of the static tests above, this box first.
  bool Intersect(const AlignedBox& other, AlignedBox& result) const {
    return Intersect(*this, other, result);
  }
  bool Contains(const AlignedBox& other) const { return Contains(*this, other); }

  bool operator==(const AlignedBox&) const = default;
};

// The clone finders call the same box plainly a box.
using Box = AlignedBox;

}  // namespace ZEMUNIT015
