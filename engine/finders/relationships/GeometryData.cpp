/*
 * Turns a kernel entity, or plain numbers, into a flat geometry record and answers geometric
 * questions about pairs of such records. SetGeometryData reads the entity through its instance's
 * transform and fills kind, point, direction and sizes; the Create functions fill the same fields
 * without an entity. The subtype then lets one record stand for its centre, axis or plane, and the
 * comparisons go by this effective kind while reading the same point and direction. Compare holds
 * the identity rules that the two public identity tests share, and the smaller predicates combine
 * into the sense lists at the end.
 */
#include "finders/relationships/GeometryData.h"

#include <lithocore/lx.h>

#include <cmath>

#include "foundation/Assertions.h"
#include "foundation/BcurveData.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindGeometryType;

constexpr double kTwoPi = 6.283185307179586;

bool IsKind(Kind kind, std::initializer_list<Kind> kinds) {
  for (Kind k : kinds)
    if (k == kind) return true;
  return false;
}

// These three lists decide which subtypes a kind can take. Each also contains the kind its subtype
// turns into, so a record already reduced to a centre still has a centre; the same holds for axis
// and plane.
bool CentreBearing(Kind kind) {
  return IsKind(kind, {ZEM::GeometricFindGeometryTypeTorus, ZEM::GeometricFindGeometryTypeSphere,
                       ZEM::GeometricFindGeometryTypeCircle, ZEM::GeometricFindGeometryTypePoint,
                       ZEM::GeometricFindGeometryTypeEllipse});
}

bool AxisBearing(Kind kind) {
  return IsKind(kind,
                {ZEM::GeometricFindGeometryTypeCylinder, ZEM::GeometricFindGeometryTypeCone,
                 ZEM::GeometricFindGeometryTypeTorus, ZEM::GeometricFindGeometryTypeLine,
                 ZEM::GeometricFindGeometryTypeCircle, ZEM::GeometricFindGeometryTypeEllipse});
}

bool PlaneBearing(Kind kind) {
  return IsKind(kind,
                {ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindGeometryTypeTorus,
                 ZEM::GeometricFindGeometryTypeCircle, ZEM::GeometricFindGeometryTypeEllipse});
}

// Kinds without a case of their own are treated as points, and so is a point itself.
DimSysGType DimSysTypeOf(Kind kind) {
  switch (kind) {
    case ZEM::GeometricFindGeometryTypePlane:
      return DimSysGTypePlane;
    case ZEM::GeometricFindGeometryTypeCylinder:
      return DimSysGTypeCylinder;
    case ZEM::GeometricFindGeometryTypeCone:
      return DimSysGTypeCone;
    case ZEM::GeometricFindGeometryTypeTorus:
      return DimSysGTypeTorus;
    case ZEM::GeometricFindGeometryTypeSphere:
      return DimSysGTypeSphere;
    case ZEM::GeometricFindGeometryTypeLine:
      return DimSysGTypeLine;
    case ZEM::GeometricFindGeometryTypeCircle:
      return DimSysGTypeCircle;
    case ZEM::GeometricFindGeometryTypeBCurve:
      return DimSysGTypeSplineCurve;
    case ZEM::GeometricFindGeometryTypeEllipse:
      return DimSysGTypeEllipse;
    default:
      return DimSysGTypePoint;
  }
}

// Made-up records name no entity and no face sense is derived for them, so the oriented direction
// is simply the given one.
GeometryData Made(Kind kind, const Vec& point, const Dir& direction) {
  GeometryData record;
  record.geometryType = kind;
  record.dimSysType = DimSysTypeOf(kind);
  record.point = point;
  record.direction = direction;
  record.orientedDirection = direction;
  return record;
}

}  // namespace

// The result of the fill cannot be returned from here. A failed read shows as kind
// GeometricFindGeometryTypeMax with tag 0.
GeometryData::GeometryData(const RefDefPair& pair) {
  SetGeometryData(pair, GeometrySubtypeBoundary);
}

// Fields are copied by hand because the reference direction needs its condition, so a new field
// has to be added here as well.
GeometryData& GeometryData::operator=(const GeometryData& other) {
  if (this == &other) return *this;
  tag = other.tag;
  instance = other.instance;
  point = other.point;
  direction = other.direction;
  faceSense = other.faceSense;
  orientedDirection = other.orientedDirection;
  radius = other.radius;
  minorRadius = other.minorRadius;
  halfAngle = other.halfAngle;
  dimSysType = other.dimSysType;
  dimensionTo = other.dimensionTo;
  geometryType = other.geometryType;
  subtype = other.subtype;
  parameterStart = other.parameterStart;
  parameterEnd = other.parameterEnd;
  hasParameterInterval = other.hasParameterInterval;
  hasReferenceDirection = other.hasReferenceDirection;
  // A source without a reference direction leaves the old vector; it is not read.
  if (other.hasReferenceDirection) referenceDirection = other.referenceDirection;
  return *this;
}

// Refills the whole record, which may have held another entity before; hence the resets ahead of
// the kernel call. False means either that no usable geometry was found or that the requested
// subtype does not fit the kind.
bool GeometryData::SetGeometryData(const RefDefPair& pair, GeometrySubtype requested) {
  // Without an instance no transform is passed, and the data stays in the part's own space.
  const Xform* transform = pair.second != nullptr ? &pair.second->GetXform() : nullptr;
  tag = pair.first;
  instance = pair.second;
  radius = 0.0;
  minorRadius = 0.0;
  halfAngle = 0.0;
  faceSense = 0;
  hasReferenceDirection = false;
  hasParameterInterval = false;
  referenceDirection = Dir();
  subtype = GeometrySubtypeBoundary;

  LXUtils lx;
  Dir reference;
  const int32_t classCode = lx.GetAnalyticData(tag, nullptr, transform, &point, &direction, &radius,
                                               &halfAngle, &minorRadius, &reference, nullptr);
  orientedDirection = direction;
  bool filled = true;
  switch (classCode) {
    case 4001: {
      geometryType = ZEM::GeometricFindGeometryTypePlane;
      // Only a face has a sense; a bare surface keeps 0.
      bool sense = true;
      if (lx.TopolAskOrientedGeometry(tag, sense) != 0) {
        faceSense = sense ? 1 : -1;
        // Only the oriented copy is turned. A face on a plane with normal (0, 0, 1) and sense
        // false keeps that direction, gets faceSense -1 and the oriented direction (0, 0, -1).
        if (!sense) orientedDirection = -direction;
      }
      break;
    }
    case 4002:
      geometryType = ZEM::GeometricFindGeometryTypeCylinder;
      break;
    case 4003:
      geometryType = ZEM::GeometricFindGeometryTypeCone;
      break;
    case 4004:
      geometryType = ZEM::GeometricFindGeometryTypeSphere;
      break;
    case 4005:
      geometryType = ZEM::GeometricFindGeometryTypeTorus;
      break;
    case 2501:
      geometryType = ZEM::GeometricFindGeometryTypePoint;
      break;
    case 3001:
      geometryType = ZEM::GeometricFindGeometryTypeLine;
      break;
    case 3002:
      geometryType = ZEM::GeometricFindGeometryTypeCircle;
      break;
    case 3003:
      geometryType = ZEM::GeometricFindGeometryTypeEllipse;
      // The major axis is kept only if it is perpendicular to the normal. Without it the ellipse
      // is still a valid record, but Compare will not find it identical to another.
      if (Dir::IsPerpendicular(reference, direction)) {
        referenceDirection = reference;
        hasReferenceDirection = true;
      }
      // The interval is optional: when it cannot be found the record is still filled, and only
      // evaluation along the curve is refused.
      SetEllipseParameterInterval();
      break;
    default: {
      // Set back to true only after all conditions for a b-curve have been met, so that each early
      // break ends in the failure branch.
      filled = false;
      if (lx.EntityAskGeometryClass(tag) != LX_CLASS_bcurve) break;
      const BcurveData curve(tag);
      double interval[2] = {0.0, 0.0};
      // Periodic or closed curves have no interval that the finder can compare.
      if (!curve.IsValid() || curve.periodic || curve.closed || !curve.GetInterval(interval)) break;
      geometryType = ZEM::GeometricFindGeometryTypeBCurve;
      parameterStart = interval[0];
      parameterEnd = interval[1];
      hasParameterInterval = true;
      filled = true;
      break;
    }
  }
  // The tag and instance are cleared so that a failed record does not pass for the entity it was
  // asked about.
  if (!filled) {
    geometryType = ZEM::GeometricFindGeometryTypeMax;
    dimSysType = DimSysGTypePoint;
    tag = 0;
    instance = nullptr;
    return false;
  }
  dimSysType = DimSysTypeOf(geometryType);
  // The subtype is applied last because its check needs the kind. If it is refused, the result is
  // false although the record is filled and stands as a boundary.
  if (requested != GeometrySubtypeBoundary) return SetSubType(requested);
  return true;
}

// Sets the range of the ellipse that an edge covers. hasParameterInterval is raised only at the
// two successful ends, so an early return leaves the record without an interval.
void GeometryData::SetEllipseParameterInterval() {
  LXUtils lx;
  if (!lx.EntityIsEdge(tag)) return;
  std::vector<int32_t> vertices;
  if (lx.EdgeAskVertices(tag, vertices) != 2) return;
  // An edge without vertices runs around the whole ellipse, so its range is one full period from
  // 0.
  if (vertices[0] == 0 && vertices[1] == 0) {
    parameterStart = 0.0;
    parameterEnd = kTwoPi;
    hasParameterInterval = true;
    return;
  }
  const int32_t curve = lx.TopolAskGeometry(tag);
  double parameters[2] = {0.0, 0.0};
  // Both vertices must give a position and a parameter on the curve. The positions are read
  // without a transform because the curve is used in its own space too.
  for (int i = 0; i < 2; ++i) {
    Vec position;
    if (!lx.EntityIs(vertices[i]) ||
        lx.GetAnalyticData(vertices[i], nullptr, nullptr, &position, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr) == 0 ||
        !lx.CurveParameteriseVector(curve, position, &parameters[i], nullptr))
      return;
  }
  // The kernel answers parameters within one period, so sorting them could pick the other
  // arc: the edge runs from start to end along its own sense, past the period when it must.
  bool sense = true;
  lx.TopolAskOrientedGeometry(tag, sense);
  parameterStart = sense ? parameters[0] : parameters[1];
  parameterEnd = sense ? parameters[1] : parameters[0];
  // With parameters 5.5 and 0.5 and a true sense, the end becomes 0.5 + 6.283 = 6.783 and the arc
  // passes the period. With a false sense the range is 0.5 to 5.5 and nothing is added.
  if (parameterEnd < parameterStart) parameterEnd += kTwoPi;
  hasParameterInterval = true;
}

// The check uses the effective kind, so it depends on the current subtype. A circle reduced to its
// axis counts as a line and refuses Centre; it has to go back to Boundary first, which is allowed
// from everywhere. A refusal leaves the subtype unchanged.
bool GeometryData::SetSubType(GeometrySubtype value) {
  const Kind kind = GetEffectiveGeomType();
  bool allowed = false;
  switch (value) {
    case GeometrySubtypeBoundary:
      allowed = true;
      break;
    case GeometrySubtypeCentre:
      allowed = CentreBearing(kind);
      break;
    case GeometrySubtypeAxis:
      allowed = AxisBearing(kind);
      break;
    case GeometrySubtypePlane:
      allowed = PlaneBearing(kind);
      break;
    default:
      break;
  }
  if (allowed) subtype = value;
  return allowed;
}

// Only the kind changes with the subtype. The point and direction stay as they are and are read as
// those of the derived point, line or plane.
ZEM::GeometricFindGeometryType GeometryData::GetEffectiveGeomType() const {
  switch (subtype) {
    case GeometrySubtypeBoundary:
      return geometryType;
    case GeometrySubtypeCentre:
      return ZEM::GeometricFindGeometryTypePoint;
    case GeometrySubtypeAxis:
      return ZEM::GeometricFindGeometryTypeLine;
    case GeometrySubtypePlane:
      return ZEM::GeometricFindGeometryTypePlane;
    default:
      Assertions::Check(false, "GeometryData: unknown subtype");
      return geometryType;
  }
}

bool GeometryData::HasAxis() const { return AxisBearing(GetEffectiveGeomType()); }
bool GeometryData::HasCentre() const { return CentreBearing(GetEffectiveGeomType()); }

GeometryData GeometryData::CreatePlane(const Vec& point, const Dir& normal) {
  return Made(ZEM::GeometricFindGeometryTypePlane, point, normal);
}

// The distance is measured from the origin along the normal: normal (0, 0, 1) and distance 5 give
// the point (0, 0, 5).
GeometryData GeometryData::CreatePlane(const Dir& normal, double distance) {
  return Made(ZEM::GeometricFindGeometryTypePlane, distance * normal, normal);
}

GeometryData GeometryData::CreateCylinder(const Vec& point, const Dir& axis, double r) {
  GeometryData record = Made(ZEM::GeometricFindGeometryTypeCylinder, point, axis);
  record.radius = r;
  return record;
}

// The radius belongs to the cross-section at the given point, and GetConeApex relies on this.
GeometryData GeometryData::CreateCone(const Vec& point, const Dir& axis, double r, double angle) {
  GeometryData record = Made(ZEM::GeometricFindGeometryTypeCone, point, axis);
  record.radius = r;
  record.halfAngle = angle;
  return record;
}

// The major radius goes into the common radius field, and only the minor one has a field of its
// own.
GeometryData GeometryData::CreateTorus(const Vec& centre, const Dir& axis, double major,
                                       double minor) {
  GeometryData record = Made(ZEM::GeometricFindGeometryTypeTorus, centre, axis);
  record.radius = major;
  record.minorRadius = minor;
  return record;
}

// The direction is stored but plays no part when spheres are compared.
GeometryData GeometryData::CreateSphere(const Vec& centre, const Dir& d, double r) {
  GeometryData record = Made(ZEM::GeometricFindGeometryTypeSphere, centre, d);
  record.radius = r;
  return record;
}

GeometryData GeometryData::CreateLine(const Vec& point, const Dir& d) {
  return Made(ZEM::GeometricFindGeometryTypeLine, point, d);
}

GeometryData GeometryData::CreateCircle(const Vec& centre, const Dir& normal, double r) {
  GeometryData record = Made(ZEM::GeometricFindGeometryTypeCircle, centre, normal);
  record.radius = r;
  return record;
}

// A point has no direction, so the direction fields keep their defaults.
GeometryData GeometryData::CreatePoint(const Vec& point) {
  GeometryData record;
  record.geometryType = ZEM::GeometricFindGeometryTypePoint;
  record.dimSysType = DimSysGTypePoint;
  record.point = point;
  return record;
}

bool GeometryData::GetConeApex(Vec& apex) const {
  // A made-up cone without a half angle has no apex to divide out.
  if (geometryType != ZEM::GeometricFindGeometryTypeCone || halfAngle == 0.0) return false;
  // The radius shrinks to zero going back against the direction. With radius 2 and a half angle of
  // 45 degrees the tangent is 1, so the apex lies 2 units behind the point.
  apex = point - (radius / std::tan(halfAngle)) * direction;
  return true;
}

// The result says whether a direction was stored by this call, not whether the record has one:
// with useStored, an existing direction gives false and is left as it is. Only planes standing for
// themselves qualify.
bool GeometryData::CalculateReferenceDirection(bool useStored) {
  if (dimSysType != DimSysGTypePlane || subtype != GeometrySubtypeBoundary) return false;
  if (useStored && hasReferenceDirection) return false;
  LXUtils lx;
  Dir reference;
  if (lx.GetAnalyticData(tag, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &reference, nullptr) == 0)
    return false;
  // The kernel was asked without a transform, so the vector has to be rotated into the instance's
  // space before it is tested against the direction, which is already there.
  if (instance != nullptr) reference = Xform::RotateDir(instance->GetXform(), reference);
  if (!Dir::IsPerpendicular(reference, direction)) return false;
  referenceDirection = reference;
  hasReferenceDirection = true;
  return true;
}

// Evaluates b-curves and ellipses that have an interval, and refuses parameters outside it. The
// instance is not applied: the curve is evaluated in its own space.
bool GeometryData::GetCurveDataAtParameter(double t, Vec* position, Vec* derivative,
                                           double* curvature) const {
  if (!hasParameterInterval || (geometryType != ZEM::GeometricFindGeometryTypeBCurve &&
                                geometryType != ZEM::GeometricFindGeometryTypeEllipse))
    return false;
  // A value that misses a bound by no more than the tolerance is accepted, so the end parameters
  // themselves pass despite rounding.
  if (t < parameterStart && !DoubleEqual(t, parameterStart)) return false;
  if (t > parameterEnd && !DoubleEqual(t, parameterEnd)) return false;
  LXUtils lx;
  // An edge has to be replaced by its curve; otherwise the tag is taken to be the curve itself.
  const int32_t curve = lx.EntityIsEdge(tag) ? lx.EntityAskGeometry(tag) : tag;
  return lx.CurveEvalCurvature(curve, t, position, derivative, curvature);
}

bool GeometryData::GetCurveDataAtFirstParameter(Vec* position, Vec* derivative, double* curvature,
                                                double* parameter) const {
  // The parameter is written before the evaluation, so it is set even when the evaluation fails.
  // Without an interval it has no meaning.
  if (parameter != nullptr) *parameter = parameterStart;
  return GetCurveDataAtParameter(parameterStart, position, derivative, curvature);
}

bool GeometryData::GetCurveDataAtLastParameter(Vec* position, Vec* derivative, double* curvature,
                                               double* parameter) const {
  if (parameter != nullptr) *parameter = parameterEnd;
  return GetCurveDataAtParameter(parameterEnd, position, derivative, curvature);
}

// Moves the point and rotates the directions, while radii, angle and interval stay. The copy keeps
// its tag and instance, so it still names the entity although it no longer lies where that entity
// does.
GeometryData GeometryData::Transform(const Xform& transform) const {
  GeometryData moved(*this);
  moved.point = Xform::TransformedPoint(transform, point);
  moved.direction = Xform::RotateDir(transform, direction);
  moved.orientedDirection = Xform::RotateDir(transform, orientedDirection);
  if (hasReferenceDirection)
    moved.referenceDirection = Xform::RotateDir(transform, referenceDirection);
  return moved;
}

// Each flag bit switches one change on: 1 moves, 2 alters the radius, 4 the minor radius. Flags 6
// alter both radii and leave the matrix unread. The changes are added to the old sizes and do not
// replace them.
GeometryData GeometryData::TransformAndResize(unsigned flags, const double matrix[16],
                                              double radiusChange, double minorRadiusChange) const {
  GeometryData changed = (flags & 1u) != 0 ? Transform(Xform::FromMatrix4x4(matrix)) : *this;
  if ((flags & 2u) != 0) changed.radius += radiusChange;
  if ((flags & 4u) != 0) changed.minorRadius += minorRadiusChange;
  return changed;
}

GeometryData GeometryData::Mirror(const GeometryData& plane) const {
  GeometryData image(*this);
  // The image is not the entity it came from, so it must not carry that entity's tag or instance.
  image.tag = 0;
  image.instance = nullptr;
  image.hasReferenceDirection = false;
  Vec foot;
  // The foot is where the normal through the point meets the plane. For a point at height 5 and a
  // plane at height 2 the foot is at 2, and the image lies at 2 * 2 - 5 = -1.
  if (IntersectLineWithPlane(point, plane.direction, plane.point, plane.direction, &foot))
    image.point = 2.0 * foot - point;
  // Directions are mirrored only where the effective kind has one. A circle that stands for its
  // centre is moved as a point and keeps its direction.
  if (IsKind(GetEffectiveGeomType(),
             {ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindGeometryTypeCylinder,
              ZEM::GeometricFindGeometryTypeCone, ZEM::GeometricFindGeometryTypeTorus,
              ZEM::GeometricFindGeometryTypeLine, ZEM::GeometricFindGeometryTypeCircle,
              ZEM::GeometricFindGeometryTypeEllipse})) {
    image.direction = Dir::Mirror(direction, plane.direction);
    image.orientedDirection = Dir::Mirror(orientedDirection, plane.direction);
    // The flag was cleared above and is raised again only once the reference direction has been
    // mirrored too.
    if (hasReferenceDirection) {
      image.referenceDirection = Dir::Mirror(referenceDirection, plane.direction);
      image.hasReferenceDirection = true;
    }
  }
  return image;
}

namespace {

// All results start as false, so a comparison that stops early leaves the tests it did not reach
// as not satisfied.
struct Partials {
  bool sameAxis = false;
  bool samePlane = false;
  bool sameCentre = false;
  bool parallel = false;
  bool sameShape = false;
};

// Identity by the effective kind; `apexes` asks the cone's full test. The partial results are
// computed in the order of the tests and stay false after the first failing one.
bool Compare(const GeometryData& a, const GeometryData& b, bool apexes, Partials& out) {
  const Kind kind = a.GetEffectiveGeomType();
  if (kind != b.GetEffectiveGeomType()) return false;
  // The tests are wrapped in lambdas so that the && chains below can skip them. The test of a
  // point on the line says something about the axes only after the directions have proved
  // parallel.
  auto P = [&] { return Dir::IsParallel(a.direction, b.direction); };
  auto L = [&] { return IsPointOnLine(a.point, b.point, b.direction); };
  auto C = [&] { return Vec::IsEqual(a.point, b.point); };
  switch (kind) {
    case ZEM::GeometricFindGeometryTypePlane:
      out.parallel = P();
      out.samePlane = out.parallel && IsPointOnPlane(a.point, b.point, b.direction);
      return out.samePlane;
    case ZEM::GeometricFindGeometryTypeCylinder:
      out.parallel = P();
      out.sameAxis = out.parallel && L();
      out.sameShape = out.sameAxis && DoubleEqual(a.radius, b.radius);
      return out.sameShape;
    case ZEM::GeometricFindGeometryTypeCone: {
      out.parallel = P();
      out.sameAxis = out.parallel && L();
      // The radius is left out because it depends on where the point sits. At 45 degrees, radius 2
      // at one point and radius 3 one unit further along the direction describe the same cone.
      out.sameShape = out.sameAxis && DoubleEqual(a.halfAngle, b.halfAngle);
      // Without the full test, cones with one axis and one angle count as identical wherever their
      // apexes are.
      if (!apexes || !out.sameShape) return out.sameShape;
      Vec apexA, apexB;
      // Here the directions must coincide, not merely be parallel, since the direction fixes the
      // side on which the cone opens.
      return Vec::IsCoincident(a.direction, b.direction) && a.GetConeApex(apexA) &&
             b.GetConeApex(apexB) && Vec::IsEqual(apexA, apexB);
    }
    case ZEM::GeometricFindGeometryTypeTorus:
    case ZEM::GeometricFindGeometryTypeCircle: {
      // The centre comes first: circles on one axis with different centres report neither a common
      // axis nor parallel directions.
      out.sameCentre = C();
      if (!out.sameCentre) return false;
      out.parallel = P();
      out.sameAxis = out.samePlane = out.parallel && L();
      const bool minorEqual =
          kind != ZEM::GeometricFindGeometryTypeTorus || DoubleEqual(a.minorRadius, b.minorRadius);
      // sameShape also needs the common axis, so it says more than equal radii.
      // GeometryDataSameShape compares the sizes without the position.
      out.sameShape = out.sameAxis && DoubleEqual(a.radius, b.radius) && minorEqual;
      return out.sameShape;
    }
    case ZEM::GeometricFindGeometryTypeSphere:
      out.sameCentre = C();
      out.sameShape = out.sameCentre && DoubleEqual(a.radius, b.radius);
      return out.sameShape;
    case ZEM::GeometricFindGeometryTypeLine:
      out.parallel = P();
      out.sameAxis = out.parallel && L();
      return out.sameAxis;
    case ZEM::GeometricFindGeometryTypePoint:
      out.sameCentre = C();
      return out.sameCentre;
    case ZEM::GeometricFindGeometryTypeBCurve:
      // B-curves are compared as entities, not by their course: the same tag in the same instance,
      // with tag 0 equal to nothing. The partial results all stay false.
      return a.tag != 0 && b.tag != 0 && a.tag == b.tag && a.instance == b.instance;
    case ZEM::GeometricFindGeometryTypeEllipse: {
      out.sameCentre = C();
      // If the normals are not parallel, this leaves before the parallel result is set.
      if (!out.sameCentre || !P()) return false;
      // A missing major axis is the zero vector, which is parallel to nothing.
      const bool majorParallel = a.hasReferenceDirection && b.hasReferenceDirection &&
                                 Dir::IsParallel(a.referenceDirection, b.referenceDirection);
      // For ellipses these three results follow the major axes. Two concentric ellipses in one
      // plane, turned against each other, report false for all of them.
      out.sameAxis = out.samePlane = out.parallel = majorParallel;
      out.sameShape = majorParallel && DoubleEqual(a.radius, b.radius) &&
                      DoubleEqual(a.minorRadius, b.minorRadius);
      return out.sameShape;
    }
    default:
      Assertions::Check(false, "GeometryData: comparison of a record without geometry");
      return false;
  }
}

}  // namespace

// Uses the looser cone rule, without the apexes. B-curves are caught here and not passed to
// Compare, as asking for their identity is treated as a misuse and fails the check.
bool GeometryData::AreGeometriesIdentical(const GeometryData& a, const GeometryData& b) {
  if (a.GetEffectiveGeomType() != b.GetEffectiveGeomType()) return false;
  if (a.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypeBCurve) {
    Assertions::Check(false, "GeometryData: identity of b-curves");
    return false;
  }
  Partials ignored;
  return Compare(a, b, false, ignored);
}

// Applies the full cone test and hands out the partial results, also when the answer is false.
// Cylinders on one axis with radii 3 and 5 give false, yet sameAxis and parallel are true. For
// cones sameShape can be true while the answer is false, because the apexes differ.
bool CompareGeometryData(const GeometryData& a, const GeometryData& b, bool* sameAxis,
                         bool* samePlane, bool* sameCentre, bool* parallel, bool* sameShape) {
  Partials partials;
  const bool identical = Compare(a, b, true, partials);
  if (sameAxis != nullptr) *sameAxis = partials.sameAxis;
  if (samePlane != nullptr) *samePlane = partials.samePlane;
  if (sameCentre != nullptr) *sameCentre = partials.sameCentre;
  if (parallel != nullptr) *parallel = partials.parallel;
  if (sameShape != nullptr) *sameShape = partials.sameShape;
  return identical;
}

// Does not check the kinds, so both records must have a meaningful direction. The parallel result
// is written even if the axes turn out to lie apart.
bool GeometryDataAxesCoincident(const GeometryData& a, const GeometryData& b, bool* parallel) {
  const bool isParallel = Dir::IsParallel(a.direction, b.direction);
  if (parallel != nullptr) *parallel = isParallel;
  return isParallel && IsPointOnLine(a.point, b.point, b.direction);
}

bool GeometryDataDirectionsParallel(const GeometryData& a, const GeometryData& b) {
  return Dir::IsParallel(a.direction, b.direction);
}

bool GeometryDataDirectionsPerpendicular(const GeometryData& a, const GeometryData& b) {
  return Dir::IsPerpendicular(a.direction, b.direction);
}

// Compares the points whatever the kinds are. GeometryDataCentreOnAxis, in contrast, asks first
// whether there is a centre.
bool GeometryDataCentresCoincident(const GeometryData& a, const GeometryData& b) {
  return Vec::IsEqual(a.point, b.point);
}

// The tag versions build both records without an instance, so the entities are compared in part
// space and their placements play no role.
bool GeometryDataTagDirectionsPerpendicular(int32_t tagA, int32_t tagB) {
  return GeometryDataDirectionsPerpendicular(GeometryData(RefDefPair(tagA, nullptr)),
                                             GeometryData(RefDefPair(tagB, nullptr)));
}

bool GeometryDataTagAxesCoincident(int32_t tagA, int32_t tagB, bool* parallel) {
  return GeometryDataAxesCoincident(GeometryData(RefDefPair(tagA, nullptr)),
                                    GeometryData(RefDefPair(tagB, nullptr)), parallel);
}

// The order matters: the first record supplies the centre and the second the axis. Effective kinds
// are tested, so a record reduced to its axis no longer offers a centre.
bool GeometryDataCentreOnAxis(const GeometryData& a, const GeometryData& b) {
  return a.HasCentre() && b.HasAxis() && IsPointOnLine(a.point, b.point, b.direction);
}

bool GeometryDataCentreInPlane(const GeometryData& a, const GeometryData& b) {
  return a.HasCentre() && PlaneBearing(b.GetEffectiveGeomType()) &&
         IsPointOnPlane(a.point, b.point, b.direction);
}

// The whole axis has to lie in the plane, not just its point, which is why the direction is passed
// as well.
bool GeometryDataAxisInPlane(const GeometryData& a, const GeometryData& b) {
  return a.HasAxis() && PlaneBearing(b.GetEffectiveGeomType()) &&
         IsLineInPlane(a.point, a.direction, b.point, b.direction);
}

// The kinds are not checked here; the directions are taken as the normals of both records.
bool GeometryDataPlanesCoincident(const GeometryData& a, const GeometryData& b, bool* parallel) {
  const bool isParallel = Dir::IsParallel(a.direction, b.direction);
  if (parallel != nullptr) *parallel = isParallel;
  return isParallel && IsPointOnPlane(a.point, b.point, b.direction);
}

// Compares sizes wherever the two lie, and the directions only on request. Kinds without a case
// here, such as planes, lines and ellipses, give false even for equal records.
bool GeometryDataSameShape(const GeometryData& a, const GeometryData& b, bool checkDirection) {
  const Kind kind = a.GetEffectiveGeomType();
  if (kind != b.GetEffectiveGeomType()) return false;
  bool sameSize = false;
  switch (kind) {
    case ZEM::GeometricFindGeometryTypeCylinder:
    case ZEM::GeometricFindGeometryTypeSphere:
    case ZEM::GeometricFindGeometryTypeCircle:
      sameSize = DoubleEqual(a.radius, b.radius);
      break;
    case ZEM::GeometricFindGeometryTypeCone:
      // A cone's radius varies along its axis, so the half angle alone decides its shape.
      sameSize = DoubleEqual(a.halfAngle, b.halfAngle);
      break;
    case ZEM::GeometricFindGeometryTypeTorus:
      sameSize = DoubleEqual(a.radius, b.radius) && DoubleEqual(a.minorRadius, b.minorRadius);
      break;
    default:
      return false;
  }
  // A sphere looks the same from all sides, so its direction is not compared even when asked for.
  if (!sameSize || !checkDirection || kind == ZEM::GeometricFindGeometryTypeSphere) return sameSize;
  return Dir::IsParallel(a.direction, b.direction);
}

bool EntityDirectionsParallel(int32_t tagA, int32_t tagB) {
  const GeometryData a(RefDefPair(tagA, nullptr));
  const GeometryData b(RefDefPair(tagB, nullptr));
  return Dir::IsParallel(a.direction, b.direction);
}

// Collects the ways round in which a centre lies on an axis: 1 when it is the centre of a, 0 when
// it is that of b. Two circles with the same centre and normal give {1, 0}.
bool GeometryDataLiesOnAxisSenses(const GeometryData& a, const GeometryData& b,
                                  std::vector<int>& senses) {
  senses.clear();
  if (GeometryDataCentreOnAxis(a, b)) senses.push_back(1);
  if (GeometryDataCentreOnAxis(b, a)) senses.push_back(0);
  return !senses.empty();
}

// Codes 2 and 3 say that the centre or the axis of a lies in the plane of b; 0 and 1 say the same
// with the roles exchanged. A line in a plane gives {3}. Two circles in one plane give {2, 0}, as
// their axes stand upright on it.
bool GeometryDataLiesOnPlaneSenses(const GeometryData& a, const GeometryData& b,
                                   std::vector<int>& senses) {
  senses.clear();
  if (GeometryDataCentreInPlane(a, b)) senses.push_back(2);
  if (GeometryDataAxisInPlane(a, b)) senses.push_back(3);
  if (GeometryDataCentreInPlane(b, a)) senses.push_back(0);
  if (GeometryDataAxisInPlane(b, a)) senses.push_back(1);
  return !senses.empty();
}

}  // namespace ZEMUNIT015
