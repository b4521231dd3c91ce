// Kernel access: faces (queries, areas and details, neighbourhoods and smooth neighbours).
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "kernel/LXUtilsInternal.h"

namespace ZEMUNIT015 {

using lxdetail::AppendAndFree;
using lxdetail::AppendKernelList;
using lxdetail::FreeKernel;
using lxdetail::ToKernel;
using lxdetail::ToVec;

// ---------------------------------------------------------------------------------------------
// Faces

void LXUtils::FaceAskEdges(int32_t face, std::vector<int32_t>& edges) {
  // Appends to the list and never clears it. FaceAskEdgesAndVertices relies on this to build one
  // list from two calls, and callers who reuse a list must empty it themselves.
  AppendKernelList(LX_FACE_ask_edges, face, &edges);
}

// The vector is only a staging area: the set drops duplicates and keeps what the caller had
// already collected, so one set can gather the edges of several faces.
void LXUtils::FaceAddEdgesToSet(int32_t face, std::set<int32_t>& edges) {
  std::vector<int32_t> found;
  FaceAskEdges(face, found);
  edges.insert(found.begin(), found.end());
}

void LXUtils::FaceAskVertices(int32_t face, std::vector<int32_t>& vertices) {
  AppendKernelList(LX_FACE_ask_vertices, face, &vertices);
}

// Edges come first, then vertices, with no marker between them; a caller that needs to tell them
// apart has to ask each entity its class.
void LXUtils::FaceAskEdgesAndVertices(int32_t face, std::vector<int32_t>& topols) {
  FaceAskEdges(face, topols);
  FaceAskVertices(face, topols);
}

int32_t LXUtils::FaceAskLoops(int32_t face, std::vector<int32_t>* loops) {
  return AppendKernelList(LX_FACE_ask_loops, face, loops);
}

// loop is written only on success, so a caller's earlier value survives a failed query.
bool LXUtils::FaceFindOuterLoop(int32_t face, int32_t& loop) {
  LX_FACE_find_outer_loop_o_t options;
  LX_FACE_find_outer_loop_o_m(&options);
  LX_TAG_t found = 0;
  if (LX_FACE_find_outer_loop(face, &options, &found) != 0) return false;
  loop = found;
  return true;
}

// Collects edges from loops of the outer, winding, inner singular and likely outer types, and
// skips other loops such as holes. The result is the size of the whole set, so edges present
// before the call are counted too.
int32_t LXUtils::FaceAskLoopEdges(int32_t face, std::set<int32_t>& edges) {
  LX_LOGICAL_t live = 0;
  // A dead tag ends the call here with 0, before the loop queries are tried on it.
  if (LX_ENTITY_is(face, &live) != 0 || !live) return 0;
  std::vector<int32_t> loops;
  FaceAskLoops(face, &loops);
  for (int32_t loop : loops) {
    int type = LX_LOOP_type_error_c;
    // A loop whose type can't be read is given the error type, which the test below rejects, so it
    // adds no edges.
    if (LX_LOOP_ask_type(loop, &type) != 0) type = LX_LOOP_type_error_c;
    if (type != LX_LOOP_type_outer_c && type != LX_LOOP_type_winding_c &&
        type != LX_LOOP_type_inner_sing_c && type != LX_LOOP_type_likely_outer_c)
      continue;
    int n = 0;
    LX_TAG_t* fins = nullptr;
    if (LX_LOOP_ask_fins(loop, &n, &fins) == 0) {
      for (int i = 0; i < n && fins; ++i) {
        LX_TAG_t edge = 0;
        // A fin may have no edge, reported as tag 0; that must not enter the set, where it would
        // look like a real entity.
        if (LX_FIN_ask_edge(fins[i], &edge) == 0 && edge != 0) edges.insert(edge);
      }
    }
    // Runs for failed queries as well, since fins starts as null and is set only by the kernel.
    FreeKernel(fins);
  }
  return static_cast<int32_t>(edges.size());
}

// The two entries are copied only when the query succeeds, so shells keeps its old contents on
// failure.
bool LXUtils::FaceAskShells(int32_t face, int32_t shells[2]) {
  LX_TAG_t pair[2] = {0, 0};
  if (LX_FACE_ask_shells(face, pair) != 0) return false;
  shells[0] = pair[0];
  shells[1] = pair[1];
  return true;
}

bool LXUtils::FaceHasSingleShell(int32_t face) {
  LX_TAG_t pair[2] = {0, 0};
  // The query result has to be tested first: both tags start at 0, so a failed call would
  // otherwise compare equal and answer true.
  return LX_FACE_ask_shells(face, pair) == 0 && pair[0] == pair[1];
}

// GetAnalyticData is called only for the class code it returns, which is why every output is null.
// Matching edges are appended in the order the kernel lists them.
void LXUtils::FaceAskEdgesOfClass(int32_t face, int32_t classCode, std::vector<int32_t>& edges) {
  std::vector<int32_t> found;
  FaceAskEdges(face, found);
  for (int32_t edge : found)
    if (GetAnalyticData(edge, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr) == classCode)
      edges.push_back(edge);
}

// Wire edges are appended to the caller's list. The result is true even when none were found, so
// look at the list and not at the result.
bool LXUtils::FaceAskWireEdges(int32_t face, std::vector<int32_t>& edges) {
  std::vector<int32_t> found;
  FaceAskEdges(face, found);
  for (int32_t edge : found)
    if (EdgeIsWire(edge)) edges.push_back(edge);
  return true;
}

// An edge counts as open when it has fewer than two fins, so nothing meets the face across it.
// edges may be null when the caller wants only the yes or no answer.
bool LXUtils::FaceAskOpenEdges(int32_t face, std::vector<int32_t>* edges) {
  std::vector<int32_t> found;
  FaceAskEdges(face, found);
  bool any = false;
  for (int32_t edge : found) {
    int n = 0;
    LX_TAG_t* fins = nullptr;
    const bool read = LX_EDGE_ask_fins(edge, &n, &fins) == 0;
    // Only the count n matters here, so the fin array is released unread, before the early
    // continue can skip it.
    FreeKernel(fins);
    if (!read || n >= 2) continue;
    any = true;
    if (edges) edges->push_back(edge);
  }
  return any;
}

namespace {

// The surface of a face with the face's sense, or the entity itself when it is a surface.
bool OrientedSurfaceOf(LXUtils& lx, int32_t entity, int32_t& surface, bool& sense) {
  // The sense starts as true, so an entity that is already a surface keeps its own normal. Only a
  // face can turn it to false, and the caller then has to flip the normal.
  sense = true;
  surface = entity;
  if (lx.EntityAskClass(entity) == LX_CLASS_face)
    surface = lx.TopolAskOrientedGeometry(entity, sense);
  LX_LOGICAL_t isSurface = 0;
  return LX_ENTITY_is_surf(surface, &isSurface) == 0 && isSurface;
}

// The surface at the position's parameters with one derivative in u and in v (S, Su, Sv, Suv)
// and its unit normal.
bool EvalWithNormalAt(int32_t surface, const Vec& position, LX_UV_t& uv, LX_VECTOR_t values[4],
                      LX_VECTOR_t& normal) {
  // The position is first turned into u and v, and the surface is then evaluated there. The second
  // call needs the uv of the first, so the && order matters. One derivative each way gives 2 x 2 =
  // 4 vectors, the size callers must provide.
  const LX_VECTOR_t p = ToKernel(position);
  return LX_SURF_parameterise_vector(surface, &p, &uv) == 0 &&
         LX_SURF_eval_with_normal(surface, uv, 1, 1, 0, values, &normal) == 0;
}

}  // namespace

// Accepts a face or a bare surface. Returns 1 with the normal set, or 0 with it untouched when
// there is no surface or the evaluation fails.
int32_t LXUtils::FaceEvalNormalAtPosition(int32_t entity, const Vec& position, Dir& normal) {
  int32_t surface = 0;
  bool sense = true;
  if (!OrientedSurfaceOf(*this, entity, surface, sense)) return 0;
  LX_UV_t uv{};
  LX_VECTOR_t values[4];
  LX_VECTOR_t n{};
  if (!EvalWithNormalAt(surface, position, uv, values, n)) return 0;
  normal = Dir::FromVec(ToVec(n));
  // The kernel's normal belongs to the surface; a face with reversed sense points the other way.
  if (!sense) normal = -normal;
  return 1;
}

// Unlike FaceEvalNormalAtPosition this needs a real face, because it asks for the oriented surface
// directly. Every output pointer may be null, and none is written unless all the queries succeed.
int32_t LXUtils::FaceEvalNormalAtPoint(int32_t face, const Vec& position, Dir* normal,
                                       Dir* uDirection, Dir* vDirection, double* u, double* v) {
  int32_t surface = 0;
  LX_LOGICAL_t orientation = 1;
  if (EntityAskClass(face) == LX_CLASS_edge) return 0;
  if (LX_FACE_ask_oriented_surf(face, &surface, &orientation) != 0) return 0;
  LX_LOGICAL_t isSurface = 0;
  if (LX_ENTITY_is_surf(surface, &isSurface) != 0 || !isSurface) return 0;
  LX_UV_t uv{};
  LX_VECTOR_t values[4];
  LX_VECTOR_t n{};
  if (!EvalWithNormalAt(surface, position, uv, values, n)) return 0;
  if (normal) {
    *normal = Dir::FromVec(ToVec(n));
    if (!orientation) *normal = -*normal;
  }
  // These are the surface's own first derivatives in u and v, made into directions. They are not
  // flipped for a reversed face, so only the normal follows the orientation.
  if (uDirection) *uDirection = Dir::FromVec(ToVec(values[1]));
  if (vDirection) *vDirection = Dir::FromVec(ToVec(values[2]));
  if (u) *u = uv.param[0];
  if (v) *v = uv.param[1];
  return 1;
}

// The position is given in the transformed frame while the surface is in its own. The point is
// therefore moved back, evaluated, and the normal rotated forward again. The returned reference is
// the normal argument itself.
Dir& LXUtils::FaceEvalCurvatureAtPoint(Dir& normal, int32_t entity, const Vec& position,
                                       const Xform& transform) {
  int32_t surface = 0;
  GetAnalyticData(entity, &surface, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr);
  // p moved by the inverse of the transform: R^-1 p - R^-1 t.
  Xform inverse;
  Xform::InverseRotation(transform, inverse);
  const Vec translation(transform.t[0], transform.t[1], transform.t[2]);
  // With no rotation, a translation of (10, 0, 0) and a position of (12, 0, 0), the surface is
  // evaluated at (2, 0, 0).
  const Vec moved = Xform::RotateVec(inverse, position) - Xform::RotateVec(inverse, translation);
  const LX_VECTOR_t p = ToKernel(moved);
  LX_UV_t uv{};
  LX_SURF_parameterise_vector(surface, &p, &uv);
  LX_VECTOR_t n{};
  LX_VECTOR_t d1{};
  LX_VECTOR_t d2{};
  double k1 = 0.0;
  double k2 = 0.0;
  LX_SURF_eval_curvature(surface, uv, &n, &d1, &d2, &k1, &k2);
  Dir unit = Dir::FromVec(ToVec(n));
  // Orientation exists only on faces; for other entities the normal of the surface is used as it
  // is.
  if (EntityAskClass(entity) == LX_CLASS_face) {
    LX_TAG_t faceSurface = 0;
    LX_LOGICAL_t orientation = 1;
    LX_FACE_ask_oriented_surf(entity, &faceSurface, &orientation);
    if (!orientation) unit = -unit;
  }
  // A direction has no place, so only the rotation applies to it and the translation is left out.
  normal = Xform::RotateDir(transform, unit);
  return normal;
}

bool LXUtils::FaceAskPlaneNormal(int32_t face, Dir& normal, Vec* origin) {
  Vec position;
  Dir direction;
  if (GetAnalyticData(face, nullptr, nullptr, &position, &direction, nullptr, nullptr, nullptr,
                      nullptr, nullptr) != LX_CLASS_plane)
    return true;
  LX_TAG_t surface = 0;
  LX_LOGICAL_t orientation = 1;
  LX_FACE_ask_oriented_surf(face, &surface, &orientation);
  // The plane's axis is the surface normal, so it is negated when the face runs against its
  // surface. The origin needs no such change.
  normal = orientation ? direction : Dir::FromVec(-direction);
  if (origin) *origin = position;
  return true;
}

// Resolves the face to its geometry and tests the class of that. A tag that is not geometry gives
// false before its class is asked.
bool LXUtils::FaceIsAnalytic(int32_t face) {
  int32_t geometry = 0;
  GetAnalyticData(face, &geometry, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr);
  LX_LOGICAL_t isGeom = 0;
  if (LX_ENTITY_is_geom(geometry, &isGeom) != 0 || !isGeom) return false;
  const int32_t classCode = EntityAskClass(geometry);
  // This range test depends on the kernel numbering the analytic surface classes in one unbroken
  // run from plane to torus.
  return classCode >= LX_CLASS_plane && classCode <= LX_CLASS_torus;
}

double LXUtils::FaceAskConeHalfAngle(int32_t face) {
  // The class is checked first so that 0.0 comes back for anything but a cone, and GetAnalyticData
  // is asked for an angle only where there is one.
  if (TopolAskGeometryClass(face) != LX_CLASS_cone) return 0.0;
  double halfAngle = 0.0;
  GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, &halfAngle, nullptr, nullptr,
                  nullptr);
  return halfAngle;
}

// Works for edges as well as faces, since a circle is among the accepted classes. Geometry without
// a radius here, such as a plane or a cone, gives 0.0.
double LXUtils::TopolAskRadius(int32_t topol) {
  switch (TopolAskGeometryClass(topol)) {
    case LX_CLASS_cyl:
    case LX_CLASS_sphere:
    case LX_CLASS_torus:
    case LX_CLASS_circle: {
      double radius = 0.0;
      GetAnalyticData(topol, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, nullptr, nullptr,
                      nullptr);
      return radius;
    }
    default:
      return 0.0;
  }
}

std::pair<bool, bool> LXUtils::FaceIsPeriodic(int32_t face) {
  int u = LX_PARAM_periodic_no_c;
  int v = LX_PARAM_periodic_no_c;
  if (LX_FACE_is_periodic(face, &u, &v) != 0) return {false, false};
  // Every kind of periodicity other than "no" counts as periodic. The pair is u first, then v; a
  // failed query above reads the same as a face periodic in neither.
  return {u != LX_PARAM_periodic_no_c, v != LX_PARAM_periodic_no_c};
}

void LXUtils::FaceEvalMidPointAndNormal(int32_t face, Vec& position, Dir& normal) {
  // Callers pass faces of analytic or b-surface geometry and do not check: a failed step leaves
  // the outputs as they were.
  if (EntityAskClass(face) != LX_CLASS_face) return;
  LX_TAG_t surface = 0;
  LX_LOGICAL_t orientation = 1;
  LX_UVBOX_t box{};
  if (LX_FACE_ask_oriented_surf(face, &surface, &orientation) != 0 ||
      LX_FACE_find_uvbox(face, &box) != 0)
    return;
  // The box holds low u, low v, high u, high v, so u pairs entries 0 and 2 and v pairs 1 and 3. A
  // box of {0, 0, 4, 2} gives the centre (2, 1). On a trimmed face that point can fall in a hole
  // or outside the boundary; FaceFindInteriorVec is the query for a point inside.
  const LX_UV_t centre{{0.5 * (box.param[0] + box.param[2]), 0.5 * (box.param[1] + box.param[3])}};
  LX_VECTOR_t p{};
  LX_VECTOR_t n{};
  // No derivatives are asked for, so one vector is enough to receive the result, in contrast to
  // the four of EvalWithNormalAt.
  if (LX_SURF_eval_with_normal(surface, centre, 0, 0, 0, &p, &n) != 0) return;
  position = ToVec(p);
  normal = Dir::FromVec(ToVec(n));
  if (!orientation) normal = -normal;
}

namespace {

// What the kernel reports redundant among the topologies (or bounding them); empty on failure.
std::vector<int32_t> IdentifyRedundant(const std::vector<int32_t>& topols, int32_t what,
                                       int32_t where) {
  LX_TOPOL_identify_redundant_o_t options;
  LX_TOPOL_identify_redundant_o_m(&options);
  // what picks the kind of topology to report and where picks whether to look at the given
  // entities or at those bounding them. The face checks use edges with bounding; the vertex filter
  // uses vertices with given.
  options.what = what;
  options.where = where;
  options.coincident = 1;
  options.action = LX_redundant_merge_c;
  options.accept = LX_range_accept_c;
  options.reserved = 0;
  int n = 0;
  LX_TAG_t* redundant = nullptr;
  if (LX_TOPOL_identify_redundant(static_cast<int>(topols.size()), topols.data(), &options, &n,
                                  &redundant) != 0)
    n = 0;
  std::vector<int32_t> found;
  // The array is handed over even after a failure. The count is then 0, so nothing is copied.
  AppendAndFree(n, redundant, &found);
  return found;
}

}  // namespace

bool LXUtils::TopolIdentifyRedundant(int32_t face) {
  if (!EntityIsFace(face)) return false;
  // The edges bounding this one face are examined, and the first reported entity that really is an
  // edge settles the answer.
  for (int32_t topol : IdentifyRedundant({face}, LX_redundant_edges_c, LX_redundant_bounding_c))
    if (EntityAskClass(topol) == LX_CLASS_edge) return true;
  return false;
}

// Finds the faces adjacent to every input face by intersecting their neighbour sets. If A has
// neighbours {B, C, D} and B has {A, C}, the result for {A, B} is {C}. No input face can survive,
// because a face is never in its own neighbour list.
void LXUtils::FaceHandlesAskAdjacentFaces(const std::vector<int32_t>& faces,
                                          std::set<int32_t>& adjacent) {
  adjacent.clear();
  for (size_t i = 0; i < faces.size(); ++i) {
    std::vector<int32_t> around;
    FaceAskAdjacentFaces(faces[i], around);
    std::set<int32_t> these(around.begin(), around.end());
    // The first face seeds the result. Intersecting it with the empty starting set would leave the
    // answer empty for good.
    if (i == 0) {
      adjacent = std::move(these);
      continue;
    }
    std::set<int32_t> both;
    for (int32_t face : adjacent)
      if (these.count(face) != 0) both.insert(face);
    adjacent = std::move(both);
  }
}

// Starts from all vertices of the face and removes those the kernel reports as redundant within
// that list, so the remaining ones keep their original order.
void LXUtils::FaceAskEssentialVertices(int32_t face, std::vector<int32_t>& vertices) {
  vertices.clear();
  FaceAskVertices(face, vertices);
  for (int32_t vertex :
       IdentifyRedundant(vertices, LX_redundant_vertices_c, LX_redundant_given_c)) {
    const auto at = std::find(vertices.begin(), vertices.end(), vertex);
    // The check is needed because erasing the end iterator is undefined, and the kernel's list
    // need not match an entry still present.
    if (at != vertices.end()) vertices.erase(at);
  }
}

bool LXUtils::FaceHasRedundantEdge(int32_t face) {
  if (EntityAskClass(face) != LX_CLASS_face) return false;
  for (int32_t topol : IdentifyRedundant({face}, LX_redundant_edges_c, LX_redundant_bounding_c))
    if (EntityAskClass(topol) == LX_CLASS_edge) return true;
  return false;
}

// The result tells whether a surface was found to work on, not whether the point moved. A position
// already on the surface is returned unchanged; otherwise the nearest point found by the range
// query is used.
bool LXUtils::FaceProjectVector(int32_t face, const Vec& position, Vec* projected) {
  int32_t surface = 0;
  bool sense = true;
  if (!OrientedSurfaceOf(*this, face, surface, sense)) return false;
  const LX_VECTOR_t p = ToKernel(position);
  LX_UV_t uv{};
  // Anything but "not on the surface" counts as on it.
  if (LX_SURF_parameterise_vector(surface, &p, &uv) != LX_ERROR_not_on_surf) {
    if (projected) *projected = position;
    return true;
  }
  // Without an output there is nothing to compute, so the range query is skipped.
  if (!projected) return true;
  LX_GEOM_range_vector_o_t options;
  LX_GEOM_range_vector_o_m(&options);
  options.o_t_version = 2;
  // The 1e-8 is the range's tolerance, not a bound on the distance: a bound would refuse every
  // position worth projecting.
  options.have_bound = 0;
  options.bound = 0.0;
  options.have_tolerance = 1;
  options.tolerance = LooseTolerance;
  options.tolerance_kind = LX_range_tolerance_c;
  options.option = LX_range_option_a_c;
  LX_range_1_r_t range{};
  // Preset to unset so that the test below passes only if the kernel itself reports a found point.
  range.result = LX_range_unset_c;
  if (LX_GEOM_range_vector(surface, &p, &options, &range) == 0 && range.result == LX_range_found_c)
    *projected = ToVec(range.end.position);
  return true;
}

bool LXUtils::FaceFindUVBox(int32_t face, LX_UVBOX_t& box) {
  return LX_FACE_find_uvbox(face, &box) == 0;
}

// Both sizes are zeroed first, so a failed query gives 0 by 0. For a box of {1, 2, 4, 7} the sizes
// are 3 in u and 5 in v.
void LXUtils::FaceAskUVBoxSize(int32_t face, double& uSize, double& vSize) {
  uSize = vSize = 0.0;
  LX_UVBOX_t box{};
  if (LX_FACE_find_uvbox(face, &box) != 0) return;
  uSize = std::fabs(box.param[2] - box.param[0]);
  vSize = std::fabs(box.param[3] - box.param[1]);
}

int32_t LXUtils::FaceEvalUVBoxPoints(int32_t face, std::vector<Vec>& points) {
  if (EntityAskClass(face) != LX_CLASS_face) return 0;
  LX_UVBOX_t box{};
  if (LX_FACE_find_uvbox(face, &box) != 0) return 0;
  const int32_t surface = EntityAskGeometry(face);
  // The order is low-low, low-high, high-low, high-high in (u, v). Consecutive points therefore
  // don't run around the rectangle: to draw it as a loop, swap the last two.
  const double corners[4][2] = {{box.param[0], box.param[1]},
                                {box.param[0], box.param[3]},
                                {box.param[2], box.param[1]},
                                {box.param[2], box.param[3]}};
  for (const auto& corner : corners) {
    LX_VECTOR_t p{};
    // Points are appended as they are computed, so if a later corner fails the earlier ones stay
    // in the list although the result is 0.
    if (LX_SURF_eval(surface, LX_UV_t{{corner[0], corner[1]}}, 0, 0, 0, &p) != 0) return 0;
    points.push_back(ToVec(p));
  }
  return 1;
}

bool LXUtils::FaceFindInteriorVec(int32_t face, Vec& position) {
  LX_FACE_find_interior_vec_o_t options;
  LX_FACE_find_interior_vec_o_m(&options);
  LX_VECTOR_t p{};
  if (LX_FACE_find_interior_vec(face, &options, &p) != 0) return false;
  position = ToVec(p);
  return true;
}

// The kernel also reports the topology on which the extreme lies; it is received because the call
// needs it, and only the position is passed on.
bool LXUtils::FaceFindExtreme(int32_t face, const Dir& d1, const Dir& d2, const Dir& d3,
                              Vec& position) {
  const LX_VECTOR_t k1 = ToKernel(d1);
  const LX_VECTOR_t k2 = ToKernel(d2);
  const LX_VECTOR_t k3 = ToKernel(d3);
  LX_VECTOR_t p{};
  LX_TAG_t topol = 0;
  if (LX_FACE_find_extreme(face, &k1, &k2, &k3, &p, &topol) != 0) return false;
  position = ToVec(p);
  return true;
}

bool LXUtils::FaceContainsVectors(int32_t face, const Vec& position, int32_t* topolOut) {
  LX_FACE_contains_vectors_o_t options;
  LX_FACE_contains_vectors_o_m(&options);
  options.o_t_version = 2;
  const LX_VECTOR_t p = ToKernel(position);
  LX_TAG_t topol = 0;
  // Tag 0 means the position is not on the face. Otherwise the tag names the topology that holds
  // it, which may be the face or something on its boundary.
  if (LX_FACE_contains_vectors(face, &options, 1, &p, &topol) != 0 || topol == 0) return false;
  if (topolOut) *topolOut = topol;
  return true;
}

bool LXUtils::FaceIsCoincident(int32_t a, int32_t b, double tolerance) {
  int answer = LX_FACE_coincident_not_c;
  // Faces that coincide with opposite orientation count as coincident too. All other answers, and
  // a failed comparison, give false.
  return LX_FACE_is_coincident(a, b, tolerance, &answer) == 0 &&
         (answer == LX_FACE_coincident_same_c || answer == LX_FACE_coincident_opposite_c);
}

bool LXUtils::FaceSplitAtParam(int32_t face, double parameter, int32_t direction,
                               std::vector<int32_t>* faces, std::vector<int32_t>* edges) {
  LX_FACE_split_at_param_o_t options;
  LX_FACE_split_at_param_o_m(&options);
  int nEdges = 0;
  LX_TAG_t* newEdges = nullptr;
  int nFaces = 0;
  LX_TAG_t* newFaces = nullptr;
  const bool split = LX_FACE_split_at_param(face, parameter, direction, &options, &nEdges,
                                            &newEdges, &nFaces, &newFaces) == 0;
  // The output lists are replaced only when the split succeeded; after a failure they keep what
  // they held.
  if (split && faces) faces->clear();
  if (split && edges) edges->clear();
  // Both kernel arrays are handed over in either case, with a count of 0 after a failure so that
  // no tag is copied from them.
  AppendAndFree(split ? nEdges : 0, newEdges, edges);
  AppendAndFree(split ? nFaces : 0, newFaces, faces);
  return split;
}

// ---------------------------------------------------------------------------------------------
// Face areas and details

bool LXUtils::FaceEvalMassProps(int32_t face, double& area, double accuracy) {
  if (EntityAskClass(face) != LX_CLASS_face) return false;
  LX_TOPOL_eval_mass_props_o_t options;
  LX_TOPOL_eval_mass_props_o_m(&options);
  options.amount = LX_mass_amount_c;
  options.centre = LX_mass_centre_c;
  options.inertia = LX_mass_inertia_c;
  options.bound_given = 0;
  options.reserved = 0;
  options.bound = 0.0;
  options.periphery = LX_mass_periphery_no_c;
  options.periphery_2 = LX_mass_periphery_no_c;
  // Starts below zero so that an amount the kernel leaves unset fails the final test and doesn't
  // pass as an area.
  double amount = -1.0;
  if (LX_TOPOL_eval_mass_props(1, &face, accuracy, &options, &amount, nullptr, nullptr, nullptr,
                               nullptr) != 0)
    return false;
  // The area is stored before the sign is tested, so a false result can still come with a new
  // value of 0 or less.
  area = amount;
  return amount > 0.0;
}

// Faces without a positive area are left out, so the areas don't line up with the input by index.
// If the second of three faces fails, two areas are added and the result is false.
bool LXUtils::FacesAskAreas(const std::vector<int32_t>& faces, std::vector<double>& areas) {
  bool all = true;
  for (int32_t face : faces) {
    double area = 0.0;
    if (FaceEvalMassProps(face, area, 1.0))
      areas.push_back(area);
    else
      all = false;
  }
  return all;
}

bool LXUtils::FaceClassifyDetails(const std::vector<std::vector<int32_t>>& groups, const int* kinds,
                                  const LX_FACE_classify_details_o_t& options,
                                  LX_FACE_classify_details_r_s& result) {
  // The kernel structures hold bare pointers into these copies, not the caller's const lists. The
  // copies must stay alive and unchanged in size until the classify call returns.
  std::vector<std::vector<LX_TAG_t>> copies(groups.begin(), groups.end());
  std::vector<LX_FACE_array_s> details;
  for (std::vector<LX_TAG_t>& group : copies)
    details.push_back(LX_FACE_array_s{static_cast<int>(group.size()), group.data()});
  return LX_FACE_classify_details(static_cast<int>(details.size()), details.data(), kinds, &options,
                                  &result) == 0;
}

// ---------------------------------------------------------------------------------------------
// Face neighbourhoods and face sets

int32_t LXUtils::FaceAskFaceAcrossEdge(int32_t face, int32_t edge) {
  // Takes the first face at the edge that differs from the given one, and 0 if there is none, as
  // on an open edge. Where more than two faces meet, the others are not reported.
  std::vector<int32_t> faces;
  EdgeAskFaces(edge, faces);
  for (int32_t other : faces)
    if (other != face) return other;
  return 0;
}

int32_t LXUtils::EdgeAskOtherFace(int32_t face, int32_t edge) {
  return FaceAskFaceAcrossEdge(face, edge);
}

// Walks every edge of the face and appends the faces on the other side. A neighbour that shares
// two edges appears twice, and the result is the length of the whole list, earlier entries
// included. Use FaceAskAdjacentFaceSet where duplicates matter.
int32_t LXUtils::FaceAskAdjacentFaces(int32_t face, std::vector<int32_t>& faces) {
  std::vector<int32_t> edges;
  FaceAskEdges(face, edges);
  for (int32_t edge : edges) {
    std::vector<int32_t> ofEdge;
    EdgeAskFaces(edge, ofEdge);
    for (int32_t other : ofEdge)
      if (other != face) faces.push_back(other);
  }
  return static_cast<int32_t>(faces.size());
}

// Appends those input faces whose neighbours all belong to the input. A face with no neighbours
// passes as well, because all_of is true for an empty range.
void LXUtils::FacesAskAdjacentFaces(const std::vector<int32_t>& faces,
                                    std::vector<int32_t>& out) {
  const std::set<int32_t> set(faces.begin(), faces.end());
  for (int32_t face : faces) {
    std::vector<int32_t> adjacent;
    FaceAskAdjacentFaces(face, adjacent);
    if (std::all_of(adjacent.begin(), adjacent.end(),
                    [&set](int32_t other) { return set.count(other) != 0; }))
      out.push_back(face);
  }
}

void LXUtils::FaceAddNeighbourFacesToSet(int32_t face, std::set<int32_t>& faces) {
  std::vector<int32_t> found;
  FaceAskAdjacentFaces(face, found);
  faces.insert(found.begin(), found.end());
}

bool LXUtils::FaceAskAdjacentFaceSet(int32_t face, std::set<int32_t>& faces) {
  FaceAddNeighbourFacesToSet(face, faces);
  // Removes the face even if the caller's set held it before the call. Other earlier entries stay,
  // and they also make the result true.
  faces.erase(face);
  return !faces.empty();
}

bool LXUtils::FaceAskAdjacentFacesSorted(int32_t face, std::vector<int32_t>& faces) {
  std::set<int32_t> set;
  const bool any = FaceAskAdjacentFaceSet(face, set);
  // Copying from a set gives ascending tags without duplicates, and replaces the former contents
  // of the list.
  faces.assign(set.begin(), set.end());
  return any;
}

// Follows the edges of the outer loop only, so faces that meet this one around a hole are not
// listed. Edges with no other face are skipped, and a neighbour across two edges is listed twice.
int32_t LXUtils::FaceAskOuterLoopNeighbours(int32_t face, std::vector<int32_t>& faces) {
  faces.clear();
  int32_t loop = 0;
  if (!FaceFindOuterLoop(face, loop)) return 0;
  std::vector<int32_t> edges;
  AppendKernelList(LX_LOOP_ask_edges, loop, &edges);
  for (int32_t edge : edges) {
    const int32_t other = FaceAskFaceAcrossEdge(face, edge);
    if (other != 0) faces.push_back(other);
  }
  return static_cast<int32_t>(faces.size());
}

// Faces that share an edge are found too, through that edge's vertices. A ring edge without
// vertices contributes nothing, so a neighbour met only there is missed.
void LXUtils::FaceAskVertexNeighbourFaces(int32_t face, std::set<int32_t>& faces) {
  std::vector<int32_t> vertices;
  FaceAskVertices(face, vertices);
  for (int32_t vertex : vertices) {
    std::vector<int32_t> atVertex;
    VertexAskFaces(vertex, atVertex);
    for (int32_t other : atVertex)
      if (other != face) faces.insert(other);
  }
}

int32_t LXUtils::FaceAskFacesAdjacent(int32_t face, std::vector<int32_t>& faces, bool all) {
  faces.clear();
  LX_FACE_ask_faces_adjacent_o_t options;
  LX_FACE_ask_faces_adjacent_o_m(&options);
  options.option = 1;
  int n = 0;
  LX_TAG_t* tags = nullptr;
  if (LX_FACE_ask_faces_adjacent(face, &options, &n, &tags) != 0) {
    FreeKernel(tags);
    return 0;
  }
  std::vector<int32_t> adjacent;
  AppendAndFree(n, tags, &adjacent);
  std::set<int32_t> acrossEdges;
  // With all false, the faces reached across an edge are gathered here and filtered out below,
  // leaving those that touch the face in some other way, such as at a vertex. With all true the
  // set is neither filled nor read.
  if (!all) FaceAskAdjacentFaceSet(face, acrossEdges);
  for (int32_t other : adjacent)
    if (all || acrossEdges.count(other) == 0) faces.push_back(other);
  return static_cast<int32_t>(faces.size());
}

int32_t LXUtils::FaceFindEdgesCommon(int32_t a, int32_t b, std::vector<int32_t>& edges) {
  int n = 0;
  LX_TAG_t* tags = nullptr;
  // The count is reset on failure so that the append copies nothing and the result is 0.
  if (LX_FACE_find_edges_common(a, b, &n, &tags) != 0) n = 0;
  AppendAndFree(n, tags, &edges);
  return n > 0 ? n : 0;
}

int32_t LXUtils::FaceFindFirstCommonEdge(int32_t a, int32_t b) {
  std::vector<int32_t> edges;
  return FaceFindEdgesCommon(a, b, edges) > 0 ? edges[0] : 0;
}

bool LXUtils::FaceHasCommonEdge(int32_t a, int32_t b) {
  const ZEMBody body = ZEMBody::FromEntity(a);
  // Faces of different bodies can't share an edge, so the kernel is asked only when both belong to
  // the same valid body.
  if (!body.IsValid() || body != ZEMBody::FromEntity(b)) return false;
  return FaceFindFirstCommonEdge(a, b) != 0;
}

int32_t LXUtils::FacesAskCommonVertices(int32_t a, int32_t b, std::vector<int32_t>& vertices) {
  vertices.clear();
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  FaceAskVertices(a, first);
  FaceAskVertices(b, second);
  // set_intersection needs sorted ranges, which the sets provide. They also remove duplicates, so
  // the common vertices come out once each in ascending order.
  const std::set<int32_t> inFirst(first.begin(), first.end());
  const std::set<int32_t> inSecond(second.begin(), second.end());
  std::set_intersection(inFirst.begin(), inFirst.end(), inSecond.begin(), inSecond.end(),
                        std::back_inserter(vertices));
  // Tag 0 is no entity; if both lists contained it, it would otherwise be reported as a shared
  // vertex.
  vertices.erase(std::remove(vertices.begin(), vertices.end(), 0), vertices.end());
  return static_cast<int32_t>(vertices.size());
}

int32_t LXUtils::FacesShareVertex(int32_t a, int32_t b) {
  std::vector<int32_t> common;
  // The common list is sorted, so this is the shared vertex with the lowest tag, and 0 when there
  // is none.
  return FacesAskCommonVertices(a, b, common) > 0 ? common[0] : 0;
}

int32_t LXUtils::FaceHandlesAskAdjacentFaceList(const std::vector<int32_t>& faces,
                                                std::vector<int32_t>& adjacent) {
  adjacent.clear();
  const std::set<int32_t> input(faces.begin(), faces.end());
  std::set<int32_t> seen;
  for (int32_t face : faces) {
    std::vector<int32_t> neighbours;
    FaceAskAdjacentFaces(face, neighbours);
    // Input faces are left out, and insert reports whether a face is new, so each neighbour is
    // listed once in the order it was first met. For a strip A-B-C with input {A, B} the result is
    // {C}.
    for (int32_t other : neighbours)
      if (input.count(other) == 0 && seen.insert(other).second) adjacent.push_back(other);
  }
  return static_cast<int32_t>(adjacent.size());
}

// Input faces that adjoin one another are kept, unlike in FaceHandlesAskAdjacentFaceList: for a
// strip A-B-C with input {A, B} the result holds A, B and C. The list is replaced and sorted by
// tag.
void LXUtils::FacesAddAdjacentFaces(const std::vector<int32_t>& faces,
                                    std::vector<int32_t>& adjacent) {
  std::set<int32_t> all;
  for (int32_t face : faces) {
    std::set<int32_t> neighbours;
    FaceAskAdjacentFaceSet(face, neighbours);
    all.insert(neighbours.begin(), neighbours.end());
  }
  adjacent.assign(all.begin(), all.end());
}

// Gives the same intersection as FaceHandlesAskAdjacentFaces but appends to the list instead of
// replacing it. Empty input leaves the list as it was.
void LXUtils::FacesAskCommonNeighbours(const std::vector<int32_t>& faces,
                                       std::vector<int32_t>& common) {
  if (faces.empty()) return;
  std::set<int32_t> running;
  FaceAskAdjacentFaceSet(faces[0], running);
  // Once the running set is empty no further face can add to it, so the loop stops early and saves
  // the kernel queries.
  for (size_t i = 1; i < faces.size() && !running.empty(); ++i) {
    std::set<int32_t> next;
    FaceAskAdjacentFaceSet(faces[i], next);
    std::set<int32_t> both;
    std::set_intersection(running.begin(), running.end(), next.begin(), next.end(),
                          std::inserter(both, both.end()));
    running.swap(both);
  }
  common.insert(common.end(), running.begin(), running.end());
}

namespace {

// Whether the face has an edge neighbour outside the set, and whether it has any.
void ClassifyNeighbours(LXUtils& lx, int32_t face, const std::set<int32_t>& input, bool& any,
                        bool& outside) {
  std::vector<int32_t> neighbours;
  lx.FaceAskAdjacentFaces(face, neighbours);
  // any is reported apart from outside because a face without neighbours has outside false, just
  // like one fully surrounded by input faces.
  any = !neighbours.empty();
  outside = std::any_of(neighbours.begin(), neighbours.end(),
                        [&input](int32_t other) { return input.count(other) == 0; });
}

}  // namespace

void LXUtils::FacesAskBoundaryFaces(const std::vector<int32_t>& faces,
                                    std::vector<int32_t>& boundary) {
  const std::set<int32_t> input(faces.begin(), faces.end());
  for (int32_t face : faces) {
    bool any = false;
    bool outside = false;
    ClassifyNeighbours(*this, face, input, any, outside);
    // A face with no neighbours counts as boundary. In a strip A-B-C with input {A, B}, only B is
    // added, since A touches nothing but B.
    if (!any || outside) boundary.push_back(face);
  }
}

void LXUtils::FacesAskInnerFaces(const std::vector<int32_t>& faces, std::vector<int32_t>& inner) {
  const std::set<int32_t> input(faces.begin(), faces.end());
  for (int32_t face : faces) {
    bool any = false;
    bool outside = false;
    ClassifyNeighbours(*this, face, input, any, outside);
    // Only outside is tested, so a face with no neighbours is listed here as well as by
    // FacesAskBoundaryFaces.
    if (!outside) inner.push_back(face);
  }
}

void LXUtils::FacesAskBoundaryAndInnerEdges(const std::vector<int32_t>& faces,
                                            std::vector<int32_t>& boundary,
                                            std::vector<int32_t>& inner) {
  const std::set<int32_t> input(faces.begin(), faces.end());
  std::set<int32_t> visited;
  std::set<int32_t> boundarySet;
  std::set<int32_t> innerSet;
  for (int32_t face : faces) {
    std::vector<int32_t> edges;
    FaceAskEdges(face, edges);
    for (int32_t edge : edges) {
      // An edge between two input faces is met once from each side; the visited set makes sure it
      // is classified only the first time.
      if (!visited.insert(edge).second) continue;
      std::vector<int32_t> ofEdge;
      EdgeAskFaces(edge, ofEdge);
      const bool outside = std::any_of(ofEdge.begin(), ofEdge.end(),
                                       [&input](int32_t f) { return input.count(f) == 0; });
      // An edge is boundary when a face outside the input meets it or when it has a single face.
      // For two input squares side by side on an open sheet, the shared edge is inner and the
      // other six are boundary.
      if (outside || ofEdge.size() == 1)
        boundarySet.insert(edge);
      else
        innerSet.insert(edge);
    }
  }
  boundary.assign(boundarySet.begin(), boundarySet.end());
  inner.assign(innerSet.begin(), innerSet.end());
}

// ---------------------------------------------------------------------------------------------
// Smooth neighbours and essential vertices

bool LXUtils::FacesShareEssentialVertex(int32_t a, int32_t b) {
  // Both lists are fully built before comparison, each with its own redundancy query, so a vertex
  // must be essential to both faces to count.
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  FaceAskEssentialVertices(a, first);
  FaceAskEssentialVertices(b, second);
  for (int32_t vertex : first)
    if (std::find(second.begin(), second.end(), vertex) != second.end()) return true;
  return false;
}

int32_t LXUtils::FaceFindSmoothNeighbours(int32_t face, bool analyticOnly,
                                          std::vector<int32_t>& faces) {
  std::vector<int32_t> edges;
  FaceAskEdges(face, edges);
  for (int32_t edge : edges) {
    // Smoothness is tested per edge, before the faces are fetched, so a neighbour qualifies as
    // soon as one shared edge is smooth.
    if (!EdgeIsSmooth(edge, TightTolerance)) continue;
    std::vector<int32_t> ofEdge;
    EdgeAskFaces(edge, ofEdge);
    for (int32_t other : ofEdge) {
      if (other == face) continue;
      if (analyticOnly && !FaceIsAnalytic(other)) continue;
      // Appended without a check for duplicates: a neighbour across two smooth edges appears
      // twice, and the returned size includes whatever the list held before.
      faces.push_back(other);
    }
  }
  return static_cast<int32_t>(faces.size());
}

bool LXUtils::FacesMeetSmoothly(int32_t a, int32_t b) {
  // Only the first common edge is examined. Where two faces share several edges, the answer says
  // nothing about the smoothness of the others; no common edge gives false.
  const int32_t edge = FaceFindFirstCommonEdge(a, b);
  return edge != 0 && EdgeIsSmooth(edge, TightTolerance);
}

}  // namespace ZEMUNIT015
