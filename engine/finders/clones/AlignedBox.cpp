#include "finders/clones/AlignedBox.h"

#include <algorithm>

#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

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

bool AlignedBox::Contains(const AlignedBox& a, const AlignedBox& b) {
  AlignedBox overlap;
  if (!Intersect(a, b, overlap)) return false;
  return DoubleEqual(overlap.minX, b.minX) && DoubleEqual(overlap.minY, b.minY) &&
         DoubleEqual(overlap.minZ, b.minZ) && DoubleEqual(overlap.maxX, b.maxX) &&
         DoubleEqual(overlap.maxY, b.maxY) && DoubleEqual(overlap.maxZ, b.maxZ);
}

}  // namespace ZEMUNIT015
