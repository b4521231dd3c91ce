// Kernel access: entities and topology (classes, fins, edges, vertices and loops).
#include <algorithm>
#include <cmath>
#include <iterator>

#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"
#include "kernel/LXUtilsInternal.h"

namespace ZEMUNIT015 {

using lxdetail::AppendKernelList;
using lxdetail::AskEdgeVertexPair;
using lxdetail::AskOrientedEdges;
using lxdetail::AskVertexPosition;
using lxdetail::FreeKernel;
using lxdetail::TakeInterval;
using lxdetail::ToKernel;
using lxdetail::ToVec;
using lxdetail::TwoPi;

// ---------------------------------------------------------------------------------------------
// Entities

bool LXUtils::EntityIs(int32_t tag) {
  // A failed call counts as "not an entity", so callers need no separate error path for dead or
  // foreign tags.
  LX_LOGICAL_t isEntity = 0;
  return LX_ENTITY_is(tag, &isEntity) == 0 && isEntity;
}

// Class of an entity, with ellipses told apart from circles. The kernel answers circle for both,
// and a tag that has an attribute in the ellipse cache is reported as an ellipse. Code that asks
// LX_ENTITY_ask_class directly misses this distinction.
int32_t LXUtils::EntityAskClass(int32_t tag) {
  if (!EntityIs(tag)) return LX_CLASS_null;
  int classCode = LX_CLASS_null;
  if (LX_ENTITY_ask_class(tag, &classCode) != 0) return LX_CLASS_null;
  if (classCode != LX_CLASS_circle) return classCode;
  return GetEllipseDataCache()->AskFirstAttrib(tag) != 0 ? LX_CLASS_ellipse : LX_CLASS_circle;
}

// Compares with the cache-aware class, so an ellipse does not match LX_CLASS_circle. A dead tag
// has class LX_CLASS_null and matches only that code.
bool LXUtils::EntityIsOfClass(int32_t tag, int32_t classCode) {
  return EntityAskClass(tag) == classCode;
}

bool LXUtils::EntityIsVertex(int32_t tag) { return EntityIsOfClass(tag, LX_CLASS_vertex); }
bool LXUtils::EntityIsEdge(int32_t tag) { return EntityIsOfClass(tag, LX_CLASS_edge); }
bool LXUtils::EntityIsFace(int32_t tag) { return EntityIsOfClass(tag, LX_CLASS_face); }
bool LXUtils::EntityIsBody(int32_t tag) { return EntityIsOfClass(tag, LX_CLASS_body); }

// Asks the class once and compares three times, where the single predicates above would each
// repeat the kernel calls.
bool LXUtils::EntityIsVertexEdgeOrFace(int32_t tag) {
  const int32_t classCode = EntityAskClass(tag);
  return classCode == LX_CLASS_vertex || classCode == LX_CLASS_edge || classCode == LX_CLASS_face;
}

bool LXUtils::EntityIsTopol(int32_t tag) {
  LX_LOGICAL_t answer = 0;
  return LX_ENTITY_is_topol(tag, &answer) == 0 && answer;
}

bool LXUtils::EntityIsGeom(int32_t tag) {
  LX_LOGICAL_t answer = 0;
  return LX_ENTITY_is_geom(tag, &answer) == 0 && answer;
}

bool LXUtils::EntityIsCurve(int32_t tag) {
  LX_LOGICAL_t answer = 0;
  LX_ENTITY_is_curve(tag, &answer);
  return answer == 1;
}

bool LXUtils::EntityIsSurf(int32_t tag) {
  LX_LOGICAL_t answer = 0;
  LX_ENTITY_is_surf(tag, &answer);
  return answer == 1;
}

// The face test comes first: a bare plane also has geometry class plane, but is not a face.
bool LXUtils::EntityIsPlanarFace(int32_t tag) {
  return EntityAskClass(tag) == LX_CLASS_face && EntityAskGeometryClass(tag) == LX_CLASS_plane;
}

// Whether the tag is geometry of a simple class. With checkInUse the answer narrows to geometry no
// topology refers to: a line that carries two edges gives n = 2 and so false, one without edges
// gives n = 0 and true.
bool LXUtils::EntityIsSimpleGeom(int32_t tag, bool checkInUse) {
  const int32_t classCode = EntityAskClass(tag);
  if (!ClassIsSimpleGeometry(classCode)) return false;
  if (!checkInUse) return true;
  switch (classCode) {
    case LX_CLASS_point: {
      LX_TAG_t vertex = 0;
      LX_POINT_ask_vertex(tag, &vertex);
      return vertex == 0;
    }
    case LX_CLASS_line:
    case LX_CLASS_circle: {
      int n = 0;
      LX_TAG_t* edges = nullptr;
      LX_CURVE_ask_edges(tag, &n, &edges);
      // Just the count matters, but the kernel allocated the list, so it has to be freed before
      // returning.
      FreeKernel(edges);
      return n == 0;
    }
    case LX_CLASS_plane:
    case LX_CLASS_cyl:
    case LX_CLASS_cone:
    case LX_CLASS_sphere:
    case LX_CLASS_torus: {
      int n = 0;
      LX_TAG_t* faces = nullptr;
      LX_SURF_ask_faces(tag, &n, &faces);
      FreeKernel(faces);
      return n == 0;
    }
    default:
      return true;
  }
}

// Whether the geometry is of the mesh category. Topology and bare geometry need different kernel
// calls, which both fill the same category variable. Tags of neither kind, and failed calls, give
// false.
bool LXUtils::EntityAskGeomCategory(int32_t tag) {
  int category = LX_GEOM_category_classic_c;
  if (EntityIsTopol(tag)) {
    LX_TOPOL_categorise_geom_o_t options;
    LX_TOPOL_categorise_geom_o_m(&options);
    options.o_t_version = 1;
    options.option = LX_GEOM_categorise_option_c;
    if (LX_TOPOL_categorise_geom(tag, &options, 0, &category) != 0) return false;
  } else if (EntityIsGeom(tag)) {
    LX_GEOM_ask_geom_category_o_t options;
    LX_GEOM_ask_geom_category_o_m(&options);
    if (LX_GEOM_ask_geom_category(tag, &options, &category) != 0) return false;
  } else {
    return false;
  }
  return category == LX_GEOM_category_mesh_c;
}

// The type tested for is the wire body, the same kind that BodyMakeSectionWithSurfs asks the
// kernel to produce.
bool LXUtils::BodyIsOfType5604(int32_t tag) {
  if (EntityAskClass(tag) != LX_CLASS_body) return false;
  int bodyType = 0;
  return LX_BODY_ask_type(tag, &bodyType) == 0 && bodyType == LX_BODY_type_wire_c;
}

// Takes a face, finds the body that it belongs to and asks the type of that body. The validity
// check comes first so that the type is not asked of an empty wrapper.
bool LXUtils::FaceBodyIsOfType5602(int32_t tag) {
  if (EntityAskClass(tag) != LX_CLASS_face) return false;
  const ZEMBody body = ZEMBody::FromEntity(tag);
  return body.IsValid() && body.IsOfType5602();
}

// A face may exist without a surface: the call then succeeds with tag 0, so both the code and the
// tag are checked.
bool LXUtils::FaceHasFaceData(int32_t tag) {
  if (EntityAskClass(tag) != LX_CLASS_face) return false;
  LX_TAG_t surface = 0;
  return LX_FACE_ask_surf(tag, &surface) == 0 && surface != 0;
}

// The point, curve or surface under a vertex, edge, face or fin, or 0 when there is none, the call
// fails or the class is another one. Orientation and interval are there because the kernel calls
// fill them; TopolAskOrientedGeometry keeps the orientation.
int32_t LXUtils::TopolAskGeometry(int32_t tag) {
  LX_TAG_t geometry = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t interval{};
  switch (EntityAskClass(tag)) {
    case LX_CLASS_vertex:
      if (LX_VERTEX_ask_point(tag, &geometry) != 0) return 0;
      return geometry;
    case LX_CLASS_edge:
      // The second argument is 0 in this file where the interval is dropped, and 1 where the
      // interval is read, as in EdgeAskCurveInterval.
      if (LX_EDGE_ask_geometry(tag, 0, &geometry, &orientation, &interval) != 0) return 0;
      return geometry;
    case LX_CLASS_face:
      if (LX_FACE_ask_surf(tag, &geometry) != 0) return 0;
      return geometry;
    case LX_CLASS_fin:
      if (LX_FIN_ask_geometry(tag, &geometry, &orientation, &interval) != 0) return 0;
      return geometry;
    default:
      return 0;
  }
}

// Class of the geometry under a vertex, edge, face or fin. A vertex needs no further query, since
// its geometry can only be a point. For edges and fins the kernel's raw curve class is read first,
// and the ellipse cache then settles circle against ellipse.
int32_t LXUtils::TopolAskGeometryClass(int32_t tag) {
  const int32_t topolClass = EntityAskClass(tag);
  if (topolClass != LX_CLASS_vertex && topolClass != LX_CLASS_edge && topolClass != LX_CLASS_face &&
      topolClass != LX_CLASS_fin)
    return LX_CLASS_null;
  const int32_t geometry = TopolAskGeometry(tag);
  if (geometry == 0) return LX_CLASS_null;
  if (topolClass == LX_CLASS_vertex) return LX_CLASS_point;
  if (topolClass == LX_CLASS_face) return EntityAskClass(geometry);
  int curveClass = LX_CLASS_null;
  if (LX_ENTITY_ask_class(geometry, &curveClass) != 0) return LX_CLASS_null;
  if (curveClass == LX_CLASS_circle || curveClass == LX_CLASS_ellipse)
    return GetEllipseDataCache()->AskClass(geometry, curveClass);
  return curveClass;
}

// Topology is resolved to its geometry and geometry answers for itself, so callers can pass
// either. Topology without geometry gives 0, while a tag that is neither gives LX_CLASS_null.
int32_t LXUtils::EntityAskGeometry(int32_t tag) {
  if (EntityIsTopol(tag)) return TopolAskGeometry(tag);
  LX_LOGICAL_t isGeom = 0;
  if (LX_ENTITY_is_geom(tag, &isGeom) != 0) return LX_CLASS_null;
  return isGeom ? tag : LX_CLASS_null;
}

int32_t LXUtils::EntityAskGeometryClass(int32_t tag) {
  if (EntityIsTopol(tag)) return TopolAskGeometryClass(tag);
  if (EntityIsGeom(tag)) return EntityAskClass(tag);
  return LX_CLASS_null;
}

// Either argument may be topology or geometry. VertexFindOnEdge relies on this to compare two
// vertices by their points.
bool LXUtils::EntityGeometryIsCoincident(int32_t a, int32_t b) {
  LX_LOGICAL_t coincident = 0;
  return LX_GEOM_is_coincident(EntityAskGeometry(a), EntityAskGeometry(b), &coincident) == 0 &&
         coincident == 1;
}

// Compares each entity with the first one instead of pairwise, so n entities take n - 1
// coincidence calls. A list of none or one has nothing to contradict it and gives true. A failed
// comparison counts as a mismatch.
bool LXUtils::TopolsShareGeometry(const std::vector<int32_t>& entities) {
  if (entities.size() < 2) return true;
  auto geometryOf = [this](int32_t tag) -> int32_t {
    if (EntityIsTopol(tag)) return TopolAskGeometry(tag);
    if (EntityIsGeom(tag)) return tag;
    return LX_CLASS_null;
  };
  const int32_t first = geometryOf(entities.front());
  for (size_t i = 1; i < entities.size(); ++i) {
    LX_LOGICAL_t coincident = 0;
    if (LX_GEOM_is_coincident(first, geometryOf(entities[i]), &coincident) != 0 || coincident != 1)
      return false;
  }
  return true;
}

// The return value says whether the comparison was carried out, and coincident holds its outcome.
// Callers have to read both: true with coincident false means "compared and different".
bool LXUtils::GeomFindTransformTo(int32_t a, int32_t b, const Xform& transform, bool& coincident,
                                  bool deleteCopy) {
  coincident = false;
  const int32_t classCode = EntityAskGeometryClass(a);
  // Different classes settle the question without a transform, hence true with coincident still
  // false.
  if (classCode != EntityAskGeometryClass(b)) return true;

  int32_t geometryA = 0, geometryB = 0;
  Vec pa, pb;
  Dir da, db;
  double ra = 0.0, rb = 0.0, ha = 0.0, hb = 0.0, ma = 0.0, mb = 0.0;
  GetAnalyticData(a, &geometryA, nullptr, &pa, &da, &ra, &ha, &ma, nullptr, nullptr);
  GetAnalyticData(b, &geometryB, nullptr, &pb, &db, &rb, &hb, &mb, nullptr, nullptr);
  // Depends on the class codes of the analytic surfaces forming one unbroken range from plane to
  // torus. These are compared by their numbers, so no copy is made in the kernel.
  if (classCode >= LX_CLASS_plane && classCode <= LX_CLASS_torus) {
    AreSurfacesCoincidentAfterXform(classCode, pa, da, ra, ha, ma, pb, db, rb, hb, mb, transform,
                                    coincident);
    return true;
  }

  // Everything else is compared through the kernel: the geometry of b is copied with the transform
  // applied, and the copy is tested against the geometry of a.
  int32_t copy = 0;
  bool compared = false;
  const bool copyIsGeom =
      GeomTransform(EntityAskGeometry(b), transform, copy) && copy != 0 && EntityIsGeom(copy);
  if (copyIsGeom) {
    LX_LOGICAL_t answer = 0;
    coincident = LX_GEOM_is_coincident(EntityAskGeometry(a), copy, &answer) == 0 && answer == 1;
    compared = true;
  }
  if (!deleteCopy) return compared;
  // Deletion is tried only for a copy that really came into being. With deleteCopy the result is
  // true only if the comparison ran and the copy is gone, though coincident keeps its value if the
  // deletion fails.
  const bool deleted = copyIsGeom && EntityDelete(copy);
  return deleted && compared;
}

int32_t LXUtils::EntityAskIdentifier(int32_t tag) {
  if (!EntityIs(tag)) return 0;
  int identifier = 0;
  if (LX_ENTITY_ask_identifier(tag, &identifier) != 0) return 0;
  return identifier;
}

int32_t LXUtils::EntityAskPartition(int32_t tag) {
  LX_TAG_t partition = 0;
  LX_ENTITY_ask_partition(tag, &partition);
  return partition;
}

// The list is cleared before the tag is checked, so a false result leaves it empty and not with
// old values. The kernel's array goes to CopyAndFreeArray even after a failure, with null in place
// of the output.
bool LXUtils::EntityAskAttribs(int32_t tag, int32_t attdef, std::vector<int32_t>& attribs) {
  attribs.clear();
  if (!EntityIs(tag)) return false;
  int n = 0;
  LX_TAG_t* array = nullptr;
  const bool ok = LX_ENTITY_ask_attribs(tag, attdef, &n, &array) == 0;
  CopyAndFreeArray(n, array, ok ? &attribs : nullptr);
  return ok;
}

int32_t LXUtils::EntityAskFirstAttrib(int32_t tag, int32_t attdef) {
  LX_TAG_t attrib = 0;
  if (LX_ENTITY_ask_first_attrib(tag, attdef, &attrib) != 0) return 0;
  return attrib;
}

// Unlike EntityAskAttribs this does not clear the list itself, and a dead tag returns with groups
// untouched.
void LXUtils::EntityAskOwningGroups(int32_t tag, std::vector<int32_t>& groups) {
  if (!EntityIs(tag)) return;
  int n = 0;
  LX_TAG_t* array = nullptr;
  const bool ok = LX_ENTITY_ask_owning_groups(tag, &n, &array) == 0;
  CopyAndFreeArray(n, array, ok ? &groups : nullptr);
}

// The first owning group that carries exactly one attribute of this definition. A group with two
// of them is passed over just like a group with none.
int32_t LXUtils::EntityFindOwningGroupWithAttrib(int32_t tag, int32_t attdef) {
  std::vector<int32_t> groups;
  EntityAskOwningGroups(tag, groups);
  for (const int32_t group : groups) {
    int n = 0;
    LX_TAG_t* attribs = nullptr;
    const bool ok = LX_ENTITY_ask_attribs(group, attdef, &n, &attribs) == 0;
    FreeKernel(attribs);
    if (ok && n == 1) return group;
  }
  return 0;
}

// The result is a group tag, not an attribute, exactly as from EntityFindOwningGroupWithAttrib.
int32_t LXUtils::EntityAskAttribsAndGroups(int32_t tag, int32_t attdef) {
  return EntityFindOwningGroupWithAttrib(tag, attdef);
}

// Ellipse data is read and written by tag through the cache, so it has to be carried over to the
// new tag by hand. Without that step the cache would be given nothing for the copy here.
int32_t LXUtils::EntityCopy(int32_t tag) {
  LX_TAG_t copy = 0;
  if (LX_ENTITY_copy(tag, &copy) != 0) return 0;
  EllipseDataCache* cache = GetEllipseDataCache();
  EllipseData data;
  if (cache->Read(tag, data)) cache->Write(copy, data);
  return copy;
}

// A curve that has a carrier body in the ellipse cache is removed by deleting that body. The
// recursion goes one level deep, because the carrier is a body and no longer passes the curve
// test.
bool LXUtils::EntityDelete(int32_t tag) {
  if (EntityIs(tag) && EntityIsCurve(tag)) {
    const ZEMBody carrier = GetEllipseDataCache()->CarrierBody(tag);
    if (carrier.IsValid()) return EntityDelete(carrier.GetTag());
  }
  if (tag == 0) return false;
  return LX_ENTITY_delete(1, &tag) == 0;
}

// One kernel call takes the whole list, so the carrier lookup of EntityDelete does not happen
// here. An empty list is a success and does not reach the kernel.
bool LXUtils::EntityDeleteAll(const std::vector<int32_t>& tags) {
  if (tags.empty()) return true;
  return LX_ENTITY_delete(static_cast<int>(tags.size()), tags.data()) == 0;
}

// ---------------------------------------------------------------------------------------------
// Fins

int32_t LXUtils::FinAskEdge(int32_t fin) {
  // 0 stands for a failed call as well as for no edge. The face, loop, next and previous queries
  // below follow the same convention.
  LX_TAG_t edge = 0;
  return LX_FIN_ask_edge(fin, &edge) == 0 ? edge : 0;
}

int32_t LXUtils::FinAskFace(int32_t fin) {
  LX_TAG_t face = 0;
  return LX_FIN_ask_face(fin, &face) == 0 ? face : 0;
}

int32_t LXUtils::FinAskLoop(int32_t fin) {
  LX_TAG_t loop = 0;
  return LX_FIN_ask_loop(fin, &loop) == 0 ? loop : 0;
}

int32_t LXUtils::FinAskNextInLoop(int32_t fin) {
  LX_TAG_t next = 0;
  return LX_FIN_ask_next_in_loop(fin, &next) == 0 ? next : 0;
}

int32_t LXUtils::FinAskPreviousInLoop(int32_t fin) {
  LX_TAG_t previous = 0;
  return LX_FIN_ask_previous_in_loop(fin, &previous) == 0 ? previous : 0;
}

bool LXUtils::FinIsPositive(int32_t fin) {
  LX_LOGICAL_t positive = 0;
  return LX_FIN_is_positive(fin, &positive) == 0 && positive == 1;
}

// Direction of the fin that the edge has in the given face. False also covers the cases without an
// answer, such as an edge without fins or one whose single fin lies in another face.
bool LXUtils::FinIsPositiveInFace(int32_t face, int32_t edge) {
  std::vector<int32_t> fins;
  EdgeAskFins(edge, fins);
  if (fins.empty()) return false;
  int32_t fin = fins[0];
  if (FinAskFace(fin) != face) {
    // An edge of the face has its fin there among the first two; anything else is no answer.
    if (fins.size() < 2) return false;
    fin = fins[1];
  }
  return FinIsPositive(fin);
}

// Measures the fin against the curve instead of the edge: if the edge runs against its curve, the
// answer is flipped. A positive fin on a reversed edge therefore gives false, and a negative one
// true.
bool LXUtils::FinIsPositiveInOrientedFace(int32_t face, int32_t edge) {
  const bool positive = FinIsPositiveInFace(face, edge);
  return TopolHasSameSense(edge) ? positive : !positive;
}

// ---------------------------------------------------------------------------------------------
// Topology

int32_t LXUtils::TopolAskOrientedGeometry(int32_t tag, bool& sense) {
  // Set before any query, so every failure leaves sense at true. Only edges and faces get past the
  // switch; a vertex or fin returns 0 here although TopolAskGeometry would find its geometry.
  sense = true;
  LX_TAG_t geometry = 0;
  LX_LOGICAL_t orientation = 1;
  switch (EntityAskClass(tag)) {
    case LX_CLASS_edge: {
      LX_INTERVAL_t interval{};
      if (LX_EDGE_ask_geometry(tag, 0, &geometry, &orientation, &interval) != 0) return 0;
      break;
    }
    case LX_CLASS_face:
      if (LX_FACE_ask_oriented_surf(tag, &geometry, &orientation) != 0) return 0;
      break;
    default:
      return 0;
  }
  sense = orientation != 0;
  return geometry;
}

// The returned geometry is ignored on purpose: where none can be read, sense keeps its default and
// the entity counts as not reversed.
bool LXUtils::TopolHasSameSense(int32_t tag) {
  bool sense = true;
  TopolAskOrientedGeometry(tag, sense);
  return sense;
}

bool LXUtils::TopolIsReversed(int32_t tag) { return !TopolHasSameSense(tag); }

// The category is written only on success and may be null when the caller just wants to know
// whether the kernel can categorise the entity with this value.
bool LXUtils::TopolCategoriseGeom(int32_t topol, int32_t value, int32_t* category) {
  LX_TOPOL_categorise_geom_o_t options;
  LX_TOPOL_categorise_geom_o_m(&options);
  options.o_t_version = 1;
  options.option = LX_GEOM_categorise_option_c;
  int answer = 0;
  if (LX_TOPOL_categorise_geom(topol, &options, value, &answer) != 0) return false;
  if (category) *category = answer;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Edges

namespace {

// Whether the topology's own precision exceeds half the session's; false when it cannot be read.
bool ExceedsHalfSessionPrecision(LX_ERROR_t (*ask)(LX_TAG_t, double*), int32_t topol) {
  double session = 0.0;
  double own = 0.0;
  LX_SESSION_ask_precision(&session);
  if (ask(topol, &own) != 0) return false;
  // Strictly greater: with a session precision of 0.01 the limit is 0.005, so 0.006 counts as
  // exceeding it and 0.005 does not.
  return own > 0.5 * session;
}

// A 0 for kind or open means "do not care". EdgeIsWire passes 0 for the kind, VertexAskEdgeOfType
// passes 0 for the open state.
bool EdgeTypeIs(int32_t edge, int32_t kind, int32_t open) {
  LX_EDGE_type_t type{};
  if (LX_EDGE_ask_type(edge, &type) != 0) return false;
  return (kind == 0 || type.kind == kind) && (open == 0 || type.open == open);
}

}  // namespace

// Adds to the list and returns its full size, not the number just found. With 3 entries beforehand
// and 2 faces on the edge the result is 5, so pass an empty list when the count matters.
// EdgeAskFins and VertexAskFaces do the same.
int32_t LXUtils::EdgeAskFaces(int32_t edge, std::vector<int32_t>& faces) {
  AppendKernelList(LX_EDGE_ask_faces, edge, &faces);
  return static_cast<int32_t>(faces.size());
}

int32_t LXUtils::EdgeAskFins(int32_t edge, std::vector<int32_t>& fins) {
  AppendKernelList(LX_EDGE_ask_fins, edge, &fins);
  return static_cast<int32_t>(fins.size());
}

// Keeps both slots of the pair, so on success the list has two entries, and an end without a
// vertex shows up as 0. Callers have to skip zeros, as EdgeAskSmoothContinuation does.
int32_t LXUtils::EdgeAskVertices(int32_t edge, std::vector<int32_t>& vertices) {
  vertices.clear();
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  vertices.assign(pair, pair + 2);
  return 2;
}

int32_t LXUtils::EdgeAskVertexCount(int32_t edge) {
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  // Counts occupied ends, not distinct vertices: an edge that has the same vertex at both ends
  // gives 2.
  return (pair[0] != 0 ? 1 : 0) + (pair[1] != 0 ? 1 : 0);
}

// Ends without a vertex are left out, so a single entry does not tell which end it belongs to.
// EdgeAskEndPositions keeps the slots instead.
int32_t LXUtils::EdgeAskVertexPositions(int32_t edge, std::vector<Vec>& positions) {
  positions.clear();
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  for (LX_TAG_t vertex : pair) {
    if (vertex == 0) continue;
    Vec p;
    AskVertexPosition(vertex, p);
    positions.push_back(p);
  }
  return static_cast<int32_t>(positions.size());
}

int32_t LXUtils::EdgeAskEndPositions(int32_t edge, std::vector<Vec>& positions) {
  positions.clear();
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  for (LX_TAG_t vertex : pair) {
    Vec p;
    // A missing vertex leaves a default position in its slot, so that index 0 stays the first end
    // and index 1 the second.
    if (vertex != 0) AskVertexPosition(vertex, p);
    positions.push_back(p);
  }
  return 2;
}

// Appends the faces around both ends without removing duplicates. A face that touches both
// vertices, as the faces beside the edge normally do, is listed twice.
void LXUtils::EdgeAskVertexFaces(int32_t edge, std::vector<int32_t>& faces) {
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return;
  for (LX_TAG_t vertex : pair) {
    if (vertex == 0) continue;
    std::vector<int32_t> found;
    VertexAskFaces(vertex, found);
    for (int32_t face : found)
      if (face != 0) faces.push_back(face);
  }
}

// Only edges and vertices are handled; for other classes the list stays as it was.
void LXUtils::TopolAskFaces(int32_t entity, std::vector<int32_t>& faces) {
  switch (EntityAskClass(entity)) {
    case LX_CLASS_edge:
      EdgeAskFaces(entity, faces);
      break;
    case LX_CLASS_vertex:
      VertexAskFaces(entity, faces);
      break;
    default:
      break;
  }
}

// Neighbours across both end vertices, with an optional parallel list of senses: 1 when a
// neighbour runs on head to tail from this edge, -1 when the two run against each other. If both
// ends are the same vertex, it is visited twice and its neighbours are listed twice.
int32_t LXUtils::EdgeAskEdgesAtVertices(int32_t edge, std::vector<int32_t>& edges,
                                        std::vector<int32_t>* senses) {
  edges.clear();
  if (senses) senses->clear();
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  for (LX_TAG_t vertex : pair) {
    if (vertex == 0) continue;
    std::vector<int32_t> atVertex;
    std::vector<bool> starts;
    if (!AskOrientedEdges(vertex, atVertex, starts)) continue;
    // The edge's own flag at this vertex has to be known before any neighbour can be judged, hence
    // two passes over the same list.
    bool ownStart = false;
    for (size_t i = 0; i < atVertex.size(); ++i)
      if (atVertex[i] == edge) ownStart = starts[i];
    for (size_t i = 0; i < atVertex.size(); ++i) {
      if (atVertex[i] == edge) continue;
      edges.push_back(atVertex[i]);
      // If this edge ends at the vertex (false) and the neighbour starts there (true), the flags
      // differ and the sense is 1. If both start there, they are equal and the sense is -1.
      if (senses) senses->push_back(starts[i] != ownStart ? 1 : -1);
    }
  }
  return static_cast<int32_t>(edges.size());
}

// Same result as EdgeAskEdgesAtVerticesWithSense on an emptied list; that one appends and returns
// the size of the whole list.
int32_t LXUtils::EdgeAskChainEnds(int32_t edge, std::vector<std::pair<int32_t, int32_t>>& out) {
  out.clear();
  return EdgeAskEdgesAtVerticesWithSense(edge, out);
}

int32_t LXUtils::EdgeAskEdgesAtVerticesWithSense(int32_t edge,
                                                 std::vector<std::pair<int32_t, int32_t>>& edges) {
  std::vector<int32_t> found;
  std::vector<int32_t> senses;
  EdgeAskEdgesAtVertices(edge, found, &senses);
  for (size_t i = 0; i < found.size(); ++i) edges.emplace_back(found[i], senses[i]);
  return static_cast<int32_t>(edges.size());
}

int32_t LXUtils::EdgeAskOtherEdgesAtVertex(int32_t edge, int32_t vertex,
                                           std::vector<int32_t>& edges) {
  edges.clear();
  std::vector<int32_t> atVertex;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, atVertex, starts)) return 0;
  // The edge must itself end at the vertex, otherwise there are no "others" and the result is 0.
  // An edge that is alone at the vertex also gives 0.
  if (std::find(atVertex.begin(), atVertex.end(), edge) == atVertex.end()) return 0;
  for (int32_t other : atVertex)
    if (other != edge) edges.push_back(other);
  return static_cast<int32_t>(edges.size());
}

// Walks outwards ring by ring from the edge through shared vertices until nothing new turns up.
// The result starts with the edge itself at sense 1, and nearer edges come before farther ones.
void LXUtils::EdgeAskConnectedEdges(int32_t edge, std::vector<std::pair<int32_t, int32_t>>& edges) {
  edges.clear();
  edges.emplace_back(edge, 1);
  std::set<int32_t> visited{edge};
  std::vector<std::pair<int32_t, int32_t>> frontier{{edge, 1}};
  while (!frontier.empty()) {
    std::vector<std::pair<int32_t, int32_t>> next;
    for (const auto& [current, sense] : frontier) {
      std::vector<int32_t> met;
      std::vector<int32_t> relative;
      EdgeAskEdgesAtVertices(current, met, &relative);
      for (size_t i = 0; i < met.size(); ++i) {
        // Each edge is taken once, on first contact. This ends the walk on closed chains, and
        // where several paths lead to an edge, the first one fixes its sense.
        if (!visited.insert(met[i]).second) continue;
        // Senses multiply along the path, which makes them relative to the starting edge. Two
        // opposed steps, -1 and then -1, give 1 again.
        const int32_t s = relative[i] * sense;
        next.emplace_back(met[i], s);
        edges.emplace_back(met[i], s);
      }
    }
    frontier.swap(next);
  }
}

int32_t LXUtils::EdgesAskSharedVertex(int32_t a, int32_t b) {
  LX_TAG_t first[2];
  LX_TAG_t second[2];
  if (!AskEdgeVertexPair(a, first) || !AskEdgeVertexPair(b, second)) return 0;
  auto inSecond = [&second](LX_TAG_t v) { return v == second[0] || v == second[1]; };
  // The second end of a is tried first. When both edges join the same two vertices, the result
  // depends on how a runs, whereas EdgeFindCommonVertex gives the lower tag.
  if (inSecond(first[1])) return first[1];
  if (inSecond(first[0])) return first[0];
  return 0;
}

int32_t LXUtils::EdgeFindCommonVertex(int32_t a, int32_t b) {
  LX_TAG_t first[2];
  LX_TAG_t second[2];
  if (!AskEdgeVertexPair(a, first) || !AskEdgeVertexPair(b, second)) return 0;
  // set_intersection needs sorted input. Sorting also makes the result independent of the argument
  // order: ends {4, 7} and {7, 4} give 4.
  std::sort(first, first + 2);
  std::sort(second, second + 2);
  std::vector<int32_t> common;
  std::set_intersection(first, first + 2, second, second + 2, std::back_inserter(common));
  // Two edges that each lack a vertex have 0 in common, which is not a shared vertex and must be
  // skipped.
  for (int32_t v : common)
    if (v != 0) return v;
  return 0;
}

// Whether at least one end of the edge meets no other edge. Edges without two distinct vertices
// have no ends in this sense and give false.
bool LXUtils::EdgeHasFreeEnd(int32_t edge) {
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return false;
  if (pair[0] == 0 || pair[1] == 0 || pair[0] == pair[1]) return false;
  for (LX_TAG_t vertex : pair) {
    std::vector<int32_t> atVertex;
    std::vector<bool> starts;
    if (AskOrientedEdges(vertex, atVertex, starts) && atVertex.size() == 1 && atVertex[0] == edge)
      return true;
  }
  return false;
}

int32_t LXUtils::EdgeAskGeometry(int32_t edge) {
  LX_TAG_t curve = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t interval{};
  LX_EDGE_ask_geometry(edge, 0, &curve, &orientation, &interval);
  return curve;
}

bool LXUtils::EdgeAskCurveInterval(int32_t edge, double interval[2], int32_t* curveOut) {
  LX_TAG_t curve = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t kernel{};
  if (LX_EDGE_ask_geometry(edge, 1, &curve, &orientation, &kernel) != 0) return false;
  // The interval is translated through the ellipse cache, so its values are not necessarily kernel
  // parameters. Anything evaluated from them on the curve must first go through ParameterToKernel,
  // as in EdgeEvalMidPoint.
  TakeInterval(*GetEllipseDataCache(), curve, kernel, interval);
  if (curveOut) *curveOut = curve;
  return true;
}

bool LXUtils::EdgeFindInterval(int32_t edge, double interval[2]) {
  LX_INTERVAL_t kernel{};
  if (LX_EDGE_find_interval(edge, &kernel) != 0) return false;
  // LX_EDGE_find_interval does not name the curve, so it is asked for separately; TakeInterval
  // needs it to translate the values.
  TakeInterval(*GetEllipseDataCache(), EdgeAskGeometry(edge), kernel, interval);
  return true;
}

bool LXUtils::EdgeAskMidParameter(int32_t edge, double& parameter) {
  double interval[2] = {0.0, 0.0};
  if (!EdgeAskCurveInterval(edge, interval, nullptr)) return false;
  parameter = 0.5 * (interval[0] + interval[1]);
  // The full turn is folded back to 0: an interval from pi to 3 pi has its middle at 2 pi and
  // reports 0.
  if (DoubleEqualTight(parameter, TwoPi)) parameter = 0.0;
  return true;
}

// Position at the middle of the parameter range, which need not be half way along the length.
// Returns 1 on success and 0 otherwise, with the position left alone.
int32_t LXUtils::EdgeEvalMidPoint(int32_t edge, Vec* position) {
  if (!position) return 0;
  int32_t curve = 0;
  GetAnalyticData(edge, &curve, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr);
  double t = 0.0;
  if (!EdgeAskMidParameter(edge, t)) return 0;
  // The mid parameter is in the translated terms of EdgeAskCurveInterval and has to be turned back
  // before the kernel evaluates the curve with it.
  GetEllipseDataCache()->ParameterToKernel(curve, t);
  LX_VECTOR_t p{};
  if (LX_CURVE_eval(curve, t, 0, &p) != 0) return 0;
  *position = ToVec(p);
  return 1;
}

bool LXUtils::EdgeEvalAtParameter(int32_t edge, Vec& position) {
  // The only parameter this evaluates at is the middle one; callers have no way to name another.
  return EdgeEvalMidPoint(edge, &position) == 1;
}

bool LXUtils::EdgeEval(int32_t edge, Vec& start, Vec& middle, Vec& end) {
  return EdgeEvalEndAndMidPoints(edge, start, middle, end) == 1;
}

bool LXUtils::EdgeEvalWithTangent(int32_t edge, Dir& tangent, Vec* position) {
  double t = 0.0;
  if (!EdgeAskMidParameter(edge, t)) return false;
  LX_TAG_t curve = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t interval{};
  if (LX_EDGE_ask_geometry(edge, 0, &curve, &orientation, &interval) != 0) return false;
  GetEllipseDataCache()->ParameterToKernel(curve, t);
  LX_VECTOR_t p{};
  LX_VECTOR_t d{};
  if (LX_CURVE_eval_with_tangent(curve, t, &p, &d) != 0) return false;
  tangent = Dir::FromVec(ToVec(d));
  // The kernel's tangent follows the curve, so it is turned round for an edge that runs against
  // its curve. The result points along the edge.
  if (!orientation) tangent = -tangent;
  if (position) *position = ToVec(p);
  return true;
}

// Stays in kernel parameters from the interval to the evaluation, so the ellipse cache is not
// involved. The three positions are written only after all evaluations succeed, which leaves the
// caller's values intact on failure.
int32_t LXUtils::EdgeEvalEndAndMidPoints(int32_t edge, Vec& start, Vec& middle, Vec& end) {
  LX_TAG_t curve = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t interval{};
  if (LX_EDGE_ask_geometry(edge, 1, &curve, &orientation, &interval) != 0) return 0;
  const double t0 = interval.value[0];
  const double t1 = interval.value[1];
  const double tm = 0.5 * (t0 + t1);
  // Rejects an interval with no usable extent: from 2 to 2 the middle is 2 as well, and the three
  // points would fall together.
  if (DoubleEqual(t0, tm) || DoubleEqual(t1, tm)) return 0;
  LX_VECTOR_t p0{};
  LX_VECTOR_t pm{};
  LX_VECTOR_t p1{};
  if (LX_CURVE_eval(curve, t0, 0, &p0) != 0 || LX_CURVE_eval(curve, tm, 0, &pm) != 0 ||
      LX_CURVE_eval(curve, t1, 0, &p1) != 0)
    return 0;
  start = ToVec(p0);
  middle = ToVec(pm);
  end = ToVec(p1);
  return 1;
}

// The length is 0 after a failure, while EdgeAskLineLength leaves its output untouched in that
// case.
bool LXUtils::EdgeFindLength(int32_t edge, double& length) {
  length = 0.0;
  LX_INTERVAL_t interval{};
  if (LX_EDGE_find_interval(edge, &interval) != 0) return false;
  double found = 0.0;
  if (LX_CURVE_find_length(EdgeAskGeometry(edge), interval, &found) != 0) return false;
  length = found;
  return true;
}

// Measures the distance between the end vertices, which equals the edge's length only on a
// straight line; hence the class check up front. Both vertices must exist.
int32_t LXUtils::EdgeAskLineLength(int32_t edge, double& length) {
  if (EntityAskGeometryClass(edge) != LX_CLASS_line) return 0;
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair) || pair[0] == 0 || pair[1] == 0) return 0;
  Vec a;
  Vec b;
  if (!AskVertexPosition(pair[0], a) || !AskVertexPosition(pair[1], b)) return 0;
  length = Vec::DistanceTo(a, b);
  return 1;
}

// Unit direction from one end of the edge to the other, in the sense the face's fin runs. It is
// the chord and not a tangent, so on an arc it cuts across.
int32_t LXUtils::EdgeAskChordDirectionInFace(int32_t edge, int32_t face, Dir& direction) {
  std::vector<int32_t> fins;
  EdgeAskFins(edge, fins);
  int32_t fin = 0;
  // The first fin in the face decides, even if the edge borders that face with more than one.
  for (int32_t candidate : fins)
    if (FinAskFace(candidate) == face) {
      fin = candidate;
      break;
    }
  if (fin == 0) return 0;
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair) || pair[0] == 0 || pair[1] == 0) return 0;
  Vec a;
  Vec b;
  if (GetAnalyticData(pair[0], nullptr, nullptr, &a, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr) == 0 ||
      GetAnalyticData(pair[1], nullptr, nullptr, &b, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr) == 0)
    return 0;
  // With ends at (0,0,0) and (2,0,0), a positive fin gives (1,0,0) and a negative one (-1,0,0).
  direction = FinIsPositive(fin) ? Dir::FromVec(b - a) : Dir::FromVec(a - b);
  return 1;
}

// End vertices of either edge that lie on the other. Edges that cross between their ends touch at
// no vertex and give an empty list.
int32_t LXUtils::EdgeFindContactPoints(int32_t a, int32_t b, std::vector<int32_t>& vertices) {
  vertices.clear();
  const int32_t pairs[2][2] = {{a, b}, {b, a}};
  for (const auto& [edge, other] : pairs) {
    LX_TAG_t ends[2];
    if (!AskEdgeVertexPair(edge, ends)) continue;
    for (LX_TAG_t vertex : ends) {
      // A vertex shared by both edges turns up in both passes, and also twice on a closed edge; it
      // is listed once.
      if (vertex == 0 || std::find(vertices.begin(), vertices.end(), vertex) != vertices.end())
        continue;
      Vec p;
      AskVertexPosition(vertex, p);
      if (EdgeContainsVector(other, p, nullptr)) vertices.push_back(vertex);
    }
  }
  return static_cast<int32_t>(vertices.size());
}

bool LXUtils::EdgeFindEndTangents(int32_t edge, Dir& startTangent, Dir& endTangent, Vec* start,
                                  Vec* end) {
  LX_VECTOR_t p0{};
  LX_VECTOR_t t0{};
  LX_VECTOR_t p1{};
  LX_VECTOR_t t1{};
  if (LX_EDGE_find_end_tangents(edge, &p0, &t0, &p1, &t1) != 0) return false;
  startTangent = Dir::FromVec(ToVec(t0));
  endTangent = Dir::FromVec(ToVec(t1));
  if (start) *start = ToVec(p0);
  if (end) *end = ToVec(p1);
  return true;
}

// The tangent at the given end, in the direction the kernel reports and not turned to point away
// from the vertex. VertexFindTangentEdges does that turning itself. When both ends are the same
// vertex, the start is used.
bool LXUtils::EdgeAskEndTangents(int32_t edge, int32_t vertex, Dir& tangent, Vec* position) {
  LX_TAG_t ends[2];
  if (!AskEdgeVertexPair(edge, ends) || ends[0] == 0 || ends[1] == 0) return false;
  if (vertex != ends[0] && vertex != ends[1]) return false;
  Dir startTangent;
  Dir endTangent;
  Vec start;
  Vec end;
  if (!EdgeFindEndTangents(edge, startTangent, endTangent, &start, &end)) return false;
  const bool atStart = vertex == ends[0];
  tangent = atStart ? startTangent : endTangent;
  if (position) *position = atStart ? start : end;
  return true;
}

// The first edge found that leaves one of the ends along the same tangent line, or 0. The ends are
// tried in order, so a match at the first end hides one at the second.
int32_t LXUtils::EdgeAskSmoothContinuation(int32_t edge) {
  std::vector<int32_t> vertices;
  EdgeAskVertices(edge, vertices);
  for (int32_t vertex : vertices) {
    Dir own;
    if (vertex == 0 || !EdgeAskEndTangents(edge, vertex, own, nullptr)) continue;
    std::vector<int32_t> others;
    EdgeAskOtherEdgesAtVertex(edge, vertex, others);
    for (int32_t other : others) {
      Dir tangent;
      // Either sense continues the edge: only the line of the tangents matters.
      if (EdgeAskEndTangents(other, vertex, tangent, nullptr) && Dir::IsParallel(own, tangent))
        return other;
    }
  }
  return 0;
}

// Works on an edge or on a bare curve. For an edge the point has to lie on the edge itself, not
// just on the curve beyond its ends, and the tangent follows the edge instead of the curve.
bool LXUtils::EdgeEvalCurvatureAtPoint(int32_t entity, const Vec& position, Dir& tangent,
                                       Dir& principalNormal) {
  int32_t curve = 0;
  GetAnalyticData(entity, &curve, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr);
  const bool isEdge = EntityAskClass(entity) == LX_CLASS_edge;
  const LX_VECTOR_t p = ToKernel(position);
  if (isEdge) {
    LX_TAG_t topol = 0;
    if (LX_EDGE_contains_vector(entity, &p, &topol) != 0 || topol == 0) return false;
  }
  double t = 0.0;
  if (LX_CURVE_parameterise_vector(curve, &p, &t) != 0) return false;
  LX_VECTOR_t d{};
  LX_VECTOR_t n{};
  LX_VECTOR_t b{};
  double k = 0.0;
  if (LX_CURVE_eval_curvature(curve, t, &d, &n, &b, &k) != 0) return false;
  Dir unit = Dir::FromVec(ToVec(d));
  if (isEdge) {
    LX_TAG_t edgeCurve = 0;
    LX_LOGICAL_t orientation = 1;
    if (LX_EDGE_ask_oriented_curve(entity, &edgeCurve, &orientation) == 0 && !orientation)
      unit = -unit;
  }
  tangent = unit;
  // Where the curve is straight there is no principal normal and the vector is zero. The caller's
  // value is then left as it was, although the call succeeds.
  if (!Vec::IsNearZero(ToVec(n))) principalNormal = Dir::FromVec(ToVec(n));
  return true;
}

bool LXUtils::EdgeEvalCurvatureAtPointCallback(int32_t entity, const Vec& position, Dir& tangent) {
  Dir normal;
  return EdgeEvalCurvatureAtPoint(entity, position, tangent, normal);
}

// Approximates the edge by a polyline and appends its points. The result counts only the new
// points, so it can be smaller than the size of the list.
int32_t LXUtils::EdgeOutputVectors(int32_t edge, std::vector<Vec>& points, double chordTolerance) {
  LX_TAG_t curve = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t interval{};
  if (LX_EDGE_ask_geometry(edge, 1, &curve, &orientation, &interval) != 0) return 0;
  LX_CURVE_output_vectors_o_t options;
  LX_CURVE_output_vectors_o_m(&options);
  options.want_params = 0;
  options.max_chord_length = 0.0;
  options.chord_tolerance = chordTolerance;
  options.angular_tolerance = 0.0;
  int n = 0;
  LX_VECTOR_t* vectors = nullptr;
  double* params = nullptr;
  const bool output =
      LX_CURVE_output_vectors(curve, interval, &options, &n, &vectors, &params) == 0;
  for (int i = 0; output && vectors && i < n; ++i) points.push_back(ToVec(vectors[i]));
  // Both arrays are released whether or not the call succeeded, after the points have been copied.
  FreeKernel(vectors);
  FreeKernel(params);
  return output && n > 0 ? n : 0;
}

double LXUtils::EdgeMaxDistanceToPlane(int32_t edge, const Vec& planePoint, const Dir& normal) {
  std::vector<Vec> points;
  EdgeOutputVectors(edge, points, LooseTolerance);
  // -1 marks "no points", so callers must test for a negative result before treating the value as
  // a distance. The first point replaces it in any case.
  double largest = -1.0;
  for (const Vec& p : points) {
    const double d = DistancePointToPlane(p, planePoint, normal);
    if (largest < 0.0 || d > largest) largest = d;
  }
  return largest;
}

bool LXUtils::EdgeContainsVector(int32_t edge, const Vec& position, int32_t* topolOut) {
  const LX_VECTOR_t p = ToKernel(position);
  LX_TAG_t topol = 0;
  if (LX_EDGE_contains_vector(edge, &p, &topol) != 0 || topol == 0) return false;
  // The entity reported may be the edge or one of its vertices; VertexFindTangentEdges uses this
  // to tell an inner point from an end.
  if (topolOut) *topolOut = topol;
  return true;
}

bool LXUtils::EdgeIsWire(int32_t entity) {
  // The class test comes first so that the edge type is not asked of other entities.
  return EntityAskClass(entity) == LX_CLASS_edge && EdgeTypeIs(entity, 0, LX_EDGE_open_yes_c);
}

bool LXUtils::FaceHasWireEdge(int32_t face, std::vector<int32_t>* edges) {
  std::vector<int32_t> all;
  FaceAskEdges(face, all);
  bool found = false;
  for (int32_t edge : all) {
    if (!EdgeIsWire(edge)) continue;
    found = true;
    // Without an output list the first hit answers the question, so the remaining edges are not
    // examined.
    if (edges == nullptr) break;
    edges->push_back(edge);
  }
  return found;
}

bool LXUtils::TopolIsCircular(int32_t topol) {
  // Ellipses give false here, because the class comes through the ellipse cache.
  return TopolAskGeometryClass(topol) == LX_CLASS_circle;
}

bool LXUtils::TopolIsStraight(int32_t topol) {
  return TopolAskGeometryClass(topol) == LX_CLASS_line;
}

bool LXUtils::EdgeIsTolerant(int32_t edge) {
  return ExceedsHalfSessionPrecision(LX_EDGE_ask_precision, edge);
}

bool LXUtils::EdgeIsSmooth(int32_t edge, double angularTolerance) {
  LX_LOGICAL_t smooth = 0;
  return LX_EDGE_is_smooth(edge, angularTolerance, &smooth) == 0 && smooth == 1;
}

bool LXUtils::EdgeIsPlanar(int32_t edge, Vec* planePosition, Dir* planeNormal) {
  const bool wantPlane = planePosition || planeNormal;
  LX_LOGICAL_t planar = 0;
  LX_TAG_t plane = 0;
  if (LX_EDGE_is_planar(edge, BoolToLogical(wantPlane), &planar, &plane) != 0) return false;
  // The plane is a separate entity made for this call. Its data must be read before it is deleted,
  // and without the deletion one plane would stay behind in the kernel per call.
  if (plane != 0) {
    GetAnalyticData(plane, nullptr, nullptr, planePosition, planeNormal, nullptr, nullptr, nullptr,
                    nullptr, nullptr);
    EntityDelete(plane);
  }
  return planar == 1;
}

int32_t LXUtils::EdgeAskConvexity(int32_t edge) {
  LX_EDGE_ask_convexity_o_t options;
  LX_EDGE_ask_convexity_o_m(&options);
  options.o_t_version = 1;
  options.use_tolerance = 1;
  options.angular_tolerance = TightTolerance;
  int convexity = LX_convexity_unknown_c;
  if (LX_EDGE_ask_convexity(edge, &options, &convexity) != 0) return LX_convexity_unknown_c;
  return convexity;
}

// Tries the comparisons in order of strictness. B-curves are settled by BcurvesAreEqual alone;
// other geometry is asked for coincidence in the kernel, and failing that the edge may still lie
// in the plane given by the geometry's position and direction.
bool LXUtils::EntitiesShareGeometry(int32_t topol, int32_t geometry) {
  const int32_t own = TopolAskGeometry(topol);
  if (EntityAskGeometryClass(topol) == LX_CLASS_bcurve) return BcurvesAreEqual(own, geometry);
  LX_LOGICAL_t coincident = 0;
  if (LX_GEOM_is_coincident(own, geometry, &coincident) == 0 && coincident == 1) return true;
  Vec position;
  Dir direction;
  GetAnalyticData(geometry, nullptr, nullptr, &position, &direction, nullptr, nullptr, nullptr,
                  nullptr, nullptr);
  const double distance = EdgeMaxDistanceToPlane(topol, position, direction);
  // The first condition screens out the -1 that EdgeMaxDistanceToPlane gives for an edge without
  // points.
  return distance >= 0.0 && DoubleIsZero(distance);
}

// Compares two geometries either through the kernel or, with analytic set, by the numbers that
// describe them. The latter needs the same description and not merely the same shape: one line
// given from two different base points counts as unequal.
bool LXUtils::CompareGeometry(int32_t a, int32_t b, bool analytic) {
  const Xform identity;
  Vec pa;
  Vec pb;
  Dir da;
  Dir db;
  double ra = 0.0;
  double rb = 0.0;
  double ha = 0.0;
  double hb = 0.0;
  const int32_t classA =
      GetAnalyticData(a, nullptr, &identity, &pa, &da, &ra, &ha, nullptr, nullptr, nullptr);
  const int32_t classB =
      GetAnalyticData(b, nullptr, &identity, &pb, &db, &rb, &hb, nullptr, nullptr, nullptr);
  if (!analytic) {
    LX_LOGICAL_t coincident = 0;
    return classA == classB && LX_GEOM_is_coincident(a, b, &coincident) == 0 && coincident == 1;
  }
  if (classA == 0 || classA == LX_CLASS_null) {
    // B-curves have no position, axis and radius to compare, so their definitions are compared
    // instead.
    if (EntityAskGeometryClass(a) == LX_CLASS_bcurve)
      return classA == classB && BcurvesAreEqual(a, b);
    return classA == classB;
  }
  return classA == classB && std::fabs(pa.x - pb.x) < LooseTolerance &&
         std::fabs(pa.y - pb.y) < LooseTolerance && std::fabs(pa.z - pb.z) < LooseTolerance &&
         Vec::IsCoincident(da, db) && std::fabs(ra - rb) < LooseTolerance &&
         std::fabs(ha - hb) < TightTolerance;
}

// ---------------------------------------------------------------------------------------------
// Vertices

Vec LXUtils::VertexAskPosition(int32_t vertex) {
  // Gives no sign of failure. Use VertexAskPositionChecked where the vertex may be dead or without
  // a point; it also leaves the caller's value alone when it fails.
  Vec p;
  AskVertexPosition(vertex, p);
  return p;
}

bool LXUtils::VertexAskPositionChecked(const int32_t& vertex, Vec& position) {
  Vec p;
  if (!AskVertexPosition(vertex, p)) return false;
  position = p;
  return true;
}

bool LXUtils::VertexAskPrecision(int32_t vertex, double& precision) {
  double value = 0.0;
  if (LX_VERTEX_ask_precision(vertex, &value) != 0) return false;
  precision = value;
  return true;
}

bool LXUtils::VertexIsTolerant(int32_t vertex) {
  return ExceedsHalfSessionPrecision(LX_VERTEX_ask_precision, vertex);
}

// The optional senses run parallel to the edges, entry by entry: 1 for an edge that starts at the
// vertex, -1 for one that ends there.
int32_t LXUtils::VertexAskEdges(int32_t vertex, std::vector<int32_t>& edges,
                                std::vector<int32_t>* senses) {
  edges.clear();
  if (senses) senses->clear();
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, found, starts)) return 0;
  edges = found;
  if (senses)
    for (bool start : starts) senses->push_back(start ? 1 : -1);
  return static_cast<int32_t>(edges.size());
}

// 0 means the edge does not meet the vertex or the query failed. If an edge is listed twice, its
// first entry decides.
int32_t LXUtils::VertexAskEdgeSense(int32_t vertex, int32_t edge) {
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, found, starts)) return 0;
  for (size_t i = 0; i < found.size(); ++i)
    if (found[i] == edge) return starts[i] ? 1 : -1;
  return 0;
}

int32_t LXUtils::VertexAskFaces(int32_t vertex, std::vector<int32_t>& faces) {
  AppendKernelList(LX_VERTEX_ask_faces, vertex, &faces);
  return static_cast<int32_t>(faces.size());
}

int32_t LXUtils::VertexAskBcurveEdges(int32_t vertex, std::vector<int32_t>& edges) {
  edges.clear();
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, found, starts)) return 0;
  for (int32_t edge : found)
    if (TopolAskGeometryClass(edge) == LX_CLASS_bcurve) edges.push_back(edge);
  return static_cast<int32_t>(edges.size());
}

// Whether an edge at the vertex is open in the sense of EdgeIsWire. Hits are appended to the list
// if there is one; without it the search ends at the first.
bool LXUtils::VertexAskWireEdges(int32_t tag, std::vector<int32_t>* edges) {
  if (EntityAskClass(tag) != LX_CLASS_vertex) return false;
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(tag, found, starts)) return false;
  bool any = false;
  for (int32_t edge : found) {
    if (EntityAskClass(edge) != LX_CLASS_edge || !EdgeTypeIs(edge, 0, LX_EDGE_open_yes_c)) continue;
    any = true;
    if (!edges) break;
    edges->push_back(edge);
  }
  return any;
}

// Narrows the vertex's wire edges to those that also list the given face among their own faces.
int32_t LXUtils::VertexAskWireEdgesOfFace(int32_t tag, int32_t face, std::vector<int32_t>& edges) {
  edges.clear();
  std::vector<int32_t> wires;
  if (!VertexAskWireEdges(tag, &wires)) return 0;
  for (int32_t edge : wires) {
    std::vector<int32_t> faces;
    EdgeAskFaces(edge, faces);
    if (std::find(faces.begin(), faces.end(), face) != faces.end()) edges.push_back(edge);
  }
  return static_cast<int32_t>(edges.size());
}

// Tests the kind of the edge, whereas VertexAskWireEdges tests its open state. The first match
// wins, and edgeOut is written only then.
bool LXUtils::VertexAskEdgeOfType(int32_t vertex, int32_t* edgeOut) {
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, found, starts)) return false;
  for (int32_t edge : found)
    if (EdgeTypeIs(edge, LX_EDGE_kind_wire_c, 0)) {
      if (edgeOut) *edgeOut = edge;
      return true;
    }
  return false;
}

// Counts distinct edges, because the set absorbs repeats. Three vertices in a row joined by two
// edges yield 1 + 2 + 1 entries but a count of 2. Edges already in the set are counted too.
int32_t LXUtils::VertexAskEdgeCount(const std::vector<int32_t>& vertices,
                                    std::set<int32_t>& edges) {
  for (int32_t vertex : vertices) {
    std::vector<int32_t> found;
    std::vector<bool> starts;
    if (AskOrientedEdges(vertex, found, starts)) edges.insert(found.begin(), found.end());
  }
  return static_cast<int32_t>(edges.size());
}

bool LXUtils::EdgeHasVertex(int32_t vertex, int32_t edge) {
  LX_TAG_t pair[2];
  return AskEdgeVertexPair(edge, pair) && (pair[0] == vertex || pair[1] == vertex);
}

// Finds the end of the edge that is this vertex or lies at the same point. The result is the
// edge's own vertex, which can differ from the one passed in; index is 0 or 1 for the end, or -1
// if none fits.
int32_t LXUtils::VertexFindOnEdge(int32_t vertex, int32_t edge, int32_t* index) {
  if (index) *index = -1;
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  for (int32_t i = 0; i < 2; ++i)
    if (pair[i] == vertex) {
      if (index) *index = i;
      return vertex;
    }
  // Runs only after both ends failed the identity test, so an exact match at the second end beats
  // a coincident one at the first. The entity check skips an end without a vertex.
  for (int32_t i = 0; i < 2; ++i) {
    LX_LOGICAL_t live = 0;
    if (LX_ENTITY_is(pair[i], &live) == 0 && live && EntityGeometryIsCoincident(pair[i], vertex)) {
      if (index) *index = i;
      return pair[i];
    }
  }
  return 0;
}

// An open end has exactly one edge, and that edge runs to a different vertex. The second condition
// excludes a closed edge, whose single vertex also meets just one edge.
bool LXUtils::VertexIsOpenEnd(int32_t vertex, int32_t* edgeOut) {
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, found, starts) || found.size() != 1) return false;
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(found[0], pair) || pair[0] == 0 || pair[1] == 0 || pair[0] == pair[1])
    return false;
  if (edgeOut) *edgeOut = found[0];
  return true;
}

// Gives up to two vertices. Closed edges are turned away at once, since their ends coincide.
int32_t LXUtils::EdgeAskOpenEndVertices(int32_t edge, std::vector<int32_t>& vertices) {
  vertices.clear();
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair) || pair[0] == pair[1]) return 0;
  for (LX_TAG_t vertex : pair)
    if (vertex != 0 && VertexIsOpenEnd(vertex, nullptr)) vertices.push_back(vertex);
  return static_cast<int32_t>(vertices.size());
}

bool LXUtils::VertexAttachPoint(int32_t vertex, int32_t point) {
  return LX_VERTEX_attach_points(1, &vertex, &point) == 0;
}

// Whether an edge common to faces a and b ends at the vertex and is smooth there within the tight
// tolerance. Common edges that do not reach the vertex are ignored.
bool LXUtils::VertexHasSmoothCommonEdge(int32_t vertex, int32_t a, int32_t b) {
  std::vector<int32_t> common;
  if (FaceFindEdgesCommon(a, b, common) == 0) return false;
  std::vector<int32_t> atVertex;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, atVertex, starts) || atVertex.empty()) return false;
  for (int32_t edge : common)
    if (std::find(atVertex.begin(), atVertex.end(), edge) != atVertex.end() &&
        EdgeIsSmooth(edge, TightTolerance))
      return true;
  return false;
}

// Whether edges a and b pass into each other smoothly at the vertex. One tangent is collected per
// edge, and the two are compared at the end. One of the edges may merely pass through the vertex's
// position without ending there.
bool LXUtils::VertexFindTangentEdges(int32_t vertex, int32_t a, int32_t b, double tolerance) {
  std::vector<int32_t> edges;
  std::vector<int32_t> senses;
  VertexAskEdges(vertex, edges, &senses);
  std::vector<Vec> tangents;
  bool foundA = false;
  bool foundB = false;
  for (size_t i = 0; i < edges.size(); ++i) {
    if (edges[i] != a && edges[i] != b) continue;
    (edges[i] == a ? foundA : foundB) = true;
    Dir t;
    if (!EdgeAskEndTangents(edges[i], vertex, t, nullptr)) continue;
    // An edge that ends at the vertex has its tangent reversed, so that all tangents collected
    // here point away from the vertex.
    tangents.push_back(senses[i] == -1 ? Vec(-t) : Vec(t));
  }
  bool byDirection = false;
  if (!foundA || !foundB) {
    // The edge that does not end at the vertex: where on it does the vertex lie?
    const int32_t missing = !foundA && !foundB ? std::min(a, b) : (!foundA ? a : b);
    Vec position;
    int32_t topol = 0;
    if (VertexAskPositionChecked(vertex, position) &&
        EdgeContainsVector(missing, position, &topol)) {
      Dir t;
      // The vertex lies inside the edge, or at a vertex that has an edge of wire kind. The edge
      // extends to both sides there, so its tangent has no "away" direction and just its line can
      // be compared.
      if (topol == missing || VertexAskEdgeOfType(topol, nullptr)) {
        if (EdgeEvalCurvatureAtPointCallback(missing, position, t)) {
          tangents.push_back(t);
          byDirection = true;
        }
      } else if (EdgeAskEndTangents(missing, topol, t, nullptr)) {
        tangents.push_back(VertexAskEdgeSense(topol, missing) == -1 ? Vec(-t) : Vec(t));
      }
    }
  }
  if (tangents.size() != 2) return false;
  // Here either sense will do, since the tangent of an edge passing through was not oriented.
  if (byDirection) return Dir::IsParallel(Dir(tangents[0]), Dir(tangents[1]), tolerance);
  // Both tangents point away from the vertex, so a smooth passage needs opposite ones: (1,0,0)
  // with (-1,0,0) gives true, while two equal tangents form a cusp and give false.
  return Vec::IsCoincident(-tangents[0], tangents[1], tolerance);
}

// ---------------------------------------------------------------------------------------------
// Loops

int32_t LXUtils::LoopAskEdges(int32_t loop, std::vector<int32_t>* edges) {
  // Returns what AppendKernelList reports, not the size of the list as EdgeAskFaces does. The fin
  // and vertex queries below work the same way.
  return AppendKernelList(LX_LOOP_ask_edges, loop, edges);
}

int32_t LXUtils::LoopAskFins(int32_t loop, std::vector<int32_t>* fins) {
  return AppendKernelList(LX_LOOP_ask_fins, loop, fins);
}

int32_t LXUtils::LoopAskVertices(int32_t loop, std::vector<int32_t>* vertices) {
  return AppendKernelList(LX_LOOP_ask_vertices, loop, vertices);
}

int32_t LXUtils::LoopAskType(int32_t loop) {
  // A failed call and a loop the kernel itself calls faulty both come back as the error type.
  int type = LX_LOOP_type_error_c;
  return LX_LOOP_ask_type(loop, &type) == 0 ? type : LX_LOOP_type_error_c;
}

}  // namespace ZEMUNIT015
