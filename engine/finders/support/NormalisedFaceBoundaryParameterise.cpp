// Points and loops of a face mapped into the (u, v) parameters of a reference surface, with
// the cone apex and the sphere and torus poles drawn as runs along their v lines.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "finders/relationships/GeometryData.h"
#include "finders/support/NormalisedFaceBoundary.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double HalfPi = std::numbers::pi / 2.0;
constexpr double TwoPi = 2.0 * std::numbers::pi;
// The chord tolerance of the loops' discretisation.
constexpr double LoopTolerance = std::numbers::pi / 10.0;
// The kernel's loop made of a single vertex.
constexpr int32_t VertexLoopType = 5410;

Vec ReferenceX(const GeometryData& reference) {
  return reference.hasReferenceDirection ? Vec(reference.referenceDirection) : Vec();
}

UVPointKind SeamKind(double u) { return DoubleIsZeroTight(u) ? OnUSeam : Interior; }

// The kernel's sense flag of the face: true when the face runs with its surface.
bool RunsWithSurface(LXUtils& lx, int32_t face) { return !lx.TopolIsReversed(face); }

// The loop's points in loop order, each mapped from (0, 0) on.
UVLoop MapLoop(LXUtils& lx, int32_t loop, const GeometryData& reference,
               const std::map<int32_t, std::vector<Vec>>* extra, std::vector<UVPointKind>* kinds) {
  // The kinds are kept point for point beside the loop: callers take an index found in kinds and
  // use it on the UV loop, so both must grow together. An unsupported point therefore still
  // appends its (0, 0) instead of being skipped.
  std::vector<Vec> points;
  lx.LoopsAskBoundary(loop, LoopTolerance, points, extra);
  UVLoop uv;
  for (const Vec& p : points) {
    UVPoint mapped{0.0, 0.0};
    const UVPointKind kind = NormalisedFaceBoundary::ParameterisePoint(reference, p, mapped);
    if (kinds != nullptr) kinds->push_back(kind);
    uv.Append(mapped);
  }
  return uv;
}

// A whole period in u at constant v, standing for a point where every u meets. The direction
// matters because the line takes its place as a boundary loop and has to agree with the sense of
// the face.
UVLoop SeamLine(double v, bool fromTwoPi) {
  return fromTwoPi ? UVLoop({{TwoPi, v}, {0.0, v}}) : UVLoop({{0.0, v}, {TwoPi, v}});
}

}  // namespace

UVPointKind NormalisedFaceBoundary::ParameterisePoint(const GeometryData& reference,
                                                      const Vec& p, UVPoint& uv) {
  const Vec& o = reference.point;
  const Dir& d = reference.direction;
  const Vec x = ReferenceX(reference);
  const Dir xDir(x);
  // With d as the axis, x and y form a right-handed frame, so angles taken about d start at x and
  // grow towards y.
  const Vec y = Dir(Vec::Cross(d, x));
  switch (reference.GetEffectiveGeomType()) {
    case ZEM::GeometricFindGeometryTypePlane:
      // The distance from the plane along d drops out, so a point and its offset copy share one
      // (u, v) and can be compared directly.
      uv = {Vec::Dot(x, p - o), Vec::Dot(y, p - o)};
      return Interior;
    case ZEM::GeometricFindGeometryTypeCylinder: {
      Vec q;
      ProjectPointOntoLine(q, p, o, d);
      // Only the angle and the height survive; the radius does not enter. A point a quarter turn
      // from x and 3 along the axis from o gives (π/2, 3) on every coaxial cylinder.
      uv = {SignedAngleBetweenDirs(xDir, Dir(p - q), d), Vec::Dot(d, q - o)};
      return SeamKind(uv.first);
    }
    case ZEM::GeometricFindGeometryTypeCone: {
      Vec apex;
      if (!reference.GetConeApex(apex)) return Unsupported;
      Vec q;
      ProjectPointOntoLine(q, p, o, d);
      // A point on the axis has no angle, so it must leave before p - q is turned into a
      // direction. On the cone itself this is the apex, where q falls on the apex and v comes out
      // as zero.
      if (Vec::IsEqual(p, q)) {
        uv = {0.0, Vec::Dot(d, q - apex)};
        return ConeApex;
      }
      const double u = SignedAngleBetweenDirs(xDir, Dir(p - q), d);
      const Vec c = o + std::cos(u) * x + std::sin(u) * y;
      Vec f;
      ProjectPointOntoLine(f, p, apex, Dir(c - apex));
      uv = {u, Vec::Length(f - apex) / std::cos(reference.halfAngle)};
      return SeamKind(u);
    }
    case ZEM::GeometricFindGeometryTypeSphere: {
      // v is the latitude: a point 30 degrees away from d gets 90 - 30 = 60 degrees, or π/3. At
      // ±π/2 the foot on the equator plane falls on the centre and gives no direction, so the
      // poles are returned first with u set to 0.
      const double v = HalfPi - AngleBetweenDirs(Dir(p - o), d);
      if (DoubleEqualTight(std::fabs(v), HalfPi)) {
        uv = {0.0, v};
        return v > 0.0 ? PositivePole : NegativePole;
      }
      Vec foot;
      ProjectPointOntoPlane(foot, p, o, d);
      uv = {SignedAngleBetweenDirs(xDir, Dir(foot - o), d), v};
      return SeamKind(uv.first);
    }
    case ZEM::GeometricFindGeometryTypeTorus: {
      Vec foot;
      ProjectPointOntoPlane(foot, p, o, d);
      const Vec w = foot - o;
      // On the axis u is undefined, so it is set to 0 and v is measured in the tube circle that
      // lies at u = 0. A point exactly in the centre plane counts as the negative pole, which fits
      // the horn torus keeping only its second pole entity.
      if (DoubleIsZero(Vec::Length(w))) {
        const Vec c = o + reference.radius * x;
        const Dir m(Vec::Cross(d, x));
        uv = {0.0, SignedAngleBetweenDirs(xDir, Dir(p - c), m)};
        return Vec::Dot(d, p - o) > 0.0 ? PositivePole : NegativePole;
      }
      const Dir n(w);
      const double u = SignedAngleBetweenDirs(xDir, n, d);
      const Vec c = o + reference.radius * n;
      const Dir m(Vec::Cross(d, n));
      // The angle runs inside the tube's circle, starting at the outward direction n: 0 on the
      // outer equator and π on the inner one.
      const double v = SignedAngleBetweenDirs(n, Dir(p - c), m);
      uv = {u, v};
      const bool onU = DoubleIsZeroTight(u);
      const bool onV = DoubleIsZeroTight(v);
      return onU && onV ? OnUAndVSeam : onU ? OnUSeam : onV ? OnVSeam : Interior;
    }
    default:
      return Unsupported;
  }
}

void NormalisedFaceBoundary::ParameteriseFaceBoundary(int32_t face, const GeometryData& reference,
                                                      std::vector<int32_t>& loopTags,
                                                      std::vector<UVLoop>& uvLoops,
                                                      std::vector<int32_t>& windingLoops) {
  LXUtils lx;
  std::vector<int32_t> loops;
  lx.FaceAskLoops(face, &loops);
  loopTags.insert(loopTags.end(), loops.begin(), loops.end());
  const ZEM::GeometricFindGeometryType kind = reference.GetEffectiveGeomType();
  for (int32_t loop : loops) {
    UVLoop uv = MapLoop(lx, loop, reference, nullptr, nullptr);
    // The winding test depends on the kind: a plane has no period, a cylinder has one in u, a
    // torus has one in each direction. The results are appended, and windingLoops receives
    // positions in uvLoops, not loop tags, so the position is taken before the loop is pushed.
    const bool winds =
        (kind == ZEM::GeometricFindGeometryTypeCylinder && uv.IsWindingInU()) ||
        (kind == ZEM::GeometricFindGeometryTypeTorus && (uv.IsWindingInU() || uv.IsWindingInV()));
    if (winds) windingLoops.push_back(static_cast<int32_t>(uvLoops.size()));
    uvLoops.push_back(std::move(uv));
  }
}

// apexV is written only when some point maps onto the apex, so the caller has to give it a value
// beforehand. The apex has a single v but every u, so a loop through it is widened there into a
// run along that v line before its winding is tested.
void NormalisedFaceBoundary::ParameteriseConeFaceBoundary(int32_t face,
                                                          const GeometryData& reference,
                                                          std::vector<int32_t>& loopTags,
                                                          std::vector<UVLoop>& uvLoops,
                                                          std::vector<int32_t>& windingLoops,
                                                          double& apexV) {
  LXUtils lx;
  std::vector<int32_t> loops;
  lx.FaceAskLoops(face, &loops);
  loopTags.insert(loopTags.end(), loops.begin(), loops.end());
  const bool withSurface = RunsWithSurface(lx, face);
  for (int32_t loop : loops) {
    std::vector<UVPointKind> kinds;
    UVLoop uv = MapLoop(lx, loop, reference, nullptr, &kinds);
    int32_t apexIndex = -1;
    for (size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i] != ConeApex) continue;
      apexIndex = static_cast<int32_t>(i);
      apexV = uv[i].second;
    }
    const int32_t position = static_cast<int32_t>(uvLoops.size());
    if (lx.LoopAskType(loop) == VertexLoopType) {
      // A loop made of the apex vertex alone has no extent to discretise, so it becomes a full
      // line at the apex v and counts as winding. It runs from 0 to 2π when the face runs with its
      // surface, and back otherwise.
      uv = SeamLine(apexV, !withSurface);
      windingLoops.push_back(position);
    } else {
      if (apexIndex >= 0) UVLoop::InsertUVBoxEdgeAtDegeneratePoint(uv, apexIndex, withSurface);
      if (uv.IsWindingInU()) windingLoops.push_back(position);
    }
    uvLoops.push_back(std::move(uv));
  }
}

// Also serves tori whose tube reaches the axis, as they have two poles like a sphere. poleEntities
// and bothPolesLoop are written only when something is found, and 0 means that the face does not
// hold the pole, so callers should pass them in as 0.
void NormalisedFaceBoundary::ParameteriseSphereFaceBoundary(
    int32_t face, const GeometryData& reference, std::vector<int32_t>& loopTags,
    std::vector<UVLoop>& uvLoops, std::vector<int32_t>& windingLoops, int32_t& bothPolesLoop,
    std::pair<int32_t, int32_t>& poleEntities, std::pair<double, double>& poleVs) {
  LXUtils lx;
  const GeometryData own(RefDefPair(face, nullptr));
  const bool sphere = reference.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypeSphere;
  double h = own.radius;
  if (sphere) {
    poleVs = {HalfPi, -HalfPi};
  } else {
    // The poles come from the face's own radii, since an offset face meets the axis elsewhere than
    // the reference does. For radii 3 and 5, cos a = 0.6, so a is about 0.927, h = 5 · 0.8 = 4,
    // and the pole v values are about 4.07 and 2.21. The clamp keeps acos defined when the ratio
    // leaves [-1, 1].
    const double c = std::clamp(own.radius / own.minorRadius, -1.0, 1.0);
    const double a = std::acos(c);
    h = own.minorRadius * std::sin(a);
    poleVs = {Pi + a, Pi - a};
  }
  const Vec poles[2] = {reference.point + h * reference.direction,
                        reference.point - h * reference.direction};
  int32_t found = 0;
  if (lx.FaceContainsVectors(face, poles[0], &found)) poleEntities.first = found;
  if (lx.FaceContainsVectors(face, poles[1], &found)) poleEntities.second = found;
  // Where the tube meets itself both poles are one point, held once.
  if (own.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypeTorus &&
      DoubleEqual(own.minorRadius, own.radius))
    poleEntities.first = 0;
  std::map<int32_t, std::vector<Vec>> extra;
  // Poles are recognised only among the discretised points, and an edge passing through a pole
  // need not have a point there. The pole is therefore handed over as an extra point of that edge.
  if (sphere) {
    if (poleEntities.first != 0 && lx.EntityIsEdge(poleEntities.first))
      extra[poleEntities.first].push_back(poles[0]);
    if (poleEntities.second != 0 && lx.EntityIsEdge(poleEntities.second))
      extra[poleEntities.second].push_back(poles[1]);
  }
  const bool withSurface = RunsWithSurface(lx, face);
  std::vector<int32_t> loops;
  lx.FaceAskLoops(face, &loops);
  bool windingPositive = false;
  int32_t windingCount = 0;
  for (int32_t loop : loops) {
    // A vertex loop gives no UV loop; its tag goes too, keeping tags and loops paired.
    if (lx.LoopAskType(loop) == VertexLoopType) continue;
    loopTags.push_back(loop);
    std::vector<UVPointKind> kinds;
    UVLoop uv = MapLoop(lx, loop, reference, extra.empty() ? nullptr : &extra, &kinds);
    int32_t positive = -1;
    int32_t negative = -1;
    for (size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i] == PositivePole) positive = static_cast<int32_t>(i);
      if (kinds[i] == NegativePole) negative = static_cast<int32_t>(i);
    }
    if (positive >= 0 && negative >= 0) {
      bothPolesLoop = loop;
      // The higher index is handled first, because inserting points there leaves the lower index
      // valid. The poles take opposite flags since a loop going round the (u, v) rectangle runs
      // along its top and bottom edges in opposite directions.
      if (positive > negative) {
        UVLoop::InsertUVBoxEdgeAtDegeneratePoint(uv, positive, !withSurface);
        UVLoop::InsertUVBoxEdgeAtDegeneratePoint(uv, negative, withSurface);
      } else {
        UVLoop::InsertUVBoxEdgeAtDegeneratePoint(uv, negative, withSurface);
        UVLoop::InsertUVBoxEdgeAtDegeneratePoint(uv, positive, !withSurface);
      }
    } else if (negative >= 0) {
      UVLoop::InsertUVBoxEdgeAtDegeneratePoint(uv, negative, withSurface);
    } else if (positive >= 0) {
      UVLoop::InsertUVBoxEdgeAtDegeneratePoint(uv, positive, !withSurface);
    }
    bool direction = false;
    if (uv.IsWindingInU(&direction)) {
      windingLoops.push_back(static_cast<int32_t>(uvLoops.size()));
      windingPositive = direction;
      ++windingCount;
    }
    uvLoops.push_back(std::move(uv));
  }
  // One loop around the axis and a pole: the pole line closes the band.
  if (windingCount == 1) {
    // The added line has no kernel loop behind it, so uvLoops ends up one longer than loopTags;
    // the line sits last. Its direction is chosen from that of the single winding loop, the only
    // case in which windingPositive is read.
    const double v = poleEntities.second != 0 ? poleVs.second : poleVs.first;
    windingLoops.push_back(static_cast<int32_t>(uvLoops.size()));
    uvLoops.push_back(SeamLine(v, windingPositive));
  }
}

void NormalisedFaceBoundary::TestParameteriseFaceBoundary(
    int32_t face, const GeometryData& reference, std::vector<int32_t>& loopTags,
    std::vector<UVLoop>& uvLoops, std::vector<int32_t>& windingLoops, int32_t& loopTag,
    std::pair<int32_t, int32_t>& poleEntities, std::vector<double>& extras) {
  const ZEM::GeometricFindGeometryType kind = reference.GetEffectiveGeomType();
  const double major = reference.radius;
  const double minor = reference.minorRadius;
  if (kind == ZEM::GeometricFindGeometryTypeCone) {
    double apexV = 0.0;
    ParameteriseConeFaceBoundary(face, reference, loopTags, uvLoops, windingLoops, apexV);
    extras.push_back(apexV);
  } else if (kind == ZEM::GeometricFindGeometryTypeSphere ||
             (kind == ZEM::GeometricFindGeometryTypeTorus && major < 0.0 && minor > -major) ||
             IsSpindleTorus(reference) || IsHornTorus(reference)) {
    std::pair<double, double> poleVs{0.0, 0.0};
    ParameteriseSphereFaceBoundary(face, reference, loopTags, uvLoops, windingLoops, loopTag,
                                   poleEntities, poleVs);
    extras.push_back(poleVs.first);
    extras.push_back(poleVs.second);
  } else {
    ParameteriseFaceBoundary(face, reference, loopTags, uvLoops, windingLoops);
  }
}

// The comparison is exact while the horn test has a tolerance, so a minor radius larger by less
// than that tolerance satisfies both.
bool NormalisedFaceBoundary::IsSpindleTorus(const GeometryData& reference) {
  return reference.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypeTorus &&
         reference.radius > 0.0 && reference.minorRadius > reference.radius;
}

bool NormalisedFaceBoundary::IsHornTorus(const GeometryData& reference) {
  return reference.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypeTorus &&
         DoubleEqual(reference.minorRadius, reference.radius);
}

}  // namespace ZEMUNIT015
