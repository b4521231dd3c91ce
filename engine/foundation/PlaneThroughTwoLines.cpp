/*
 * Finds a plane through two lines by trying the normal across each line's direction and d2 in
 * turn, then handles the case where both run along d2. The outputs are written even when the
 * answer is false.
 */
#include "foundation/PlaneThroughTwoLines.h"

#include <cmath>

namespace ZEMUNIT015 {

namespace {

constexpr double kParallelBound = 1e-11;
constexpr double kDistanceTolerance = 1e-8;

Vec Minus(const Vec& a, const Vec& b) { return Vec(a.x - b.x, a.y - b.y, a.z - b.z); }

bool LineInPlane(const Vec& p, const Dir& d, const Vec& point, const Dir& normal) {
  return std::fabs(Vec::Dot(Minus(p, point), normal)) <= kDistanceTolerance &&
         std::fabs(Vec::Dot(d, normal)) <= kDistanceTolerance;
}

bool PointOnLine(const Vec& q, const Vec& p, const Dir& d) {
  // With d of unit length, the cross product's length is the distance from q to the line.
  return Vec::Length(Vec::Cross(Minus(q, p), d)) <= kDistanceTolerance;
}

}  // namespace

bool PlaneThroughTwoLines(const Vec& p0, const Dir& d0, const Vec& p1, const Dir& d1,
                          const Dir& d2, Vec& point, Dir& normal) {
  const Vec first = Vec::Cross(d0, d2);
  if (Vec::Length(first) > kParallelBound) {
    normal = Dir(first);
    point = p0;
    return LineInPlane(p1, d1, point, normal);
  }
  const Vec second = Vec::Cross(d1, d2);
  if (Vec::Length(second) > kParallelBound) {
    normal = Dir(second);
    point = p1;
    return LineInPlane(p0, d0, point, normal);
  }
  // Both lines run along d2 here. If they coincide, any plane through them serves; otherwise the
  // step from p0 to p1 gives the second direction.
  point = p0;
  normal = PointOnLine(p0, p1, d1) ? Dir::AnyPerpendicular(d2)
                                   : Dir::UnitNormal(Minus(p1, p0), d0);
  return true;
}

}  // namespace ZEMUNIT015
