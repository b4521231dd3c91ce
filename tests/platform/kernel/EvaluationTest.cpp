/*
 * Checks curve and surface evaluation and a solid cylinder's layout against values worked out by
 * hand or by a separate sum. Geometry is built from standard-form structs into tags, which later
 * calls evaluate or query. ASSERT guards most calls whose output is read next, so a failure there
 * ends the test before stale values are compared. Steps within a test share tags and output
 * variables, so their order matters, above all around the deletions.
 */
#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>

#include <cmath>

#include "fixtures/Fixtures.h"

using namespace zem::fixtures;

namespace {

double Dist(const LX_VECTOR_t& a, const LX_VECTOR_t& b) {
  return std::hypot(a.coord[0] - b.coord[0], a.coord[1] - b.coord[1], a.coord[2] - b.coord[2]);
}

class KernelEvaluation : public ::testing::Test {
 protected:
  // GoogleTest constructs a new fixture object for each test, so the session member exists before
  // the test body starts and is destroyed after it.
  KernelSession session;
};

TEST_F(KernelEvaluation, HandedEvaluationAtAKinkedKnot) {
  // Two straight pieces of a quadratic meeting at a double knot with a turn.
  double v[] = {0, 0, 0, 0.5, 0, 0, 1, 0, 0, 1, 0.5, 0, 1, 1, 0};
  // Multiplicities must sum to poles + degree + 1: 3 + 2 + 3 = 8 = 5 + 2 + 1. The inner 2 equals
  // the degree, which lets the tangent jump at 0.5.
  int m[] = {3, 2, 3};
  double k[] = {0, 0.5, 1};
  LX_BCURVE_sf_t sf{2, 5, 3, 0, v, 0, 3, m, k, 0, 0};
  LX_TAG_t c = 0;
  ASSERT_EQ(LX_BCURVE_create(&sf, &c), 0);
  // Two entries each: the point, then the first derivative.
  LX_VECTOR_t left[2], right[2];
  ASSERT_EQ(LX_CURVE_eval_handed(c, 0.5, 1, LX_hand_left_c, left), 0);
  ASSERT_EQ(LX_CURVE_eval_handed(c, 0.5, 1, LX_hand_right_c, right), 0);
  EXPECT_LT(Dist(left[0], right[0]), 1e-12);
  // The left piece runs from x = 0 to 1 over a parameter span of 0.5, so its derivative is (2, 0,
  // 0); the right one's is (0, 2, 0).
  EXPECT_GT(left[1].coord[0], 0.5);
  EXPECT_NEAR(left[1].coord[1], 0.0, 1e-12);
  EXPECT_NEAR(right[1].coord[0], 0.0, 1e-12);
  EXPECT_GT(right[1].coord[1], 0.5);
  EXPECT_EQ(LX_CURVE_eval_handed(c, 0.5, 1, 7, left), LX_ERROR_bad_option);
  EXPECT_EQ(LX_CURVE_eval(c, 1.5, 0, left), LX_ERROR_bad_argument);  // beyond the knots
}

TEST_F(KernelEvaluation, NormalsCurvaturesLengthsAndRanges) {
  LX_CIRCLE_sf_t csf{Axes(Vec(1, 0, 0)), 2.0};
  LX_TAG_t circle = 0;
  ASSERT_EQ(LX_CIRCLE_create(&csf, &circle), 0);
  LX_VECTOR_t t, n, b;
  double k = 0;
  ASSERT_EQ(LX_CURVE_eval_curvature(circle, 0.0, &t, &n, &b, &k), 0);
  EXPECT_NEAR(k, 0.5, 1e-12);
  // Parameter 0 lies at (3, 0, 0), so the normal points back along -x to the centre, and the
  // curvature is 1/2.
  EXPECT_LT(Dist(n, Vec(-1, 0, 0)), 1e-12);
  EXPECT_LT(Dist(b, Vec(0, 0, 1)), 1e-12);
  double len = 0;
  ASSERT_EQ(LX_CURVE_find_length(circle, LX_INTERVAL_t{{0, M_PI}}, &len), 0);
  EXPECT_NEAR(len, 2 * M_PI, 1e-9);
  // An ellipse of radii 3 and 2 to the session precision (its perimeter by the midpoint rule).
  LX_ELLIPSE_sf_t esf{Axes(), 3.0, 2.0};
  LX_TAG_t ellipse = 0;
  ASSERT_EQ(LX_ELLIPSE_create(&esf, &ellipse), 0);
  ASSERT_EQ(LX_CURVE_find_length(ellipse, LX_INTERVAL_t{{0, 2 * M_PI}}, &len), 0);
  double perimeter = 0;
  for (int i = 0; i < 20000; ++i) {
    const double at = (i + 0.5) * 2 * M_PI / 20000;
    perimeter += std::hypot(3 * std::sin(at), 2 * std::cos(at)) * 2 * M_PI / 20000;
  }
  EXPECT_NEAR(len, perimeter, 1e-7);
  LX_PARAM_sf_t param;
  ASSERT_EQ(LX_CURVE_ask_param(circle, &param), 0);
  EXPECT_EQ(param.periodic, LX_PARAM_periodic_yes_c);
  LX_LINE_sf_t lsf{{Vec(0, 0, 0), Vec(0, 3, 0)}};
  LX_TAG_t line = 0;
  LX_LINE_create(&lsf, &line);
  ASSERT_EQ(LX_CURVE_eval_curvature(line, 4.0, &t, &n, &b, &k), 0);
  // A straight line has no principal normal, so a zero vector is expected, not a unit one.
  EXPECT_EQ(k, 0.0);
  EXPECT_EQ(Dist(n, Vec(0, 0, 0)), 0.0);
  LX_INTERVAL_t iv;
  ASSERT_EQ(LX_CURVE_ask_interval(line, &iv), 0);
  EXPECT_EQ(iv.value[0], -2000.0);
  ASSERT_EQ(LX_CURVE_ask_param(line, &param), 0);
  EXPECT_EQ(param.periodic, LX_PARAM_periodic_no_c);

  // Limit normals at a cone apex and at a sphere pole.
  LX_CONE_sf_t ksf{Axes(), 2.0, M_PI / 4};
  LX_TAG_t cone = 0;
  LX_CONE_create(&ksf, &cone);
  LX_VECTOR_t p[1], normal;
  // At v = -2 the radius is 2 - 2 tan(45°) = 0, the apex. The normal there is still unit length,
  // with z = -sin(45°).
  ASSERT_EQ(LX_SURF_eval_with_normal(cone, LX_UV_t{{0.0, -2.0}}, 0, 0, 0, p, &normal), 0);
  EXPECT_NEAR(std::hypot(normal.coord[0], normal.coord[1], normal.coord[2]), 1.0, 1e-9);
  EXPECT_NEAR(normal.coord[2], -std::sqrt(0.5), 1e-6);
  LX_SPHERE_sf_t ssf{Axes(), 3.0};
  LX_TAG_t sphere = 0;
  LX_SPHERE_create(&ssf, &sphere);
  ASSERT_EQ(LX_SURF_eval_with_normal(sphere, LX_UV_t{{1.0, M_PI / 2}}, 0, 0, 0, p, &normal), 0);
  EXPECT_LT(Dist(normal, Vec(0, 0, 1)), 1e-9);
  LX_UV_t uv;
  LX_VECTOR_t pole = Vec(0, 0, 3);
  ASSERT_EQ(LX_SURF_parameterise_vector(sphere, &pole, &uv), 0);
  // Every u gives the same point at the pole, so the test pins the answer to 0.
  EXPECT_EQ(uv.param[0], 0.0);
  LX_VECTOR_t d1, d2;
  double k1 = 0, k2 = 0;
  ASSERT_EQ(LX_SURF_eval_curvature(sphere, LX_UV_t{{0.3, 0.2}}, &normal, &d1, &d2, &k1, &k2), 0);
  // Magnitudes only, since the sign depends on which way the normal points.
  EXPECT_NEAR(std::abs(k1), 1 / 3.0, 1e-9);
  EXPECT_NEAR(std::abs(k2), 1 / 3.0, 1e-9);

  LX_CYL_sf_t ysf{Axes(), 5.0};
  LX_TAG_t cyl = 0;
  LX_CYL_create(&ysf, &cyl);
  LX_PARAM_sf_t u, v;
  ASSERT_EQ(LX_SURF_ask_params(cyl, &u, &v), 0);
  EXPECT_EQ(u.periodic, LX_PARAM_periodic_yes_c);
  EXPECT_EQ(v.periodic, LX_PARAM_periodic_no_c);

  // A swept surface of a curve: C(u) + v D, the profile a copy the caller may not delete.
  LX_VECTOR_t dir = Vec(0, 0, 2);
  LX_TAG_t swept = 0, profile = 0;
  ASSERT_EQ(LX_SWEPT_create(circle, &dir, &swept), 0);
  LX_VECTOR_t got;
  ASSERT_EQ(LX_SWEPT_ask(swept, &profile, &got), 0);
  EXPECT_NE(profile, circle);
  // The direction went in with length 2 and comes back as a unit vector, so v measures distance.
  EXPECT_LT(Dist(got, Vec(0, 0, 1)), 1e-15);
  ASSERT_EQ(LX_ENTITY_delete(1, &circle), 0);
  ASSERT_EQ(LX_SURF_eval(swept, LX_UV_t{{M_PI / 2, 3.0}}, 0, 0, 0, p), 0);
  // C(π/2) is (1, 2, 0), and 3 along the unit direction gives z = 3. The circle is already
  // deleted, so this also proves the surface uses its own copy.
  EXPECT_LT(Dist(p[0], Vec(1, 2, 3)), 1e-12);
  EXPECT_EQ(LX_ENTITY_delete(1, &profile), LX_ERROR_in_use);
}

TEST_F(KernelEvaluation, SolidCylinderLayoutAndMemory) {
  // Taken before the body is built, so the closing comparison also covers building it, listing its
  // faces and describing it.
  long before = LXT_memory_outstanding();
  LX_TAG_t cyl = SolidCylinder(2, 5);
  std::vector<LX_TAG_t> f = Faces(cyl);
  ASSERT_EQ(f.size(), 3u);
  int cls[3];
  LX_LOGICAL_t sense[3];
  for (int i = 0; i < 3; ++i) {
    LX_TAG_t s = 0;
    LX_FACE_ask_oriented_surf(f[i], &s, &sense[i]);
    LX_ENTITY_ask_class(s, &cls[i]);
  }
  EXPECT_EQ(cls[0], LX_CLASS_cyl);
  EXPECT_EQ(cls[1], LX_CLASS_plane);
  EXPECT_EQ(cls[2], LX_CLASS_plane);
  EXPECT_TRUE(sense[0]);
  // False means the face's outward normal is opposite to its plane's own normal.
  EXPECT_FALSE(sense[1]);
  EXPECT_TRUE(sense[2]);
  LX_TAG_t top = 0;
  LX_FACE_ask_surf(f[2], &top);
  LX_PLANE_sf_t plane;
  LX_PLANE_ask(top, &plane);
  EXPECT_EQ(plane.basis_set.location.coord[2], 5.0);
  std::string text = Describe(cyl);
  EXPECT_EQ(text, Describe(cyl));  // deterministic
  EXPECT_NE(text.find("class=5002"), std::string::npos);
  EXPECT_EQ(LXT_memory_outstanding(), before);
}

}  // namespace
