// The table-A checks of values, records and single tags through the front: one row per (check,
// input, code) on a block, a filleted block, a chamfered block, a bent plate and a profile; the
// kept forms keep an incoming code; the checks change nothing of the model.
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Groups;
using fronttest::Ints;
using fronttest::kPi;
using fronttest::Raw;

class ValueChecksThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_bodies = {fx::Block(10, 20, 30), fx::FilletedBlock(2), fx::ChamferedBlock(1),
                fx::BentPlate()};
    for (LX_TAG_t body : m_bodies) m_volumes.push_back(kwmtest::Volume(body));
    m_wire = fx::LineAndArcWire();
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_profile = Raw<slots::CreateProfile>()(&m_handle, Ints({m_wire}), ZEM::Position(0, 0, 0),
                                            ZEM::Direction(0, 0, 1), ZEM::Direction(1, 0, 0),
                                            &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    for (LX_TAG_t edge : fx::Edges(m_wire)) {
      LX_TAG_t curve = 0;
      LX_EDGE_ask_curve(edge, &curve);
      int cls = 0;
      LX_ENTITY_ask_class(curve, &cls);
      (cls == LX_CLASS_line ? m_line : m_arc) = edge;
    }
    ASSERT_NE(m_line, 0);
    ASSERT_NE(m_arc, 0);
  }
  void TearDown() override {
    for (size_t i = 0; i < m_bodies.size(); ++i) {
      EXPECT_TRUE(kwmtest::Valid(m_bodies[i])) << i;
      EXPECT_NEAR(kwmtest::Volume(m_bodies[i]), m_volumes[i], 1e-9 * m_volumes[i]) << i;
    }
    LX_ENTITY_delete(static_cast<int>(m_bodies.size()), m_bodies.data());
    KernelFront::TearDown();
  }
  int Reference(int entity) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int reference = Raw<slots::CreateReference>()(&m_handle, entity, 0, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return reference;
  }
  static ZEM::OffsetDirectionData Offset(int edge, ZEM::Position at, ZEM::Direction along) {
    return ZEM::OffsetDirectionData(edge, at, along);
  }
  static ZEM::SmallChangeData Small(double distance, double angle) {
    ZEM::SmallChangeData data;
    data.SetDistance(distance);
    data.SetHalfAngle(angle);
    return data;
  }
  static ZEM::SplineCurveData Spline(int degree, int points, int knots, int weights) {
    ZEM::Array<ZEM::Position> controls;
    for (int i = 0; i < points; ++i) controls.Add(ZEM::Position(i, 0, 0));
    ZEM::Array<double> knotVector, weightVector;
    for (int i = 0; i < knots; ++i) knotVector.Add(i);
    for (int i = 0; i < weights; ++i) weightVector.Add(1);
    return ZEM::SplineCurveData(degree, false, knotVector, controls, weightVector);
  }

  ZEM::SessionHandle m_handle;
  std::vector<LX_TAG_t> m_bodies;
  std::vector<double> m_volumes;
  LX_TAG_t m_wire = 0, m_line = 0, m_arc = 0;
  int m_profile = 0;
};

TEST_F(ValueChecksThroughFront, EachCheckAnswersItsCode) {
  ZEM::Interface* iface = session;
  const LX_TAG_t block = m_bodies[0], filleted = m_bodies[1], chamfered = m_bodies[2],
                 plate = m_bodies[3];
  const int face = fx::Faces(block)[0];
  const int blockEdge = fx::Edges(block)[0];
  const int round = fx::FaceOfClass(filleted, LX_CLASS_cyl);
  LX_TAG_t surface = 0;
  LX_FACE_ask_surf(fx::Faces(chamfered)[0], &surface);
  const int edgeReference = Reference(blockEdge);
  const int faceReference = Reference(face);
  const int roundReference = Reference(round);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int mark = Raw<slots::CreateMark>()(&m_handle, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // A b-curve edge of a wire: no line, circle or ellipse.
  LX_TAG_t bcurve = fx::QuadraticBcurve(fx::Vec(0, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 0, 0));
  LX_INTERVAL_t interval{0, 1};
  LX_CURVE_make_wire_body_o_t wireOptions;
  LX_TAG_t curveWire = 0;
  ASSERT_EQ(LX_CURVE_make_wire_body_2(1, &bcurve, &interval, &wireOptions, &curveWire, nullptr,
                                      nullptr, nullptr),
            0);
  const int curveReference = Reference(fx::Edges(curveWire)[0]);

  const ZEM::Position origin(0, 0, 0);
  ZEM::Array<ZEM::OffsetDirectionData> inPlane, alongTangent, alongNormal, zero, sameShell,
      onBlock;
  inPlane.Add(Offset(m_line, origin, ZEM::Direction(0, 1, 0)));
  alongTangent.Add(Offset(m_line, origin, ZEM::Direction(-3, 0, 0)));
  alongNormal.Add(Offset(m_line, origin, ZEM::Direction(0, 0, 2)));
  zero.Add(Offset(m_line, origin, ZEM::Direction(0, 0, 0)));
  sameShell.Add(Offset(m_line, origin, ZEM::Direction(0, 1, 0)));
  sameShell.Add(Offset(m_arc, ZEM::Position(0, 2, 0), ZEM::Direction(0, 1, 1)));
  onBlock.Add(Offset(blockEdge, origin, ZEM::Direction(0, 1, 0)));
  ZEM::Array<ZEM::OffsetDominanceType> symmetric, second;
  symmetric.Add(ZEM::OffsetDominanceTypeNone);
  symmetric.Add(ZEM::OffsetDominanceTypeSymmetric);
  second.Add(ZEM::OffsetDominanceTypeNone);
  second.Add(ZEM::OffsetDominanceTypeSecond);
  const double at[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 2, 0}, tilted[3] = {1e-5, 1, 0},
               none[3] = {0, 0, 0};
  const ZEM::OperationPreviewConfigureInputData noSeeds;
  const auto seeds = [](std::vector<int> tags) {
    return ZEM::OperationPreviewConfigureInputData(Ints(tags));
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();

  using Check = std::function<void(ZEM::ResultType*)>;
  struct Row {
    const char* what;
    ZEM::ResultType expected;
    Check check;
  };
  const auto findValue = [&](double v) {
    return [&, v](ZEM::ResultType* r) { Raw<slots::ValidateFindValue>()(iface, v, r); };
  };
  const auto range = [&](double a, double b) {
    return [&, a, b](ZEM::ResultType* r) { Raw<slots::ValidateFindValueRange>()(iface, a, b, r); };
  };
  const auto angles = [&](double a, double b) {
    return [&, a, b](ZEM::ResultType* r) {
      Raw<slots::ValidateFindValueRangeOfAngles>()(iface, a, b, r);
    };
  };
  const ZEM::ResultType ok = ZEM::ResultTypeSuccess, no = ZEM::ResultTypeObjectNotFound;
  const Row rows[] = {
      {"a find value near -1", ok, findValue(-1 + 5e-12)},
      {"a find value of -0.5", no, findValue(-0.5)},
      {"a positive find value", ok, findValue(1e-300)},
      {"a find value that is no number", no, findValue(nan)},
      {"the angle slot shares the check", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateFindValueOfAngle>()(iface, -2, r); }},
      {"an unset upper bound below the lower", ok, range(5, -1)},
      {"bounds within the tolerance", ok, range(5, 4.99999999)},
      {"an upper bound below the lower", no, range(5, 4.9)},
      {"a negative lower bound", no, range(-3, 4)},
      {"an angle just past pi", ok, angles(0, kPi + 1e-12)},
      {"an angle past pi", no, angles(0, kPi + 1e-9)},
      {"a lower angle past pi", no, angles(4, -1)},
      {"a line's direction", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateLineData>()(iface, ZEM::LineData(origin, ZEM::Direction(0, 0, 1e-30)),
                                        r);
       }},
      {"a line of no direction", ZEM::ResultTypeZeroDirection,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateLineData>()(iface, ZEM::LineData(origin, ZEM::Direction(0, 0, 0)), r);
       }},
      {"a plane of no normal", ZEM::ResultTypeZeroDirection,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSectionPlaneData>()(
             iface, ZEM::PlaneData(origin, ZEM::Direction(0, 0, 0)), r);
       }},
      {"an offset across a profile edge", ok,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateOffsetDirectionData>()(iface, inPlane, r); }},
      {"an offset along the edge", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateOffsetDirectionData>()(iface, alongTangent, r);
       }},
      {"an offset along the profile's normal", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateOffsetDirectionData>()(iface, alongNormal, r);
       }},
      {"an offset of no direction", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateOffsetDirectionData>()(iface, zero, r); }},
      {"two offsets on one shell", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateOffsetDirectionData>()(iface, sameShell, r); }},
      {"an offset of a block's edge", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateOffsetDirectionData>()(iface, onBlock, r); }},
      {"no dominant side", ok,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateOffsetDominance>()(iface, symmetric, r); }},
      {"a dominant second side", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateOffsetDominance>()(iface, second, r); }},
      {"a straight edge to preview", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidatePreviewSeed>()(iface, seeds({edgeReference}), r);
       }},
      {"two seeds", ZEM::ResultTypeNotApplicable,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidatePreviewSeed>()(iface, seeds({edgeReference, edgeReference}), r);
       }},
      {"no seed and nothing selected", ZEM::ResultTypeNotApplicable,
       [&](ZEM::ResultType* r) { Raw<slots::ValidatePreviewSeed>()(iface, noSeeds, r); }},
      {"a face to preview", ZEM::ResultTypeFaceGone,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidatePreviewSeed>()(iface, seeds({faceReference}), r);
       }},
      {"a seed naming no reference", ZEM::ResultTypeFaceGone,
       [&](ZEM::ResultType* r) { Raw<slots::ValidatePreviewSeed>()(iface, seeds({blockEdge}), r); }},
      {"a b-curve edge to preview", ZEM::ResultTypeUnsupportedCurveClass,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidatePreviewSeed>()(iface, seeds({curveReference}), r);
       }},
      {"a frame", ok,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSetOfAxes>()(iface, at, x, y, r); }},
      {"a frame without its position", ZEM::ResultTypeAxesUnusable,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSetOfAxes>()(iface, nullptr, x, y, r); }},
      {"a frame with a zero axis", ZEM::ResultTypeAxesUnusable,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSetOfAxes>()(iface, at, x, none, r); }},
      {"a frame of axes not perpendicular", ZEM::ResultTypeAxesUnusable,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSetOfAxes>()(iface, at, tilted, x, r); }},
      {"type 8", no, [&](ZEM::ResultType* r) { Raw<slots::ValidateSpecifiedType>()(iface, 8, r); }},
      {"type 9", ok, [&](ZEM::ResultType* r) { Raw<slots::ValidateSpecifiedType>()(iface, 9, r); }},
      {"a face of a bent plate", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateKernelEntityOrObject>()(iface, fx::Faces(plate)[0], r);
       }},
      {"a reference is an object", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateKernelEntityOrObject>()(iface, roundReference, r);
       }},
      {"a tag naming nothing", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateKernelEntityOrObject>()(iface, 987654, r); }},
      {"a face is no object", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateObject>()(iface, round, r); }},
      {"a mark", ok, [&](ZEM::ResultType* r) { Raw<slots::ValidateMark>()(iface, mark, r); }},
      {"a reference is no mark", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateMark>()(iface, faceReference, r); }},
      {"only the session", ok,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSessionOnly>()(iface, 77, r); }},
      {"sparse geometry", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSparseGeometryTags>()(iface, Ints({0, static_cast<int>(surface)}), r);
       }},
      {"zeros only", ok,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSparseGeometryTags>()(iface, Ints({0, 0}), r); }},
      {"no geometry tag", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSparseGeometryTags>()(iface, Ints({}), r); }},
      {"a face is no geometry", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSparseGeometryTags>()(iface, Ints({static_cast<int>(surface), face}),
                                                  r);
       }},
      {"steps of tags", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateStepTagPairs>()(iface, Groups({{face}, {}}), Groups({{}, {round}}), r);
       }},
      {"a step of two empty arrays", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateStepTagPairs>()(iface, Groups({{face}, {}}), Groups({{round}, {}}), r);
       }},
      {"a zero tag in a step", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateStepTagPairs>()(iface, Groups({{face}}), Groups({{0}}), r);
       }},
      {"steps of other counts", no,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateStepTagPairs>()(iface, Groups({{face}}), Groups({}), r);
       }},
      {"the session's own tag", ok,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateTagOrSession>()(iface, session->GetTag(), r);
       }},
      {"the profile's tag", ok,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateTagOrSession>()(iface, m_profile, r); }},
      {"a face is no tagged entity", no,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateTagOrSession>()(iface, face, r); }},
      {"a rational cubic", ok,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSuppliedSpline>()(iface, Spline(3, 4, 8, 4), r); }},
      {"degree 0", ZEM::ResultTypeSplineDegreeBelowOne,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSuppliedSpline>()(iface, Spline(0, 4, 8, 0), r); }},
      {"too few control points", ZEM::ResultTypeSplineTooFewControlPoints,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSuppliedSpline>()(iface, Spline(3, 3, 8, 0), r); }},
      {"as many knots as control points", ZEM::ResultTypeSplineTooFewKnots,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSuppliedSpline>()(iface, Spline(3, 4, 4, 4), r); }},
      {"weights of another count", ZEM::ResultTypeSplineWeightsMismatched,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSuppliedSpline>()(iface, Spline(3, 4, 8, 3), r); }},
  };
  for (const Row& row : rows) {
    ZEM::ResultType code = ZEM::ResultTypeFailure;
    row.check(&code);
    EXPECT_EQ(code, row.expected) << row.what;
  }
  LX_ENTITY_delete(1, &curveWire);
}

// One selected reference is the preview's seed when none is given.
TEST_F(ValueChecksThroughFront, ThePreviewSeedIsTheSelectionWithoutSeeds) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int circle = fx::FaceEdges(fx::FaceOfClass(m_bodies[1], LX_CLASS_cyl))[0];
  Raw<slots::AddSelectedReference>()(&m_handle, Reference(circle), &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  Raw<slots::ValidatePreviewSeed>()(session, ZEM::OperationPreviewConfigureInputData(), &code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  Raw<slots::AddSelectedReference>()(&m_handle, Reference(fx::Faces(m_bodies[1])[0]), &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  Raw<slots::ValidatePreviewSeed>()(session, ZEM::OperationPreviewConfigureInputData(), &code);
  EXPECT_EQ(code, ZEM::ResultTypeNotApplicable) << "two selected references";
}

// The kept forms write only refusals: an incoming code stays when the input is accepted.
TEST_F(ValueChecksThroughFront, KeptFormsWriteOnlyRefusals) {
  ZEM::Interface* iface = session;
  const int zero = 0, one = 1;
  struct Row {
    const char* what;
    std::function<void(ZEM::ResultType*)> check;
    bool refused;
  };
  const Row rows[] = {
      {"unset thresholds",
       [&](ZEM::ResultType* r) { Raw<slots::ValidateStrictSmallChange>()(iface, Small(-1, -1), r); },
       false},
      {"a distance of 5e-9",
       [&](ZEM::ResultType* r) { Raw<slots::ValidateStrictSmallChange>()(iface, Small(5e-9, -1), r); },
       true},
      {"a half angle of 2e-11",
       [&](ZEM::ResultType* r) { Raw<slots::ValidateStrictSmallChange>()(iface, Small(1, 2e-11), r); },
       false},
      {"a pointed zero", [&](ZEM::ResultType* r) { Raw<slots::ValidatePointedValue>()(iface, &zero, r); },
       false},
      {"a pointed one", [&](ZEM::ResultType* r) { Raw<slots::ValidatePointedValue>()(iface, &one, r); },
       true},
      {"no pointer", [&](ZEM::ResultType* r) { Raw<slots::ValidatePointedValue>()(iface, nullptr, r); },
       true},
      {"no tracking record",
       [&](ZEM::ResultType* r) { Raw<slots::ValidateTrackingData>()(iface, m_profile, r); }, true},
  };
  for (const Row& row : rows) {
    ZEM::ResultType code = ZEM::ResultTypeNotApplicable;
    row.check(&code);
    EXPECT_EQ(code, row.refused ? ZEM::ResultTypeObjectNotFound : ZEM::ResultTypeNotApplicable)
        << row.what;
  }
}

}  // namespace
