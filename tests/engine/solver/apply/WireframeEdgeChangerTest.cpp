// The wire-body changes become edge operations and vertex transforms; a preview submits nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/apply/SolutionChangeData.h"
#include "solver/apply/WireframeEdgeChanger.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

ChangedGeomData Change(int32_t bits, double z, double y = 0) {
  LX_TRANSF_sf_t matrix{};
  for (int i = 0; i < 4; ++i) matrix.matrix[i][i] = 1.0;
  matrix.matrix[1][3] = y;
  matrix.matrix[2][3] = z;
  ChangedGeomData change;
  change.SetChange(bits);
  change.SetTransform(matrix);
  return change;
}

// The wire's vertex at the point, 0 when none.
int32_t VertexAt(LXUtils& lx, int wire, double x, double y, double z) {
  for (int32_t vertex : fx::Vertices(wire)) {
    Vec p;
    if (lx.VertexAskPositionChecked(vertex, p) &&
        std::fabs(p.x - x) + std::fabs(p.y - y) + std::fabs(p.z - z) < 1e-9)
      return vertex;
  }
  return 0;
}

// The wire's edge ending at the vertex, 0 when none.
int32_t EdgeAt(LXUtils& lx, int wire, int32_t vertex) {
  for (int32_t edge : fx::Edges(wire)) {
    std::vector<int32_t> ends;
    lx.EdgeAskVertices(edge, ends);
    for (int32_t end : ends)
      if (end == vertex) return edge;
  }
  return 0;
}

class WireframeEdgeChangerTest : public modeltest::SessionTest {
 public:
  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_TRUE(m_session->CreateUpdateManager());
  }
  ConfigureConnectionArray m_connections;
  SolutionChangeData m_solution;
};

TEST_F(WireframeEdgeChangerTest, EdgesBecomeTransformsAndVerticesKeepTheirTransforms) {
  // The L wire runs (0,0,0)-(10,0,0)-(10,5,0)-(10,5,3).
  const int wire = fx::LWire();
  LXUtils& lx = m_session->GetLXUtils();
  const int32_t start = VertexAt(lx, wire, 0, 0, 0);
  const int32_t corner = VertexAt(lx, wire, 10, 0, 0);
  const int32_t tip = VertexAt(lx, wire, 10, 5, 3);
  const int32_t first = EdgeAt(lx, wire, start);
  const int32_t last = EdgeAt(lx, wire, tip);
  ASSERT_TRUE(start != 0 && corner != 0 && tip != 0 && first != 0 && last != 0);

  EntityChanges changes;
  changes.AddOrUpdateEntityChange(ZEMBody(wire), first, Change(ChangedGeomData::kTransform, 5));
  // On a changed edge, a vertex without change bits still hands its transform on.
  changes.AddOrUpdateEntityChange(ZEMBody(wire), start, Change(0, 5));
  // A changed vertex whose edges do not change gets one of its edges touched.
  changes.AddOrUpdateEntityChange(ZEMBody(wire), tip, Change(ChangedGeomData::kTransform, 2));

  for (bool record : {false, true}) {
    SCOPED_TRACE(record ? "recording" : "not recording");
    WireframeEdgeChanger changer(m_session, record, &m_solution, m_connections);
    std::vector<KWMFaceChangeData*> operations;
    EXPECT_EQ(changer.TestGetEdgeOperations(first, operations), 0) << "before the set-up";
    ASSERT_TRUE(changer.Setup(changes, nullptr, m_session->GetUpdateManager(), nullptr));
    ASSERT_EQ(changer.TestGetEdgeOperations(first, operations), 1);
    EXPECT_EQ(operations[0]->GetKind(), KWMFaceChangeKindTransform);
    EXPECT_EQ(operations[0]->GetEntityChange().transformed, record);
    ASSERT_EQ(changer.TestGetEdgeOperations(last, operations), 1) << "touched for the tip";
    EXPECT_NE(operations[0]->GetKind(), KWMFaceChangeKindTransform);
    Xform transform;
    EXPECT_TRUE(changer.TestGetVertexTransform(start, transform));
    EXPECT_TRUE(changer.TestGetVertexTransform(tip, transform));
    EXPECT_FALSE(changer.TestGetVertexTransform(corner, transform)) << "not in the changes";

    // A preview submits nothing and leaves the caller's code.
    m_session->SetPreviewMode(ZEM::PreviewModeAlways);
    ZEM::ResultType result = ZEM::ResultType(77);
    EXPECT_TRUE(changer.CallEdgeChange(result));
    EXPECT_EQ(result, ZEM::ResultType(77));
    m_session->SetPreviewMode(ZEM::PreviewModeOff);
    EXPECT_TRUE(kwmtest::Valid(wire));
    EXPECT_EQ(VertexAt(lx, wire, 10, 5, 3), tip) << "the wire did not move";
  }
}

// The solved move of one edge reaches the wire: the edge's free end moves with it and the corner
// goes to where the moved line meets the kept neighbour.
TEST_F(WireframeEdgeChangerTest, TheSolvedMoveOfAnEdgeReachesTheWire) {
  const int wire = fx::LWire();
  LXUtils& lx = m_session->GetLXUtils();
  const int32_t start = VertexAt(lx, wire, 0, 0, 0);
  const int32_t corner = VertexAt(lx, wire, 10, 0, 0);
  const int32_t first = EdgeAt(lx, wire, start);
  ASSERT_TRUE(start != 0 && corner != 0 && first != 0);
  EntityChanges changes;
  changes.AddOrUpdateEntityChange(ZEMBody(wire), first, Change(ChangedGeomData::kTransform, 0, -2));
  WireframeEdgeChanger changer(m_session, false, &m_solution, m_connections);
  ASSERT_TRUE(changer.Setup(changes, nullptr, m_session->GetUpdateManager(), nullptr));
  ZEM::ResultType result = ZEM::ResultType(77);
  EXPECT_TRUE(changer.CallEdgeChange(result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(wire));
  EXPECT_EQ(VertexAt(lx, wire, 0, -2, 0), start);
  EXPECT_EQ(VertexAt(lx, wire, 10, -2, 0), corner);
  EXPECT_NE(VertexAt(lx, wire, 10, 5, 0), 0) << "the kept edge's far end stays";
  EXPECT_NE(VertexAt(lx, wire, 10, 5, 3), 0);
  EXPECT_EQ(fx::Edges(wire).size(), 3u);
  LX_ENTITY_delete(1, &wire);
}

}  // namespace
