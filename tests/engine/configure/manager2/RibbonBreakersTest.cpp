// The ribbon breakers of the second configure manager on real blocks: the seeds that break a
// ribbon and the faces coincident with them, the find path a radius edit takes and the settings
// it gives back, the seeds of an adaptive lift, and the model data cache remade each time.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include <cmath>
#include <set>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

int g_findingEnds = 0;
void CountFindingEnd() { ++g_findingEnds; }

class RibbonBreakersTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    g_findingEnds = 0;
    ZEM::StaticData::SetPreConfigureFindingEndCallback(&CountFindingEnd);
  }
  void TearDown() override {
    ZEM::StaticData::SetPreConfigureFindingEndCallback(nullptr);
    m_session->GetOperationsManager()->Clear();
    ManagerTwoTest::TearDown();
  }
  // Runs the step on the seeds and answers the breakers the session's cache holds afterwards.
  // The cache in place before is marked, so that a remade one shows.
  std::set<int> Breakers(const std::vector<int>& seeds, const std::set<int>& given = {}) {
    std::vector<RefDefPair> pairs;
    for (int seed : seeds) pairs.emplace_back(seed, nullptr);
    m_manager->SetInitialSeedEntities(pairs);
    ModelDataCache* before = m_session->GetModelDataCache(false);
    if (before == nullptr) before = m_session->MakeModelDataCache(true, true);
    before->SetAllowAdditionalExpansion(true);
    m_manager->GenerateRibbonBreakers(given);
    ModelDataCache* after = m_session->GetModelDataCache(false);
    EXPECT_NE(after, nullptr);
    if (after == nullptr) return {};
    EXPECT_FALSE(after->GetAllowAdditionalExpansion()) << "the cache is remade";
    EXPECT_FALSE(after->GetIdentificationSuppressed());
    return after->GetMutuallyDependentRibbonBreakers();
  }
};

TEST_F(RibbonBreakersTest, SeedsOfABlockBreakWithoutAFind) {
  Start(fx::Block(100, 60, 40), 100.0 * 60 * 40);
  const int top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
  const int side = kwmtest::FaceNear(m_body, 0, 30, 20, LX_CLASS_plane);
  const int edge = kwmtest::EdgeBetween(top, side);
  ASSERT_NE(edge, 0);
  const int vertex = fx::Vertices(m_body).front();

  EXPECT_TRUE(Breakers({}).empty());
  EXPECT_EQ(g_findingEnds, 1) << "called with no seeds too";
  // Faces and edges break; a vertex is passed over.
  EXPECT_EQ(Breakers({top, edge, vertex}), (std::set<int>{top, edge}));
  EXPECT_EQ(g_findingEnds, 2);
  EXPECT_EQ(m_session->GetUpdateManager(), nullptr) << "no find was made";
}

TEST_F(RibbonBreakersTest, ABlendSeedBreaksOnlyWhenTheCallerKeepsItInside) {
  const int32_t body = fx::FilletedTopBlock();
  Start(body, kwmtest::Volume(body));
  const int fillet = kwmtest::FaceNear(m_body, 50, 0, 40, LX_CLASS_cyl);
  ASSERT_NE(fillet, 0);
  ASSERT_TRUE(m_session->EntityIsBlend(fillet));
  EXPECT_TRUE(Breakers({fillet}).empty());
  EXPECT_EQ(Breakers({fillet}, {fillet}), (std::set<int>{fillet}));
}

TEST_F(RibbonBreakersTest, ABlendWhoseRadiusIsEditedBreaksAtItsUnders) {
  const int32_t body = fx::FilletedTopBlock();
  Start(body, kwmtest::Volume(body));
  const int fillet = kwmtest::FaceNear(m_body, 50, 0, 40, LX_CLASS_cyl);
  const int top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
  const int front = kwmtest::FaceNear(m_body, 50, 0, 20, LX_CLASS_plane);
  ASSERT_NE(fillet, 0);
  std::vector<int32_t> unders;
  ASSERT_TRUE(m_session->EntityGetBlendUndersWithMutuallyDependent(fillet, unders));
  ASSERT_EQ(std::set<int>(unders.begin(), unders.end()), (std::set<int>{top, front}));
  ASSERT_EQ(m_session->OperationSetDragBlendRadius({fillet}), ZEM::ResultTypeSuccess);
  MakeManager();
  m_manager->SetInitialSeedEntities({{fillet, nullptr}});
  // The operations' blend data is read by the identification exclusions, which make the
  // breakers of their interior.
  m_manager->DetermineBlendIdentificationExclusions();
  ModelDataCache* cache = m_session->GetModelDataCache(false);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->GetMutuallyDependentRibbonBreakers(), (std::set<int>{top, front}));
  // Unders that are no blends ask for the find.
  ASSERT_NE(m_session->GetUpdateManager(), nullptr);
  EXPECT_TRUE(m_session->GetUpdateManager()->GetClearGeometricFinderCacheBeforeConfigure());
  EXPECT_EQ(g_findingEnds, 1);
}

TEST_F(RibbonBreakersTest, ARadiusEditOfASeedFindsAndGivesTheFindLevelsBack) {
  Start(fx::BlockWithHole(40, 40, 20, 5), 40.0 * 40 * 20 - M_PI * 25 * 20);
  const int hole = kwmtest::FaceNear(m_body, 25, 20, 10, LX_CLASS_cyl);
  ASSERT_NE(hole, 0);
  GeometricFindOptions* options = m_session->GetGeometricFindOptions();
  options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  const auto sameAxis = ZEM::GeometricFindRelationshipTypeSameAxis;
  const auto cylinder = ZEM::GeometricFindGeometryTypeCylinder;
  const auto identical = ZEM::GeometricFindRelationshipTypeIdentical;
  ASSERT_TRUE(options->SetFindLevel(sameAxis, cylinder, ZEM::GeometricFindLevelAll));
  ASSERT_TRUE(options->SetFindLevel(identical, cylinder, ZEM::GeometricFindLevelAll));

  Relation* radius = Relation::CreateUnary(m_session, ZEM::RelationTypeRadius, Ref(hole));
  ASSERT_NE(radius, nullptr);
  ASSERT_EQ(m_session->OperationSetDragRelationValue(radius), ZEM::ResultTypeSuccess);
  ASSERT_EQ(m_session->GetOperationsManager()->GetRelationsToChange().size(), 1u);
  MakeManager();

  const std::set<int> breakers = Breakers({hole});
  EXPECT_EQ(breakers.count(hole), 1u);
  EXPECT_EQ(options->GetFindLevel(sameAxis, cylinder), ZEM::GeometricFindLevelAll);
  EXPECT_EQ(options->GetFindLevel(identical, cylinder), ZEM::GeometricFindLevelAll);
  // The session is given an update manager asked to clear the finder's cache.
  ASSERT_NE(m_session->GetUpdateManager(), nullptr);
  EXPECT_TRUE(m_session->GetUpdateManager()->GetClearGeometricFinderCacheBeforeConfigure());
  if (GeometricFinder* finder = m_session->GetRelationshipFinder().GetGeometricFinder()) {
    EXPECT_FALSE(finder->GetIsPreConfigureFind());
  }
  EXPECT_EQ(g_findingEnds, 1);
}

TEST_F(RibbonBreakersTest, AnAdaptiveLiftTakesTheSeedDataWithTheModeOff) {
  Start(fx::Block(100, 60, 40), 100.0 * 60 * 40);
  const int top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
  ASSERT_TRUE(m_session->TestAddSelectedReference(Ref(top)));
  double point[3] = {50, 30, 40};
  double up[3] = {0, 0, 1};
  double target[3] = {50, 30, 50};
  ASSERT_EQ(m_session->OperationSetDragLinear(point, up, target), 0);
  MakeManager();
  ASSERT_EQ(m_session->SetAdaptiveLiftMode(true), ZEM::ResultTypeSuccess);
  // The initial seeds say nothing here: the seed data of the drag is the top.
  const int bottom = kwmtest::FaceNear(m_body, 50, 30, 0, LX_CLASS_plane);
  EXPECT_EQ(Breakers({bottom}), (std::set<int>{top}));
  EXPECT_TRUE(m_session->GetAdaptiveLiftMode());
}

}  // namespace
}  // namespace modeltest
