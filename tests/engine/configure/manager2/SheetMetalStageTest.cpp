// The sheet-metal stage of algorithm 2's data expansion and its contour-flange links, called on a
// manager over the labelled bent plate, a block with two stacked rigid features, and the labelled
// box corner with a mitre corner, with or without a contour flange over its two flanges. Paths
// that reach steps not written yet (plate, connector and wrap-cut processing, the column-bend
// test, the purity of corner labels) are left to the tests of those steps.
#include <gtest/gtest.h>

#include <numbers>
#include <utility>
#include <vector>

#include "../../toolkit/FeatureSupport.h"
#include "../../update/BoxCornerFlangeTest.h"
#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterPlateBase.h"
#include "configure/base/ConfigureRuleClusterRPFPlanarUnderStacked.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Entity = std::pair<int, Instance*>;

class SheetMetalStage : public ManagerTwoTest {
 protected:
  size_t Rules() { return m_manager->GetRules().GetRuleVector().size(); }
  size_t Found() { return m_manager->GetFoundData().GetDataVector().size(); }
  const BehaviourGraph::ClusterList& Clusters() {
    return m_manager->GetBehaviourGraph()->GetDefinedRuleClusters();
  }
  // Nothing added to the manager's rules, found data or clusters.
  void ExpectNothingAdded() {
    EXPECT_EQ(Rules(), 0u);
    EXPECT_EQ(Found(), 0u);
    EXPECT_TRUE(Clusters().empty());
  }
};

class BentPlateStage : public SheetMetalStage {
 protected:
  void SetUp() override {
    SheetMetalStage::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    Start(m_plate.body, kwmtest::BentPlateVolume());
  }
  kwmtest::LabelledPlate m_plate;
};

TEST_F(BentPlateStage, SupportModeAndPlainEntitiesAddNothing) {
  const kwmtest::BentPlateFaces& f = m_plate.f;
  ASSERT_TRUE(m_session->FaceIsThicknessFace(f.end1));
  ASSERT_FALSE(m_session->FaceIsLayerFace(f.end1));
  const int edge = fx::Edges(m_body).front();
  const int vertex = fx::Vertices(m_body).front();
  Ref(edge);
  Ref(vertex);
  std::vector<Entity> collected;
  const struct {
    const char* what;
    int entity;
    bool support;
  } cases[] = {
      {"a thickness face in support mode", static_cast<int>(f.end1), true},
      {"an edge in support mode", edge, true},
      {"an edge without systems or constructions", edge, false},
      {"a vertex without systems or constructions", vertex, false},
  };
  for (const auto& c : cases) {
    Entity entity{c.entity, nullptr};
    EXPECT_TRUE(m_manager->TestAddConnectedSheetMetalData(entity, c.support,
                                                          c.support ? &collected : nullptr))
        << c.what;
    EXPECT_TRUE(collected.empty()) << c.what;
  }
  ExpectNothingAdded();
}

TEST_F(BentPlateStage, PlateWithoutFlangePositionsIsKeptInPlace) {
  m_manager->AddContourFlangePlateDoNotMove(m_plate.flat);
  ASSERT_EQ(Rules(), 1u);
  const ConfigureRule& rule = m_manager->GetRules().GetRuleVector().front();
  EXPECT_EQ(rule.GetType(), ZEM::RuleTypeDoNotMove);
  EXPECT_EQ(rule.GetRefDefPair(), RefDefPair(m_plate.flat, nullptr));
  EXPECT_FALSE(rule.IsExternallyVisible());
  ASSERT_EQ(Clusters().size(), 1u);
  const auto* cluster =
      dynamic_cast<const ConfigureRuleClusterPlateSheetMetalRigidity*>(Clusters().front());
  ASSERT_NE(cluster, nullptr);
  EXPECT_EQ(ConfigureRuleClusterTester::TestGetBehaviourClass(*cluster),
            ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_SMDoNotMovePlate);
  ASSERT_EQ(cluster->GetSize(), 1);
  EXPECT_EQ(cluster->GetRules().front().GetRefDefPair(), RefDefPair(m_plate.flat, nullptr));

  // The same rule again is not added, and so makes no second cluster.
  m_manager->AddContourFlangePlateDoNotMove(m_plate.flat);
  EXPECT_EQ(Rules(), 1u);
  EXPECT_EQ(Clusters().size(), 1u);
}

TEST_F(BentPlateStage, OnlyAPlanarUnderIsKeptInPlace) {
  const ZEM::Version version = m_session->GetVersion();
  EXPECT_EQ(m_manager->TestAddDNMToFeatureUnderSet(version, m_plate.bend, m_plate.f.bendInner),
            -1);
  ExpectNothingAdded();

  // The bend is no rigid feature stacked on another, so its cluster is a plain one.
  EXPECT_EQ(m_manager->TestAddDNMToFeatureUnderSet(version, m_plate.bend, m_plate.f.top), 0);
  ASSERT_EQ(Rules(), 1u);
  EXPECT_EQ(m_manager->TestAddDNMToFeatureUnderSet(version, m_plate.bend, m_plate.f.top), -1)
      << "the same rule is not added twice";
  ASSERT_EQ(Rules(), 1u);
  const ConfigureRule& rule = m_manager->GetRules().GetRuleVector().front();
  EXPECT_EQ(rule.GetType(), ZEM::RuleTypeDoNotMove);
  ASSERT_EQ(Clusters().size(), 1u);
  const ConfigureRuleCluster* cluster = Clusters().front();
  EXPECT_EQ(ConfigureRuleClusterTester::TestGetBehaviourClass(*cluster),
            ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder);
  EXPECT_EQ(cluster->GetConfigureRuleClusterType(), ConfigureRuleCluster::ConfigureRuleClusterTypeBase);
  ASSERT_EQ(cluster->GetSize(), 1);
  std::vector<RefDefPair> pairs;
  cluster->GetRules().front().GetRefDefPairs(pairs);
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{{m_plate.f.top, nullptr}, {m_plate.bend, nullptr}}));
}

TEST_F(BentPlateStage, WithoutContourFlangesTheConnectorIsAddedAndNothingLinked) {
  BendConstruction* bend = BendConstruction::Create(m_session, m_plate.joint);
  ASSERT_NE(bend, nullptr);
  ASSERT_NE(bend->GetOrCreateInnerGeometry(), nullptr);
  ASSERT_EQ(bend->DetermineCPF(), m_plate.bend);
  bool addConnector = false;
  m_manager->TestAddContourFlangeBendConstructionLinks(bend, addConnector);
  EXPECT_TRUE(addConnector);
  addConnector = false;
  m_manager->TestAddContourFlangeHealPlaneLinks({m_plate.f.top, nullptr}, m_plate.flat,
                                                m_plate.joint, addConnector);
  EXPECT_TRUE(addConnector);
  // A face without wrap cuts or partners across one; a layer face of a plate at no corner.
  EXPECT_TRUE(m_manager->AddWrapCutFaceData(m_plate.f.top));
  m_manager->AddConnectedCornerData(m_plate.f.top);
  m_manager->AddConnectedCornerData(fx::Edges(m_body).front());
  EXPECT_TRUE(m_manager->TestGetProcessedCornersForThicknessFaces().empty());
  std::vector<int> plates;
  m_manager->CollectContourFlangeRigidPlates(m_plate.flat, plates);
  EXPECT_TRUE(plates.empty());
  ExpectNothingAdded();
}

// A boss of radius 10 and height 10 on the top of a block 100 x 60 x 40, made a rigid feature
// standing on the top; a second rigid feature, over a side of the block, stands on the boss's top.
class StackedRigidFeatures : public SheetMetalStage {
 protected:
  void SetUp() override {
    SheetMetalStage::SetUp();
    Start(fx::BlockWithBoss(100, 60, 40, 10, 10), 100.0 * 60 * 40 + std::numbers::pi * 100 * 10);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    const int side = kwmtest::FaceNear(m_body, 50, 30, 45);
    m_bossTop = kwmtest::FaceNear(m_body, 50, 30, 50);
    const int blockSide = kwmtest::FaceNear(m_body, 0, 30, 20);
    ASSERT_NE(m_top, m_bossTop);
    m_boss = toolkittest::MakeFeature({side, m_bossTop}, {1, 2}, 0, 31, KWM_feat_rigid_c,
                                      {m_top}, {1});
    m_stacked = toolkittest::MakeFeature({blockSide}, {1}, 0, 32, KWM_feat_rigid_c, {m_bossTop},
                                         {1});
    ASSERT_NE(m_boss, 0);
    ASSERT_NE(m_stacked, 0);
  }
  // The cluster the manager defined last, checked to be of class 11 with the one rule.
  const ConfigureRuleCluster* LastUnderCluster() {
    if (Clusters().empty()) return nullptr;
    const ConfigureRuleCluster* cluster = Clusters().back();
    EXPECT_EQ(ConfigureRuleClusterTester::TestGetBehaviourClass(*cluster),
              ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder);
    EXPECT_EQ(cluster->GetSize(), 1);
    return cluster;
  }
  int m_top = 0, m_bossTop = 0, m_boss = 0, m_stacked = 0;
};

TEST_F(StackedRigidFeatures, AFeatureOnARigidFeaturesUnderGetsAStackedCluster) {
  const ZEM::Version version = m_session->GetVersion();
  EXPECT_EQ(m_manager->TestAddDNMToFeatureUnderSet(version, m_stacked, m_bossTop), 0);
  ASSERT_EQ(Rules(), 1u);
  const ConfigureRuleCluster* cluster = LastUnderCluster();
  ASSERT_NE(cluster, nullptr);
  ASSERT_EQ(cluster->GetConfigureRuleClusterType(),
            ConfigureRuleCluster::ConfigureRuleClusterTypeRPFPlanarUnderStacked);
  // The supporting under is the first under of the boss that the feature stands on.
  std::vector<ConfigureRule> rules = cluster->GetRules();
  const ConfigureRuleClusterRPFPlanarUnderStacked onTop(
      ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder, rules, m_top,
      m_stacked, m_bossTop);
  const ConfigureRuleClusterRPFPlanarUnderStacked elsewhere(
      ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder, rules,
      m_bossTop, m_stacked, m_bossTop);
  EXPECT_TRUE(cluster->EquivalentTo(&onTop));
  EXPECT_FALSE(cluster->EquivalentTo(&elsewhere));

  // The boss stands on the block, which belongs to no rigid feature: a plain cluster.
  EXPECT_EQ(m_manager->TestAddDNMToFeatureUnderSet(version, m_boss, m_top), 1)
      << "the position of the second rule";
  ASSERT_EQ(Rules(), 2u);
  cluster = LastUnderCluster();
  ASSERT_NE(cluster, nullptr);
  EXPECT_EQ(cluster->GetConfigureRuleClusterType(),
            ConfigureRuleCluster::ConfigureRuleClusterTypeBase);
  EXPECT_EQ(Clusters().size(), 2u);
}

// The box corner with its mitres as a corner; with flanged set, its two flanges are the columns of
// one contour flange, which makes the corner a plain one, else a general corner of one row.
class BoxCornerStage : public SheetMetalStage {
 protected:
  void Make(bool flanged) {
    m_box = kwmtest::LabelBoxCorner();
    Hold(m_box.body, kwmtest::BoxCornerVolume());
    if (flanged) {
      m_flange = MakeBoxCornerFlange(m_session, m_box);
      ASSERT_NE(m_flange, nullptr);
    }
    m_corner = MakeMitreCorner(m_session, m_box);
    ASSERT_NE(m_corner, nullptr);
    MakeManager();
  }
  kwmtest::LabelledBoxCorner m_box;
  ContourFlange* m_flange = nullptr;
  Corner* m_corner = nullptr;
};

TEST_F(BoxCornerStage, AGeneralCornerIsMarkedOnlyWhenSettledOrNamedByTheFace) {
  Make(false);
  auto& levels = m_manager->GetGeneralCornerMap();
  ASSERT_EQ(levels.count(m_corner), 1u);
  ASSERT_EQ(levels[m_corner], 1);
  const auto& marked = m_manager->TestGetProcessedCornersForThicknessFaces();

  // A thickness face of plate A that carries no label of the corner leaves it for a later face.
  ASSERT_TRUE(m_session->FaceIsThicknessFace(m_box.f.aTop));
  ASSERT_EQ(m_manager->GetFaceCornerLabels().count(m_box.f.aTop), 0u);
  m_manager->AddConnectedCornerData(m_box.f.aTop);
  EXPECT_TRUE(marked.empty());

  // A corner of more than one row is marked at once and never handled.
  levels[m_corner] = 2;
  m_manager->AddConnectedCornerData(m_box.f.aTop);
  EXPECT_EQ(marked.count(m_corner), 1u);
  levels[m_corner] = 1;
  m_manager->AddConnectedCornerData(m_box.f.aMitre);
  EXPECT_EQ(marked.size(), 1u);
  ExpectNothingAdded();
}

TEST_F(BoxCornerStage, ACornerWithoutARowCountIsMarkedAtOnce) {
  Make(false);
  m_manager->GetGeneralCornerMap().erase(m_corner);
  m_manager->AddConnectedCornerData(m_box.f.bMitre);
  EXPECT_EQ(m_manager->TestGetProcessedCornersForThicknessFaces().count(m_corner), 1u);
  ExpectNothingAdded();
}

TEST_F(BoxCornerStage, AConnectorWithoutAFeatureReachesNoFlangePosition) {
  Make(true);
  ASSERT_EQ(m_manager->GetContourFlangeBendPositionMap().count(m_box.bendA), 1u);
  std::vector<ConfigureManager2::FlangePosition> positions;
  std::vector<int> levels;
  bool decided = false;
  m_manager->DetermineRowEditContourFlangePositionsForHealPlanePlateConnectorPair(
      m_box.a, 0, positions, levels, decided);
  EXPECT_TRUE(decided);
  EXPECT_TRUE(positions.empty());
  EXPECT_TRUE(levels.empty());

  bool addConnector = false;
  m_manager->TestAddContourFlangeHealPlaneLinks({m_box.f.aInner, nullptr}, m_box.a, 0,
                                                addConnector);
  EXPECT_TRUE(addConnector);
  ExpectNothingAdded();
}

TEST_F(BoxCornerStage, ARowWithoutBendsGivesNothingToLink) {
  Make(true);
  ASSERT_EQ(m_manager->GetContourFlangeRowBends().count({m_flange, 0}), 1u);
  // The flange has one row: row 1 and any column past the flange's two have no bend.
  const struct {
    int row, column;
  } cases[] = {{1, 0}, {1, 1}, {0, 2}};
  for (const auto& c : cases) {
    int thisSide[2] = {7, 7};
    int otherSide[2] = {7, 7};
    m_manager->DetermineContourFlangeBendConstructionEntitiesToLinkToOtherColumn(
        m_flange, nullptr, 0, c.row, c.column, thisSide, otherSide);
    EXPECT_EQ(thisSide[0] | thisSide[1] | otherSide[0] | otherSide[1], 0)
        << "row " << c.row << " column " << c.column;
  }
  ExpectNothingAdded();
}

}  // namespace
}  // namespace modeltest
