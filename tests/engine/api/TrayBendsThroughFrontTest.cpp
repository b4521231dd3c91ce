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
  void DragTheFirstReturnUp();
};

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

  ZEMUNIT015::LXUtils lx;
  for (const kwmtest::RimmedTrayWallFaces& w : m_tray.f.wall) {
    std::set<int32_t> edges;
    for (int32_t face : {w.rimBendInner, w.rimBendOuter}) {
      std::vector<int32_t> around;
      lx.FaceAskEdges(face, around);
      edges.insert(around.begin(), around.end());
    }
    for (int32_t cap : {w.rimBendCap[0], w.rimBendCap[1]}) {
      std::vector<int32_t> around;
      lx.FaceAskEdges(cap, around);
      edges.insert(around.begin(), around.end());
    }
    EXPECT_EQ(edges.size(), 12u);
    for (int32_t edge : edges) {
      const auto found = positioned.fits.find(edge);
      ASSERT_NE(found, positioned.fits.end()) << "edge " << edge;
      EXPECT_TRUE(found->second) << "edge " << edge;
    }
  }
  EXPECT_EQ(positioned.fits.size(), 4 * 12u);
  session->OperationAbort(result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  session->OperationClear(result);
}

// The whole drag: valid, each upright 1 higher (2 by 54 more per wall), every bend face one up.
// Disabled: the face change takes the positioned bend faces' surfaces and radii but reads none
// of the positioned edges' curves, and the toolkit's face change then refuses the bends as a
// change of topology (67).
TEST_F(TrayBendsThroughFront, DISABLED_EveryColumnsUpperBendIsRebuiltWhereTheSolveTookIt) {
  std::vector<LX_VECTOR_t> before;
  for (const kwmtest::RimmedTrayWallFaces& w : m_tray.f.wall)
    for (int face : {w.rimBendInner, w.rimBendOuter}) before.push_back(kwmtest::Centre(face));
  DragTheFirstReturnUp();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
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

  session->OperationAbort(result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  session->OperationClear(result);
}

}  // namespace
