// The orientation a chamfer record hands the toolkit, worked out from the planes of its two
// sides and the chamfer face, on a real chamfered block.
#include <gtest/gtest.h>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;

class ChamferOrientationTest : public modeltest::SessionTest {};

TEST_F(ChamferOrientationTest, SidesMeetingOutsideOrInsideTheFace) {
  UpdateManager manager(m_session);
  const LX_TAG_t chamfered = kwmtest::ChamferedBlock();
  // The 4 x 4 chamfer along y = 0 between the top and the front.
  const int chamfer = kwmtest::FaceNear(chamfered, 50, 2, 38);
  const int top = kwmtest::FaceNear(chamfered, 50, 30, 40);
  const int front = kwmtest::FaceNear(chamfered, 50, 0, 18);
  const int bottom = kwmtest::FaceNear(chamfered, 50, 30, 0);
  struct Row {
    int face;
    int toolkit;
    int value;
  } rows[] = {{chamfer, 50462, 0}, {bottom, 50461, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    std::vector<int32_t> orientations{9, 9, 9};
    std::vector<int32_t> toolkit;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ASSERT_TRUE(manager.CalculateChamferOrientations(m_session, row.face, {{{top}, {front}}},
                                                     orientations, toolkit, result));
    EXPECT_EQ(toolkit, (std::vector<int32_t>{row.toolkit, row.toolkit}));
    EXPECT_EQ(orientations, (std::vector<int32_t>{row.value, row.value}));
  }

  std::vector<int32_t> orientations{7};
  std::vector<int32_t> toolkit{7};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(manager.CalculateChamferOrientations(m_session, chamfer, {{{top, bottom}, {front}}},
                                                    orientations, toolkit, result));
  EXPECT_EQ(result, 4);
  EXPECT_EQ(orientations, std::vector<int32_t>{7}) << "a refused side list leaves the outputs";
  EXPECT_FALSE(
      manager.CalculateChamferOrientations(m_session, chamfer, {}, orientations, toolkit, result));
}

}  // namespace
