// Pivot points and virtual vertices on real blocks: edges crossing beyond their ends, a
// filleted block whose blend vertices stand for the sharp corner under the blend, and free
// points solved onto three and onto two planes.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "session/Interaction.h"
#include "solver/constructions/PivotVertexData.h"
#include "solver/constructions/VirtualVertexFoundation.h"
#include "solver/dimsys/DimSys.h"

namespace constructionstest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
using VVF = VirtualVertexFoundation;

bool Near(const Vec& a, const Vec& b) { return Vec::DistanceTo(a, b) < 1e-6; }

class VirtualVertices : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    m_memory = LXT_memory_outstanding();
    m_live = DimSys::TestGetLiveNodeCount();
    m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  }
  void TearDown() override {
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), m_live) << "temporary solvers leave no nodes";
    m_session->Destroy();
    for (LX_TAG_t body : m_bodies) LX_ENTITY_delete(1, &body);
    EXPECT_EQ(LXT_memory_outstanding(), m_memory);
    LX_SESSION_stop();
  }
  // The block [0, 10] x [0, 20] x [0, 30], its edge y = 0, z = 30 rounded when the radius is
  // positive, seen by the session.
  LX_TAG_t Body(double radius) {
    const LX_TAG_t body = radius > 0 ? fx::FilletedBlock(radius) : fx::Block();
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    m_session->BodySeen(ZEMBody(body));
    EXPECT_NE(Part::Create(m_session, {ZEMBody(body)}), nullptr);
    return body;
  }
  // The planar face whose outward normal is the direction.
  int Face(LX_TAG_t body, const Dir& normal) {
    for (LX_TAG_t face : fx::Faces(body)) {
      Vec p;
      Dir n;
      m_lx.FaceEvalMidPointAndNormal(face, p, n);
      if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_plane && Vec::Dot(n, normal) > 0.999)
        return face;
    }
    ADD_FAILURE() << "no face";
    return 0;
  }
  // The edge between the two points, in either direction.
  int Edge(LX_TAG_t body, const Vec& a, const Vec& b) {
    for (LX_TAG_t edge : fx::Edges(body)) {
      Dir t0, t1;
      Vec s, e;
      if (!m_lx.EdgeFindEndTangents(edge, t0, t1, &s, &e)) continue;
      if ((Near(s, a) && Near(e, b)) || (Near(s, b) && Near(e, a))) return edge;
    }
    ADD_FAILURE() << "no edge";
    return 0;
  }
  int Vertex(LX_TAG_t body, const Vec& at) {
    for (LX_TAG_t vertex : fx::Vertices(body))
      if (Near(m_lx.VertexAskPosition(vertex), at)) return vertex;
    ADD_FAILURE() << "no vertex";
    return 0;
  }

  LXUtils m_lx;
  Interaction* m_session = nullptr;
  std::vector<LX_TAG_t> m_bodies;
  long m_memory = 0;
  long m_live = 0;
};

TEST_F(VirtualVertices, EdgesCrossingBeyondTheirEnds) {
  // On the filleted block's side x = 0, the top edge runs along y from y = 2 and the front edge
  // along z up to z = 28: their lines cross at the corner (0, 0, 30) the blend took away.
  const LX_TAG_t body = Body(2);
  const int top = Edge(body, Vec(0, 2, 30), Vec(0, 20, 30));
  const int front = Edge(body, Vec(0, 0, 0), Vec(0, 0, 28));
  const Vec corner(0, 0, 30);
  struct Row {
    const char* name;
    Vec nearPoint;
    bool restricted;
    bool found;
  } rows[] = {
      {"near the crossing, beyond the near ends", Vec(0, 1, 29), true, true},
      {"near the far ends, restricted", Vec(0, 20, 0), true, false},
      {"near the far ends, anywhere on the curves", Vec(0, 20, 0), false, true},
      {"no near point", Vec(), true, true},
  };
  for (const Row& row : rows) {
    Vec at(-1, -1, -1);
    EXPECT_EQ(VVF::s_computeCurveCurveIntersection(top, front, row.nearPoint, row.restricted, at),
              row.found)
        << row.name;
    if (row.found) { EXPECT_TRUE(Near(at, corner)) << row.name; }
  }
  // A near point midway between an edge's ends counts as nearer its end.
  const int bottom = Edge(body, Vec(0, 0, 0), Vec(0, 20, 0));
  const int back = Edge(body, Vec(0, 20, 0), Vec(0, 20, 30));
  Dir t0, t1;
  Vec start, end;
  ASSERT_TRUE(m_lx.EdgeFindEndTangents(bottom, t0, t1, &start, &end));
  const bool endAtBack = Near(end, Vec(0, 20, 0));
  Vec at;
  EXPECT_EQ(VVF::s_computeCurveCurveIntersection(bottom, back, Vec(0, 10, 0), true, at), endAtBack);
  EXPECT_EQ(VVF::s_computeCurveCurveIntersection(bottom, front, Vec(0, 10, 0), true, at),
            !endAtBack);
  EXPECT_FALSE(VVF::s_computeCurveCurveIntersection(top, Face(body, Dir(-1, 0, 0)), Vec(), false,
                                                    at))
      << "a face is no curve";

  // Two edges make the virtual vertex by intersection, with no solver.
  PivotVertexData data;
  bool flag = true;
  ASSERT_TRUE(VVF::s_makeVirtualVertexData(m_session, {top, front}, Vec(0, 1, 29), &data, flag,
                                           true));
  EXPECT_TRUE(data.IsNewPointNeeded());
  EXPECT_TRUE(Near(data.GetPosition(), corner));
  EXPECT_FALSE(flag);
  PivotVertexData none;
  EXPECT_FALSE(VVF::s_makeVirtualVertexData(m_session, {}, Vec(), &none, flag, true));
}

TEST_F(VirtualVertices, BlendVerticesPivotAtTheCornerUnderTheBlend) {
  const LX_TAG_t body = Body(2);
  const int side = Face(body, Dir(-1, 0, 0));
  const int top = Face(body, Dir(0, 0, 1));
  const int front = Face(body, Dir(0, -1, 0));
  const int blend = fx::FaceOfClass(body, LX_CLASS_cyl);
  ASSERT_NE(blend, 0);
  const int bottom = Edge(body, Vec(0, 0, 0), Vec(0, 20, 0));

  std::vector<PivotVertexData> pivots;
  ASSERT_TRUE(VVF::s_findPivotPoints(m_session, bottom, side, pivots));
  // The side's vertices off its bottom edge: the back corner and the two blend vertices, all
  // 30 away; the bottom edge's own vertices are never pivots.
  ASSERT_EQ(pivots.size(), 3u);
  int virtuals = 0;
  std::vector<int> unders{top, front, side};
  std::sort(unders.begin(), unders.end());
  for (const PivotVertexData& pivot : pivots) {
    EXPECT_NEAR(pivot.GetDistance(), 30.0, 1e-6);
    EXPECT_EQ(pivot.GetOwnerEntity(), side);
    if (!pivot.IsNewPointNeeded()) {
      EXPECT_TRUE(Near(pivot.GetPosition(), Vec(0, 20, 30)));
      EXPECT_TRUE(pivot.GetLookedThroughFaces().empty());
      continue;
    }
    ++virtuals;
    EXPECT_TRUE(Near(pivot.GetPosition(), Vec(0, 0, 30)));
    EXPECT_EQ(pivot.GetLookedThroughFaces(), std::set<int32_t>{blend});
    EXPECT_EQ(pivot.GetEntities(), unders) << "the blend replaced by its unders, ascending";
  }
  EXPECT_EQ(virtuals, 2);

  // Measured to the line x = 0, z = 30: the corner under the blend and the back corner lie on
  // it, the bottom corners 30 away; nearest first.
  pivots.clear();
  ASSERT_TRUE(VVF::s_findPivotPointsClosestToLine(m_session, nullptr, {side}, Vec(0, 0, 30),
                                                  Dir(0, 1, 0), pivots));
  ASSERT_EQ(pivots.size(), 5u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(pivots[i].GetDistance(), 0.0, 1e-6) << i;
  for (size_t i = 3; i < 5; ++i) EXPECT_NEAR(pivots[i].GetDistance(), 30.0, 1e-6) << i;
  EXPECT_FALSE(VVF::s_findPivotPointsClosestToLine(m_session, nullptr, {bottom}, Vec(),
                                                   Dir(0, 1, 0), pivots))
      << "an edge is no face";
}

TEST_F(VirtualVertices, VerticesPivotInTheirOrderAboutTheSupport) {
  const LX_TAG_t body = Body(2);
  const int side = Face(body, Dir(-1, 0, 0));
  // The side's back top corner, then its two blend vertices.
  std::vector<int> vertices{Vertex(body, Vec(0, 20, 30))};
  for (LX_TAG_t vertex : fx::Vertices(body)) {
    const Vec at = m_lx.VertexAskPosition(vertex);
    if (std::abs(at.x) < 1e-9 && at.y < 5 && at.z > 25) vertices.push_back(vertex);
  }
  ASSERT_EQ(vertices.size(), 3u);
  std::vector<PivotVertexData> pivots(1);
  ASSERT_TRUE(VVF::s_findPivotPointsForVertices(m_session, nullptr, vertices, side, pivots));
  ASSERT_EQ(pivots.size(), 4u) << "appended";
  EXPECT_FALSE(pivots[1].IsNewPointNeeded());
  EXPECT_EQ(pivots[1].GetVertex(), vertices[0]);
  EXPECT_TRUE(Near(pivots[1].GetPosition(), Vec(0, 20, 30)));
  for (size_t i = 2; i < 4; ++i) {
    EXPECT_TRUE(pivots[i].IsNewPointNeeded()) << i;
    EXPECT_EQ(pivots[i].GetVertex(), vertices[i - 1]) << i;
    EXPECT_TRUE(Near(pivots[i].GetPosition(), Vec(0, 0, 30))) << "the corner under the blend";
  }
  EXPECT_FALSE(VVF::s_findPivotPointsForVertices(m_session, nullptr, {}, side, pivots));
  EXPECT_FALSE(VVF::s_findPivotPointsForVertices(nullptr, nullptr, vertices, side, pivots));
}

TEST_F(VirtualVertices, OwnVerticesAndEdgeEnds) {
  const LX_TAG_t body = Body(0);
  const int side = Face(body, Dir(-1, 0, 0));
  const int bottom = Edge(body, Vec(0, 0, 0), Vec(0, 20, 0));
  std::vector<PivotVertexData> pivots;
  ASSERT_TRUE(VVF::s_findExisitingPivotPoints(bottom, side, pivots));
  ASSERT_EQ(pivots.size(), 2u) << "the vertices on the edge are skipped";
  for (const PivotVertexData& pivot : pivots) {
    EXPECT_FALSE(pivot.IsNewPointNeeded());
    EXPECT_NEAR(pivot.GetDistance(), 30.0, 1e-6);
    EXPECT_EQ(pivot.GetEntities().size(), 3u) << "the faces at the vertex";
    EXPECT_NEAR(pivot.GetPosition().z, 30.0, 1e-9);
  }

  // An edge about one of its vertices: the other end, its length away, with no defining
  // entities off a profile.
  const int vertex = Vertex(body, Vec(0, 0, 0));
  pivots.clear();
  ASSERT_TRUE(VVF::s_findPivotPoints(m_session, vertex, bottom, pivots));
  ASSERT_EQ(pivots.size(), 1u);
  EXPECT_NEAR(pivots[0].GetDistance(), 20.0, 1e-6);
  EXPECT_TRUE(Near(pivots[0].GetPosition(), Vec(0, 20, 0)));
  EXPECT_TRUE(pivots[0].GetEntities().empty());

  // Pairs: appended, farthest first over all of them; an edge left with no vertex fails.
  std::vector<PivotVertexData> both(1);
  ASSERT_TRUE(VVF::s_findPivotPoints(m_session, nullptr,
                                     {{vertex, bottom}, {bottom, side}}, both));
  ASSERT_EQ(both.size(), 4u);
  EXPECT_NEAR(both[0].GetDistance(), 30.0, 1e-6);
  EXPECT_NEAR(both[2].GetDistance(), 20.0, 1e-6);
  EXPECT_DOUBLE_EQ(both[3].GetDistance(), -1.0) << "the record that was there";
  EXPECT_TRUE(VVF::s_findPivotPoints(m_session, nullptr, {}, both));
}

TEST_F(VirtualVertices, PointsSolvedOntoPlanes) {
  const LX_TAG_t body = Body(0);
  const int side = Face(body, Dir(-1, 0, 0));
  const int top = Face(body, Dir(0, 0, 1));
  const int front = Face(body, Dir(0, -1, 0));

  // Three planes fix the point at their corner.
  PivotVertexData three;
  bool flag = true;
  ASSERT_TRUE(VVF::s_makeVirtualVertexData(m_session, {side, top, front}, Vec(3, 4, 25), &three,
                                           flag, true));
  EXPECT_TRUE(three.IsNewPointNeeded());
  EXPECT_TRUE(Near(three.GetPosition(), Vec(0, 0, 30)));
  EXPECT_FALSE(flag);

  // Two leave it free along their line: moved onto it, under-defined.
  PivotVertexData two;
  flag = false;
  ASSERT_TRUE(VVF::s_makeVirtualVertexData(m_session, {side, top}, Vec(3, 4, 25), &two, flag,
                                           true));
  EXPECT_TRUE(two.IsNewPointNeeded());
  EXPECT_NEAR(two.GetPosition().x, 0.0, 1e-6);
  EXPECT_NEAR(two.GetPosition().z, 30.0, 1e-6);
  EXPECT_TRUE(flag);
}

}  // namespace
}  // namespace constructionstest
