// The coordinate-system attribute of a rigid feature after a drag moved it: a boss on the top
// of a block, made one rigid feature standing on the top with a stored frame, rides up with the
// dragged top; its attribute's origin takes the lift and its axes stay.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include "../toolkit/FeatureSupport.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "model/structure/CSysAttribData.h"
#include "toolkit/KWMUtils.h"

namespace {

namespace fx = zem::fixtures;
using ZEMUNIT015::CSysAttribData;
using ZEMUNIT015::Vec;

class CoordinateSystemAttributesThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    // A boss of radius 10 and height 10 on the middle of the top of a block 100 x 60 x 40.
    m_block = fx::BlockWithBoss(100, 60, 40, 10, 10);
    ASSERT_NE(m_block, 0);
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    const int side = kwmtest::FaceNear(m_block, 50, 30, 45);
    const int cap = kwmtest::FaceNear(m_block, 50, 30, 50);
    ASSERT_TRUE(m_top != 0 && side != 0 && cap != 0);
    m_feature =
        toolkittest::MakeFeature({side, cap}, {1, 2}, 0, 7, KWM_feat_rigid_c, {m_top}, {1});
    ASSERT_NE(m_feature, 0);
    ZEMUNIT015::Interaction* engine = Engine(session);
    ZEMUNIT015::KWMUtils::AttribCreateEmpty(engine->GetVersion(), m_feature,
                                            engine->GetCoordinateSystemAttDefTag(), m_attrib);
    ASSERT_NE(m_attrib, 0);
    CSysAttribData data(m_attrib, engine);
    data.origin = Vec(50, 30, 40);
    data.xFlag = data.zFlag = 1;
    data.xDir = Vec(1, 0, 0);
    data.zDir = Vec(0, 0, 1);
    ASSERT_TRUE(data.WriteAttributeData(2));
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    ASSERT_EQ(result, 0);
  }
  void TearDown() override {
    LX_ENTITY_delete(1, &m_block);
    KernelFront::TearDown();
  }

  LX_TAG_t m_block = 0;
  int m_top = 0, m_feature = 0;
  int32_t m_attrib = 0;
};

// Waits for the solver stand-in: the frame's z line is bonded Parallel to the under plane along
// its normal, which the stand-in reads as a line lying parallel to the plane, so the step's
// solve is over-defined and stays pending.
TEST_F(CoordinateSystemAttributesThroughFront,
       DISABLED_TheFrameOfABossRidingOnTheDraggedTopMovesWithIt) {
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  const int reference = session->CreateReference(m_top, 0, result);
  ASSERT_EQ(result, 0);
  session->AddSelectedReference(reference, result);
  ASSERT_EQ(result, 0);
  const double from[3] = {20, 10, 40}, up[3] = {0, 0, 1}, to[3] = {20, 10, 45};
  session->DragLinearStart(from, up, from, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(session->DragLinearStep(to, result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  session->DragLinearEnd(result);
  EXPECT_EQ(result, 0);

  EXPECT_TRUE(kwmtest::Valid(m_block));
  const double volume = 100.0 * 60 * 45 + 3.14159265358979323846 * 100 * 10;
  EXPECT_NEAR(kwmtest::Volume(m_block), volume, 1e-6 * volume);
  ASSERT_TRUE(ZEMUNIT015::LXUtils().EntityIs(m_attrib)) << "the frame still fits its under";
  CSysAttribData data(m_attrib, Engine(session));
  ASSERT_TRUE(data.ReadAttributeData());
  EXPECT_NEAR(Vec::Length(data.origin - Vec(50, 30, 45)), 0.0, 1e-7);
  EXPECT_NEAR(Vec::Length(data.xDir - Vec(1, 0, 0)), 0.0, 1e-9);
  EXPECT_NEAR(Vec::Length(data.zDir - Vec(0, 0, 1)), 0.0, 1e-9);
  EXPECT_EQ(data.yFlag, 0) << "an absent axis stays absent";
}

}  // namespace
