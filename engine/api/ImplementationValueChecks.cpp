// Table-A checks of values, records and single tags. Each finds the session of its interface
// object (none: 1 and nothing else) and stores its verdict in the form its row names: cleared
// (0 on entry, each refusal its code, the first refusal wins), preset (1 on entry, 0 on
// acceptance), kept (only refusals written) or forwarded.
#include <lithocore/lx.h>
#include <zem/Interface.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "api/Implementation.h"
#include "api/TableAForms.h"
#include "foundation/Dir.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Object.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {
namespace {

using tablea::Cleared;
using tablea::Find;
using tablea::kAccepted;
using tablea::kRefused;
using tablea::Preset;

// 0 or -1 within the tolerance, or above 0.
bool IsFindValue(double value, double tolerance) {
  // The last test takes no tolerance: 0.5 passes on it, -1 and 0 pass on the first two, and -0.5
  // or -2 fails all three.
  return DoubleEqual(value, 0.0, tolerance) || DoubleEqual(value, -1.0, tolerance) ||
         value > 0.0;
}

// -1 marks a bound or measure that was not given. It arrives as a double, so it is compared within
// a tolerance and not exactly.
bool IsUnset(double value, double tolerance) { return DoubleEqual(value, -1.0, tolerance); }

// The range test shared by the plain and the angle ranges: either bound unset accepts the pair,
// otherwise the upper bound may not fall below the lower.
bool IsOrderedRange(double lower, double upper, double tolerance) {
  // An unset bound has to leave here, before the comparison: with lower 5 and upper -1 the next
  // line would see an upper bound below the lower one and refuse a range that is merely open.
  if (IsUnset(lower, tolerance) || IsUnset(upper, tolerance)) return true;
  // Bounds that agree within the tolerance pass first, so 2 to 2 is accepted, and so is an upper
  // bound below the lower one by no more than the tolerance.
  return DoubleEqual(upper, lower, tolerance) || upper > lower;
}

// Adds an upper end of pi to the find-value rule. 3.0 passes, pi itself passes through the tight
// comparison, and 3.2 fails. The unset value -1 lies below pi, so it stays legal for angles too.
bool IsAngleFindValue(double value) {
  return IsFindValue(value, TightTolerance) &&
         (DoubleEqualTight(value, std::numbers::pi) || value < std::numbers::pi);
}

Vec ToVec(const ZEM::detail::Vector3& v) { return Vec(v.GetX(), v.GetY(), v.GetZ()); }

// -1 within 1e-8, or at least the tolerance above 0.
bool IsStrictMeasure(double value, double tolerance) {
  // Unlike a find value, 0 is refused here: 0 minus the tolerance is negative. The test for unset
  // keeps LooseTolerance whatever the caller passes, so the angles, which pass TightTolerance,
  // still recognise -1 as loosely as the lengths do.
  return IsUnset(value, LooseTolerance) || value - tolerance >= 0.0;
}

// One offset direction record against the edges seen so far: whether it describes an offset of
// a profile edge.
bool IsOffsetDirectionOnProfileEdge(Interaction& session, const ZEM::OffsetDirectionData& record,
                                    std::vector<int32_t>& seen) {
  LXUtils& lx = session.GetLXUtils();
  const int32_t edge = record.GetEntityTag();
  // The kernel is asked whether the tag is an entity before it is asked for its class, so an
  // unknown tag ends here and goes no further into the kernel queries.
  if (!lx.EntityIs(edge) || !lx.EntityIsEdge(edge)) return false;
  // The edge counts only if it sits in a wire body that has a profile. A body tag of 0 is read as
  // no parent body and is tested before the body's type is asked.
  const ZEMBody body = session.EntityGetParentBody(edge);
  if (body.GetTag() == 0 || body.GetType() != LX_BODY_type_wire_c) return false;
  Profile* profile = session.GetProfile(body, false);
  if (profile == nullptr) return false;
  double position[3];
  double direction[3];
  record.GetPosition(position);
  record.GetDirection(direction);
  Dir tangent;
  // The tangent is taken at the position given in the record. On a curved edge the same offset
  // direction can therefore pass at one position and be refused as parallel at another.
  if (!lx.EdgeEvalCurvatureAtPointCallback(edge, Vec(position[0], position[1], position[2]),
                                           tangent))
    return false;
  Vec unit;
  // A returned length of 0.0 means there was no direction to normalise. Leaving here keeps a zero
  // vector out of the Dir built from unit below.
  if (Vec::Normalise(Vec(direction[0], direction[1], direction[2]), unit) == 0.0) return false;
  Vec planePoint;
  Dir normal;
  Dir xDirection;
  // Only the normal is used afterwards; the plane point and the x direction are there because the
  // call fills all three.
  profile->GetPlaneDefinition(planePoint, normal, xDirection);
  const Dir offset(unit);
  // An offset along the normal would leave the profile plane, and one along the tangent would only
  // slide along the edge. For an edge along x in the xy plane, (0,1,0) and (1,1,0) pass, while
  // (1,0,0) and (0,0,1) are refused.
  if (Dir::IsParallel(offset, normal) || Dir::IsParallel(offset, tangent)) return false;
  // One record per edge, and no two records whose edges have a shell in common. The comparison
  // runs against the accepted edges alone, so of two clashing records the later one is refused.
  for (int32_t earlier : seen)
    if (earlier == edge || lx.EdgeAskCommonShell(earlier, edge) != 0) return false;
  // Added last, after every test has passed, so seen never holds an edge whose record was refused.
  seen.push_back(edge);
  return true;
}

}  // namespace

void ImplementationValueChecks::ValidateFindValue(ZEM::Interface* iface, double value,
                                                  ZEM::ResultType* result) {
  // The verdict travels through result alone. The int the body returns is 0 on each path of the
  // checks in this class and tells the caller nothing.
  Guarded<int>("ValidateFindValue", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      // A single value is judged with TightTolerance, the bounds of a plain range with
      // LooseTolerance, so the two checks can disagree on a value very close to 0 or -1.
      if (!IsFindValue(value, TightTolerance)) code = kRefused;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateFindValueRange(ZEM::Interface* iface, double lower,
                                                       double upper, ZEM::ResultType* result) {
  Guarded<int>("ValidateFindValueRange", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      // Each bound must be a find value by itself before the order is looked at: 2 to 5 and 5 to
      // -1 pass, 5 to 2 fails on the order, and -0.5 to 5 fails on its lower bound.
      if (!IsFindValue(lower, LooseTolerance) || !IsFindValue(upper, LooseTolerance) ||
          !IsOrderedRange(lower, upper, LooseTolerance))
        code = kRefused;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateFindValueRangeOfAngles(ZEM::Interface* iface,
                                                               double lower, double upper,
                                                               ZEM::ResultType* result) {
  Guarded<int>("ValidateFindValueRangeOfAngles", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      // Both bounds are limited to pi before their order matters: 1.0 to 3.0 passes, 3.0 to 1.0
      // fails on the order, and 1.0 to 4.0 fails although it is ordered.
      if (!IsAngleFindValue(lower) || !IsAngleFindValue(upper) ||
          !IsOrderedRange(lower, upper, TightTolerance))
        code = kRefused;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateLineData(ZEM::Interface* iface, const ZEM::LineData& line,
                                                 ZEM::ResultType* result) {
  Guarded<int>("ValidateLineData", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      // The length is compared with exactly 0, so a very short direction still passes and need not
      // be a unit vector. The line's position is not looked at.
      if (Vec::Length(ToVec(line.GetDirection())) == 0.0) code = ZEM::ResultTypeZeroDirection;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateSectionPlaneData(ZEM::Interface* iface,
                                                         const ZEM::PlaneData& plane,
                                                         ZEM::ResultType* result) {
  Guarded<int>("ValidateSectionPlaneData", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      // The same exact zero test as for a line, here on the normal; a normal of any other length
      // is accepted.
      if (Vec::Length(ToVec(plane.GetNormal())) == 0.0) code = ZEM::ResultTypeZeroDirection;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateOffsetDirectionData(
    ZEM::Interface* iface, const ZEM::Array<ZEM::OffsetDirectionData>& records,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateOffsetDirectionData", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      // Shared by all records of one call, since each record is compared with the edges accepted
      // before it. It starts empty on every call, and an empty array of records is accepted.
      std::vector<int32_t> seen;
      for (int i = 0; i < records.GetSize() && code == kAccepted; ++i)
        if (!IsOffsetDirectionOnProfileEdge(session, records[i], seen)) code = kRefused;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateOffsetDominance(
    ZEM::Interface* iface, const ZEM::Array<ZEM::OffsetDominanceType>& values,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateOffsetDominance", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      // One First or Second anywhere refuses the whole array and ends the loop. Other values pass,
      // and so does an empty array.
      for (int i = 0; i < values.GetSize() && code == kAccepted; ++i)
        if (values[i] == ZEM::OffsetDominanceTypeFirst ||
            values[i] == ZEM::OffsetDominanceTypeSecond)
          code = kRefused;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidatePreviewSeed(
    ZEM::Interface* iface, const ZEM::OperationPreviewConfigureInputData& input,
    ZEM::ResultType* result) {
  Guarded<int>("ValidatePreviewSeed", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const ZEM::Array<int>& seeds = input.GetPreviewSeeds();
      Reference* seed = nullptr;
      // Two or more seeds are turned away before any tag is looked up. One seed is resolved
      // through the tag manager, and with none the current selection has to supply it.
      if (seeds.GetSize() >= 2) {
        code = ZEM::ResultTypeNotApplicable;
        return;
      }
      if (seeds.GetSize() == 1) {
        // Without a tag manager the seed stays null and falls into the same refusal below as a tag
        // that names no reference.
        const TagManager* tags = session.GetTagManager();
        seed = tags != nullptr ? tags->FindReferenceFromTag(seeds[0]) : nullptr;
      } else {
        SelectionManager& selection = session.GetSelectionManager();
        // Exactly one selected reference is required, which also guarantees that index 0 exists
        // when it is read.
        if (selection.GetSelectedReferenceCount() != 1) {
          code = ZEM::ResultTypeNotApplicable;
          return;
        }
        seed = selection.GetSelectedReference(0);
      }
      LXUtils& lx = session.GetLXUtils();
      // The null test must come first, because the class test reads the seed. A missing reference
      // and a reference to something other than an edge share this one code.
      if (seed == nullptr || lx.EntityAskClass(seed->GetEntityTag()) != LX_CLASS_edge) {
        code = ZEM::ResultTypeFaceGone;
        return;
      }
      // An edge on a line, circle or ellipse is accepted; any other geometry class, such as a
      // spline curve, gets its own code so that the caller can tell it from a bad seed.
      const int32_t curve = lx.EntityAskGeometryClass(seed->GetEntityTag());
      if (curve != LX_CLASS_line && curve != LX_CLASS_circle && curve != LX_CLASS_ellipse)
        code = ZEM::ResultTypeUnsupportedCurveClass;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateSetOfAxes(ZEM::Interface* iface, const double* position,
                                                  const double* first, const double* second,
                                                  ZEM::ResultType* result) {
  Guarded<int>("ValidateSetOfAxes", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      // All three pointers are tested before any coordinate is read. The position is tested for
      // null only; its values play no part in the verdict.
      if (position == nullptr || first == nullptr || second == nullptr) {
        code = ZEM::ResultTypeAxesUnusable;
        return;
      }
      const Vec a(first[0], first[1], first[2]);
      const Vec b(second[0], second[1], second[2]);
      // Zero lengths are excluded explicitly, since a zero vector has a zero dot product with
      // everything and could pass for perpendicular. The axes need not be unit vectors: (2,0,0)
      // with (0,3,0) passes, (1,0,0) with (1,1,0) does not.
      if (Vec::Length(a) == 0.0 || Vec::Length(b) == 0.0 || !Vec::IsPerpendicularTo(a, b))
        code = ZEM::ResultTypeAxesUnusable;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateSpecifiedType(ZEM::Interface* iface, int type,
                                                      ZEM::ResultType* result) {
  Guarded<int>("ValidateSpecifiedType", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      // These two values are the only ones refused; any other number, negative ones included, is
      // accepted.
      if (type == 8 || type == 13) code = kRefused;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateStrictSmallChange(ZEM::Interface* iface,
                                                          const ZEM::SmallChangeData& data,
                                                          ZEM::ResultType* result) {
  Guarded<int>("ValidateStrictSmallChange", result, 0, [&] {
    // Acceptance writes nothing here, so a caller who wants to read 0 on success must have stored
    // it beforehand.
    if (InterfaceSession(iface, result) == nullptr) return 0;
    // Lengths are held to LooseTolerance and angles to TightTolerance. Each of the six may be -1
    // for unset; a distance of 0 refuses the record, a distance of 0.1 does not.
    const bool strict = IsStrictMeasure(data.GetDistance(), LooseTolerance) &&
                        IsStrictMeasure(data.GetRadius1(), LooseTolerance) &&
                        IsStrictMeasure(data.GetRadius2(), LooseTolerance) &&
                        IsStrictMeasure(data.GetAngle1(), TightTolerance) &&
                        IsStrictMeasure(data.GetAngle2(), TightTolerance) &&
                        IsStrictMeasure(data.GetHalfAngle(), TightTolerance);
    if (!strict) *result = kRefused;
    return 0;
  });
}

void ImplementationValueChecks::ValidateObject(ZEM::Interface* iface, int tag,
                                               ZEM::ResultType* result) {
  Guarded<int>("ValidateObject", result, 0, [&] {
    // The lambda only answers yes or no; Preset turns that into the stored 1 or 0. A tag that does
    // not lead to an Object leaves the refusal in place.
    Preset(iface, result,
           [&](Interaction& session) { return Find<Object>(session, tag) != nullptr; });
    return 0;
  });
}

void ImplementationValueChecks::ValidateKernelEntityOrObject(ZEM::Interface* iface, int tag,
                                                             ZEM::ResultType* result) {
  Guarded<int>("ValidateKernelEntityOrObject", result, 0, [&] {
    Preset(iface, result, [&](Interaction& session) {
      // The object lookup runs only when the kernel does not know the tag, so one of the two is
      // enough.
      return session.GetLXUtils().EntityIs(tag) || Find<Object>(session, tag) != nullptr;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateMark(ZEM::Interface* iface, int tag,
                                             ZEM::ResultType* result) {
  Guarded<int>("ValidateMark", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (session.GetMarkByTag(tag) == nullptr) code = kRefused;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidatePointedValue(ZEM::Interface* iface, const int* value,
                                                     ZEM::ResultType* result) {
  Guarded<int>("ValidatePointedValue", result, 0, [&] {
    if (InterfaceSession(iface, result) == nullptr) return 0;
    // The pointer is tested before it is read. The only accepted input is a pointer to 0, and then
    // the result stays as the caller left it.
    if (value == nullptr || *value != 0) *result = kRefused;
    return 0;
  });
}

void ImplementationValueChecks::ValidateSessionOnly(ZEM::Interface* iface, int,
                                                    ZEM::ResultType* result) {
  Guarded<int>("ValidateSessionOnly", result, 0, [&] {
    // The session is the whole test, but unlike the kept checks this one does write its
    // acceptance.
    if (InterfaceSession(iface, result) != nullptr) *result = kAccepted;
    return 0;
  });
}

void ImplementationValueChecks::ValidateSparseGeometryTags(ZEM::Interface* iface,
                                                           const ZEM::Array<int>& tags,
                                                           ZEM::ResultType* result) {
  Guarded<int>("ValidateSparseGeometryTags", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      // An empty array is refused, while a 0 inside it is a permitted gap: {0, 0} passes, and {7,
      // 0} passes if 7 is geometry. The loop condition sees the refusal, so nothing else is read.
      if (tags.GetSize() == 0) code = kRefused;
      for (int i = 0; i < tags.GetSize() && code == kAccepted; ++i)
        if (tags[i] != 0 && !session.GetLXUtils().EntityIsGeom(tags[i])) code = kRefused;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateStepTagPairs(ZEM::Interface* iface,
                                                     const ZEM::Array<ZEM::Array<int>>& first,
                                                     const ZEM::Array<ZEM::Array<int>>& second,
                                                     ZEM::ResultType* result) {
  Guarded<int>("ValidateStepTagPairs", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      if (first.GetSize() == 0 || first.GetSize() != second.GetSize()) {
        code = kRefused;
        return;
      }
      // Answers false for an empty array, which lets one side of a step be empty.
      const auto holdsZero = [](const ZEM::Array<int>& tags) {
        for (int j = 0; j < tags.GetSize(); ++j)
          if (tags[j] == 0) return true;
        return false;
      };
      // Step i pairs first[i] with second[i]; the equal sizes tested above keep both indices in
      // range. {5} with {} passes, {} with {} is refused, and {5, 0} with {6} is refused for its
      // zero.
      for (int i = 0; i < first.GetSize() && code == kAccepted; ++i)
        if ((first[i].GetSize() == 0 && second[i].GetSize() == 0) || holdsZero(first[i]) ||
            holdsZero(second[i]))
          code = kRefused;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateTagOrSession(ZEM::Interface* iface, int tag,
                                                     ZEM::ResultType* result) {
  Guarded<int>("ValidateTagOrSession", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      // The session's own tag is settled before the tag manager is needed, so it is accepted even
      // where there is no tag manager.
      if (tag == session.GetTag()) return;
      const TagManager* tags = session.GetTagManager();
      if (tags == nullptr || tags->FindTaggedEntityFromTag(tag) == nullptr) code = kRefused;
    });
    return 0;
  });
}

void ImplementationValueChecks::ValidateTrackingData(ZEM::Interface* iface, int tag,
                                                     ZEM::ResultType* result) {
  Guarded<int>("ValidateTrackingData", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    const TrackingManager* tracking = session->GetTrackingManager();
    // As with the other kept checks, a tag that is found leaves the result untouched. No tracking
    // manager counts as no tracking record.
    if (tracking == nullptr || tracking->FindTrackingDataFromTag(tag) == nullptr)
      *result = kRefused;
    return 0;
  });
}

void ImplementationValueChecks::ValidateSuppliedSpline(ZEM::Interface* iface,
                                                       const ZEM::SplineCurveData& spline,
                                                       ZEM::ResultType* result) {
  Guarded<int>("ValidateSuppliedSpline", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      const int degree = spline.GetDegree();
      const int points = spline.GetControlPoints().GetSize();
      const int weights = spline.GetWeights().GetSize();
      // The order of the tests decides which code is reported when several things are wrong. For
      // degree 3 the curve needs at least 4 control points; with 4 points it needs at least 5
      // knots, and either no weights or exactly 4.
      if (degree < 1)
        code = ZEM::ResultTypeSplineDegreeBelowOne;
      else if (points < degree + 1)
        code = ZEM::ResultTypeSplineTooFewControlPoints;
      else if (spline.GetKnotVector().GetSize() <= points)
        code = ZEM::ResultTypeSplineTooFewKnots;
      else if (weights != 0 && weights != points)
        code = ZEM::ResultTypeSplineWeightsMismatched;
    });
    return 0;
  });
}

}  // namespace ZEMUNIT015
