// The measures of a candidate chamfer face against its two unders: offsets, orientation,
// convexity, the corner where the unders' surfaces meet and the angle between the unders.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "finders/chamfers/AnalyticGeometryTests.h"
#include "finders/chamfers/ChamferFinder.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr double kPi = std::numbers::pi;

// Intersection curves are new kernel entities that the code here must delete; zero and dead ids
// are accepted, so failure paths can call this unconditionally.
void DeleteIfLive(LXUtils& lx, int32_t entity) {
  if (entity != 0 && lx.EntityIs(entity)) lx.EntityDelete(entity);
}

bool IsZero(double value) { return DoubleEqual(value, 0.0); }

}  // namespace

// Measures the two offsets and stores them in the order of the unders. Edge offsets run along the
// unders from the corner to each edge; face offsets say how far each under must be moved for the
// moved surfaces to meet above the edges. Params change only on success.
bool ChamferFinder::ChamferGetOffsets(ChamferDataUnit& unit) {
  LXUtils lx;
  const int32_t face = unit.GetChamferEntity();
  std::vector<int32_t> unders;
  if (!lx.EntityIs(face) || unit.GetFlatUnders(unders) != 2 || !lx.EntityIs(unders[0]) ||
      !lx.EntityIs(unders[1]))
    return false;
  const int32_t edges[2] = {lx.FaceFindFirstCommonEdge(face, unders[0]),
                            lx.FaceFindFirstCommonEdge(face, unders[1])};
  double params[2] = {0.0, 0.0};

  // This case comes before the type is looked at, so it applies to every chamfer type.
  if (edges[0] == 0 || edges[1] == 0) {
    // A cone touching one under only at a vertex.
    if (lx.EntityAskGeometryClass(face) != LX_CLASS_cone || lx.FacesShareVertex(face, unders[0]) == 0 ||
        lx.FacesShareVertex(face, unders[1]) == 0)
      return false;
    double radius = 0.0, halfAngle = 0.0;
    lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, &radius, &halfAngle, nullptr,
                       nullptr, nullptr);
    // Index k is the under without a common edge and gets the radius; the other gets the cone's
    // height. With radius 2 and half-angle 30 degrees, tan(60) is about 1.732, so the values are 2
    // and 3.464.
    const int k = edges[1] == 0 ? 1 : 0;
    params[k] = radius;
    params[1 - k] = radius * std::tan(((90.0 - halfAngle * 180.0 / kPi) * kPi) / 180.0);
    unit.SetParams(params[0], params[1]);
    return true;
  }

  const ZEM::ChamferType type = unit.GetChamferType();
  if (type == ZEM::ChamferTypeEdgeOffset) {
    std::pair<double, double> bounds;
    int32_t status = 0;
    // The curve belongs to this method from here on, so each way out has to delete it.
    const int32_t curve = ChamferGetUnderIntersectionCurve(face, unders, bounds, status);
    if (status != 0 || curve == 0) {
      DeleteIfLive(lx, curve);
      return false;
    }
    for (int k = 0; k < 2; ++k) {
      // For a right-angled corner cut 3 along under 0 and 4 along under 1, the params are 3 and 4.
      params[k] = std::fabs(lx.SurfRangeInUVBox(curve, lx.EdgeAskGeometry(edges[k]), true));
      // A zero offset means the edge lies on the corner itself, so nothing has been cut off on
      // that side.
      if (IsZero(params[k])) {
        DeleteIfLive(lx, curve);
        return false;
      }
    }
    DeleteIfLive(lx, curve);
    unit.SetParams(params[0], params[1]);
    return true;
  }
  if (type != ZEM::ChamferTypeFaceOffset) return false;

  const int32_t faceClass = lx.EntityAskGeometryClass(face);
  if (faceClass != LX_CLASS_plane && faceClass != LX_CLASS_cone) return false;
  Vec points[2];
  Dir tangents[2];
  for (int k = 0; k < 2; ++k)
    if (!lx.EdgeEvalWithTangent(edges[k], tangents[k], &points[k])) return false;

  if (faceClass == LX_CLASS_plane) {
    Dir normals[2];
    Dir across[2];
    for (int k = 0; k < 2; ++k) {
      if (lx.FaceEvalNormalAtPoint(unders[k], points[k], &normals[k], nullptr, nullptr, nullptr,
                                   nullptr) == 0)
        return false;
      // This direction lies in the under and at right angles to the edge. Used as a plane normal,
      // it gives the plane that contains the edge and stands square on the under.
      across[k] = Dir::FromVec(Vec::Cross(normals[k], tangents[k]));
    }
    // Each under offset by its parameter reaches the line where the offset planes meet.
    Vec linePoint;
    Dir lineDir;
    // Take unders y = 0 and x = 0 with edges at (3, 0) and (0, 4). The planes are x = 3 and y = 4
    // and meet at (3, 4), which is 4 from edge 0 and 3 from edge 1, so the params are 4 and 3.
    if (!IntersectPlanes(points[0], across[0], points[1], across[1], &linePoint, &lineDir))
      return false;
    // Both edges must run along the common line; otherwise the distance would vary along the edge
    // and no single offset would describe it.
    if (!Dir::IsParallel(tangents[0], lineDir) || !Dir::IsParallel(tangents[1], lineDir))
      return false;
    for (int k = 0; k < 2; ++k) {
      params[k] = DistanceBetweenLines(linePoint, lineDir, points[k], tangents[k]);
      if (IsZero(params[k])) return false;
    }
    unit.SetParams(params[0], params[1]);
    return true;
  }

  std::pair<double, double> bounds;
  int32_t status = 0;
  const int32_t curve = ChamferGetUnderIntersectionCurve(face, unders, bounds, status);
  double d[2] = {0.0, 0.0};
  bool ok = curve != 0;
  // The loop stops at the first failed or zero distance, but the curve is still deleted below
  // before the result is examined.
  for (int k = 0; ok && k < 2; ++k)
    ok = lx.GeomRangeVector(curve, points[k], d[k], nullptr, false, nullptr, nullptr) &&
         !IsZero(d[k]);
  DeleteIfLive(lx, curve);
  if (!ok) return false;
  // Crossed: for unders at right angles the corner's distance to e1 is the offset of under 0.
  unit.SetParams(d[1], d[0]);
  return true;
}

// Returns a curve that the caller must delete, or 0. Status is -1 when the surfaces give no
// intersection, but stays 0 when several curves exist and none can be measured, so callers have to
// test the curve as well.
int32_t ChamferFinder::ChamferGetUnderIntersectionCurve(int32_t face,
                                                        const std::vector<int32_t>& unders,
                                                        std::pair<double, double>& bounds,
                                                        int32_t& status) {
  status = 0;
  LXUtils lx;
  std::vector<int32_t> curves;
  std::vector<std::pair<double, double>> intervals;
  if (unders.size() < 2 ||
      !lx.SurfIntersectSurf(lx.EntityAskGeometry(unders[0]), lx.EntityAskGeometry(unders[1]),
                            curves, intervals, nullptr, nullptr) ||
      curves.empty()) {
    for (int32_t curve : curves) DeleteIfLive(lx, curve);
    status = -1;
    return 0;
  }
  if (curves.size() == 1) {
    if (!intervals.empty()) bounds = intervals[0];
    return curves[0];
  }
  // Surfaces can meet more than once: a plane parallel to a cylinder's axis can cut it in two
  // lines. The curve closest to the middle of the chamfer face is the corner this chamfer
  // replaced.
  Vec middle;
  Dir normal;
  lx.FaceEvalMidPointAndNormal(face, middle, normal);
  // The value curves.size() means that none has been chosen yet; if it survives the loop, every
  // curve is deleted below.
  size_t nearest = curves.size();
  double best = 0.0;
  for (size_t i = 0; i < curves.size(); ++i) {
    double distance = 0.0;
    if (!lx.CurveRangeLocalVector(curves[i], middle, distance)) continue;
    if (nearest == curves.size() || distance < best) {
      nearest = i;
      best = distance;
    }
  }
  for (size_t i = 0; i < curves.size(); ++i)
    if (i != nearest) DeleteIfLive(lx, curves[i]);
  if (nearest == curves.size()) return 0;
  if (nearest < intervals.size()) bounds = intervals[nearest];
  return curves[nearest];
}

// Gives the point on the unders' intersection curve nearest to the first edge, with directions
// from it towards each chamfer edge. It returns -1 and leaves the outputs untouched when there is
// no such curve.
int32_t ChamferFinder::ChamferGetCornerPointAndDirections(int32_t face,
                                                          const std::vector<int32_t>& unders,
                                                          Vec& point, Dir& dir0, Dir& dir1) {
  std::pair<double, double> bounds;
  int32_t status = 0;
  const int32_t curve = ChamferGetUnderIntersectionCurve(face, unders, bounds, status);
  if (curve == 0) return -1;
  LXUtils lx;
  dir0 = Dir(0, 0, 1);
  Vec p;
  const int32_t e0 = lx.FaceFindFirstCommonEdge(face, unders[0]);
  // A corner cone may share no edge with an under; the point where its straight edges meet then
  // stands in for a point on the edge.
  if (e0 == 0 || !lx.EdgeEvalAtParameter(e0, p)) GetCommonPointOfStraightEdges(face, p);
  Vec q;
  double distance = 0.0;
  if (lx.GeomRangeVector(curve, p, distance, nullptr, false, &q, nullptr)) {
    // A zero vector has no direction, so dir0 keeps its default when the point already lies on the
    // curve.
    if (!Vec::IsZero(p - q)) dir0 = Dir::FromVec(p - q);
  } else {
    q = Vec(0, 0, 0);
  }
  DeleteIfLive(lx, curve);
  point = q;
  const int32_t e1 = lx.FaceFindFirstCommonEdge(unders[1], face);
  if (e1 == 0) {
    Vec r;
    GetCommonPointOfStraightEdges(face, r);
    dir1 = Dir::FromVec(r - q);
  } else {
    dir1 = Dir(0, 0, 1);
    const int32_t edgeCurve = lx.EdgeAskGeometry(e1);
    Vec r;
    if (edgeCurve != 0 && lx.GeomRangeVector(edgeCurve, q, distance, nullptr, false, &r, nullptr) &&
        !Vec::IsZero(r - q))
      dir1 = Dir::FromVec(r - q);
  }
  return 0;
}

// Compares the first and last straight edges and returns the end they share. With no straight edge
// the origin is returned; if the two do not meet, the point keeps the value it came in with.
void ChamferFinder::GetCommonPointOfStraightEdges(int32_t face, Vec& point) {
  LXUtils lx;
  std::vector<int32_t> edges;
  lx.FaceAskEdges(face, edges);
  std::vector<int32_t> straight;
  for (int32_t edge : edges)
    if (lx.EntityAskGeometryClass(edge) == LX_CLASS_line) straight.push_back(edge);
  if (straight.empty()) {
    point = Vec(0, 0, 0);
    return;
  }
  std::vector<Vec> a, b;
  lx.EdgeAskVertexPositions(straight.front(), a);
  lx.EdgeAskVertexPositions(straight.back(), b);
  // Makes the indexing below valid even if an edge reports fewer than two end positions.
  a.resize(2);
  b.resize(2);
  auto meets = [&](const Vec& v) { return Vec::IsEqual(v, b[0]) || Vec::IsEqual(v, b[1]); };
  if (meets(a[0]))
    point = a[0];
  else if (meets(a[1]))
    point = a[1];
}

// Decides on which side of the face the corner lies and whether that agrees with the convexity of
// the edges. Side1 stands for convex and Side0 for concave; Side0 is also what a refusal before
// that point leaves behind, so the return value must be tested.
bool ChamferFinder::ChamferGetOrientation(int32_t face, const std::vector<int32_t>& unders,
                                          ZEM::ChamferOrientationType& orientation) {
  orientation = ZEM::ChamferOrientationTypeSide0;
  if (face == 0 || unders.size() < 2 || unders[0] == 0 || unders[1] == 0) return false;
  LXUtils lx;
  auto classOf = [&](int32_t entity) {
    return lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr);
  };
  const int32_t c0 = classOf(unders[0]);
  const int32_t c1 = classOf(unders[1]);
  // Parallel planes and coaxial cylinders are turned away early, because they have no intersection
  // curve to serve as a corner.
  if (c0 == LX_CLASS_plane && c1 == LX_CLASS_plane && IsEdgesParallel(unders[0], unders[1]))
    return false;
  if (c0 == LX_CLASS_cyl && c1 == LX_CLASS_cyl && IsCoaxial(unders[0], unders[1])) return false;
  if (CheckUnderSurfaceTypes(face, unders) != 0) return false;
  Vec corner;
  Dir d0, d1;
  ChamferGetCornerPointAndDirections(face, unders, corner, d0, d1);
  Vec onFace;
  if (!lx.FaceParameteriseVector(face, corner, &onFace)) return false;
  Dir normal;
  if (lx.FaceEvalNormalAtPoint(face, onFace, &normal, nullptr, nullptr, nullptr, nullptr) == 0)
    return false;
  // Take a corner at (0, 0) and a face normal along (1, 1). A convex chamfer has its edge at (-3,
  // 0), so d0 is (-1, 0) and opposes the normal; a concave one has it at (3, 0), and d0 agrees
  // with the normal. Any other combination is refused below.
  const bool sameSense = Dir::IsSameSense(d0, normal);
  int32_t code = kConvexityNone;
  FindFaceConvexity(face, unders, code);
  if (code == kConvexityConvex) {
    orientation = ZEM::ChamferOrientationTypeSide1;
    return !sameSense;
  }
  if (code == kConvexityConcave) return sameSense;
  return false;
}

// Returns 0 for an allowed combination and -1 otherwise. A planar chamfer needs two planes, a
// conical one takes unders from plane to cone by the order of the class codes, and other chamfer
// faces are not restricted.
int32_t ChamferFinder::CheckUnderSurfaceTypes(int32_t face, const std::vector<int32_t>& unders) {
  if (face == 0 || unders.size() < 2 || unders[0] == 0 || unders[1] == 0) return -1;
  LXUtils lx;
  const int32_t faceClass = lx.EntityAskGeometryClass(face);
  const int32_t c0 = lx.EntityAskGeometryClass(unders[0]);
  const int32_t c1 = lx.EntityAskGeometryClass(unders[1]);
  auto planeToCone = [](int32_t c) { return c >= LX_CLASS_plane && c <= LX_CLASS_cone; };
  if (faceClass == LX_CLASS_plane) return c0 == LX_CLASS_plane && c1 == LX_CLASS_plane ? 0 : -1;
  if (faceClass == LX_CLASS_cone) return planeToCone(c0) && planeToCone(c1) ? 0 : -1;
  return 0;
}

void ChamferFinder::FindFaceConvexity(int32_t face, const std::vector<int32_t>& unders,
                                      int32_t& code) {
  code = kConvexityNone;
  if (unders.size() < 2) return;
  // Preset because the helper leaves its output alone when a face is dead.
  int32_t c0 = kConvexityNone;
  int32_t c1 = kConvexityNone;
  GetConvexityBetweenChamferFaceAndUnder(face, unders[0], c0);
  GetConvexityBetweenChamferFaceAndUnder(face, unders[1], c1);
  // The two sides must agree: convex on one and concave on the other gives none, which
  // ChamferGetOrientation refuses.
  code = c0 == c1 ? c0 : kConvexityNone;
}

// Uses the common edge if there is one; otherwise an edge of the under at the single vertex both
// faces share. True means only that both faces are live; whether a convexity was found is told by
// the code.
bool ChamferFinder::GetConvexityBetweenChamferFaceAndUnder(int32_t face, int32_t under,
                                                           int32_t& code) {
  LXUtils lx;
  if (!lx.EntityIs(face) || !lx.EntityIs(under)) return false;
  int32_t convexity = 0;
  bool known = false;
  const int32_t edge = lx.FaceFindFirstCommonEdge(face, under);
  if (edge != 0) {
    convexity = lx.EdgeAskConvexity(edge);
    known = true;
  } else {
    std::vector<int32_t> a, b, common;
    lx.FaceAskVertices(face, a);
    lx.FaceAskVertices(under, b);
    // The set_intersection call requires both ranges to be sorted.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
    // With two or more shared vertices the choice of edge would be ambiguous, so the convexity
    // stays unknown.
    if (common.size() == 1) {
      std::vector<int32_t> atVertex, underEdges;
      lx.VertexAskEdges(common[0], atVertex, nullptr);
      lx.FaceAskEdges(under, underEdges);
      for (int32_t e : atVertex)
        if (std::find(underEdges.begin(), underEdges.end(), e) != underEdges.end()) {
          convexity = lx.EdgeAskConvexity(e);
          known = true;
          break;
        }
    }
  }
  if (known && convexity == LX_convexity_convex_c)
    code = kConvexityConvex;
  else if (known && convexity == LX_convexity_concave_c)
    code = kConvexityConcave;
  else
    code = kConvexityNone;
  return true;
}

// Measures the angle between two faces from their normals near the middle of the chamfer face,
// since the normal of a curved under changes from place to place.
void ChamferFinder::ChamferGetAngleBetweenFaces(int32_t face, int32_t f1, int32_t f2,
                                                double& angle, double& normalAngle,
                                                bool& perpendicular) {
  LXUtils lx;
  Vec middle;
  Dir faceNormal;
  lx.FaceEvalMidPointAndNormal(face, middle, faceNormal);
  Dir normals[2];
  const int32_t faces[2] = {f1, f2};
  for (int k = 0; k < 2; ++k) {
    // Starts as the middle point, so there is a defined position to evaluate even if the range
    // query writes none.
    Vec closest = middle;
    lx.TopolRangeVectorWithin(faces[k], middle, LooseTolerance, &closest, nullptr);
    lx.FaceEvalNormalAtPoint(faces[k], closest, &normals[k], nullptr, nullptr, nullptr, nullptr);
  }
  perpendicular = Dir::IsPerpendicular(normals[0], normals[1]);
  // Rounding can put the dot product of unit normals just outside [-1, 1].
  const double dot = std::clamp(Vec::Dot(normals[0], normals[1]), -1.0, 1.0);
  normalAngle = std::acos(dot);
  // The angle between the faces is the supplement of the one between their normals: a dot product
  // of 0.5 gives 60 degrees between normals and 120 between faces.
  angle = kPi - normalAngle;
}

}  // namespace ZEMUNIT015
