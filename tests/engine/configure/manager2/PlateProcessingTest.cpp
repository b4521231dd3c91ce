// Plates, connectors, contour-flange positions and rigid plates turned into found data and graph
// objects by the second configure, once per run, on the labelled box corner whose uprights are
// the columns of a one-row flange over the base plate, with a grid over the same plates that
// stands on two base plates where the fixed flag needs it.
#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include <deque>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterPlateBase.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphContourFlange.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

constexpr auto kNone = ZEM::ContourFlangeEditTypeNone;
constexpr auto kType1 = ZEM::ContourFlangeEditType1;
constexpr auto kType2 = ZEM::ContourFlangeEditType2;

class PlateProcessing : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    Hold(m_box.body, kwmtest::BoxCornerVolume());
    const kwmtest::BoxCornerFaces& f = m_box.f;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    m_flange = ContourFlange::Create(m_session, {{Ref(f.aInner)}, {Ref(f.bInner)}},
                                     {{Ref(f.aTop)}, {Ref(f.bTop)}}, {Ref(f.baseTop)}, true,
                                     &result);
    ASSERT_NE(m_flange, nullptr) << result;
    MakeManager();
  }
  const std::deque<ConfigureFoundData>& Found() {
    return m_manager->GetFoundData().GetDataVector();
  }
  std::vector<const ConfigureFoundData*> FoundOfType(ConfigureFoundDataType type) {
    std::vector<const ConfigureFoundData*> out;
    for (const ConfigureFoundData& datum : Found())
      if (datum.GetType() == type) out.push_back(&datum);
    return out;
  }
  size_t AsymmetricClusters() {
    size_t count = 0;
    for (const ConfigureRuleCluster* cluster :
         m_manager->GetBehaviourGraph()->GetDefinedRuleClusters())
      if (dynamic_cast<const ConfigureRuleClusterPlateAsymmetricRule*>(cluster) != nullptr)
        ++count;
    return count;
  }
  bool InGraph(int key, BehaviourGraphObject::BehaviourGraphObjectType type) {
    return m_manager->GetBehaviourGraph()->FindObject(key, type) != nullptr;
  }
  BehaviourGraphContourFlange* FlangeObject() {
    return static_cast<BehaviourGraphContourFlange*>(m_manager->GetBehaviourGraph()->FindObject(
        m_flange->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypeContourFlange));
  }

  kwmtest::LabelledBoxCorner m_box;
  ContourFlange* m_flange = nullptr;
};

TEST_F(PlateProcessing, ABasePlateIsFixedByTheEditTypesOfItsColumns) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  // Two base plates: the corner's under column 0, plate A under column 1.
  auto* several = new ContourFlange(m_session);
  several->ObjectCreated();
  several->SetReferences({Ref(f.baseTop), Ref(f.aOuter)}, {{Ref(f.aInner)}, {Ref(f.bInner)}},
                         {{}, {}});
  several->RegisterWithInteraction();
  ASSERT_FALSE(several->IsSingleBasePlateContourFlange());
  const struct {
    ZEM::ContourFlangeEditType single, other;
    bool fixed;
  } cases[] = {
      {kType1, kType2, true},  {kNone, kNone, true},   {kType2, kType1, false},
      {kNone, kType1, false},  {kType2, kType2, false},
  };
  for (const auto& c : cases) {
    MakeManager();
    ASSERT_EQ(m_manager->GetBasePlateForColumnsMap().at(m_box.base).size(), 3u);
    m_manager->GetContourFlangeEditTypes()[m_flange] = c.single;
    m_manager->GetContourFlangeEditTypes()[several] = c.other;
    m_manager->TestProcessPlateData(m_box.base);
    const auto plates = FoundOfType(ConfigureFoundDataTypePlate);
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates.front()->GetEntityTag(), m_box.base);
    EXPECT_EQ(plates.front()->IsFixedEntity(), c.fixed)
        << "types " << c.single << " and " << c.other;
  }
}

TEST_F(PlateProcessing, APlateIsProcessedOnceAndKeptInPlaceWhenItHasBorderFaces) {
  m_manager->GetContourFlangeEditTypes()[m_flange] = kType1;
  // A in column 0: its top is a border face, so the plate gets the asymmetric rule.
  m_manager->TestProcessPlateData(m_box.a);
  m_manager->TestProcessPlateData(m_box.a);
  EXPECT_EQ(FoundOfType(ConfigureFoundDataTypePlate).size(), 1u);
  EXPECT_TRUE(InGraph(m_box.a, BehaviourGraphObject::BehaviourGraphObjectTypePlate));
  ASSERT_EQ(AsymmetricClusters(), 1u);
  const ConfigureRule& rule = m_manager->GetRules().GetRuleVector().back();
  EXPECT_EQ(rule.GetType(), ZEM::RuleTypeDoNotMove);
  EXPECT_EQ(rule.GetRefDefPair(), RefDefPair(m_box.a, nullptr));
  EXPECT_FALSE(rule.IsExternallyVisible());

  // B only in column 1, bordered only by its top-row thickness face; the base plate without
  // border faces: found data and graph objects, no rule.
  m_manager->TestProcessPlateData(m_box.b);
  m_manager->TestProcessPlateData(m_box.base);
  EXPECT_EQ(FoundOfType(ConfigureFoundDataTypePlate).size(), 3u);
  EXPECT_TRUE(InGraph(m_box.b, BehaviourGraphObject::BehaviourGraphObjectTypePlate));
  EXPECT_TRUE(InGraph(m_box.base, BehaviourGraphObject::BehaviourGraphObjectTypePlate));
  EXPECT_EQ(AsymmetricClusters(), 1u);
  EXPECT_EQ(m_manager->TestGetProcessedPlates(), (std::set<int>{m_box.a, m_box.b, m_box.base}));

  // With its mitre as another border face, B is kept in place too.
  int32_t mitre = m_box.f.bMitre;
  ASSERT_EQ(KWM_PLATE_add_border_faces(m_box.b, 1, &mitre, nullptr), 0);
  MakeManager();
  m_manager->TestProcessPlateData(m_box.b);
  EXPECT_EQ(AsymmetricClusters(), 1u);
}

TEST_F(PlateProcessing, APositionProcessesItsPlatesAndItsRowOnce) {
  const int rows = m_flange->GetNumRows();
  ASSERT_EQ(rows, 1);
  // Column 1: the master plate of the row and the column's own.
  EXPECT_TRUE(m_manager->ProcessContourFlangePlatePosition({m_flange, {1, 0}}));
  EXPECT_EQ(m_manager->TestGetProcessedPlates(), (std::set<int>{m_box.a, m_box.b}));
  auto positions = FoundOfType(ConfigureFoundDataTypeContourFlangePosition);
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions.front()->GetZEMObject(), m_flange);
  ASSERT_NE(FlangeObject(), nullptr);

  // Column 0 of that row: its column 1 was met already, so only column 0's datum is added.
  EXPECT_TRUE(m_manager->ProcessContourFlangePlatePosition({m_flange, {0, 0}}));
  EXPECT_EQ(FoundOfType(ConfigureFoundDataTypeContourFlangePosition).size(), 2u);
  // Again: nothing new.
  EXPECT_TRUE(m_manager->ProcessContourFlangePlatePosition({m_flange, {0, 0}}));
  EXPECT_TRUE(m_manager->ProcessContourFlangePlatePosition({m_flange, {1, 0}}));
  EXPECT_EQ(Found().size(), 4u);

  // The top row stands for the thickness faces: with column 0's top face listed, column 1's
  // top position processes no plate.
  MakeManager();
  EXPECT_TRUE(m_manager->ProcessContourFlangePlatePosition({m_flange, {1, rows}}));
  EXPECT_TRUE(m_manager->TestGetProcessedPlates().empty());
  EXPECT_EQ(FoundOfType(ConfigureFoundDataTypeContourFlangePosition).size(), 1u);
  EXPECT_TRUE(FoundOfType(ConfigureFoundDataTypePlate).empty());
}

TEST_F(PlateProcessing, RigidPlatesGiveTheFlangeOrOneColumnToTheGraph) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  auto position = [&](int32_t face) {
    BehaviourNode* node = m_manager->GetBehaviourGraph()->FindBehaviourNode({face, nullptr});
    if (node == nullptr || FlangeObject() == nullptr) return std::make_pair(-9, -9);
    const auto found = FlangeObject()->GetPositions().find(node);
    return found == FlangeObject()->GetPositions().end() ? std::make_pair(-9, -9) : found->second;
  };
  m_manager->GetContourFlangeEditTypes()[m_flange] = kType1;
  std::vector<int> plates = {m_box.b};
  m_manager->ProcessRigidContourFlangePlates(m_flange, plates, 1);
  auto rigid = FoundOfType(ConfigureFoundDataTypeContourFlangeRigidPlates);
  ASSERT_EQ(rigid.size(), 1u);
  EXPECT_EQ(rigid.front()->GetEntityData(), (std::vector<int32_t>{m_box.b}));
  EXPECT_EQ(rigid.front()->GetContourFlangeIndex(), 1);
  EXPECT_EQ(m_manager->TestGetProcessedPlates(), (std::set<int>{m_box.b}));
  EXPECT_EQ(position(f.bInner), std::make_pair(1, 0));
  EXPECT_EQ(position(f.aInner), std::make_pair(-9, -9)) << "column 0 is not in the graph";

  // The whole flange, through the service that takes a constant list.
  MakeManager();
  m_manager->GetContourFlangeEditTypes()[m_flange] = kType2;
  m_manager->AddContourFlangeRigidPlates(m_flange, {m_box.a, m_box.b, m_box.base}, -1);
  rigid = FoundOfType(ConfigureFoundDataTypeContourFlangeRigidPlates);
  ASSERT_EQ(rigid.size(), 1u);
  EXPECT_EQ(rigid.front()->GetContourFlangeIndex(), -1);
  EXPECT_EQ(m_manager->TestGetProcessedPlates(), (std::set<int>{m_box.a, m_box.b, m_box.base}));
  EXPECT_EQ(position(f.aInner), std::make_pair(0, 0));
  EXPECT_EQ(position(f.baseTop), std::make_pair(0, -1));
}

TEST_F(PlateProcessing, ALayerFaceBringsTheRigidPlatesOfItsFlangeOnce) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  using Entity = std::pair<int, Instance*>;
  auto layerFaces = [](const std::vector<Entity>& collected) {
    std::set<int> faces;
    for (const Entity& entity : collected) faces.insert(entity.first);
    return faces;
  };
  // The whole flange moves as one: every plate of it, and the layer faces of all three.
  m_manager->GetContourFlangeEditTypes()[m_flange] = kType2;
  std::vector<Entity> collected;
  EXPECT_TRUE(m_manager->AddConnectedLayerFaceData(f.aInner, &collected));
  ASSERT_EQ(FoundOfType(ConfigureFoundDataTypeContourFlangeRigidPlates).size(), 1u);
  EXPECT_EQ(FoundOfType(ConfigureFoundDataTypeContourFlangeRigidPlates).front()->GetEntityData(),
            (std::vector<int32_t>{m_box.a, m_box.base, m_box.b}));
  EXPECT_EQ(m_manager->TestGetProcessedPlates(), (std::set<int>{m_box.a, m_box.b, m_box.base}));
  EXPECT_EQ(layerFaces(collected), (std::set<int>{f.aInner, f.aOuter, f.bInner, f.bOuter,
                                                  f.baseTop, f.baseBottom}));
  // Column 0's bend joint is processed with A.
  EXPECT_EQ(m_manager->TestGetProcessedConnectors(), (std::set<int>{m_box.jointA}));
  // B was handled with it: it stands alone now, and its joint, the bend of the last column
  // of an open flange under edit, is processed too.
  collected.clear();
  EXPECT_TRUE(m_manager->AddConnectedLayerFaceData(f.bInner, &collected));
  EXPECT_EQ(FoundOfType(ConfigureFoundDataTypeContourFlangeRigidPlates).size(), 1u);
  EXPECT_EQ(layerFaces(collected), (std::set<int>{f.bInner, f.bOuter}));
  EXPECT_EQ(m_manager->TestGetProcessedConnectors(), (std::set<int>{m_box.jointA, m_box.jointB}));

  // One column moving alone: B only; the shared base plate brings no flange plate.
  MakeManager();
  m_manager->GetContourFlangeEditTypes()[m_flange] = kType1;
  EXPECT_TRUE(m_manager->AddConnectedLayerFaceData(f.bOuter, &collected));
  const auto rigid = FoundOfType(ConfigureFoundDataTypeContourFlangeRigidPlates);
  ASSERT_EQ(rigid.size(), 1u);
  EXPECT_EQ(rigid.front()->GetEntityData(), (std::vector<int32_t>{m_box.b}));
  EXPECT_EQ(rigid.front()->GetContourFlangeIndex(), 1);
  EXPECT_EQ(layerFaces(collected), (std::set<int>{f.bInner, f.bOuter}));
  collected.clear();
  EXPECT_TRUE(m_manager->AddConnectedLayerFaceData(f.baseTop, &collected));
  EXPECT_EQ(layerFaces(collected), (std::set<int>{f.baseTop, f.baseBottom}));
  EXPECT_EQ(FoundOfType(ConfigureFoundDataTypeContourFlangeRigidPlates).size(), 1u);
  EXPECT_EQ(m_manager->TestGetProcessedPlates(), (std::set<int>{m_box.b, m_box.base}));
}

TEST_F(PlateProcessing, AConnectorIsProcessedOnce) {
  m_manager->TestProcessConnectorData(m_box.jointA);
  m_manager->TestProcessConnectorData(m_box.jointA);
  const auto connectors = FoundOfType(ConfigureFoundDataTypeConnector);
  ASSERT_EQ(connectors.size(), 1u);
  EXPECT_EQ(connectors.front()->GetEntityTag(), m_box.jointA);
  EXPECT_EQ(connectors.front()->GetZEMObject(), nullptr) << "the joint has no coordinate system";
  EXPECT_EQ(m_manager->TestGetProcessedConnectors(), (std::set<int>{m_box.jointA}));
  EXPECT_TRUE(InGraph(m_box.jointA, BehaviourGraphObject::BehaviourGraphObjectTypeConnector));
}

TEST_F(PlateProcessing, AFlangeWithoutRowsHasNoPlateToProcess) {
  auto* bare = new ContourFlange(m_session);
  bare->ObjectCreated();
  bare->SetReferences({Ref(m_box.f.baseTop)}, {{}, {}}, {{}, {}});
  bare->RegisterWithInteraction();
  ASSERT_EQ(bare->GetNumRows(), 0);
  MakeManager();
  // Row 0 is the top row of such a flange; no plate stands there in any column.
  EXPECT_TRUE(m_manager->ProcessContourFlangePlatePosition({bare, {1, 0}}));
  EXPECT_TRUE(m_manager->ProcessContourFlangePlatePosition({bare, {0, 0}}));
  EXPECT_TRUE(m_manager->TestGetProcessedPlates().empty());
  EXPECT_TRUE(FoundOfType(ConfigureFoundDataTypePlate).empty());
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
}

}  // namespace
}  // namespace modeltest
