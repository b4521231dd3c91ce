// Conical chamfer faces: the chamfer between two unders on a cone bounded by circular edges,
// and the corner cone that joins a curved face to a face it touches only at a vertex.
#include <lithocore/lx.h>

#include <vector>

#include "finders/chamfers/ChamferFinder.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// With every output pointer null, the call serves only for the class it returns.
int32_t SurfaceClass(LXUtils& lx, int32_t face) {
  return lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr);
}

bool AxisOf(LXUtils& lx, int32_t face, Vec& position, Dir& direction) {
  return lx.GetAnalyticData(face, nullptr, nullptr, &position, &direction, nullptr, nullptr,
                            nullptr, nullptr, nullptr) != 0;
}

// Faces across circular edges that lie on one surface, with the face of the smallest kernel
// identifier standing for them.
struct CoincidentFaceGroup {
  // Replaced whenever a joining face has a smaller identifier, so the choice does not depend on
  // the order in which edges are visited.
  int32_t representative;
  // The fixed face that newcomers are compared with, even after the representative changes.
  int32_t first;
};

}  // namespace

// Reduces the circular edges to one per neighbouring surface, then tries the farthest pairs until
// one gives valid offsets. If one end of the cone borders two coplanar faces and the other end a
// cylinder, three arcs become two groups and two edges.
bool ChamferFinder::ChamferRecognizeConeChamferFace(ZEM::Version, ChamferDataUnit& unit) {
  LXUtils lx;
  const int32_t face = unit.GetChamferEntity();
  if (SurfaceClass(lx, face) != LX_CLASS_cone) return false;
  std::set<int32_t> loopEdges, circular;
  lx.FaceAskLoopEdges(face, loopEdges);
  FindCircularlEdges(loopEdges, circular);

  std::vector<CoincidentFaceGroup> groups;
  for (int32_t edge : circular) {
    const int32_t other = lx.EdgeAskOtherFace(face, edge);
    if (other == 0) continue;
    bool joined = false;
    for (CoincidentFaceGroup& group : groups) {
      if (!lx.GeomIsCoincident(lx.EntityAskGeometry(group.first), lx.EntityAskGeometry(other)))
        continue;
      if (lx.EntityAskIdentifier(other) < lx.EntityAskIdentifier(group.representative))
        group.representative = other;
      joined = true;
      break;
    }
    if (!joined) groups.push_back({other, other});
  }
  std::set<int32_t> edges;
  for (const CoincidentFaceGroup& group : groups) {
    const int32_t edge = lx.FaceFindFirstCommonEdge(face, group.representative);
    if (edge != 0) edges.insert(edge);
  }

  bool recognised = false;
  while (!edges.empty()) {
    if (edges.size() < 2) {
      // A single edge cannot form a pair; removing it ends the loop.
      edges.erase(edges.begin());
      continue;
    }
    int32_t pair[2] = {0, 0};
    FindFarestCircularEdgePair(face, edges, pair);
    if (pair[0] == 0 || pair[1] == 0) {
      // Each refusal below removes just the lowest edge, so the others can still form a new pair
      // and the loop is sure to end.
      edges.erase(edges.begin());
      continue;
    }
    const int32_t u0 = lx.FaceAskFaceAcrossEdge(face, pair[0]);
    const int32_t u1 = lx.FaceAskFaceAcrossEdge(face, pair[1]);
    if (u0 == 0 || u1 == 0) {
      edges.erase(edges.begin());
      continue;
    }
    ZEM::ChamferOrientationType orientation = ZEM::ChamferOrientationTypeSide0;
    const bool accepted = ChamferGetOrientation(face, {u0, u1}, orientation);
    unit.SetOrientation(orientation);
    if (!accepted) {
      edges.erase(edges.begin());
      continue;
    }
    // A pair with an accepted orientation is used up whether or not its offsets can be measured.
    edges.erase(pair[0]);
    edges.erase(pair[1]);
    unit.SetUnders(u0, u1);
    if (ChamferGetOffsets(unit)) {
      recognised = true;
      // An equal-distance pair ends the search at once; after an unequal one the remaining edges
      // are still tried.
      if (unit.IsEqualDistance()) break;
    }
  }
  return recognised;
}

// Accepts a cone patch bounded by exactly two lines and one circular arc, provided two suitable
// unders exist.
bool ChamferFinder::IsCornerConeChamfer(ChamferDataUnit& unit) {
  LXUtils lx;
  const int32_t face = unit.GetChamferEntity();
  if (!lx.EntityIs(face) || lx.EntityAskGeometryClass(face) != LX_CLASS_cone) return false;
  std::vector<int32_t> edges;
  lx.FaceAskEdges(face, edges);
  if (edges.size() != 3) return false;
  int lines = 0, circles = 0;
  for (int32_t edge : edges) {
    const int32_t c = lx.EntityAskGeometryClass(edge);
    lines += c == LX_CLASS_line;
    circles += c == LX_CLASS_circle;
  }
  if (lines != 2 || circles != 1) return false;
  std::vector<int32_t> unders;
  if (!FindUndersForCornerConeChamfer(face, unders)) return false;
  unit.SetUnders(unders[0], unders[1]);
  // Measuring only adds detail: the answer rests on the boundary and the unders, so the face is
  // accepted even when offsets cannot be found.
  if (ChamferGetOffsets(unit)) {
    ZEM::ChamferOrientationType orientation = ZEM::ChamferOrientationTypeSide0;
    ChamferGetOrientation(face, unders, orientation);
    unit.SetOrientation(orientation);
  }
  return true;
}

// Finds the curved under across the circular edge first, then searches the faces at the cone's
// vertices for a partner that fits it. The curved face is returned as unders[0], and the first
// fitting partner in id order as unders[1].
bool ChamferFinder::FindUndersForCornerConeChamfer(int32_t face, std::vector<int32_t>& unders) {
  LXUtils lx;
  std::set<int32_t> neighbours;
  FindChamferNeighborFaces(face, neighbours);
  int32_t a = 0;
  for (int32_t n : neighbours) {
    const int32_t edge = lx.FaceFindFirstCommonEdge(face, n);
    const int32_t c = lx.TopolAskGeometryClass(n);
    // The range test relies on the numeric order of the class codes from cyl to torus. If several
    // neighbours pass, the last in id order is used.
    if (edge != 0 && lx.EntityAskGeometryClass(edge) == LX_CLASS_circle && c >= LX_CLASS_cyl &&
        c <= LX_CLASS_torus)
      a = n;
  }
  if (a == 0) return false;
  std::set<int32_t> loopEdges;
  lx.FaceAskLoopEdges(face, loopEdges);
  std::set<int32_t> atVertices;
  for (int32_t edge : loopEdges) {
    std::vector<int32_t> faces;
    lx.EdgeAskVertexFaces(edge, faces);
    atVertices.insert(faces.begin(), faces.end());
  }
  // The cone itself meets its own vertices and must not be offered as its own under.
  atVertices.erase(face);
  for (int32_t m : atVertices)
    if (m != a && CheckConeChamferConditions(a, m)) {
      unders = {a, m};
      return true;
    }
  return false;
}

// Adds to the set without clearing it, and adds nothing for a dead face.
void ChamferFinder::FindChamferNeighborFaces(int32_t face, std::set<int32_t>& faces) {
  LXUtils lx;
  if (!lx.EntityIs(face)) return;
  std::set<int32_t> loopEdges;
  lx.FaceAskLoopEdges(face, loopEdges);
  for (int32_t edge : loopEdges) {
    std::vector<int32_t> edgeFaces;
    lx.EdgeAskFaces(edge, edgeFaces);
    for (int32_t f : edgeFaces)
      if (f != face) faces.insert(f);
  }
}

bool ChamferFinder::FindCircularlEdges(const std::set<int32_t>& edges, std::set<int32_t>& circular) {
  LXUtils lx;
  bool any = false;
  for (int32_t edge : edges)
    if (lx.EntityAskGeometryClass(edge) == LX_CLASS_circle) {
      circular.insert(edge);
      any = true;
    }
  return any;
}

// Chooses the test by surface classes, in either order. A plane needs its normal along the other
// face's axis; a plane with a sphere needs no test, as a sphere has no preferred axis; round pairs
// must be coaxial. Pairs not listed are refused, among them two planes, two cylinders and two
// tori.
bool ChamferFinder::CheckConeChamferConditions(int32_t a, int32_t b) {
  LXUtils lx;
  const int32_t ca = SurfaceClass(lx, a);
  const int32_t cb = SurfaceClass(lx, b);
  auto curvedRound = [](int32_t c) {
    return c == LX_CLASS_cyl || c == LX_CLASS_cone || c == LX_CLASS_torus;
  };
  auto coneOrTorus = [](int32_t c) { return c == LX_CLASS_cone || c == LX_CLASS_torus; };
  if (ca == LX_CLASS_plane && curvedRound(cb)) return CheckConeChamferPlaneCondition(a, b);
  if (curvedRound(ca) && cb == LX_CLASS_plane) return CheckConeChamferPlaneCondition(b, a);
  if ((ca == LX_CLASS_plane && cb == LX_CLASS_sphere) ||
      (ca == LX_CLASS_sphere && cb == LX_CLASS_plane))
    return true;
  if ((ca == LX_CLASS_cyl && coneOrTorus(cb)) || (coneOrTorus(ca) && cb == LX_CLASS_cyl) ||
      (ca == LX_CLASS_cone && coneOrTorus(cb)) || (ca == LX_CLASS_torus && cb == LX_CLASS_cone))
    return CheckConeChamferCondition_C3(a, b);
  return false;
}

// True when the curved face stands square on the plane, as a hole drilled straight into it does.
bool ChamferFinder::CheckConeChamferPlaneCondition(int32_t plane, int32_t curved) {
  LXUtils lx;
  Vec middle;
  Dir normal;
  lx.FaceEvalMidPointAndNormal(plane, middle, normal);
  Vec position;
  Dir axis;
  return AxisOf(lx, curved, position, axis) && Dir::IsParallel(normal, axis);
}

// Coaxial means parallel axes and also a point of one axis lying on the other. Parallel directions
// alone would let two holes side by side pass.
bool ChamferFinder::CheckConeChamferCondition_C3(int32_t f1, int32_t f2) {
  LXUtils lx;
  Vec p1, p2;
  Dir d1, d2;
  return AxisOf(lx, f1, p1, d1) && AxisOf(lx, f2, p2, d2) && Dir::IsParallel(d1, d2) &&
         IsPointOnLine(p1, p2, d2);
}

}  // namespace ZEMUNIT015
