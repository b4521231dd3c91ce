// Kernel access: geometry (ellipse data, analytic descriptions, transforms, planes, surfaces,
// geometry creation, offsets, meshes, circles, cones and blend surfaces).
#include <zem/VersionedLX.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"
#include "kernel/LXUtilsInternal.h"
#include "kernel/ScopedPartition.h"

namespace ZEMUNIT015 {

using lxdetail::AppendAndFree;
using lxdetail::AppendDirectionLines;
using lxdetail::AppendKernelList;
using lxdetail::AppendPositionLines;
using lxdetail::AppendValueLine;
using lxdetail::AsStoredDir;
using lxdetail::AskEdgeVertexPair;
using lxdetail::AskVertexPosition;
using lxdetail::FreeKernel;
using lxdetail::MinimumScaledRadius;
using lxdetail::ToKernel;
using lxdetail::ToMatrixRecord;
using lxdetail::ToVec;
using lxdetail::TwoPi;

// ---------------------------------------------------------------------------------------------
// Ellipse data

bool LXUtils::EntityCopyEllipseData(int32_t source, int32_t target, bool deleteSource) {
  EllipseDataCache* cache = GetEllipseDataCache();
  EllipseData data;
  // The three calls form a chain: the source's attribute goes only after its data has been read
  // and written to the target, so no data is lost when either step fails. A source without ellipse
  // data is no error, and the method still returns true.
  if (cache->Read(source, data) && cache->Write(target, data) && deleteSource)
    EntityDelete(cache->AskFirstAttrib(source));
  return true;
}

// Takes all five values in one call to the cache, without a transform and without text output. The
// outcome of Describe is not passed on, so the caller should know beforehand that the curve is one
// the cache can describe.
void LXUtils::EllipseAsk(int32_t curve, Dir& direction, Dir& referenceDirection, Vec& centre,
                         double& minorRadius, double& radius) {
  GetEllipseDataCache()->Describe(curve, nullptr, &centre, &direction, &referenceDirection, &radius,
                                  &minorRadius, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Geometry and parts

int32_t LXUtils::SurfEvalUVBoxGrid(int32_t surface, std::vector<Vec>& points) {
  // Evaluates the surface at the four corners of its parameter box and appends the positions. The
  // list is not cleared first, and when an evaluation fails the corners already found stay in it,
  // so only a result of 1 means that four points were added.
  LX_UVBOX_t box{};
  if (LX_SURF_ask_uvbox(surface, &box) != 0) return 0;
  // Entries 0 and 2 of the box are the u limits and entries 1 and 3 the v limits. The order is
  // low-low, low-high, high-low, high-high, so neighbours in the list are not a walk round the
  // box: the second and third points lie diagonally opposite each other.
  const double corners[4][2] = {{box.param[0], box.param[1]},
                                {box.param[0], box.param[3]},
                                {box.param[2], box.param[1]},
                                {box.param[2], box.param[3]}};
  for (const auto& corner : corners) {
    LX_UV_t uv;
    uv.param[0] = corner[0];
    uv.param[1] = corner[1];
    LX_VECTOR_t p{};
    if (LX_SURF_eval(surface, uv, 0, 0, 0, &p) != 0) return 0;
    points.push_back(ToVec(p));
  }
  return 1;
}

// The test is a range check on class codes and relies on the plane class being the lowest and the
// torus class the highest of the group. The entity must be geometry itself: a planar face is not
// looked through to its surface.
bool LXUtils::EntityIsAnalyticGeom(int32_t tag) {
  if (!EntityIsGeom(tag)) return false;
  const int32_t classCode = EntityAskClass(tag);
  return classCode >= LX_CLASS_plane && classCode <= LX_CLASS_torus;
}

// Finds the topology that a geometry carries: faces for a surface, edges for a curve, the vertex
// for a point. The list is optional, so a null pointer makes this a plain "is it used" test. A
// failed query and a class with no branch here both answer like a geometry without users.
bool LXUtils::GeomAskUsers(int32_t geometry, std::vector<int32_t>* users) {
  int n = 0;
  LX_TAG_t* array = nullptr;
  if (EntityIsSurf(geometry)) {
    if (LX_SURF_ask_faces(geometry, &n, &array) != 0) n = 0;
  } else if (EntityIsCurve(geometry)) {
    if (LX_CURVE_ask_edges_nmnl(geometry, &n, &array) != 0) n = 0;
  } else if (EntityAskClass(geometry) == LX_CLASS_point) {
    // A point has one vertex at most, so there is no kernel array to copy or free and this branch
    // returns on its own.
    LX_TAG_t vertex = 0;
    if (LX_POINT_ask_vertex(geometry, &vertex) == 0 && vertex != 0) {
      if (users) users->assign(1, vertex);
      return true;
    }
    if (users) users->clear();
    return false;
  }
  // Cleared here because the result replaces the caller's list. With n at 0 after a failed query,
  // no user of an earlier geometry is left behind.
  if (users) users->clear();
  CopyAndFreeArray(n, array, users);
  return n > 0;
}

namespace {

// Common body of the copying and the in-place transforms; the mode decides whether the kernel
// makes new geometries or changes the given ones. The list of results may be null when the caller
// has no use for new tags.
bool TransformGeometries(const std::vector<int32_t>& geometries, int32_t transform, int mode,
                         std::vector<int32_t>* results) {
  LX_GEOM_transform_o_t options;
  LX_GEOM_transform_o_m(&options);
  options.o_t_version = 1;
  options.mode = mode;
  options.flag1 = 1;
  options.flag2 = 1;
  int n = 0;
  LX_TAG_t* array = nullptr;
  const bool ok = LX_GEOM_transform_2(static_cast<int>(geometries.size()),
                                      geometries.empty() ? nullptr : geometries.data(), transform,
                                      &options, &n, &array) == 0;
  // The caller's list is touched only on success. After a failure it keeps its old contents, and
  // the array is handed on with a null target so that nothing is copied into it.
  if (ok && results) results->clear();
  LXUtils::CopyAndFreeArray(n, array, ok ? results : nullptr);
  return ok;
}

}  // namespace

// Leaves the given geometries as they are and returns new ones, which the caller then has to
// attach or delete.
bool LXUtils::GeomTransformAll(const std::vector<int32_t>& geometries, int32_t transform,
                               std::vector<int32_t>& results) {
  return TransformGeometries(geometries, transform, LX_GEOM_transform_copy_c, &results);
}

// Changes the geometries in place, so the tags the caller holds stay the ones to use and no list
// comes back.
bool LXUtils::GeomTransformForModel(const std::vector<int32_t>& geometries, int32_t transform) {
  return TransformGeometries(geometries, transform, LX_GEOM_transform_in_place_c, nullptr);
}

bool LXUtils::GeomTransformOne(int32_t geometry, int32_t transform) {
  return GeomTransformForModel(std::vector<int32_t>{geometry}, transform);
}

// Copies one geometry through an engine transform. A kernel transform is made for this call alone
// and deleted on success and failure alike. The result is written only when exactly one copy came
// back.
bool LXUtils::GeomTransform(int32_t geometry, const Xform& transform, int32_t& result) {
  const int32_t kernelTransform = TransfCreate(ToMatrixRecord(transform));
  if (kernelTransform == 0) return false;
  std::vector<int32_t> copies;
  const bool ok = GeomTransformAll(std::vector<int32_t>{geometry}, kernelTransform, copies) &&
                  copies.size() == 1;
  if (ok) result = copies.front();
  // Kept transforms would collect in the partition.
  LX_ENTITY_delete(1, &kernelTransform);
  return ok;
}

// A failed comparison counts as not coincident, so false does not prove that the two geometries
// differ.
bool LXUtils::GeomIsCoincident(int32_t a, int32_t b) {
  LX_LOGICAL_t coincident = 0;
  return LX_GEOM_is_coincident(a, b, &coincident) == 0 && coincident == 1;
}

// Each geometry is compared with the first one only, which takes coincidence to carry over: for A,
// B, C the pairs A-B and A-C are tested, not B-C. An empty list and a single geometry both give
// true.
bool LXUtils::GeomsAreCoincident(const std::vector<int32_t>& geometries) {
  for (size_t i = 1; i < geometries.size(); ++i)
    if (!GeomIsCoincident(geometries.front(), geometries[i])) return false;
  return true;
}

bool LXUtils::GeomMoveToPart(int32_t geometry, const ZEMBody& target, int32_t* source,
                             bool deleteEmptiedSource) {
  // A non-zero tag behind source names the body to take the geometry from; otherwise the owner is
  // looked up from the geometry. When there is no valid owner there is nothing to remove, and the
  // geometry is simply added to the target.
  const ZEMBody from = (source && *source != 0) ? ZEMBody(*source) : ZEMBody::FromEntity(geometry);
  if (!from.IsValid()) return AddGeomsToPart(target, geometry);

  EllipseDataCache* cache = GetEllipseDataCache();
  bool moved = false;
  // A geometry with ellipse data is moved without its attribute: the data is read, the attribute
  // deleted, the geometry moved and the data written again. Unreadable data stops the move here,
  // before anything has been changed.
  if (cache->AskFirstAttrib(geometry) != 0) {
    EllipseData data;
    if (!cache->Read(geometry, data)) return false;
    const int32_t attrib = cache->AskFirstAttrib(geometry);
    if (attrib == 0 || !EntityDelete(attrib)) return false;
    moved = PartRemoveGeom(from.GetTag(), geometry) && AddGeomsToPart(target, geometry);
    // The data goes back on the geometry whatever happened, so a failed move loses nothing.
    const bool written = cache->Write(geometry, data);
    moved = moved && written;
  } else {
    moved = PartRemoveGeom(from.GetTag(), geometry) && AddGeomsToPart(target, geometry);
  }

  // Only a minimum body is ever deleted here, and only after a successful move, at the caller's
  // wish and when no geometry is left in it. Bodies of other types stay, even if they have become
  // empty.
  if (moved && deleteEmptiedSource && from.GetType() == LX_BODY_type_minimum_c) {
    int n = 0;
    LX_TAG_t* geometries = nullptr;
    const bool asked = LX_PART_ask_geoms(from.GetTag(), &n, &geometries) == 0;
    // Only the count matters, so the array is released at once.
    FreeKernel(geometries);
    if (asked && n == 0) {
      const int32_t body = from.GetTag();
      // From here the result also covers the deletion: false can mean that the geometry has moved
      // but its old body could not be deleted. The caller's source tag is set to 0 because it
      // would otherwise name a body that no longer exists.
      moved = LX_ENTITY_delete(1, &body) == 0;
      if (moved && source) *source = 0;
    }
  }
  return moved;
}

int32_t LXUtils::GetCurrentPartition() {
  LX_TAG_t partition = 0;
  return LX_SESSION_ask_curr_partition(&partition) == 0 ? partition : 0;
}

// ---------------------------------------------------------------------------------------------
// Analytic description

int32_t LXUtils::GetAnalyticData(int32_t tag, int32_t* geometryOut, const Xform* transform,
                                 Vec* position, Dir* direction, double* radius, double* halfAngle,
                                 double* minorRadius, Dir* referenceDirection, std::string* text) {
  // Describes a vertex, edge, face or geometry by one set of optional outputs. Topology is first
  // resolved to its geometry, the kernel record is read into locals, and these are written as
  // text, transformed and copied out. The return value is the class code of the description, or 0
  // when there is none. Outputs that the class does not have keep the caller's values, and several
  // callers rely on this by presetting them.
  int32_t geometry = 0;
  switch (EntityAskClass(tag)) {
    case LX_CLASS_vertex:
      LX_VERTEX_ask_point(tag, &geometry);
      break;
    case LX_CLASS_edge:
      LX_EDGE_ask_curve(tag, &geometry);
      break;
    case LX_CLASS_face:
      LX_FACE_ask_surf(tag, &geometry);
      break;
    default:
      break;
  }
  // Reached with 0 for anything that is not a vertex, edge or face, and also for topology without
  // geometry. Only a tag that is itself geometry is taken as its own answer.
  if (geometry == 0 && EntityIsGeom(tag)) geometry = tag;
  // Written before the test for 0, so the caller's variable is always set, even when there is no
  // geometry.
  if (geometryOut) *geometryOut = geometry;
  if (geometry == 0) return 0;

  const int32_t classCode = EntityAskClass(geometry);
  // Without a value to fill in, the class code is returned and no record is read. This also
  // answers for classes that the switch below rejects: OffsetCreateAndCompare learns of an offset
  // surface this way, whereas asking for a position too would give 0.
  if (!position && !direction && !radius && !halfAngle && !minorRadius && !referenceDirection &&
      !text)
    return classCode;

  // What the kernel record gives; written to the outputs given.
  Vec p;
  Dir d, ref;
  double r = 0.0, angle = 0.0, minor = 0.0;
  // Each flag says that the class really has the value. They guard both the text and the outputs,
  // so the zeros above are never passed off as data.
  bool hasDir = false, hasRef = false, hasRadius = false, hasAngle = false, hasMinor = false;
  int32_t result = classCode;

  auto fromAxes = [&](const LX_AXIS2_sf_t& axes) {
    p = ToVec(axes.location);
    d = AsStoredDir(axes.axis);
    ref = AsStoredDir(axes.ref_direction);
    hasDir = hasRef = true;
  };

  // Describe receives the text itself, so this flag keeps the general text block from describing
  // the same curve a second time.
  bool describedByCache = false;
  // A geometry whose record cannot be read has no description.
  switch (classCode) {
    case LX_CLASS_point: {
      LX_POINT_sf_t sf{};
      if (LX_POINT_ask(geometry, &sf) != 0) return 0;
      p = ToVec(sf.position);
      break;
    }
    case LX_CLASS_line: {
      LX_LINE_sf_t sf{};
      if (LX_LINE_ask(geometry, &sf) != 0) return 0;
      p = ToVec(sf.basis_set.location);
      // A line has an axis but no reference direction, hence no use of the shared helper here.
      d = AsStoredDir(sf.basis_set.axis);
      hasDir = true;
      break;
    }
    case LX_CLASS_plane: {
      LX_PLANE_sf_t sf{};
      if (LX_PLANE_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      break;
    }
    case LX_CLASS_cyl: {
      LX_CYL_sf_t sf{};
      if (LX_CYL_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      r = sf.radius;
      hasRadius = true;
      break;
    }
    case LX_CLASS_cone: {
      LX_CONE_sf_t sf{};
      if (LX_CONE_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      // This is the radius of the section at the cone's location, not a largest or smallest one;
      // ConeRadiusAtPoint works outwards from it.
      r = sf.radius;
      angle = sf.semi_angle;
      hasRadius = hasAngle = true;
      break;
    }
    case LX_CLASS_sphere: {
      LX_SPHERE_sf_t sf{};
      if (LX_SPHERE_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      r = sf.radius;
      hasRadius = true;
      break;
    }
    case LX_CLASS_torus: {
      LX_TORUS_sf_t sf{};
      if (LX_TORUS_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      // A torus gives its major radius through the general radius output, so code that asks only
      // for a radius gets the major one.
      r = sf.major_radius;
      minor = sf.minor_radius;
      hasRadius = hasMinor = true;
      break;
    }
    case LX_CLASS_circle:
    case LX_CLASS_ellipse: {
      Dir axis, reference;
      // The cache is asked before the kernel, because a kernel circle may carry a label that makes
      // it an ellipse, as CreateEllipse does for equal radii. A curve described by the cache is
      // reported as an ellipse whatever its kernel class, so a caller that compares with the
      // circle class turns labelled circles away.
      if (GetEllipseDataCache()->Describe(geometry, transform, &p, &axis, &reference, &r, &minor,
                                          text)) {
        d = axis;
        ref = reference;
        hasDir = hasRef = hasRadius = hasMinor = true;
        describedByCache = true;
        result = LX_CLASS_ellipse;
        break;
      }
      // Only an unlabelled circle goes on to the kernel record. An ellipse that the cache cannot
      // describe has no description.
      if (classCode == LX_CLASS_ellipse) return 0;
      LX_CIRCLE_sf_t sf{};
      if (LX_CIRCLE_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      r = sf.radius;
      hasRadius = true;
      break;
    }
    default:
      return 0;
  }

  // The text has to be written before the block that transforms the values: the helpers get the
  // values as recorded together with the transform, and would otherwise start from values already
  // moved.
  if (text && !describedByCache) {
    AppendPositionLines(*text, "    pos:    ", "    POS:    ", p, transform);
    if (hasDir) AppendDirectionLines(*text, "    dir:    ", "    DIR:    ", d, transform);
    if (hasRef) AppendDirectionLines(*text, "    refDir: ", "    refDIR: ", ref, transform);
    // The torus has two radii and labels them apart; the others with a radius get the single "rad"
    // line.
    if (classCode == LX_CLASS_torus) {
      AppendValueLine(*text, "    maj:    ", r);
      AppendValueLine(*text, "    min:    ", minor);
    } else if (hasRadius) {
      AppendValueLine(*text, "    rad:    ", r);
    }
    if (hasAngle) AppendValueLine(*text, " 1/2Ang:    ", angle);
  }

  // Only the position and the directions are transformed. Radii and angle are returned as
  // recorded, so with a scaling transform the caller has to scale the lengths itself.
  if (transform && !Xform::IsIdentity(*transform)) {
    p = Xform::TransformedPoint(*transform, p);
    if (hasDir) d = Xform::RotateDir(*transform, d);
    if (hasRef) ref = Xform::RotateDir(*transform, ref);
  }
  if (position) *position = p;
  if (direction && hasDir) *direction = d;
  if (referenceDirection && hasRef) *referenceDirection = ref;
  if (radius && hasRadius) *radius = r;
  if (halfAngle && hasAngle) *halfAngle = angle;
  if (minorRadius && hasMinor) *minorRadius = minor;
  return result;
}

// ---------------------------------------------------------------------------------------------
// Transforms

int32_t LXUtils::TransfCreate(const LX_TRANSF_sf_t& matrix) {
  // Like the creators that follow, it turns a kernel failure into tag 0. The new transform belongs
  // to the caller, who has to delete it when done, as GeomTransform does.
  LX_TAG_t transform = 0;
  return LX_TRANSF_create(&matrix, &transform) == 0 ? transform : 0;
}

int32_t LXUtils::TransfCreateTranslation(const Vec& translation) {
  const LX_VECTOR_t v = ToKernel(translation);
  LX_TAG_t transform = 0;
  return LX_TRANSF_create_translation(&v, &transform) == 0 ? transform : 0;
}

int32_t LXUtils::TransfCreateReflection(const Vec& planePoint, const Vec& normal) {
  const LX_VECTOR_t p = ToKernel(planePoint);
  const LX_VECTOR_t n = ToKernel(normal);
  LX_TAG_t transform = 0;
  return LX_TRANSF_create_reflection(&p, &n, &transform) == 0 ? transform : 0;
}

int32_t LXUtils::TransfCreateEqualScaleAt(double factor, const Vec& centre) {
  const LX_VECTOR_t c = ToKernel(centre);
  LX_TAG_t transform = 0;
  return LX_TRANSF_create_equal_scale(factor, &c, &transform) == 0 ? transform : 0;
}

// Makes the scale that changes an entity's radius by the given amount about its own position. A
// radius of 10 with a change of 2 gives the factor 12 / 10 = 1.2. For a torus it is the major
// radius that counts.
int32_t LXUtils::TransfCreateEqualScale(int32_t entity, double radiusChange) {
  Vec position;
  double radius = 0.0;
  GetAnalyticData(entity, nullptr, nullptr, &position, nullptr, &radius, nullptr, nullptr, nullptr,
                  nullptr);
  // A geometry without a radius has no scale that changes it.
  if (radius + radiusChange < MinimumScaledRadius || radius == 0.0) return 0;
  // The test above has ruled out a zero radius, so the division is defined, and the new radius is
  // no smaller than MinimumScaledRadius.
  return TransfCreateEqualScaleAt((radius + radiusChange) / radius, position);
}

// Finds the shift that a scaling about a fixed point gives to an entity's plane. Take factor 2,
// matrix translation (0, 0, -2), and a plane at z = 1 with normal z: k = -0.5, the fixed point c
// is (0, 0, 4), its foot q on the plane is (0, 0, 1), and the translation is (0, 0, -3). Scaling
// about c does take z = 1 to z = -2.
bool LXUtils::TransfCreateTranslationFrom(int32_t transform, double factor, int32_t entity,
                                          int32_t& result) {
  Vec translation(0.0, 0.0, 0.0);
  // With a factor of 1 there is no fixed point to recover and k would be 0, so the divisions are
  // skipped and a zero translation is created.
  if (!DoubleEqualTight(factor, 1.0)) {
    LX_TRANSF_sf_t matrix{};
    if (!TransfAsk(transform, matrix)) return false;
    const Vec t(matrix.matrix[0][3], matrix.matrix[1][3], matrix.matrix[2][3]);
    const double k = 1.0 / factor - 1.0;
    // In a scaling by factor about c the matrix holds c * (1 / factor - 1) as its translation,
    // with the scale kept apart in the last element. Dividing by k therefore gives c back.
    const Vec c(t.x / k, t.y / k, t.z / k);
    Vec p0(0.0, 0.0, 0.0);
    Dir n;
    n.x = n.y = n.z = 0.0;  // stays zero when the entity has no direction
    GetAnalyticData(entity, nullptr, nullptr, &p0, &n, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Drops c perpendicularly onto the plane through p0 with normal n. When n is still zero, q
    // equals c and the translation comes out as zero.
    const double along = Vec::Dot(c - p0, n);
    const Vec q(c.x - along * n.x, c.y - along * n.y, c.z - along * n.z);
    const Vec qc = q - c;
    translation = Vec(qc.x * factor - qc.x, qc.y * factor - qc.y, qc.z * factor - qc.z);
  }
  result = TransfCreateTranslation(translation);
  return result != 0;
}

// Reads into a local record first, so the caller's matrix keeps its contents when the kernel call
// fails; TransfIsScaled depends on that.
bool LXUtils::TransfAsk(int32_t transform, LX_TRANSF_sf_t& matrix) {
  LX_TRANSF_sf_t answer{};
  if (LX_TRANSF_ask(transform, &answer) != 0) return false;
  XformCopy(matrix, answer);
  return true;
}

// The scale is set to 0 first, and 0 is what the caller sees after a failure. It differs from 1,
// so a transform that cannot be classified is never taken for an unscaled one.
bool LXUtils::TransfClassify(int32_t transform, double& scale) {
  scale = 0.0;
  LX_TRANSF_classify_o_t options;
  LX_TRANSF_classify_o_m(&options);
  options.o_t_version = 1;
  options.option = LX_TRANSF_classify_option_c;
  LX_TRANSF_classify_r_t result{};
  if (LX_TRANSF_classify(transform, &options, &result) != 0) return false;
  scale = result.scale;
  return true;
}

bool LXUtils::TransfIsScaled(int32_t transform) {
  LX_TRANSF_sf_t matrix;
  // Preset to the identity so that a transform that cannot be read counts as not scaled.
  XformSetIdentity(matrix);
  TransfAsk(transform, matrix);
  return XformIsScaled(matrix);
}

// Not the plain opposite of TransfIsScaled: for a transform that the kernel cannot answer for,
// both give false.
bool LXUtils::TransfIsUnscaled(int32_t transform) {
  double scale = 0.0;
  return TransfClassify(transform, scale) && DoubleEqualTight(scale, 1.0);
}

// Looks only at the last diagonal element, where the kernel matrix keeps its uniform scale.
// Rotation and translation have no influence on the answer.
bool LXUtils::XformIsScaled(const LX_TRANSF_sf_t& matrix) {
  return !DoubleEqualTight(matrix.matrix[3][3], 1.0);
}

// Every element is compared within the tolerance of DoubleEqual, so a matrix with small rounding
// errors still counts as the identity.
bool LXUtils::XformIsIdentity(const LX_TRANSF_sf_t& matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (!DoubleEqual(matrix.matrix[row][column], row == column ? 1.0 : 0.0)) return false;
  return true;
}

void LXUtils::XformSetIdentity(LX_TRANSF_sf_t& matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) matrix.matrix[row][column] = row == column ? 1 : 0;
}

void LXUtils::XformCopy(LX_TRANSF_sf_t& out, const LX_TRANSF_sf_t& matrix) {
  std::memcpy(out.matrix, matrix.matrix, sizeof out.matrix);
}

// Combines two kernel transforms into a third. Both inputs stay alive, and the new one is the
// caller's to delete; MirrorKernelTransform collects its intermediate results for that reason.
int32_t LXUtils::TransfTransformTags(int32_t a, int32_t b) {
  LX_TAG_t transform = 0;
  return LX_TRANSF_transform(a, b, &transform) == 0 ? transform : 0;
}

namespace {

// The kernel transform of reflection after input after the reflection's inverse; 0 when a step
// fails. The intermediate kernel transforms are deleted.
int32_t MirrorKernelTransform(LXUtils& lx, int32_t input, const Xform& reflection) {
  // Carries a transform over to the mirrored side. For a translation by (1, 0, 0) and the plane x
  // = 0, a point x goes to -x, then to -x + 1, then back to x - 1, so the result is the
  // translation by (-1, 0, 0).
  const int32_t mirror = lx.TransfCreate(ToMatrixRecord(reflection));
  const int32_t inverse = lx.TransfCreate(ToMatrixRecord(Xform::GeneralInverse(reflection)));
  int32_t first = 0, result = 0;
  if (mirror && inverse) {
    first = lx.TransfTransformTags(mirror, input);
    if (first) result = lx.TransfTransformTags(first, inverse);
  }
  // Steps that were not reached or failed left 0 in their variables. Only real tags are collected,
  // so this one cleanup serves success and every kind of failure. The result is not among them and
  // passes to the caller.
  std::vector<int32_t> scratch;
  for (const int32_t t : {mirror, inverse, first})
    if (t) scratch.push_back(t);
  lx.EntityDeleteAll(scratch);
  return result;
}

}  // namespace

bool LXUtils::TransfTransform(int32_t transform, const Vec& planePoint, const Vec& normal,
                              int32_t& result) {
  Xform reflection;
  // The return value is true on every path here. The caller's result tag changes only when a
  // mirrored transform was really made, so a caller who needs to know must preset it and look at
  // it afterwards.
  if (!Xform::MakeReflection(reflection, planePoint, normal)) return true;
  const int32_t mirrored = MirrorKernelTransform(*this, transform, reflection);
  if (mirrored) result = mirrored;
  return true;
}

bool LXUtils::TransfCompose(const LX_TRANSF_sf_t& matrix, const Vec& planePoint, const Vec& normal,
                            LX_TRANSF_sf_t& out) {
  Xform reflection;
  // No reflection in a plane without a normal.
  if (!Xform::MakeReflection(reflection, planePoint, normal)) return false;
  // The matrix has to become a kernel transform before it can be mirrored. Both it and the
  // mirrored one are temporary, as the caller gets a matrix back, and both are deleted below even
  // when reading the result fails.
  const int32_t input = TransfCreate(matrix);
  if (!input) return false;
  const int32_t mirrored = MirrorKernelTransform(*this, input, reflection);
  const bool ok = mirrored && TransfAsk(mirrored, out);
  std::vector<int32_t> scratch{input};
  if (mirrored) scratch.push_back(mirrored);
  EntityDeleteAll(scratch);
  return ok;
}

// Tests invariance by doing it: a transformed copy is made, compared with the original and
// deleted. The original is not changed, and a failure at any step gives false.
bool LXUtils::GeomIsInvariantUnderTransf(int32_t transform, int32_t geometry) {
  LX_GEOM_transform_o_t options;
  LX_GEOM_transform_o_m(&options);
  options.o_t_version = 1;
  options.tolerance = 0.0;
  options.mode = LX_GEOM_transform_copy_c;
  options.flag1 = 1;
  options.flag2 = 1;
  int n = 0;
  LX_TAG_t* copies = nullptr;
  bool invariant = false;
  if (LX_GEOM_transform_2(1, &geometry, transform, &options, &n, &copies) == 0 && copies && n > 0) {
    LX_LOGICAL_t coincident = 0;
    invariant = LX_GEOM_is_coincident(copies[0], geometry, &coincident) == 0 && coincident == 1;
    // Two different things have to go: the copied geometries in the kernel session, deleted here,
    // and the array that listed their tags, released below.
    LX_ENTITY_delete(n, copies);
  }
  FreeKernel(copies);
  return invariant;
}

bool LXUtils::EntityIsInvariantUnderTransf(int32_t transform, int32_t entity) {
  double scale = 0.0;
  // The outcome is not examined, because a failure leaves the scale at 0 and so leads to the
  // copying test below. An unscaled transform is handed over as an engine transform instead.
  TransfClassify(transform, scale);
  if (DoubleEqualTight(scale, 1.0)) {
    bool coincident = false;
    // The compared copy is deleted again.
    return GeomFindTransformTo(entity, entity, Xform::FromTransfTag(transform), coincident, true) &&
           coincident;
  }
  // The entity may be topology, while the copying test needs geometry, hence the lookup.
  return GeomIsInvariantUnderTransf(transform, EntityAskGeometry(entity));
}

bool LXUtils::TransfBetweenGeometries(int32_t transform, int32_t entity) {
  return EntityIsInvariantUnderTransf(transform, entity);
}

// Same split as for a transform tag, decided from the matrix alone. A kernel transform is created
// only for a scaled matrix, and it is deleted again after the test.
bool LXUtils::EntityIsInvariantUnderMatrix(const LX_TRANSF_sf_t& matrix, int32_t entity) {
  if (!XformIsScaled(matrix)) {
    bool coincident = false;
    return GeomFindTransformTo(entity, entity, Xform::FromMatrix4x4(&matrix.matrix[0][0]),
                               coincident, true) &&
           coincident;
  }
  const int32_t transform = TransfCreate(matrix);
  if (!transform) return false;
  const bool invariant = GeomIsInvariantUnderTransf(transform, EntityAskGeometry(entity));
  EntityDelete(transform);
  return invariant;
}

// ---------------------------------------------------------------------------------------------
// Planes

void LXUtils::PlaneAskBasis(int32_t plane, Dir& normal, Dir& referenceDirection, Vec& location) {
  // Zeroed first, so that a tag that is not a plane gives values derived from zeros instead of
  // leftovers from the stack. The methods for planes below do the same and report no failure.
  LX_PLANE_sf_t sf{};
  LX_PLANE_ask(plane, &sf);
  normal = Dir::FromVec(ToVec(sf.basis_set.axis));
  referenceDirection = Dir::FromVec(ToVec(sf.basis_set.ref_direction));
  location = ToVec(sf.basis_set.location);
}

void LXUtils::PlaneAskBasisOfFace(int32_t face, Dir* normal, Dir* referenceDirection,
                                  Vec* location) {
  // With nothing to fill in, the two kernel calls are spared.
  if (!normal && !referenceDirection && !location) return;
  LX_TAG_t surface = 0;
  LX_FACE_ask_surf(face, &surface);
  LX_PLANE_sf_t sf{};
  LX_PLANE_ask(surface, &sf);
  if (normal) *normal = Dir::FromVec(ToVec(sf.basis_set.axis));
  if (referenceDirection) *referenceDirection = Dir::FromVec(ToVec(sf.basis_set.ref_direction));
  if (location) *location = ToVec(sf.basis_set.location);
}

// The normal of the face, not of its surface: the two are opposite when the face runs against the
// surface. A plane with normal +z under a face with orientation 0 gives -z. PlaneAskNormal takes a
// surface and knows nothing of the face's sense.
Dir LXUtils::PlaneAskOrientedNormal(int32_t face) {
  LX_TAG_t surface = 0;
  LX_LOGICAL_t orientation = 1;
  LX_FACE_ask_oriented_surf(face, &surface, &orientation);
  const Dir normal = PlaneAskNormal(surface);
  return orientation ? normal : -normal;
}

Vec LXUtils::PlaneAskLocationOfFace(int32_t face) {
  LX_TAG_t surface = 0;
  LX_FACE_ask_surf(face, &surface);
  return PlaneAskLocation(surface);
}

Dir LXUtils::PlaneAskNormal(int32_t plane) {
  LX_PLANE_sf_t sf{};
  LX_PLANE_ask(plane, &sf);
  return Dir::FromVec(ToVec(sf.basis_set.axis));
}

Vec LXUtils::PlaneAskLocation(int32_t plane) {
  LX_PLANE_sf_t sf{};
  LX_PLANE_ask(plane, &sf);
  return ToVec(sf.basis_set.location);
}

// ---------------------------------------------------------------------------------------------
// Surfaces

void LXUtils::SpunAsk(int32_t spun, Vec& axisPosition, Dir& axisDirection) {
  // The kernel call also answers with the profile curve, which has no output here. On failure both
  // outputs keep the caller's values.
  LX_TAG_t profile = 0;
  LX_AXIS1_sf_t axis{};
  if (LX_SPUN_ask(spun, &profile, &axis) != 0) return;
  axisPosition = ToVec(axis.location);
  axisDirection = Dir::FromVec(ToVec(axis.axis));
}

// Unlike SpunAsk, this always writes its outputs: after a failed call the profile is 0, which is
// how the caller can tell.
void LXUtils::SweptAsk(int32_t swept, Dir& direction, int32_t& profile) {
  LX_TAG_t curve = 0;
  LX_VECTOR_t d{};
  LX_SWEPT_ask(swept, &curve, &d);
  direction = Dir::FromVec(ToVec(d));
  profile = curve;
}

// The sweep vector goes to the kernel as the caller gave it; no unit length is enforced here.
int32_t LXUtils::SweptCreate(int32_t curve, const Vec& sweep) {
  const LX_VECTOR_t d = ToKernel(sweep);
  LX_TAG_t swept = 0;
  return LX_SWEPT_create(curve, &d, &swept) == 0 ? swept : 0;
}

int32_t LXUtils::SurfAskFaces(int32_t surface, std::vector<int32_t>* faces) {
  return AppendKernelList(LX_SURF_ask_faces, surface, faces);
}

bool LXUtils::SurfAskUVBox(int32_t surface, LX_UVBOX_t& box) {
  return LX_SURF_ask_uvbox(surface, &box) == 0;
}

bool LXUtils::SurfAskParams(int32_t surface, double uInterval[2], double vInterval[2],
                            bool& uPeriodic, bool& vPeriodic) {
  LX_PARAM_sf_t u{};
  LX_PARAM_sf_t v{};
  if (LX_SURF_ask_params(surface, &u, &v) != 0) return false;
  uInterval[0] = u.bounds.value[0];
  uInterval[1] = u.bounds.value[1];
  vInterval[0] = v.bounds.value[0];
  vInterval[1] = v.bounds.value[1];
  // Every periodicity other than the kernel's plain "no" counts as periodic, so finer distinctions
  // between kinds of periodicity are lost here.
  uPeriodic = u.periodic != LX_PARAM_periodic_no_c;
  vPeriodic = v.periodic != LX_PARAM_periodic_no_c;
  return true;
}

// Inverse of an evaluation: finds the parameters that belong to a position. Either output may be
// null, and neither is written when the kernel call fails.
bool LXUtils::SurfParameteriseVector(int32_t surface, const Vec& position, double* u, double* v) {
  const LX_VECTOR_t p = ToKernel(position);
  LX_UV_t uv{};
  if (LX_SURF_parameterise_vector(surface, &p, &uv) != 0) return false;
  if (u) *u = uv.param[0];
  if (v) *v = uv.param[1];
  return true;
}

bool LXUtils::SurfEvalWithNormal(int32_t surface, const double uv[2], Vec& position, Dir* normal) {
  const LX_UV_t at{{uv[0], uv[1]}};
  LX_VECTOR_t p{};
  // Without a wish for the normal the plain evaluation is used, which does not depend on the
  // surface having a normal at that place.
  if (!normal) {
    if (LX_SURF_eval(surface, at, 0, 0, 0, &p) != 0) return false;
    position = ToVec(p);
    return true;
  }
  LX_VECTOR_t n{};
  if (LX_SURF_eval_with_normal(surface, at, 0, 0, 0, &p, &n) != 0) return false;
  position = ToVec(p);
  *normal = Dir::FromVec(ToVec(n));
  return true;
}

namespace {

// The triangle of derivatives the kernel writes for order n.
constexpr int32_t MaximumSurfaceOrder = 3;
// Counts the derivatives whose u and v orders add up to at most the given order: 1 for order 0, 3
// for order 1, 6 for order 2 and 10 for order 3.
int32_t TriangleSize(int32_t order) { return (order + 1) * (order + 2) / 2; }

void TakeVectors(const std::vector<LX_VECTOR_t>& buffer, std::vector<Vec>& values) {
  values.clear();
  for (const LX_VECTOR_t& v : buffer) values.push_back(ToVec(v));
}

}  // namespace

bool LXUtils::SurfEvalDerivatives(int32_t surface, const double uv[2], int32_t order,
                                  std::vector<Vec>& values) {
  // The range test comes before the buffer is made, because a negative order would give a
  // meaningless size and the kernel would then write beyond the memory reserved.
  if (order < 0 || order > MaximumSurfaceOrder) return false;
  // The size has to match the triangular form requested by the argument 1 in the call below, since
  // the kernel writes straight into the buffer and is not told its length.
  std::vector<LX_VECTOR_t> buffer(TriangleSize(order));
  if (LX_SURF_eval(surface, LX_UV_t{{uv[0], uv[1]}}, order, order, 1, buffer.data()) != 0)
    return false;
  TakeVectors(buffer, values);
  return true;
}

bool LXUtils::SurfEvalHanded(int32_t surface, const double uv[2], int32_t order, bool uRight,
                             bool vRight, std::vector<Vec>& values) {
  if (order < 0 || order > MaximumSurfaceOrder) return false;
  std::vector<LX_VECTOR_t> buffer(TriangleSize(order));
  // The hand chooses from which side the derivatives are taken, which matters where the surface
  // has a break in them. The right hand is formed as left plus one, so this relies on the two
  // kernel constants being neighbours.
  if (LX_SURF_eval_handed(surface, LX_UV_t{{uv[0], uv[1]}}, order, order, 1,
                          LX_hand_left_c + (uRight ? 1 : 0), LX_hand_left_c + (vRight ? 1 : 0),
                          buffer.data()) != 0)
    return false;
  TakeVectors(buffer, values);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Geometry creation and construction geometry

namespace {

// Takes the directions as given. That the reference direction is perpendicular to the axis is up
// to the caller, or to ReferenceOr when none was supplied.
LX_AXIS2_sf_t Basis(const Vec& location, const Vec& axis, const Vec& referenceDirection) {
  LX_AXIS2_sf_t basis;
  basis.location = ToKernel(location);
  basis.axis = ToKernel(axis);
  basis.ref_direction = ToKernel(referenceDirection);
  return basis;
}

// A caller who does not care how the geometry is turned about its axis may leave the reference
// direction out and gets some perpendicular one.
Dir ReferenceOr(const Dir* referenceDirection, const Vec& axis) {
  return referenceDirection ? *referenceDirection : Dir::PerpendicularAxis(axis);
}

// A null pointer and a body with tag 0 both mean "no body" throughout the creators.
bool BodyGiven(const ZEMBody* body) { return body && body->GetTag() != 0; }

}  // namespace

// The common frame of the creators: the body's partition current for the creation, the new
// geometry attached to the body's part or not kept at all.
template <class Create>
static int32_t CreateForBody(LXUtils& lx, const ZEMBody* body, Create create) {
  // The creator passed in returns a kernel error code, where 0 is success, and fills in the tag.
  // The scope object lives until the return, so attaching to the part still happens under the
  // body's partition.
  const ScopedPartition partition(BodyGiven(body) ? lx.EntityAskPartition(body->GetTag()) : 0);
  LX_TAG_t tag = 0;
  if (create(tag) != 0) return 0;
  // A geometry that could not be attached is deleted, so that a result of 0 never leaves a stray
  // one behind. Without a body the geometry comes back unattached and the caller must look after
  // it.
  if (tag != 0 && BodyGiven(body) && !AddGeomsToPart(*body, tag)) {
    lx.EntityDelete(tag);
    return 0;
  }
  return tag;
}

// Circles, cylinders and spheres: a basis and a radius.
template <class Record>
static int32_t CreateRadial(LXUtils& lx, LX_ERROR_t (*create)(const Record*, LX_TAG_t*),
                            const Vec* centre, const Dir* axis, double radius,
                            const Dir* referenceDirection, const ZEMBody* body) {
  if (!centre || !axis) return 0;
  return CreateForBody(lx, body, [&](LX_TAG_t& tag) {
    // One template fits the three records because each consists of a basis followed by a radius. A
    // record with other or differently ordered members cannot use it.
    Record sf{Basis(*centre, *axis, ReferenceOr(referenceDirection, *axis)), radius};
    return create(&sf, &tag);
  });
}

int32_t LXUtils::CreatePoint(const Vec* position, const ZEMBody* body) {
  if (!position) return 0;
  return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
    LX_POINT_sf_t sf{ToKernel(*position)};
    return LX_POINT_create(&sf, &tag);
  });
}

int32_t LXUtils::CreateLine(const Vec* position, const Dir* direction, const ZEMBody* body) {
  if (!position || !direction) return 0;
  return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
    LX_LINE_sf_t sf{LX_AXIS1_sf_t{ToKernel(*position), ToKernel(*direction)}};
    return LX_LINE_create(&sf, &tag);
  });
}

int32_t LXUtils::CreateCircle(const Vec* centre, const Dir* axis, double radius,
                              const Dir* referenceDirection, const ZEMBody* body) {
  return CreateRadial(*this, LX_CIRCLE_create, centre, axis, radius, referenceDirection, body);
}

int32_t LXUtils::CreateEllipse(const Vec* centre, const Dir* axis, const Dir* referenceDirection,
                               double majorRadius, double minorRadius, const ZEMBody* body) {
  // The reference direction is required here, unlike for a circle, because it fixes which way the
  // major radius points.
  if (!centre || !axis || !referenceDirection) return 0;
  const ScopedPartition partition(BodyGiven(body) ? EntityAskPartition(body->GetTag()) : 0);
  const bool equal = DoubleEqual(majorRadius, minorRadius);
  if (equal || minorRadius > majorRadius) {
    // The kernel cannot hold this ellipse as asked: it is kept as a circle or with its radii
    // exchanged, labelled, on the body or on a minimum body made to carry it.
    ZEMBody carrier = BodyGiven(body) ? *body : ZEMBody();
    // Without a body, a point at the centre supplies the minimum body that will hold the curve.
    // PartRemoveGeom deletes such a carrier once its geometry is taken out.
    if (!BodyGiven(body)) carrier = MakeMinimumBodyFromPoint(CreatePoint(centre, nullptr));
    int32_t curve = 0;
    if (equal) {
      curve = CreateCircle(centre, axis, majorRadius, referenceDirection, &carrier);
    } else {
      // Turning the reference by a right angle lets the radii change places without altering the
      // shape. With axis z, reference x, major 2 and minor 5, the turned direction is y and the
      // kernel ellipse gets major 5 along y and minor 2 along x. The inner call then has its radii
      // in proper order, so the recursion ends after one step.
      const Dir turned = Dir::FromVec(Vec::Cross(*axis, *referenceDirection));
      curve = CreateEllipse(centre, axis, &turned, minorRadius, majorRadius, &carrier);
    }
    if (curve == 0) return 0;
    // The label takes the directions and radii as the caller asked for them, not as the kernel
    // curve now holds them.
    if (!GetEllipseDataCache()->Label(curve, *centre, *axis, *referenceDirection, majorRadius,
                                      minorRadius))
      return 0;
    return curve;
  }
  return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
    LX_ELLIPSE_sf_t sf{Basis(*centre, *axis, *referenceDirection), majorRadius, minorRadius};
    return LX_ELLIPSE_create(&sf, &tag);
  });
}

int32_t LXUtils::CreatePlane(const Vec* position, const Dir* normal, const Dir* referenceDirection,
                             const ZEMBody* body) {
  if (!position || !normal) return 0;
  return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
    LX_PLANE_sf_t sf{Basis(*position, *normal, ReferenceOr(referenceDirection, *normal))};
    return LX_PLANE_create(&sf, &tag);
  });
}

int32_t LXUtils::CreateCylinder(const Vec* position, const Dir* axis, double radius,
                                const Dir* referenceDirection, const ZEMBody* body) {
  return CreateRadial(*this, LX_CYL_create, position, axis, radius, referenceDirection, body);
}

int32_t LXUtils::CreateSphere(const Vec* centre, double radius, const Dir* axis,
                              const Dir* referenceDirection, const ZEMBody* body) {
  if (!centre) return 0;
  // Axis and reference direction do not change the shape of a sphere, only how its parameters lie
  // on it, so both are optional. Given neither, z and x are used; given one, the other is made
  // perpendicular to it.
  Dir a = Dir::ZAxis();
  Dir x = Dir::XAxis();
  if (axis) {
    a = *axis;
    x = ReferenceOr(referenceDirection, *axis);
  } else if (referenceDirection) {
    x = *referenceDirection;
    a = Dir::PerpendicularAxis(*referenceDirection);
  }
  return CreateRadial(*this, LX_SPHERE_create, centre, &a, radius, &x, body);
}

namespace {

// The surface of a face with its orientation written to the flag, or the entity itself.
bool SurfaceLike(LXUtils& lx, int32_t entity, bool& orientation, LX_TAG_t& surface) {
  // For an entity that is not a face the flag is left alone, so the caller of CreateCone or
  // CreateTorus has to set the orientation before the call.
  surface = entity;
  if (lx.EntityAskClass(entity) != LX_CLASS_face) return true;
  LX_LOGICAL_t sense = 1;
  if (LX_FACE_ask_oriented_surf(entity, &surface, &sense) != 0) return false;
  orientation = sense == 1;
  return true;
}

// Moves the new geometry in place; true when it was moved.
bool TransformInPlace(LX_TAG_t geometry, int32_t transform) {
  LX_GEOM_transform_o_t options;
  LX_GEOM_transform_o_m(&options);
  options.mode = LX_GEOM_transform_in_place_c;
  options.flag1 = 1;
  options.flag2 = 1;
  int n = 0;
  LX_TAG_t* results = nullptr;
  // In-place mode keeps the geometry's tag, so the returned list holds nothing of use and is only
  // released.
  const bool moved = LX_GEOM_transform_2(1, &geometry, transform, &options, &n, &results) == 0;
  FreeKernel(results);
  return moved;
}

// Moves the new geometry (when a transform is given) and attaches it to the body's part, whose
// outcome is not examined. A geometry that could not be moved is deleted: 0.
int32_t FinishLikeGeometry(LXUtils& lx, LX_TAG_t geometry, int32_t transform, const ZEMBody* body) {
  if (transform != 0 && !TransformInPlace(geometry, transform)) {
    lx.EntityDelete(geometry);
    return 0;
  }
  if (BodyGiven(body)) AddGeomsToPart(*body, geometry);
  return geometry;
}

}  // namespace

int32_t LXUtils::CreateCone(int32_t entity, double halfAngle, int32_t transform, bool& orientation,
                            const ZEMBody* body) {
  LX_TAG_t surface = 0;
  // The entity serves as a model: location, radius, axis and reference direction are copied from
  // its cone, and only the half angle is replaced. The model itself is not changed.
  if (!SurfaceLike(*this, entity, orientation, surface)) return 0;
  LX_CONE_sf_t sf{};
  if (LX_CONE_ask(surface, &sf) != 0) return 0;
  const ScopedPartition partition(EntityAskPartition(entity));
  // A half angle above a right angle describes a cone that opens the other way, which is expressed
  // by a reversed axis and the supplementary angle: 120 degrees about +z becomes 60 degrees about
  // -z. The surface normal changes side with it, so the orientation is flipped to keep the face
  // pointing as before.
  if (halfAngle > 0.5 * M_PI) {
    halfAngle = M_PI - halfAngle;
    for (double& c : sf.basis_set.axis.coord) c = -c;
    orientation = !orientation;
  }
  sf.semi_angle = halfAngle;
  LX_TAG_t cone = 0;
  if (LX_CONE_create(&sf, &cone) != 0) return 0;
  return FinishLikeGeometry(*this, cone, transform, body);
}

int32_t LXUtils::CreateTorus(int32_t entity, double majorRadius, double minorRadius,
                             int32_t transform, bool& orientation, const ZEMBody* body) {
  LX_TAG_t surface = 0;
  if (!SurfaceLike(*this, entity, orientation, surface)) return 0;
  LX_TORUS_sf_t sf{};
  if (LX_TORUS_ask(surface, &sf) != 0) return 0;
  const ScopedPartition partition(EntityAskPartition(entity));
  // As in CreateCone, everything but the values given here comes from the model, so the new torus
  // shares its centre and axis.
  sf.major_radius = majorRadius;
  sf.minor_radius = minorRadius;
  LX_TAG_t torus = 0;
  if (LX_TORUS_create(&sf, &torus) != 0) return 0;
  return FinishLikeGeometry(*this, torus, transform, body);
}

int32_t LXUtils::CreateGeometry(int32_t classCode, int32_t partition, const ZEMBody* body,
                                const Vec* position, const Dir* direction, const double* radius,
                                const double* halfAngle, const double* minorRadius,
                                const Dir* referenceDirection) {
  // Sets the partition for geometry that is created without a body. When a body is given, the
  // creators switch to that body's own partition for their part of the work.
  const ScopedPartition current(partition);
  if (!position) return 0;
  // Each class names the inputs it cannot do without, and a missing one gives 0. The radius is the
  // major one for an ellipse and a torus. For lines and planes the direction is checked by the
  // creator itself.
  switch (classCode) {
    case LX_CLASS_point:
      return CreatePoint(position, body);
    case LX_CLASS_line:
      return CreateLine(position, direction, body);
    case LX_CLASS_circle:
      if (!direction || !radius) return 0;
      return CreateCircle(position, direction, *radius, referenceDirection, body);
    case LX_CLASS_ellipse:
      if (!direction || !radius || !minorRadius || !referenceDirection) return 0;
      return CreateEllipse(position, direction, referenceDirection, *radius, *minorRadius, body);
    case LX_CLASS_plane:
      return CreatePlane(position, direction, referenceDirection, body);
    case LX_CLASS_cyl:
      if (!direction || !radius) return 0;
      return CreateCylinder(position, direction, *radius, referenceDirection, body);
    case LX_CLASS_cone:
      if (!direction || !radius || !halfAngle) return 0;
      // Built directly, since CreateCone needs an existing cone as its model; the torus below is
      // in the same position.
      return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
        LX_CONE_sf_t sf{Basis(*position, *direction, ReferenceOr(referenceDirection, *direction)),
                        *radius, *halfAngle};
        return LX_CONE_create(&sf, &tag);
      });
    case LX_CLASS_sphere:
      if (!radius) return 0;
      return CreateSphere(position, *radius, direction, referenceDirection, body);
    case LX_CLASS_torus:
      if (!direction || !radius || !minorRadius) return 0;
      return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
        LX_TORUS_sf_t sf{Basis(*position, *direction, ReferenceOr(referenceDirection, *direction)),
                         *radius, *minorRadius};
        return LX_TORUS_create(&sf, &tag);
      });
    default:
      return 0;
  }
}

bool LXUtils::PartAskGeoms(int32_t part, std::vector<int32_t>& geometries) {
  // Emptied before the query, so the caller finds an empty list and not stale tags when the query
  // fails.
  geometries.clear();
  int n = 0;
  LX_TAG_t* tags = nullptr;
  if (LX_PART_ask_geoms(part, &n, &tags) != 0) {
    FreeKernel(tags);
    return false;
  }
  AppendAndFree(n, tags, &geometries);
  return true;
}

bool LXUtils::PartRemoveGeoms(ZEM::Version version, int32_t body) {
  const ZEMBody owner(body);
  std::vector<int32_t> geometries;
  // Nothing to remove counts as success, and so does a body whose geometries could not be listed.
  if (!owner.GetGeoms(version, geometries) || geometries.empty()) return true;
  int removed = 0;
  // The kernel can report success without removing everything, so the number removed has to match
  // the number asked for.
  return LX_PART_remove_geoms(body, static_cast<int>(geometries.size()), geometries.data(),
                              &removed) == 0 &&
         removed == static_cast<int>(geometries.size());
}

bool LXUtils::PartRemoveGeom(int32_t part, int32_t geometry) {
  // The carrier is looked up before the removal, while the geometry still belongs to its part.
  const ZEMBody carrier = GetEllipseDataCache()->CarrierBody(geometry);
  int removed = 0;
  if (LX_PART_remove_geoms(part, 1, &geometry, &removed) != 0 || removed != 1) return false;
  // If the part was only the minimum body made to carry this geometry, it has no further purpose
  // and goes too. After a successful call the part tag may therefore be dead.
  if (carrier.IsValid() && carrier.GetTag() == part) LX_ENTITY_delete(1, &part);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Offsets, meshes and loop boundaries

bool LXUtils::OffsetAsk(int32_t offset, int32_t& underlying, double* distance) {
  // Both outputs are written only after the kernel has answered, so a failure changes neither.
  LX_TAG_t surface = 0;
  double d = 0.0;
  if (LX_OFFSET_ask(offset, &surface, &d) != 0) return false;
  underlying = surface;
  if (distance) *distance = d;
  return true;
}

int32_t LXUtils::OffsetCreateAndCompare(int32_t entity, double distance) {
  int32_t geometry = 0;
  // No values are requested besides the geometry, because offset surfaces have no analytic
  // description and would give class 0.
  const int32_t classCode = GetAnalyticData(entity, &geometry, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
  int32_t surface = geometry;
  double total = distance;
  // An offset of an offset is flattened to a single one: adding 2 to a surface that is already
  // offset by 3 gives an offset of 5 from the underlying surface. Distances are signed, so adding
  // -3 leads to a total of 0, and whether that is allowed is left to the kernel.
  if (classCode == LX_CLASS_offset) {
    double old = 0.0;
    if (!OffsetAsk(geometry, surface, &old)) return 0;
    total = old + distance;
  }
  LX_TAG_t offset = 0;
  return LX_OFFSET_create(surface, total, &offset) == 0 ? offset : 0;
}

namespace {

// The kernel's per-vertex callback of a mesh walk: collects the vertex and goes on.
int CollectMeshVertex(LX_TAG_t mvertex, void* context) {
  // The context must be the vector that MeshAskPositions passes in, as the cast cannot check it.
  static_cast<std::vector<int32_t>*>(context)->push_back(mvertex);
  return LX_MESH_continue_c;
}

}  // namespace

bool LXUtils::MeshAskPositions(int32_t tag, std::vector<Vec>& positions) {
  // Starts as classic, so a failed query, or a tag that is neither topology nor geometry, ends as
  // "not a mesh" and the walk is never started.
  int category = LX_GEOM_category_classic_c;
  if (EntityIsTopol(tag)) {
    LX_TOPOL_categorise_geom_o_t options;
    LX_TOPOL_categorise_geom_o_m(&options);
    options.option = LX_GEOM_categorise_option_c;
    int found = category;
    if (LX_TOPOL_categorise_geom(tag, &options, 0, &found) == 0) category = found;
  } else if (EntityIsGeom(tag)) {
    LX_GEOM_ask_geom_category_o_t options;
    LX_GEOM_ask_geom_category_o_m(&options);
    int found = category;
    if (LX_GEOM_ask_geom_category(tag, &options, &found) == 0) category = found;
  }
  if (category != LX_GEOM_category_mesh_c) return false;
  std::vector<int32_t> vertices;
  if (LX_MESH_do_for_all_mvertices(tag, CollectMeshVertex, &vertices) != 0) return false;
  // Positions are read after the walk has finished. They are appended to what the list already
  // holds, and a failure half way leaves the earlier ones in it.
  for (int32_t vertex : vertices) {
    LX_VECTOR_t p{};
    if (LX_MVERTEX_ask_position(vertex, &p) != 0) return false;
    positions.push_back(ToVec(p));
  }
  return true;
}

bool LXUtils::LoopsAskBoundary(int32_t loop, double tolerance, std::vector<Vec>& polyline,
                               const std::map<int32_t, std::vector<Vec>>* extraPoints) {
  polyline.clear();
  // A loop made of a single vertex has no edges to follow, so its boundary is that one point. With
  // any other number of vertices the result is empty and false.
  if (LoopAskType(loop) == LX_LOOP_type_vertex_c) {
    std::vector<int32_t> vertices;
    LoopAskVertices(loop, &vertices);
    Vec p;
    if (vertices.size() == 1 && AskVertexPosition(vertices[0], p)) polyline.push_back(p);
    return !polyline.empty();
  }
  std::vector<int32_t> fins;
  LoopAskFins(loop, &fins);
  EllipseDataCache& cache = *GetEllipseDataCache();
  for (int32_t fin : fins) {
    const int32_t edge = FinAskEdge(fin);
    LX_TAG_t curve = 0;
    LX_LOGICAL_t orientation = 1;
    LX_INTERVAL_t interval{};
    // An edge whose geometry cannot be had is passed over and the rest of the loop still
    // contributes, so true does not promise that every edge is represented.
    if (LX_EDGE_ask_geometry(edge, 1, &curve, &orientation, &interval) != 0) continue;
    // The cache's engine parameters can differ from the kernel's for labelled curves. After both
    // conversions the interval is in kernel parameters, as the output call below needs; the
    // parameters it returns are changed to the engine's afterwards.
    cache.IntervalToEngine(curve, interval.value[0], interval.value[1]);
    cache.IntervalToKernel(curve, interval.value[0], interval.value[1]);
    if (!EntityIsCurve(curve)) continue;
    LX_CURVE_output_vectors_o_t options;
    LX_CURVE_output_vectors_o_m(&options);
    options.want_params = 1;
    options.max_chord_length = 0.0;
    options.chord_tolerance = tolerance;
    options.angular_tolerance = 0.0;
    int n = 0;
    LX_VECTOR_t* vectors = nullptr;
    double* params = nullptr;
    std::vector<Vec> points;
    std::vector<double> parameters;
    if (LX_CURVE_output_vectors(curve, interval, &options, &n, &vectors, &params) == 0)
      for (int i = 0; vectors && params && i < n; ++i) {
        // Points and parameters are filled in pairs, so equal indexes belong together.
        // InsertPointsIntoPolyline depends on that.
        points.push_back(ToVec(vectors[i]));
        parameters.push_back(params[i]);
      }
    FreeKernel(vectors);
    FreeKernel(params);
    cache.ParametersToEngine(curve, parameters);
    if (points.empty()) continue;
    if (extraPoints) {
      // The extra points are keyed by edge, so both fins of an edge receive the same ones. They
      // are inserted before any reversal, while the points still run along the curve.
      const auto found = extraPoints->find(edge);
      if (found != extraPoints->end())
        InsertPointsIntoPolyline(curve, points, parameters, found->second);
    }
    // The points follow the curve, but the boundary has to follow the fin. The two agree when the
    // fin is positive on an edge that runs with its curve, or negative on one that runs against
    // it; in the mixed cases the points are turned round.
    if (FinIsPositive(fin) != TopolHasSameSense(edge)) std::reverse(points.begin(), points.end());
    // The last point is left out because the next fin begins there. Four straight edges of two
    // points each thus give four points, and the first point is not repeated at the end.
    if (points.size() > 1) polyline.insert(polyline.end(), points.begin(), points.end() - 1);
  }
  return !polyline.empty();
}

void LXUtils::InsertPointsIntoPolyline(int32_t curve, std::vector<Vec>& points,
                                       std::vector<double>& parameters,
                                       const std::vector<Vec>& extra) {
  EllipseDataCache& cache = *GetEllipseDataCache();
  std::vector<double> candidates;
  for (const Vec& position : extra) {
    const LX_VECTOR_t p = ToKernel(position);
    double t = 0.0;
    if (LX_CURVE_parameterise_vector(curve, &p, &t) == 0)
      cache.ParameterToEngine(curve, t);
    else
      t = 0.0;
    candidates.push_back(t);
  }
  const int32_t classCode = EntityIsTopol(curve)  ? TopolAskGeometryClass(curve)
                            : EntityIsGeom(curve) ? EntityAskClass(curve)
                                                  : LX_CLASS_null;
  const bool circle = classCode == LX_CLASS_circle;
  if (circle)
    for (double& t : parameters)
      while (t > TwoPi + TightTolerance) t -= TwoPi;

  const size_t count = std::min(points.size(), parameters.size());
  std::map<size_t, double> recorded;
  for (size_t i = 0; i < count && !candidates.empty(); ++i) {
    const double a = parameters[i];
    // The modulo joins the last point to the first, which gives a closed curve its closing
    // segment.
    const double b = parameters[(i + 1) % count];
    for (auto it = candidates.begin(); it != candidates.end();) {
      const double e = *it;
      // An extra point that falls on an existing one is dropped, so the polyline gets no doubled
      // points.
      if (DoubleEqualTight(e, a) || DoubleEqualTight(e, b)) {
        it = candidates.erase(it);
        continue;
      }
      const double low = std::min(a, b);
      const double high = std::max(a, b);
      // On a circle, two neighbouring parameters more than half a turn apart are taken to lie on
      // both sides of the seam, and inside then means outside the span of the numbers. Between 6.0
      // and 0.3 the value 6.1 is inside and 3.0 is not.
      const bool inside =
          circle && std::fabs(b - a) > M_PI ? (e > high || e < low) : (e > low && e < high);
      if (inside) {
        recorded[i] = e;
        it = candidates.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Works from the back so that the indexes still to come stay valid: for segments 1 and 3,
  // inserting at 4 first leaves the place 2 unaffected.
  for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
    double t = it->second;
    // Evaluation needs the kernel parameter, while the list of parameters keeps the engine's. The
    // inserted point is evaluated on the curve and so need not equal the extra position it came
    // from.
    cache.ParameterToKernel(curve, t);
    LX_VECTOR_t p{};
    if (LX_CURVE_eval(curve, t, 0, &p) != 0) continue;
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(it->first) + 1, ToVec(p));
    parameters.insert(parameters.begin() + static_cast<std::ptrdiff_t>(it->first) + 1, it->second);
  }
}

// ---------------------------------------------------------------------------------------------
// Circles, cones and blend surfaces

void LXUtils::CircleAsk(int32_t circle, Vec& axis, Vec& referenceDirection, double centre[3],
                        double& radius) {
  // When the curve is not a kernel circle, all outputs keep the caller's values and nothing
  // reports it.
  LX_CIRCLE_sf_t sf{};
  if (LX_CIRCLE_ask(circle, &sf) != 0) return;
  axis = ToVec(sf.basis_set.axis);
  referenceDirection = ToVec(sf.basis_set.ref_direction);
  for (int i = 0; i < 3; ++i) centre[i] = sf.basis_set.location.coord[i];
  radius = sf.radius;
}

// Measures between the centres of two circular edges. The value 0.0 stands for circles with the
// same centre and also for an edge without a circle, so the caller has to check the curves if the
// difference matters.
double LXUtils::CircleCentreDistanceOfEdges(int32_t a, int32_t b) {
  LX_CIRCLE_sf_t ca{};
  LX_CIRCLE_sf_t cb{};
  if (LX_CIRCLE_ask(EdgeAskGeometry(a), &ca) != 0 || LX_CIRCLE_ask(EdgeAskGeometry(b), &cb) != 0)
    return 0.0;
  return Vec::DistanceTo(ToVec(ca.basis_set.location), ToVec(cb.basis_set.location));
}

double LXUtils::EdgeArcHeight(int32_t edge, int32_t firstPoint, int32_t secondPoint) {
  // Height of the arc above the line through two points on it, measured at the arc's top. A real
  // height cannot be negative, so -1 marks every case where there is none.
  constexpr double NoHeight = -1.0;
  if (EntityAskClass(edge) != LX_CLASS_edge) return NoHeight;
  LX_TAG_t pair[2];
  // An edge without two different vertices is a full circle or incomplete, and has no chord.
  if (!AskEdgeVertexPair(edge, pair) || pair[0] == 0 || pair[1] == 0 || pair[0] == pair[1])
    return NoHeight;
  int32_t curve = 0;
  Vec centre;
  Dir axis;
  double radius = 0.0;
  // A circle labelled as an ellipse reports the ellipse class and is turned away here.
  if (GetAnalyticData(edge, &curve, nullptr, &centre, &axis, &radius, nullptr, nullptr, nullptr,
                      nullptr) != LX_CLASS_circle)
    return NoHeight;
  Vec p;
  Vec q;
  // The points may be given as point geometry or as vertices, since a vertex is described through
  // its point.
  if (GetAnalyticData(firstPoint, nullptr, nullptr, &p, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr) != LX_CLASS_point ||
      GetAnalyticData(secondPoint, nullptr, nullptr, &q, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr) != LX_CLASS_point)
    return NoHeight;
  if (!IsPointOnCircle(p, centre, axis, radius) || !IsPointOnCircle(q, centre, axis, radius))
    return NoHeight;
  const Dir d = Dir::FromVec(q - p);
  // Lies in the plane of the circle at right angles to the chord, so the top of the arc is one
  // radius from the centre along n or against it.
  const Dir n = Dir::FromVec(Vec::Cross(axis, d));
  Vec middle;
  double t = 0.0;
  if (EdgeAskMidParameter(edge, t)) {
    GetEllipseDataCache()->ParameterToKernel(curve, t);
    LX_VECTOR_t m{};
    if (LX_CURVE_eval(curve, t, 0, &m) == 0) middle = ToVec(m);
  }
  // The middle of the edge decides between the short and the long arc. For centre (0, 0), radius 5
  // and the points (4, 3) and (-4, 3), the short arc has its top at (0, 5) and height 2, the long
  // one at (0, -5) and height 8.
  const Vec top =
      Vec::Dot(n, Dir::FromVec(middle - centre)) >= 0.0 ? centre + radius * n : centre - radius * n;
  return DistancePointToLine(top, p, d);
}

bool LXUtils::ConeRadiusAtPoint(int32_t entity, const Vec& point, double& radius) {
  radius = 0.0;
  Vec origin;
  Dir axis;
  double r = 0.0;
  double halfAngle = 0.0;
  if (GetAnalyticData(entity, nullptr, nullptr, &origin, &axis, &r, &halfAngle, nullptr, nullptr,
                      nullptr) != LX_CLASS_cone)
    return false;
  // Only points on the axis have a section radius here; for others the result is false and the
  // radius stays 0.
  if (!IsPointOnLine(point, origin, axis)) return false;
  // Handled apart because there is no direction from the origin to itself for the comparison
  // below.
  if (Vec::IsEqual(point, origin)) {
    radius = r;
    return true;
  }
  const double h = Vec::DistanceTo(origin, point);
  // The radius grows in the direction of the axis and shrinks against it. With radius 2 and a half
  // angle of 45 degrees, a point 3 along the axis gives 5 and a point 1 against it gives 1.
  const double growth = h * std::tan(halfAngle);
  radius = Vec::IsCoincident(Dir::FromVec(point - origin), axis) ? r + growth : r - growth;
  return true;
}

bool LXUtils::EdgeReplaceCircle(int32_t edge, int32_t circle, int32_t sense) {
  // The sense becomes relative to the edge's own sense. Multiplied below by the agreement of the
  // two circle axes, it tells whether the edge has to be reversed: sense 1 on an edge that runs
  // with its curve and opposed axes gives -1, hence a reversal.
  int32_t relative = sense;
  if (!TopolHasSameSense(edge)) relative = -relative;
  int32_t old = 0;
  if (GetAnalyticData(edge, &old, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr) != LX_CLASS_circle)
    return false;
  LX_CIRCLE_sf_t fresh{};
  LX_CIRCLE_sf_t present{};
  // Both circles are read before the mark is set, so bad input is refused while nothing has
  // changed yet.
  if (LX_CIRCLE_ask(circle, &fresh) != 0 || LX_CIRCLE_ask(old, &present) != 0) return false;
  const int32_t axesAgree =
      Vec::IsCoincident(ToVec(fresh.basis_set.axis), ToVec(present.basis_set.axis)) ? 1 : -1;
  // Every step goes back to the mark when a later one fails, so the edge never stays without a
  // curve; the old curve goes only once the new one is attached.
  LX_TAG_t mark = 0;
  if (LX_PARTITION_make_pmark(EntityAskPartition(edge), &mark) != 0) return false;
  LX_EDGE_attach_curves_o_t options;
  LX_EDGE_attach_curves_o_m(&options);
  options.o_t_version = 2;
  // The sense as the caller gave it, not as turned for the edge's own sense above.
  options.sense = BoolToLogical(sense > 0);
  ScopedKernelRecord<LX_ENTITY_track_r_s> tracking(LX_ENTITY_track_r_f);
  // The chain stops at the first step that fails, so the order matters: reverse if needed, detach
  // the old circle, attach the new one, delete the old. Detaching may already have removed the old
  // circle, so it is deleted only if it still exists.
  const bool replaced =
      (relative * axesAgree >= 0 || LX_EDGE_reverse_2(1, &edge) == 0) &&
      LX_TOPOL_detach_geom(edge) == 0 &&
      LX_EDGE_attach_curves_2(1, &edge, &circle, &options, &tracking.Get()) == 0 &&
      (!EntityIs(old) || EntityDelete(old));
  // Going back to the mark undoes whatever steps had succeeded. The mark itself is deleted in both
  // cases, as it serves this call alone.
  if (!replaced) PmarkGoto(mark, nullptr, nullptr, nullptr);
  PmarkDelete(mark);
  return replaced;
}

bool LXUtils::BlendsfAsk(int32_t blend, std::vector<double>& values) {
  LX_BLENDSF_sf_t sf{};
  if (LX_BLENDSF_ask(blend, &sf) != 0) return false;
  // The two radii are appended and the final test looks at the whole list, so the caller must pass
  // an empty one to get true.
  values.push_back(sf.radius1);
  values.push_back(sf.radius2);
  return values.size() == 2;
}

}  // namespace ZEMUNIT015
