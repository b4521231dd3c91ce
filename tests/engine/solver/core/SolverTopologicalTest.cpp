// Topological coincidences, coincident faces and fixed entities in a real solver on the block
// 100 x 60 x 40 and a filleted boss of the stand-in kernel: the bonds each record makes, the code for an
// entity without geometry, and what the bonds do to a solve.
#include <algorithm>

#include "SolverBlockTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureOptions.h"
#include "solver/dimsys/Geometry.h"

namespace {

using namespace solvertest;

constexpr ZEM::ResultType kUntouched = ZEM::ResultType(77);
constexpr ZEM::ResultType kTopologicalUnsupported = ZEM::ResultType(94);

class SolverTopologicalTest : public SolverOnBlockTest {
 protected:
  Geometry* NodeOf(int entity) { return m_solver->FindGeometry(RefDefPair(entity, nullptr), false); }
  // The bonds the dimension system keeps on the entity's node.
  int Bonds(int entity) {
    std::vector<ZEMUNIT015::Node*> nodes;
    Geometry* geometry = NodeOf(entity);
    return geometry == nullptr ? 0 : Sys()->GetDNodesOfGNode(geometry, &nodes);
  }
  // The vertex of the block at the corner given by the three outward normals.
  int32_t Corner(const Vec& a, const Vec& b, const Vec& c) {
    LXUtils lx;
    std::vector<int32_t> ab, bc;
    lx.FacesAskCommonVertices(FaceFacing(m_block, a), FaceFacing(m_block, b), ab);
    lx.FacesAskCommonVertices(FaceFacing(m_block, b), FaceFacing(m_block, c), bc);
    for (int32_t v : ab)
      if (std::find(bc.begin(), bc.end(), v) != bc.end()) return v;
    return 0;
  }
  // The solved translation of the entity's node along z.
  double LiftOf(int entity) {
    double m[4][4] = {};
    double v1 = 0, v2 = 0;
    return Sys()->GetTransform(NodeOf(entity), m, v1, v2) != 0 ? m[2][3] : 0.0;
  }
};

// Records in turn, with and without unsupported-geometry checking: the answer, the code, and
// the bonds on the first entity's node (one per further entity that has geometry).
TEST_F(SolverTopologicalTest, EachFurtherEntityIsBoundToTheFirst) {
  const int32_t top = FaceFacing(m_block, kTop);
  const int32_t front = FaceFacing(m_block, Vec(0, -1, 0));
  const int32_t left = FaceFacing(m_block, kLeft);
  const int32_t corner = Corner(kTop, Vec(0, -1, 0), kLeft);
  ASSERT_NE(corner, 0);
  const int32_t edge = [&] {
    std::vector<int32_t> edges;
    LXUtils().FaceFindEdgesCommon(top, front, edges);
    return edges.empty() ? 0 : edges.front();
  }();
  ASSERT_NE(edge, 0);
  struct Case {
    const char* name;
    std::vector<int> entities;
    bool checking;
    bool answer;
    ZEM::ResultType result;
    int firstBonds;  // -1: the first entity has no node
  } cases[] = {
      {"no entities", {}, true, true, kUntouched, -1},
      {"one entity: its node and no bond", {edge}, true, true, kUntouched, 0},
      {"a corner and its three faces", {corner, top, front, left}, true, true, kUntouched, 3},
      {"an edge and its two faces", {edge, top, front}, true, true, kUntouched, 2},
      {"a further body left out", {edge, m_block, top}, false, true, kUntouched, 1},
      {"a further body refused", {edge, m_block, top}, true, false, kTopologicalUnsupported, 0},
      {"a first body left out", {m_block, top}, false, true, kUntouched, -1},
      {"a first body refused", {m_block, top}, true, false, kTopologicalUnsupported, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    m_session->GetConfigureOptions()->SetUnsupportedGeometryChecking(c.checking);
    ZEM::ResultType result = kUntouched;
    EXPECT_EQ(m_solver->AddTopological(c.entities, m_session, &result, "topological"), c.answer);
    EXPECT_EQ(result, c.result);
    if (c.entities.empty()) {
      EXPECT_TRUE(m_solver->TestGetRefDefPairToGeometryMap().empty());
      continue;
    }
    const int first = c.entities.front();
    ASSERT_EQ(NodeOf(first) != nullptr, c.firstBonds >= 0);
    if (c.firstBonds < 0) continue;
    EXPECT_EQ(Bonds(first), c.firstBonds);
    for (size_t i = 1; i < c.entities.size(); ++i)
      if (Geometry* other = NodeOf(c.entities[i])) {
        EXPECT_TRUE(m_solver->AlreadyHasBondBetween(NodeOf(first), other, DimSysDTypeCoincident))
            << c.entities[i];
      }
  }
}

// The corner bound to its faces follows the top when the top is lifted by 10; the edge it does
// not touch stays.
TEST_F(SolverTopologicalTest, BoundCornerFollowsTheLiftedTop) {
  const int32_t top = FaceFacing(m_block, kTop);
  const int32_t front = FaceFacing(m_block, Vec(0, -1, 0));
  const int32_t left = FaceFacing(m_block, kLeft);
  const int32_t bottomCorner = Corner(kBottom, Vec(0, -1, 0), kLeft);
  const int32_t corner = Corner(kTop, Vec(0, -1, 0), kLeft);
  ASSERT_TRUE(m_solver->AddTopological({corner, top, front, left}, m_session, nullptr, "t"));
  ASSERT_TRUE(m_solver->AddTopological(
      {bottomCorner, FaceFacing(m_block, kBottom), front, left}, m_session, nullptr, "t"));
  m_solver->AddFixedEntity(FaceFacing(m_block, kBottom), m_session);
  EXPECT_EQ(m_solver->TestDragByTranslation(NodeOf(top), Vec(0, 0, 10)), 1);
  EXPECT_NEAR(LiftOf(top), 10, 1e-9);
  EXPECT_NEAR(LiftOf(corner), 10, 1e-9);
  EXPECT_NEAR(LiftOf(bottomCorner), 0, 1e-9);
}

// The circles where a torus meets the faces beside it go along its spine (their axes parallel
// to the torus's): each gets the plain coincidence with the torus, not the one around the spine.
TEST_F(SolverTopologicalTest, CircleAlongATorusSpine) {
  const LX_TAG_t body = Seen(kwmtest::BlockWithFilletedBoss());
  const int32_t face = fx::FaceOfClass(body, LX_CLASS_torus);
  ASSERT_NE(face, 0);
  LXUtils lx;
  int circles = 0;
  for (LX_TAG_t edge : fx::FaceEdges(face)) {
    if (lx.EntityAskGeometryClass(edge) != LX_CLASS_circle) continue;
    ++circles;
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    ASSERT_TRUE(m_solver->AddTopological({edge, face}, m_session, nullptr, "topological"));
    EXPECT_TRUE(m_solver->AlreadyHasBondBetween(NodeOf(edge), NodeOf(face), DimSysDTypeCoincident));
    EXPECT_FALSE(m_solver->AlreadyHasBondBetween(NodeOf(edge), NodeOf(face),
                                                 DimSysDTypeCoincidentAroundSpine));
  }
  EXPECT_GT(circles, 0);
}

// Coincident unders of constrainable faces are bound to the first; a fixed entity's node is held
// and refuses a drag, made once however often it comes.
TEST_F(SolverTopologicalTest, CoincidentFacesAndAFixedEntity) {
  const int32_t top = FaceFacing(m_block, kTop);
  const int32_t right = FaceFacing(m_block, kRight);
  const int32_t back = FaceFacing(m_block, kBack);
  m_solver->AddCoincidentFaces({}, m_session, "Coi Feature Unders");
  EXPECT_TRUE(m_solver->TestGetRefDefPairToGeometryMap().empty());
  m_solver->AddCoincidentFaces({top, right, back}, m_session, "Coi Feature Unders");
  EXPECT_EQ(Bonds(top), 2);

  m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  m_solver->AddFixedEntity(m_block, m_session);
  EXPECT_TRUE(m_solver->TestGetRefDefPairToGeometryMap().empty()) << "a body has no geometry";
  const int64_t before = DimSys::TestGetLiveNodeCount();
  for (int time = 0; time < 2; ++time) m_solver->AddFixedEntity(top, m_session);
  ASSERT_NE(NodeOf(top), nullptr);
  EXPECT_TRUE(NodeOf(top)->IsFixed());
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), before + 1);
  EXPECT_NE(m_solver->TestDragByTranslation(NodeOf(top), Vec(0, 0, 10)), 1);
  EXPECT_NEAR(LiftOf(top), 0, 1e-9);
}

}  // namespace
