/*
 * Builds curves, surfaces, points and transforms through the kernel's C calls and checks them
 * against closed formulas, finite differences or a round trip. Shape tests evaluate a point at
 * known parameters and ask the kernel for the parameters of that point. Transform tests apply a
 * matrix and compare the mapped geometry, and the last tests cover refused input and tag
 * numbering. Calls answer a code, with 0 for success, and hand results back through pointers. Tags
 * are made inside each test while the fixture's session member exists, and arrays the kernel
 * returns are given back with LX_MEMORY_free.
 */
#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "fixtures/Fixtures.h"

using namespace zem::fixtures;

namespace {

// A NaN coordinate cannot pass as close: hypot then gives NaN or infinity, and the EXPECT_LT
// around the distance fails.
double Dist(const LX_VECTOR_t& a, const LX_VECTOR_t& b) {
  return std::hypot(a.coord[0] - b.coord[0], a.coord[1] - b.coord[1], a.coord[2] - b.coord[2]);
}

class KernelGeometry : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so this member is constructed before the test
  // body and destroyed after it. Tags must not be kept from one test to the next.
  KernelSession session;

  // One Bezier span: degree 3 with 4 vertices needs 4 + 3 + 1 = 8 knots, which the two end knots
  // of multiplicity 4 supply. Changing the degree or the vertex count means changing the
  // multiplicities too.
  LX_TAG_t Cubic() {
    double v[] = {0, 0, 0, 1, 2, 0, 3, 2, 1, 4, 0, 0};
    int m[] = {4, 4};
    double k[] = {0, 1};
    LX_BCURVE_sf_t sf{3, 4, 3, 0, v, 0, 2, m, k, 0, 0};
    LX_TAG_t c = 0;
    EXPECT_EQ(LX_BCURVE_create(&sf, &c), 0);
    return c;
  }
  // The vertices are homogeneous, four numbers each with x, y and z already multiplied by the
  // weight. The middle one (w, w, 0, w) therefore stands for the point (1, 1, 0) with weight w =
  // 0.7071, the value that makes the degree 2 curve an exact circular arc.
  LX_TAG_t QuarterCircle() {
    double w = std::sqrt(2.0) / 2;
    double v[] = {1, 0, 0, 1, w, w, 0, w, 0, 1, 0, 1};
    int m[] = {3, 3};
    double k[] = {0, 1};
    LX_BCURVE_sf_t sf{2, 3, 4, 1, v, 0, 2, m, k, 0, 0};
    LX_TAG_t c = 0;
    EXPECT_EQ(LX_BCURVE_create(&sf, &c), 0);
    return c;
  }
  // A single bicubic span over a 4 x 4 grid. The grid's x and y are evenly spaced, so they grow
  // linearly with the parameters, 0 to 3 over 0 to 1. No two parameter pairs share a point, and
  // the way back from point to parameters has one answer.
  LX_TAG_t Patch() {
    std::vector<double> v;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        v.insert(v.end(), {double(i), double(j), 0.3 * std::sin(i + 2.0 * j)});
    int m[] = {4, 4};
    double k[] = {0, 1};
    LX_BSURF_sf_t sf{3, 3, 4, 4, 3, 0, v.data(), 0, 2, 2, m, m, k, k, 0, 0, 0, 0, 0};
    LX_TAG_t s = 0;
    EXPECT_EQ(LX_BSURF_create(&sf, &s), 0);
    return s;
  }
};

// The maker is stored rather than a tag, so the curve is created inside the loop, under the trace
// that names the row.
struct CurveRow {
  std::string name;
  std::function<LX_TAG_t()> make;
  double t;
};

TEST_F(KernelGeometry, CurvesEvaluateAndParameteriseBack) {
  // The makers do not look at the creation code. A tag that is still 0 is caught by the ASSERT_NE
  // in the loop.
  auto line = [] {
    LX_LINE_sf_t sf{{Vec(1, 2, 3), Vec(0, 0, 2)}};
    LX_TAG_t t = 0;
    LX_LINE_create(&sf, &t);
    return t;
  };
  auto circle = [] {
    LX_CIRCLE_sf_t sf{Axes(), 2.0};
    LX_TAG_t t = 0;
    LX_CIRCLE_create(&sf, &t);
    return t;
  };
  auto ellipse = [] {
    LX_ELLIPSE_sf_t sf{Axes(Vec(1, 0, 0)), 3.0, 1.0};
    LX_TAG_t t = 0;
    LX_ELLIPSE_create(&sf, &t);
    return t;
  };
  // The parameter 5.9 lies just under 2 pi, so the circle must answer in the range from 0 and not
  // with 5.9 - 2 pi = -0.383.
  std::vector<CurveRow> rows = {{"line", line, -4.5},
                                {"circle", circle, 5.9},
                                {"ellipse", ellipse, 1.2},
                                {"cubic", [&] { return Cubic(); }, 0.3},
                                {"quarter", [&] { return QuarterCircle(); }, 0.7}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    LX_TAG_t c = row.make();
    ASSERT_NE(c, 0);
    // One derivative is asked for, so the call fills two vectors: the point and the first
    // derivative.
    LX_VECTOR_t p[2];
    ASSERT_EQ(LX_CURVE_eval(c, row.t, 1, p), 0);
    double t = -1;
    ASSERT_EQ(LX_CURVE_parameterise_vector(c, &p[0], &t), 0);
    EXPECT_NEAR(t, row.t, 1e-9);
    // Both shifts are needed. The line runs along z, where a shift in z alone would only slide the
    // point along it, and the x shift takes it off. The z shift lifts the point out of the plane
    // of the flat curves.
    LX_VECTOR_t off = p[0];
    off.coord[0] += 1e-3;
    off.coord[2] += 1e-3;
    EXPECT_EQ(LX_CURVE_parameterise_vector(c, &off, &t), LX_ERROR_not_on_curve);
  }
  // The rational quarter circle lies on the unit circle.
  LX_TAG_t q = QuarterCircle();
  // A wrong weight would still meet the circle at both ends, so the radius is measured inside the
  // span.
  for (double t : {0.1, 0.5, 0.9}) {
    LX_VECTOR_t p;
    LX_CURVE_eval(q, t, 0, &p);
    EXPECT_NEAR(std::hypot(p.coord[0], p.coord[1]), 1.0, 1e-12);
  }
  // Circles start at the reference direction.
  LX_VECTOR_t p0;
  LX_CURVE_eval(circle(), 0.0, 0, &p0);
  EXPECT_LT(Dist(p0, Vec(2, 0, 0)), 1e-12);
}

// Where hasExpected is false, expected is left zeroed and only the round trip is checked.
struct SurfRow {
  std::string name;
  std::function<LX_TAG_t()> make;
  double u, v;
  bool hasExpected;
  LX_VECTOR_t expected;
};

TEST_F(KernelGeometry, SurfacesEvaluateAndParameteriseBack) {
  auto plane = [] {
    LX_PLANE_sf_t sf{Axes(Vec(0, 0, 1))};
    LX_TAG_t t = 0;
    LX_PLANE_create(&sf, &t);
    return t;
  };
  auto cyl = [] {
    LX_CYL_sf_t sf{Axes(), 5.0};
    LX_TAG_t t = 0;
    LX_CYL_create(&sf, &t);
    return t;
  };
  auto cone = [] {
    LX_CONE_sf_t sf{Axes(), 2.0, M_PI / 4};
    LX_TAG_t t = 0;
    LX_CONE_create(&sf, &t);
    return t;
  };
  auto sphere = [] {
    LX_SPHERE_sf_t sf{Axes(), 3.0};
    LX_TAG_t t = 0;
    LX_SPHERE_create(&sf, &t);
    return t;
  };
  auto torus = [] {
    LX_TORUS_sf_t sf{Axes(), 10.0, 2.0};
    LX_TAG_t t = 0;
    LX_TORUS_create(&sf, &t);
    return t;
  };
  auto offset = [plane] {
    LX_TAG_t o = 0;
    LX_OFFSET_create(plane(), 2.0, &o);
    return o;
  };
  // The cone's radius is 2 + v tan(pi/4), so v = 1 gives radius 3 at height 1 and v = -2 gives the
  // apex. At the apex every u gives the same point, and the row expects u = 0 back. The torus
  // angles 5.5 and 4.0 exceed pi and must not come back as negative angles. The offset moves the
  // plane from z = 1 to z = 3.
  std::vector<SurfRow> rows = {
      {"plane", plane, 1.5, -2.0, true, Vec(1.5, -2.0, 1.0)},
      {"cyl", cyl, M_PI / 2, 3.0, true, Vec(0, 5, 3)},
      {"cone", cone, 1.0, 1.0, true, Vec(3 * std::cos(1.0), 3 * std::sin(1.0), 1.0)},
      {"cone apex", cone, 0.0, -2.0, true, Vec(0, 0, -2)},
      {"sphere", sphere, 2.0, 0.5, false, {}},
      {"torus", torus, 5.5, 4.0, true,
       Vec((10 + 2 * std::cos(4.0)) * std::cos(5.5), (10 + 2 * std::cos(4.0)) * std::sin(5.5),
           2 * std::sin(4.0))},
      {"bsurf", [&] { return Patch(); }, 0.3, 0.6, false, {}},
      {"offset", offset, 1.0, 1.0, true, Vec(1, 1, 3)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    LX_TAG_t s = row.make();
    ASSERT_NE(s, 0);
    LX_VECTOR_t p;
    ASSERT_EQ(LX_SURF_eval(s, LX_UV_t{{row.u, row.v}}, 0, 0, 0, &p), 0);
    if (row.hasExpected) {
      EXPECT_LT(Dist(p, row.expected), 1e-12);
    }
    LX_UV_t uv;
    ASSERT_EQ(LX_SURF_parameterise_vector(s, &p, &uv), 0);
    EXPECT_NEAR(uv.param[0], row.u, 1e-9);
    EXPECT_NEAR(uv.param[1], row.v, 1e-9);
  }
  LX_TAG_t c = cone();
  LX_UVBOX_t box;
  ASSERT_EQ(LX_SURF_ask_uvbox(c, &box), 0);
  // The v range begins at the apex, where 2 + v tan(pi/4) = 0 gives v = -2.
  EXPECT_NEAR(box.param[1], -2.0, 1e-12);
}

TEST_F(KernelGeometry, SurfaceDerivativesInTheKernelOrder) {
  LX_TAG_t s = Patch();
  const double u = 0.4, v = 0.55, h = 1e-4;
  // Up to second order in total there are six vectors: the point, Su, Suu, Sv, Suv, Svv. The u
  // order runs fastest within each v order.
  LX_VECTOR_t tri[6];
  ASSERT_EQ(LX_SURF_eval(s, LX_UV_t{{u, v}}, 2, 2, 1, tri), 0);
  auto at = [&](double du, double dv) {
    LX_VECTOR_t p;
    LX_SURF_eval(s, LX_UV_t{{u + du, v + dv}}, 0, 0, 0, &p);
    return p;
  };
  // Central differences stand in for the exact derivatives. The second differences divide by h * h
  // = 1e-8, which magnifies rounding in the points, so they get the looser 1e-4 tolerance.
  for (int k = 0; k < 3; ++k) {
    double su = (at(h, 0).coord[k] - at(-h, 0).coord[k]) / (2 * h);
    double sv = (at(0, h).coord[k] - at(0, -h).coord[k]) / (2 * h);
    double suu = (at(h, 0).coord[k] - 2 * at(0, 0).coord[k] + at(-h, 0).coord[k]) / (h * h);
    double svv = (at(0, h).coord[k] - 2 * at(0, 0).coord[k] + at(0, -h).coord[k]) / (h * h);
    double suv =
        (at(h, h).coord[k] - at(h, -h).coord[k] - at(-h, h).coord[k] + at(-h, -h).coord[k]) /
        (4 * h * h);
    EXPECT_NEAR(tri[1].coord[k], su, 1e-6);
    EXPECT_NEAR(tri[2].coord[k], suu, 1e-4);
    EXPECT_NEAR(tri[3].coord[k], sv, 1e-6);
    EXPECT_NEAR(tri[4].coord[k], suv, 1e-4);
    EXPECT_NEAR(tri[5].coord[k], svv, 1e-4);
  }
  // With the triangular flag 0 the call fills the whole 2 x 2 grid of orders. Sv then sits at
  // index 2, not 3, because there is no Suu before it.
  LX_VECTOR_t full[4];
  ASSERT_EQ(LX_SURF_eval(s, LX_UV_t{{u, v}}, 1, 1, 0, full), 0);
  EXPECT_LT(Dist(full[1], tri[1]), 1e-12);  // Su
  EXPECT_LT(Dist(full[2], tri[3]), 1e-12);  // Sv
  EXPECT_LT(Dist(full[3], tri[4]), 1e-12);  // Suv
  // The cone's v derivative is along the generator with unit axial component.
  LX_CONE_sf_t csf{Axes(), 2.0, M_PI / 4};
  LX_TAG_t cone = 0;
  ASSERT_EQ(LX_CONE_create(&csf, &cone), 0);
  LX_VECTOR_t cd[3];
  // The triangular form with order 1 leaves out Suv, so three vectors are enough and Sv is the
  // last. At u = 0 it is (tan(pi/4), 0, 1) = (1, 0, 1), which is not of unit length.
  ASSERT_EQ(LX_SURF_eval(cone, LX_UV_t{{0.0, 1.0}}, 1, 1, 1, cd), 0);
  EXPECT_NEAR(cd[2].coord[2], 1.0, 1e-12);
  EXPECT_NEAR(cd[2].coord[0], 1.0, 1e-12);
}

TEST_F(KernelGeometry, ParameteriseAnswers915OffTheSurface) {
  LX_CYL_sf_t sf{Axes(), 5.0};
  LX_TAG_t cyl = 0;
  ASSERT_EQ(LX_CYL_create(&sf, &cyl), 0);
  LX_UV_t uv;
  // The two points bracket the tolerance: 1e-7 off the radius of 5 is refused, 1e-9 off is
  // accepted.
  LX_VECTOR_t off = Vec(5 + 1e-7, 0, 1), near = Vec(5 + 1e-9, 0, 1);
  EXPECT_EQ(LX_SURF_parameterise_vector(cyl, &off, &uv), 915);
  EXPECT_EQ(LX_SURF_parameterise_vector(cyl, &near, &uv), 0);
}

TEST_F(KernelGeometry, RationalBcurveRoundTripAndKnotInsertion) {
  LX_TAG_t q = QuarterCircle();
  LX_BCURVE_sf_t sf;
  ASSERT_EQ(LX_BCURVE_ask(q, &sf), 0);
  EXPECT_EQ(sf.vertex_dim, 4);
  // Each vertex takes four numbers, so index 4 begins the middle vertex and index 7 is its weight.
  EXPECT_NEAR(sf.vertex[4], std::sqrt(2.0) / 2, 1e-15);  // x w of the middle vertex
  EXPECT_NEAR(sf.vertex[7], std::sqrt(2.0) / 2, 1e-15);
  LX_TAG_t again = 0;
  ASSERT_EQ(LX_BCURVE_create(&sf, &again), 0);
  LX_LOGICAL_t same = 0;
  ASSERT_EQ(LX_GEOM_is_coincident(q, again, &same), 0);
  EXPECT_TRUE(same);
  // The arrays from LX_BCURVE_ask are the caller's to free. They are released only after
  // LX_BCURVE_create has read them through the same struct.
  LX_MEMORY_free(sf.vertex);
  LX_MEMORY_free(sf.knot);
  LX_MEMORY_free(sf.knot_mult);

  struct Row {
    LX_TAG_t curve;
    int degree;
  };
  // A knot can be inserted as often as the degree, twice for the quarter circle and three times
  // for the cubic, and once more is refused.
  for (Row row : {Row{QuarterCircle(), 2}, Row{Cubic(), 3}}) {
    SCOPED_TRACE(row.degree);
    LX_VECTOR_t before;
    LX_CURVE_eval(row.curve, 0.3, 0, &before);
    for (int i = 1; i <= row.degree; ++i) {
      ASSERT_EQ(LX_BCURVE_add_knot(row.curve, 0.5), 0);
      LX_BCURVE_sf_t k;
      ASSERT_EQ(LX_BCURVE_ask(row.curve, &k), 0);
      // Repeated insertion raises the multiplicity of one knot, so the distinct knots stay 0, 0.5
      // and 1.
      EXPECT_EQ(k.n_knots, 3);
      EXPECT_EQ(k.knot_mult[1], i);
      LX_MEMORY_free(k.vertex);
      LX_MEMORY_free(k.knot);
      LX_MEMORY_free(k.knot_mult);
    }
    EXPECT_EQ(LX_BCURVE_add_knot(row.curve, 0.5), LX_ERROR_bad_argument);
    // The knot 2.0 lies outside the curve's range of 0 to 1.
    EXPECT_EQ(LX_BCURVE_add_knot(row.curve, 2.0), LX_ERROR_bad_argument);
    LX_VECTOR_t after;
    // Inserting knots adds vertices but must leave the curve's shape and parameters as they were.
    LX_CURVE_eval(row.curve, 0.3, 0, &after);
    EXPECT_LT(Dist(before, after), 1e-12);
  }
}

TEST_F(KernelGeometry, Transforms) {
  LX_TRANSF_sf_t sf = {{{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}, {0, 0, 0, 1}}};
  LX_TAG_t t = 0;
  ASSERT_EQ(LX_TRANSF_create(&sf, &t), 0);
  LX_TRANSF_sf_t back;
  ASSERT_EQ(LX_TRANSF_ask(t, &back), 0);
  // The comparison is bitwise, so the matrix must come back with no rounding at all.
  EXPECT_EQ(std::memcmp(&sf, &back, sizeof sf), 0);

  LX_VECTOR_t c = Vec(1, 2, 3);
  LX_TAG_t scale = 0;
  ASSERT_EQ(LX_TRANSF_create_equal_scale(1.5, &c, &scale), 0);
  LX_TRANSF_sf_t ssf;
  LX_TRANSF_ask(scale, &ssf);
  // A uniform scale is kept as its reciprocal in the bottom right element, while the 3 x 3 part
  // stays unscaled. Mapped coordinates are divided by that element.
  EXPECT_DOUBLE_EQ(ssf.matrix[3][3], 1 / 1.5);
  EXPECT_EQ(ssf.matrix[0][0], 1.0);
  LX_VECTOR_t p = Vec(3, -1, 7), q;
  ASSERT_EQ(LX_VECTOR_transform(&p, scale, &q), 0);
  // The centre c stays fixed: p - c = (2, -3, 4) is scaled by 1.5, giving (4, -2.5, 9).
  EXPECT_LT(Dist(q, Vec(1 + 1.5 * 2, 2 + 1.5 * -3, 3 + 1.5 * 4)), 1e-12);
  LX_TRANSF_classify_r_t r;
  ASSERT_EQ(LX_TRANSF_classify(scale, nullptr, &r), 0);
  EXPECT_EQ(r.type, LX_TRANSF_type_scaled_c);
  EXPECT_NEAR(r.scale, 1.5, 1e-14);

  LX_VECTOR_t n = Vec(0, 0, 1), o = Vec(0, 0, 2);
  LX_TAG_t refl = 0;
  ASSERT_EQ(LX_TRANSF_create_reflection(&o, &n, &refl), 0);
  ASSERT_EQ(LX_TRANSF_classify(refl, nullptr, &r), 0);
  EXPECT_EQ(r.type, LX_TRANSF_type_reflection_c);
  // The mirroring shows in the type alone; the scale is reported as positive.
  EXPECT_EQ(r.scale, 1.0);

  // a then b: translate by x, then rotate a quarter turn about z.
  LX_VECTOR_t x = Vec(1, 0, 0);
  LX_TAG_t a = 0, rot = 0, ab = 0;
  LX_TRANSF_create_translation(&x, &a);
  LX_TRANSF_sf_t rsf = {{{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  LX_TRANSF_create(&rsf, &rot);
  ASSERT_EQ(LX_TRANSF_transform(a, rot, &ab), 0);
  LX_VECTOR_t zero = Vec(0, 0, 0), moved;
  LX_VECTOR_transform(&zero, ab, &moved);
  // The origin goes to (1, 0, 0) and then turns to (0, 1, 0). In the opposite order it would end
  // at (1, 0, 0), so this pins the argument order.
  EXPECT_LT(Dist(moved, Vec(0, 1, 0)), 1e-15);

  // Copies leave the original; in place moves it.
  LX_POINT_sf_t psf{Vec(1, 1, 1)};
  LX_TAG_t pt = 0;
  LX_POINT_create(&psf, &pt);
  LX_GEOM_transform_o_t go;
  int n_out = 0;
  LX_TAG_t* out = nullptr;
  ASSERT_EQ(LX_GEOM_transform_2(1, &pt, a, &go, &n_out, &out), 0);
  ASSERT_EQ(n_out, 1);
  // The options are as constructed here, which shows that copying is the default mode.
  EXPECT_NE(out[0], pt);
  LX_POINT_sf_t got;
  LX_POINT_ask(pt, &got);
  EXPECT_EQ(got.position.coord[0], 1.0);
  LX_POINT_ask(out[0], &got);
  EXPECT_EQ(got.position.coord[0], 2.0);
  LX_MEMORY_free(out);
  go.mode = LX_GEOM_transform_in_place_c;
  ASSERT_EQ(LX_GEOM_transform_2(1, &pt, a, &go, &n_out, &out), 0);
  EXPECT_EQ(out[0], pt);
  LX_POINT_ask(pt, &got);
  EXPECT_EQ(got.position.coord[0], 2.0);
  LX_MEMORY_free(out);
  // A non-uniform scale turns a circle into a b-curve through the mapped points.
  LX_TRANSF_sf_t stretch = {{{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  LX_TAG_t st = 0, circle = 0;
  ASSERT_EQ(LX_TRANSF_create(&stretch, &st), 0);
  ASSERT_EQ(LX_TRANSF_classify(st, nullptr, &r), 0);
  EXPECT_EQ(r.type, LX_TRANSF_type_general_c);
  LX_CIRCLE_sf_t csf{Axes(), 1.0};
  LX_CIRCLE_create(&csf, &circle);
  go.mode = LX_GEOM_transform_copy_c;
  ASSERT_EQ(LX_GEOM_transform_2(1, &circle, st, &go, &n_out, &out), 0);
  int cls = 0;
  LX_ENTITY_ask_class(out[0], &cls);
  EXPECT_EQ(cls, LX_CLASS_bcurve);
  double tp = 0;
  LX_VECTOR_t onEllipse = Vec(2 * std::cos(0.7), std::sin(0.7), 0);
  EXPECT_EQ(LX_CURVE_parameterise_vector(out[0], &onEllipse, &tp), 0);
  LX_MEMORY_free(out);
  go.mode = 4;
  EXPECT_EQ(LX_GEOM_transform_2(1, &pt, a, &go, &n_out, &out), LX_ERROR_bad_option);
  LX_TRANSF_sf_t bad = sf;
  // This element divides the mapped coordinates, so zero is refused.
  bad.matrix[3][3] = 0;
  EXPECT_EQ(LX_TRANSF_create(&bad, &t), LX_ERROR_bad_argument);
}

TEST_F(KernelGeometry, CoincidenceUnderSymmetries) {
  LX_CYL_sf_t csf{Axes(Vec(1, 1, 0)), 5.0};
  LX_TAG_t cyl = 0;
  LX_CYL_create(&csf, &cyl);
  // The turn maps (x, y) to (2 - y, x), which leaves the cylinder's axis at (1, 1) in place.
  LX_TRANSF_sf_t turn = {
      {{0, -1, 0, 2}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};  // about (1, 1)
  LX_TAG_t t = 0;
  ASSERT_EQ(LX_TRANSF_create(&turn, &t), 0);
  LX_PLANE_sf_t psf{Axes(Vec(0, 0, 2))};
  LX_TAG_t plane = 0;
  LX_PLANE_create(&psf, &plane);
  LX_VECTOR_t o = Vec(0, 0, 2), n = Vec(0, 0, 1);
  LX_TAG_t refl = 0;
  LX_TRANSF_create_reflection(&o, &n, &refl);
  LX_CONE_sf_t kon{Axes(Vec(0, 0, 2)), 2.0, 0.3};
  LX_TAG_t cone = 0;
  LX_CONE_create(&kon, &cone);

  struct Row {
    LX_TAG_t geom, transf;
    bool coincident;
  };
  // Reflecting in z = 2 keeps the plane at that height, but the cone's radius then grows downwards
  // instead of upwards, so it is another surface.
  for (Row row : {Row{cyl, t, true}, Row{plane, refl, true}, Row{cone, refl, false}}) {
    LX_GEOM_transform_o_t go;
    int n_out = 0;
    LX_TAG_t* out = nullptr;
    ASSERT_EQ(LX_GEOM_transform_2(1, &row.geom, row.transf, &go, &n_out, &out), 0);
    // Starting at 2 makes an answer that was never written fail against both 0 and 1.
    LX_LOGICAL_t same = 2;
    ASSERT_EQ(LX_GEOM_is_coincident(row.geom, out[0], &same), 0);
    EXPECT_EQ(same, row.coincident ? 1 : 0) << row.geom;
    LX_MEMORY_free(out);
  }
}

TEST_F(KernelGeometry, BadInputAnswersACode) {
  // Starting at true shows that the first call really writes its answer.
  LX_LOGICAL_t is = 1;
  EXPECT_EQ(LX_ENTITY_is(0, &is), 0);
  EXPECT_FALSE(is);
  EXPECT_EQ(LX_ENTITY_is(123456, &is), 0);
  EXPECT_FALSE(is);
  LX_CIRCLE_sf_t sf{Axes(), 2.0};
  LX_TAG_t c = 0;
  ASSERT_EQ(LX_CIRCLE_create(&sf, &c), 0);
  ASSERT_EQ(LX_ENTITY_delete(1, &c), 0);
  EXPECT_EQ(LX_ENTITY_is(c, &is), 0);
  EXPECT_FALSE(is);
  LX_CIRCLE_sf_t back;
  // A deleted tag and a live tag of another class give different codes: not_entity here,
  // wrong_class for the line below.
  EXPECT_EQ(LX_CIRCLE_ask(c, &back), LX_ERROR_not_entity);
  LX_TAG_t line = 0;
  LX_LINE_sf_t lsf{{Vec(0, 0, 0), Vec(1, 0, 0)}};
  ASSERT_EQ(LX_LINE_create(&lsf, &line), 0);
  EXPECT_EQ(LX_CIRCLE_ask(line, &back), LX_ERROR_wrong_class);
  LX_TRANSF_classify_o_t o;
  o.option = 1;
  LX_TRANSF_classify_r_t r;
  LX_VECTOR_t x = Vec(1, 0, 0);
  LX_TAG_t t = 0;
  LX_TRANSF_create_translation(&x, &t);
  EXPECT_EQ(LX_TRANSF_classify(t, &o, &r), LX_ERROR_bad_option);
  sf.radius = -1;
  EXPECT_EQ(LX_CIRCLE_create(&sf, &c), LX_ERROR_bad_argument);
  // The two directions are parallel, so they fix no frame for the circle.
  sf = LX_CIRCLE_sf_t{Axes(Vec(0, 0, 0), Vec(0, 0, 1), Vec(0, 0, 3)), 1.0};
  EXPECT_EQ(LX_CIRCLE_create(&sf, &c), LX_ERROR_bad_argument);
  LX_TAG_t highest = 0;
  LX_SESSION_ask_tag_highest(&highest);
  EXPECT_EQ(LX_CIRCLE_create(&sf, &c), LX_ERROR_bad_argument);
  LX_TAG_t after = 0;
  LX_SESSION_ask_tag_highest(&after);
  // A refused creation must not use up a tag either.
  EXPECT_EQ(after, highest);  // nothing made
}

TEST_F(KernelGeometry, TagsAreNeverReusedAndSkip500) {
  LX_POINT_sf_t sf{Vec(0, 0, 0)};
  LX_TAG_t last = 0;
  // Strictly rising tags that start below 500 must pass it within 600 creations. Every second
  // point is deleted at once, so handing out its tag again would break the check against last.
  for (int i = 0; i < 600; ++i) {
    LX_TAG_t p = 0;
    ASSERT_EQ(LX_POINT_create(&sf, &p), 0);
    EXPECT_NE(p, 500);
    EXPECT_GT(p, last);
    last = p;
    if (i % 2) LX_ENTITY_delete(1, &p);
  }
}

}  // namespace
