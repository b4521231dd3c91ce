// The second configure manager's geometric find and the steps around it on real bodies: what it
// does when the session does not ask for the class-based find, the walk from the listed and
// effectively selected pairs, entities that are not on a profile, and the axis and alignment
// questions about an entity and the operation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "model/base/Profile.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr int kFindStage = 187;

class GeometricFindTest : public ManagerTwoTest {
 protected:
  void TearDown() override {
    m_session->GetOperationsManager()->Clear();
    ManagerTwoTest::TearDown();
  }
  void UseBlockWithHole() {
    Start(fx::BlockWithHole(40, 40, 20, 5), 40.0 * 40 * 20 - M_PI * 25 * 20);
    m_top = kwmtest::FaceNear(m_body, 5, 5, 20, LX_CLASS_plane);
    m_hole = kwmtest::FaceNear(m_body, 25, 20, 10, LX_CLASS_cyl);
    ASSERT_NE(m_top, 0);
    ASSERT_NE(m_hole, 0);
  }
  void SetAlgorithm(ZEM::GeometricFindAlgorithm algorithm) {
    m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(algorithm);
  }
  int FindCalls() {
    double seconds = 0;
    int calls = 0;
    Info().GetGenericTimer(kFindStage, seconds, calls);
    return calls;
  }
  // A rotating drag about the hole's axis, the manager made after it.
  void RotateAboutTheHole() {
    double at[3] = {20, 20, 0};
    double along[3] = {0, 0, 1};
    ASSERT_EQ(m_session->OperationSetDragRotate(at, along), ZEM::ResultTypeSuccess);
    MakeManager();
  }

  int32_t m_top = 0;
  int32_t m_hole = 0;
};

TEST_F(GeometricFindTest, WithoutTheClassBasedFindNothingIsSearched) {
  UseBlockWithHole();
  for (auto algorithm :
       {ZEM::GeometricFindAlgorithmNone, ZEM::GeometricFindAlgorithmRelationBased}) {
    SetAlgorithm(algorithm);
    // An object action received before stays: the find does not even reset the flag.
    Ref(m_top);
    ASSERT_TRUE(m_session->GetObjectActionReceived());
    EXPECT_TRUE(m_manager->TestFindEquivalenceClassesAndRelations({m_hole, nullptr}));
    EXPECT_TRUE(m_manager->TestGetGeometricFindSeeds().empty());
    EXPECT_EQ(FindCalls(), 0) << "not timed";
    EXPECT_TRUE(m_session->GetObjectActionReceived());
    EXPECT_TRUE(m_manager->FindGeometricMirrors());
    EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
  }
}

TEST_F(GeometricFindTest, TheWalkFromSelectedPairsGivesThemNodesAndTheBcurveTestBack) {
  UseBlockWithHole();
  EXPECT_FALSE(m_manager->TestIsBcurveTestEnabled());
  // Nothing listed and nothing selected: only the nodes, and the test is on afterwards.
  EXPECT_TRUE(m_manager->FindEffectivelySelectedEntities());
  EXPECT_TRUE(m_manager->TestIsBcurveTestEnabled());

  const RefDefPair top(m_top, nullptr);
  const RefDefPair hole(m_hole, nullptr);
  m_manager->AppendListedEntityPairs({hole});
  m_manager->AddEffectivelySelectedEntities({top});
  EXPECT_TRUE(m_manager->FindEffectivelySelectedEntities());
  EXPECT_TRUE(m_manager->TestIsBcurveTestEnabled());
  BehaviourGraph* graph = m_manager->GetBehaviourGraph();
  EXPECT_NE(graph->FindBehaviourNode(top), nullptr) << "an effectively selected pair";
  EXPECT_EQ(graph->FindBehaviourNode(hole), nullptr) << "listed only";
  // Faces of a solid are no profile entities: nothing is scaled along with them.
  EXPECT_TRUE(m_manager->TestGetEffectivelyScaledEntities().empty());
  EXPECT_TRUE(m_manager->TestGetScaleAlternativeEntities().empty());
}

TEST_F(GeometricFindTest, AnAdaptiveLiftOfAFaceMakesNoLiftData) {
  UseBlockWithHole();
  const RefDefPair top(m_top, nullptr);
  m_manager->AddEffectivelySelectedEntities({top});
  for (bool lift : {false, true}) {
    ASSERT_EQ(m_session->SetAdaptiveLiftMode(lift), ZEM::ResultTypeSuccess);
    std::vector<std::pair<int, Instance*>> reached;
    EXPECT_TRUE(m_manager->AddAdaptiveLiftData(top, reached));
    EXPECT_TRUE(reached.empty()) << lift;
  }
  std::vector<RefDefPair> found;
  EXPECT_TRUE(m_manager->AddEffectivelyScaledProfileEntities(top, found));
  EXPECT_TRUE(found.empty());
}

TEST_F(GeometricFindTest, WithoutContourFlangesCornerLabelsFilterNothing) {
  UseBlockWithHole();
  m_manager->GetFaceCornerLabels()[m_top] = {nullptr, 1};
  std::vector<int> faces = {m_hole, m_top, m_hole};
  m_manager->FilterFacesInExclusionSet(faces);
  EXPECT_EQ(faces, (std::vector<int>{m_hole, m_top, m_hole}));
  EXPECT_FALSE(m_manager->FaceIsOperationBlend(m_top)) << "no operation reports blends";
}

TEST_F(GeometricFindTest, OnlyARotatingDragHasAnAxisToCoincideWith) {
  UseBlockWithHole();
  double point[3] = {20, 20, 20};
  double up[3] = {0, 0, 1};
  double target[3] = {20, 20, 30};
  ASSERT_EQ(m_session->OperationSetDragLinear(point, up, target), ZEM::ResultTypeSuccess);
  MakeManager();
  for (int32_t face : fx::Faces(m_body)) {
    EXPECT_FALSE(m_manager->EntityIsRotationAxisCoincident(face));
    EXPECT_FALSE(m_manager->EntityAxisIsLockable(face)) << "a linear drag locks no axis";
  }
  for (int32_t edge : fx::Edges(m_body)) EXPECT_FALSE(m_manager->EntityIsRotationAxisCoincident(edge));
}

TEST_F(GeometricFindTest, TheHoleTurnsAboutItsOwnAxis) {
  UseBlockWithHole();
  RotateAboutTheHole();
  // The hole's cylinder and its two rim circles lie on the axis; the planes and lines do not.
  EXPECT_TRUE(m_manager->EntityIsRotationAxisCoincident(m_hole));
  int circles = 0;
  for (int32_t edge : fx::Edges(m_body)) {
    const bool circle = m_lx.EntityAskGeometryClass(edge) == LX_CLASS_circle;
    circles += circle ? 1 : 0;
    EXPECT_EQ(m_manager->EntityIsRotationAxisCoincident(edge), circle);
  }
  EXPECT_EQ(circles, 2);
  EXPECT_FALSE(m_manager->EntityIsRotationAxisCoincident(m_top));
  // Lockable without any same-axis class holding it.
  EXPECT_TRUE(m_manager->EntityAxisIsLockable(m_hole));
  // A plane without a reference has no class to lock.
  EXPECT_FALSE(m_manager->EntityAxisIsLockable(m_top));
  // Edges of a solid are no profile edges.
  for (int32_t edge : fx::Edges(m_body)) EXPECT_FALSE(m_manager->EntityAlignedWithOperation(edge));
}

TEST_F(GeometricFindTest, ARotationOffTheHoleAxisMissesIt) {
  UseBlockWithHole();
  double at[3] = {21, 20, 0};
  double along[3] = {0, 0, 1};
  ASSERT_EQ(m_session->OperationSetDragRotate(at, along), ZEM::ResultTypeSuccess);
  MakeManager();
  EXPECT_FALSE(m_manager->EntityIsRotationAxisCoincident(m_hole));
  EXPECT_FALSE(m_manager->EntityAxisIsLockable(m_hole)) << "no reference, no class";
}

// A triangle of profile lines in z = 0: (0,0)-(4,0) along x, on to (0,3), back down the y axis.
class ProfileEntitiesTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    m_wire = fx::TriangleWire();
    ASSERT_NE(m_wire, 0);
    m_session->BodySeen(ZEMBody(m_wire));
    ASSERT_NE(Profile::Create(m_session, {ZEMBody(m_wire)}, Vec(0, 0, 0), Dir::ZAxis(),
                              Dir::XAxis()),
              nullptr);
    for (int32_t edge : fx::Edges(m_wire)) {
      Vec at;
      Dir along;
      m_lx.GetAnalyticData(edge, nullptr, nullptr, &at, &along, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      if (std::fabs(std::fabs(along.x) - 1) < 1e-12) m_alongX = edge;
      if (std::fabs(std::fabs(along.y) - 1) < 1e-12) m_alongY = edge;
    }
    ASSERT_NE(m_alongX, 0);
    ASSERT_NE(m_alongY, 0);
  }
  void TearDown() override {
    m_session->GetOperationsManager()->Clear();
    m_manager.reset();
    m_lx.EntityDelete(m_wire);
    ManagerTwoTest::TearDown();
  }

  int32_t m_wire = 0;
  int32_t m_alongX = 0;
  int32_t m_alongY = 0;
};

TEST_F(ProfileEntitiesTest, AListedLineAlongALinearDragIsAligned) {
  double point[3] = {2, 0, 0};
  double alongX[3] = {1, 0, 0};
  double target[3] = {3, 0, 0};
  ASSERT_EQ(m_session->OperationSetDragLinear(point, alongX, target), ZEM::ResultTypeSuccess);
  MakeManager();
  ASSERT_TRUE(m_session->EntityIsProfileOrSketchEdge(m_alongX));
  EXPECT_FALSE(m_manager->EntityAlignedWithOperation(m_alongX)) << "neither listed nor scaled";
  m_manager->AppendListedEntityPairs({{m_alongX, nullptr}, {m_alongY, nullptr}});
  EXPECT_TRUE(m_manager->EntityAlignedWithOperation(m_alongX));
  EXPECT_FALSE(m_manager->EntityAlignedWithOperation(m_alongY)) << "across the drag";
  for (int32_t vertex : fx::Vertices(m_wire))
    EXPECT_FALSE(m_manager->EntityAlignedWithOperation(vertex));
}

TEST_F(ProfileEntitiesTest, ScaledGroupsAreRecordedAsTheSeedIsSelectedOrNot) {
  const std::vector<int32_t> vertices = fx::Vertices(m_wire);
  ASSERT_EQ(vertices.size(), 3u);
  int32_t third = 0;
  for (int32_t edge : fx::Edges(m_wire))
    if (edge != m_alongX && edge != m_alongY) third = edge;
  const RefDefPair seed(m_alongX, nullptr);
  auto rigidGroups = [&] {
    std::vector<std::vector<int32_t>> groups;
    for (const ConfigureFoundData& datum : m_manager->GetFoundData().GetDataVector())
      if (datum.GetType() == ConfigureFoundDataTypeRigidGroup)
        groups.push_back(datum.GetEntityData());
    return groups;
  };

  // A selected seed: its lists are scaled with it, each list of two or more held rigid.
  MakeManager();
  m_manager->AddEffectivelySelectedEntities({seed});
  std::vector<RefDefPair> found;
  m_manager->AddScaledProfileEntityGroups(seed, {{vertices[0]}, {m_alongY, third}}, found);
  EXPECT_EQ(found, (std::vector<RefDefPair>{
                       {vertices[0], nullptr}, {m_alongY, nullptr}, {third, nullptr}}));
  EXPECT_EQ(m_manager->TestGetEffectivelyScaledEntities().size(), 3u);
  EXPECT_TRUE(m_manager->TestGetScaleAlternativeEntities().empty());
  EXPECT_EQ(rigidGroups(), (std::vector<std::vector<int32_t>>{{m_alongY, third}}));
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);

  // A seed neither selected nor scaled: alternatives, in one group with the seed.
  MakeManager();
  found.clear();
  m_manager->AddScaledProfileEntityGroups(seed, {{vertices[0]}, {m_alongY}}, found);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_TRUE(m_manager->TestGetEffectivelyScaledEntities().empty());
  EXPECT_EQ(m_manager->TestGetScaleAlternativeEntities().size(), 2u);
  EXPECT_EQ(rigidGroups(), (std::vector<std::vector<int32_t>>{{m_alongX, vertices[0], m_alongY}}));
}

}  // namespace
}  // namespace modeltest
