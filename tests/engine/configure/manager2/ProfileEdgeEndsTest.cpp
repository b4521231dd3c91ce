// The defining ends of a profile arc, on the U-shaped wire beside a block.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "ManagerTwoTest.h"
#include "UWire.h"
#include "fixtures/Fixtures.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Asks the manager which end vertices define the U's arc and which pin it, starting from nothing
// selected. SetUp finds the arc and its two ends once, and the tests then vary the selection or
// the partner lists passed in. Selection reaches the manager through Select, so a test that needs
// the undefined state must query before calling it.
class ProfileEdgeEndsTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 6000.0);
    m_wire = UWire();
    ASSERT_NE(m_wire, 0);
    for (int32_t edge : fx::Edges(m_wire)) {
      Vec middle;
      ASSERT_NE(m_lx.EdgeEvalMidPoint(edge, &middle), 0);
      // The arc's midpoint lies near x = 0, while a straight side has its midpoint well outside
      // the band, the right one at x = 2.
      if (std::abs(middle.x) < 1) m_arc = edge;
    }
    ASSERT_NE(m_arc, 0);
    ASSERT_EQ(m_lx.EdgeAskVertices(m_arc, m_ends), 2);
  }
  void TearDown() override {
    m_lx.EntityDelete(m_wire);
    ManagerTwoTest::TearDown();
  }
  void Select(std::vector<int> entities) {
    std::vector<RefDefPair> pairs;
    for (int entity : entities) pairs.emplace_back(entity, nullptr);
    m_manager->AddEffectivelySelectedEntities(pairs);
  }

  int32_t m_wire = 0;
  int32_t m_arc = 0;
  std::vector<int32_t> m_ends;
};

TEST_F(ProfileEdgeEndsTest, AnArcWithBothEndsSelectedIsDefinedByThem) {
  // The 99 shows that the query empties the list even when it finds nothing and returns 0.
  std::vector<int> out{99};
  EXPECT_EQ(m_manager->ProfileEdgeGetDefiningEndEntities(m_arc, out), 0);
  EXPECT_TRUE(out.empty()) << "nothing pins the arc";
  Select({m_ends[0], m_ends[1]});
  EXPECT_EQ(m_manager->ProfileEdgeGetDefiningEndEntities(m_arc, out), 2);
  EXPECT_EQ(out, (std::vector<int>{m_ends[0], m_ends[1]}));
}

TEST_F(ProfileEdgeEndsTest, OneEndDefinesAnArcOnlyWithoutALineTangentAtIt) {
  // No tangent relation: the open end has no partners, so the one selected end defines it.
  Select({m_ends[1]});
  std::vector<int> out;
  EXPECT_EQ(m_manager->ProfileEdgeGetDefiningEndEntities(m_arc, out), 1);
  EXPECT_EQ(out, std::vector<int>{m_ends[1]});

  // The partner list decides here: zeros for both ends give false, the ends themselves give true.
  EXPECT_FALSE(m_manager->IsProfileEdgeDefinedByOneEnd(m_arc, {m_ends[0], m_ends[1]}, {0, 0}));
  EXPECT_TRUE(
      m_manager->IsProfileEdgeDefinedByOneEnd(m_arc, {m_ends[0], m_ends[1]}, {m_ends[0], m_ends[1]}));
}

TEST_F(ProfileEdgeEndsTest, TangentArcsNeedAnotherClassToPin) {
  std::vector<int> result{7};
  // A line among the partners is never a pinning arc.
  std::vector<int32_t> others;
  m_lx.EdgeAskOtherEdgesAtVertex(m_arc, m_ends[0], others);
  // One other edge, a straight side, meets the arc here; the size is asserted because others[0] is
  // read below.
  ASSERT_EQ(others.size(), 1u);
  m_manager->ProcessTangentArcsAtProfileVertex(m_arc, m_ends[0], {others[0]}, result);
  // The 7 survives because this step leaves existing results alone, whereas the defining-end query
  // clears its list.
  EXPECT_EQ(result, std::vector<int>{7});
  // An arc whose partners lie in no identical class pins nothing.
  m_manager->ProcessTangentArcsAtProfileVertex(others[0], m_ends[0], {m_arc}, result);
  EXPECT_EQ(result, std::vector<int>{7});
}

TEST_F(ProfileEdgeEndsTest, VerticesOfAnUndefinedOrBlockEdgeDefineNoCurve) {
  // Nothing is selected in this test, so the arc's own end does not count as defining it.
  EXPECT_FALSE(m_manager->IsProfileVertexDefiningEndOfCurveEdge(m_ends[0]));
  EXPECT_FALSE(m_manager->IsProfileVertexDefiningEndOfBcurveEdge(m_ends[0]));
  EXPECT_FALSE(m_manager->IsProfileVertexDefiningEndOfCircleEdge(fx::Vertices(m_body).front()))
      << "no circle at a block corner";
  EXPECT_FALSE(m_manager->IsVirtualVertexDefiningEndOfCurveEdge(nullptr));
}

}  // namespace
}  // namespace modeltest
