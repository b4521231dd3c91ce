// The manager's own test hooks that hold a few lines of their own, on a real block (left valid
// and of its volume): the connections they read, the keep-shape stage of an ellipse edge, and the
// bookkeeping they read and replace.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_geometry.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "UWire.h"
#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/OffsetData.h"
#include "configure/behaviour/BehaviourGraph.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Gives each test a fresh manager over a 10 x 20 x 30 block, so rule and cluster counts start at
// zero. The tests set up connections, profiles or rules through the manager's hooks and read the
// outcome back through other hooks or the solver.
class TestHooksTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 10.0 * 20 * 30);
    // Each point is the middle of its face: the top at z = 30, the bottom at z = 0 and the side at
    // x = 0.
    m_top = kwmtest::FaceNear(m_body, 5, 10, 30, LX_CLASS_plane);
    m_bottom = kwmtest::FaceNear(m_body, 5, 10, 0, LX_CLASS_plane);
    m_side = kwmtest::FaceNear(m_body, 0, 10, 15, LX_CLASS_plane);
    ASSERT_TRUE(m_top != 0 && m_bottom != 0 && m_side != 0);
  }
  // Marks every connection of the kind indexed under the face with the purity given.
  void SetPurity(int32_t face, ConfigureConnectionType type, bool pure) {
    ConfigureConnectionArray::ConnectionList connections;
    m_manager->TestGetConfigureConnectionArray()->GetDependentObjectsOfType(face, type,
                                                                          &connections);
    // Without this check an empty list would let the loop pass silently, and the tests after it
    // would read connections whose purity was never set.
    ASSERT_FALSE(connections.empty());
    // The list holds pointers to the array's connections, so the marks are what the connecting
    // hooks read afterwards.
    for (const ConfigureConnection* connection : connections) connection->SetPurity(pure);
  }
  size_t Rules() { return m_manager->GetRules().GetRuleVector().size(); }
  size_t Clusters() { return m_manager->TestGetDefinedRuleClusters().size(); }

  int32_t m_top = 0, m_bottom = 0, m_side = 0;
};

// An offset between the top and the bottom, and the side as a blend depending on the top.
TEST_F(TestHooksTest, OnlyImpureConnectionsConnectShellsAndUnders) {
  // The distance 30 is the block's height, from the bottom at z = 0 to the top at z = 30. Both
  // connections involve the top, so SetPurity can reach either one through m_top and its type.
  m_manager->TestAddOffsetData(OffsetData({m_top}, {m_bottom}, 30.0, 0));
  m_manager->TestAddDependentChain(m_top, {m_side});
  EXPECT_EQ(m_manager->TestGetOffsetDataArray().GetOffsetDataArray(nullptr), 1);

  std::map<int, std::set<int>> unders = {{1, {2}}};
  // Undetermined connections connect nothing, nor do pure ones.
  EXPECT_TRUE(m_manager->TestGetConnectingShellFaces().empty());
  m_manager->TestGetConnectingUnderBlendMap(unders);
  EXPECT_TRUE(unders.empty()) << "the map is emptied first";
  SetPurity(m_top, ConfigureConnectionTypeOffset, true);
  SetPurity(m_top, ConfigureConnectionTypeDependentBlend, true);
  EXPECT_TRUE(m_manager->TestGetConnectingShellFaces().empty());
  m_manager->TestGetConnectingUnderBlendMap(unders);
  EXPECT_TRUE(unders.empty());

  // Only the offset turns impure here while the blend stays pure. This shows that the shell hook
  // reads offsets and the under-blend hook does not.
  SetPurity(m_top, ConfigureConnectionTypeOffset, false);
  EXPECT_EQ(m_manager->TestGetConnectingShellFaces(), (std::set<int>{m_top, m_bottom}));
  m_manager->TestGetConnectingUnderBlendMap(unders);
  EXPECT_TRUE(unders.empty()) << "the offset is no dependent blend";

  SetPurity(m_top, ConfigureConnectionTypeDependentBlend, false);
  m_manager->TestGetConnectingUnderBlendMap(unders);
  // The one blend connection is entered both ways, under the top and under the side, so a look-up
  // from either face finds the other.
  EXPECT_EQ(unders, (std::map<int, std::set<int>>{{m_top, {m_side}}, {m_side, {m_top}}}));
  EXPECT_EQ(m_manager->TestGetConnectingShellFaces(), (std::set<int>{m_top, m_bottom}));
}

// The ellipse hook is called three times: before any profile exists, on a straight block edge, and
// on the ellipse once its wire is a profile. Only the last call may add a rule and its cluster, so
// the counts stay at zero until then.
TEST_F(TestHooksTest, AnEllipseEdgeKeepsItsShapeOnlyWithProfilesInTheSession) {
  LX_ELLIPSE_sf_t form{fx::Axes(fx::Vec(30, 0, 0)), 4.0, 2.0};
  LX_TAG_t curve = 0;
  ASSERT_EQ(LX_ELLIPSE_create(&form, &curve), 0);
  // The interval covers the full turn, so the wire closes on itself and has a single edge, as
  // checked below.
  LX_INTERVAL_t interval{{0.0, 2 * M_PI}};
  LX_CURVE_make_wire_body_o_t options;
  LX_TAG_t wire = 0;
  ASSERT_EQ(LX_CURVE_make_wire_body_2(1, &curve, &interval, &options, &wire, nullptr, nullptr,
                                      nullptr),
            0);
  LX_ENTITY_delete(1, &curve);
  const std::vector<int32_t> edges = fx::Edges(wire);
  ASSERT_EQ(edges.size(), 1u);
  const int32_t ellipse = edges.front();
  const int32_t blockEdge = fx::Edges(m_body).front();

  m_manager->TestAddConnectedEllipseKeepShapeConstruction(ellipse);
  EXPECT_EQ(Rules(), 0u) << "no profile and no sketch";
  EXPECT_EQ(Clusters(), 0u);

  MakeProfile(wire);
  // The profile exists by now, so only the edge's geometry can be the reason that nothing is
  // added.
  m_manager->TestAddConnectedEllipseKeepShapeConstruction(blockEdge);
  EXPECT_EQ(Rules(), 0u) << "a line is no ellipse";
  m_manager->TestAddConnectedEllipseKeepShapeConstruction(ellipse);
  ASSERT_EQ(Rules(), 1u);
  const ConfigureRule& rule = m_manager->GetRules().GetRuleVector().front();
  EXPECT_EQ(rule.GetType(), ZEM::RuleTypeKeepRadius);
  EXPECT_EQ(rule.GetRefDefPair(), RefDefPair(ellipse, nullptr));
  ASSERT_EQ(Clusters(), 1u);
  const ConfigureRuleCluster* cluster = m_manager->TestGetDefinedRuleClusters().front();
  EXPECT_EQ(static_cast<int>(ConfigureRuleClusterTester::TestGetBehaviourClass(*cluster)), 22);
  ASSERT_EQ(cluster->GetSize(), 1);
}

// The cluster carries two rules on different faces, which lets the test tell defining the cluster
// from adding its rules. The manager's rules and the solver must both know the rule on the top,
// and the solver must not know the one on the side.
TEST_F(TestHooksTest, AClusterIsDefinedAndItsFirstRuleHandedToTheSolver) {
  ConfigureRule first(RefDefPair(m_top, nullptr), ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), 0,
                      RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  ConfigureRule second(RefDefPair(m_side, nullptr), ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), 0,
                       RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  std::vector<ConfigureRule> rules = {first, second};
  auto* cluster = new ConfigureRuleCluster(
      ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder, rules);
  m_manager->TestDefineRuleClusterAndAddRules(cluster);
  ASSERT_EQ(Clusters(), 1u);
  // The manager lists the very object passed in, not a copy, and the test does not delete it.
  EXPECT_EQ(m_manager->TestGetDefinedRuleClusters().front(), cluster);
  ASSERT_EQ(Rules(), 1u) << "only the first rule is added";
  EXPECT_EQ(m_manager->GetRules().GetRuleVector().front().GetRefDefPair(),
            RefDefPair(m_top, nullptr));
  EXPECT_NE(m_manager->GetSolver()->FindSolverRule(first.GetRuleData()), nullptr);
  EXPECT_EQ(m_manager->GetSolver()->FindSolverRule(second.GetRuleData()), nullptr);
}

// The U of a line, a half circle and a line, each tangent to the next, made a profile.
TEST_F(TestHooksTest, ProfileEntitiesAnswerTheirRelatedEntitiesByRelationship) {
  const int32_t wire = UWire();
  ASSERT_NE(wire, 0);
  MakeProfile(wire);
  int32_t arc = 0;
  // The half circle is the U's only circular edge, so its geometry class picks it out whatever
  // order the edges come in.
  for (int32_t edge : fx::Edges(wire))
    if (m_lx.EntityAskGeometryClass(edge) == LX_CLASS_circle) arc = edge;
  ASSERT_NE(arc, 0);
  std::vector<int32_t> ends;
  ASSERT_EQ(m_lx.EdgeAskVertices(arc, ends), 2);
  std::vector<int32_t> others;
  m_lx.EdgeAskOtherEdgesAtVertex(arc, ends[0], others);
  // Each end of the arc meets exactly one line, so the vertex has two edges in all: the arc and
  // others[0].
  ASSERT_EQ(others.size(), 1u);

  const auto related = [&](int entity, ZEM::GeometricFindRelationshipType type) {
    // The answer is sorted because the test fixes which entities are returned, not their order;
    // atEnd is sorted to match.
    std::vector<int> out = m_manager->TestProfileEntityGetGeometricallyRelatedEntities(entity, type);
    std::sort(out.begin(), out.end());
    return out;
  };
  std::vector<int> atEnd = {arc, others[0]};
  std::sort(atEnd.begin(), atEnd.end());
  EXPECT_EQ(related(ends[0], ZEM::GeometricFindRelationshipTypeIdentical), atEnd)
      << "the edges at the vertex";
  EXPECT_TRUE(related(ends[0], ZEM::GeometricFindRelationshipTypeLiesOnEdge).empty());
  EXPECT_TRUE(related(arc, ZEM::GeometricFindRelationshipTypeIdentical).empty())
      << "an edge answers only tangency";
  EXPECT_TRUE(related(ends[0], ZEM::GeometricFindRelationshipTypeSamePlane).empty());
  m_lx.EntityDelete(wire);
}

// The profile-entity partners go to the edge's or the vertex's own operation by the entity's
// kind; a face has none.
TEST_F(TestHooksTest, ProfileEntityPartnersByTheEntitysKind) {
  const int32_t wire = UWire();
  ASSERT_NE(wire, 0);
  MakeProfile(wire);
  int32_t arc = 0;
  for (int32_t edge : fx::Edges(wire))
    if (m_lx.EntityAskGeometryClass(edge) == LX_CLASS_circle) arc = edge;
  ASSERT_NE(arc, 0);
  std::vector<int32_t> ends;
  ASSERT_EQ(m_lx.EdgeAskVertices(arc, ends), 2);

  std::vector<int> edgeWay, direct;
  std::map<int, std::vector<int>> edgeMap, directMap;
  m_manager->ProfileEntityGetGeometricallyRelatedEntities(arc, true, edgeWay, &edgeMap);
  // The direct call takes the same arguments as the general one, with null for its extra last
  // parameter, so equal lists and maps show that an edge is passed straight on.
  m_manager->ProfileEdgeGetGeometricallyRelatedEntities(arc, true, direct, &directMap, nullptr);
  EXPECT_EQ(edgeWay, direct);
  EXPECT_EQ(edgeMap, directMap);

  std::set<int> atVertex;
  const bool tangent =
      m_manager->ProfileVertexGetGeometricallyRelatedEntities(ends[0], true, &atVertex);
  std::vector<int> vertexWay{-1};  // kept: the answer is appended
  // The key -1 is planted to show that the map is treated differently from the list: the list
  // keeps its -1, the map loses it.
  std::map<int, std::vector<int>> vertexMap{{-1, {}}};
  m_manager->ProfileEntityGetGeometricallyRelatedEntities(ends[0], false, vertexWay, &vertexMap);
  std::vector<int> expected{-1};
  // The vertex's own operation fills a set, so its entities are expected in ascending order after
  // the -1 already in the list.
  expected.insert(expected.end(), atVertex.begin(), atVertex.end());
  EXPECT_EQ(vertexWay, expected);
  EXPECT_EQ(vertexMap.count(-1), 0u) << "the map is refilled";
  // The vertex gets a map entry only when its own operation returned true.
  EXPECT_EQ(vertexMap.count(ends[0]), tangent ? 1u : 0u);

  std::vector<int> none;
  // A face leaves the list empty, and the map may be null.
  m_manager->ProfileEntityGetGeometricallyRelatedEntities(m_top, true, none, nullptr);
  EXPECT_TRUE(none.empty());
  m_lx.EntityDelete(wire);
}

// The keys 77 and 78 are plain numbers, not edges of the block: the hooks store and return the
// ends without needing a real entity.
TEST_F(TestHooksTest, BookkeepingHooksReadAndReplaceEntries) {
  EXPECT_TRUE(m_manager->TestGetDefiningEndsForProfileEdge(77).empty()) << "never set";
  m_manager->TestSetDefiningEndsForProfileEdge(77, {1, 2});
  EXPECT_EQ(m_manager->TestGetDefiningEndsForProfileEdge(77), (std::vector<int>{1, 2}));
  m_manager->TestSetDefiningEndsForProfileEdge(77, {3});
  EXPECT_EQ(m_manager->TestGetDefiningEndsForProfileEdge(77), std::vector<int>{3});
  // Setting 77 twice must not have made an entry for its neighbour.
  EXPECT_TRUE(m_manager->TestGetDefiningEndsForProfileEdge(78).empty());

  EXPECT_TRUE(m_manager->TestGetEffectivelySelectedEntities().empty());
  m_manager->AddEffectivelySelectedEntities({{m_top, nullptr}, {m_side, nullptr}});
  // Pairs go in, but the hook answers with the entity of each pair alone.
  EXPECT_EQ(m_manager->TestGetEffectivelySelectedEntities(), (std::set<int>{m_top, m_side}));

  // The stage hooks count the pair as expanded before they run the stage.
  EXPECT_TRUE(m_manager->TestAddConnectedRelationData({m_bottom, nullptr}));
  EXPECT_EQ(m_manager->TestGetProcessedForExpandData().count({m_bottom, nullptr}), 1u);

  // A rule added by the two-argument hook gets its position; the same rule again is refused.
  ConfigureRule rule(RefDefPair(m_top, nullptr), ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), 0,
                     RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  // Starting from -1 shows that the 0 checked below, the first place in an empty rule list, was
  // written by the hook.
  int position = -1;
  EXPECT_TRUE(m_manager->TestAddRule(rule, position));
  EXPECT_EQ(position, 0);
  EXPECT_FALSE(m_manager->TestAddRule(rule, position));
  EXPECT_EQ(Rules(), 1u);
}

}  // namespace
}  // namespace modeltest
