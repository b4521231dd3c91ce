// The bends between the rows of a closed contour flange rebuilt after a real solve: the rimmed
// tray's four walls made into a closed flange of four columns and two rows (the walls and their
// returns) with a corner between each wall and the next, the host's bend construction at the
// master column's upper bend and its plates' heal planes, a return dragged up through the front
// under the second configure algorithm with bend positioning on.
#include <lithocore/lx.h>
#include <zem/APISupport.h>
#include <zem/Slots.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EditShapes.h"
#include "TrayFlangeThroughFront.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace {

namespace slots = ZEM::slots;
using fronttest::Groups;
using fronttest::Ints;
using fronttest::Raw;

class TrayBendsThroughFront : public fronttest::TrayFlangeThroughFront {
 protected:
  void SetUp() override {
    if (ReadInTheWholeDragUnderTheSanitizers()) {
      fronttest::KernelFront::SetUp();
      GTEST_SKIP() << "read by EveryColumnsUpperBendIsRebuiltWhereTheSolveTookIt";
    }
    fronttest::TrayFlangeThroughFront::SetUp();
  }
  void TearDown() override {
    if (IsSkipped()) {
      fronttest::KernelFront::TearDown();
      return;
    }
    fronttest::TrayFlangeThroughFront::TearDown();
  }
  // The tray and its drag cost minutes under the sanitizers; there the whole drag checks in its
  // own run what the positioner hands on, and the test that checks only that is skipped.
  static bool ReadInTheWholeDragUnderTheSanitizers() {
#if defined(__SANITIZE_ADDRESS__)
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) ==
           "EveryColumnsUpperBendEdgesGetCurvesWhereTheSolveTookThem";
#else
    return false;
#endif
  }
  void DragTheFirstReturnUp();
};

// The edges of a wall's upper bend: those of its two faces and of its two caps.
std::set<int32_t> UpperBendEdges(const kwmtest::RimmedTrayWallFaces& w) {
  ZEMUNIT015::LXUtils lx;
  std::set<int32_t> edges;
  for (int32_t face : {w.rimBendInner, w.rimBendOuter, w.rimBendCap[0], w.rimBendCap[1]}) {
    std::vector<int32_t> around;
    lx.FaceAskEdges(face, around);
    edges.insert(around.begin(), around.end());
  }
  return edges;
}

// The drag under the second configure algorithm with bend positioning on, up to the update.
void TrayBendsThroughFront::DragTheFirstReturnUp() {
  MakeFlangeWithBendPositioning();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  const double at[3] = {30, 10, 28}, along[3] = {0, 0, 1}, to[3] = {30, 10, 29};
  StartDragLinear(m_tray.f.wall[0].rimInner, at, along);
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
}

// What the positioner handed on, read as the face change begins: per edge of an upper bend,
// whether its replacement curve is a live curve of the edge's class through the edge's vertices
// moved up by 1.
struct PositionedEdges {
  ZEMUNIT015::Interaction* engine = nullptr;
  std::map<int32_t, bool> fits;
};
PositionedEdges* g_positioned = nullptr;

void ReadPositionedEdges(ZEMUNIT015::FaceChanger*) {
  if (g_positioned == nullptr || g_positioned->engine == nullptr) return;
  const ZEMUNIT015::UpdateManager* update = g_positioned->engine->GetUpdateManager();
  if (update == nullptr) return;
  ZEMUNIT015::LXUtils lx;
  for (const auto& [edge, curve] : update->GetBendEdgeReplacementCurves()) {
    int curveClass = 0;
    LX_ENTITY_ask_class(curve.first, &curveClass);
    bool fits = lx.EntityIs(curve.first) && curveClass == lx.TopolAskGeometryClass(edge);
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge, vertices);
    fits = fits && vertices.size() == 2;
    for (int32_t vertex : vertices) {
      if (!fits) break;
      const ZEMUNIT015::Vec v = lx.VertexAskPosition(vertex);
      double distance = 1.0;
      fits = lx.GeomRangeVector(curve.first, ZEMUNIT015::Vec(v.x, v.y, v.z + 1), distance, nullptr,
                                false, nullptr, nullptr) &&
             distance < 1e-6;
    }
    g_positioned->fits[edge] = fits;
  }
}

// Every edge of every upper bend was handed on with a fitting curve, and no other edge.
void ExpectEveryUpperBendEdgePositioned(const kwmtest::LabelledRimmedTray& tray,
                                        const PositionedEdges& positioned) {
  for (const kwmtest::RimmedTrayWallFaces& w : tray.f.wall) {
    const std::set<int32_t> edges = UpperBendEdges(w);
    EXPECT_EQ(edges.size(), 12u);
    for (int32_t edge : edges) {
      const auto found = positioned.fits.find(edge);
      ASSERT_NE(found, positioned.fits.end()) << "edge " << edge;
      EXPECT_TRUE(found->second) << "edge " << edge;
    }
  }
  EXPECT_EQ(positioned.fits.size(), 4 * 12u);
}

// Wall 0's return dragged up by 1: the flange carries the move to every column, and the
// positioner rebuilds each column's upper bend one up from the solved master bend: each bend's
// two heal planes give two axial and two cross edges and its two faces two elliptic edges each,
// every one with a new curve through its vertices moved up by 1.
TEST_F(TrayBendsThroughFront, EveryColumnsUpperBendEdgesGetCurvesWhereTheSolveTookThem) {
  PositionedEdges positioned;
  positioned.engine = Engine(session);
  ASSERT_NE(positioned.engine, nullptr);
  g_positioned = &positioned;
  ZEMUNIT015::UpdateManager::SetDebugFaceChangerCallback(&ReadPositionedEdges);
  DragTheFirstReturnUp();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  session->OperationUpdate(result);
  ZEMUNIT015::UpdateManager::SetDebugFaceChangerCallback(nullptr);
  g_positioned = nullptr;

  ExpectEveryUpperBendEdgePositioned(m_tray, positioned);
  session->OperationAbort(result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  session->OperationClear(result);
}

// The whole drag: the curves handed on as above; valid, each upright 1 higher (2 by 54 more per
// wall, bends and returns moved whole), every bend face one up, and every edge of every upper
// bend rebuilt on the curve the positioner gave it: its vertices one up, its length kept.
TEST_F(TrayBendsThroughFront, EveryColumnsUpperBendIsRebuiltWhereTheSolveTookIt) {
  ZEMUNIT015::LXUtils lx;
  std::vector<LX_VECTOR_t> before;
  for (const kwmtest::RimmedTrayWallFaces& w : m_tray.f.wall)
    for (int face : {w.rimBendInner, w.rimBendOuter}) before.push_back(kwmtest::Centre(face));
  struct EdgeBefore {
    std::vector<ZEMUNIT015::Vec> ends;
    double length = 0.0;
  };
  std::map<int32_t, EdgeBefore> edgesBefore;
  for (const kwmtest::RimmedTrayWallFaces& w : m_tray.f.wall)
    for (int32_t edge : UpperBendEdges(w)) {
      EdgeBefore& record = edgesBefore[edge];
      std::vector<int32_t> vertices;
      lx.EdgeAskVertices(edge, vertices);
      for (int32_t vertex : vertices) record.ends.push_back(lx.VertexAskPosition(vertex));
      ASSERT_TRUE(lx.EdgeFindLength(edge, record.length)) << "edge " << edge;
    }
  ASSERT_EQ(edgesBefore.size(), 4 * 12u);

  PositionedEdges positioned;
  positioned.engine = Engine(session);
  ASSERT_NE(positioned.engine, nullptr);
  g_positioned = &positioned;
  ZEMUNIT015::UpdateManager::SetDebugFaceChangerCallback(&ReadPositionedEdges);
  DragTheFirstReturnUp();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  ZEMUNIT015::UpdateManager::SetDebugFaceChangerCallback(nullptr);
  g_positioned = nullptr;
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ExpectEveryUpperBendEdgePositioned(m_tray, positioned);
  EXPECT_TRUE(kwmtest::Valid(m_tray.body));
  EXPECT_NEAR(kwmtest::Volume(m_tray.body) - m_volume, 4 * 2.0 * 54.0, 1e-6 * m_volume);
  size_t i = 0;
  for (const kwmtest::RimmedTrayWallFaces& w : m_tray.f.wall)
    for (int face : {w.rimBendInner, w.rimBendOuter}) {
      const LX_VECTOR_t c = kwmtest::Centre(face);
      EXPECT_NEAR(c.coord[2] - before[i].coord[2], 1.0, 1e-6) << "bend face " << i;
      EXPECT_NEAR(std::hypot(c.coord[0] - before[i].coord[0], c.coord[1] - before[i].coord[1]),
                  0.0, 1e-6)
          << "bend face " << i;
      ++i;
    }
  for (const auto& [edge, was] : edgesBefore) {
    ASSERT_TRUE(lx.EntityIs(edge)) << "edge " << edge;
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge, vertices);
    ASSERT_EQ(vertices.size(), was.ends.size()) << "edge " << edge;
    for (size_t k = 0; k < vertices.size(); ++k) {
      const ZEMUNIT015::Vec v = lx.VertexAskPosition(vertices[k]);
      EXPECT_NEAR(v.x, was.ends[k].x, 1e-6) << "edge " << edge;
      EXPECT_NEAR(v.y, was.ends[k].y, 1e-6) << "edge " << edge;
      EXPECT_NEAR(v.z, was.ends[k].z + 1.0, 1e-6) << "edge " << edge;
    }
    // The positioner's curves come from its thickened tool bodies, whose offset edges hold to
    // 1e-5.
    double length = 0.0;
    EXPECT_TRUE(lx.EdgeFindLength(edge, length)) << "edge " << edge;
    EXPECT_NEAR(length, was.length, 1e-5) << "edge " << edge;
  }

  session->OperationAbort(result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  session->OperationClear(result);
}

}  // namespace
