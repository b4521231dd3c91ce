// The pattern walk of algorithm 2 on two patterns of patterns that hold each other, over a block
// 10 x 20 x 30: walking for rigid occurrences only, neither is rigid, so nothing is processed, and
// the walk ends although each is the other's child.
#include <gtest/gtest.h>

#include <vector>

#include "../../model/objects/PatternTestSupport.h"
#include "ManagerTwoTest.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class PatternProcessing : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 10.0 * 20 * 30);
  }
};

TEST_F(PatternProcessing, PatternsHoldingEachOtherAreWalkedOnce) {
  auto* outer = new TestPattern(m_session);
  auto* inner = new TestPattern(m_session);
  outer->Place({{inner}, {inner}});
  inner->Place({{outer}});
  ASSERT_EQ(outer->GetMemberObjectType(), 1);
  ASSERT_FALSE(outer->GetRigidOccurrences());
  ASSERT_FALSE(inner->GetRigidOccurrences());
  const int face = fx::Faces(m_body).front();
  m_manager->ProcessPattern(outer, face, -1, true, nullptr, nullptr);
  EXPECT_TRUE(m_manager->TestGetProcessedObjects().empty());
  EXPECT_TRUE(m_manager->GetFoundData().GetDataVector().empty());
  EXPECT_TRUE(m_manager->TestGetLeafShapeEntities().empty());
}

}  // namespace
}  // namespace modeltest
