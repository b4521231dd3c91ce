// A blend whose surface is a b-surface: its two unders, and the radius of the ball that rolls
// between them, measured at the middle of the face.
#include <cmath>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The distance from the point to the under's surface; -1 when it cannot be measured.
double DistanceToUnder(LXUtils& lx, int32_t under, const Vec& point) {
  const int32_t surface = lx.EntityAskGeometry(under);
  double distance = -1.0;
  if (surface == 0 ||
      !lx.GeomRangeVector(surface, point, distance, nullptr, false, nullptr, nullptr))
    return -1.0;
  return distance;
}

// The ball centre lies on the blend's normal line at the distance t from the face, as far from
// both unders as from the face: the smallest t > 0 on either side of the face where that holds.
bool RollingBallRadius(LXUtils& lx, int32_t face, const std::vector<int32_t>& unders,
                       double& radius) {
  Vec middle;
  Dir normal;
  lx.FaceEvalMidPointAndNormal(face, middle, normal);
  // f(t) = distance from the centre to the first under - t: positive at the face, negative
  // once t passes the radius; searched on rising steps, then halved.
  constexpr double kLargest = 1e5;
  constexpr double kTolerance = 1e-9;
  double best = -1.0;
  for (double side : {1.0, -1.0}) {
    const Vec along = static_cast<const Vec&>(normal) * side;
    auto f = [&](double t) {
      const double d = DistanceToUnder(lx, unders[0], middle + along * t);
      return d < 0 ? 0.0 : d - t;
    };
    double low = 0.0, high = 1e-3;
    while (high < kLargest && f(high) > 0) {
      low = high;
      high *= 2;
    }
    if (high >= kLargest) continue;
    for (int i = 0; i < 200 && high - low > kTolerance * (1 + high); ++i) {
      const double mid = 0.5 * (low + high);
      (f(mid) > 0 ? low : high) = mid;
    }
    const double t = 0.5 * (low + high);
    // The same centre must stand as far from the second under.
    const double second = DistanceToUnder(lx, unders[1], middle + along * t);
    if (second < 0 || std::fabs(second - t) > 1e-6 * (1 + t)) continue;
    if (best < 0 || t < best) best = t;
  }
  if (best <= 0) return false;
  radius = best;
  return true;
}

}  // namespace

bool Interaction::IsBsurfaceBlendFace(int32_t face, std::vector<int32_t>* unders,
                                      double* radius) {
  LXUtils& lx = GetLXUtils();
  if (lx.EntityAskClass(face) != LX_CLASS_face ||
      lx.EntityAskGeometryClass(face) != LX_CLASS_bsurf)
    return false;
  std::vector<int32_t> found;
  if (!EntityGetBlendUnders(face, found) || found.size() != 2) return false;
  if (unders != nullptr) *unders = found;
  if (radius != nullptr && !RollingBallRadius(lx, face, found, *radius)) *radius = 0.0;
  return true;
}

}  // namespace ZEMUNIT015
