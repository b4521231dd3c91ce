// The engine's b-curve record: read from kernel curves and edges, written back into kernel curves.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include "fixtures/Fixtures.h"
#include "foundation/BcurveData.h"
#include "kernel/LXUtils.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// A test that keeps a kernel array fails in TearDown. The session member is constructed before
// SetUp and destroyed after TearDown, so its own allocations are in the count both times and
// cancel out.
class BcurveDataTest : public ::testing::Test {
 protected:
  void SetUp() override { m_memory = LXT_memory_outstanding(); }
  void TearDown() override { EXPECT_EQ(LXT_memory_outstanding(), m_memory); }
  fx::KernelSession m_session;

 private:
  long m_memory = 0;
};

// A clamped cubic over [0, 2]; rational with weight 2 on the second point when asked.
LX_BCURVE_sf_t Cubic(std::vector<double>& vertex, std::vector<int>& mult,
                     std::vector<double>& knot, bool rational) {
  // Rational points are stored multiplied by their weight: the second, 2, 4, 6, 2, stands for (1,
  // 2, 3) with weight 2. The record returned points into the three vectors, so the caller must
  // keep them alive and not resize them.
  vertex = rational ? std::vector<double>{0, 0, 0, 1, 2, 4, 6, 2, 3, 1, 0, 1, 4, 0, 0, 1}
                    : std::vector<double>{0, 0, 0, 1, 2, 3, 3, 1, 0, 4, 0, 0};
  // Multiplicity 4 is degree + 1 at both ends, which clamps the curve. The 8 knots in total match
  // 4 vertices + degree 3 + 1.
  mult = {4, 4};
  knot = {0.0, 2.0};
  LX_BCURVE_sf_t sf{};
  sf.degree = 3;
  sf.n_vertices = 4;
  sf.vertex_dim = rational ? 4 : 3;
  sf.is_rational = rational;
  sf.vertex = vertex.data();
  sf.n_knots = 2;
  sf.knot_mult = mult.data();
  sf.knot = knot.data();
  return sf;
}

TEST_F(BcurveDataTest, PolynomialRoundTrip) {
  std::vector<double> vertex, knot;
  std::vector<int> mult;
  const LX_BCURVE_sf_t sf = Cubic(vertex, mult, knot, false);
  LX_TAG_t curve = 0;
  ASSERT_EQ(LX_BCURVE_create(&sf, &curve), 0);
  const BcurveData data(curve);
  ASSERT_TRUE(data.IsValid());
  EXPECT_EQ(data.degree, 3);
  // The kernel lists distinct knots with multiplicities, the record spells them out: 0 and 2, four
  // times each, become eight values.
  EXPECT_EQ(data.knots, (std::vector<double>{0, 0, 0, 0, 2, 2, 2, 2}));
  EXPECT_EQ(data.vertices.size(), 4u);
  EXPECT_TRUE(data.weights.empty());
  EXPECT_FALSE(data.rational);
  double range[2];
  ASSERT_TRUE(data.GetInterval(range));
  EXPECT_EQ(range[1], 2.0);

  LXUtils lx;
  const int32_t back = data.CreateCurve(0);
  ASSERT_NE(back, 0);
  LX_BCURVE_sf_t made{};
  ASSERT_TRUE(lx.BcurveAsk(back, made));
  // Writing back has to fold the eight knots into two distinct values with multiplicity 4 again.
  EXPECT_EQ(made.n_knots, 2);
  EXPECT_EQ(made.knot_mult[0], 4);
  EXPECT_EQ(made.knot_mult[1], 4);
  // BcurveAsk hands over arrays that the caller must free; leaving one out would show up in the
  // outstanding memory count.
  LX_MEMORY_free(made.vertex);
  LX_MEMORY_free(made.knot_mult);
  LX_MEMORY_free(made.knot);
  EXPECT_TRUE(lx.BcurvesAreEqual(curve, back));

  // Made in the partition asked for; the current one comes back.
  const int32_t current = lx.GetCurrentPartition();
  const int32_t other = lx.PartitionCreateEmpty();
  const int32_t elsewhere = data.CreateCurve(other);
  EXPECT_EQ(lx.EntityAskPartition(elsewhere), other);
  EXPECT_EQ(lx.GetCurrentPartition(), current);
}

TEST_F(BcurveDataTest, RationalPointsAreCartesianWithWeights) {
  std::vector<double> vertex, knot;
  std::vector<int> mult;
  const LX_BCURVE_sf_t sf = Cubic(vertex, mult, knot, true);
  BcurveData data;
  // Filled straight from the standard form, with no kernel curve involved, so there is no interval
  // to read.
  ASSERT_TRUE(data.SetFromStandardForm(sf));
  EXPECT_TRUE(data.rational);
  // Each stored coordinate is divided by the weight: 2, 4, 6 over 2 gives 1, 2, 3.
  EXPECT_EQ(data.vertices[1].x, 1.0);
  EXPECT_EQ(data.vertices[1].y, 2.0);
  EXPECT_EQ(data.vertices[1].z, 3.0);
  EXPECT_EQ(data.weights, (std::vector<double>{1, 2, 1, 1}));
  // Without an interval: the first and last knot.
  EXPECT_EQ(data.interval[0], 0.0);
  EXPECT_EQ(data.interval[1], 2.0);

  const int32_t curve = data.CreateCurve(0);
  LXUtils lx;
  LX_BCURVE_sf_t made{};
  ASSERT_TRUE(lx.BcurveAsk(curve, made));
  ASSERT_EQ(made.vertex_dim, 4);
  // With four numbers to a point, slots 4 to 7 hold the second one. CreateCurve has multiplied the
  // weight back in, turning (1, 2, 3) into 2, 4, 6, 2.
  EXPECT_EQ(std::vector<double>(made.vertex + 4, made.vertex + 8),
            (std::vector<double>{2, 4, 6, 2}));
  LX_MEMORY_free(made.vertex);
  LX_MEMORY_free(made.knot_mult);
  LX_MEMORY_free(made.knot);

  // Five points do not fit a curve of four, so the call is refused and the old points stay, as the
  // next check shows.
  EXPECT_FALSE(data.SetVertices(std::vector<Vec>(5)));
  EXPECT_EQ(data.vertices[1].x, 1.0);
  EXPECT_TRUE(data.SetVertices(std::vector<Vec>(4, Vec(1, 1, 1))));
  data.Clear();
  EXPECT_FALSE(data.IsValid());
  EXPECT_EQ(data.form, 8650);
  // A cleared record makes no curve and returns the null tag 0.
  EXPECT_EQ(data.CreateCurve(0), 0);
}

TEST_F(BcurveDataTest, EdgesAndOtherTags) {
  std::vector<double> vertex, knot;
  std::vector<int> mult;
  LX_BCURVE_sf_t sf = Cubic(vertex, mult, knot, false);
  LX_TAG_t curve = 0;
  ASSERT_EQ(LX_BCURVE_create(&sf, &curve), 0);
  LX_CURVE_make_wire_body_o_t options;
  LX_CURVE_make_wire_body_o_m(&options);
  // Lies strictly inside the curve's range of 0 to 2, so the checks below can tell the edge's
  // interval from the one given by the knots.
  LX_INTERVAL_t piece{{0.5, 1.5}};
  LX_TAG_t wire = 0;
  int n = 0;
  LX_TAG_t* edges = nullptr;
  int* indices = nullptr;
  ASSERT_EQ(LX_CURVE_make_wire_body_2(1, &curve, &piece, &options, &wire, &n, &edges, &indices), 0);
  fx::Take(n, edges);
  const BcurveData onEdge(fx::Edges(wire)[0]);
  ASSERT_TRUE(onEdge.IsValid());
  EXPECT_EQ(onEdge.interval[0], 0.5);
  EXPECT_EQ(onEdge.interval[1], 1.5);

  const LX_TAG_t block = fx::Block();
  // A straight block edge, a face and the null tag: none of them gives a b-curve, and each must
  // leave a record with degree 0.
  for (int32_t tag : {fx::Edges(block)[0], fx::Faces(block)[0], 0}) {
    const BcurveData empty(tag);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.degree, 0);
  }
}

}  // namespace
