// The first edit through the front: the top face of a block 100 x 60 x 40 dragged up by 10, the
// host's calls in their order (find algorithm, reference, selection, linear drag, configure,
// start, step, update, end), checked on the body: valid, the top's tag kept at z = 50, the volume
// 300,000, the partition's text back after an abort, no kernel memory left outstanding.
#include <lithocore/lx_testing.h>
#include <zem/Slots.h>

#include <cmath>
#include <string>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

const double kPoint[3] = {50, 30, 40};
const double kUp[3] = {0, 0, 1};

class DragMilestoneA : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_block = fx::Block(100, 60, 40);
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    ASSERT_NE(m_top, 0);
    m_before = Text();
  }
  // The partition's description without its next free identifier, which a roll leaves moved.
  std::string Text() const {
    std::string text = fx::Describe(LXUtils().EntityAskPartition(m_block));
    const size_t at = text.find(" next_id=");
    if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
    return text;
  }
  // The host's calls up to the start: no find, the top selected, the drag set and configured.
  void ConfigureAndStart() {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    ASSERT_EQ(result, 0);
    const int reference = session->CreateReference(m_top, 0, result);
    ASSERT_EQ(result, 0);
    session->AddSelectedReference(reference, result);
    ASSERT_EQ(result, 0);
    session->OperationSetDragLinear(kPoint, kUp, kPoint, result);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(session->OperationConfigure(result));
    ASSERT_EQ(result, 0);
    session->OperationStart(result);
    ASSERT_EQ(result, 0);
    m_atStart = Text();
  }
  void Step(double z) {
    const double to[3] = {50, 30, z};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OperationStepDragLinear(to, result);
    ASSERT_EQ(result, 0);
  }

  int32_t m_block = 0, m_top = 0;
  std::string m_before, m_atStart;
};

// Up to the update the road runs through the front: the drag configures and starts, the find
// algorithm may not change while it is set, the step is held as the drag's new position, and an
// abort then an end leave the block as it was, with no kernel memory left behind.
TEST_F(DragMilestoneA, TheRoadRunsToTheUpdateAndAbortsClean) {
  const long memory = LXT_memory_outstanding();
  ConfigureAndStart();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_TRUE(session->OperationGetConfigured(result));
  EXPECT_TRUE(session->OperationGetStarted(result));
  EXPECT_EQ(session->OperationGetType(result), ZEM::OperationTypeDragLinear);
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmRelationBased, result);
  EXPECT_EQ(result, 6);
  EXPECT_EQ(session->OptionGetGeometricFindAlgorithm(result), ZEM::GeometricFindAlgorithmNone);
  Step(50);
  double position[3] = {0, 0, 0};
  session->OperationGetDragPosition(position, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(position[2], 50.0);
  session->OperationAbort(result);
  EXPECT_EQ(result, 0);
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(session->OperationGetStarted(result));
  EXPECT_EQ(Text(), m_atStart);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-9 * 240000);
  EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, 40), m_top);
  session->DestroyInteraction();
  session = nullptr;
  EXPECT_EQ(Text(), m_before) << "the session's reference anchoring gone with it";
  EXPECT_EQ(LXT_memory_outstanding(), memory);
}

using DragMilestoneADeathTest = DragMilestoneA;

// The update solves, applies the top's move and runs the post-solve pass, then stops at the
// model repair after it, which is not written yet.
TEST_F(DragMilestoneADeathTest, TheUpdateStopsAtTheModelRepair) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ConfigureAndStart();
  Step(50);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_DEATH(session->OperationUpdate(result), "UpdateManager::PostUpdateModelRepair");
}

}  // namespace
