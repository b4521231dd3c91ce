// Where a rigid procedural feature stands on its under face: a seed from the feature's faces,
// projected onto the under's surface.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidFeatureCSys.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// What a face's geometry query yields. Which fields carry meaning depends on kind: a plane uses
// position and direction, a cylinder also radius, a cone also halfAngle, and a class without
// analytic data only kind.
struct Surface {
  int32_t kind = 0;
  Vec position;
  Dir direction;
  double radius = 0.0;
  double halfAngle = 0.0;
};

Surface AskSurface(LXUtils& lx, int32_t entity) {
  Surface s;
  s.kind = lx.GetAnalyticData(entity, nullptr, nullptr, &s.position, &s.direction, &s.radius,
                              &s.halfAngle, nullptr, nullptr, nullptr);
  // Classes without analytic data still answer their class.
  if (s.kind == 0) s.kind = lx.EntityAskGeometryClass(entity);
  return s;
}

bool IsCylinderOrCone(int32_t kind) { return kind == LX_CLASS_cyl || kind == LX_CLASS_cone; }

// Both lines count as infinite, and skew lines fail by the gap between their closest points.
// Callers test for perpendicular directions first, so parallel lines, which have no single closest
// pair, do not get here.
bool AxesMeet(const Vec& a, const Dir& da, const Vec& b, const Dir& db) {
  Vec onA;
  Vec onB;
  ClosestPointsOfLines(a, da, b, db, &onA, &onB);
  return Vec::Length(onA - onB) <= LooseTolerance;
}

// A test per coordinate, not of distance: points up to about 1.7 tolerances apart along a diagonal
// still pass. It serves for directions as well as points.
bool WithinEachCoordinate(const Vec& a, const Vec& b, double tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
         std::fabs(a.z - b.z) <= tolerance;
}

// Zero when the face has no edge or only tolerant ones; ComputePosition then falls back to the
// face boxes.
int32_t FirstEdgeNotTolerant(LXUtils& lx, int32_t face) {
  std::vector<int32_t> edges;
  lx.FaceAskEdges(face, edges);
  for (int32_t edge : edges)
    if (!lx.EdgeIsTolerant(edge)) return edge;
  return 0;
}

// The seed from a cylinder or cone face and one of its edges.
bool SeedFromEdge(LXUtils& lx, int32_t face, int32_t edge, Vec& seed) {
  Vec centre;
  const int32_t curveClass = lx.GetAnalyticData(edge, nullptr, nullptr, &centre, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr);
  // The centre of a circle or ellipse is taken as it is; other curves go through their bounding
  // box below.
  if (curveClass == LX_CLASS_circle || curveClass == LX_CLASS_ellipse) {
    seed = centre;
    return true;
  }
  double interval[2];
  int32_t curve = 0;
  if (!lx.EdgeAskCurveInterval(edge, interval, &curve) || curve == 0 ||
      !lx.CurveFindNonAlignedBox(curve, nullptr, &centre, nullptr, nullptr, nullptr))
    return false;
  const Surface axis = AskSurface(lx, face);
  // The box centre of a general curve can lie beside the axis, so it is dropped onto the axis of
  // the cylinder or cone.
  ProjectPointOntoLine(seed, centre, axis.position, axis.direction);
  return true;
}

bool SeedFromFaceBoxes(LXUtils& lx, const std::vector<int>& adjacent,
                       const std::vector<int32_t>& topology, Vec& seed) {
  // Faces that touch the under are tried before the whole topology, and the first face that yields
  // a box wins.
  for (const std::vector<int>* faces : {&adjacent, &topology})
    for (int face : *faces) {
      LX_UVBOX_t box;
      const int32_t surface = lx.TopolAskGeometry(face);
      // The face's UV box bounds the surface, so even an unlimited plane gives a box around the
      // face alone.
      if (surface != 0 && lx.FaceFindUVBox(face, box) &&
          lx.SurfFindNonAlignedBox(surface, &box, &seed, nullptr, nullptr, nullptr))
        return true;
    }
  return false;
}

bool ProjectOntoCone(const Surface& cone, const Vec& seed, Vec& out) {
  const double t = std::tan(cone.halfAngle);
  // The radius belongs to the cone's position and shrinks to zero at the apex. With radius 2 and a
  // half angle of 45 degrees, t is 1 and the apex lies 2 behind the position, against the
  // direction.
  const Vec apex = cone.position - (cone.radius / t) * cone.direction;
  Vec foot;
  ProjectPointOntoLine(foot, seed, cone.position, cone.direction);
  const Vec v = foot - apex;
  // The cone's radius at the foot: 5 from the apex with t = 1 gives 5. Mirroring the foot through
  // the apex below keeps that distance, so rho stays right.
  const double rho = Vec::Length(v) * t;
  bool flipped = false;
  if (Vec::Length(v) >= LooseTolerance && !WithinEachCoordinate(Dir(v), cone.direction,
                                                                 TightTolerance)) {
    // The foot lies on the far side of the apex: mirrored onto the cone's side.
    foot = foot - 2.0 * v;
    flipped = true;
  }
  if (WithinEachCoordinate(seed, foot, LooseTolerance)) {
    // Dir needs a non-zero vector. A seed exactly on the axis takes an arbitrary perpendicular,
    // while one slightly off it keeps its own side.
    const bool exact = seed.x == foot.x && seed.y == foot.y && seed.z == foot.z;
    out = foot + rho * (exact ? Dir::AnyPerpendicular(cone.direction) : Dir(seed - foot));
  } else if (WithinEachCoordinate(seed, apex, LooseTolerance)) {
    out = apex;
  } else if (flipped) {
    // The foot has moved along the axis, so seed - foot is no longer square to the axis and cannot
    // give the radial direction.
    out = foot + rho * Dir::AnyPerpendicular(cone.direction);
  } else {
    // The seed moves square to the axis, not square to the surface, so the result keeps the seed's
    // height along the cone.
    out = foot + rho * Dir(seed - foot);
  }
  return true;
}

bool ProjectOntoUnder(LXUtils& lx, int under, const Surface& surface, const Vec& seed, Vec& out) {
  switch (surface.kind) {
    case LX_CLASS_plane:
      ProjectPointOntoPlane(out, seed, surface.position, surface.direction);
      return true;
    case LX_CLASS_cyl: {
      Vec foot;
      ProjectPointOntoLine(foot, seed, surface.position, surface.direction);
      // The seed is moved radially: at 2 from the axis of a cylinder of radius 5 it moves out by
      // 3.
      out = foot + surface.radius * Dir(seed - foot);
      return true;
    }
    case LX_CLASS_cone:
      return ProjectOntoCone(surface, seed, out);
    default:
      break;
  }
  // The classes from sphere to spun are tested as one numeric range of kernel class numbers, with
  // LX_CLASS_surf apart; any other class is refused.
  if (surface.kind != LX_CLASS_surf &&
      (surface.kind < LX_CLASS_sphere || surface.kind > LX_CLASS_spun))
    return false;
  double distance = 0.0;
  // The query runs on the face's underlying surface, so the point may lie outside the face's own
  // boundary.
  return lx.GeomRangeVector(lx.TopolAskGeometry(under), seed, distance, nullptr, false, &out,
                            nullptr);
}

}  // namespace

// Seeds are tried in order: shared vertices, an edge of a cylinder or cone normal to the under,
// then face boxes. With no interaction or parameters the topology stays empty and no seed is
// found. The position is written only by the final projection.
bool RigidFeatureCSys::ComputePosition(Interaction* interaction, int under, int featureTag,
                                       Vec& position) {
  LXUtils lx;
  const Surface surface = AskSurface(lx, under);
  FeatureMultipleBodyParameters* params =
      interaction != nullptr ? interaction->GetFeatureMultipleBodyParameters(featureTag) : nullptr;
  std::vector<int32_t> topology;
  std::vector<int32_t> values;
  if (params != nullptr) KWMUtils::FeatAskTopols(featureTag, *params, topology, values);
  const std::vector<int> faces(topology.begin(), topology.end());
  std::vector<Vec> shared;
  GetIntersectionVertices(under, faces, shared);
  Vec seed;
  // One shared vertex does not bound a region, so two are needed. The middle of their box is used,
  // not their average: (0,0,0), (4,0,0) and (4,2,0) give (2,1,0), however unevenly the vertices
  // are spread.
  if (shared.size() >= 2) {
    Vec low = shared.front();
    Vec high = shared.front();
    for (const Vec& p : shared) {
      low = Vec(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
      high = Vec(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    seed = 0.5 * (low + high);
  } else {
    int face = 0;
    int edge = 0;
    std::vector<int> adjacent;
    const bool met = FindNormalIntersectingCylinderOrCone(under, face, edge, faces, adjacent);
    // The replacement edge need not touch the under, since the seed is projected onto it
    // afterwards. If all edges are tolerant, edge becomes 0 and the boxes decide.
    if (met && edge != 0 && lx.EdgeIsTolerant(edge)) edge = FirstEdgeNotTolerant(lx, face);
    if (!met && FindNormalCylinderOrCone(under, faces, face)) edge = FirstEdgeNotTolerant(lx, face);
    if (face != 0 && edge != 0) {
      // A failure here ends the search; the boxes are for a missing face or edge only.
      if (!SeedFromEdge(lx, face, edge, seed)) return false;
    } else if (!SeedFromFaceBoxes(lx, adjacent, topology, seed)) {
      return false;
    }
  }
  return ProjectOntoUnder(lx, under, surface, seed, position);
}

// The search stops at its first hit, so adjacent covers just the faces seen until then and is
// complete only when the result is false.
bool RigidFeatureCSys::FindNormalIntersectingCylinderOrCone(int under, int& face, int& edge,
                                                            const std::vector<int>& faces,
                                                            std::vector<int>& adjacent) {
  face = 0;
  edge = 0;
  LXUtils lx;
  std::set<int32_t> underEdges;
  lx.FaceAddEdgesToSet(under, underEdges);
  const Surface base = AskSurface(lx, under);
  for (int candidate : faces) {
    std::vector<int32_t> edges;
    lx.FaceAskEdges(candidate, edges);
    const Surface side = AskSurface(lx, candidate);
    for (int32_t shared : edges) {
      if (underEdges.count(shared) == 0) continue;
      // Listed before the class test, so that planar and other neighbours are also there for
      // SeedFromFaceBoxes.
      adjacent.push_back(candidate);
      if (!IsCylinderOrCone(side.kind)) continue;
      bool normal = false;
      switch (base.kind) {
        case LX_CLASS_plane:
          normal = Dir::IsParallel(side.direction, base.direction);
          break;
        case LX_CLASS_sphere:
          // A line through a sphere's centre is normal to the sphere, whatever its direction, so
          // only the distance counts.
          normal = DistancePointToLine(base.position, side.position, side.direction) <=
                   LooseTolerance;
          break;
        case LX_CLASS_cyl:
        case LX_CLASS_cone:
        case LX_CLASS_torus:
          // Two axes are compared. On a cylinder, a line crossing its axis at right angles is
          // radial; one that passes 3 beside the axis is perpendicular too, but fails AxesMeet.
          normal = Dir::IsPerpendicular(side.direction, base.direction) &&
                   AxesMeet(base.position, base.direction, side.position, side.direction);
          break;
        default: {
          // Along the axis to the under, and square to it where they meet.
          const int32_t line = lx.CreateLine(&side.position, &side.direction, nullptr);
          int32_t count = 0;
          std::vector<Vec> points;
          std::vector<std::pair<double, double>> uvs;
          if (line != 0 && lx.SurfIntersectCurve(line, lx.TopolAskGeometry(under), -500.0, 500.0,
                                                 count, points, uvs) &&
              !points.empty()) {
            Dir underNormal;
            lx.FaceEvalCurvatureAtPoint(underNormal, under, points.front(), Xform());
            normal = Dir::IsParallel(underNormal, side.direction);
          }
          // Deleted before the result is looked at, because the return below would otherwise leave
          // the line in the kernel.
          if (line != 0) lx.EntityDelete(line);
          break;
        }
      }
      if (normal) {
        face = candidate;
        edge = shared;
        return true;
      }
    }
  }
  return false;
}

// No shared edge is needed here. The face is written only on success, so the caller's zero
// survives a failed search.
bool RigidFeatureCSys::FindNormalCylinderOrCone(int under, const std::vector<int>& faces,
                                                int& face) {
  LXUtils lx;
  const Surface base = AskSurface(lx, under);
  for (int candidate : faces) {
    const Surface side = AskSurface(lx, candidate);
    if (!IsCylinderOrCone(side.kind)) continue;
    if ((base.kind == LX_CLASS_plane && Dir::IsParallel(side.direction, base.direction)) ||
        (base.kind == LX_CLASS_cyl && Dir::IsPerpendicular(side.direction, base.direction) &&
         AxesMeet(base.position, base.direction, side.position, side.direction))) {
      face = candidate;
      return true;
    }
  }
  return false;
}

void RigidFeatureCSys::GetIntersectionVertices(int under, const std::vector<int>& faces,
                                               std::vector<Vec>& positions) {
  LXUtils lx;
  std::vector<int32_t> underVertices;
  lx.FaceAskVertices(under, underVertices);
  const std::set<int32_t> onUnder(underVertices.begin(), underVertices.end());
  std::set<int32_t> seen;
  for (int face : faces) {
    std::vector<int32_t> vertices;
    lx.FaceAskVertices(face, vertices);
    for (int32_t vertex : vertices) {
      // Vertices are matched by tag, not by place. One that several faces share is taken at its
      // first meeting.
      if (onUnder.count(vertex) == 0 || !seen.insert(vertex).second) continue;
      Vec position;
      if (lx.VertexAskPositionChecked(vertex, position)) positions.push_back(position);
    }
  }
}

}  // namespace ZEMUNIT015
