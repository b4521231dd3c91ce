// The quality checks a recognised chamfer must pass before it joins a chain, and the check of
// whole chains that some under of a face chamfer reaches far enough beyond it.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "finders/chamfers/ChamferChainFinder.h"
#include "finders/chamfers/ChamferFinder.h"
#include "foundation/Dir.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// A full turn in circle parameters; it stands for the length of whole circles and of periodic
// faces.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// At least the bound, equality within the tolerance included.
bool NotBelow(double value, double bound, double tolerance = LooseTolerance) {
  return value > bound || DoubleEqual(value, bound, tolerance);
}

// Zero stands for no entity, so callers can pass the result of a failed creation without testing
// it first.
void DeleteIfLive(LXUtils& lx, int32_t entity) {
  if (entity != 0 && lx.EntityIs(entity)) lx.EntityDelete(entity);
}

}  // namespace

// A missing record fails, and a chamfer now being edited passes before any measuring. The other
// records must pass all four checks, which stop at the first failure. Each check returns true for
// the kinds of chamfer it does not cover, so face and edge records can go through the same list.
bool ChamferChainFinder::ApplyQualityThresholdsToCandidateChamfer(
    OperationsManager* operations, ChamferDataUnit* record,
    ChamferChainFinderThresholdOptions& thresholds) {
  if (record == nullptr) return false;
  if (operations != nullptr && operations->IsEntityBeingEditedAsChamfer(record->GetChamferEntity()))
    return true;
  return ThresholdChamferOffsetsAreValid(record, thresholds) &&
         ThresholdChamferAcceptableAngleBetweenUnders(record, thresholds) &&
         ThresholdChamferEdgeFaceRatioIsValid(record, thresholds) &&
         ThresholdChamferUnderLengthRatioIsValid(record, thresholds);
}

bool ChamferChainFinder::ThresholdChamferOffsetsAreValid(
    ChamferDataUnit* record, ChamferChainFinderThresholdOptions& thresholds) {
  if (record->GetChamferType() == ZEM::ChamferTypeVertex) return true;
  double min = 0.0, max = 0.0;
  bool hasMin = false, hasMax = false;
  thresholds.GetOptionalThresholdOffsetRange(min, max, hasMin, hasMax);
  for (double d : record->GetParams()) {
    if (hasMin && !NotBelow(d, min)) return false;
    // With the arguments swapped, the same helper tests the upper bound: for a range of 1.0 to
    // 3.0, a parameter of 3.0 passes and 3.5 fails the whole record.
    if (hasMax && !NotBelow(max, d)) return false;
  }
  return true;
}

bool ChamferChainFinder::ThresholdChamferAcceptableAngleBetweenUnders(
    ChamferDataUnit* record, ChamferChainFinderThresholdOptions& thresholds) {
  std::vector<int32_t> unders;
  // An angle needs exactly two unders; with another count there is nothing to compare and the
  // record passes.
  if (record->GetFlatUnders(unders) != 2) return true;
  double angle = 0.0;
  bool computed = false;
  if (record->GetChamferEntityType() == ChamferDataUnit::ChamferEntityTypeFace)
    computed = ThresholdAngleBetweenTwoPlanarUnders(unders[0], unders[1], angle);
  else if (record->GetChamferEntityType() == ChamferDataUnit::ChamferEntityTypeEdge)
    computed = ThresholdAngleBetweenTwoLinearUnders(unders[0], unders[1], angle);
  // Unders that are not both planar leave the angle unknown, which counts as a pass and not as a
  // rejection.
  if (!computed) return true;
  double min = 0.0, max = 0.0;
  bool hasMin = false, hasMax = false;
  thresholds.GetOptionalThresholdUnderAngleRange(min, max, hasMin, hasMax);
  // Angles are compared with the tight tolerance, not the loose default that NotBelow uses for
  // lengths and ratios.
  if (hasMin && !NotBelow(angle, min, TightTolerance)) return false;
  if (hasMax && !DoubleEqual(angle, max, TightTolerance) && !(angle < max)) return false;
  return true;
}

// Measures between the two face normals, not across the material between the faces, so range
// bounds must be given in that sense. On a false return the angle is left as it was.
bool ChamferChainFinder::ThresholdAngleBetweenTwoPlanarUnders(int32_t a, int32_t b,
                                                              double& angle) {
  LXUtils lx;
  if (lx.EntityAskGeometryClass(a) != LX_CLASS_plane ||
      lx.EntityAskGeometryClass(b) != LX_CLASS_plane)
    return false;
  Vec pa, pb;
  Dir na, nb;
  lx.FaceEvalMidPointAndNormal(a, pa, na);
  lx.FaceEvalMidPointAndNormal(b, pb, nb);
  angle = AngleBetweenDirs(na, nb);
  return true;
}

bool ChamferChainFinder::ThresholdAngleBetweenTwoLinearUnders(int32_t a, int32_t b,
                                                              double& angle) {
  LXUtils lx;
  Dir da, db;
  lx.GetAnalyticData(a, nullptr, nullptr, nullptr, &da, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  lx.GetAnalyticData(b, nullptr, nullptr, nullptr, &db, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  angle = AngleBetweenDirs(da, db);
  return true;
}

// Compares the mean length of the two under edges with the length of the chamfer face, all taken
// as parameter lengths on one curve. With a minimum of 0.9 and a face length of 10, edges of 8 and
// 10 give 0.9 and pass, while 7 and 10 give 0.85 and fail. A failed measurement rejects the
// record.
bool ChamferChainFinder::ThresholdChamferEdgeFaceRatioIsValid(
    ChamferDataUnit* record, ChamferChainFinderThresholdOptions& thresholds) {
  if (record->GetChamferEntityType() != ChamferDataUnit::ChamferEntityTypeFace ||
      record->GetChamferType() == ZEM::ChamferTypeVertex ||
      !thresholds.GetEdgeFaceRatioThresholdShouldApply())
    return true;
  std::vector<int32_t> unders;
  record->GetFlatUnders(unders);
  // Padding with zeros makes both indexes valid below; the vertex count reads a zero as no under.
  unders.resize(std::max<size_t>(unders.size(), 2), 0);
  bool notNeeded = false;
  double length1 = 0.0, length2 = 0.0, faceLength = 0.0;
  if (!ThresholdChamferGetChamferFaceEdgeUse(record->GetChamferEntity(), unders[0], unders[1],
                                             notNeeded, length1, length2, faceLength))
    return false;
  if (notNeeded || !(faceLength > 0.0)) return true;
  return NotBelow((length1 + length2) / 2.0 / faceLength,
                  thresholds.GetEdgeFaceRatioThresholdMinimumValue());
}

// Gets three comparable lengths by mapping the under edges and the face's boundary onto one
// intersection curve. True with notNeeded set means that the lengths were not filled in; false
// means that they could not be measured.
bool ChamferChainFinder::ThresholdChamferGetChamferFaceEdgeUse(int32_t face, int32_t under1,
                                                               int32_t under2, bool& notNeeded,
                                                               double& length1, double& length2,
                                                               double& faceLength) {
  LXUtils lx;
  std::vector<int32_t> vertices, common1, common2;
  lx.FaceAskVertices(face, vertices);
  const size_t n = vertices.size();
  const size_t c1 = under1 != 0 ? static_cast<size_t>(lx.FacesAskCommonVertices(face, under1, common1)) : 0;
  const size_t c2 = under2 != 0 ? static_cast<size_t>(lx.FacesAskCommonVertices(face, under2, common2)) : 0;
  // When the shared vertices add up to all of the face's vertices, the under edges already span
  // it: a four-sided face with two vertices on each under gives 2 + 2 = 4. A face without
  // vertices, or sharing none with its unders, also skips the measuring.
  if (n == 0 || (c1 == 0 && c2 == 0) || c1 + c2 == n) {
    notNeeded = true;
    return true;
  }
  std::pair<double, double> bounds;
  int32_t status = 0;
  const int32_t curve =
      ChamferFinder::ChamferGetUnderIntersectionCurve(face, {under1, under2}, bounds, status);
  // The outcome is held in a variable instead of being returned at once, so that the temporary
  // curve is deleted on failure as well.
  bool computed = false;
  if (status == 0 && curve != 0) {
    std::vector<int32_t> edges1, edges2;
    lx.FaceFindEdgesCommon(face, under1, edges1);
    lx.FaceFindEdgesCommon(face, under2, edges2);
    computed = ThresholdChamferGetEdgeParamLength(edges1, curve, length1) &&
               ThresholdChamferGetEdgeParamLength(edges2, curve, length2) &&
               ThresholdChamferGetFaceParamLength(face, curve, faceLength);
  }
  DeleteIfLive(lx, curve);
  return computed && length1 != 0.0 && length2 != 0.0 && faceLength != 0.0;
}

// Turns each edge into parameter intervals on the curve, then merges them before summing, so that
// stretches covered twice count once: [0, 4] and [3, 6] give 6, not 7. Only a ring that is not a
// circle makes the result false; an edge that cannot be evaluated or mapped adds nothing.
bool ChamferChainFinder::ThresholdChamferGetEdgeParamLength(std::vector<int32_t>& edges,
                                                            int32_t curve, double& length) {
  LXUtils lx;
  bool ok = true;
  std::vector<std::pair<double, double>> intervals;
  for (int32_t edge : edges) {
    if (lx.EdgeAskVertexCount(edge) != 2) {
      // A ring: a whole circle covers the whole interval, anything else cannot be measured.
      if (lx.EntityAskGeometryClass(edge) == LX_CLASS_circle)
        intervals.emplace_back(0.0, kTwoPi);
      else
        ok = false;
      continue;
    }
    Vec start, middle, end;
    if (!lx.EdgeEval(edge, start, middle, end)) continue;
    double t1 = 0.0, tm = 0.0, t2 = 0.0;
    if (lx.CurveRangeLocalVectorMapped(curve, start, &t1) &&
        lx.CurveRangeLocalVectorMapped(curve, middle, &tm) &&
        lx.CurveRangeLocalVectorMapped(curve, end, &t2))
      AddEdgeParameterInterval(curve, t1, tm, t2, intervals);
  }
  ThresholdChamferMergeIntervalRanges(intervals);
  length = 0.0;
  for (const auto& interval : intervals) length += interval.second - interval.first;
  return ok;
}

// Two end parameters alone do not tell which part of the curve an edge covers, so the middle
// point's parameter tm decides. The intervals added may overlap, which is why the caller must
// merge them before summing.
void ChamferChainFinder::AddEdgeParameterInterval(
    int32_t curve, double t1, double tm, double t2,
    std::vector<std::pair<double, double>>& intervals) {
  LXUtils lx;
  double range[2] = {0.0, 0.0};
  lx.CurveAskInterval(curve, range);
  const double lo = range[0];
  const double hi = range[1];
  double a = t1, b = t2;
  if (DoubleEqual(t1, t2))
    std::swap(a, b);
  else if (a > b)
    std::swap(a, b);
  auto notAbove = [](double x, double y) { return x < y || DoubleEqual(x, y); };
  const bool allEqual = DoubleEqual(a, tm) && DoubleEqual(tm, b);
  const bool between = notAbove(a, tm) && notAbove(tm, b);
  switch (lx.EntityAskGeometryClass(curve)) {
    case LX_CLASS_circle:
      // An edge whose three points share one parameter has no extent along the curve.
      if (allEqual) return;
      if (between) {
        intervals.emplace_back(a, b);
      } else {
        // Through the seam.
        intervals.emplace_back(lo, a);
        intervals.emplace_back(b, hi);
      }
      return;
    case LX_CLASS_line:
      if (allEqual) return;
      // On a line the middle may map outside the ends, as with a bowed edge, and the covered
      // stretch then has to reach out to it. Ends at 2 and 5 with the middle at 7 give [2, 5] and
      // [5, 7], which merge to a length of 5.
      if (notAbove(tm, a) && notAbove(tm, b)) {
        intervals.emplace_back(tm, a);
        intervals.emplace_back(tm, b);
      } else if (between) {
        intervals.emplace_back(a, tm);
        intervals.emplace_back(tm, b);
      } else {
        intervals.emplace_back(a, b);
        intervals.emplace_back(b, tm);
      }
      return;
    // Other curve classes add no interval, so a two-vertex edge measures zero on them.
    default:
      return;
  }
}

// Sweeps over the sorted ends while counting open intervals, and closes a merged one when the
// count falls to zero. [0, 2], [2, 5] and [7, 8] become [0, 5] and [7, 8]. The input is replaced
// by sorted, disjoint intervals.
void ChamferChainFinder::ThresholdChamferMergeIntervalRanges(
    std::vector<std::pair<double, double>>& intervals) {
  // Starts (0) sort before ends (1) at one value, so touching intervals join.
  std::vector<std::pair<double, int>> events;
  for (const auto& interval : intervals) {
    // Taking the smaller value as the start accepts reversed pairs and keeps the open count from
    // going negative.
    events.emplace_back(std::min(interval.first, interval.second), 0);
    events.emplace_back(std::max(interval.first, interval.second), 1);
  }
  std::sort(events.begin(), events.end());
  std::vector<std::pair<double, double>> merged;
  int open = 0;
  double start = 0.0;
  for (const auto& event : events) {
    if (event.second == 0) {
      if (open++ == 0) start = event.first;
    } else if (--open == 0) {
      merged.emplace_back(start, event.first);
    }
  }
  intervals = std::move(merged);
}

// The face's length is the stretch of the curve that its loop edges cover together once mapped
// onto it. A face periodic in either direction counts as a full turn without looking at its edges.
bool ChamferChainFinder::ThresholdChamferGetFaceParamLength(int32_t face, int32_t curve,
                                                            double& length) {
  LXUtils lx;
  const std::pair<bool, bool> periodic = lx.FaceIsPeriodic(face);
  if (periodic.first || periodic.second) {
    length = kTwoPi;
    return true;
  }
  std::vector<int32_t> edges;
  ChamferFaceGetExternalLoopEdges(face, edges);
  ThresholdChamferGetEdgeParamLength(edges, curve, length);
  return true;
}

bool ChamferChainFinder::ChamferFaceGetExternalLoopEdges(int32_t face, std::vector<int32_t>& edges) {
  LXUtils lx;
  // The set drops repeated edges; the result is appended, so the caller's vector should start
  // empty.
  std::set<int32_t> loopEdges;
  lx.FaceAskLoopEdges(face, loopEdges);
  edges.insert(edges.end(), loopEdges.begin(), loopEdges.end());
  return true;
}

// Requires the longer under to be at least ratio times the chamfer edge. With a ratio of 0.5 and
// unders of 3 and 4, the limit is 4 / 0.5 = 8, so a chamfer of 8 passes and one of 9 fails.
bool ChamferChainFinder::ThresholdChamferUnderLengthRatioIsValid(
    ChamferDataUnit* record, ChamferChainFinderThresholdOptions& thresholds) {
  const double ratio = thresholds.GetMinUnderRatio();
  if (record->GetChamferEntityType() != ChamferDataUnit::ChamferEntityTypeEdge ||
      !ChamferChainFinderThresholdOptions::IsSet(ratio))
    return true;
  std::vector<int32_t> unders;
  // Unlike in the angle check, a count other than two fails here, as does a length that cannot be
  // measured below.
  if (record->GetFlatUnders(unders) != 2) return false;
  LXUtils lx;
  double chamfer = 0.0, l1 = 0.0, l2 = 0.0;
  if (lx.EdgeAskLineLength(record->GetChamferEntity(), chamfer) == 0 ||
      lx.EdgeAskLineLength(unders[0], l1) == 0 || lx.EdgeAskLineLength(unders[1], l2) == 0)
    return false;
  const double longer = l1 > l2 + LooseTolerance ? l1 : l2;
  return NotBelow(longer / ratio, chamfer);
}

// Accepts a face chamfer as soon as one under reaches width times ratio: a width of 2 and a ratio
// of 1.5 ask for 3. Here false also covers records that the test does not apply to, the opposite
// of the threshold checks above, so callers must not read it as a measured failure alone.
bool ChamferChainFinder::ValidateChamferMinimumUnderLengths(ChamferDataUnit* record, double ratio) {
  if (record == nullptr ||
      record->GetChamferEntityType() != ChamferDataUnit::ChamferEntityTypeFace ||
      record->GetChamferType() == ZEM::ChamferTypeVertex || ratio < 0.0)
    return false;
  const int32_t face = record->GetChamferEntity();
  std::vector<int32_t> unders;
  double width = 0.0;
  if (record->GetFlatUnders(unders) != 2 || !MeasureChamferWidth(face, unders, width)) return false;
  const double required = width * ratio;
  Vec corner;
  Dir directions[2];
  ChamferFinder::ChamferGetCornerPointAndDirections(face, unders, corner, directions[0],
                                                    directions[1]);
  LXUtils lx;
  const int32_t faceClass = lx.EntityAskGeometryClass(face);
  const bool periodicCone = faceClass == LX_CLASS_cone && lx.FaceIsPeriodic(face).first;
  // Flat chamfers and open cones have a direction in which to walk along each under. A cone that
  // closes on itself is judged by radii and face widths instead, and other face classes are turned
  // down.
  if (faceClass == LX_CLASS_plane || (faceClass == LX_CLASS_cone && !periodicCone)) {
    for (int k = 0; k < 2; ++k)
      if (UnderExtendsFarEnough(face, unders[k], directions[k], required)) return true;
    return false;
  }
  if (!periodicCone) return false;
  for (int32_t under : unders) {
    const int32_t c = lx.EntityAskGeometryClass(under);
    // The radius test looks at both unders together, so one planar under is enough to start it.
    if (c == LX_CLASS_plane && UnderRadiiAreValid(face, unders, required)) return true;
    double underWidth = 0.0;
    if ((c == LX_CLASS_cyl || c == LX_CLASS_cone) && MeasureFaceWidth(under, face, underWidth) &&
        NotBelow(underWidth, required))
      return true;
  }
  return false;
}

// Lays a line from a point on the shared edge across the under and looks for one of the under's
// edges crossing it at the required distance or more. A crossing at the shared edge itself lies at
// distance zero, so it cannot satisfy a positive requirement beyond the tolerance.
bool ChamferChainFinder::UnderExtendsFarEnough(int32_t face, int32_t under, const Dir& direction,
                                               double required) {
  LXUtils lx;
  Vec start;
  if (!lx.EdgeEvalAtParameter(lx.FaceFindFirstCommonEdge(face, under), start)) return false;
  const int32_t line = lx.CreateLine(&start, &direction, nullptr);
  if (line == 0) return false;
  bool far = false;
  std::vector<int32_t> edges;
  lx.FaceAskEdges(under, edges);
  for (int32_t edge : edges) {
    double interval[2] = {0.0, 0.0};
    int32_t curve = 0;
    if (!lx.EdgeAskCurveInterval(edge, interval, &curve)) continue;
    std::vector<Vec> points;
    if (!lx.CurveIntersectCurve(line, curve, nullptr, interval, 0, &points, nullptr, nullptr))
      continue;
    for (const Vec& point : points)
      if (NotBelow(Vec::DistanceTo(point, start), required)) far = true;
    // Leaving the loop, not the function, lets the temporary line be deleted below.
    if (far) break;
  }
  DeleteIfLive(lx, line);
  return far;
}

// Holds for a ring chamfer between a plane and a cylinder when the plane's edge has the smaller
// radius and the required reach is less than the cylinder's diameter. Radii of 4 and 5 with a
// reach of 6 pass, since 4 < 5 and 6 < 10; a reach of exactly 10 fails.
bool ChamferChainFinder::UnderRadiiAreValid(int32_t face, const std::vector<int32_t>& unders,
                                            double required) {
  LXUtils lx;
  double planeRadius = 0.0, cylinderRadius = 0.0;
  for (int32_t under : unders) {
    const int32_t edge = lx.FaceFindFirstCommonEdge(face, under);
    double radius = 0.0;
    lx.GetAnalyticData(edge, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, nullptr,
                       nullptr, nullptr);
    const int32_t c = lx.EntityAskGeometryClass(under);
    if (c == LX_CLASS_plane) {
      planeRadius = radius;
    } else if (c == LX_CLASS_cyl) {
      cylinderRadius = radius;
    } else {
      // Zeroing both radii makes the final comparison fail, whatever an earlier under had stored.
      planeRadius = cylinderRadius = 0.0;
      break;
    }
  }
  return planeRadius < cylinderRadius - LooseTolerance && required < 2.0 * cylinderRadius;
}

}  // namespace ZEMUNIT015
