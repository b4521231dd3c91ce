// The algorithm-1 configure of a drag of the top face of a block 100 x 60 x 40 up by 10, run to
// the solver: the level loop, the dispatcher and the hand-over of its data and rules.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/CoincidentControlData.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/TippingData.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

double kPoint[3] = {50, 30, 40};
double kUp[3] = {0, 0, 1};
double kTarget[3] = {50, 30, 50};

class ConfigureManagerBuildTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = MakeBody();
    m_part = Part::Create(m_session, {ZEMBody(m_body)});
    ASSERT_TRUE(kwmtest::Valid(m_body));
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    ASSERT_NE(m_top, 0);
    ASSERT_TRUE(
        m_session->TestAddSelectedReference(Reference::TestCreate(m_session, m_top, nullptr)));
    m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
        ZEM::GeometricFindAlgorithmNone);
    ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kUp, kTarget), 0);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_update->CreateSolver();
    ASSERT_NE(m_update->GetSolver(), nullptr);
    m_manager = std::make_unique<ConfigureManager>(m_session, m_update,
                                                   m_session->GetOperationsManager(), nullptr);
  }
  void TearDown() override {
    m_manager.reset();
    ReferenceSessionTest::TearDown();
  }
  virtual int32_t MakeBody() { return fx::Block(100, 60, 40); }
  virtual double Volume() const { return 100.0 * 60 * 40; }
  void ExpectBlockAsBuilt() {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), Volume(), 1e-6);
  }

  int32_t m_body = 0;
  Part* m_part = nullptr;
  int32_t m_top = 0;
  UpdateManager* m_update = nullptr;
  std::unique_ptr<ConfigureManager> m_manager;
};

// The drag reaches only the top face: its edges and vertices are pure and stay out, nothing is
// fixed, and the solver holds the face with the drag's rigid group.
TEST_F(ConfigureManagerBuildTest, DragOfTheTopFaceConfiguresOnlyTheFace) {
  ASSERT_TRUE(m_manager->Configure()) << m_manager->GetConfigureResult();
  EXPECT_EQ(m_manager->GetConfigureResult(), 0);
  EXPECT_EQ(m_manager->TestGetPropLevel(), -1);
  Solver* solver = m_update->GetSolver();
  std::set<RefDefPair, RefDefPairLessThan> configured, notConfigured;
  solver->GetConfiguredEntities(configured, notConfigured);
  EXPECT_TRUE(configured.empty()) << "nothing is solved yet";
  EXPECT_EQ(notConfigured, (std::set<RefDefPair, RefDefPairLessThan>{{m_top, nullptr}}))
      << "the solver holds the dragged face and none of its pure edges or vertices";
  EXPECT_TRUE(solver->TestGetRefDefPairToGeometryMap().empty());
  EXPECT_TRUE(m_manager->TestGetFoundDataArray().GetDataVector().empty());
  EXPECT_TRUE(m_manager->GetRules().GetRuleVector().empty());
  std::vector<RefDefPair> fixed;
  m_manager->GetFixedRefDefPairs(fixed);
  EXPECT_TRUE(fixed.empty()) << "a drag drives no pair of its own";
  std::set<int32_t> entities;
  m_manager->CollectConfiguredEntities(entities);
  EXPECT_EQ(entities, std::set<int32_t>{m_top});
  ConfigureManagerBase::RefDefPairSet free;
  m_manager->CollectNotFixedReferences(free);
  EXPECT_EQ(free, (ConfigureManagerBase::RefDefPairSet{{m_top, nullptr}}));
  EXPECT_TRUE(solver->IsEffectivelyInSolver(RefDefPair(m_top, nullptr)));
  EXPECT_TRUE(m_session->GetOperationsManager()->HasDesiredChangeBonds())
      << "exact dragging keeps the bonds of the desired translation";
  // The selection makes the face impure whatever its connections; its boundary stays pure.
  EXPECT_FALSE(m_manager->IsPureZEMEntity(m_top, false, nullptr, true, 0, true, false));
  std::vector<int32_t> boundary;
  m_lx.FaceAskEdgesAndVertices(m_top, boundary);
  ASSERT_EQ(boundary.size(), 8u);
  for (int32_t entity : boundary)
    EXPECT_TRUE(m_manager->IsPureZEMEntity(entity, false, nullptr, true, 0, true, true));
  ExpectBlockAsBuilt();
}

// The build alone stops at the first level, which finds nothing without a relation find; an
// abort when the first pair is reached ends it with no code and nothing handled.
TEST_F(ConfigureManagerBuildTest, BuildRunsOneLevelAndStopsOnAbort) {
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionConfigureRefDefPair, 1);
  EXPECT_FALSE(m_manager->TestBuildFoundDataFromOperation());
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionNone, 0);
  EXPECT_EQ(m_manager->GetConfigureResult(), 0) << "an abort stores no code";
  EXPECT_EQ(m_manager->GetProcessedReferenceCount(), 0);
  EXPECT_EQ(m_manager->TestGetPropLevel(), 0);

  m_manager = std::make_unique<ConfigureManager>(m_session, m_update,
                                                 m_session->GetOperationsManager(), nullptr);
  EXPECT_TRUE(m_manager->TestBuildFoundDataFromOperation());
  EXPECT_EQ(m_manager->TestGetPropLevel(), 1);
  EXPECT_EQ(m_manager->GetProcessedReferenceCount(), 1);
  EXPECT_EQ(m_manager->TestGetRelationSeedEntities(), std::set<int>{m_top});
  ExpectBlockAsBuilt();
}

// A pair reached twice in a wave is handled once; the potential fixed entities left at the end
// are fixed in ascending order, each with a fixed-entity datum, and the list empties.
TEST_F(ConfigureManagerBuildTest, DispatcherHandlesEachPairOnceAndFixesPotentialFixedEntities) {
  const int32_t bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
  const int32_t side = kwmtest::FaceNear(m_body, 0, 30, 20);
  m_manager->AddPotentialFixedEntity(std::max(bottom, side), 0);
  m_manager->AddPotentialFixedEntity(std::min(bottom, side), 0);
  m_manager->AddPotentialFixedEntity(m_top, 0);
  // The user's rules on a reached pair are found, those on any other pair are not.
  for (int32_t face : {m_top, bottom}) {
    ConfigureRule rule(RefDefPair(face, nullptr), ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), -1,
                       RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
    rule.SetUserDefined(true);
    rule.SetFound(false);
    int position = -1;
    ASSERT_TRUE(m_manager->AddRule(rule, position, nullptr));
  }
  std::vector<RefDefPair> pairs{{m_top, nullptr}, {m_top, nullptr}}, seeds;
  EXPECT_TRUE(m_manager->BuildFoundDataFromRefDefPairs(2, pairs, seeds, true, nullptr));
  EXPECT_EQ(m_manager->GetProcessedReferenceCount(), 1);
  const std::vector<ConfigureRule>& rules = m_manager->GetRules().GetRuleVector();
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_TRUE(rules[0].WasFound());
  EXPECT_FALSE(rules[1].WasFound());
  EXPECT_TRUE(m_manager->GetPotentialFixedEntities().empty());
  std::vector<int32_t> fixed;
  for (const ConfigureFoundData& datum : m_manager->TestGetFoundDataArray().GetDataVector()) {
    ASSERT_EQ(datum.GetType(), ConfigureFoundDataTypeFixedEntity);
    EXPECT_EQ(datum.GetFoundLevel(), 2);
    EXPECT_FALSE(datum.WasAddedToSolver());
    fixed.push_back(datum.GetEntityTag());
  }
  EXPECT_EQ(fixed, (std::vector<int32_t>{std::min(bottom, side), std::max(bottom, side)}))
      << "the reached top face is no longer a potential fixed entity";
  EXPECT_TRUE(m_manager->IsFixedReference(RefDefPair(bottom, nullptr)));
  EXPECT_FALSE(m_manager->IsFixedReference(RefDefPair(m_top, nullptr)));
}

// Connected pairs: each tag once, a coincident-control partner before the tag, and each tag
// without its instance followed by every instance of its part.
TEST_F(ConfigureManagerBuildTest, NormalisedPairsTakeEachTagOnceThroughEveryInstance) {
  const int32_t front = kwmtest::FaceNear(m_body, 50, 0, 20);
  const int32_t bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
  ConfigureConnectionArray* connections = m_manager->TestGetConfigureConnectionArray();
  connections->GetCoincidentControlDataArray().AddCoincidentControlData(
      CoincidentControlData({m_top, front}), nullptr);
  std::vector<RefDefPair> pairs{{bottom, nullptr}, {m_top, nullptr}, {bottom, nullptr}};
  m_manager->NormaliseConnectedRefDefPairs(pairs);
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{{bottom, nullptr}, {front, nullptr}, {m_top, nullptr}}));

  const double placed[4][4] = {{1, 0, 0, 200}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  Instance* first = Instance::Create(m_session, m_part, placed);
  Instance* second = Instance::Create(m_session, m_part, placed);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  pairs = {{bottom, first}};
  m_manager->NormaliseConnectedRefDefPairs(pairs);
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{{bottom, nullptr}, {bottom, first}, {bottom, second}}));
}

// Tipping records: without a moving entity no rule is made and nothing is handed over; a
// removal is asked only for a record whose rule was not solved and that may tip, and one that
// fails makes the answer false.
TEST_F(ConfigureManagerBuildTest, TippingRecordsGetRulesOnlyWhenTheyMayMove) {
  std::vector<TippingData> still(2);
  still[0].entity = kwmtest::FaceNear(m_body, 50, 30, 0);
  EXPECT_TRUE(m_manager->FixTippingEntities(still));
  EXPECT_EQ(still[0].rulePosition, -1);
  EXPECT_TRUE(m_manager->GetRules().GetRuleVector().empty());

  std::vector<int32_t> corners;
  m_lx.FaceAskVertices(m_top, corners);
  ASSERT_FALSE(corners.empty());
  std::vector<int32_t> around;
  m_lx.VertexAskFaces(corners[0], around);
  std::vector<RefDefPair> seeds;
  for (int32_t face : around) m_manager->AddEntityToRelationSeeds(face, nullptr, seeds);
  // The corner's tipping data never reached the solver: there is nothing to remove.
  std::vector<TippingData> records(3);
  for (TippingData& record : records) {
    m_manager->AddTippingPointData(1, corners[0], nullptr, true, &record.tippingPointIndices);
    record.tippingAllowed = true;
  }
  ASSERT_EQ(records[0].tippingPointIndices.size(), 3u);
  records[0].ruleSolved = true;
  records[1].tippingAllowed = false;
  EXPECT_TRUE(m_manager->RemoveTippingPoints(records)) << "the third record has no data left";
  records[2].tippingPointIndices = records[0].tippingPointIndices;
  EXPECT_FALSE(m_manager->RemoveTippingPoints(records));
  EXPECT_FALSE(records[2].ruleSolved);
}

// Plates on the bent plate: a potential fixed plate found at an earlier level is fixed with both
// sides of layer faces, once, and one found at the current level waits; a plate left among the
// potential fixed entities is fixed as a plate. A plate's face is impure to any other plate.
TEST_F(ConfigureManagerBuildTest, PlatesAreFixedWithTheirLayerFaces) {
  const kwmtest::LabelledPlate l = kwmtest::LabelBentPlate();
  ASSERT_NE(l.joint, 0);
  Part::Create(m_session, {ZEMBody(l.body)});
  PotentialFixedPlateList& potential = m_manager->GetPotentialFixedPlateList();
  ASSERT_TRUE(potential.AddPlate(l.flat, 0));
  ASSERT_TRUE(potential.AddPlate(l.upright, 1));
  m_manager->ProcessPotentialFixedPlates(1);
  EXPECT_FALSE(potential.FindPlate(l.flat, nullptr));
  EXPECT_TRUE(potential.FindPlate(l.upright, nullptr)) << "found at this level, it waits";
  auto plates = [this] {
    std::vector<std::pair<int32_t, int>> out;
    for (const ConfigureFoundData& datum : m_manager->TestGetFoundDataArray().GetDataVector()) {
      EXPECT_EQ(datum.GetType(), ConfigureFoundDataTypePlate);
      EXPECT_TRUE(datum.IsFixedEntity());
      EXPECT_TRUE(datum.GetPlateData().GetWasFoundViaLayerFace());
      out.emplace_back(datum.GetEntityTag(), datum.GetFoundLevel());
    }
    return out;
  };
  EXPECT_EQ(plates(), (std::vector<std::pair<int32_t, int>>{{l.flat, 0}}));
  for (int32_t face : {l.f.top, l.f.bottom})
    EXPECT_TRUE(m_manager->IsFixedReference(RefDefPair(face, nullptr)));
  EXPECT_FALSE(m_manager->IsFixedReference(RefDefPair(l.f.inner, nullptr)));
  m_manager->FixPlate(l.flat, 3);
  EXPECT_EQ(plates().size(), 1u) << "a fixed plate is fixed once";

  m_manager->AddPotentialFixedEntity(l.f.inner, 2);
  EXPECT_EQ(m_manager->GetPotentialFixedEntities(), std::set<int>{l.upright});
  std::vector<RefDefPair> none, seeds;
  EXPECT_TRUE(m_manager->BuildFoundDataFromRefDefPairs(2, none, seeds, true, nullptr));
  EXPECT_EQ(plates(), (std::vector<std::pair<int32_t, int>>{{l.flat, 0}, {l.upright, 2}}));
  EXPECT_TRUE(m_manager->IsFixedReference(RefDefPair(l.f.outer, nullptr)));

  auto pure = [this](int32_t face, int32_t plate) {
    return m_manager->IsPureZEMEntity(face, false, nullptr, true, plate, true, false);
  };
  EXPECT_FALSE(pure(l.f.top, 0));
  EXPECT_FALSE(pure(l.f.top, l.upright));
  EXPECT_TRUE(pure(l.f.top, l.flat));
  EXPECT_TRUE(pure(kwmtest::FaceNear(m_body, 50, 30, 0), l.flat)) << "a face of no plate";
  m_lx.EntityDelete(l.body);
}

// The block with a through hole of diameter 10: the hole's circle on the top face is pure, so
// the drag reaches the top face alone and the hole's face stays out of the solver.
class ConfigureManagerHoledBuildTest : public ConfigureManagerBuildTest {
 protected:
  int32_t MakeBody() override { return fx::BlockWithHole(100, 60, 40, 5); }
  double Volume() const override { return 100.0 * 60 * 40 - M_PI * 25 * 40; }
};

TEST_F(ConfigureManagerHoledBuildTest, DragOfTheTopFaceLeavesTheHoleOut) {
  const int32_t hole = fx::FaceOfClass(m_body, LX_CLASS_cyl);
  ASSERT_NE(hole, 0);
  ASSERT_TRUE(m_manager->Configure()) << m_manager->GetConfigureResult();
  EXPECT_EQ(m_manager->GetProcessedReferenceCount(), 1);
  EXPECT_TRUE(m_manager->TestGetFoundDataArray().GetDataVector().empty());
  Solver* solver = m_update->GetSolver();
  EXPECT_TRUE(solver->IsEffectivelyInSolver(RefDefPair(m_top, nullptr)));
  EXPECT_FALSE(solver->IsEffectivelyInSolver(RefDefPair(hole, nullptr)));
  std::vector<int32_t> edges;
  m_lx.FaceAskEdges(m_top, edges);
  ASSERT_EQ(edges.size(), 5u);
  for (int32_t edge : edges) EXPECT_FALSE(solver->IsEffectivelyInSolver(RefDefPair(edge, nullptr)));
  ExpectBlockAsBuilt();
}

}  // namespace
}  // namespace modeltest
