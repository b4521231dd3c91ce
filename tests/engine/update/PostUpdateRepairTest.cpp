// The repair after a post-solve pass on a block 100 x 60 x 40 whose top was moved up by 10 after
// the start: what it leaves alone, what it refuses, and the roll backs it makes before it gives up.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include "../model/base/ModelTestSupport.h"
#include "../toolkit/FeatureSupport.h"
#include "FaceChangeSupportTest.h"
#include "UpdateTestSupport.h"
#include "edits/Model.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr int kRigidFeature = 50521;
int g_target = 0;
int g_targetCalls = 0;

class PostUpdateRepairTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = fx::Block(100, 60, 40);
    Part::Create(m_session, {ZEMBody(m_block)});
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    // The selection makes the block's partition one that the session's marks roll.
    ASSERT_TRUE(
        m_session->TestAddSelectedReference(Reference::TestCreate(m_session, m_top, nullptr)));
    // Rigid features on a block beside it, made before the start.
    m_other = fx::Block(10, 10, 10, fx::Vec(200, 0, 0));
    m_removed = toolkittest::MakeFeature({kwmtest::FaceNear(m_other, 205, 5, 10)}, {1}, 0, 7,
                                         kRigidFeature);
    m_target =
        toolkittest::MakeFeature({kwmtest::FaceNear(m_other, 205, 5, 0)}, {1}, 0, 8, kRigidFeature);
    ASSERT_NE(m_removed, 0);
    ASSERT_NE(m_target, 0);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_update->CreateSolver();
    m_update->SetState(UpdateManagerStateConfigured);
    ASSERT_EQ(m_update->Start(), 0);
    m_start = m_update->GetStartMark();
    ASSERT_NE(m_start, 0);
    MoveTop(10);
    g_target = 0;
    g_targetCalls = 0;
  }
  void TearDown() override {
    ZEM::StaticData::SetGetTargetEntitiesCallback(nullptr);
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  void MoveTop(double dz) { updatetest::MoveFace(m_session, m_block, m_top, dz); }
  void ExpectHeight(double height) {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * height, 1e-6);
    EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, height), m_top);
  }
  int RepairCalls() {
    double seconds = 0;
    int calls = 0;
    m_session->GetInfoCollector().GetGenericTimer(290, seconds, calls);
    return calls;
  }

  LX_TAG_t m_block = 0;
  LX_TAG_t m_top = 0;
  LX_TAG_t m_other = 0;
  int m_removed = 0;
  int m_target = 0;
  UpdateManager* m_update = nullptr;
  int32_t m_start = 0;
};

// Without removed features or extended surfaces nothing is rolled back and no mark changes,
// whether or not the pass changed the model; only a pass that changed it counts the stage.
TEST_F(PostUpdateRepairTest, NothingToRepairLeavesModelAndMarksAlone) {
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed);
    const int before = RepairCalls();
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_FALSE(m_update->PostUpdateModelRepair(changed, nullptr, result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_update->GetStartMark(), m_start);
    EXPECT_EQ(m_update->GetInitialStartMark(), 0);
    EXPECT_EQ(RepairCalls(), before + (changed ? 1 : 0));
    ExpectHeight(50);
  }
}

// A session that fails on discovered procedural features refuses a removed one before any roll
// back, even after an unchanged pass.
TEST_F(PostUpdateRepairTest, RemovedFeaturesRefusedWhenDiscoveredFeaturesFail) {
  m_session->SetDiscoveredCPFUpdateBehaviour(ZEM::DiscoveredCPFUpdateBehaviourTypeFail);
  m_update->GetRemovedFeatures() = {FeatureBodyId(m_removed)};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(m_update->PostUpdateModelRepair(false, nullptr, result));
  EXPECT_EQ(result, 56);
  EXPECT_EQ(m_update->GetStartMark(), m_start);
  EXPECT_EQ(m_update->GetInitialStartMark(), 0);
  EXPECT_EQ(RepairCalls(), 0);
  ExpectHeight(50);
}

// A repair would roll the model back under partition marks of a recorded profile sweep.
TEST_F(PostUpdateRepairTest, NoRepairWhileProfileSweepsAreRecorded) {
  const LX_TAG_t wire = fx::TriangleWire();
  m_session->BodySeen(ZEMBody(wire));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_NE(Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis(),
                            &result),
            nullptr);
  std::vector<int32_t> edges;
  ZEMBody(wire).GetEdges(m_session->GetVersion(), &edges, true);
  ASSERT_TRUE(m_update->TestPrepareProfilesForUpdate({edges.front()}, result));
  ASSERT_TRUE(m_update->TestGetProfileSweepManager().RevertSweptProfiles());
  ASSERT_FALSE(m_update->TestGetProfileSweepManager().IsEmpty());

  EXPECT_FALSE(m_update->PostUpdateModelRepair(true, nullptr, result)) << "nothing to repair";
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  m_update->GetRemovedFeatures() = {FeatureBodyId(m_removed)};
  EXPECT_FALSE(m_update->PostUpdateModelRepair(true, nullptr, result));
  EXPECT_EQ(result, 4);
  EXPECT_EQ(m_update->GetStartMark(), m_start);
  EXPECT_EQ(m_update->GetInitialStartMark(), 0);
  ExpectHeight(50);
}

// The host maps the removed feature onto its target, which already waits for recreation: the
// first repair rolls back to the start and makes that the initial mark, the second rolls back
// to the initial mark; both refuse with 56 without counting the stage.
TEST_F(PostUpdateRepairTest, AFeatureAlreadyWaitingForRecreationIsRefusedAfterTheRollBack) {
  g_target = m_target;
  ZEM::StaticData::SetGetTargetEntitiesCallback(
      [](ZEM::Array<int>& entities, int kernelClass, ZEM::Array<int>& targets) {
        ++g_targetCalls;
        EXPECT_EQ(entities.GetSize(), 1);
        EXPECT_EQ(kernelClass, KWM_CLASS_feat);
        targets.Add(g_target);
      });
  m_update->TestSetRecreateFeatures({FeatureBodyId(g_target)});
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    m_update->GetRemovedFeatures() = {FeatureBodyId(m_removed)};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_FALSE(m_update->PostUpdateModelRepair(true, nullptr, result));
    EXPECT_EQ(result, 56);
    EXPECT_EQ(g_targetCalls, pass);
    ASSERT_EQ(m_update->GetRemovedFeatures().size(), 1u);
    const FeatureBodyId& target = m_update->GetRemovedFeatures().front();
    EXPECT_EQ(target.feature, g_target);
    EXPECT_EQ(target.body.GetTag(), m_other);
    EXPECT_EQ(target.identifier, 8);
    EXPECT_EQ(m_update->GetStartMark(), 0);
    EXPECT_EQ(m_update->GetInitialStartMark(), m_start);
    EXPECT_EQ(RepairCalls(), 0);
    ExpectHeight(40);
    MoveTop(5);
    ExpectHeight(45);
  }
}

}  // namespace
