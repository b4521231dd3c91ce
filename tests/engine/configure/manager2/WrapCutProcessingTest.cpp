// A wrap cut across the bend of the bent plate with a slot, met by the second configure: a
// connector without a neutral factor rejects it with the check's code before any of its
// plates or connectors is processed, and a second meeting does nothing; the connector's own
// support request makes what it lacks, its data and its wrap cut, once.
#include <gtest/gtest.h>

#include "ManagerTwoTest.h"
#include "WrapCutFixture.h"
#include "configure/base/ConfigureFoundData.h"
#include "model/objects/WrapCut.h"
#include "model/structure/CoordinateSystem.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/dimsys/DimSys.h"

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

// The joint with a neutral factor, a plate construction with its heal plane on each plate and a
// coordinate system: the request ties both heal planes to the axis, builds the coordinate
// system's construction and hands on the connector's data and its wrap cut. Asked again, with
// everything present, it makes nothing more.
TEST_F(WrapCutProcessingTest, AConnectorsSupportRequestMakesWhatItLacksAndTakesItsWrapCutOnce) {
  WrapCut* wrapCut = MakeWrapCut(KWM_axis_inside_plus_offset_c);
  ASSERT_NE(wrapCut, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_session->ConnectorSetNeutralFactor(m_plate.joint, 0.5, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  m_session->SetAllowCallbackBendConstructions(true);
  for (int plate : {m_plate.flat, m_plate.upright}) {
    PlateConstruction* construction = PlateConstruction::Create(m_session, plate);
    ASSERT_NE(construction, nullptr);
    ASSERT_NE(construction->GetOrCreateHealPlane(m_plate.joint, &result), nullptr) << result;
  }
  ASSERT_NE(CoordinateSystem::Create(m_session, m_plate.joint), nullptr);
  auto count = [&](ConfigureFoundDataType type) {
    size_t n = 0;
    for (const ConfigureFoundData& datum : m_manager->GetFoundData().GetDataVector())
      if (datum.GetType() == type) ++n;
    return n;
  };
  Solver* solver = m_manager->GetSolver();
  solver->AddConnector(m_plate.joint, m_session, nullptr);
  Connector* connector = solver->FindConnector(m_plate.joint);
  ASSERT_NE(connector, nullptr);
  ASSERT_FALSE(connector->GetIsCSysConstructionDone());
  ASSERT_EQ(connector->GetHealPlaneAxisCoincidentConstraintForPlate(m_plate.flat), nullptr);
  ASSERT_EQ(count(ConfigureFoundDataTypeConnector), 0u);

  EXPECT_TRUE(m_manager->TestAddSupportsFromConnector(connector));
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
  TypedBond* held[2] = {connector->GetHealPlaneAxisCoincidentConstraintForPlate(m_plate.flat),
                        connector->GetHealPlaneAxisCoincidentConstraintForPlate(m_plate.upright)};
  EXPECT_NE(held[0], nullptr);
  EXPECT_NE(held[1], nullptr);
  EXPECT_TRUE(connector->GetIsCSysConstructionDone());
  EXPECT_EQ(count(ConfigureFoundDataTypeConnector), 1u);
  EXPECT_EQ(count(ConfigureFoundDataTypeWrapCut), 1u);
  EXPECT_EQ(m_manager->TestGetProcessedObjects().count(wrapCut), 1u);
  EXPECT_FALSE(m_manager->GetWrapCutBendPartnerData().empty());

  const int found = m_manager->GetFoundDataCount();
  const std::set<int> features = m_manager->TestGetProcessedCPFs();
  const int64_t live = DimSys::TestGetLiveNodeCount();
  EXPECT_TRUE(m_manager->TestAddSupportsFromConnector(connector));
  EXPECT_EQ(m_manager->GetFoundDataCount(), found);
  EXPECT_EQ(m_manager->TestGetProcessedCPFs(), features) << "no feature processed";
  EXPECT_EQ(connector->GetHealPlaneAxisCoincidentConstraintForPlate(m_plate.flat), held[0]);
  EXPECT_EQ(connector->GetHealPlaneAxisCoincidentConstraintForPlate(m_plate.upright), held[1]);
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), live) << "nothing made";
}

}  // namespace
}  // namespace modeltest
