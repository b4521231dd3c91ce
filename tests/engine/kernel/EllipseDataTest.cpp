// Ellipse data: labels, the class answer, the quarter-turn parameter mapping and descriptions.
#include <cmath>
#include <limits>
#include <numbers>

#include "KernelTestSupport.h"
#include "foundation/Xform.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double Pi = std::numbers::pi;
// The double nearest a full turn, equal to 2 * Pi. The range checks use it as an upper bound that
// a converted parameter must stay below.
constexpr double TwoPi = 6.283185307179586;

using EllipseDataTest = KernelTest;

// A kernel ellipse standing for the ellipse of major 1 along x and minor 2: radii exchanged,
// reference turned a quarter turn.
LX_TAG_t MakeSwappedEllipse(LXUtils& lx) {
  // The kernel curve has radius 2 along y and radius 1 along -x, since its second axis is z cross
  // y. The label in the next call records radii 1 and 2 with the reference on x, so the labelled
  // major is smaller than the labelled minor.
  const LX_TAG_t ellipse = MakeEllipse(2, 1, fx::Vec(0, 1, 0));
  lx.GetEllipseDataCache()->Label(ellipse, Vec(), Dir(), Dir(1, 0, 0), 1, 2);
  return ellipse;
}

TEST_F(EllipseDataTest, LabellingTwiceKeepsOneAttribute) {
  LXUtils lx;
  EllipseDataCache* cache = lx.GetEllipseDataCache();
  const LX_TAG_t circle = MakeCircle(3);
  // Asked before any label exists, so the 3003 expected further down shows that a label changes
  // the answer for a tag the cache has already been asked about.
  EXPECT_EQ(cache->AskClass(circle), 3002);
  EXPECT_TRUE(cache->Label(circle, Vec(), Dir(), Dir(1, 0, 0), 3, 3));
  // Labelling again must succeed without adding a second attribute; the attribute count below
  // proves it.
  EXPECT_TRUE(cache->Label(circle, Vec(), Dir(), Dir(1, 0, 0), 3, 3));
  const int32_t attdef = lx.AttdefFind(EllipseDataCache::AttdefName);
  ASSERT_NE(attdef, 0);
  EXPECT_EQ(cache->AskAttdef(), attdef);
  std::vector<int32_t> attribs;
  ASSERT_TRUE(lx.EntityAskAttribs(circle, attdef, attribs));
  ASSERT_EQ(attribs.size(), 1u);
  std::vector<int32_t> version, integers;
  // Field 0 holds the version and field 1 the integers, and here both hold a single 1.
  EXPECT_TRUE(lx.AttribAskInts(attribs[0], 0, version));
  EXPECT_TRUE(lx.AttribAskInts(attribs[0], 1, integers));
  EXPECT_EQ(version, std::vector<int32_t>{1});
  EXPECT_EQ(integers, std::vector<int32_t>{1});
  EXPECT_EQ(cache->AskClass(circle), 3003);
  // A known class spares the kernel call and is answered as it is.
  EXPECT_EQ(cache->AskClass(circle, 4001), 4001);
  // Tag 0 gets the answer 500 rather than a failure.
  EXPECT_EQ(cache->AskClass(0), 500);
}

TEST_F(EllipseDataTest, ADefinitionMadeLaterIsStillFound) {
  LXUtils session;
  const LX_TAG_t circle = MakeCircle(1);
  EXPECT_EQ(session.EntityAskClass(circle), 3002);
  // Nothing has been labelled yet, so the lookup finds no definition. If this 0 were remembered as
  // final, the last check of the test would still get 3002.
  EXPECT_EQ(session.GetEllipseDataCache()->AskAttdef(), 0);
  {
    // A second LXUtils creates the definition, so the cache of the first is not told about it and
    // has to look again.
    LXUtils temporary;  // labels through its own cache
    temporary.GetEllipseDataCache()->Label(circle, Vec(), Dir(), Dir(1, 0, 0), 1, 1);
  }
  EXPECT_EQ(session.EntityAskClass(circle), 3003);
}

TEST_F(EllipseDataTest, QuarterTurnAtTheEndsOfTheRange) {
  struct Case {
    double in, engine;
  };
  // The shift adds a quarter turn and brings the result back into 0 to 2pi, 2pi excluded. For 6.0
  // that is 6.0 + 1.5708 - 6.2832 = 1.2876. The last row starts a hundred turns below zero, so
  // wrapping once is not enough.
  const Case toEngine[] = {
      {0.0, Pi / 2},
      {TwoPi - 0.1, Pi / 2 - 0.1},
      {3 * Pi / 2, 0.0},                       // lands on 2pi: wrapped to 0
      {std::nextafter(3 * Pi / 2, 0.0), 0.0},  // just below: stays below 2pi
      {6.0, 6.0 + Pi / 2 - TwoPi},
      {-Pi / 2, 0.0},
      {-TwoPi * 100 + 1.0, 1.0 + Pi / 2},
  };
  for (const Case& c : toEngine) {
    // The conversion changes its argument in place, so it works on a copy and the input stays
    // available for the trace and the comparison.
    double p = c.in;
    EllipseDataCache::ToEngineParameter(p);
    SCOPED_TRACE(c.in);
    EXPECT_GE(p, 0.0);
    EXPECT_LT(p, TwoPi);
    // This input lands just under 2pi, almost a full turn away from the 0.0 in its row, so it is
    // compared with the top of the range instead.
    if (c.in == std::nextafter(3 * Pi / 2, 0.0))
      EXPECT_GT(p, TwoPi - 1e-12);
    else
      EXPECT_NEAR(p, c.engine, 1e-9);
  }
  // 0.1 - 1.5708 is negative, so a full turn is added: 4.8124.
  double p = 0.1;
  EllipseDataCache::ToKernelParameter(p);
  EXPECT_DOUBLE_EQ(p, 0.1 - Pi / 2 + TwoPi);
  // The lower end belongs to the range: an exact zero stays 0 and does not become 2pi.
  p = Pi / 2;
  EllipseDataCache::ToKernelParameter(p);
  EXPECT_EQ(p, 0.0);
  p = 0.0;
  EllipseDataCache::ToKernelParameter(p);
  EXPECT_DOUBLE_EQ(p, 3 * Pi / 2);
  // No number, no loop.
  p = std::numeric_limits<double>::quiet_NaN();
  EllipseDataCache::ToEngineParameter(p);
  EXPECT_TRUE(std::isnan(p));
  p = std::numeric_limits<double>::infinity();
  EllipseDataCache::ToKernelParameter(p);
  EXPECT_TRUE(std::isinf(p));
  // At this size a double does not change when 2pi is subtracted, so wrapping by repeated
  // subtraction would never end. The result must still fall within the range.
  p = 1e300;
  EllipseDataCache::ToEngineParameter(p);
  EXPECT_GE(p, 0.0);
  EXPECT_LT(p, TwoPi);
}

TEST_F(EllipseDataTest, OnlyLabelledKernelEllipsesAreShifted) {
  LXUtils lx;
  EllipseDataCache* cache = lx.GetEllipseDataCache();
  const LX_TAG_t ellipse = MakeSwappedEllipse(lx);
  const LX_TAG_t plainEllipse = MakeEllipse(2, 1);
  const LX_TAG_t circle = MakeCircle(1);
  cache->Label(circle, Vec(), Dir(), Dir(1, 0, 0), 1, 1);

  double start = 0.0, end = Pi / 2;
  // Both ends move up by a quarter turn: 0 becomes pi/2 and pi/2 becomes pi.
  cache->IntervalToEngine(ellipse, start, end);
  EXPECT_DOUBLE_EQ(start, Pi / 2);
  EXPECT_DOUBLE_EQ(end, Pi);
  cache->IntervalToKernel(ellipse, start, end);
  EXPECT_NEAR(start, 0.0, 1e-15);
  EXPECT_NEAR(end, Pi / 2, 1e-15);
  // A full turn is left as it is. Wrapped separately, both ends would land on 1 + pi/2 = 2.5708
  // and the interval would shrink to nothing.
  start = 1.0;
  end = 1.0 + TwoPi;
  cache->IntervalToEngine(ellipse, start, end);
  EXPECT_EQ(start, 1.0);
  EXPECT_EQ(end, 1.0 + TwoPi);

  // The shift needs both conditions: the plain ellipse has no label, and the labelled curve is a
  // circle.
  for (const LX_TAG_t unshifted : {plainEllipse, circle}) {
    double t = 1.0;
    cache->ParameterToEngine(unshifted, t);
    EXPECT_EQ(t, 1.0);
  }
  std::vector<double> ts{0.0, TwoPi - 0.1};
  cache->ParametersToEngine(ellipse, ts);
  EXPECT_DOUBLE_EQ(ts[0], Pi / 2);
  EXPECT_NEAR(ts[1], Pi / 2 - 0.1, 1e-12);

  // The shift maps kernel points onto the requested ellipse's: engine t is 1 cos t x + 2 sin t y.
  LX_VECTOR_t p{};
  const double kernelT = 0.3;
  // Zero derivatives are asked for, so a single vector is enough room for the result.
  ASSERT_EQ(LX_CURVE_eval(ellipse, kernelT, 0, &p), 0);
  double engineT = kernelT;
  cache->ParameterToEngine(ellipse, engineT);
  // At kernel parameter 0.3 the point is (-sin 0.3, 2 cos 0.3), about (-0.2955, 1.9107). The
  // engine parameter 1.8708 gives the same point from the labelled radii.
  EXPECT_NEAR(p.coord[0], std::cos(engineT), 1e-12);
  EXPECT_NEAR(p.coord[1], 2 * std::sin(engineT), 1e-12);
}

TEST_F(EllipseDataTest, Describe) {
  LXUtils lx;
  EllipseDataCache* cache = lx.GetEllipseDataCache();
  Vec centre;
  Dir axis, reference;
  double major = 0, minor = 0;
  std::string text;

  const LX_TAG_t swapped = MakeSwappedEllipse(lx);
  // The labelled values are answered, radii 1 and 2 with reference x, not the kernel's own 2 and 1
  // with reference y.
  ASSERT_TRUE(cache->Describe(swapped, nullptr, &centre, &axis, &reference, &major, &minor, &text));
  EXPECT_DOUBLE_EQ(major, 1.0);
  EXPECT_DOUBLE_EQ(minor, 2.0);
  ExpectVecNear(reference, Vec(1, 0, 0));
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(text.rfind("    Labeled ellipse data: true\n", 0), 0u);

  text.clear();
  const LX_TAG_t plain = MakeEllipse(3, 1);
  ASSERT_TRUE(cache->Describe(plain, nullptr, &centre, &axis, &reference, &major, &minor, &text));
  EXPECT_EQ(text,
            "    pos:    0    0     0\n"
            "    dir:    0    0    1\n"
            "    refDir: 1    0    0\n"
            "    rad1:    3\n"
            "    rad2:    1\n");

  text.clear();
  Xform up;
  up.t[2] = 2.0;
  ASSERT_TRUE(cache->Describe(plain, &up, &centre, nullptr, nullptr, nullptr, nullptr, &text));
  // The transform adds an upper-case position line holding the moved centre, here z = 0 + 2.
  EXPECT_NE(text.find("    POS:    0    0     2\n"), std::string::npos);
  ExpectVecNear(centre, Vec(0, 0, 0));  // values are never moved

  text = "kept";
  const LX_TAG_t circle = MakeCircle(2);
  // An unlabelled circle is refused and the caller's text is left alone. The same circle is
  // accepted once it has a label.
  EXPECT_FALSE(cache->Describe(circle, nullptr, &centre, &axis, &reference, &major, &minor, &text));
  EXPECT_EQ(text, "kept");
  cache->Label(circle, Vec(), Dir(), Dir(1, 0, 0), 2, 2);
  major = minor = 0;
  EXPECT_TRUE(
      cache->Describe(circle, nullptr, &centre, &axis, &reference, &major, &minor, nullptr));
  EXPECT_EQ(major, 2.0);
  EXPECT_EQ(minor, 2.0);
  EXPECT_FALSE(
      cache->Describe(MakePlane(), nullptr, &centre, nullptr, nullptr, nullptr, nullptr, nullptr));

  Dir direction, referenceOut;
  Vec ellipseCentre;
  double ellipseMinor = 0, ellipseRadius = 0;
  // The minor radius comes before the major one in this argument list, and both are the labelled
  // values.
  lx.EllipseAsk(swapped, direction, referenceOut, ellipseCentre, ellipseMinor, ellipseRadius);
  EXPECT_DOUBLE_EQ(ellipseRadius, 1.0);
  EXPECT_DOUBLE_EQ(ellipseMinor, 2.0);
}

TEST_F(EllipseDataTest, CopiesCarryTheData) {
  LXUtils lx;
  EllipseDataCache* cache = lx.GetEllipseDataCache();
  const LX_TAG_t ellipse = MakeSwappedEllipse(lx);
  const int32_t copy = lx.EntityCopy(ellipse);
  ASSERT_NE(copy, 0);
  EXPECT_NE(cache->AskFirstAttrib(copy), 0);
  // The copy owns an attribute of its own instead of pointing to the one on the source.
  EXPECT_NE(cache->AskFirstAttrib(copy), cache->AskFirstAttrib(ellipse));

  EllipseData source;
  ASSERT_TRUE(cache->Read(ellipse, source));
  // Reading first keeps the version and integers of the label, so the write changes just the
  // doubles and the text.
  source.doubles = {1.5, 2.5};
  source.text = "carried";
  ASSERT_TRUE(cache->Write(ellipse, source));

  const LX_TAG_t target = MakeEllipse(2, 1, fx::Vec(0, 1, 0));
  // With true as the last argument this is a move: the source has lost its attribute afterwards.
  EXPECT_TRUE(lx.EntityCopyEllipseData(ellipse, target, true));
  EXPECT_EQ(cache->AskFirstAttrib(ellipse), 0);
  EllipseData moved;
  ASSERT_TRUE(cache->Read(target, moved));
  EXPECT_EQ(moved.version, source.version);
  EXPECT_EQ(moved.integers, source.integers);
  EXPECT_EQ(moved.doubles, source.doubles);
  EXPECT_EQ(moved.text, "carried");
  EXPECT_EQ(moved.attributeDefinition, cache->AskAttdef());

  // Nothing to copy: still true, nothing written.
  const LX_TAG_t bare = MakeEllipse(2, 1);
  // The move above left the source without a label, which is what makes this the empty case.
  EXPECT_TRUE(lx.EntityCopyEllipseData(ellipse, bare, false));
  EXPECT_EQ(cache->AskFirstAttrib(bare), 0);
  EllipseData none;
  EXPECT_FALSE(cache->Read(bare, none));
}

TEST_F(EllipseDataTest, DeletingAnUnlabelledCurveDeletesTheCurve) {
  LXUtils lx;
  const LX_TAG_t circle = MakeCircle(1);
  EXPECT_TRUE(lx.EntityDelete(circle));
  EXPECT_FALSE(lx.EntityIs(circle));
}

}  // namespace
}  // namespace kerneltest
