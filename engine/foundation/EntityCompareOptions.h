// Three-way comparisons of numbers, points, vectors and kernel entities: negative when the first
// sorts first, 0 when they count as equal, positive otherwise. Where a step compares two
// integers the difference itself is the result. Entities compare by kernel identifier, or by
// geometry (faces through their loops, edges and vertices), so that an order follows the
// geometry rather than the tags.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Vec;

class EntityCompareOptions {
 public:
  EntityCompareOptions(int32_t geometricFlag, uint8_t strictFlag)
      : strict(strictFlag), geometric(geometricFlag) {}

  // Two different tags never compare equal.
  uint8_t strict;
  // Non-zero: compare by geometry.
  int32_t geometric;
};

// 0 within LooseTolerance, else 1 when a > b, else -1.
int32_t CompareScalarsTolerant(double a, double b);
int32_t ComparePointsTolerant(const Vec& a, const Vec& b);
// With parallel, opposite directions count as equal.
int32_t CompareVectorsTight(const Vec& a, const Vec& b, bool parallel);

int32_t CompareEntities(const EntityCompareOptions& options, int32_t a, int32_t b);
int32_t CompareFaces(const EntityCompareOptions& options, int32_t a, int32_t b);
int32_t CompareEdges(const EntityCompareOptions& options, int32_t a, int32_t b);
int32_t CompareVertices(const EntityCompareOptions& options, int32_t a, int32_t b);
int32_t CompareGeometries(const EntityCompareOptions& options, int32_t a, int32_t b);

}  // namespace ZEMUNIT015
