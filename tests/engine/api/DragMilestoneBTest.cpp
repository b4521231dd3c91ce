// The first edit through the front on a block with a through hole: the top of the block
// 100 x 60 x 40 with a hole of radius 5 goes up by 10 and the hole follows it.
#include <lithocore/lx_testing.h>

#include <cmath>
#include <string>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "PartitionText.h"
#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

using fronttest::PartitionText;

// Ended or aborted after the update.
class DragMilestoneB : public fronttest::KernelFront, public ::testing::WithParamInterface<bool> {};

// Configured without a find and stepped to 10 up, the update moves the top: the body is valid,
// of volume (6000 - 25 pi) 50, the top and the hole's cylinder keep their tags, and the hole's
// top edge is a circle of radius 5 at z = 50. Aborted instead of ended, the partition's text is
// as at the start. No kernel memory is left once the session goes.
TEST_P(DragMilestoneB, TheHoleFollowsTheTop) {
  const bool abort = GetParam();
  const long memory = LXT_memory_outstanding();
  const int32_t block = fx::BlockWithHole(100, 60, 40, 5);
  ASSERT_NE(block, 0);
  const int32_t top = kwmtest::FaceNear(block, 50, 30, 40, LX_CLASS_plane);
  const int32_t hole = kwmtest::FaceNear(block, 50, 30, 20, LX_CLASS_cyl);
  ASSERT_NE(top, 0);
  ASSERT_NE(hole, 0);

  const double point[3] = {20, 30, 40}, up[3] = {0, 0, 1}, to[3] = {20, 30, 50};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
  ASSERT_EQ(result, 0);
  const int reference = session->CreateReference(top, 0, result);
  ASSERT_EQ(result, 0);
  session->AddSelectedReference(reference, result);
  ASSERT_EQ(result, 0);
  session->OperationSetDragLinear(point, up, point, result);
  ASSERT_EQ(result, 0);
  ASSERT_TRUE(session->OperationConfigure(result));
  ASSERT_EQ(result, 0);
  session->OperationStart(result);
  ASSERT_EQ(result, 0);
  const std::string atStart = PartitionText(block);
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  if (abort) {
    session->OperationAbort(result);
    EXPECT_EQ(result, 0);
  }
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);

  EXPECT_TRUE(kwmtest::Valid(block));
  const double z = abort ? 40 : 50;
  const double volume = (100.0 * 60 - 25 * kPi) * z;
  EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-9 * volume);
  if (abort) {
    EXPECT_EQ(PartitionText(block), atStart);
  }
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, z, LX_CLASS_plane), top);
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 25, LX_CLASS_cyl), hole);
  kwmtest::ExpectCylinder(hole, 50, 30, 5);
  const int32_t rim = kwmtest::EdgeBetween(top, hole);
  ASSERT_NE(rim, 0);
  LXUtils lx;
  Vec centre;
  double radius = 0;
  ASSERT_EQ(lx.GetAnalyticData(rim, nullptr, nullptr, &centre, nullptr, &radius, nullptr, nullptr,
                               nullptr, nullptr),
            LX_CLASS_circle);
  EXPECT_NEAR(radius, 5, 1e-9);
  EXPECT_NEAR(centre.x, 50, 1e-9);
  EXPECT_NEAR(centre.y, 30, 1e-9);
  EXPECT_NEAR(centre.z, z, 1e-9);

  session->DestroyInteraction();
  session = nullptr;
  LXUtils().EntityDelete(block);
  EXPECT_EQ(LXT_memory_outstanding(), memory);
}

INSTANTIATE_TEST_SUITE_P(Ends, DragMilestoneB, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "Aborted" : "Ended");
                         });

}  // namespace
