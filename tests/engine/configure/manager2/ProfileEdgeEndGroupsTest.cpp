// The entities at the ends of a selected profile edge: the groups handed to the solver, the end
// entity chosen under adaptive lift, and the virtual vertices on an edge's defining ends. On a
// triangle of profile lines in z = 0, (0,0)-(4,0), on to (0,3) and back down the y axis, beside
// a block.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "UWire.h"
#include "fixtures/Fixtures.h"
#include "model/base/VirtualVertex.h"
#include "model/structure/CoordinateSystem.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Fixture that puts the triangle wire in a profile next to the block and names its edges by
// direction, so tests don't depend on the order in which edges are listed. Tests call MakeManager
// again whenever they need one without earlier selections or found data, or one made after new
// model objects.
class ProfileEdgeEndGroupsTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 6000.0);
    m_wire = fx::TriangleWire();
    MakeProfile(m_wire);
    for (int32_t edge : fx::Edges(m_wire)) {
      Vec at;
      Dir along;
      m_lx.GetAnalyticData(edge, nullptr, nullptr, &at, &along, nullptr, nullptr, nullptr, nullptr,
                           nullptr);
      // An edge may run either way along its axis, so the sign is dropped. The slant from (4,0) to
      // (0,3) has direction (-0.8, 0.6) up to sign and fails both tests, which leaves it for the
      // last branch.
      if (std::fabs(std::fabs(along.x) - 1) < 1e-12)
        m_alongX = edge;
      else if (std::fabs(std::fabs(along.y) - 1) < 1e-12)
        m_alongY = edge;
      else
        m_slant = edge;
    }
    ASSERT_TRUE(m_alongX != 0 && m_alongY != 0 && m_slant != 0);
    std::vector<int32_t> common;
    ASSERT_EQ(m_lx.EdgeAskVertices(m_alongX, common), 2);
    // The x edge ends at distances 0 and 4 from the origin, so just one vertex passes. It is also
    // an end of the y edge, which makes it the corner the later tests ask about.
    for (int32_t vertex : common)
      if (Vec::Length(m_lx.VertexAskPosition(vertex)) < 1e-9) m_origin = vertex;
    ASSERT_NE(m_origin, 0);
  }
  void TearDown() override {
    // The manager goes before the wire, so it does not outlive entities whose tags it may still
    // hold.
    m_manager.reset();
    m_lx.EntityDelete(m_wire);
    ManagerTwoTest::TearDown();
  }
  // Copies the members of the rigid-group data in stored order without sorting or removing
  // repeats, so comparisons with it also check order and duplicates.
  std::vector<std::vector<int32_t>> RigidGroups() {
    std::vector<std::vector<int32_t>> groups;
    for (const ConfigureFoundData& datum : m_manager->GetFoundData().GetDataVector())
      if (datum.GetType() == ConfigureFoundDataTypeRigidGroup)
        groups.push_back(datum.GetEntityData());
    return groups;
  }
  void Select(int entity) { m_manager->AddEffectivelySelectedEntities({{entity, nullptr}}); }

  int32_t m_wire = 0;
  int32_t m_alongX = 0;
  int32_t m_alongY = 0;
  int32_t m_slant = 0;
  int32_t m_origin = 0;
};

TEST_F(ProfileEdgeEndGroupsTest, EndGroupsAreRigidByThemselvesOrWithTheSeed) {
  const std::vector<int32_t> vertices = fx::Vertices(m_wire);
  ASSERT_EQ(vertices.size(), 3u);
  // Two edges and a vertex: c stands alone in its group, which shows what happens to an end with a
  // single member.
  const int a = m_alongY, b = m_slant, c = vertices[0];
  const RefDefPair seed(m_alongX, nullptr);
  // With a selected seed, {a, b} becomes a rigid group and the lone {c} gives none. Otherwise the
  // ends are joined behind the seed, so {a, b} and {c} give the four entries seed, a, b, c. The
  // last row keeps a twice, in the found list as well as in the group.
  const struct {
    const char* what;
    bool seedSelected;
    std::vector<std::vector<int>> groups;
    std::vector<RefDefPair> found;
    std::vector<std::vector<int32_t>> rigid;
  } rows[] = {
      {"a selected seed: each end of two or more by itself",
       true,
       {{a, b}, {c}},
       {{a, nullptr}, {b, nullptr}, {c, nullptr}},
       {{a, b}}},
      {"a seed neither selected nor scaled: one group with it",
       false,
       {{a, b}, {c}},
       {{a, nullptr}, {b, nullptr}, {c, nullptr}},
       {{m_alongX, a, b, c}}},
      {"a member of two ends stands twice",
       false,
       {{a}, {a, b}},
       {{a, nullptr}, {a, nullptr}, {b, nullptr}},
       {{m_alongX, a, a, b}}},
  };
  for (const auto& row : rows) {
    // Selections and found data would otherwise carry over from the row before and change which
    // branch the seed takes.
    MakeManager();
    if (row.seedSelected) Select(seed.first);
    // The entry already present is the slant edge, which is also b. In the first two rows it
    // therefore appears twice in the result, so appending does not filter out what the list
    // already holds.
    std::vector<RefDefPair> found{{m_slant, nullptr}};
    m_manager->AddEffectivelySelectedEntityGroups(seed, row.groups, found);
    std::vector<RefDefPair> expected{{m_slant, nullptr}};
    expected.insert(expected.end(), row.found.begin(), row.found.end());
    EXPECT_EQ(found, expected) << row.what << ": appended to what was there";
    EXPECT_EQ(RigidGroups(), row.rigid) << row.what;
    EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess) << row.what;
    // Every member lands in exactly one of the two sets: scaled with a selected seed.
    for (const RefDefPair& pair : row.found) {
      EXPECT_EQ(m_manager->TestGetEffectivelyScaledEntities().count(pair) != 0, row.seedSelected)
          << row.what;
      EXPECT_EQ(m_manager->IsEntitySelectedEffectively(pair), !row.seedSelected) << row.what;
    }
  }
}

TEST_F(ProfileEdgeEndGroupsTest, APlainNeighbourGivesTheVertexUnlessItMovesOrIsRelated) {
  const struct {
    const char* what;
    bool neighbourSelected;
    bool neighbourRelated;
    int expected;
  } rows[] = {
      {"a plain neighbour", false, false, m_origin},
      {"a tangent partner of the seed", false, true, 0},
      {"a neighbour moving itself", true, false, 0},
  };
  for (const auto& row : rows) {
    MakeManager();
    if (row.neighbourSelected) Select(m_alongY);
    std::set<int> related;
    // The partners are just what the caller passes in; no tangent relation exists in the session
    // for this row.
    if (row.neighbourRelated) related.insert(m_alongY);
    EXPECT_EQ(m_manager->ProfileEdgeGetAdaptiveLiftEndEntity(m_alongX, m_alongY, m_origin, related),
              row.expected)
        << row.what;
    EXPECT_EQ(m_manager->FindAdaptiveLiftEntityAtVertex(m_alongX, m_alongY, m_origin, related),
              row.expected)
        << row.what << ": the adaptive-lift stage asks the same";
    // Choosing the end entity is a pure question: neither call may leave found data behind.
    EXPECT_TRUE(m_manager->GetFoundData().GetDataVector().empty()) << row.what;
  }
}

// A virtual vertex on three faces at the block's corner (10, 20, 30), the block listed through a
// coordinate system so that processing it keeps it from the solver.
TEST_F(ProfileEdgeEndGroupsTest, AVirtualVertexOnAnEndWaitsForItsOtherSide) {
  ASSERT_NE(CoordinateSystem::Create(m_session, m_body), nullptr);
  std::vector<Reference*> references;
  std::vector<int32_t> faces;
  // Each point is the middle of one face: z = 30, x = 10 and y = 20. The three planes meet only at
  // (10, 20, 30), the position given to the virtual vertex below.
  for (const Vec& at : {Vec(5, 10, 30), Vec(10, 10, 15), Vec(5, 20, 15)}) {
    faces.push_back(kwmtest::FaceNear(m_body, at.x, at.y, at.z, LX_CLASS_plane));
    ASSERT_NE(faces.back(), 0);
    references.push_back(Ref(faces.back()));
  }
  const double corner[3] = {10, 20, 30};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  VirtualVertex* vertex = VirtualVertex::Create(m_session, references, corner, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(vertex, nullptr);
  // Made again so that the manager starts with the coordinate system and the virtual vertex
  // already in the session.
  MakeManager();
  const int point = vertex->GetVirtualPointEntityTag();
  std::vector<int32_t> corners;
  m_lx.FaceAskVertices(faces[0], corners);
  ASSERT_FALSE(corners.empty());

  // Vertex ends never lead to a virtual vertex; the other side is not reached yet.
  m_manager->ProcessVirtualVerticesAtProfileEdgeEnds(faces[0], {corners[0], point});
  EXPECT_EQ(m_manager->TestGetProcessedObjects().count(vertex), 0u);

  // Reached: the end's virtual vertex is processed.
  std::vector<RefDefPair> reached;
  // Propagating from the second face enters it among the processed references. That is the only
  // step between the two otherwise identical calls, so it accounts for the different outcome.
  ASSERT_TRUE(
      m_manager->ExhaustiveRigidAndInstancePropagation(RefDefPair(faces[1], nullptr), reached));
  ASSERT_EQ(m_manager->TestGetProcessedRefsForRigidExpansion().count({faces[1], nullptr}), 1u);
  m_manager->ProcessVirtualVerticesAtProfileEdgeEnds(faces[0], {corners[0], point});
  EXPECT_EQ(m_manager->TestGetProcessedObjects().count(vertex), 1u);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
}

TEST_F(ProfileEdgeEndGroupsTest, AScaledEdgeTakesItsOpenEndsAndNoPlainNeighbour) {
  MakeManager();
  std::vector<int> out;
  m_manager->CollectProfileEntitiesScaledAtVertex(m_alongX, m_origin, {}, out);
  EXPECT_TRUE(out.empty()) << "the y line meets it there without tangency";
  // The 7 is a marker: it must survive, since the call adds to the list and does not clear it.
  out = {7};
  m_manager->CollectProfileEntitiesScaledAtVertex(m_alongX, m_origin, {m_alongY}, out);
  EXPECT_EQ(out, std::vector<int>{7}) << "a line partner is no tangent arc";
  std::vector<std::vector<int>> groups;
  m_manager->CollectIdenticalScaledEntityGroups(m_alongX, {}, groups);
  EXPECT_TRUE(groups.empty()) << "nothing is identical to it";

  // The U wire's first line: its open end scales with it.
  const int32_t wire = UWire();
  MakeProfile(wire);
  int32_t up = 0, open = 0;
  for (int32_t edge : fx::Edges(wire)) {
    Vec middle;
    m_lx.EdgeEvalMidPoint(edge, &middle);
    // The line up x = 2 has its middle at (2, -2.5), the arc at (0, 2) and the other line at x =
    // -2, so x alone picks the edge.
    if (std::fabs(middle.x - 2) < 1e-9) up = edge;
  }
  ASSERT_NE(up, 0);
  // The line's other end, (2, 0, 0), is shared with the arc and so is not open.
  for (int32_t vertex : fx::Vertices(wire))
    if (Vec::Length(m_lx.VertexAskPosition(vertex) - Vec(2, -5, 0)) < 1e-9) open = vertex;
  ASSERT_NE(open, 0);
  // The manager is made after the second profile exists, and the list is then emptied of the
  // marker.
  MakeManager();
  out.clear();
  m_manager->CollectProfileEntitiesScaledAtVertex(up, open, {}, out);
  EXPECT_EQ(out, std::vector<int>{open});
  // This wire is local to the test, so the manager is released here before the wire is deleted;
  // the reset in TearDown then finds nothing left to release.
  m_manager.reset();
  m_lx.EntityDelete(wire);
}

}  // namespace
}  // namespace modeltest
