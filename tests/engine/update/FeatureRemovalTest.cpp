// Procedural features taken off the bodies for an update, on a 60 x 40 x 30 block with three
// bosses (radius 3, height 4) that a scripted host removes with a heal: the removal at Start,
// further features the removal asks for, the front replaying removals, the repair's removal, and
// the test that what the configure relied on still exists.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include <cmath>
#include <functional>
#include <map>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "edits/FeatureBodyId.h"
#include "edits/MappingData.h"
#include "edits/Model.h"
#include "model/structure/Corner.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kBlockVolume = 60.0 * 40 * 30;
const double kBossVolume = M_PI * 9 * 4;

// What the scripted host was asked and what it does.
struct Host {
  Interaction* session = nullptr;
  std::vector<int> calls;
  int refuse = 0;
  std::map<int, std::vector<int>> bossFaces;  // deleted with a heal when the feature goes
  std::map<int, std::function<void()>> then;  // run after the feature went
  int healFaceEntry = 0;                      // put into the late-binding mapping
  std::vector<bool> journal;                  // the journal callback's "after" flags
  bool replays = false;
};
Host s_host;

ZEM::FeatureProcedureCallbackStatus Remove(int, int feature, int, int, int lateBinding, int) {
  s_host.calls.push_back(feature);
  if (feature == s_host.refuse) return ZEM::FeatureProcedureCallbackStatusRefused;
  EXPECT_EQ(KWM_FEAT_delete(feature), 0);
  auto faces = s_host.bossFaces.find(feature);
  if (faces != s_host.bossFaces.end()) {
    KWM_ENTITY_track_r_s tracking{};
    EXPECT_EQ(KWM_FACE_delete(static_cast<int>(faces->second.size()), faces->second.data(),
                              nullptr, &tracking),
              0);
    KWM_ENTITY_track_r_f(&tracking);
  }
  if (s_host.healFaceEntry != 0)
    if (auto* mapping = dynamic_cast<MappingData*>(
            s_host.session->GetTagManager()->FindTaggedEntityFromTag(lateBinding)))
      mapping->AddEntry(0, s_host.healFaceEntry, false);
  auto then = s_host.then.find(feature);
  if (then != s_host.then.end()) then->second();
  return ZEM::FeatureProcedureCallbackStatusSuccess;
}

ZEM::FeatureProcedureCallbackStatus Recreate(int, int, int, int, int) {
  return ZEM::FeatureProcedureCallbackStatusSuccess;
}

bool Journal(int, bool after) {
  s_host.journal.push_back(after);
  return s_host.replays;
}

int MakeComplex(const std::vector<int>& faces, int identifier,
                const std::vector<int>& variational = {}) {
  std::vector<int> labels;
  for (size_t i = 0; i < faces.size(); ++i) labels.push_back(static_cast<int>(i) + 1);
  KWM_TOPOL_make_feat_o_s options{4,       0, 0, nullptr, nullptr, 0, KWM_feat_complex_c,
                                  static_cast<int>(variational.size()),
                                  variational.empty() ? nullptr : variational.data(), nullptr};
  int feature = 0;
  EXPECT_EQ(KWM_TOPOL_make_feat(static_cast<int>(faces.size()), faces.data(), labels.data(),
                                static_cast<int>(faces.size()), identifier, &options, &feature),
            0);
  return feature;
}

class FeatureRemovalTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    s_host = Host();
    s_host.session = m_session;
    m_block = fx::BlockWithBossRow(3, 20, 3, 4, 30);
    Part::Create(m_session, {ZEMBody(m_block)});
    // A drag of the bottom face: the edit keeps the update manager through the rolls, and the
    // selection makes the block's partition one that the session's marks roll.
    ASSERT_TRUE(m_session->TestAddSelectedReference(
        Reference::TestCreate(m_session, BlockBottom(), nullptr)));
    double point[3] = {30, 20, 0}, down[3] = {0, 0, -1};
    ASSERT_EQ(m_session->OperationSetDragLinear(point, down, point), 0);
    m_session->SetComplexProceduralFeatureCallbacks(&Remove, &Recreate, nullptr, nullptr);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_update->CreateSolver();
    m_update->SetState(UpdateManagerStateConfigured);
  }
  void TearDown() override {
    ZEM::StaticData::SetJournalFeatureRemoveCallback2(nullptr);
    ZEM::StaticData::SetGetAlternateBodyCallback(nullptr);
    ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  int BossSide(int i) { return kwmtest::FaceNear(m_block, (i + 0.5) * 20 + 3, 20, 32); }
  int BossTop(int i) { return kwmtest::FaceNear(m_block, (i + 0.5) * 20, 20, 34); }
  int BlockTop() { return kwmtest::FaceNear(m_block, 30, 20, 30, LX_CLASS_plane); }
  int BlockBottom() { return kwmtest::FaceNear(m_block, 30, 20, 0, LX_CLASS_plane); }
  // Boss i as a complex feature the host removes with a heal.
  int Boss(int i, bool variationalTop = false) {
    const int feature = MakeComplex({BossSide(i), BossTop(i)}, 10 + i,
                                    variationalTop ? std::vector<int>{2} : std::vector<int>{});
    s_host.bossFaces[feature] = {BossSide(i), BossTop(i)};
    return feature;
  }
  void ExpectBosses(int count) {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), kBlockVolume + count * kBossVolume, 1e-6);
  }
  static std::vector<int> Features(const std::vector<FeatureBodyId>& ids) {
    std::vector<int> out;
    for (const FeatureBodyId& id : ids) out.push_back(id.feature);
    return out;
  }
  static std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  bool Live(int tag) { return m_session->GetLXUtils().EntityIs(tag); }

  LX_TAG_t m_block = 0;
  UpdateManager* m_update = nullptr;
};

TEST_F(FeatureRemovalTest, WithoutFeaturesOnlyTheInitialMarkIsMade) {
  EXPECT_EQ(m_update->RemoveProceduralFeaturesAtStart(), ZEM::ResultTypeSuccess);
  EXPECT_NE(m_update->GetInitialStartMark(), 0);
  EXPECT_TRUE(s_host.calls.empty());
  ExpectBosses(3);
}

// Start removes the recreate feature through the host; an abort brings it back.
TEST_F(FeatureRemovalTest, StartRemovesTheRecreateFeaturesAndAbortBringsThemBack) {
  const int boss = Boss(1);
  m_update->TestSetRecreateFeatures({FeatureBodyId(boss)});
  ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(s_host.calls, std::vector<int>{boss});
  EXPECT_EQ(Features(m_update->GetRecreateFeatures()), std::vector<int>{boss});
  EXPECT_NE(m_update->GetInitialStartMark(), 0);
  EXPECT_NE(m_update->GetStartMark(), 0);
  EXPECT_FALSE(Live(boss));
  ExpectBosses(2);

  EXPECT_EQ(m_update->Abort(), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(Live(boss));
  ExpectBosses(3);
}

// A refusal fails Start and leaves the model as it was, with no initial mark.
TEST_F(FeatureRemovalTest, AHostRefusalFailsStartAndRollsBack) {
  const int first = Boss(0);
  const int second = Boss(2);
  s_host.refuse = first;
  m_update->TestSetRecreateFeatures({FeatureBodyId(first), FeatureBodyId(second)});
  EXPECT_EQ(m_update->Start(), ZEM::ResultTypeHostCallbackFailed);
  EXPECT_EQ(s_host.calls, (std::vector<int>{second, first}));
  EXPECT_EQ(m_update->GetInitialStartMark(), 0);
  EXPECT_EQ(m_update->GetStartMark(), 0);
  EXPECT_TRUE(m_update->GetGeomToFaceLateBindingMap().empty());
  EXPECT_TRUE(Live(first));
  EXPECT_TRUE(Live(second));
  ExpectBosses(3);
}

// Removing a boss gives the block's top to a side feature, which then touches the other boss
// and must go first; removing that one hands the top on to a second side feature. Both batches
// join the recreate list, and each feature is removed once.
TEST_F(FeatureRemovalTest, FeaturesAskedForTwiceJoinTheRecreateListInOrder) {
  const int left = MakeComplex({kwmtest::FaceNear(m_block, 0, 20, 15)}, 21);
  const int right = MakeComplex({kwmtest::FaceNear(m_block, 60, 20, 15)}, 22);
  const int first = Boss(0);
  const int second = Boss(1);
  s_host.then[second] = [&] {
    const int top = BlockTop();
    EXPECT_EQ(KWM_FEAT_restore_topols(left, 1, &top, nullptr, nullptr), 0);
  };
  s_host.then[left] = [&] {
    const int top = BlockTop();
    EXPECT_EQ(KWM_FEAT_restore_topols(right, 1, &top, nullptr, nullptr), 0);
  };
  m_update->TestSetRecreateFeatures({FeatureBodyId(first), FeatureBodyId(second)});
  ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(s_host.calls, (std::vector<int>{second, left, right, first}));
  EXPECT_EQ(Sorted(Features(m_update->GetRecreateFeatures())),
            Sorted({first, second, left, right}));
  for (int feature : {first, second, left, right}) EXPECT_FALSE(Live(feature));
  ExpectBosses(1);

  EXPECT_EQ(m_update->Abort(), ZEM::ResultTypeSuccess);
  for (int feature : {first, second, left, right}) EXPECT_TRUE(Live(feature));
  ExpectBosses(3);
}

// Without the front replaying, the variational top of the removed boss is an entity the
// features had and the configure did not, and Start rolls back. When the front replays the
// removal, the host is called once without lists, nothing is collected, and the journal hears
// both calls.
TEST_F(FeatureRemovalTest, TheFrontReplayingRemovalsSkipsTheEntityCollection) {
  ZEM::StaticData::SetJournalFeatureRemoveCallback2(&Journal);
  const int boss = Boss(1, true);
  // Touches the boss: a removal with lists would ask for it first.
  const int top = MakeComplex({BlockTop()}, 30);
  for (bool replays : {false, true}) {
    SCOPED_TRACE(replays);
    s_host.replays = replays;
    s_host.calls.clear();
    s_host.journal.clear();
    m_update->TestSetRecreateFeatures({FeatureBodyId(boss)});
    const ZEM::ResultType result = m_update->Start();
    EXPECT_EQ(s_host.journal, (std::vector<bool>{false, true}));
    if (!replays) {
      EXPECT_EQ(result, ZEM::ResultTypeFeatureEntityMissing);
      EXPECT_EQ(s_host.calls, (std::vector<int>{top, boss}));
      EXPECT_TRUE(Live(boss));
      ExpectBosses(3);
      continue;
    }
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(s_host.calls, std::vector<int>{boss});
    EXPECT_EQ(Features(m_update->GetRecreateFeatures()), std::vector<int>{boss});
    EXPECT_TRUE(Live(top));
    ExpectBosses(2);
  }
}

// A session with corners gets the heal faces the host names through the late-binding mapping;
// the feature is no corner's, so nothing is filed, and the mapping's entries reach the update.
TEST_F(FeatureRemovalTest, HealFacesOfAFeatureNoCornerHoldsAreNotFiled) {
  auto* corner = new modeltest::Filed<Corner>(m_session);
  ASSERT_EQ(m_session->GetCorners().size(), 1u);
  const int boss = Boss(2);
  s_host.healFaceEntry = BlockBottom();
  m_update->TestSetRecreateFeatures({FeatureBodyId(boss)});
  ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_update->GetGeomToFaceLateBindingMap().count(0), 1u);
  EXPECT_TRUE(m_update->GetDynamicOrFlaredCornerBasePlateHealFaces().empty());
  EXPECT_TRUE(m_update->GetContourFlangePlateHealPlanePositions().empty());
  ExpectBosses(2);
  m_update->Abort();
  corner->Destroy();
}

// The repair removes a single feature as given; two or more in the recreate order, leaving out
// what the recreate list does not hold. Under a replaying front only the list is emptied.
TEST_F(FeatureRemovalTest, TheRepairRemovesInRecreateOrderOnlyWhenThereAreSeveral) {
  const int a = Boss(0);
  const int b = Boss(1);
  const int c = Boss(2);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_update->TestSetRemovedFeatures({FeatureBodyId(c)});
  m_update->RemoveProceduralFeaturesForRepair(true, result);
  EXPECT_TRUE(m_update->GetRemovedFeatures().empty());
  EXPECT_TRUE(s_host.calls.empty());

  m_update->TestSetRemovedFeatures({FeatureBodyId(c)});
  m_update->RemoveProceduralFeaturesForRepair(false, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(s_host.calls, std::vector<int>{c});
  EXPECT_TRUE(m_update->GetRemovedFeatures().empty());
  ExpectBosses(2);

  s_host.calls.clear();
  m_update->TestSetRecreateFeatures({FeatureBodyId(b), FeatureBodyId(a)});
  m_update->TestSetRemovedFeatures({FeatureBodyId(a), FeatureBodyId(b)});
  m_update->RemoveProceduralFeaturesForRepair(false, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(s_host.calls, (std::vector<int>{a, b})) << "from the last of the recreate order";
  EXPECT_TRUE(m_update->GetRemovedFeatures().empty());
  ExpectBosses(0);
}

// A feature resting on the removed one joins it, once, and both go to the recreate list.
TEST_F(FeatureRemovalTest, RelatedFeaturesJoinTheRemovedOnes) {
  const int boss = Boss(0);
  const int other = Boss(2);
  const int top = BossTop(0);
  KWM_TOPOL_make_feat_o_s options{4, 0, 1, &top, nullptr, 1, KWM_feat_complex_c, 0, nullptr,
                                  nullptr};
  const int side = kwmtest::FaceNear(m_block, 0, 20, 15);
  const int label = 1;
  int resting = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(1, &side, &label, 1, 40, &options, &resting), 0);
  m_update->TestSetRecreateFeatures({FeatureBodyId(other)});
  m_update->TestSetRemovedFeatures({FeatureBodyId(boss)});
  m_update->AddRelatedFeaturesToRemovedFeatures();
  EXPECT_EQ(Features(m_update->GetRemovedFeatures()), (std::vector<int>{boss, resting}));
  ASSERT_EQ(m_update->GetRemovedFeatures().size(), 2u);
  EXPECT_EQ(m_update->GetRemovedFeatures()[1].body.GetTag(), m_block);
  EXPECT_EQ(m_update->GetRemovedFeatures()[1].identifier, 40);
  EXPECT_EQ(Features(m_update->GetRecreateFeatures()), (std::vector<int>{other, boss, resting}));
}

// The variational topology of the features, then the entities of owned, live references on
// their bodies.
TEST_F(FeatureRemovalTest, EntitiesOfTheRecreateFeatures) {
  const int boss = Boss(1, true);
  const int side = kwmtest::FaceNear(m_block, 0, 20, 15);
  Reference* owned = Reference::TestCreate(m_session, side, nullptr);
  auto* owner = new modeltest::TestObject(m_session);
  owned->AddObject(owner);
  Reference::TestCreate(m_session, kwmtest::FaceNear(m_block, 60, 20, 15), nullptr);
  m_update->TestSetRecreateFeatures({FeatureBodyId(boss)});
  std::vector<int32_t> entities;
  m_update->GetEntitiesOfRecreateFeatures(entities);
  EXPECT_EQ(entities, (std::vector<int32_t>{BossTop(1), side}));
}

// The existence test on live faces of the block and dead faces of a deleted one.
TEST_F(FeatureRemovalTest, WhatTheConfigureReliesOnMustStillExist) {
  const LX_TAG_t doomed = fx::Block(5, 5, 5, fx::Vec(200, 0, 0));
  const std::vector<LX_TAG_t> dead = fx::Faces(doomed);
  ASSERT_EQ(LX_ENTITY_delete(1, &doomed), 0);
  const int live = BlockTop();
  const int other = kwmtest::FaceNear(m_block, 0, 20, 15);
  const int kConfigured = ZEM::ResultTypeConfiguredEntityMissing;
  const int kFeature = ZEM::ResultTypeFeatureEntityMissing;
  struct Case {
    const char* name;
    std::vector<std::vector<int32_t>> groups;
    std::set<int32_t> configured;
    std::vector<int32_t> entities;
    int result;
    std::set<int32_t> configuredAfter;
  };
  const std::vector<Case> cases{
      {"all live", {}, {live}, {other}, 0, {live}},
      {"a group without a live tag", {{dead[0], dead[1]}}, {}, {}, kConfigured, {}},
      {"a dead configured tag with a live partner", {{dead[0], live}}, {dead[0], live}, {}, 0,
       {live}},
      {"a dead configured tag alone", {}, {dead[0], live}, {}, kConfigured, {dead[0], live}},
      {"a dead feature entity configured with a live partner", {{dead[1], live}}, {dead[1]},
       {dead[1]}, 0, {}},
      {"a dead feature entity", {}, {live}, {dead[1]}, kFeature, {live}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_update->TestSetAlternateTopologyGroups(c.groups);
    m_update->TestGetConfiguredEntities() = c.configured;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_update->CheckConfiguredEntitiesExist(c.entities, result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(m_update->TestGetConfiguredEntities(), c.configuredAfter);
  }
}

// With the host's alternate body, a configured face must have alternates, and so must a
// feature entity.
TEST_F(FeatureRemovalTest, OnAnAlternateBodyEntitiesNeedAlternates) {
  static int s_withAlternates = 0;
  ZEM::StaticData::SetGetAlternateBodyCallback([](int body, int& alternate) { alternate = body; });
  ZEM::StaticData::SetGetAlternateEntitiesCallback(
      [](ZEM::Array<int>& entities, int, ZEM::Array<ZEM::Array<int>>& out) {
        for (int i = 0; i < entities.GetSize(); ++i) {
          ZEM::Array<int> alternates;
          if (entities[i] == s_withAlternates) alternates.Add(entities[i]);
          out.Add(alternates);
        }
      });
  const int top = BlockTop();
  const int side = kwmtest::FaceNear(m_block, 0, 20, 15);
  s_withAlternates = top;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_update->TestGetConfiguredEntities() = {top};
  m_update->CheckConfiguredEntitiesExist({top}, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  m_update->CheckConfiguredEntitiesExist({side}, result);
  EXPECT_EQ(result, ZEM::ResultTypeFeatureEntityMissing);
  result = ZEM::ResultTypeSuccess;
  m_update->TestGetConfiguredEntities() = {side};
  m_update->CheckConfiguredEntitiesExist({}, result);
  EXPECT_EQ(result, ZEM::ResultTypeConfiguredEntityMissing);
  // A group whose tags have no alternates.
  result = ZEM::ResultTypeSuccess;
  m_update->TestGetConfiguredEntities() = {};
  m_update->TestSetAlternateTopologyGroups({{side}});
  m_update->CheckConfiguredEntitiesExist({}, result);
  EXPECT_EQ(result, ZEM::ResultTypeConfiguredEntityMissing);
  // With alternates the whole group leaves the configured entities.
  result = ZEM::ResultTypeSuccess;
  m_update->TestSetAlternateTopologyGroups({{top, side}});
  m_update->TestGetConfiguredEntities() = {top, side};
  m_update->CheckConfiguredEntitiesExist({}, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(m_update->TestGetConfiguredEntities().empty());
}

}  // namespace
