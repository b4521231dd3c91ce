// Tangency at an edge of profile and sketch curves with an ellipse or a b-curve: the tangent
// lines of the two curves are compared where they touch (a b-curve's ends, or where the curves
// cross at a vertex of either edge), and the solver confirms what it can model.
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

namespace ZEMUNIT015 {

namespace {

// A point, its unit tangent and the curvature there.
struct CurvePoint {
  Vec point;
  Dir tangent;
  // Zero stands for no radius: the helpers below take a radius only from a curvature above zero,
  // so a straight stretch never leads to a division by zero.
  double curvature = 0.0;
};

// Point and curvature go straight into out, while the tangent is set only on success. A false
// return therefore leaves a partly filled record, which the callers drop by skipping that contact.
bool Evaluate(const GeometryData& curve, double t, CurvePoint& out) {
  Vec derivative;
  if (!curve.GetCurveDataAtParameter(t, &out.point, &derivative, &out.curvature)) return false;
  out.tangent = Dir::FromVec(derivative);
  return true;
}

// Asks for the first or last parameter directly, so a caller can test a b-curve's ends without
// knowing its interval. As with Evaluate, out is complete only when the return is true.
bool EvaluateEnd(const GeometryData& curve, bool atStart, CurvePoint& out) {
  Vec derivative;
  const bool ok = atStart ? curve.GetCurveDataAtFirstParameter(&out.point, &derivative,
                                                               &out.curvature, nullptr)
                          : curve.GetCurveDataAtLastParameter(&out.point, &derivative,
                                                              &out.curvature, nullptr);
  if (ok) out.tangent = Dir::FromVec(derivative);
  return ok;
}

// Within the linear tolerance in each coordinate; a difference of exactly it fails.
bool PointsAgree(const Vec& a, const Vec& b) {
  // Each coordinate is tested on its own, so this is a cube and not a sphere. Points 0.9
  // tolerances apart in both x and y agree, although their distance is about 1.27 tolerances.
  return std::fabs(a.x - b.x) < LooseTolerance && std::fabs(a.y - b.y) < LooseTolerance &&
         std::fabs(a.z - b.z) < LooseTolerance;
}

// The smaller positive radius of curvature; the radius stays when neither curvature is positive.
void SmallerPositiveRadius(double k1, double k2, double& radius) {
  // Curvatures 2 and 4 give 0.5 first and then 0.25, the tighter bend. With 0 and 4 the second
  // branch gives 0.25. With 0 and 0 nothing is written, so the caller's earlier value stands.
  if (k1 > 0.0) {
    radius = 1.0 / k1;
    if (k2 > 0.0 && 1.0 / k2 < radius) radius = 1.0 / k2;
  } else if (k2 > 0.0) {
    radius = 1.0 / k2;
  }
}

// The circle's radius, or the curve's radius of curvature where that is smaller.
double ReducedRadius(double circleRadius, double curvature) {
  // For a circle of radius 10, curvature 0.2 gives 5, while curvature 0.05 would give 20 and so
  // the 10 is kept. The test for a positive curvature must come first, as it guards the division.
  if (curvature > 0.0 && 1.0 / curvature < circleRadius) return 1.0 / curvature;
  return circleRadius;
}

}  // namespace

// Gate of all the tangent tests below. When either entity fails it, they return false with the
// verdict already set to not tangent and the radius untouched.
bool RelationQuery::BothProfileOrSketchEntities(const GeometryData& a, const GeometryData& b) {
  return m_interaction->IsProfileOrSketchEntity(a.tag) &&
         m_interaction->IsProfileOrSketchEntity(b.tag);
}

// Gathers the places where a contact between the two edges may count. Positions are appended, not
// replaced, so the caller passes an empty vector. Edges without vertices add nothing, and then no
// contact can be found.
bool RelationQuery::GetVertexPositions(const GeometryData& a, const GeometryData& b,
                                       std::vector<Vec>& positions) {
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int32_t> taken;
  for (const GeometryData* record : {&a, &b}) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(record->tag, vertices);
    for (int32_t vertex : vertices) {
      // A vertex shared by both edges is listed by each of them. Without this check it would enter
      // twice and every contact there would be examined twice. Tags are compared, not places, so
      // two separate vertices at one position both stay.
      if (vertex == 0 || std::find(taken.begin(), taken.end(), vertex) != taken.end()) continue;
      taken.push_back(vertex);
      Vec position;
      if (lx.GetAnalyticData(vertex, nullptr, nullptr, &position, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr) == LX_CLASS_point)
        positions.push_back(position);
    }
  }
  return true;
}

// Fills three parallel vectors: entry i of positions, onA and onB describes one contact, as a
// point and as its parameter on either curve. Entries must be pushed together. The tests below go
// by the vectors and not by the return value, so a failure here reads as no contact.
bool RelationQuery::FindVertexIntersections(const GeometryData& a, const GeometryData& b,
                                            std::vector<Vec>& positions, std::vector<double>& onA,
                                            std::vector<double>& onB) {
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<Vec> vertexPositions;
  GetVertexPositions(a, b, vertexPositions);
  const int32_t curveA = lx.EntityAskGeometry(a.tag), curveB = lx.EntityAskGeometry(b.tag);
  // The intervals limit the intersection to the stretch of each curve that its edge covers;
  // crossings of the underlying curves beyond the edges do not count.
  double intervalA[2], intervalB[2];
  if (curveA == 0 || curveB == 0 || !lx.EdgeFindInterval(a.tag, intervalA) ||
      !lx.EdgeFindInterval(b.tag, intervalB))
    return false;
  std::vector<Vec> crossings;
  if (!lx.CurveIntersectCurve(curveA, curveB, intervalA, intervalB, 0, &crossings, nullptr,
                              nullptr))
    return false;
  // A crossing counts only where a vertex of either edge lies, so one in the middle of both edges
  // is dropped.
  for (const Vec& crossing : crossings)
    for (const Vec& vertex : vertexPositions) {
      if (!PointsAgree(crossing, vertex)) continue;
      double tA = 0.0, tB = 0.0;
      // Both parameters are taken at the vertex rather than at the crossing, so they belong to the
      // very point stored in positions. They can differ slightly from the parameters of the
      // crossing itself.
      lx.CurveParameteriseVector(curveA, vertex, &tA, nullptr);
      lx.CurveParameteriseVector(curveB, vertex, &tB, nullptr);
      positions.push_back(vertex);
      onA.push_back(tA);
      onB.push_back(tB);
    }
  return true;
}

// Decided by geometry alone, without the solver. Only the b-curve's two ends are tried, so a line
// that touches it in between is not reported. The radius is written only for a tangent end with
// positive curvature.
bool RelationQuery::DoTangentLineSplineTests(const GeometryData& a, const GeometryData& b,
                                             bool lineFirst, TAEGeomResult& verdict,
                                             double& radius) {
  verdict = TAEGeomResultNotTangent;
  if (!BothProfileOrSketchEntities(a, b)) return false;
  const GeometryData& line = lineFirst ? a : b;
  const GeometryData& spline = lineFirst ? b : a;
  for (bool atStart : {true, false}) {
    CurvePoint end;
    // Both conditions are needed: a parallel tangent alone would accept an end lying beside the
    // line. The line goes in as point and direction only, so the extent of its edge plays no part.
    if (EvaluateEnd(spline, atStart, end) && IsPointOnLine(end.point, line.point, line.direction) &&
        Dir::IsParallel(line.direction, end.tangent)) {
      if (end.curvature > 0.0) radius = 1.0 / end.curvature;
      verdict = TAEGeomResultTangent;
      return true;
    }
  }
  return true;
}

// A two-stage test: each end of the b-curve must first pass the check against the circle, and only
// then is the solver asked to confirm.
bool RelationQuery::DoTangentCircleSplineTests(const GeometryData& a, const GeometryData& b,
                                               bool circleFirst, TAEGeomResult& verdict,
                                               double& radius) {
  verdict = TAEGeomResultNotTangent;
  if (!BothProfileOrSketchEntities(a, b)) return false;
  const GeometryData& circle = circleFirst ? a : b;
  const GeometryData& spline = circleFirst ? b : a;
  bool result = true, tangent = false;
  double curvature = 0.0;
  for (bool atStart : {true, false}) {
    // Leaving before the next end is evaluated keeps curvature and result at the values of the
    // confirmed end. Otherwise the radius would be worked out from the wrong end.
    if (tangent) break;
    CurvePoint end;
    if (!EvaluateEnd(spline, atStart, end)) continue;
    curvature = end.curvature;
    // Cheap filter in front of the solver: an end whose tangent line does not fit the circle is
    // skipped and leaves result as it was.
    if (!IsLineAtCircleRadius(end.point, end.tangent, circle.point, circle.direction,
                              circle.radius))
      continue;
    // The solver takes the b-curve as its tangent line there.
    const GeometryData tangentLine = GeometryData::CreateLine(end.point, end.tangent);
    result = DoTangentIsSatisfiedQuery(tangentLine, circle, tangent, nullptr);
  }
  if (!result) return false;
  if (tangent) {
    radius = ReducedRadius(circle.radius, curvature);
    verdict = TAEGeomResultTangent;
  }
  return result;
}

// Contacts come from the vertices, the ellipse supplies its tangent there, and the solver has the
// last word. A true return with a not tangent verdict means the question was answered with no.
bool RelationQuery::DoTangentLineEllipseTests(const GeometryData& a, const GeometryData& b,
                                              bool lineFirst, TAEGeomResult& verdict,
                                              double& radius) {
  verdict = TAEGeomResultNotTangent;
  if (!BothProfileOrSketchEntities(a, b)) return false;
  const GeometryData& line = lineFirst ? a : b;
  const GeometryData& ellipse = lineFirst ? b : a;
  bool result = true;
  std::vector<Vec> positions;
  std::vector<double> onLine, onEllipse;
  FindVertexIntersections(line, ellipse, positions, onLine, onEllipse);
  // The verdict is part of the loop condition, so the first confirmed contact ends the search and
  // its curvature supplies the radius.
  for (size_t i = 0; i < positions.size() && verdict == TAEGeomResultNotTangent; ++i) {
    CurvePoint at;
    if (!Evaluate(ellipse, onEllipse[i], at)) continue;
    // The tangent at the contact must be the given line itself. This spares the solver contacts
    // where the line merely cuts through the ellipse.
    if (!GeometryData::AreGeometriesIdentical(GeometryData::CreateLine(at.point, at.tangent),
                                              line))
      continue;
    // The ellipse's parameter at this contact goes along with the query, tying it to the contact
    // under examination. The line contributes no value; two ellipses contribute one each.
    std::vector<double> help = {onEllipse[i]};
    bool tangent = false;
    result = DoTangentIsSatisfiedQuery(line, ellipse, tangent, &help);
    // A failed query does not end the search. Result holds the outcome of the latest query, so a
    // later success replaces the failure, while a failure on the last query is what the caller
    // gets.
    if (!result) continue;
    if (tangent) {
      verdict = TAEGeomResultTangent;
      if (at.curvature > 0.0) radius = 1.0 / at.curvature;
    }
  }
  return result;
}

bool RelationQuery::DoTangentCircleEllipseTests(const GeometryData& a, const GeometryData& b,
                                                bool circleFirst, TAEGeomResult& verdict,
                                                double& radius) {
  verdict = TAEGeomResultNotTangent;
  if (!BothProfileOrSketchEntities(a, b)) return false;
  const GeometryData& circle = circleFirst ? a : b;
  const GeometryData& ellipse = circleFirst ? b : a;
  bool result = true;
  std::vector<Vec> positions;
  std::vector<double> onCircle, onEllipse;
  FindVertexIntersections(circle, ellipse, positions, onCircle, onEllipse);
  for (size_t i = 0; i < positions.size() && verdict == TAEGeomResultNotTangent; ++i) {
    CurvePoint at;
    if (!Evaluate(ellipse, onEllipse[i], at)) continue;
    // Here the filter is the circle's radius check, as for a b-curve's end, since a circle has no
    // single line to compare with.
    if (!IsLineAtCircleRadius(at.point, at.tangent, circle.point, circle.direction,
                              circle.radius))
      continue;
    std::vector<double> help = {onEllipse[i]};
    bool tangent = false;
    // The ellipse is passed first whatever circleFirst says, and help holds its parameter only.
    result = DoTangentIsSatisfiedQuery(ellipse, circle, tangent, &help);
    if (!result) continue;
    if (tangent) {
      radius = ReducedRadius(circle.radius, at.curvature);
      verdict = TAEGeomResultTangent;
    }
  }
  return result;
}

// Both curves are of one kind, so no order flag is needed. Each is evaluated at its own parameter
// for the contact and the two tangent lines are compared before the solver is asked.
bool RelationQuery::DoTangentEllipseEllipseTests(const GeometryData& a, const GeometryData& b,
                                                 TAEGeomResult& verdict, double& radius) {
  verdict = TAEGeomResultNotTangent;
  if (!BothProfileOrSketchEntities(a, b)) return false;
  bool result = true;
  std::vector<Vec> positions;
  std::vector<double> onA, onB;
  FindVertexIntersections(a, b, positions, onA, onB);
  for (size_t i = 0; i < positions.size() && verdict == TAEGeomResultNotTangent; ++i) {
    CurvePoint atA, atB;
    // The && stops at the first failure, so atB may be unfilled when the check fails. The contact
    // is then skipped.
    if (!Assertions::Check(Evaluate(a, onA[i], atA) && Evaluate(b, onB[i], atB),
                           "RelationQuery: ellipse not evaluated at its contact"))
      continue;
    if (!GeometryData::AreGeometriesIdentical(GeometryData::CreateLine(atA.point, atA.tangent),
                                              GeometryData::CreateLine(atB.point, atB.tangent)))
      continue;
    // The order of the values follows the order of the operands in the query: a first, then b.
    std::vector<double> help = {onA[i], onB[i]};
    bool tangent = false;
    result = DoTangentIsSatisfiedQuery(a, b, tangent, &help);
    if (!result) continue;
    if (tangent) {
      SmallerPositiveRadius(atA.curvature, atB.curvature, radius);
      verdict = TAEGeomResultTangent;
    }
  }
  return result;
}

// No solver query here: agreement of point and tangent decides. The return is false only when the
// entities fail the gate.
bool RelationQuery::DoTangentSplineEllipseTests(const GeometryData& a, const GeometryData& b,
                                                bool splineFirst, TAEGeomResult& verdict,
                                                double& radius) {
  verdict = TAEGeomResultNotTangent;
  if (!BothProfileOrSketchEntities(a, b)) return false;
  const GeometryData& spline = splineFirst ? a : b;
  const GeometryData& ellipse = splineFirst ? b : a;
  std::vector<Vec> positions;
  std::vector<double> onSpline, onEllipse;
  FindVertexIntersections(spline, ellipse, positions, onSpline, onEllipse);
  // Every contact is examined: the last one decides.
  for (size_t i = 0; i < positions.size(); ++i) {
    CurvePoint atSpline, atEllipse;
    if (!Assertions::Check(Evaluate(spline, onSpline[i], atSpline) &&
                               Evaluate(ellipse, onEllipse[i], atEllipse),
                           "RelationQuery: curve not evaluated at its contact"))
      continue;
    // The points are compared again because each curve was evaluated at the parameter found for
    // the vertex, and the vertex need only lie within tolerance of the curves.
    if (PointsAgree(atSpline.point, atEllipse.point) &&
        Dir::IsParallel(atSpline.tangent, atEllipse.tangent)) {
      SmallerPositiveRadius(atSpline.curvature, atEllipse.curvature, radius);
      verdict = TAEGeomResultTangent;
    } else {
      verdict = TAEGeomResultNotTangent;
    }
  }
  return true;
}

// Compares up to four pairs of ends, by point and tangent and without the solver. Contacts away
// from the ends are not looked for.
bool RelationQuery::DoTangentSplineSplineTests(const GeometryData& a, const GeometryData& b,
                                               TAEGeomResult& verdict, double& radius) {
  verdict = TAEGeomResultNotTangent;
  if (!BothProfileOrSketchEntities(a, b)) return false;
  const auto ends = [](const GeometryData& curve) {
    std::vector<CurvePoint> out;
    for (bool atStart : {true, false}) {
      CurvePoint end;
      // An end that cannot be evaluated is left out, so either list may hold fewer than two
      // entries, and an empty one yields not tangent.
      if (EvaluateEnd(curve, atStart, end)) out.push_back(end);
    }
    return out;
  };
  const std::vector<CurvePoint> endsA = ends(a), endsB = ends(b);
  for (const CurvePoint& endA : endsA)
    for (const CurvePoint& endB : endsB) {
      // Stops both loops once a pair has matched, so the radius of the first matching pair is
      // kept.
      if (verdict != TAEGeomResultNotTangent) return true;
      if (PointsAgree(endA.point, endB.point) && Dir::IsParallel(endA.tangent, endB.tangent)) {
        SmallerPositiveRadius(endA.curvature, endB.curvature, radius);
        verdict = TAEGeomResultTangent;
      }
    }
  return true;
}

}  // namespace ZEMUNIT015
