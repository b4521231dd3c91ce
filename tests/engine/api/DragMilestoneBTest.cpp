// The first edit through the front on a block with a through hole: the top of the block
// 100 x 60 x 40 with a hole of radius 5 goes up by 10 and the hole follows it.
#include <lithocore/lx_testing.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "../PartitionTextSupport.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

using partitiontest::Text;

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
  const std::string atStart = Text(block);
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
    EXPECT_EQ(Text(block), atStart);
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

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// The block 100 x 60 x dz with its four top edges rounded by 5 and a through hole of radius h:
// each edge takes away r^2 (1 - pi/4) along its length, and the corners, where two of those
// regions overlap, give back r^3 (5/3 - pi/2) each.
double FilletedBlockVolume(double dz, double h) {
  const double r = 5;
  return 100.0 * 60 * dz - r * r * (1 - kPi / 4) * 2 * (100 + 60) +
         4 * r * r * r * (5.0 / 3 - kPi / 2) - kPi * h * h * dz;
}

// The fillet of each top edge, found near the middle of its arc with the top at z: along x at
// y = 0 and 60, along y at x = 0 and 100.
std::vector<int32_t> FilletsBelow(int32_t block, double z) {
  const double near = 5 - 5 / std::sqrt(2.0);
  const double at[4][2] = {{50, near}, {50, 60 - near}, {near, 30}, {100 - near, 30}};
  std::vector<int32_t> fillets;
  for (const auto& xy : at)
    fillets.push_back(kwmtest::FaceNear(block, xy[0], xy[1], z - near, LX_CLASS_cyl));
  return fillets;
}

struct FilletRow {
  const char* name;
  double hole;
  bool readBack;
  bool abort;
};

void PrintTo(const FilletRow& row, std::ostream* out) { *out << row.name; }

class DragMilestoneBFillets : public fronttest::KernelFront,
                              public ::testing::WithParamInterface<FilletRow> {};

// The filleted block (with or without the through hole, as built or read back from STEP) with
// its top up by 10 in one step: one face change of the top and its four fillets; the body valid,
// its volume grown by exactly the top's area times 10, every tag kept; each fillet, under its
// own tag, a cylinder of radius 5 tangent to the top and to its side face. Aborted, the
// partition's text is as at the start. No kernel memory is left once the session goes.
TEST_P(DragMilestoneBFillets, TheFilletsFollowTheTop) {
  const FilletRow& row = GetParam();
  const long memory = LXT_memory_outstanding();
  int32_t block = fx::FilletedTopBlock(100, 60, 40, 5, row.hole);
  ASSERT_NE(block, 0);
  if (row.readBack) {
    block = fx::ReadBackFromStep(block);
    ASSERT_NE(block, 0);
  }
  const int32_t top = kwmtest::FaceNear(block, 50, 30, 40, LX_CLASS_plane);
  ASSERT_NE(top, 0);
  const std::vector<int32_t> fillets = FilletsBelow(block, 40);
  ASSERT_EQ(std::set<int32_t>(fillets.begin(), fillets.end()).size(), 4u);
  ASSERT_EQ(std::count(fillets.begin(), fillets.end(), 0), 0);
  const std::vector<int> tags = kwmtest::AllTags(block);
  const double before = FilletedBlockVolume(40, row.hole);
  ASSERT_NEAR(kwmtest::Volume(block), before, 1e-9 * before);

  const double point[3] = {20, 30, 40}, up[3] = {0, 0, 1}, to[3] = {20, 30, 50};
  StartDragLinear(top, point, up);
  if (HasFatalFailure()) return;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const std::string atStart = Text(block);
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  Interaction* engine = Engine(session);
  double seconds = 0;
  int calls = 0;
  engine->GetInfoCollector().GetGenericTimer(266, seconds, calls);
  EXPECT_EQ(calls, 1) << "one face change";
  const std::vector<int32_t>& changed = engine->GetTestData().faceChangeParameters[0];
  std::set<int32_t> expected(fillets.begin(), fillets.end());
  expected.insert(top);
  EXPECT_EQ(std::set<int32_t>(changed.begin(), changed.end()), expected)
      << "the top and its fillets";
  EXPECT_EQ(changed.size(), 5u);
  if (row.abort) {
    session->OperationAbort(result);
    EXPECT_EQ(result, 0);
  }
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);

  EXPECT_TRUE(kwmtest::Valid(block));
  const double z = row.abort ? 40 : 50;
  const double volume = FilletedBlockVolume(z, row.hole);
  EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-9 * volume);
  EXPECT_NEAR(kwmtest::Volume(block) - before, (6000 - kPi * row.hole * row.hole) * (z - 40),
              1e-9 * volume);
  if (row.abort) {
    EXPECT_EQ(Text(block), atStart);
  }
  EXPECT_TRUE(kwmtest::AllLive(tags)) << "every tag kept";
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, z, LX_CLASS_plane), top);
  kwmtest::ExpectPlane(top, 0, 0, 1, z);
  EXPECT_EQ(FilletsBelow(block, z), fillets) << "each fillet under its own tag";

  LXUtils lx;
  for (int32_t fillet : fillets) {
    SCOPED_TRACE(fillet);
    Vec centre;
    Dir axis;
    double radius = 0;
    ASSERT_EQ(lx.GetAnalyticData(fillet, nullptr, nullptr, &centre, &axis, &radius, nullptr,
                                 nullptr, nullptr, nullptr),
              LX_CLASS_cyl);
    EXPECT_NEAR(radius, 5, 1e-9);
    // Tangent to the top: the axis runs level at 5 below it. Tangent to its side face: the axis
    // lies 5 inside that face's plane.
    EXPECT_NEAR(axis.z, 0, 1e-12);
    EXPECT_NEAR(centre.z, z - 5, 1e-9);
    const bool alongX = std::fabs(axis.x) > 0.5;
    const double across = alongX ? centre.y : centre.x;
    EXPECT_NEAR(std::min(across, (alongX ? 60 : 100) - across), 5, 1e-9);
    EXPECT_NE(kwmtest::EdgeBetween(top, fillet), 0) << "still meets the top";
  }

  session->DestroyInteraction();
  session = nullptr;
  LXUtils().EntityDelete(block);
  EXPECT_EQ(LXT_memory_outstanding(), memory);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DragMilestoneBFillets,
    ::testing::Values(FilletRow{"Filleted", 0, false, false},
                      FilletRow{"FilletedAborted", 0, false, true},
                      FilletRow{"FilletedHoled", 5, false, false},
                      FilletRow{"FilletedHoledAborted", 5, false, true},
                      FilletRow{"FilletedHoledReadBackFromStep", 5, true, false}),
    [](const ::testing::TestParamInfo<FilletRow>& i) { return std::string(i.param.name); });

}  // namespace
