// The pattern, section, slotdog, topology, virtual-vertex and profile-edge stages of algorithm 2's
// data expansion, the seed widening and the profile-edge height steps, on a block, a block with a
// rounded slot, a block with a boss made a rigid feature, and an L-shaped profile wire. Paths
// that reach steps not written yet (pattern processing, the topology purity test, the
// behaviour-graph slotdog and topological objects) are left to the tests of those steps.
#include <gtest/gtest.h>

#include <numbers>
#include <utility>
#include <vector>

#include "../../toolkit/FeatureSupport.h"
#include "ManagerTwoTest.h"
#include "finders/patterns/Slotdog.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Entity = std::pair<int, Instance*>;
using Pairs = std::vector<Entity>;

class ConnectedDataStages : public ManagerTwoTest {
 protected:
  size_t Rules() { return m_manager->GetRules().GetRuleVector().size(); }
  size_t Found() { return m_manager->GetFoundData().GetDataVector().size(); }
};

class BlockStages : public ConnectedDataStages {
 protected:
  void SetUp() override {
    ConnectedDataStages::SetUp();
    Start(fx::Block(10, 20, 30), 6000.0);
  }
};

TEST_F(BlockStages, ASessionWithoutSectionsProfilesOrSlotdogsGetsNothingFromTheStages) {
  const int face = fx::Faces(m_body).front();
  const int edge = fx::Edges(m_body).front();
  const int vertex = fx::Vertices(m_body).front();
  for (int tag : {face, edge, vertex, static_cast<int>(m_body)}) {
    const Entity entity{tag, nullptr};
    Pairs collected;
    for (bool support : {false, true})
      EXPECT_TRUE(m_manager->AddConnectedSectionData(entity, support, &collected)) << tag;
    m_manager->AddConnectedSlotdogData(entity, &collected);
    m_manager->AddConnectedProfileEdgeHeightConstruction(tag);
    // Without a reference there is no pattern, virtual vertex or class to look at.
    m_manager->AddConnectedPatternData(tag, true, &collected);
    m_manager->AddConnectedVirtualVertexData(entity);
    EXPECT_TRUE(collected.empty()) << tag;
  }
  // A body is no topology.
  m_manager->AddConnectedTopologicalData(m_body);
  EXPECT_TRUE(m_manager->TestGetProcessedTopologyEntities().empty());
  EXPECT_TRUE(m_manager->TestGetProcessedSlotdogs().empty());
  EXPECT_EQ(Rules(), 0u);
  EXPECT_EQ(Found(), 0u);
}

TEST_F(BlockStages, SeedListsAreWidenedOnlyWhereThereIsSomethingToAdd) {
  const int face = fx::Faces(m_body).front();
  const int vertex = fx::Vertices(m_body).front();
  Ref(face);
  const Pairs pairs{{vertex, nullptr}, {face, nullptr}, {vertex, nullptr}};
  // The face's one reference heads no class; repeats stay.
  EXPECT_EQ(m_manager->CollectEquivalenceClassMembers(pairs), pairs);
  // No profiles: vertices give no open-end edges.
  EXPECT_EQ(m_manager->CollectOpenEndProfileEdges(pairs), pairs);
  // Without instances each pair comes once, in first order.
  EXPECT_EQ(m_manager->CollectInstancedRefDefPairs(pairs),
            (Pairs{{vertex, nullptr}, {face, nullptr}}));
}

TEST_F(BlockStages, CachedDefiningEndsAnswerWithoutASearch) {
  const int edge = fx::Edges(m_body).front();
  std::vector<int32_t> vertices;
  ASSERT_EQ(LXUtils().EdgeAskVertices(edge, vertices), 2);
  std::vector<int> ends{99};
  const std::vector<int> both(vertices.begin(), vertices.end());
  m_manager->TestSetDefiningEndsForProfileEdge(edge, {vertices[0]});
  EXPECT_FALSE(m_manager->FindDefiningEndsForProfileEdge(edge, ends));
  EXPECT_EQ(ends, std::vector<int>{vertices[0]});
  // One end: no keep-height rule can be made.
  m_manager->AddKeepCurveHeightRule(edge);
  EXPECT_EQ(Rules(), 0u);
  m_manager->TestSetDefiningEndsForProfileEdge(edge, both);
  EXPECT_TRUE(m_manager->FindDefiningEndsForProfileEdge(edge, ends));
  EXPECT_EQ(ends, both);
  // Anything but an edge gets neither a rule nor a construction.
  const int face = fx::Faces(m_body).front();
  m_manager->AddKeepCurveHeightRule(face);
  EXPECT_TRUE(m_manager->AddHeightLockedBcurve(face));
  EXPECT_EQ(Rules(), 0u);
  EXPECT_EQ(Found(), 0u);
}

TEST_F(BlockStages, AFaceWithoutCoincidentControlFacesGivesNoPlates) {
  std::set<int> plates;
  for (int face : fx::Faces(m_body)) {
    m_manager->AddRadiusChangingPlatesFromModelData(face, plates);
    m_manager->AddRadiusChangingPlatesFromGeometricFind(face, plates);
  }
  EXPECT_TRUE(plates.empty());
}

// A block 40 x 40 x 20 with one rounded through slot 10 wide whose end centres are 20 apart.
class SlotStages : public ConnectedDataStages {
 protected:
  void SetUp() override {
    ConnectedDataStages::SetUp();
    Start(fx::BlockWithSlotRow(1), 40.0 * 40 * 20 - (20.0 * 10 + std::numbers::pi * 25) * 20);
    m_session->GetGeometricFindOptions()->SetFindGeometricSlotdogsMode(
        ZEM::FindGeometricSlotdogsTypeAuto);
    LXUtils lx;
    for (int face : fx::Faces(m_body))
      if (lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) m_end = face;
    ASSERT_NE(m_end, 0);
  }
  int m_end = 0;
};

TEST_F(SlotStages, ASlotdogAlreadyRigidIsLeftForItsOtherFaces) {
  std::vector<Slotdog> slotdogs;
  ASSERT_EQ(m_session->FaceFindSlotdogs(m_end, slotdogs), 1);
  std::vector<int32_t> faces;
  slotdogs.front().GetAllFaces(faces);
  ASSERT_FALSE(faces.empty());
  std::vector<RefDefPair> group;
  for (int32_t face : faces) group.emplace_back(face, nullptr);
  m_manager->GetRigidCollections().AddCollection(group);
  Pairs collected;
  m_manager->AddConnectedSlotdogData({m_end, nullptr}, &collected);
  EXPECT_TRUE(collected.empty());
  EXPECT_EQ(Found(), 0u);
  EXPECT_TRUE(m_manager->TestGetProcessedSlotdogs().empty()) << "examined again later";
}

// A boss of radius 10 and height 10 on the top of a block 100 x 60 x 40, made a rigid feature.
class FeatureStages : public ConnectedDataStages {
 protected:
  void SetUp() override {
    ConnectedDataStages::SetUp();
    Start(fx::BlockWithBoss(100, 60, 40, 10, 10), 100.0 * 60 * 40 + std::numbers::pi * 100 * 10);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    m_side = kwmtest::FaceNear(m_body, 50, 30, 45);
    m_bossTop = kwmtest::FaceNear(m_body, 50, 30, 50);
    m_boss = toolkittest::MakeFeature({m_side, m_bossTop}, {1, 2}, 0, 31, KWM_feat_rigid_c,
                                      {m_top}, {1});
    ASSERT_NE(m_boss, 0);
  }
  int m_top = 0, m_side = 0, m_bossTop = 0, m_boss = 0;
};

TEST_F(FeatureStages, AFeatureWithoutCoordinateSystemGivesItsTopologyOnce) {
  std::vector<int32_t> topology;
  FeatureMultipleBodyParameters* parameters = m_session->GetFeatureMultipleBodyParameters(m_boss);
  ASSERT_NE(parameters, nullptr);
  ASSERT_TRUE(KWMUtils::FeatAskTopolList(m_boss, *parameters, topology));
  ASSERT_FALSE(topology.empty());
  Pairs expected{{m_top, nullptr}};
  for (int32_t tag : topology) expected.emplace_back(tag, nullptr);
  Pairs out{{m_top, nullptr}};
  m_manager->CollectRPFs(m_boss, out);
  EXPECT_EQ(out, expected) << "appended, nothing removed";
  m_manager->CollectRPFs(m_boss, out);
  EXPECT_EQ(out, expected) << "a feature is collected once per configure";
}

// An L-shaped wire made a profile in the plane z = 0.
class ProfileStages : public ConnectedDataStages {
 protected:
  void SetUp() override {
    ConnectedDataStages::SetUp();
    Start(fx::Block(10, 20, 30), 6000.0);
    m_wire = fx::LWire();
    MakeProfile(m_wire);
  }
  int m_wire = 0;
};

TEST_F(ProfileStages, AnOpenEndVertexAddsItsEdgeWithTheSameInstance) {
  LXUtils lx;
  int openEnd = 0, openEdge = 0, corner = 0;
  for (int vertex : fx::Vertices(m_wire)) {
    int32_t edge = 0;
    if (lx.VertexIsOpenEnd(vertex, &edge)) {
      openEnd = vertex;
      openEdge = edge;
    } else {
      corner = vertex;
    }
  }
  ASSERT_NE(openEnd, 0);
  ASSERT_NE(corner, 0);
  ASSERT_TRUE(m_session->IsProfileOrSketchEntity(openEnd));
  Instance* instance = Instance::Create(m_session, ZEMBody(m_body), nullptr);
  ASSERT_NE(instance, nullptr);
  const int blockVertex = fx::Vertices(m_body).front();
  const Pairs pairs{{corner, nullptr}, {openEnd, instance}, {blockVertex, nullptr}};
  Pairs expected = pairs;
  expected.emplace_back(openEdge, instance);
  EXPECT_EQ(m_manager->CollectOpenEndProfileEdges(pairs), expected);
}

}  // namespace
}  // namespace modeltest
