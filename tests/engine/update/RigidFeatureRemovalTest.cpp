// A face change that fails on a rigid boss: the boss is removed through the host, the change is
// repeated without it and the host recreates it afterwards; forced removals, identifiers without
// a tool body, aborts and removals the change records do not show end the passes with their code.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include <vector>

#include "../model/base/ModelTestSupport.h"
#include "../toolkit/FeatureSupport.h"
#include "FaceChangeSupportTest.h"
#include "UpdateTestSupport.h"
#include "edits/Model.h"
#include "foundation/Xform.h"
#include "session/TrackingManager.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/apply/PostSolveApplication.h"
#include "solver/apply/SolutionChangeData.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;
constexpr int kIdentifier = 7;

// What the host did: the features it was asked to remove and recreate, per call.
struct Host {
  std::vector<std::vector<int>> removed;
  std::vector<std::vector<int>> recreated;
  bool removeFaces = true;
  int recreatedFeature = 0;
  int top = 0;
};
Host g_host;

std::vector<int> FeaturesOf(const ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>& groups) {
  std::vector<int> features;
  for (int g = 0; g < groups.GetSize(); ++g)
    for (int i = 0; i < groups[g].GetSize(); ++i) features.push_back(groups[g][i].GetFeatureTag());
  return features;
}

// The host takes the boss off: its faces go and the top heals over.
ZEM::FeatureProcedureCallbackStatus RemoveBoss(
    int, const ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>& groups, int) {
  g_host.removed.push_back(FeaturesOf(groups));
  if (!g_host.removeFaces) return ZEM::FeatureProcedureCallbackStatusSuccess;
  std::vector<int> faces;
  for (int g = 0; g < groups.GetSize(); ++g)
    for (int i = 0; i < groups[g].GetSize(); ++i) {
      int n = 0;
      int* topols = nullptr;
      int* labels = nullptr;
      if (KWM_FEAT_ask_topols(groups[g][i].GetFeatureTag(), &n, &topols, &labels) != 0)
        return ZEM::FeatureProcedureCallbackStatusRefused;
      faces.insert(faces.end(), topols, topols + n);
      LX_MEMORY_free(topols);
      LX_MEMORY_free(labels);
    }
  KWM_ENTITY_track_r_s tracking{};
  const int code = KWM_FACE_delete(static_cast<int>(faces.size()), faces.data(), nullptr, &tracking);
  KWM_ENTITY_track_r_f(&tracking);
  if (code != 0) return ZEM::FeatureProcedureCallbackStatusRefused;
  for (int feature : g_host.removed.back())
    if (KWM_ENTITY_delete(feature, nullptr) != 0) return ZEM::FeatureProcedureCallbackStatusRefused;
  return ZEM::FeatureProcedureCallbackStatusSuccess;
}

// The host makes a feature of the same identifier again, on the top where the boss stood.
ZEM::FeatureProcedureCallbackStatus RecreateBoss(
    int, const ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>& groups, int) {
  g_host.recreated.push_back(FeaturesOf(groups));
  g_host.recreatedFeature =
      toolkittest::MakeFeature({g_host.top}, {1}, 0, kIdentifier, KWM_feat_rigid_c);
  return g_host.recreatedFeature != 0 ? ZEM::FeatureProcedureCallbackStatusSuccess
                                      : ZEM::FeatureProcedureCallbackStatusRefused;
}

class RigidFeatureRemovalTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    g_host = Host{};
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    // A boss of radius 10 and height 10 on the middle of the top of a block 100 x 60 x 40.
    m_block = fx::BlockWithBoss(100, 60, 40, 10, 10);
    ASSERT_NE(m_block, 0);
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    g_host.top = m_top;
    // The boss's side and its top.
    m_bossFaces = {kwmtest::FaceNear(m_block, 50, 30, 45), kwmtest::FaceNear(m_block, 50, 30, 50)};
    ASSERT_NE(m_bossFaces[0], m_top);
    ASSERT_NE(m_bossFaces[1], m_bossFaces[0]);
    m_boss = toolkittest::MakeFeature(m_bossFaces, {1, 2}, 0, kIdentifier, KWM_feat_rigid_c);
    ASSERT_NE(m_boss, 0);
    // The host's tool body: the boss as it stands, on a copy of the block.
    UpdateManager::FeatureMappingData record;
    record.toolBody = ZEMBody(m_block).Copy(m_session->GetVersion());
    ASSERT_TRUE(record.toolBody.IsValid());
    m_update->TestAddMappingDataOfFeature(m_boss, record);
    m_session->GetTrackingManager()->SetTrackChanges(false);
  }
  void TearDown() override {
    m_session->SetRigidProceduralFeatureRemoveRecreateCallbacks(nullptr, nullptr);
    ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionNone, 0);
    ReferenceSessionTest::TearDown();
  }
  void SetHost() {
    m_session->SetRigidProceduralFeatureRemoveRecreateCallbacks(&RemoveBoss, &RecreateBoss);
  }
  // The top of the block lifted by dz through the post-solve application of the face
  // transforms.
  bool LiftTop(double dz, ZEM::ResultType& result) {
    EntityChanges changes;
    Xform lift;
    lift.t[2] = dz;
    changes.AddOrUpdateEntityChange(ZEMBody(m_block), m_top, updatetest::TransformChange(lift));
    SolutionChangeData solution;
    result = ZEM::ResultTypeSuccess;
    return ApplyFaceTransforms(m_update, m_session, m_session->GetOperationsManager(), changes,
                               solution, result, nullptr);
  }
  int StageCalls(int stage) { return updatetest::StageCalls(m_session, stage); }
  double BossVolume() const { return kPi * 100 * 10; }

  UpdateManager* m_update = nullptr;
  LX_TAG_t m_block = 0;
  LX_TAG_t m_top = 0;
  std::vector<int32_t> m_bossFaces;
  int m_boss = 0;
};

// Lifting the top past the boss cannot keep the boss as its tool body has it: the face change
// fails, the host removes the boss, the change is repeated without it and succeeds, and the
// host recreates the feature, whose new tag the update records.
TEST_F(RigidFeatureRemovalTest, AFailingFaceChangeRemovesTheBossRepeatsAndRecreatesIt) {
  SetHost();
  ZEM::ResultType result;
  EXPECT_TRUE(LiftTop(15, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_EQ(g_host.removed.size(), 1u);
  EXPECT_EQ(g_host.removed[0], std::vector<int>{m_boss});
  ASSERT_EQ(g_host.recreated.size(), 1u);
  EXPECT_EQ(g_host.recreated[0], std::vector<int>{m_boss});
  EXPECT_EQ(StageCalls(284), 1);
  EXPECT_EQ(StageCalls(285), 1);
  ASSERT_NE(g_host.recreatedFeature, 0);
  EXPECT_EQ(m_update->GetRecreatedFeatureTags(),
            (std::map<int32_t, int32_t>{{m_boss, g_host.recreatedFeature}}));
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 55, 1e-6);
  kwmtest::ExpectPlane(m_top, 0, 0, 1, 55);
}

// Without the host's callbacks nothing is removed: the failure stands and the block is as it
// was.
TEST_F(RigidFeatureRemovalTest, WithoutTheHostTheFailureStands) {
  ZEM::ResultType result;
  EXPECT_FALSE(LiftTop(15, result));
  EXPECT_NE(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(StageCalls(284), 1);
  EXPECT_EQ(StageCalls(285), 0);
  EXPECT_TRUE(g_host.removed.empty());
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40 + BossVolume(), 1e-6);
}

// A host that answers success but leaves the boss in place: the repeat without the boss's
// operations fails again, blames nothing new, and the passes end with the failure instead of
// asking the host again.
TEST_F(RigidFeatureRemovalTest, AHostThatRemovesNothingEndsThePasses) {
  SetHost();
  g_host.removeFaces = false;
  ZEM::ResultType result;
  EXPECT_FALSE(LiftTop(15, result));
  EXPECT_NE(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(g_host.removed.size(), 1u);
  EXPECT_TRUE(g_host.recreated.empty());
  EXPECT_EQ(StageCalls(285), 1);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40 + BossVolume(), 1e-6);
}

// A feature whose removal the host forced goes before any face change: the first pass removes
// exactly it and the lift then succeeds.
TEST_F(RigidFeatureRemovalTest, AForcedRemovalGoesBeforeAnyFaceChange) {
  SetHost();
  m_update->TestAddForceRemoveRecreateFeature(m_boss);
  ZEM::ResultType result;
  EXPECT_TRUE(LiftTop(5, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_EQ(g_host.removed.size(), 1u);
  EXPECT_EQ(g_host.removed[0], std::vector<int>{m_boss});
  EXPECT_EQ(g_host.recreated.size(), 1u);
  EXPECT_EQ(StageCalls(284), 0);
  EXPECT_EQ(StageCalls(285), 1);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 45, 1e-6);
}

struct EndCase {
  const char* name;
  bool host;
  bool unknownIdentifier;
  bool abort;
  bool tracking;
  int result;
  size_t removals;
};

class RigidFeatureRemovalEndTest : public RigidFeatureRemovalTest,
                                   public ::testing::WithParamInterface<EndCase> {};

// The passes that end without recreating: a forced feature of an identifier that no tool body
// has (128), an abort at the removal (91), a removal the change records do not show (128), and
// a forced removal without the host's callbacks. The face change fails and nothing is
// recreated.
TEST_P(RigidFeatureRemovalEndTest, ThePassesEndWithoutRecreating) {
  const EndCase& c = GetParam();
  if (c.host) SetHost();
  int forced = m_boss;
  if (c.unknownIdentifier) {
    forced = toolkittest::MakeFeature({m_top}, {1}, 0, kIdentifier + 1, KWM_feat_rigid_c);
    ASSERT_NE(forced, 0);
  }
  m_update->TestAddForceRemoveRecreateFeature(forced);
  if (c.abort) ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionBeforeRigidFeatureRemoval, 1);
  m_session->GetTrackingManager()->SetTrackChanges(c.tracking);
  ZEM::ResultType result;
  EXPECT_FALSE(LiftTop(5, result));
  if (c.result >= 0) { EXPECT_EQ(result, c.result); }
  EXPECT_EQ(g_host.removed.size(), c.removals);
  EXPECT_TRUE(g_host.recreated.empty());
  EXPECT_EQ(StageCalls(284), 0);
  EXPECT_EQ(StageCalls(285), 0);
  EXPECT_TRUE(m_update->GetRecreatedFeatureTags().empty());
  EXPECT_TRUE(kwmtest::Valid(m_block));
  if (c.removals == 0) {
    EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40 + BossVolume(), 1e-6);
  } else {
    EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-6) << "the host took the boss off";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RigidFeatureRemovalEndTest,
    ::testing::Values(EndCase{"UnknownIdentifier", true, true, false, false, 128, 0},
                      EndCase{"Abort", true, false, true, false, 91, 0},
                      EndCase{"RemovalNotInTheChangeRecords", true, false, false, true, 128, 1},
                      EndCase{"NoHostCallbacks", false, false, false, false, -1, 0}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
