// Local ranges between two geometries: the nearest minimum first, and a guess
// that picks out another local minimum.
#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>

#include <functional>

#include "fixtures/Fixtures.h"

using namespace zem::fixtures;

namespace {

// The fixture guards every test against leaked kernel memory: SetUp records the outstanding amount
// and TearDown expects the same figure, so an array handed back by a range call has to be freed
// inside the test. The session is a member, so it is up before SetUp reads the count and still up
// when TearDown reads it again.
class KernelRangeLocal : public ::testing::Test {
 protected:
  void SetUp() override { memory = LXT_memory_outstanding(); }
  void TearDown() override { EXPECT_EQ(LXT_memory_outstanding(), memory); }
  KernelSession session;
  long memory = 0;
};

LX_TAG_t Point(LX_VECTOR_t p) {
  LX_POINT_sf_t sf{p};
  LX_TAG_t t = 0;
  // EXPECT is used in these makers because ASSERT can only return from a void function; after a
  // failure the tag is still handed back.
  EXPECT_EQ(LX_POINT_create(&sf, &t), 0);
  return t;
}

LX_TAG_t Line(LX_VECTOR_t at, LX_VECTOR_t dir) {
  LX_LINE_sf_t sf{LX_AXIS1_sf_t{at, dir}};
  LX_TAG_t t = 0;
  EXPECT_EQ(LX_LINE_create(&sf, &t), 0);
  return t;
}

LX_TAG_t Circle(LX_VECTOR_t at, double r) {
  LX_CIRCLE_sf_t sf{Axes(at), r};
  LX_TAG_t t = 0;
  EXPECT_EQ(LX_CIRCLE_create(&sf, &t), 0);
  return t;
}

LX_TAG_t Plane() {
  LX_PLANE_sf_t sf{Axes()};
  LX_TAG_t t = 0;
  EXPECT_EQ(LX_PLANE_create(&sf, &t), 0);
  return t;
}

LX_TAG_t Sphere(LX_VECTOR_t at, double r) {
  LX_SPHERE_sf_t sf{Axes(at), r};
  LX_TAG_t t = 0;
  EXPECT_EQ(LX_SPHERE_create(&sf, &t), 0);
  return t;
}

LX_TAG_t Ellipse(double r1, double r2) {
  LX_ELLIPSE_sf_t sf{Axes(), r1, r2};
  LX_TAG_t t = 0;
  EXPECT_EQ(LX_ELLIPSE_create(&sf, &t), 0);
  return t;
}

// Compares per axis to 1e-6, and the streamed index says which coordinate was off.
void ExpectAt(const LX_VECTOR_t& got, const LX_VECTOR_t& want) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got.coord[i], want.coord[i], 1e-6) << i;
}

// The geometries are made through a function rather than stored as tags, so they are created
// inside the loop under that row's trace. end_1 belongs to the first geometry of the pair and
// end_2 to the second.
struct Case {
  const char* name;
  std::function<std::pair<LX_TAG_t, LX_TAG_t>()> make;
  bool guess;
  LX_VECTOR_t guess_1, guess_2;
  double distance;
  LX_VECTOR_t end_1, end_2;
};

TEST_F(KernelRangeLocal, NearestMinimumFirstOrFromTheGuess) {
  // The ellipse rows show the choice. From (0, 0.2, 0) inside semi-axes 3 and 1, the top (0, 1, 0)
  // is 0.8 away and the bottom (0, -1, 0) is 1.2 away, both local minima. Without a guess the top
  // must come first; the guess (0.3, -1.1, 0) lies by the bottom and must select 1.2.
  const Case cases[] = {
      {"point/line", [] { return std::pair{Point(Vec(2, 3, 0)), Line(Vec(0, 0, 0), Vec(1, 0, 0))}; },
       false, {}, {}, 3.0, Vec(2, 3, 0), Vec(2, 0, 0)},
      {"skew lines",
       [] { return std::pair{Line(Vec(0, 0, 0), Vec(1, 0, 0)), Line(Vec(4, 1, 2), Vec(0, 1, 0))}; },
       false, {}, {}, 2.0, Vec(4, 0, 0), Vec(4, 0, 2)},
      {"plane/sphere", [] { return std::pair{Plane(), Sphere(Vec(1, 2, 5), 2)}; }, false, {}, {},
       3.0, Vec(1, 2, 0), Vec(1, 2, 3)},
      {"circle/circle",
       [] { return std::pair{Circle(Vec(0, 0, 0), 1), Circle(Vec(5, 0, 0), 1)}; }, false, {}, {},
       3.0, Vec(1, 0, 0), Vec(4, 0, 0)},
      {"point/ellipse nearest", [] { return std::pair{Point(Vec(0, 0.2, 0)), Ellipse(3, 1)}; },
       false, {}, {}, 0.8, Vec(0, 0.2, 0), Vec(0, 1, 0)},
      {"point/ellipse guess at the other minimum",
       [] { return std::pair{Point(Vec(0, 0.2, 0)), Ellipse(3, 1)}; }, true, Vec(0, 0.2, 0),
       Vec(0.3, -1.1, 0), 1.2, Vec(0, 0.2, 0), Vec(0, -1, 0)},
      {"skew lines from a far guess",
       [] { return std::pair{Line(Vec(0, 0, 0), Vec(1, 0, 0)), Line(Vec(4, 1, 2), Vec(0, 1, 0))}; },
       true, Vec(-7, 0, 0), Vec(4, 9, 2), 2.0, Vec(4, 0, 0), Vec(4, 0, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [a, b] = c.make();
    LX_GEOM_range_local_o_t o;
    o.have_guess = c.guess;
    o.guess_1 = c.guess_1;
    o.guess_2 = c.guess_2;
    int n = 0;
    LX_range_2_r_t* rs = nullptr;
    ASSERT_EQ(LX_GEOM_range_local(a, b, &o, &n, &rs), 0);
    ASSERT_GE(n, 1);
    // A guess narrows the answer to one minimum; without it a pair may have several.
    if (c.guess) {
      EXPECT_EQ(n, 1);
    }
    // Ties are allowed, so equal minima may come in either order.
    for (int i = 1; i < n; ++i) EXPECT_LE(rs[i - 1].distance, rs[i].distance);
    EXPECT_EQ(rs[0].result, LX_range_found_c);
    EXPECT_NEAR(rs[0].distance, c.distance, 1e-6);
    EXPECT_EQ(rs[0].ends[0].entity, a);
    EXPECT_EQ(rs[0].ends[1].entity, b);
    ExpectAt(rs[0].ends[0].position, c.end_1);
    ExpectAt(rs[0].ends[1].position, c.end_2);
    LX_MEMORY_free(rs);
  }
}

// The ends of the long axis are stationary points too, but they are maxima of the distance, so
// exactly two results remain. Null options stand for the defaults here.
TEST_F(KernelRangeLocal, BothMinimaOfAnEllipseNearestFirst) {
  LX_TAG_t p = Point(Vec(0, 0.2, 0)), e = Ellipse(3, 1);
  int n = 0;
  LX_range_2_r_t* rs = nullptr;
  ASSERT_EQ(LX_GEOM_range_local(p, e, nullptr, &n, &rs), 0);
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(rs[0].distance, 0.8, 1e-6);
  EXPECT_NEAR(rs[1].distance, 1.2, 1e-6);
  LX_MEMORY_free(rs);
}

TEST_F(KernelRangeLocal, BadInputAnswersACode) {
  LX_TAG_t line = Line(Vec(0, 0, 0), Vec(1, 0, 0));
  LX_TAG_t body = Block();
  // The 7 and the null pointer are sentinels: after four refused calls both must be unchanged,
  // which shows that a failing call writes no output.
  int n = 7;
  LX_range_2_r_t* rs = nullptr;
  LX_GEOM_range_local_o_t o;
  o.o_t_version = 1;
  EXPECT_EQ(LX_GEOM_range_local(line, line, &o, &n, &rs), LX_ERROR_bad_option);
  // A body is topology, not geometry, so it is refused as an operand; the next call tries a tag
  // that this test never created.
  EXPECT_NE(LX_GEOM_range_local(line, body, nullptr, &n, &rs), 0);
  EXPECT_NE(LX_GEOM_range_local(line, 999999, nullptr, &n, &rs), 0);
  EXPECT_EQ(LX_GEOM_range_local(line, line, nullptr, nullptr, &rs), LX_ERROR_bad_argument);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(rs, nullptr);
  LX_ENTITY_delete(1, &body);
}

}  // namespace
