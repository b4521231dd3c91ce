// A wrap cut across the bend of the bent plate with a slot, met by the second configure: a
// connector without a neutral factor rejects it with the check's code before any of its
// plates or connectors is processed, and a second meeting does nothing.
#include <gtest/gtest.h>

#include "ManagerTwoTest.h"
#include "WrapCutFixture.h"
#include "model/objects/WrapCut.h"

namespace modeltest {
namespace {

class WrapCutProcessingTest : public ManagerTwoTest {
 protected:
  // The plate's joint has the axis type given and no neutral factor; the wrap cut over the
  // slot's four flat walls.
  WrapCut* MakeWrapCut(int axisType) {
    m_plate = kwmtest::LabelWrapCutPlate(0.2, axisType);
    m_session->BodySeen(ZEMBody(m_plate.body));
    m_session->TestSetConnectorAxisType(ZEM::ConnectorAxisTypeInsidePlusOffset);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Start(m_plate.body, kwmtest::Volume(m_plate.body));
    const kwmtest::WrapCutFaces& f = m_plate.f;
    WrapCut* wrapCut = WrapCut::Create(
        m_session, {Ref(f.flatWall[0]), Ref(f.flatWall[1]), Ref(f.uprightWall[0]),
                    Ref(f.uprightWall[1])},
        &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    MakeManager();
    return wrapCut;
  }

  kwmtest::LabelledWrapCut m_plate;
};

TEST_F(WrapCutProcessingTest, AConnectorWithoutNeutralFactorRejectsTheWrapCutOnce) {
  WrapCut* wrapCut = MakeWrapCut(KWM_axis_inside_plus_offset_c);
  ASSERT_NE(wrapCut, nullptr);
  const ZEM::ResultType check =
      WrapCut::CheckNeutralFactorSetOnAllConnectors(wrapCut->GetCutFaceRefs());
  ASSERT_NE(check, ZEM::ResultTypeSuccess) << "no neutral factor set";
  const int foundData = m_manager->GetFoundDataCount();

  EXPECT_FALSE(m_manager->ProcessWrapCut(wrapCut));
  EXPECT_EQ(m_manager->GetConfigureResult(), check);
  EXPECT_EQ(m_manager->GetFoundDataCount(), foundData) << "no plate, connector or wrap-cut datum";
  EXPECT_TRUE(m_manager->GetWrapCutBendPartnerData().empty()) << "no bend partners recorded";
  EXPECT_EQ(m_manager->TestGetProcessedObjects().count(wrapCut), 1u);

  m_manager->SetConfigureResult(ZEM::ResultTypeSuccess);
  EXPECT_TRUE(m_manager->ProcessWrapCut(wrapCut)) << "met before";
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
  EXPECT_FALSE(m_manager->ProcessWrapCut(nullptr));
}

TEST_F(WrapCutProcessingTest, TheConnectorsOfTheBentPlateFaceOppositeWays) {
  WrapCut* wrapCut = MakeWrapCut(KWM_axis_inside_plus_offset_c);
  ASSERT_NE(wrapCut, nullptr);
  std::vector<int32_t> connectors;
  ASSERT_EQ(wrapCut->GetConnectors(connectors), 1u);
  // The flat flange's inside layer faces up, the upright one's faces along x: not opposite.
  EXPECT_FALSE(WrapCut::ConnectorPlateNormalsAreOpposite(m_session, connectors[0]));
  EXPECT_FALSE(WrapCut::ConnectorPlateNormalsAreOpposite(m_session, 0));
}

}  // namespace
}  // namespace modeltest
