// The pure expansion of an algorithm-2 manager's purity manager on real blocks: which entities
// it expands, once per configure, and the reblend chains its builders connect.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "../manager2/ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/behaviour/PurityManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using List = ConfigureConnectionArray::ConnectionList;

constexpr double kPi = 3.14159265358979323846;

// The block 100 x 60 x 40 whose four top edges are rounded by 5.
double FilletedTopBlockVolume() {
  const double a = 100, b = 60, c = 40, r = 5;
  return a * b * c - r * r * (1 - kPi / 4) * 2 * (a + b) + 4 * r * r * r * (5.0 / 3 - kPi / 2);
}

class PureExpansionTest : public ManagerTwoTest {
 protected:
  PurityManager& Purity() { return m_manager->TestGetPurityManager(); }
  ConfigureConnectionArray& Array() { return *Purity().TestGetConfigureConnectionArray(); }
};

TEST_F(PureExpansionTest, AFaceIsExpandedOnceAndAnEntityOfNoKindNotAtAll) {
  Start(fx::Block(100, 60, 40), 100.0 * 60 * 40);
  const int32_t top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
  ASSERT_NE(top, 0);

  // The body itself is no face, profile edge, pattern member or class head.
  EXPECT_TRUE(Purity().ExpandPure(m_body));
  EXPECT_TRUE(Purity().TestGetProcessedForPureExpansion().empty());

  EXPECT_TRUE(Purity().ExpandPure(top));
  const std::set<int> processed = Purity().TestGetProcessedForPureExpansion();
  EXPECT_EQ(processed.count(top), 1u);
  EXPECT_FALSE(Purity().EntityHasImpureConnections(top)) << "a plain block connects nothing";

  // Answered from the stored result: nothing more is expanded.
  EXPECT_TRUE(Purity().ExpandPure(top));
  EXPECT_EQ(Purity().TestGetProcessedForPureExpansion(), processed);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-6 * m_volume);
}

TEST_F(PureExpansionTest, AFilletGetsOneReblendChainAndItsChainIsExpanded) {
  Start(fx::FilletedTopBlock(100, 60, 40, 5), FilletedTopBlockVolume());
  const double s = 5 * (1 - std::sqrt(0.5));
  const int32_t fillet = kwmtest::FaceNear(m_body, 50, s, 40 - s, LX_CLASS_cyl);
  ASSERT_NE(fillet, 0);

  std::vector<int> next;
  Purity().ExpandPureBlend(fillet, next);
  ASSERT_FALSE(next.empty()) << "the whole chain, the fillet included";
  EXPECT_NE(std::find(next.begin(), next.end(), fillet), next.end());
  List list;
  const int connections = Array().GetDependentObjects(fillet, &list);
  EXPECT_GE(connections, 1);

  std::vector<int> again;
  Purity().ExpandPureBlend(fillet, again);
  EXPECT_TRUE(again.empty()) << "a processed blend adds nothing";
  EXPECT_EQ(Array().GetDependentObjects(fillet, &list), connections);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-6 * m_volume);
}

}  // namespace
}  // namespace modeltest
