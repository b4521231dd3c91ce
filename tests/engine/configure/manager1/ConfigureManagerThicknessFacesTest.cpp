// The rigidity decision for pending plate thickness faces on the bent plate: when a face is due,
// what a pure face and an impure one give, the do-not-move rule a plate gets once and not at all
// with a fixed layer face; and the removal of the faces tied to a face's rigid features, on a
// block.
#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "../../toolkit/FeatureSupport.h"
#include "FaceChangeSupportTest.h"
#include "ManagerSessionTest.h"
#include "ToolkitFixtures.h"
#include "configure/manager1/ConfigureManager.h"
#include "model/base/Part.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class ConfigureManagerThicknessFacesTest : public ManagerSessionTest {
 protected:
  void SetUp() override {
    ManagerSessionTest::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.body, 0);
    Part::Create(m_session, {ZEMBody(m_plate.body)});
    m_volume = kwmtest::Volume(m_plate.body);
    NewManager();
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), kwmtest::BentPlateVolume(), 1e-6 * m_volume);
    m_manager.reset();
    m_lx.EntityDelete(m_plate.body);
    ManagerSessionTest::TearDown();
  }
  bool Pending(int32_t face) {
    return m_manager->TestGetPendingThicknessFaces().count(face) != 0;
  }
  std::vector<const ConfigureRule*> Rules(ZEM::RuleType type) {
    std::vector<const ConfigureRule*> out;
    for (const ConfigureRule& rule : m_manager->GetRules().GetRuleVector())
      if (rule.GetType() == type) out.push_back(&rule);
    return out;
  }
  static std::vector<int> Faces(const ConfigureRule* rule) {
    std::vector<RefDefPair> pairs;
    rule->GetRefDefPairs(pairs);
    std::vector<int> faces;
    for (const RefDefPair& pair : pairs) faces.push_back(pair.first);
    return faces;
  }
  bool PureEnough(int32_t face, int32_t plate) {
    return m_manager->IsThicknessFacePureEnoughToBeRigidToPlate(face, plate, false, true, false) &&
           m_manager->IsPureZEMEntity(face, true, nullptr, true, plate, true, false);
  }

  kwmtest::LabelledPlate m_plate;
  double m_volume = 0.0;
};

// A pure end face met at level 1 waits through level 1 and becomes a rigid thickness face of its
// plate at level 2, with no rule.
TEST_F(ConfigureManagerThicknessFacesTest, APureFaceIsDecidedAtTheNextLevelAsRigid) {
  const kwmtest::LabelledPlate& p = m_plate;
  ASSERT_TRUE(PureEnough(p.f.end1, p.flat));
  m_manager->TestAddPendingThicknessFace(p.f.end1, 1);
  m_manager->ProcessPendingThicknessFaces(1);
  EXPECT_TRUE(Pending(p.f.end1)) << "met at the current level";
  EXPECT_TRUE(Data(ConfigureFoundDataTypePlate).empty());

  m_manager->ProcessPendingThicknessFaces(2);
  EXPECT_FALSE(Pending(p.f.end1));
  const auto plates = Data(ConfigureFoundDataTypePlate);
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_EQ(plates[0]->GetEntityTag(), p.flat);
  EXPECT_EQ(plates[0]->GetFoundLevel(), 1) << "the level the face was met at";
  EXPECT_FALSE(plates[0]->GetPlateData().GetWasFoundViaLayerFace());
  std::vector<int> rigid;
  plates[0]->GetPlateData().GetRigidPlateThicknessFaces(&rigid);
  EXPECT_EQ(rigid, (std::vector<int>{p.f.end1}));
  EXPECT_TRUE(Rules(ZEM::RuleTypeDoNotMove).empty());
  EXPECT_TRUE(Rules(ZEM::RuleTypeKeepRigid).empty());
}

// A rigid feature on the end faces makes them impure: each is kept rigid to its plate's first
// side-one layer face, and each plate is held once, at the level of the call.
TEST_F(ConfigureManagerThicknessFacesTest, ImpureFacesFollowTheirLayerAndThePlateIsHeldOnce) {
  const kwmtest::LabelledPlate& p = m_plate;
  ASSERT_NE(toolkittest::MakeFeature({p.f.end1}, {1}, 0, 7, 50521), 0);
  ASSERT_NE(toolkittest::MakeFeature({p.f.end2}, {1}, 0, 8, 50521), 0);
  NewManager();
  ASSERT_FALSE(PureEnough(p.f.end1, p.flat));
  m_manager->TestAddPendingThicknessFace(p.f.end1, 1);
  m_manager->TestAddPendingThicknessFace(p.f.end2, 1);
  m_manager->ProcessPendingThicknessFaces(2);
  EXPECT_FALSE(Pending(p.f.end1));
  EXPECT_FALSE(Pending(p.f.end2));
  EXPECT_TRUE(Data(ConfigureFoundDataTypePlate).empty());
  const auto held = Rules(ZEM::RuleTypeDoNotMove);
  ASSERT_EQ(held.size(), 2u);
  const auto kept = Rules(ZEM::RuleTypeKeepRigid);
  ASSERT_EQ(kept.size(), 2u);
  for (const ConfigureRule* rule : kept) EXPECT_FALSE(rule->IsExternallyVisible());
  std::vector<int32_t> flatSide1, uprightSide1;
  KWMUtils::PlateAskLayerFacesBySide(m_session->GetVersion(), p.flat, &flatSide1, nullptr, nullptr);
  KWMUtils::PlateAskLayerFacesBySide(m_session->GetVersion(), p.upright, &uprightSide1, nullptr,
                                     nullptr);
  ASSERT_FALSE(flatSide1.empty());
  ASSERT_FALSE(uprightSide1.empty());
  std::vector<std::vector<int>> keptFaces{Faces(kept[0]), Faces(kept[1])};
  EXPECT_NE(std::find(keptFaces.begin(), keptFaces.end(),
                      std::vector<int>{p.f.end1, flatSide1.front()}),
            keptFaces.end());
  EXPECT_NE(std::find(keptFaces.begin(), keptFaces.end(),
                      std::vector<int>{p.f.end2, uprightSide1.front()}),
            keptFaces.end());
  EXPECT_EQ(m_manager->TestGetFeatureDependenciesDone(),
            (std::set<int>{p.flat, p.upright}));

  // Met again later, the face is decided again; its plate stays held once.
  m_manager->TestAddPendingThicknessFace(p.f.end1, 2);
  m_manager->ProcessPendingThicknessFaces(3);
  EXPECT_FALSE(Pending(p.f.end1));
  EXPECT_EQ(Rules(ZEM::RuleTypeDoNotMove).size(), 2u);
  EXPECT_EQ(m_manager->TestGetFeatureDependenciesDone().size(), 2u);
}

TEST_F(ConfigureManagerThicknessFacesTest, APlateWithAFixedLayerFaceIsNotHeld) {
  const kwmtest::LabelledPlate& p = m_plate;
  ASSERT_NE(toolkittest::MakeFeature({p.f.end1}, {1}, 0, 7, 50521), 0);
  NewManager();
  m_manager->TestGetFixedReferenceCache().AddFixedByConfigure(RefDefPair(p.f.bottom, nullptr));
  ASSERT_TRUE(m_manager->HasFixedLayerFace(p.flat));
  EXPECT_FALSE(m_manager->HasFixedLayerFace(p.upright));
  m_manager->TestAddPendingThicknessFace(p.f.end1, 1);
  m_manager->ProcessPendingThicknessFaces(2);
  EXPECT_TRUE(Rules(ZEM::RuleTypeDoNotMove).empty());
  EXPECT_EQ(Rules(ZEM::RuleTypeKeepRigid).size(), 1u);
}

// On a block: a rigid feature owns the top and the front, another stands on the left face as its
// under.
class RemoveRPFDependenciesTest : public ManagerSessionTest {};

TEST_F(RemoveRPFDependenciesTest, FacesTiedToTheSameRigidFeaturesGo) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  const int bottom = kwmtest::FaceNear(block, 50, 30, 0);
  const int front = kwmtest::FaceNear(block, 50, 0, 20);
  const int left = kwmtest::FaceNear(block, 0, 30, 20);
  const int right = kwmtest::FaceNear(block, 100, 30, 20);
  ASSERT_NE(toolkittest::MakeFeature({top, front}, {1, 2}, 0, 7, 50521), 0);
  ASSERT_NE(toolkittest::MakeFeature({right}, {1}, 0, 8, 50521, {left}, {1}), 0);
  NewManager();
  std::vector<int32_t> edges;
  m_lx.FaceAskEdges(bottom, edges);
  ASSERT_FALSE(edges.empty());
  const int edge = edges.front();

  struct Row {
    const char* what;
    int face;
    std::vector<int> in, out;
  } rows[] = {
      {"a face of no feature only goes itself", bottom, {top, bottom, edge, bottom},
       {top, edge, bottom}},
      {"the feature's other face goes, the edge stays", top, {bottom, front, edge, top},
       {bottom, edge}},
      {"an under takes the faces of the feature on it", left, {right, left, top}, {top}},
      {"a feature face takes an under of its feature", right, {left, bottom, right}, {bottom}},
      {"an edge is no face", edge, {edge, top}, {edge, top}},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    m_manager->RemoveRPFDependenciesToFace(row.face, row.in);
    EXPECT_EQ(row.in, row.out);
  }
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 40, 1e-6);
  m_lx.EntityDelete(block);
}

}  // namespace
}  // namespace modeltest
