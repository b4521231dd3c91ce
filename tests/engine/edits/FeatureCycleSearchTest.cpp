// The search for toolkit features that depend on one another in a circle, in the dependent
// direction, the under direction and both, on features of a real block.
#include <gtest/gtest.h>

#include "FeatureDependencySupport.h"
#include "edits/FeatureCycleSearch.h"
#include "foundation/ZEMBody.h"
#include "toolkit/FeatureMultipleBodyParameters.h"

namespace modeltest {
namespace {

using Topologies = std::vector<std::vector<int>>;

// Features are laid on the block so that they stand on one another in a ring, below a ring or in a
// chain, and the search is run from chosen starting features. Find hands the fixture's members
// over as outputs: the cycle, the topologies through which its features were reached, and the
// result type. A test has to read the returned flag together with the result, because false covers
// both a completed search and a failed one.
class FeatureCycleSearchTest : public FeatureDependencyTest {
 protected:
  // Direction 0 follows the unders, 1 follows the dependents and 2 follows both.
  bool Find(const std::vector<int>& features, int direction) {
    return FindFeatureCycle(m_session->GetInterfaceVersion(), features, direction, Parameters(),
                            m_cycle, m_topologies, m_result);
  }
  FeatureMultipleBodyParameters& Parameters() {
    return *m_session->GetFeatureMultipleBodyParameters(ZEMBody(m_block));
  }
  // The outputs start with a junk entry, so a search that finds nothing must clear them to pass.
  std::vector<int> m_cycle{99};
  Topologies m_topologies{{99}};
  ZEM::ResultType m_result = ZEM::ResultTypeNotApplicable;
};

TEST_F(FeatureCycleSearchTest, TwoFeaturesStandingOnEachOtherCloseACycle) {
  const int a = Rigid(1, {0}, {1});
  const int b = Rigid(2, {1}, {0});
  for (int direction : {0, 1, 2}) {
    SCOPED_TRACE(direction);
    ASSERT_TRUE(Find({a}, direction));
    EXPECT_EQ(m_result, ZEM::ResultTypeSuccess);
    ASSERT_EQ(m_cycle.size(), 2u);
    EXPECT_EQ(m_cycle.front(), a) << "the closing entry first";
    EXPECT_EQ(m_cycle.back(), b);
  }
  // Dependent direction: b was reached through a's face, a through b's.
  Find({a}, 1);
  // The lists run parallel to the cycle {a, b}: a was reached through face 1, which b owns, and b
  // through face 0, which a owns. The search is repeated because the loop ended with direction 2.
  EXPECT_EQ(m_topologies, (Topologies{{m_faces[1]}, {m_faces[0]}}));

  std::vector<int> features;
  Topologies topologies;
  ZEM::ResultType result = ZEM::ResultTypeNotApplicable;
  EXPECT_TRUE(FindFeatureCycleForBody(m_session->GetInterfaceVersion(), ZEMBody(m_block),
                                      Parameters(), features, topologies, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(features.size(), 2u);
}

TEST_F(FeatureCycleSearchTest, ACycleBelowTheFeatureIsFoundOnlyThroughItsUnders) {
  const int c = Rigid(1, {1}, {2});
  Rigid(2, {2}, {1});
  // This feature stands on the ring formed by the two above without belonging to it.
  const int a = Rigid(3, {0}, {1});
  EXPECT_TRUE(Find({a}, 0));
  EXPECT_EQ(m_result, ZEM::ResultTypeSuccess);
  EXPECT_FALSE(Find({a}, 1)) << "nothing depends on a";
  EXPECT_TRUE(m_cycle.empty());
  EXPECT_TRUE(m_topologies.empty());
  EXPECT_TRUE(Find({a}, 2));
  EXPECT_EQ(m_cycle.back(), c) << "the first step from a";
}

TEST_F(FeatureCycleSearchTest, AChainHasNoCycleHoweverItIsListed) {
  const int a = Rigid(1, {0});
  const int b = Rigid(2, {1}, {0});
  const int c = Rigid(3, {2}, {0, 1});
  // The last list names a and c twice; meeting a starting feature again must not count as closing
  // a cycle.
  for (const std::vector<int>& features :
       {std::vector<int>{}, std::vector<int>{a}, std::vector<int>{c, b, a, c, a}}) {
    EXPECT_FALSE(Find(features, 0));
    EXPECT_EQ(m_result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(m_cycle.empty());
  }
}

TEST_F(FeatureCycleSearchTest, AFailedQueryIsNoProofOfNoCycle) {
  // A face is no feature: its unders cannot be asked.
  EXPECT_FALSE(Find({static_cast<int>(m_faces[0])}, 2));
  EXPECT_EQ(m_result, ZEM::ResultTypeFailure);

  std::vector<int> features;
  Topologies topologies;
  // Starts as success, so the failure has to be written by the call.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(FindFeatureCycleForBody(m_session->GetInterfaceVersion(), ZEMBody(m_faces[0]),
                                       Parameters(), features, topologies, result));
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "a face holds no features to list";
}

}  // namespace
}  // namespace modeltest
