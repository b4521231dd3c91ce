// Joints between plates: thin wrappers, and the joint axis derived from the plates' layer faces
// and the bend cylinders between them.
#include <lithocore/lx.h>

#include <set>

#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

using kwmdetail::AnalyticData;
using kwmdetail::AnalyticOf;
using kwmdetail::AskOfTag;
using kwmdetail::ChangeOfTag;
using kwmdetail::Options1;
using kwmdetail::ResultOut;
using kwmdetail::ScopedCallJournal;

namespace {

// Absolute tolerance for comparing radii and thicknesses in this file.
constexpr double kTolerance = 1e-8;

// Joins both sides into one list, side 1 first. The outcome travels through r, so callers test
// r.Ok() before using the list; an empty list alone does not tell a failed query from a plate
// without layer faces.
std::vector<int32_t> BothSides(ZEM::Version version, int32_t plate, ResultOut& r) {
  std::vector<int32_t> side1;
  std::vector<int32_t> side2;
  KWMUtils::PlateAskLayerFacesBySide(version, plate, &side1, &side2, r.out);
  side1.insert(side1.end(), side2.begin(), side2.end());
  return side1;
}

// The bend face between two planar plates: two distinct cylinders among the faces adjacent to
// both plates' layers, sharing one complex feature; the one of smaller radius. 0 when none.
int32_t FindBendFace(FeatureMultipleBodyParameters& params, const std::vector<int32_t>& layer1,
                     const std::vector<int32_t>& layer2) {
  std::vector<int32_t> around1;
  std::vector<int32_t> around2;
  KWMUtils::FacesCollectAdjacentFaces(layer1, around1);
  KWMUtils::FacesCollectAdjacentFaces(layer2, around2);
  std::vector<int32_t> common;
  KWMUtils::SortedIntersection(around1, around2, common);
  // Two distinct cylinders need at least two common faces, so fewer can be turned away before any
  // surface is queried.
  if (common.size() < 2) return 0;
  LXUtils lx;
  std::vector<int32_t> kept;
  std::vector<int32_t> keptSurfaces;
  for (int32_t face : common) {
    int surface = 0;
    if (LX_FACE_ask_surf(face, &surface) != 0 || surface == 0) continue;
    if (lx.EntityAskClass(surface) != LX_CLASS_cyl) continue;
    // A cylinder may be split into several faces. Only the first face on each surface is kept,
    // comparing by tag and then by coincident geometry, so three faces lying on two cylinders
    // still count as two.
    bool seen = false;
    for (int32_t other : keptSurfaces)
      seen = seen || other == surface || lx.GeomIsCoincident(other, surface);
    if (seen) continue;
    kept.push_back(face);
    keptSurfaces.push_back(surface);
  }
  // Exactly two are wanted, the inner and the outer cylinder of one bend. With three or more
  // distinct cylinders the choice would be ambiguous, so the answer is 0 as it is for one.
  if (kept.size() != 2) return 0;
  int32_t feature0 = 0;
  int32_t feature1 = 0;
  // Both faces must lead to a complex feature and to the same one. Otherwise the two cylinders
  // could belong to different bends that happen to touch both plates.
  if (!KWMUtils::FaceUniqueComplexFeature(params, kept[0], feature0) ||
      !KWMUtils::FaceUniqueComplexFeature(params, kept[1], feature1) || feature0 != feature1)
    return 0;
  // The tolerance makes the first face win a tie. Radii 3 and 2 give 3 < 2.00000001, which is
  // false, so the second face is returned; radii 2 and 2 return the first.
  return AnalyticOf(kept[0]).radius < AnalyticOf(kept[1]).radius + kTolerance ? kept[0] : kept[1];
}

// The cylinder may be used only when this returns true; a face without a surface, or one for which
// LX_CYL_ask reports an error, gives false.
bool CylinderOfFace(int32_t face, LX_CYL_sf_t& cylinder) {
  int surface = 0;
  if (LX_FACE_ask_surf(face, &surface) != 0 || surface == 0) return false;
  return LX_CYL_ask(surface, &cylinder) == 0;
}

Vec ToVec(const LX_VECTOR_t& v) { return Vec(v.coord[0], v.coord[1], v.coord[2]); }

// The midpoint of the extremes of the face's vertices along the line; false without vertices.
bool MidpointAlong(int32_t face, const Vec& point, const Dir& direction, Vec& mid, double& extent) {
  LXUtils lx;
  std::vector<int32_t> vertices;
  lx.FaceAskVertices(face, vertices);
  Vec low;
  Vec high;
  // Low and high are the outermost projections on the line. If they lie at 2 and 10 along it, mid
  // is the point at 6 and extent is 8. Without vertices mid and extent keep the caller's values.
  if (!KWMUtils::ProjectVerticesOnLine(static_cast<int32_t>(vertices.size()), vertices, point,
                                       direction, low, high))
    return false;
  mid = (low + high) * 0.5;
  extent = Vec::DistanceTo(low, high);
  return true;
}

// The caller's kind stands in for the joint's default kind; false when both are default.
bool ResolveKind(ZEM::ConnectorAxisType own, ZEM::ConnectorAxisType caller,
                 ZEM::ConnectorAxisType& kind) {
  // The joint's own kind wins whenever it is set: own Inside with caller Outside gives Inside. The
  // kind is written even when false is returned, so callers must look at the return value.
  kind = own == ZEM::ConnectorAxisTypeDefault ? caller : own;
  return kind != ZEM::ConnectorAxisTypeDefault;
}

}  // namespace

void KWMUtils::JointAskPlates(ZEM::Version version, int32_t joint, int32_t& plate1, int32_t* plate2,
                              ZEM::ResultType* result) {
  ResultOut r(result);
  // Both outputs are zeroed before any test, so a caller that goes on after a failure sees 0 and
  // not stale tags. The second plate is optional and may be passed as null.
  plate1 = 0;
  if (plate2) *plate2 = 0;
  if (joint == 0) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return;
  }
  KWM_options_s options = Options1(version);
  int p1 = 0, p2 = 0;
  if (KWM_JOINT_ask_plates(joint, &options, &p1, &p2) != 0) return;
  plate1 = p1;
  if (plate2) *plate2 = p2;
  r.Set(ZEM::ResultTypeSuccess);
}

// Returns the toolkit's raw code, not a ConnectorAxisType. JointAskGeometry translates it with
// JointAxisTypeFromKWM and JointAskAxis with its own switch, so a new code has to be handled in
// both places.
int32_t KWMUtils::JointAskAxisType(ZEM::Version version, int32_t joint, ZEM::ResultType* result) {
  return AskOfTag<int>(version, joint, result, KWM_axis_default_c, KWM_JOINT_ask_axis_type);
}

double KWMUtils::JointAskRadius(ZEM::Version version, int32_t joint, ZEM::ResultType* result) {
  ResultOut r(result);
  KWM_options_s options = Options1(version);
  double radius = 0.0;
  // A query that fails counts as radius 0.0. The result set below depends only on whether a joint
  // was given.
  if (KWM_JOINT_ask_radius(joint, &options, &radius) != 0) radius = 0.0;
  r.Set(joint == 0 ? ZEM::ResultTypeObjectNotFound : ZEM::ResultTypeSuccess);
  return radius;
}

int32_t KWMUtils::JointAskIdentifier(ZEM::Version version, int32_t joint, ZEM::ResultType* result) {
  return AskOfTag<int>(version, joint, result, 0, KWM_JOINT_ask_identifier);
}

// Hands ChangeOfTag the test for missing input, the name of the toolkit call and the call itself.
// The setters below follow the same pattern.
void KWMUtils::JointDelete(ZEM::Version version, int32_t joint, ZEM::ResultType* result) {
  ChangeOfTag(version, joint == 0, "KWM_JOINT_delete", result,
              [&](const KWM_options_s* options) { return KWM_JOINT_delete(joint, options); });
}

void KWMUtils::JointSetRadius(ZEM::Version version, int32_t joint, double radius,
                              ZEM::ResultType* result) {
  ChangeOfTag(
      version, joint == 0, "KWM_JOINT_set_radius", result,
      [&](const KWM_options_s* options) { return KWM_JOINT_set_radius(joint, radius, options); });
}

void KWMUtils::JointSetAxisType(ZEM::Version version, int32_t joint, int32_t type,
                                ZEM::ResultType* result) {
  ChangeOfTag(
      version, joint == 0, "KWM_JOINT_set_axis_type", result,
      [&](const KWM_options_s* options) { return KWM_JOINT_set_axis_type(joint, type, options); });
}

void KWMUtils::JointSetIdentifier(ZEM::Version version, int32_t joint, int32_t identifier,
                                  ZEM::ResultType* result) {
  // Identifier 0 is flagged as missing input like a zero joint, since JointAskIdentifier uses 0 as
  // its value for no identifier.
  ChangeOfTag(version, joint == 0 || identifier == 0, "KWM_JOINT_set_identifier", result,
              [&](const KWM_options_s* options) {
                return KWM_JOINT_set_identifier(joint, identifier, options);
              });
}

// Turns the joint into its two plates and leaves the search to JointFindInnerAndOuterFaces, so
// both entry points pick the same faces.
void KWMUtils::JointAskInnerAndOuterFaces(ZEM::Version version, int32_t joint, int32_t& inner,
                                          int32_t& outer, std::vector<int32_t>& edges) {
  inner = 0;
  outer = 0;
  int32_t plate1 = 0, plate2 = 0;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  JointAskPlates(version, joint, plate1, &plate2, &result);
  if (result != ZEM::ResultTypeSuccess) {
    // The list is emptied here because the search, which would otherwise decide its contents, is
    // not reached. On the normal path found edges are appended to what the caller passed in.
    edges.clear();
    return;
  }
  JointFindInnerAndOuterFaces(version, plate1, plate2, inner, outer, edges);
}

// Walks the joints of plate1 and returns the first one that also names plate2. The plates should
// differ: with the same tag twice, the first joint of that plate would match. PlatesAskJoint is
// the variant that reports no errors and keeps the last match.
bool KWMUtils::PlatesFindJoint(ZEM::Version version, int32_t plate1, int32_t plate2, int32_t& joint,
                               ZEM::ResultType* result) {
  ResultOut r(result);
  joint = 0;
  if (plate1 == 0) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return false;
  }
  std::vector<int32_t> joints;
  PlateAskJoints(version, plate1, &joints, r.out);
  if (!r.Ok()) return false;
  for (int32_t candidate : joints) {
    if (candidate == 0) {
      r.Set(ZEM::ResultTypeObjectNotFound);
      return false;
    }
    int32_t p1 = 0, p2 = 0;
    JointAskPlates(version, candidate, p1, &p2, r.out);
    if (!r.Ok()) return false;
    // Both ends are compared because the toolkit may list the two plates in either order.
    if (p1 == plate2 || p2 == plate2) {
      joint = candidate;
      return true;
    }
  }
  // No match is not an error: joint is 0 and the result keeps the Success of the last query, which
  // is how callers tell unjoined plates from a failed search.
  return false;
}

// False covers unjoined plates, a failed query and plates joined in another way; the result
// separates only the failures.
bool KWMUtils::PlatesJoinedFaceToFace(ZEM::Version version, int32_t plate1, int32_t plate2,
                                      ZEM::ResultType* result) {
  int32_t joint = 0;
  if (!PlatesFindJoint(version, plate1, plate2, joint, result)) return false;
  return JointPlatesFaceToFace(version, joint, result);
}

int32_t KWMUtils::PlatesJointIdentifier(ZEM::Version version, int32_t plate1, int32_t plate2,
                                        ZEM::ResultType* result) {
  // This lookup reports no errors. When it finds nothing, 0 is returned and the result is not
  // written, so the caller should initialise it.
  const int32_t joint = PlatesAskJoint(version, plate1, plate2);
  return joint == 0 ? 0 : JointAskIdentifier(version, joint, result);
}

// Takes the first face of each side of both plates, finds the closest of the four pairings and
// tests whether its normals oppose. If one plate fills z 0 to 1 and the other z 1 to 2, with
// normals pointing outwards, the closest pair is the two faces at z = 1 with normals +z and -z, so
// the answer is true.
bool KWMUtils::JointPlatesFaceToFace(ZEM::Version version, int32_t joint, ZEM::ResultType* result) {
  ResultOut r(result);
  int32_t plates[2] = {0, 0};
  JointAskPlates(version, joint, plates[0], &plates[1], r.out);
  if (!r.Ok()) return false;
  std::vector<int32_t> sides[2][2];
  PlateAskLayerFacesBySide(version, plates[0], &sides[0][0], &sides[0][1], r.out);
  PlateAskLayerFacesBySide(version, plates[1], &sides[1][0], &sides[1][1], r.out);
  // The vectors start empty and are filled only by a successful query, so this also stops a plate
  // whose faces could not be read. It must come before the front() calls below.
  for (auto& plate : sides)
    for (auto& side : plate)
      if (side.empty()) return false;
  LXUtils lx;
  // Flips the surface normal when the face runs against its surface, so that normals of different
  // faces can be compared. Returns false for anything but a plane, which ends the whole test.
  auto oriented = [&](int32_t face, AnalyticData& a) {
    a = AnalyticOf(face);
    bool sense = true;
    lx.TopolAskOrientedGeometry(face, sense);
    if (!sense) a.direction = Dir::FromVec(-a.direction);
    return a.kind == LX_CLASS_plane;
  };
  bool first = true;
  double nearest = 0.0;
  bool opposite = false;
  for (int32_t i = 0; i < 2; ++i)
    for (int32_t j = 0; j < 2; ++j) {
      AnalyticData a;
      AnalyticData b;
      if (!oriented(sides[0][i].front(), a) || !oriented(sides[1][j].front(), b)) return false;
      // Checked for the first pair only; this relies on the two sides of one plate being parallel
      // to each other.
      if (first && !Dir::IsParallel(a.direction, b.direction)) return false;
      const double distance = DistancePointToPlane(a.position, b.position, b.direction);
      // The first pair seeds the minimum, and the strict comparison keeps the earlier pair on a
      // tie.
      if (first || distance < nearest) {
        nearest = distance;
        // The directions are already known to be parallel, so not coincident can only mean
        // opposite.
        opposite = !Vec::IsCoincident(a.direction, b.direction);
      }
      first = false;
    }
  return opposite;
}

// Shifts one layer plane of each plate along its normal by an offset that depends on the kind,
// then intersects the two. Position and direction are written only on success. Each query is
// checked before the next one, because all of them report through the same result.
void KWMUtils::JointFrameFromLayers(ZEM::Version version, int32_t plate1, int32_t plate2,
                                    ZEM::ConnectorAxisType kind, double radius, Vec& position,
                                    Dir& direction, ZEM::ResultType* result) {
  ResultOut r(result);
  const std::vector<int32_t> layer1 = BothSides(version, plate1, r);
  if (!r.Ok()) return;
  const std::vector<int32_t> layer2 = BothSides(version, plate2, r);
  if (!r.Ok()) return;
  const double thickness1 = PlateAskThickness(version, plate1, r.out);
  if (!r.Ok()) return;
  const double thickness2 = PlateAskThickness(version, plate2, r.out);
  if (!r.Ok()) return;
  // One thickness is used to offset both planes below, so plates of different thickness have no
  // common answer here.
  if (!DoubleEqual(thickness1, thickness2, kTolerance)) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return;
  }
  if (layer1.empty() || layer2.empty()) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return;
  }
  LXUtils lx;
  // The first face stands for the whole layer; the faces behind it are not checked.
  const int32_t class1 = lx.TopolAskGeometryClass(layer1.front());
  const int32_t class2 = lx.TopolAskGeometryClass(layer2.front());
  if (class1 == LX_CLASS_plane && class2 == LX_CLASS_plane) {
    double distance = 0.0;
    int32_t pair[2] = {0, 0};
    if (!PickJointLayerFaces(layer1, layer2, distance, pair)) {
      r.Set(ZEM::ResultTypeFailure);
      return;
    }
    // With thickness 2 and radius 3 the offsets are 0 for Inside, 3 for InsidePlusOffset, -2 for
    // Outside and 1 for OutsidePlusOffset.
    double offset = 0.0;
    switch (kind) {
      case ZEM::ConnectorAxisTypeInside:
        offset = 0.0;
        break;
      case ZEM::ConnectorAxisTypeInsidePlusOffset:
        offset = radius;
        break;
      case ZEM::ConnectorAxisTypeOutside:
        offset = -thickness1;
        break;
      case ZEM::ConnectorAxisTypeOutsidePlusOffset:
        offset = radius - thickness1;
        break;
      // Default has no offset of its own. Callers must resolve it first, as JointAskGeometry and
      // JointAskAxis do through ResolveKind.
      case ZEM::ConnectorAxisTypeDefault:
        r.Set(ZEM::ResultTypeObjectNotFound);
        return;
      default:
        r.Set(ZEM::ResultTypeNotApplicable);
        return;
    }
    const Dir n1 = lx.PlaneAskOrientedNormal(pair[0]);
    const Dir n2 = lx.PlaneAskOrientedNormal(pair[1]);
    // Both planes move by the same offset along their own normals. Planes x = 0 and y = 0 with
    // normals +x and +y and an offset of 3 become x = 3 and y = 3, so the axis runs through (3, 3)
    // parallel to z.
    const Vec p1 = lx.PlaneAskLocationOfFace(pair[0]) + n1 * offset;
    const Vec p2 = lx.PlaneAskLocationOfFace(pair[1]) + n2 * offset;
    Vec point;
    Dir line;
    // Parallel planes share no single line, so they end here as a Failure. The locals keep the
    // caller's position and direction unchanged in that case.
    if (!IntersectPlanes(p1, n1, p2, n2, &point, &line)) {
      r.Set(ZEM::ResultTypeFailure);
      return;
    }
    position = point;
    direction = line;
    r.Set(ZEM::ResultTypeSuccess);
    return;
  }
  const bool curved = (class1 == LX_CLASS_plane || class1 == LX_CLASS_cyl) &&
                      (class2 == LX_CLASS_plane || class2 == LX_CLASS_cyl);
  // Set in advance so that the early returns below report it.
  r.Set(ZEM::ResultTypeNotApplicable);
  if (!curved || kind != ZEM::ConnectorAxisTypeInside || !DoubleIsZero(radius)) return;
  int32_t inner = 0, outer = 0;
  std::vector<int32_t> edges;
  JointFindInnerAndOuterFaces(version, plate1, plate2, inner, outer, edges);
  if (inner != 0 || outer != 0 || edges.empty()) return;
  const int32_t edge = SmallestCylinderLinearEdge(edges);
  const AnalyticData line = AnalyticOf(edge);
  if (edge == 0 || line.kind != LX_CLASS_line) return;
  position = line.position;
  direction = line.direction;
  r.Set(ZEM::ResultTypeSuccess);
}

// Prefers the axis of the real bend cylinder and computes one from the layer planes only when no
// suitable bend exists. The result starts as Success, so the cylinder path does not set it again.
void KWMUtils::JointGeometryFromPlanarPlates(FeatureMultipleBodyParameters& params, int32_t plate1,
                                             int32_t plate2, ZEM::ConnectorAxisType kind,
                                             double radius, Vec& position, Dir& direction,
                                             ZEM::ResultType* result, bool fallback,
                                             std::vector<int32_t>* faces) {
  ResultOut r(result, ZEM::ResultTypeSuccess);
  const ZEM::Version version = params.m_version;
  // With fallback off the caller wants only an axis backed by a bend face, so a missing bend is a
  // Failure and the outputs stay as they were.
  auto useFallback = [&] {
    if (fallback)
      JointFrameFromLayers(version, plate1, plate2, kind, radius, position, direction, r.out);
    else
      r.Set(ZEM::ResultTypeFailure);
  };
  // A cylinder of radius r tangent to both inner planes has its axis at distance r from each,
  // which is exactly the InsidePlusOffset line. The other kinds lie elsewhere, and a zero radius
  // has no cylinder.
  if (kind != ZEM::ConnectorAxisTypeInsidePlusOffset || DoubleEqual(radius, 0.0, kTolerance))
    return useFallback();
  const std::vector<int32_t> layer1 = BothSides(version, plate1, r);
  if (!r.Ok()) return;
  const std::vector<int32_t> layer2 = BothSides(version, plate2, r);
  if (!r.Ok()) return;
  const int32_t bend = FindBendFace(params, layer1, layer2);
  LX_CYL_sf_t cylinder{};
  // The bend must have the radius stored on the joint. For a joint radius of 3 and a cylinder of
  // 3.5 the modelled axis would contradict the joint, so the planes decide.
  if (bend == 0 || !CylinderOfFace(bend, cylinder) ||
      !DoubleEqual(cylinder.radius, radius, kTolerance))
    return useFallback();
  position = ToVec(cylinder.basis_set.location);
  direction = Dir::FromVec(ToVec(cylinder.basis_set.axis));
  // Filled only when the bend face supplied the axis; the fallback leaves the list alone.
  if (faces) {
    LXUtils lx;
    lx.FaceAskAdjacentFaces(bend, *faces);
  }
}

// Two planar plates go by the joint's axis kind and radius; a mix of planes and cylinders goes by
// the inner bend cylinder. callerKind therefore matters only in the planar branch.
void KWMUtils::JointAskGeometry(FeatureMultipleBodyParameters& params, int32_t joint,
                                ZEM::ConnectorAxisType callerKind, Vec& position, Dir& direction,
                                ZEM::ResultType* result, bool fallback,
                                std::vector<int32_t>* faces) {
  ResultOut r(result);
  const ZEM::Version version = params.m_version;
  int32_t plate1 = 0, plate2 = 0;
  JointAskPlates(version, joint, plate1, &plate2, r.out);
  if (!r.Ok()) return;
  const int32_t class1 = PlateAskLayerGeometryClass(version, plate1);
  const int32_t class2 = PlateAskLayerGeometryClass(version, plate2);
  if (class1 == LX_CLASS_plane && class2 == LX_CLASS_plane) {
    const int32_t code = JointAskAxisType(version, joint, r.out);
    if (!r.Ok()) return;
    int32_t error = 0;
    const ZEM::ConnectorAxisType own = JointAxisTypeFromKWM(code, &error);
    ZEM::ConnectorAxisType kind;
    // An unknown toolkit code and a kind that is default on both sides end the same way, since
    // neither says which line is meant.
    if (error != 0 || !ResolveKind(own, callerKind, kind)) {
      r.Set(ZEM::ResultTypeObjectNotFound);
      return;
    }
    // No result is asked for: a failed query gives 0.0, and a zero radius sends
    // JointGeometryFromPlanarPlates to its fallback.
    const double radius = JointAskRadius(version, joint, nullptr);
    JointGeometryFromPlanarPlates(params, plate1, plate2, kind, radius, position, direction, r.out,
                                  fallback, faces);
    return;
  }
  const bool curved = (class1 == LX_CLASS_plane || class1 == LX_CLASS_cyl) &&
                      (class2 == LX_CLASS_plane || class2 == LX_CLASS_cyl);
  if (!curved) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return;
  }
  int32_t inner = 0, outer = 0;
  std::vector<int32_t> edges;
  JointFindInnerAndOuterFaces(version, plate1, plate2, inner, outer, edges);
  int32_t entity = inner;
  if (entity == 0 && !edges.empty()) entity = SmallestCylinderLinearEdge(edges);
  if (entity == 0) {
    r.Set(ZEM::ResultTypeFailure);
    return;
  }
  // The result still holds the Success that JointAskPlates wrote, so it is not set again on this
  // path.
  const AnalyticData axis = AnalyticOf(entity);
  position = axis.position;
  direction = axis.direction;
  if (faces) {
    LXUtils lx;
    std::vector<int32_t> more;
    if (entity == inner)
      lx.FaceAskAdjacentFaces(entity, more);
    else
      lx.EdgeAskFaces(entity, more);
    // Appended, so faces the caller already collected stay in the list and may occur twice.
    faces->insert(faces->end(), more.begin(), more.end());
  }
}

// Returns one point and not a line: the axis is found first, then the middle of the joint along
// it. On failure a default Vec comes back, so only the result tells it from a real point.
Vec KWMUtils::JointAskAxis(FeatureMultipleBodyParameters& params, int32_t joint,
                           ZEM::ConnectorAxisType callerKind, ZEM::ResultType* result) {
  ResultOut r(result, ZEM::ResultTypeSuccess);
  const ZEM::Version version = params.m_version;
  const Vec none;
  const int32_t code = JointAskAxisType(version, joint, r.out);
  if (!r.Ok()) return none;
  ZEM::ConnectorAxisType own;
  // The offset kinds lie three above their base kinds, 50664 to 50661 and 50665 to 50662. Codes
  // outside these five are refused.
  switch (code) {
    case 50660:
      own = ZEM::ConnectorAxisTypeDefault;
      break;
    case 50661:
      own = ZEM::ConnectorAxisTypeInside;
      break;
    case 50664:
      own = ZEM::ConnectorAxisTypeInsidePlusOffset;
      break;
    case 50662:
      own = ZEM::ConnectorAxisTypeOutside;
      break;
    case 50665:
      own = ZEM::ConnectorAxisTypeOutsidePlusOffset;
      break;
    default:
      r.Set(ZEM::ResultTypeObjectNotFound);
      return none;
  }
  ZEM::ConnectorAxisType kind;
  if (!ResolveKind(own, callerKind, kind)) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return none;
  }
  const double radius = JointAskRadius(version, joint, nullptr);
  int32_t plate1 = 0, plate2 = 0;
  JointAskPlates(version, joint, plate1, &plate2, r.out);
  if (!r.Ok()) return none;
  if (PlateAskLayerGeometryClass(version, plate1) != LX_CLASS_plane ||
      PlateAskLayerGeometryClass(version, plate2) != LX_CLASS_plane) {
    Vec position;
    Dir direction;
    ZEM::ResultType ignored = ZEM::ResultTypeSuccess;
    // Curved plates have no planes to intersect, so the axis position is returned as it is,
    // without centring. The kind is already resolved and is passed on as the caller's kind.
    JointAskGeometry(params, joint, kind, position, direction, &ignored, true, nullptr);
    return position;
  }
  // The second list is filled only after the first query has been checked, because both report
  // through r.
  std::vector<int32_t> layers[2] = {BothSides(version, plate1, r), {}};
  if (!r.Ok()) return none;
  layers[1] = BothSides(version, plate2, r);
  if (!r.Ok()) return none;
  const int32_t bend = FindBendFace(params, layers[0], layers[1]);
  int32_t pair[2] = {0, 0};
  LX_CYL_sf_t cylinder{};
  if (bend != 0 && CylinderOfFace(bend, cylinder)) {
    Vec point;
    Dir line;
    // Same condition as in JointGeometryFromPlanarPlates: the cylinder's own axis is used only
    // where it is the requested line. Otherwise the planes give the line, while the bend face
    // still gives the extent.
    if (kind == ZEM::ConnectorAxisTypeInsidePlusOffset &&
        DoubleEqual(cylinder.radius, radius, kTolerance)) {
      point = ToVec(cylinder.basis_set.location);
      line = Dir::FromVec(ToVec(cylinder.basis_set.axis));
    } else {
      JointFrameFromLayers(version, plate1, plate2, kind, radius, point, line, r.out);
      if (!r.Ok()) return none;
    }
    Vec mid;
    double extent = 0.0;
    // A bend face without vertices gives no extent; control then goes on to measure the layer
    // faces instead.
    if (MidpointAlong(bend, point, line, mid, extent)) return mid;
  }
  if (bend != 0) {
    LXUtils lx;
    // Looks for the first layer face of each plate that shares an edge with the bend. The break
    // ends the search for one plate only.
    for (int32_t i = 0; i < 2; ++i)
      for (int32_t face : layers[i])
        if (lx.FaceHasCommonEdge(face, bend)) {
          pair[i] = face;
          break;
        }
    // Both or none: a single hit is dropped so that PickJointLayerFaces chooses a matching pair.
    // That is why testing pair[0] alone is enough below.
    if (pair[0] == 0 || pair[1] == 0) pair[0] = pair[1] = 0;
  }
  if (pair[0] == 0) {
    double distance = 0.0;
    if (!PickJointLayerFaces(layers[0], layers[1], distance, pair)) {
      r.Set(ZEM::ResultTypeFailure);
      return none;
    }
  }
  Vec point;
  Dir line;
  JointFrameFromLayers(version, plate1, plate2, kind, radius, point, line, r.out);
  if (!r.Ok()) return none;
  Vec mids[2];
  double extents[2] = {0.0, 0.0};
  for (int32_t i = 0; i < 2; ++i)
    if (!MidpointAlong(pair[i], point, line, mids[i], extents[i])) {
      r.Set(ZEM::ResultTypeFailure);
      return none;
    }
  // The shorter face decides, and the first plate wins a tie. If the faces span 0 to 100 and 20 to
  // 60 along the axis, the extents are 100 and 40 and the point at 40 is returned, not the one at
  // 50.
  return extents[1] < extents[0] ? mids[1] : mids[0];
}

// Returns the straight edge that borders the cylinder of smallest radius, or 0 when no straight
// edge touches a cylinder. Curved edges are skipped.
int32_t KWMUtils::SmallestCylinderLinearEdge(const std::vector<int32_t>& edges) {
  LXUtils lx;
  int32_t best = 0;
  double smallest = 0.0;
  for (int32_t edge : edges) {
    if (lx.TopolAskGeometryClass(edge) != LX_CLASS_line) continue;
    std::vector<int32_t> faces;
    lx.EdgeAskFaces(edge, faces);
    for (int32_t face : faces) {
      const AnalyticData a = AnalyticOf(face);
      if (a.kind != LX_CLASS_cyl) continue;
      // An edge between two cylinders counts with the smaller radius. The strict comparison keeps
      // the earlier edge on a tie: for radii 5, 3 and 3 the second edge is returned.
      if (best == 0 || a.radius < smallest) {
        best = edge;
        smallest = a.radius;
      }
    }
  }
  return best;
}

}  // namespace ZEMUNIT015
