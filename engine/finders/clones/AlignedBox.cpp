/*
 * Computes overlap, containment, growth and change of frame for boxes held as minima and maxima.
 * Contains is built on Intersect and so inherits its strict rule for x and y, while Overlaps is a
 * looser test with a margin on all three axes. ChangeFrame rebuilds the box from the corners that
 * GetCorners lists.
 */
#include "finders/clones/AlignedBox.h"

#include <algorithm>

#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

// Since out is reset before a and b are read, it must be a different object from both. Boxes
// spanning x from 0 to 1 and from 1 to 2 give an overlap from 1 to 1 and are rejected, whereas two
// flat boxes at z 0 pass. In an accepted overlap minZ may exceed maxZ by up to the tolerance.
bool AlignedBox::Intersect(const AlignedBox& a, const AlignedBox& b, AlignedBox& out) {
  out = AlignedBox();
  AlignedBox overlap;
  overlap.minX = std::max(a.minX, b.minX);
  overlap.minY = std::max(a.minY, b.minY);
  overlap.minZ = std::max(a.minZ, b.minZ);
  overlap.maxX = std::min(a.maxX, b.maxX);
  overlap.maxY = std::min(a.maxY, b.maxY);
  overlap.maxZ = std::min(a.maxZ, b.maxZ);
  if (!(overlap.minX < overlap.maxX) || !(overlap.minY < overlap.maxY)) return false;
  if (overlap.minZ - overlap.maxZ > LooseTolerance) return false;
  out = overlap;
  return true;
}

// A box b without width in x or y is never contained, because Intersect already rejects it.
bool AlignedBox::Contains(const AlignedBox& a, const AlignedBox& b) {
  AlignedBox overlap;
  if (!Intersect(a, b, overlap)) return false;
  return DoubleEqual(overlap.minX, b.minX) && DoubleEqual(overlap.minY, b.minY) &&
         DoubleEqual(overlap.minZ, b.minZ) && DoubleEqual(overlap.maxX, b.maxX) &&
         DoubleEqual(overlap.maxY, b.maxY) && DoubleEqual(overlap.maxZ, b.maxZ);
}

bool AlignedBox::Overlaps(const AlignedBox& other) const {
  const double gap = 2.0 * LooseTolerance;
  if (minX - other.maxX > gap || other.minX - maxX > gap) return false;
  if (minY - other.maxY > gap || other.minY - maxY > gap) return false;
  if (minZ - other.maxZ > gap || other.minZ - maxZ > gap) return false;
  return true;
}

// The centre stays put: with size 4, a range from 1 to 3 lacks 2, moves each end by 1 and becomes
// 0 to 4.
void AlignedBox::GrowToMinimumSize(double size) {
  auto grow = [size](double& low, double& high) {
    const double extent = high - low;
    if (extent >= size) return;
    const double half = 0.5 * (size - extent);
    low -= half;
    high += half;
  };
  grow(minX, maxX);
  grow(minY, maxY);
  grow(minZ, maxZ);
}

std::array<Vec, 8> AlignedBox::GetCorners() const {
  std::array<Vec, 8> corners;
  int i = 0;
  for (double x : {minX, maxX})
    for (double y : {minY, maxY})
      for (double z : {minZ, maxZ}) corners[i++] = Vec(x, y, z);
  return corners;
}

// The dot products are coordinates in frame 1 only if its axes are unit length and mutually
// perpendicular. A turn that is not a multiple of 90 degrees generally enlarges the box.
void AlignedBox::ChangeFrame(const Vec& origin1, const Dir& x1, const Dir& y1, const Dir& z1,
                             const Vec& origin2, const Dir& x2, const Dir& y2, const Dir& z2) {
  bool first = true;
  // GetCorners returns a copy, so overwriting the limits inside the loop does not disturb the
  // corners still to come.
  for (const Vec& corner : GetCorners()) {
    const Vec d = corner - origin1;
    const Vec p = origin2 + Vec::Dot(d, x1) * x2 + Vec::Dot(d, y1) * y2 + Vec::Dot(d, z1) * z2;
    // The first corner replaces the old limits; otherwise the former box would remain part of the
    // result.
    if (first) {
      minX = maxX = p.x;
      minY = maxY = p.y;
      minZ = maxZ = p.z;
      first = false;
      continue;
    }
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    minZ = std::min(minZ, p.z);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
    maxZ = std::max(maxZ, p.z);
  }
}

bool AlignedBox::OfTopology(int32_t tag) {
  LX_BOX_t box;
  if (!LXUtils().TopolFindBox(tag, box)) return false;
  minX = box.coord[0];
  minY = box.coord[1];
  minZ = box.coord[2];
  maxX = box.coord[3];
  maxY = box.coord[4];
  maxZ = box.coord[5];
  return true;
}

Vec AlignedBox::GetCentre() const {
  return Vec(0.5 * (minX + maxX), 0.5 * (minY + maxY), 0.5 * (minZ + maxZ));
}

}  // namespace ZEMUNIT015
