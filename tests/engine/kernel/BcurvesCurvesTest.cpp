// B-curve descriptions, comparison and rebuilding; curve evaluation and parameters in the
// engine's parameters (a labelled kernel ellipse runs a quarter turn ahead of the kernel).
#include <numbers>

#include "KernelTestSupport.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
constexpr double Pi = std::numbers::pi;

using Bcurves = KernelTest;
using Curves = KernelTest;

// A clamped cubic through the control points with the interior knots (multiplicity one each),
// weights making it rational when given.
LX_TAG_t MakeBcurve(std::vector<Vec> points, std::vector<double> interior,
                    std::vector<double> weights = {}) {
  const bool rational = !weights.empty();
  // A rational vertex takes four numbers: the three coordinates, already multiplied by the weight,
  // and then the weight.
  const int dim = rational ? 4 : 3;
  std::vector<double> vertex;
  for (size_t i = 0; i < points.size(); ++i) {
    const double w = rational ? weights[i] : 1.0;
    // With weight 2 the point (1, 2, 0) is stored as 2, 4, 0, 2.
    vertex.insert(vertex.end(), {points[i].x * w, points[i].y * w, points[i].z * w});
    if (rational) vertex.push_back(w);
  }
  std::vector<double> knots{0.0};
  // Multiplicity 4, the degree plus one, makes the curve start and end at its outer control
  // points. The multiplicities must add up to the number of points plus 4, so the caller has to
  // pass exactly four fewer interior knots than points: none for Four, one for Five.
  std::vector<int> mult{4};
  for (double k : interior) {
    knots.push_back(k);
    mult.push_back(1);
  }
  knots.push_back(1.0);
  mult.push_back(4);
  LX_BCURVE_sf_t sf{};
  sf.degree = 3;
  sf.n_vertices = static_cast<int>(points.size());
  sf.vertex_dim = dim;
  sf.is_rational = rational;
  // The structure points into the local vectors, so they must not grow or go away before the
  // create call.
  sf.vertex = vertex.data();
  sf.n_knots = static_cast<int>(knots.size());
  sf.knot_mult = mult.data();
  sf.knot = knots.data();
  LX_TAG_t curve = 0;
  // ASSERT_EQ returns without a value and cannot be used in a function that returns a tag; after a
  // failure the caller gets 0.
  EXPECT_EQ(LX_BCURVE_create(&sf, &curve), 0);
  return curve;
}

// All points of both sets have z = 0, which the plane checks further down depend on.
const std::vector<Vec> Four{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
const std::vector<Vec> Five{{0, 0, 0}, {1, 2, 0}, {2, 3, 0}, {3, 2, 0}, {4, 0, 0}};

TEST_F(Bcurves, DescriptionAndText) {
  LXUtils lx;
  const LX_TAG_t curve = MakeBcurve(Four, {});
  int32_t tag = 0;
  uint32_t degree = 0;
  std::vector<Vec> vertices;
  // The outputs start with wrong contents, so the test also shows that each is overwritten: the
  // weights are emptied for a curve that is not rational, the flags become false and the old text
  // is replaced.
  std::vector<double> weights{9};
  std::vector<double> knots;
  bool rational = true;
  bool periodic = true;
  bool closed = true;
  std::string text = "old";
  ASSERT_TRUE(lx.BcurveDescribe(curve, &tag, &degree, &vertices, &weights, &knots, &rational,
                                &periodic, &closed, &text));
  EXPECT_EQ(tag, curve);
  EXPECT_EQ(degree, 3u);
  EXPECT_EQ(vertices.size(), 4u);
  EXPECT_TRUE(weights.empty());
  // Knots are listed with their repeats: 0 four times and 1 four times.
  EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_FALSE(rational || periodic || closed);
  EXPECT_EQ(text,
            "    degree:  3\n"
            "    is_rational:  false\n"
            "    is_periodic:  false\n"
            "    is_closed:    false\n"
            "    ctrl_points[4]:  \n"
            "        0    0    0\n"
            "        1    2    0\n"
            "        3    2    0\n"
            "        4    0    0\n"
            "    knots[8]:      \n"
            "        0    0    0    0    1    1    1    1\n");

  // Rational: coordinates shown as the kernel holds them, weighted; points in Cartesian form.
  const LX_TAG_t weighted = MakeBcurve(Four, {}, {1, 2, 2, 1});
  // Outputs passed as null are skipped.
  ASSERT_TRUE(lx.BcurveDescribe(weighted, nullptr, nullptr, &vertices, &weights, nullptr, nullptr,
                                nullptr, nullptr, &text));
  // The stored (2, 4, 0) is divided by its weight 2, whereas the text keeps the stored numbers.
  ExpectVecNear(vertices[1], Vec(1, 2, 0));
  EXPECT_EQ(weights, (std::vector<double>{1, 2, 2, 1}));
  EXPECT_NE(text.find("        2    4    0    [w:2]\n"), std::string::npos);

  // An edge on a line: no b-curve, but the line is reported.
  const LX_TAG_t blockEdge = fx::Edges(fx::Block())[0];
  EXPECT_FALSE(lx.BcurveDescribe(blockEdge, &tag, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr));
  EXPECT_EQ(tag, lx.EdgeAskGeometry(blockEdge));
  EXPECT_FALSE(lx.BcurveDescribe(fx::Faces(fx::Block())[0], nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(Bcurves, EqualityCopiesPlanesAndSurfaces) {
  LXUtils lx;
  const LX_TAG_t curve = MakeBcurve(Four, {});
  const LX_TAG_t line = MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0));
  // The two moved points differ by 1e-7 and 1e-9, so the tolerance on control points lies between
  // these values.
  struct Case {
    const char* name;
    LX_TAG_t a;
    LX_TAG_t b;
    bool equal;
  } cases[] = {
      {"itself", curve, curve, true},
      {"a copy", curve, lx.BcurveCopy(curve), true},
      {"rational with the same points", curve, MakeBcurve(Four, {}, {1, 2, 2, 1}), false},
      {"a point moved", curve, MakeBcurve({{0, 0, 0}, {1, 2, 0}, {3, 2, 1e-7}, {4, 0, 0}}, {}),
       false},
      {"a point moved within tolerance",
       curve, MakeBcurve({{0, 0, 0}, {1, 2, 0}, {3, 2, 1e-9}, {4, 0, 0}}, {}), true},
      {"two lines", line, line, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case passes the same line twice and still expects false: the comparison only ever
    // accepts b-curves.
    EXPECT_EQ(lx.BcurvesAreEqual(c.a, c.b), c.equal);
  }
  EXPECT_TRUE(lx.CompareGeometry(curve, lx.BcurveCopy(curve), true));
  // Only b-curves are copied; other curves give 0.
  EXPECT_EQ(lx.BcurveCopy(line), 0);

  EXPECT_TRUE(lx.BcurveIsInPlane(curve, MakePlane()));
  // This plane passes through the origin with normal y, so the control points at y = 2 lie off it.
  EXPECT_FALSE(lx.BcurveIsInPlane(curve, MakePlane(fx::Vec(0, 0, 0), fx::Vec(0, 1, 0))));
  // The line does lie in the plane, but it is no b-curve and so the answer is false.
  EXPECT_FALSE(lx.BcurveIsInPlane(line, MakePlane()));
  EXPECT_FALSE(lx.BcurveIsPeriodic(curve));

  LX_BCURVE_sf_t sf{};
  ASSERT_TRUE(lx.BcurveAsk(curve, sf));
  // The new curve must be made before the three arrays are freed, because sf still points to them.
  // The caller owns these arrays after BcurveAsk.
  const int32_t made = lx.BcurveCreate(sf);
  LX_MEMORY_free(sf.vertex);
  LX_MEMORY_free(sf.knot_mult);
  LX_MEMORY_free(sf.knot);
  EXPECT_TRUE(lx.BcurvesAreEqual(curve, made));

  int32_t form = 0;
  EXPECT_FALSE(lx.BsurfAskValue(MakePlane(), form));
}

TEST_F(Bcurves, RebuildPieces) {
  LXUtils lx;
  const LX_TAG_t curve = MakeBcurve(Five, {0.5});
  // Counts the geometry in the current partition. The first count is taken once the source curve
  // exists, so any later difference comes from the rebuilds.
  auto countGeometries = [] {
    int n = 0;
    LX_TAG_t* tags = nullptr;
    LX_TAG_t partition = 0;
    LX_SESSION_ask_curr_partition(&partition);
    LX_PARTITION_ask_geoms(partition, &n, &tags);
    fx::Take(n, tags);
    return n;
  };
  const int32_t geometries = countGeometries();
  auto interval = [&lx](int32_t c) {
    double i[2] = {-1, -1};
    EXPECT_TRUE(lx.CurveAskInterval(c, i));
    return std::make_pair(i[0], i[1]);
  };
  // Evaluates through the kernel itself, so the pieces are checked independently of the LXUtils
  // evaluation.
  auto pointAt = [](int32_t c, double t) {
    LX_VECTOR_t p{};
    EXPECT_EQ(LX_CURVE_eval(c, t, 0, &p), 0);
    return Vec(p.coord[0], p.coord[1], p.coord[2]);
  };
  const double half = 0.5;
  const double start = 0.0;
  const double end = 1.0;
  const double quarter = 0.25;

  // From an interior knot of multiplicity one: two knots go in there.
  const int32_t back = lx.BcurveRebuild(curve, &half, nullptr);
  ASSERT_NE(back, 0);
  EXPECT_EQ(interval(back), std::make_pair(0.5, 1.0));
  // A piece keeps the parameters of the original curve, so the same t must give the same point on
  // both.
  ExpectVecNear(pointAt(back, 0.75), pointAt(curve, 0.75), 1e-9);
  // Only an end: the start is kept.
  const int32_t front = lx.BcurveRebuild(curve, nullptr, &quarter);
  ASSERT_NE(front, 0);
  EXPECT_EQ(interval(front), std::make_pair(0.0, 0.25));
  ExpectVecNear(pointAt(front, 0.1), pointAt(curve, 0.1), 1e-9);
  // The curve's own ends: a copy.
  const int32_t whole = lx.BcurveRebuild(curve, &start, &end);
  EXPECT_TRUE(lx.BcurvesAreEqual(whole, curve));

  const double outside = 1.5;
  // At least one limit has to be given, and the limits must be in order and inside the curve's
  // interval; otherwise the result is 0.
  EXPECT_EQ(lx.BcurveRebuild(curve, nullptr, nullptr), 0);
  EXPECT_EQ(lx.BcurveRebuild(curve, &half, &quarter), 0);
  EXPECT_EQ(lx.BcurveRebuild(curve, &half, &outside), 0);

  // No working copy is left behind: the three pieces are all that is new.
  EXPECT_EQ(countGeometries(), geometries + 3);
}

TEST_F(Curves, LabelledEllipsesUseTheEngineParameter) {
  LXUtils lx;
  const LX_TAG_t ellipse = MakeEllipse(2, 1);
  // The kernel ellipse has radii 2 and 1, the label gives 1 and 2 with x as reference. The kernel
  // parameter is then the engine's minus a quarter turn.
  ASSERT_TRUE(lx.GetEllipseDataCache()->Label(ellipse, Vec(), Dir(), Dir(1, 0, 0), 1, 2));
  const LX_TAG_t circle = MakeCircle(2);
  lx.GetEllipseDataCache()->Label(circle, Vec(), Dir(), Dir(1, 0, 0), 2, 2);

  std::vector<Vec> values{Vec(9, 9, 9)};
  // One derivative is asked for, so the vector ends up with two entries, the point and the
  // derivative, and the preset entry is gone.
  ASSERT_TRUE(lx.CurveEval(ellipse, 0.0, 1, values));
  ASSERT_EQ(values.size(), 2u);
  // Engine 0 becomes -pi/2, the same as 3pi/2, where (2 cos t, sin t) is (0, -1).
  ExpectVecNear(values[0], Vec(0, -1, 0), 1e-12);  // the kernel at 3pi/2
  ASSERT_TRUE(lx.CurveEval(circle, 0.0, 0, values));
  ExpectVecNear(values[0], Vec(2, 0, 0), 1e-12);  // a circle keeps its parameter
  // Four derivatives are more than the call accepts. Neither refusal changes the vector, which
  // keeps the single point of the circle.
  EXPECT_FALSE(lx.CurveEval(ellipse, 0.0, 4, values));
  EXPECT_FALSE(lx.CurveEval(DeadTag(), 0.0, 0, values));
  EXPECT_EQ(values.size(), 1u);
  ASSERT_TRUE(lx.CurveEvalHanded(ellipse, 0.0, 0, true, values));
  ExpectVecNear(values[0], Vec(0, -1, 0), 1e-12);

  double t = -1;
  int32_t code = -1;
  // The inverse of CurveEval: the point found above at parameter 0 must lead back to 0.
  ASSERT_TRUE(lx.CurveParameteriseVector(ellipse, Vec(0, -1, 0), &t, &code));
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(t, 0.0, 1e-9);
  EXPECT_FALSE(lx.CurveParameteriseVector(ellipse, Vec(5, 5, 5), &t, &code));
  // A point off the curve returns false, and the code tells why.
  EXPECT_EQ(code, LX_ERROR_not_on_curve);

  // A whole turn keeps the kernel's interval.
  double interval[2];
  ASSERT_TRUE(lx.CurveAskInterval(ellipse, interval));
  // The ends are compared exactly; adding the quarter turn to them would show at once.
  EXPECT_EQ(interval[0], 0.0);
  EXPECT_EQ(interval[1], 2 * Pi);
  bool periodic = false;
  ASSERT_TRUE(lx.CurveAskParam(ellipse, interval, &periodic));
  EXPECT_TRUE(periodic);
  ASSERT_TRUE(lx.CurveAskParam(MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)), interval, &periodic));
  EXPECT_FALSE(periodic);
}

TEST_F(Curves, CurvatureAsked) {
  LXUtils lx;
  const LX_TAG_t circle = MakeCircle(2);
  Vec p;
  Vec tangent;
  double k = 0;
  // With no output requested there is nothing to compute, and the call returns false.
  EXPECT_FALSE(lx.CurveEvalCurvature(circle, 0, nullptr, nullptr, nullptr));
  ASSERT_TRUE(lx.CurveEvalCurvature(circle, 0, nullptr, nullptr, &k));
  // The curvature is one over the radius, here 1/2.
  EXPECT_NEAR(k, 0.5, 1e-12);
  ASSERT_TRUE(lx.CurveEvalCurvature(circle, 0, &p, &tangent, nullptr));
  ExpectVecNear(p, Vec(2, 0, 0), 1e-12);
  // The derivative of (2 cos t, 2 sin t) at 0 is (0, 2), so its length is the radius.
  ExpectVecNear(tangent, Vec(0, 2, 0), 1e-12);  // the first derivative, not made unit
  EXPECT_FALSE(lx.CurveEvalCurvature(DeadTag(), 0, &p, nullptr, &k));
}

}  // namespace
}  // namespace kerneltest
