// Arc blends between tangent wire edges, found by the engine itself and written in the layout of
// the toolkit's blend results (kernel memory throughout), so the readers of toolkit results and
// the toolkit's release call take them unchanged.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <set>

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// neighbours[0] and neighbours[1] are the wire edges at the two ends of the arc, in the order of
// its vertices. FillResult gives each its own face set.
struct WireBlend {
  int32_t edge = 0;
  int32_t neighbours[2] = {0, 0};
  double radius = 0.0;
};

// Zeroed kernel memory for count items; the allocator's code on failure.
template <typename T>
int32_t Allocate(int32_t count, T*& out) {
  // out stays null until the block is ready, so a failure leaves no stray pointer. The zeroing
  // matters because FillResult fills nested records step by step, and the parts it has not reached
  // must read as null pointers and zero counts.
  out = nullptr;
  void* block = nullptr;
  const int32_t code = LX_MEMORY_alloc(static_cast<int>(count * sizeof(T)), &block);
  if (code != 0) return code;
  if (!block) return LX_ERROR_general;
  std::memset(block, 0, count * sizeof(T));
  out = static_cast<T*>(block);
  return 0;
}

bool IsWireEdge(LXUtils& lx, int32_t edge) {
  std::vector<int32_t> faces;
  lx.EdgeAskFaces(edge, faces);
  return faces.empty();
}

struct Arc {
  Vec centre;
  Dir axis;
  double radius = 0.0;
};

// The arc's centre, axis and radius when the edge is a minor arc; false otherwise.
bool ArcOfEdge(LXUtils& lx, int32_t edge, double& distance, double& angular, Arc& arc) {
  if (lx.TopolAskGeometryClass(edge) == LX_CLASS_circle) {
    double interval[2];
    if (!lx.EdgeFindInterval(edge, interval)) return false;
    const double span = interval[1] - interval[0];
    // The arc must stay short of a half turn by at least the angular tolerance. With angular at
    // 5e-9 a quarter circle passes and an exact half circle does not.
    if (span > std::numbers::pi || std::numbers::pi - span < angular) return false;
    return lx.GetAnalyticData(edge, nullptr, nullptr, &arc.centre, &arc.axis, &arc.radius,
                              nullptr, nullptr, nullptr, nullptr) == LX_CLASS_circle;
  }
  if (lx.EntityAskGeometryClass(edge) != LX_CLASS_bcurve) return false;
  std::vector<int32_t> vertices;
  lx.EdgeAskVertices(edge, vertices);
  // A vertex precision above the distance takes its place, and angular follows at a thousandth of
  // it: a precision of 1e-4 against a distance of 5e-6 gives 1e-4 and 1e-7. Both are references,
  // so WireEdgeIsBlend passes the widened values on to the neighbour tests.
  for (int32_t vertex : vertices) {
    double precision = 0.0;
    if (vertex != 0 && lx.VertexAskPrecision(vertex, precision) && precision > distance)
      distance = precision;
  }
  angular = distance * 0.001;
  std::vector<Vec> points;
  lx.EdgeOutputVectors(edge, points, 1000.0 * LooseTolerance);
  // Too few points give no centre and a zero radius, which no tangent test can divide by.
  if (points.size() <= 2) return false;
  const Vec& p0 = points.front();
  const Vec& pm = points[points.size() / 2];
  const Vec& pn = points.back();
  // The first, middle and last samples span the plane of the arc, and its normal serves as the
  // axis.
  arc.axis = Dir::UnitNormal(p0 - pm, pn - pm);
  const Vec toP0 = p0 - pm;
  const Vec toPn = pn - pm;
  Vec c1;
  Vec c2;
  // The centre lies on the perpendicular bisector of each chord. Both bisectors start at a chord's
  // midpoint and run along axis cross chord. For samples (1,0), (0,1), (-1,0) they start at
  // (0.5,0.5) and (-0.5,0.5) and meet at (0,0), which gives radius 1.
  ClosestPointsOfLines((pm + p0) * 0.5, Dir(Vec::Cross(arc.axis, toP0)), (pm + pn) * 0.5,
                       Dir(Vec::Cross(arc.axis, toPn)), &c1, &c2);
  if (!Vec::IsEqual(c1, c2)) return false;
  arc.centre = c1;
  arc.radius = Vec::DistanceTo(arc.centre, p0);
  const Dir toStart(p0 - arc.centre);
  const double alpha = SignedAngleBetweenDirs(Dir(pm - arc.centre), toStart, arc.axis);
  double beta = SignedAngleBetweenDirs(Dir(pn - arc.centre), toStart, arc.axis);
  if (beta < alpha) beta = 2.0 * std::numbers::pi - beta;
  if (beta > std::numbers::pi - angular) return false;
  // Three samples determine a circle whatever the curve is, so the other samples have to confirm
  // it within the distance.
  for (const Vec& p : points)
    if (!DoubleEqual(Vec::DistanceTo(p, arc.centre), arc.radius, distance)) return false;
  return arc.radius > 0.0;
}

// Whether the neighbour is a wire edge meeting the arc tangentially.
bool TangentNeighbour(LXUtils& lx, int32_t edge, int32_t neighbour, const Arc& arc,
                      double distance, double angular) {
  if (!IsWireEdge(lx, neighbour)) return false;
  double radiusInUse = arc.radius;
  const int32_t curveClass = lx.TopolAskGeometryClass(neighbour);
  if (curveClass == LX_CLASS_line) {
    Vec point;
    Dir direction;
    if (lx.GetAnalyticData(neighbour, nullptr, nullptr, &point, &direction, nullptr, nullptr,
                           nullptr, nullptr, nullptr) != LX_CLASS_line)
      return false;
    // A tangent line passes the centre at exactly the radius, and its direction lies in the plane
    // of the arc, hence perpendicular to the axis.
    if (!DoubleEqual(DistancePointToLine(arc.centre, point, direction), arc.radius, distance))
      return false;
    if (!Dir::IsPerpendicular(direction, arc.axis, angular)) return false;
  } else if (curveClass == LX_CLASS_circle) {
    Arc other;
    if (lx.GetAnalyticData(neighbour, nullptr, nullptr, &other.centre, &other.axis, &other.radius,
                           nullptr, nullptr, nullptr, nullptr) != LX_CLASS_circle)
      return false;
    const double centres = Vec::DistanceTo(arc.centre, other.centre);
    // Same centre and same radius means the neighbour continues the same circle, which is not a
    // blend between two different edges.
    if (DoubleEqual(centres, 0.0, distance) && DoubleEqual(arc.radius - other.radius, 0.0, distance))
      return false;
    // Two circles touch when their centres are as far apart as the sum or the difference of the
    // radii: radii 5 and 3 touch at 8 from outside and at 2 from inside.
    if (!DoubleEqual(centres, arc.radius + other.radius, distance) &&
        !DoubleEqual(centres, std::abs(arc.radius - other.radius), distance))
      return false;
    if (!Dir::IsParallel(other.axis, arc.axis, angular)) return false;
    radiusInUse = std::min(arc.radius, other.radius);
  } else {
    // Other curves must be planar and share the arc's plane: the plane passes through the centre
    // and its normal is parallel to the axis. Tangency itself is left to the test at the vertex.
    Vec planePoint;
    Dir planeNormal;
    if (!lx.EdgeIsPlanar(neighbour, &planePoint, &planeNormal)) return false;
    if (!DoubleEqual(DistancePointToPlane(arc.centre, planePoint, planeNormal), 0.0, distance))
      return false;
    if (!Dir::IsParallel(planeNormal, arc.axis, angular)) return false;
  }
  if (radiusInUse <= 0.0) return false;
  const int32_t vertex = lx.EdgeFindCommonVertex(edge, neighbour);
  // Distance over radius is the angle in radians that the distance spans on the arc: 5e-6 at
  // radius 2 gives 2.5e-6. The radius test above protects this division.
  return vertex != 0 && lx.VertexFindTangentEdges(vertex, edge, neighbour, distance / radiusInUse);
}

// Each blend becomes a chain of one, with the arc edge standing where a face would. Nested counts
// are set only after their array exists, so a failed allocation leaves them at zero beside a null
// pointer.
int32_t FillResult(const std::vector<WireBlend>& blends, bool details,
                   KWM_FACE_identify_blends_r_s& result) {
  result = KWM_FACE_identify_blends_r_s{};
  result.n_chains = static_cast<int>(blends.size());
  if (blends.empty()) return 0;
  const int32_t count = static_cast<int32_t>(blends.size());
  if (int32_t code = Allocate(count, result.chains)) return code;
  if (details)
    if (int32_t code = Allocate(count, result.details)) return code;
  for (int32_t i = 0; i < count; ++i) {
    const WireBlend& blend = blends[i];
    if (int32_t code = Allocate(1, result.chains[i].faces)) return code;
    result.chains[i].faces[0] = blend.edge;
    result.chains[i].n_faces = 1;
    if (!details) continue;
    KWM_blend_details_s& entry = result.details[i];
    if (int32_t code = Allocate(1, entry.details)) return code;
    entry.n_details = 1;
    KWM_blend_data_s& detail = entry.details[0];
    if (int32_t code = Allocate(2, detail.face_sets)) return code;
    detail.n_face_sets = 2;
    for (int32_t g = 0; g < 2; ++g) {
      if (int32_t code = Allocate(1, detail.face_sets[g].faces)) return code;
      detail.face_sets[g].faces[0] = blend.neighbours[g];
      detail.face_sets[g].n_faces = 1;
    }
    if (int32_t code = Allocate(2, detail.orientations)) return code;
    detail.orientations[0] = detail.orientations[1] = KWM_orientation_in_front_c;
    detail.parameter_type = KWM_param_face_offset_c;
    if (int32_t code = Allocate(2, detail.parameters)) return code;
    detail.n_parameters = 2;
    detail.parameters[0] = detail.parameters[1] = blend.radius;
    detail.cross_section = 50621;
    detail.convexity = 50881;
  }
  return 0;
}

}  // namespace

// neighbours and radius are written only on success. The edge must have two vertices, with exactly
// one other edge at each.
bool KWMUtils::WireEdgeIsBlend(int32_t edge, double distance, std::vector<int32_t>& neighbours,
                               double& radius) {
  LXUtils lx;
  if (!lx.EntityIsEdge(edge)) return false;
  std::vector<int32_t> all;
  lx.EdgeAskVertices(edge, all);
  std::vector<int32_t> vertices;
  for (int32_t vertex : all)
    if (vertex != 0) vertices.push_back(vertex);
  if (vertices.size() != 2) return false;
  int32_t found[2] = {0, 0};
  for (int32_t i = 0; i < 2; ++i) {
    std::vector<int32_t> others;
    lx.EdgeAskOtherEdgesAtVertex(edge, vertices[i], others);
    if (others.size() != 1) return false;
    found[i] = others[0];
  }
  // The same edge at both ends closes a loop of two edges, so there are no two neighbours to
  // blend.
  if (found[0] == found[1]) return false;
  if (!IsWireEdge(lx, edge)) return false;
  double angular = distance * 0.001;
  Arc arc;
  // Must come before the neighbour tests, because it may widen distance and angular.
  if (!ArcOfEdge(lx, edge, distance, angular, arc)) return false;
  for (int32_t neighbour : found)
    if (!TangentNeighbour(lx, edge, neighbour, arc, distance, angular)) return false;
  neighbours.assign(found, found + 2);
  radius = arc.radius;
  return true;
}

int32_t KWMUtils::IdentifyWireEdgeBlends(int32_t count, const int* edges, int32_t kind,
                                         const KWM_FACE_identify_blends_o_s* options,
                                         KWM_FACE_identify_blends_r_s* result) {
  const KWM_FACE_identify_blends_o_s defaults{4, 0, 50880, 0, 0, 0, 0, 5e-6, 51130};
  const KWM_FACE_identify_blends_o_s& used = options ? *options : defaults;
  // Collected before the loop, so a neighbour that appears later in the input is already known as
  // an input.
  const std::set<int32_t> inputs(edges, edges + (edges && count > 0 ? count : 0));
  std::set<int32_t> seenInputs;
  std::set<int32_t> seenNeighbours;
  std::vector<WireBlend> blends;
  auto test = [&](int32_t edge) {
    WireBlend blend;
    std::vector<int32_t> neighbours;
    if (!WireEdgeIsBlend(edge, used.distance, neighbours, blend.radius)) return;
    blend.edge = edge;
    blend.neighbours[0] = neighbours[0];
    blend.neighbours[1] = neighbours[1];
    blends.push_back(blend);
  };
  LXUtils lx;
  for (int32_t i = 0; edges && i < count; ++i) {
    // A repeated edge ends the call before result is written, even when blends have already been
    // found.
    if (!seenInputs.insert(edges[i]).second) return KWM_ERROR_repeated;
    if (kind != KWM_identify_dependent_c) {
      test(edges[i]);
      continue;
    }
    std::vector<int32_t> around;
    lx.EdgeAskEdgesAtVertices(edges[i], around, nullptr);
    // In the dependent case the edges around the inputs are tested instead of the inputs. If
    // inputs 1 and 2 both meet edge 3, then 3 is tested once and 1 and 2 are not.
    for (int32_t edge : around)
      if (seenNeighbours.insert(edge).second && !inputs.count(edge)) test(edge);
  }
  if (!result) return 0;
  return FillResult(blends, used.details != 0, *result);
}

// The pointer leads into result, so it holds only while result keeps its arrays.
const KWM_face_list_s* KWMUtils::BlendResultFacesAt(const KWM_FACE_identify_blends_r_s& result,
                                                   int32_t index) {
  if (index < 0 || index >= result.n_chains || !result.chains) return nullptr;
  return &result.chains[index];
}

// FillResult allocates details only on request, so null is a normal answer here even for an index
// that has a chain.
const KWM_blend_details_s* KWMUtils::BlendResultDetailsAt(
    const KWM_FACE_identify_blends_r_s& result, int32_t index) {
  if (index < 0 || index >= result.n_chains || !result.details) return nullptr;
  return &result.details[index];
}

}  // namespace ZEMUNIT015
