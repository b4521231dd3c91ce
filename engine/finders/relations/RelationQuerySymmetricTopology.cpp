// The topology tests behind a symmetric match: two faces oriented alike with mirrored boxes and,
// for planar faces standing across the mirror, outer loops that mirror vertex by vertex; two
// edges whose ends (and mid points, when curved) mirror each other.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "finders/relations/RelationQuery.h"
#include "foundation/Assertions.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {
// Half the linear tolerance, unless a vertex carries its own precision.
constexpr double kVertexTolerance = 5e-9;

LX_VECTOR_t ToKernel(const Vec& v) { return LX_VECTOR_t{{v.x, v.y, v.z}}; }

// The kernel gives positions in the body's own space. The instance's transform takes them to where
// the mirror plane is described; without an instance the two spaces are the same.
Vec Placed(const Vec& point, Instance* instance) {
  if (instance == nullptr) return point;
  return Xform::TransformedPoint(instance->GetXform(), point);
}

// Mirroring can swap the low and high corners, so they are sorted again per coordinate. An x range
// of 1 to 3 mirrored at x = 0 gives -1 and -3, stored as -3 to -1. Two corners describe the
// mirrored box only if the plane's normal lies along an axis of the box, which the caller must
// ensure.
void MirrorCorners(const double box[6], const Vec& point, const Dir& normal, double out[6]) {
  Vec low, high;
  MirrorPointInPlane(Vec(box[0], box[1], box[2]), low, point, normal);
  MirrorPointInPlane(Vec(box[3], box[4], box[5]), high, point, normal);
  const double l[3] = {low.x, low.y, low.z}, h[3] = {high.x, high.y, high.z};
  for (int i = 0; i < 3; ++i) {
    out[i] = std::min(l[i], h[i]);
    out[i + 3] = std::max(l[i], h[i]);
  }
}

}  // namespace

// Tells apart faces that lie on mirrored surfaces but face the wrong way. Only first is asked for
// its kind, as the geometric test has already required second to be of the same kind.
bool RelationQuery::DoSymmetricFaceAlignmentTests(GeometryData& first, GeometryData& second,
                                                  GeometryData& mirror, bool& satisfied) {
  satisfied = true;
  if (GetEffectiveGType(first) == DimSysGTypePlane) {
    // A face sense of -1 selects the oriented direction in place of the plane's own, so that the
    // comparison is between the sides the faces show.
    const Dir& normal1 = first.faceSense == -1 ? first.orientedDirection : first.direction;
    const Dir& normal2 = second.faceSense == -1 ? second.orientedDirection : second.direction;
    // The mirrored normal must point the same way as the second one, not merely be parallel to it.
    // With a mirror normal along x, a face looking along +x needs a partner looking along -x.
    satisfied = Vec::IsCoincident(Dir::Mirror(normal1, mirror.direction), normal2);
    return true;
  }
  LXUtils& lx = m_interaction->GetLXUtils();
  bool sense1 = true, sense2 = true;
  // Without oriented geometry the question cannot be answered, so this is a failure, unlike the
  // plain mismatch below.
  if (lx.TopolAskOrientedGeometry(first.tag, sense1) == 0 ||
      lx.TopolAskOrientedGeometry(second.tag, sense2) == 0) {
    satisfied = false;
    return false;
  }
  satisfied = sense1 == sense2;
  return true;
}

// Compares how far the faces extend, which the symmetry of their surfaces does not tell. The box
// of the first is mirrored and held against that of the second.
bool RelationQuery::DoSymmetricFaceBoxTests(GeometryData& first, GeometryData& second,
                                            GeometryData& mirror, bool& satisfied) {
  satisfied = false;
  LXUtils& lx = m_interaction->GetLXUtils();
  double box1[6], box2[6];
  Vec planePoint = mirror.point;
  Dir planeNormal = mirror.direction;
  // Boxes along the world axes will do only if the mirror's normal lies along one of those axes,
  // as otherwise the mirrored box would not be aligned with them. They also need both faces to be
  // without an instance, since TopolFindBox is given no transform.
  const bool worldBoxes =
      first.instance == nullptr && second.instance == nullptr &&
      (Dir::IsParallel(mirror.direction, Dir::XAxis()) ||
       Dir::IsParallel(mirror.direction, Dir::YAxis()) ||
       Dir::IsParallel(mirror.direction, Dir::ZAxis()));
  if (worldBoxes) {
    LX_BOX_t b1, b2;
    if (!lx.TopolFindBox(first.tag, b1) || !lx.TopolFindBox(second.tag, b2)) return false;
    std::copy(b1.coord, b1.coord + 6, box1);
    std::copy(b2.coord, b2.coord + 6, box2);
  } else {
    // In the other cases both boxes are measured in a frame that has its origin on the mirror and
    // its z axis along the mirror's normal.
    double reference[3];
    if (!GetPlaneReferenceDirection(mirror, reference)) return false;
    LX_TOPOL_find_nabox_o_t options;
    options.o_t_version = 1;
    options.have_axes = 1;
    options.location = ToKernel(mirror.point);
    options.axis = ToKernel(mirror.direction);
    options.ref_direction = LX_VECTOR_t{{reference[0], reference[1], reference[2]}};
    GeometryData* records[2] = {&first, &second};
    double* boxes[2] = {box1, box2};
    for (int k = 0; k < 2; ++k) {
      // The box call receives each instance's transform, so both faces are measured where they are
      // placed; a tag of 0 is passed as no transform.
      const LX_TAG_t transform = GetInstanceTransform(records[k]->instance);
      LX_nabox_t result;
      if (!lx.TopolFindNabox(records[k]->tag, transform != 0 ? &transform : nullptr, options,
                             result))
        return false;
      for (int i = 0; i < 3; ++i) {
        boxes[k][i] = result.low.coord[i];
        boxes[k][i + 3] = result.high.coord[i];
      }
    }
    // In frame coordinates the mirror is the frame's own x-y plane.
    planePoint = Vec(0.0, 0.0, 0.0);
    // Mirroring now only reverses z: a face reaching from z = 1 to 4 needs a partner reaching from
    // -4 to -1, with x and y unchanged.
    planeNormal = Dir::ZAxis();
  }
  double mirrored[6];
  MirrorBox(box1, planePoint, planeNormal, mirrored);
  satisfied = BoxesCoincide(mirrored, box2);
  return true;
}

bool RelationQuery::BoxesCoincide(const double box1[6], const double box2[6]) {
  const auto diagonal = [](const double b[6]) {
    return Vec::Length(Vec(b[3] - b[0], b[4] - b[1], b[5] - b[2]));
  };
  // A coarse measure: a tenth of the smaller diagonal, but at least the linear tolerance.
  // Diagonals of 50 and 60 allow each coordinate to differ by just under 5. The match therefore
  // rules out clearly different extents and does not prove equal outlines.
  const double tolerance = std::max(0.1 * std::min(diagonal(box1), diagonal(box2)), LooseTolerance);
  for (int i = 0; i < 6; ++i)
    if (!(std::fabs(box1[i] - box2[i]) < tolerance)) return false;
  return true;
}

void RelationQuery::MirrorBox(const double box[6], const Vec& point, const Dir& normal,
                              double out[6]) {
  MirrorCorners(box, point, normal, out);
}

// The direction may have to be worked out first, which is why the plane is not const. The array
// out is written only when the return is true.
bool RelationQuery::GetPlaneReferenceDirection(GeometryData& plane, double out[3]) {
  if (GetEffectiveGType(plane) != DimSysGTypePlane) return false;
  if (plane.CalculateReferenceDirection(false) && plane.hasReferenceDirection) {
    out[0] = plane.referenceDirection.x;
    out[1] = plane.referenceDirection.y;
    out[2] = plane.referenceDirection.z;
    return true;
  }
  Assertions::Check(false, "RelationQuery: plane without a reference direction");
  return false;
}

// A vertex with a positive precision of its own is matched by it; the others get the default,
// which MatchVertex takes as the sign of an ordinary vertex.
double RelationQuery::VertexTolerance(int32_t vertex) {
  double precision = 0.0;
  if (m_interaction->GetLXUtils().VertexAskPrecision(vertex, precision) && precision > 0.0)
    return precision;
  return kVertexTolerance;
}

bool RelationQuery::MirrorVertex(int32_t vertex, Instance* instance, const GeometryData& mirror,
                                 Vec& out) {
  Vec position;
  if (m_interaction->GetLXUtils().GetAnalyticData(vertex, nullptr, nullptr, &position, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr,
                                                  nullptr) != LX_CLASS_point)
    return false;
  // Placing must come before mirroring, because the mirror plane is given in the placed space.
  MirrorPointInPlane(Placed(position, instance), out, mirror.point, mirror.direction);
  return true;
}

// Searches the inclusive range from first to last and returns the first index that matches, or -1.
// An empty range is allowed and gives -1, which lets the loop walk ask for the next candidate
// after the last vertex. The point must already be in placed space.
int RelationQuery::MatchVertex(const std::vector<int32_t>& vertices, Instance* instance,
                               const Vec& point, double tolerance, int first, int last) {
  if (first < 0 || last >= static_cast<int>(vertices.size()) || first > last) return -1;
  LXUtils& lx = m_interaction->GetLXUtils();
  for (int i = first; i <= last; ++i) {
    Vec position;
    if (lx.GetAnalyticData(vertices[i], nullptr, nullptr, &position, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr) != LX_CLASS_point)
      continue;
    position = Placed(position, instance);
    const double own = VertexTolerance(vertices[i]);
    // If either vertex is looser than the default, the distance is held against the largest of the
    // tolerances: with 1e-5 and 5e-9 the limit is at least 1e-5. Two ordinary vertices must be
    // equal by the stricter Vec test.
    if (tolerance > kVertexTolerance || own > kVertexTolerance) {
      const double t = std::max({own, tolerance, LooseTolerance});
      if (t > Vec::DistanceTo(position, point)) return i;
    } else if (Vec::IsEqual(position, point)) {
      return i;
    }
  }
  return -1;
}

// Checks that the outer loops mirror each other in vertices and in the class of their edges. Inner
// loops are not looked at. Loops of different shape return true with satisfied false; only a
// missing outer loop is a failure.
bool RelationQuery::DoSymmetricFaceLoopTests(GeometryData& first, GeometryData& second,
                                             GeometryData& mirror, bool& satisfied) {
  satisfied = false;
  LXUtils& lx = m_interaction->GetLXUtils();
  int32_t loop1 = 0, loop2 = 0;
  if (!lx.FaceFindOuterLoop(first.tag, loop1) || !lx.FaceFindOuterLoop(second.tag, loop2))
    return false;
  std::vector<int32_t> fins1, fins2;
  lx.LoopAskFins(loop1, &fins1);
  lx.LoopAskFins(loop2, &fins2);
  if (fins1.size() != fins2.size()) return true;
  if (fins1.empty()) {
    satisfied = true;
    return true;
  }
  const auto edgeClass = [&](int32_t edge) {
    return lx.GetAnalyticData(edge, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr);
  };
  // A loop of one fin, such as a full circle, offers no walk from vertex to vertex. Equal edge
  // classes are enough, as position and extent have been compared by the earlier tests.
  if (fins1.size() == 1) {
    const int32_t edge1 = lx.FinAskEdge(fins1[0]), edge2 = lx.FinAskEdge(fins2[0]);
    if (edge1 != 0 && edge2 != 0) satisfied = edgeClass(edge1) == edgeClass(edge2);
    return true;
  }
  std::vector<int32_t> vertices1, vertices2;
  lx.LoopAskVertices(loop1, &vertices1);
  lx.LoopAskVertices(loop2, &vertices2);
  const int nv1 = static_cast<int>(vertices1.size()), nv2 = static_cast<int>(vertices2.size());
  if (!Assertions::Check(nv1 == nv2 && nv1 >= 2, "RelationQuery: loops of unlike vertex counts"))
    return true;
  // The walk reads one fin per vertex; loops that differ there are not compared.
  if (static_cast<int>(fins1.size()) != nv1) return true;
  Vec m0;
  if (!MirrorVertex(vertices1[0], first.instance, mirror, m0)) return true;
  const double t0 = VertexTolerance(vertices1[0]);
  // Finds where in the second loop the mirrored first vertex lies; the walk starts from there.
  int k = MatchVertex(vertices2, second.instance, m0, t0, 0, nv2 - 1);
  // With 4 vertices and k = 2, vertices 1, 2, 3 of the first loop must mirror to 1, 0, 3 of the
  // second. The edges of fins 1, 2, 3, 0 are compared with those of fins 2, 1, 0, 3. This relies
  // on a fin having the index of the vertex at its end.
  while (k >= 0 && k < nv2) {
    int i = k;
    bool complete = true;
    for (int j = 1; j <= nv1 && complete; ++j) {
      // The second loop is walked backwards: the mirror reverses the sense of the loop.
      const int previous = i == 0 ? nv2 - 1 : i - 1;
      // The last step is back at the starting vertex, which is already matched, so only the
      // closing edge is left to compare.
      if (j < nv1) {
        Vec mj;
        // With first and last both set to previous, MatchVertex tests just that vertex, so the
        // order round the loop counts and not only the presence of a match.
        complete = MirrorVertex(vertices1[j], first.instance, mirror, mj) &&
                   MatchVertex(vertices2, second.instance, mj, VertexTolerance(vertices1[j]),
                               previous, previous) == previous;
      }
      if (complete) {
        const int32_t edge1 = lx.FinAskEdge(fins1[j == nv1 ? 0 : j]);
        const int32_t edge2 = lx.FinAskEdge(fins2[i]);
        if (edge1 != 0 && edge2 != 0 && edgeClass(edge1) != edgeClass(edge2)) complete = false;
      }
      i = previous;
    }
    if (complete) {
      satisfied = true;
      break;
    }
    // More than one vertex of the second loop can lie within tolerance of the mirrored one. If the
    // walk from one fails, the next is tried, until -1 ends the loop.
    k = MatchVertex(vertices2, second.instance, m0, t0, k + 1, nv2 - 1);
  }
  return true;
}

// The ends may mirror in either order, so the direction of the edges does not matter. Satisfied
// starts true and counts only together with a true return.
bool RelationQuery::DoSymmetricEdgeTests(GeometryData& first, GeometryData& second,
                                         GeometryData& mirror, bool& satisfied) {
  satisfied = true;
  LXUtils& lx = m_interaction->GetLXUtils();
  const auto endVertices = [&](int32_t edge) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge, vertices);
    // Zero entries are dropped, and an edge that starts and ends at one vertex is treated as
    // having none. A full circle thus counts 0 and an arc 2, and the two are rejected by the
    // comparison of counts.
    vertices.erase(std::remove(vertices.begin(), vertices.end(), 0), vertices.end());
    if (vertices.size() == 2 && vertices[0] == vertices[1]) vertices.clear();
    return vertices;
  };
  const std::vector<int32_t> vertices1 = endVertices(first.tag);
  const std::vector<int32_t> vertices2 = endVertices(second.tag);
  if (vertices1.size() != vertices2.size()) {
    satisfied = false;
    return true;
  }
  // Edges without two separate ends have nothing further to compare here, so the geometric match
  // stands.
  if (vertices1.size() != 2) return true;
  int matches[2] = {-1, -1};
  for (int v = 0; v < 2; ++v) {
    Vec mirrored;
    if (!MirrorVertex(vertices1[v], first.instance, mirror, mirrored)) {
      satisfied = false;
      return true;
    }
    matches[v] = MatchVertex(vertices2, second.instance, mirrored, VertexTolerance(vertices1[v]),
                             0, 1);
  }
  // Both ends need a partner, and not the same one: on a very short edge both could fall within
  // tolerance of a single vertex.
  if (matches[0] == -1 || matches[1] == -1 || matches[0] == matches[1]) {
    satisfied = false;
    return true;
  }
  // Two mirrored ends determine a straight edge completely, so the middle need not be checked.
  if (GetEffectiveGType(first) == DimSysGTypeLine) return true;
  Vec middle1, middle2;
  // Curved edges can share their ends and still differ. A quarter arc and the remaining three
  // quarters of the same circle have the same end points, but their middles lie on opposite sides
  // of the circle.
  if (!lx.EdgeEvalAtParameter(first.tag, middle1) || !lx.EdgeEvalAtParameter(second.tag, middle2))
    return false;
  Vec mirrored;
  MirrorPointInPlane(Placed(middle1, first.instance), mirrored, mirror.point, mirror.direction);
  satisfied = Vec::IsEqual(mirrored, Placed(middle2, second.instance));
  return true;
}

}  // namespace ZEMUNIT015
