// The tangent query (the solver's tangent bond) and the tangent-at-edge query: two faces along a
// common straight or circular edge, or two edges at a vertex. The pair is first settled by
// closed-form tests where it can be; smoothness is then measured with an angular tolerance
// from the radius at which the tangency is made.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "finders/relations/RelationQuery.h"
#include "foundation/Assertions.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/dimsys/DimSysTypes.h"
#include "solver/dimsys/DimSysUtils.h"

namespace ZEMUNIT015 {

namespace {
// Measuring a torus to its centre circle rather than its surface.
constexpr auto kDimensionToCentreCircle = static_cast<DimSysDimensionTo>(5);

// Both parts must be unset, so a record with tag 0 that still names an instance counts as filled.
bool IsEmpty(const GeometryData& record) { return record.tag == 0 && record.instance == nullptr; }

// The angular tolerance of a tangency made at radius r.
double AngularTolerance(double r) {
  // A linear slip of LooseTolerance seen from radius r spans an angle of about LooseTolerance / r,
  // so small radii get a wider angle. Radius 2 gives LooseTolerance / 2, unless TightTolerance is
  // larger. A zero or negative radius falls back to TightTolerance, which also avoids the
  // division.
  return r > 0.0 ? std::max(TightTolerance, LooseTolerance / r) : TightTolerance;
}

}  // namespace

bool RelationQuery::IsSurfaceType(int gType) {
  return DimSysUtils::IsSurfaceType(static_cast<DimSysGType>(gType));
}

// The return value says whether the question could be put to the solver and answered; the answer
// itself is in satisfied. It stays false when the pair is refused, so a caller must read both to
// tell "not tangent" from "not asked".
bool RelationQuery::DoTangentIsSatisfiedQuery(const GeometryData& a, const GeometryData& b,
                                              bool& satisfied,
                                              std::vector<double>* helpParameters) {
  satisfied = false;
  const int kindA = GetEffectiveGType(a), kindB = GetEffectiveGType(b);
  const auto flat = [](int kind) { return kind == DimSysGTypeLine || kind == DimSysGTypePlane; };
  // Two straight or flat operands (line with line, line with plane, plane with plane) are refused
  // before the solver is reached.
  if (flat(kindA) && flat(kindB)) return false;
  const auto curveOrSurface = [](int kind) {
    return DimSysUtils::IsCurveType(static_cast<DimSysGType>(kind)) || IsSurfaceType(kind);
  };
  if (!curveOrSurface(kindA) || !curveOrSurface(kindB)) return false;
  // The operand array has three slots; the third is null because tangency relates two geometries.
  const GeometryData* operands[3] = {&a, &b, nullptr};
  return DoSolverIsSatisfiedQuery(operands, DimSysDTypeTangent, satisfied, helpParameters);
}

// Loads both pairs into m_operands, overwriting whatever an earlier query left there. If either
// load fails, the result is false and satisfied stays false.
bool RelationQuery::DoTangentIsSatisfiedQuery(const RefDefPair& a, const RefDefPair& b,
                                              bool& satisfied) {
  satisfied = false;
  if (!m_operands[0].SetGeometryData(a, GeometrySubtypeBoundary)) return false;
  if (!m_operands[1].SetGeometryData(b, GeometrySubtypeBoundary)) return false;
  return DoTangentIsSatisfiedQuery(m_operands[0], m_operands[1], satisfied, nullptr);
}

// Answers two questions. satisfied says whether the pair runs smoothly through its shared edge,
// vertex or contact points; the optional tangent says whether the underlying geometries are
// tangent at all. Passing tangent also changes the path, since the solver is then asked in cases
// that would otherwise end early. The records are not const because the torus test alters them for
// a moment.
bool RelationQuery::DoTangentAtEdgeIsSatisfiedQuery(GeometryData& a, GeometryData& b,
                                                    bool& satisfied, bool* tangent) {
  LXUtils& lx = m_interaction->GetLXUtils();
  // Step 1.
  const bool faces = lx.EntityIsFace(a.tag) && lx.EntityIsFace(b.tag);
  const bool edges = !faces && lx.EntityIsEdge(a.tag) && lx.EntityIsEdge(b.tag);
  // A face with an edge fails here, as does an entity paired with itself or a pair from two
  // different instances.
  const bool valid = !IsEmpty(a) && !IsEmpty(b) && (faces || edges) && a.tag != b.tag &&
                     a.instance == b.instance;
  // Step 2.
  satisfied = false;
  // Both outputs are reset before the first return, so a refused pair never leaves a stale answer
  // behind.
  if (tangent != nullptr) *tangent = false;
  if (!valid) return false;
  // Step 3.
  bool geometric = false;
  std::vector<int32_t> commonEdges, classes, contacts;
  int32_t vertex = 0;
  if (faces) {
    lx.FaceFindEdgesCommon(a.tag, b.tag, commonEdges);
    for (int32_t edge : commonEdges) {
      // The null arguments decline the geometric data, as the class returned is all that is
      // needed.
      const int32_t edgeClass = lx.GetAnalyticData(edge, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
      // Stored for every common edge, whatever its class, so that classes[i] keeps describing
      // commonEdges[i] in HasSmoothLinearOrCircularEdge.
      classes.push_back(edgeClass);
      if (edgeClass == LX_CLASS_line || edgeClass == LX_CLASS_circle) geometric = true;
    }
  } else {
    // A result of 0 means no common vertex; the edges may still touch elsewhere, so contact points
    // are looked for next.
    vertex = lx.EdgeFindCommonVertex(a.tag, b.tag);
    if (vertex != 0)
      geometric = true;
    else
      geometric = lx.EdgeFindContactPoints(a.tag, b.tag, contacts) > 0 && !contacts.empty();
  }
  // Step 4.
  if (!geometric) {
    // Faces without a straight or circular common edge can still pass if this blend test accepts
    // them. Here the solver's tangency answer serves for both outputs, with no smoothness measured
    // at an edge.
    if (faces && m_interaction->AreFacesNotchBlendAndConstructionUnder(a.tag, b.tag, nullptr)) {
      bool t = false;
      const bool result = DoTangentIsSatisfiedQuery(a, b, t, nullptr);
      satisfied = t;
      if (tangent != nullptr) *tangent = t;
      return result;
    }
    // Nothing to measure at, so satisfied stays false. The geometries may still be tangent, and
    // the solver is asked about that if the caller wants to know. Without that request the true
    // result means "answered, and not satisfied".
    if (tangent != nullptr) return DoTangentIsSatisfiedQuery(a, b, *tangent, nullptr);
    return true;
  }
  // Step 5.
  TAEGeomResult verdict = TAEGeomResultUndecided;
  double radius = 0.0;
  bool cone = false;
  // False here means a pair of kinds the tests do not cover or a solver query that failed; both
  // outputs are still false at that point.
  const bool r = DoTangentAtEdgeGeometricTests(a, b, verdict, radius, cone);
  if (!r) return false;
  if (tangent != nullptr) {
    // Only a tangent verdict goes on to the smoothness step. Geometries that are not tangent end
    // here with satisfied false.
    if (verdict == TAEGeomResultTangent) {
      *tangent = true;
    } else if (verdict == TAEGeomResultNotTangent) {
      *tangent = false;
      return r;
    } else {
      // With the verdict open, the solver fills in *tangent, while satisfied stays false because
      // no radius was established to measure with.
      DoTangentIsSatisfiedQuery(a, b, *tangent, nullptr);
      Assertions::Check(false, "RelationQuery: tangency at the edge left undecided");
      return r;
    }
  } else if (verdict != TAEGeomResultTangent) {
    return r;
  }
  // Step 6.
  if (faces) {
    // One smooth edge among the common ones is enough for faces, whereas edges that meet at
    // several contact points must be tangent at all of them.
    satisfied = HasSmoothLinearOrCircularEdge(a, b, commonEdges, classes, radius, cone);
  } else if (vertex != 0) {
    satisfied = lx.VertexFindTangentEdges(vertex, a.tag, b.tag, AngularTolerance(radius));
  } else {
    satisfied = true;
    // The loop stops at the first contact point that fails. The list cannot be empty here, since
    // step 3 accepts a pair without a common vertex only when contacts were found, so the initial
    // true is always put to the test.
    for (size_t i = 0; i < contacts.size() && satisfied; ++i)
      satisfied = lx.VertexFindTangentEdges(contacts[i], a.tag, b.tag, AngularTolerance(radius));
  }
  return r;
}

bool RelationQuery::DoTangentAtEdgeIsSatisfiedQuery(const RefDefPair& a, const RefDefPair& b,
                                                    bool& satisfied, bool* tangent) {
  // Cleared here as well as in the overload below, because a failed load returns before that
  // overload runs.
  satisfied = false;
  if (tangent != nullptr) *tangent = false;
  if (!m_operands[0].SetGeometryData(a, GeometrySubtypeBoundary)) return false;
  if (!m_operands[1].SetGeometryData(b, GeometrySubtypeBoundary)) return false;
  return DoTangentAtEdgeIsSatisfiedQuery(m_operands[0], m_operands[1], satisfied, tangent);
}

// Turns a solver answer into a firm verdict, tangent or not tangent. When the query fails, verdict
// and radius keep their former values; when it answers "not tangent", radius alone is left as it
// was.
bool RelationQuery::TangentDecides(const GeometryData& a, const GeometryData& b,
                                   double tangentRadius, TAEGeomResult& verdict, double& radius,
                                   const std::vector<double>* helpParameters) {
  bool tangent = false;
  std::vector<double> help;
  // Copied because the query takes a pointer it may write through, while the caller's vector is
  // const.
  if (helpParameters != nullptr) help = *helpParameters;
  if (!DoTangentIsSatisfiedQuery(a, b, tangent, helpParameters != nullptr ? &help : nullptr))
    return false;
  verdict = tangent ? TAEGeomResultTangent : TAEGeomResultNotTangent;
  if (tangent) radius = tangentRadius;
  return true;
}

// Settles a pair by kind. True with an undecided verdict means the cheap tests found no proof of
// tangency; false means the pair of kinds is not covered or the solver query failed. On a tangent
// verdict, radius sets the angular tolerance of the later smoothness test, and cone asks for a
// tolerance worked out per edge instead.
bool RelationQuery::DoTangentAtEdgeGeometricTests(GeometryData& first, GeometryData& second,
                                                  TAEGeomResult& verdict, double& radius,
                                                  bool& cone) {
  radius = 0.0;
  cone = false;
  verdict = TAEGeomResultUndecided;
  // The cases below are written once per pair, with the kind of lower enumeration value outside,
  // so they depend on the order of those values. Equal kinds keep the order given.
  const bool firstLower = GetEffectiveGType(first) <= GetEffectiveGType(second);
  GeometryData& lower = firstLower ? first : second;
  GeometryData& higher = firstLower ? second : first;
  const int low = GetEffectiveGType(lower), high = GetEffectiveGType(higher);
  // Testing the lower kind is enough for the upper limit too: a higher kind beyond it matches no
  // inner case and returns false there.
  if (low == 0 || low > DimSysGTypeEllipse) return false;
  // A cone has no single radius, so radius stays 0 and the cone flag is raised on tangency
  // instead.
  const auto coneRule = [&]() {
    if (!TangentDecides(lower, higher, 0.0, verdict, radius)) return false;
    cone = verdict == TAEGeomResultTangent;
    return true;
  };
  // A torus may carry a negative major radius, so distances are compared with its absolute value.
  const double absMajor = std::fabs(higher.radius);
  switch (low) {
    case DimSysGTypeLine:
      switch (high) {
        case DimSysGTypeCircle:
          // A line that misses the circle's radius cannot be tangent, which gives a firm "not
          // tangent" without the solver. A line that matches it is still put to the solver.
          if (!IsLineAtCircleRadius(lower.point, lower.direction, higher.point, higher.direction,
                                    higher.radius)) {
            verdict = TAEGeomResultNotTangent;
            return true;
          }
          return TangentDecides(lower, higher, higher.radius, verdict, radius);
        case DimSysGTypeSplineCurve:
          // The curve helpers receive the operands in their original order, with firstLower
          // telling them which one is the lower kind.
          return DoTangentLineSplineTests(first, second, firstLower, verdict, radius);
        case DimSysGTypeEllipse:
          return DoTangentLineEllipseTests(first, second, firstLower, verdict, radius);
        default:
          return false;
      }
    case DimSysGTypeCircle:
      switch (high) {
        case DimSysGTypeCircle:
          return DoTangentCircleCircleTests(lower, higher, verdict, radius);
        case DimSysGTypeSplineCurve:
          return DoTangentCircleSplineTests(first, second, firstLower, verdict, radius);
        case DimSysGTypeEllipse:
          return DoTangentCircleEllipseTests(first, second, firstLower, verdict, radius);
        default:
          return false;
      }
    case DimSysGTypePlane:
      switch (high) {
        case DimSysGTypeCylinder:
          // The plane's direction is its normal, so a tangent cylinder must have its axis
          // perpendicular to it.
          if (!Dir::IsPerpendicular(higher.direction, lower.direction)) {
            verdict = TAEGeomResultNotTangent;
            return true;
          }
          return TangentDecides(lower, higher, higher.radius, verdict, radius);
        case DimSysGTypeSphere:
          // A plane and a sphere touch at a single point, which gives no common edge to be smooth
          // along.
          return true;
        case DimSysGTypeTorus:
          // The plane touches the torus along a whole circle when it is square to the axis and
          // lies one minor radius from the centre. With minor radius 2 and the centre 2 away from
          // the plane, the verdict is tangent with radius 2.
          if (!Dir::IsParallel(higher.direction, lower.direction)) return true;
          if (!DoubleEqual(DistancePointToPlane(higher.point, lower.point, lower.direction),
                           higher.minorRadius))
            return true;
          verdict = TAEGeomResultTangent;
          radius = higher.minorRadius;
          return true;
        case DimSysGTypeCone:
          return coneRule();
        default:
          return false;
      }
    case DimSysGTypeCylinder:
      switch (high) {
        case DimSysGTypeCylinder:
          if (!Dir::IsParallel(lower.direction, higher.direction)) return true;
          return TangentDecides(lower, higher, std::min(lower.radius, higher.radius), verdict,
                                radius);
        case DimSysGTypeSphere:
          // A cylinder capped by a sphere: with equal radii and the centre on the axis they touch
          // along a full circle, so no solver call is needed.
          if (!DoubleEqual(lower.radius, higher.radius)) return true;
          if (!IsPointOnLine(higher.point, lower.point, lower.direction)) return true;
          verdict = TAEGeomResultTangent;
          radius = lower.radius;
          return true;
        case DimSysGTypeTorus:
          if (Dir::IsParallel(lower.direction, higher.direction)) {
            // Parallel axes that intersect are the same line, so past this test the cylinder and
            // torus are coaxial.
            if (!DoLinesIntersect(lower.point, lower.direction, higher.point, higher.direction))
              return true;
            double d = lower.radius - higher.radius;
            // A ring torus of major 10 and minor 3 touches a coaxial cylinder at radius 13 outside
            // and 7 inside; the differences 3 and -3 both become 3. When the major radius is below
            // the minor one the sign is kept: major -2, minor 3 and a cylinder of radius 1 give 1
            // + 2 = 3, again tangent.
            if (higher.radius >= higher.minorRadius) d = std::fabs(d);
            if (!(std::fabs(d - higher.minorRadius) < LooseTolerance)) return true;
            verdict = TAEGeomResultTangent;
            radius = higher.minorRadius;
            return true;
          }
          // Otherwise this is a straight pipe running into a bend: equal tube radii, and the
          // cylinder's axis tangent to the torus's centre circle.
          if (!DoubleEqual(lower.radius, higher.minorRadius)) return true;
          if (!IsLineTangentToCircle(lower.point, lower.direction, higher.point, higher.direction,
                                     absMajor))
            return true;
          verdict = TAEGeomResultTangent;
          radius = absMajor;
          return true;
        case DimSysGTypeCone:
          return coneRule();
        default:
          return false;
      }
    case DimSysGTypeSphere:
      switch (high) {
        case DimSysGTypeSphere:
          return true;
        case DimSysGTypeTorus:
          // A ball end on a bent tube: the sphere has the tube's radius and its centre lies on the
          // torus's centre circle. With major 5, minor 2 and a sphere of radius 2 centred 5 from
          // the torus centre in its plane, the radius is min(2, 5) = 2.
          if (DoubleEqual(lower.radius, higher.minorRadius) &&
              IsPointOnPlane(lower.point, higher.point, higher.direction) &&
              std::fabs(Vec::DistanceTo(lower.point, higher.point) - absMajor) < LooseTolerance) {
            verdict = TAEGeomResultTangent;
            radius = std::min(lower.radius, absMajor);
            return true;
          }
          if (!IsPointOnLine(lower.point, higher.point, higher.direction)) return true;
          return TangentDecides(lower, higher, std::min(lower.radius, higher.minorRadius),
                                verdict, radius);
        case DimSysGTypeCone:
          // A sphere centred off the cone's axis cannot touch it along a full circle, so the pair
          // is left undecided.
          if (!IsPointOnLine(lower.point, higher.point, higher.direction)) return true;
          return TangentDecides(lower, higher, lower.radius, verdict, radius);
        default:
          return false;
      }
    case DimSysGTypeSplineCurve:
      switch (high) {
        case DimSysGTypeSplineCurve:
          return DoTangentSplineSplineTests(first, second, verdict, radius);
        case DimSysGTypeEllipse:
          return DoTangentSplineEllipseTests(first, second, firstLower, verdict, radius);
        default:
          return false;
      }
    case DimSysGTypeTorus:
      switch (high) {
        case DimSysGTypeTorus: {
          if (AreLinesCoincident(lower.point, lower.direction, higher.point, higher.direction))
            return TangentDecides(lower, higher, std::min(lower.minorRadius, higher.minorRadius),
                                  verdict, radius);
          // Two tubes that are not coaxial join smoothly when they are equally thick and their
          // centre circles are tangent, so the solver is asked about the circles rather than the
          // surfaces.
          if (!DoubleEqual(lower.minorRadius, higher.minorRadius)) return true;
          // The records belong to the caller and may be m_operands, so the changed setting must be
          // undone. It is put back before the result is looked at, which covers a failed query
          // too.
          const DimSysDimensionTo keptLower = lower.dimensionTo, keptHigher = higher.dimensionTo;
          lower.dimensionTo = kDimensionToCentreCircle;
          higher.dimensionTo = kDimensionToCentreCircle;
          bool tangent = false;
          const bool result = DoTangentIsSatisfiedQuery(lower, higher, tangent, nullptr);
          lower.dimensionTo = keptLower;
          higher.dimensionTo = keptHigher;
          if (!result) return false;
          // A negative answer about the centre circles leaves the verdict undecided rather than
          // "not tangent".
          if (tangent) {
            verdict = TAEGeomResultTangent;
            radius = std::min(std::fabs(lower.radius), absMajor);
          }
          return true;
        }
        case DimSysGTypeCone:
          if (!AreLinesCoincident(lower.point, lower.direction, higher.point, higher.direction))
            return true;
          return TangentDecides(lower, higher, lower.minorRadius, verdict, radius);
        default:
          return false;
      }
    case DimSysGTypeCone:
      if (high == DimSysGTypeCone) return coneRule();
      return false;
    case DimSysGTypeEllipse:
      if (high == DimSysGTypeEllipse)
        return DoTangentEllipseEllipseTests(first, second, verdict, radius);
      return false;
    default:
      return false;
  }
}

bool RelationQuery::DoTangentCircleCircleTests(const GeometryData& c1, const GeometryData& c2,
                                               TAEGeomResult& verdict, double& radius) {
  // Circles in different planes, or at a distance matching neither kind of contact, stay
  // undecided. Radii 5 and 2 pass at a centre distance of 7 (outside) or 3 (inside). Equal circles
  // on one centre pass as well, since 0 equals |r - r|, and the solver then decides.
  if (!Dir::IsParallel(c1.direction, c2.direction)) return true;
  if (!DoubleEqual(Vec::Dot(c1.direction, c1.point), Vec::Dot(c1.direction, c2.point)))
    return true;
  const double d = Vec::DistanceTo(c1.point, c2.point);
  if (!DoubleEqual(d, c1.radius + c2.radius) &&
      !DoubleEqual(d, std::fabs(c1.radius - c2.radius)))
    return true;
  return TangentDecides(c1, c2, std::min(c1.radius, c2.radius), verdict, radius);
}

bool RelationQuery::IsLineAtCircleRadius(const Vec& linePoint, const Dir& lineDirection,
                                         const Vec& centre, const Dir& normal, double radius) {
  // The cross product lies in the circle's plane, square to the line, so the projection is the
  // line's offset from the centre within that plane. A line along x through (0, 3, 0) with normal
  // z and centre at the origin gives 3. An offset along the normal does not count; the solver
  // query after a match has the last word.
  const Dir across = Dir::FromVec(Vec::Cross(normal, lineDirection));
  return DoubleEqual(std::fabs(Vec::Dot(centre - linePoint, across)), radius);
}

bool RelationQuery::HasSmoothLinearOrCircularEdge(const GeometryData& a, const GeometryData& b,
                                                  const std::vector<int32_t>& edges,
                                                  const std::vector<int32_t>& classes,
                                                  double radius, bool cone) {
  LXUtils& lx = m_interaction->GetLXUtils();
  for (size_t i = 0; i < edges.size() && i < classes.size(); ++i) {
    // Edges of other classes can be in the list next to a straight or circular one, and are passed
    // over here.
    if (classes[i] != LX_CLASS_line && classes[i] != LX_CLASS_circle) continue;
    const double tolerance =
        cone ? ComputeSmoothConeEdgeTolerance(a, b, edges[i]) : AngularTolerance(radius);
    // A loose match on one edge settles the question, so later edges are not measured.
    if (lx.EdgeIsSmooth(edges[i], tolerance)) return true;
  }
  return false;
}

// The radius of a cone changes along its axis, so the mean distance of the edge's vertices from
// the axis is used instead. Vertices at distances 4 and 6 give 5, hence LooseTolerance / 5 or
// TightTolerance if that is larger. Between two cones the smaller distance counts, which gives the
// wider angle.
double RelationQuery::ComputeSmoothConeEdgeTolerance(const GeometryData& a, const GeometryData& b,
                                                     int32_t edge) {
  std::vector<Vec> positions;
  m_interaction->GetLXUtils().EdgeAskVertexPositions(edge, positions);
  // An edge that yields no vertex positions offers no distance to scale by, so the tight tolerance
  // applies.
  if (positions.empty()) return TightTolerance;
  const bool coneA = GetEffectiveGType(a) == DimSysGTypeCone;
  const bool coneB = GetEffectiveGType(b) == DimSysGTypeCone;
  double d = 0.0;
  if (coneA && coneB)
    d = std::min(ComputeAverageDistanceToLine(a.point, a.direction, positions),
                 ComputeAverageDistanceToLine(b.point, b.direction, positions));
  else if (coneA || coneB)
    d = coneA ? ComputeAverageDistanceToLine(a.point, a.direction, positions)
              : ComputeAverageDistanceToLine(b.point, b.direction, positions);
  else
    Assertions::Check(false, "RelationQuery: cone tolerance without a cone");
  return d > 0.0 ? std::max(TightTolerance, LooseTolerance / d) : TightTolerance;
}

double RelationQuery::ComputeAverageDistanceToLine(const Vec& point, const Dir& direction,
                                                   const std::vector<Vec>& points) {
  // Avoids dividing by zero; the cone tolerance treats a distance of 0 as TightTolerance.
  if (points.empty()) return 0.0;
  double sum = 0.0;
  for (const Vec& p : points) sum += DistancePointToLine(p, point, direction);
  return sum / static_cast<double>(points.size());
}

}  // namespace ZEMUNIT015
