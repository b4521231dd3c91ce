// A drag of an end of a profile's b-curve under the second configure algorithm, through the whole
// update: the curve is height-locked, configured and solved, and the post-solve hands its solved
// ends to the face change as the profile edge's new curve.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <vector>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureOptions.h"
#include "edits/Model.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Profile.h"
#include "kernel/LXUtils.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class HeightLockedBcurveUpdate : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_wire = fx::HookWire();
    ASSERT_NE(m_wire, 0);
    m_session->BodySeen(ZEMBody(m_wire));
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    m_profile = Profile::Create(m_session, {ZEMBody(m_wire)}, Vec(0, 0, 0), Dir::ZAxis(),
                                Dir::XAxis(), &result);
    ASSERT_NE(m_profile, nullptr) << result;
    for (LX_TAG_t edge : fx::Edges(m_wire))
      if (m_lx.EntityAskGeometryClass(edge) == LX_CLASS_bcurve) m_edge = edge;
    ASSERT_NE(m_edge, 0);
    for (LX_TAG_t vertex : fx::Vertices(m_wire))
      if (Vec::IsCoincident(m_lx.VertexAskPosition(vertex), Vec(2, 0, 0))) m_end = vertex;
    ASSERT_NE(m_end, 0);
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
    m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
        ZEM::GeometricFindAlgorithmNone);
  }
  void TearDown() override {
    Model::ResetStaticData();
    m_lx.EntityDelete(m_wire);
    ReferenceSessionTest::TearDown();
  }

  LX_TAG_t m_wire = 0;
  Profile* m_profile = nullptr;
  int32_t m_edge = 0;
  int32_t m_end = 0;
};

// What the face changers of the update were handed for the profile: each new curve a control
// entry gives a profile edge, by its first and last control points.
struct NewProfileCurve {
  int32_t edge = 0;
  Vec first, last;
};
std::vector<NewProfileCurve> g_newCurves;
void RecordNewProfileCurves(FaceChanger* fc) {
  LXUtils lx;
  for (const KWMFaceChangeData* operation : fc->GetOperations())
    for (const FaceControlEntry& entry : operation->GetControlEntries()) {
      std::vector<Vec> polygon;
      if (entry.entities.empty() || entry.argument == 0 ||
          !lx.BcurveDescribe(entry.argument, nullptr, nullptr, &polygon, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr) ||
          polygon.empty())
        continue;
      g_newCurves.push_back({entry.entities.front(), polygon.front(), polygon.back()});
    }
}

// B dragged down its line by 0.5: the configure height-locks the b-curve, the solve moves its end
// control points (the open end A goes with the chord), the post-solve hands the face change a
// new profile curve in the profile's plane ending at B's new place, and the swept sheet's change
// comes back as the wire reshaped.
TEST_F(HeightLockedBcurveUpdate, ADraggedEndReshapesTheCurveBetweenItsEnds) {
  ASSERT_TRUE(m_session->TestAddSelectedReference(Reference::TestCreate(m_session, m_end, nullptr)));
  double point[3] = {2, 0, 0}, along[3] = {0, -1, 0};
  ASSERT_EQ(m_session->OperationSetDragLinear(point, along, point), 0);
  ASSERT_TRUE(m_session->CreateUpdateManager());
  UpdateManager* update = m_session->GetUpdateManager();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(update->Initialise(m_session->GetOperationsManager(), result)) << result;
  ASSERT_EQ(update->Start(), ZEM::ResultTypeSuccess);
  double to[3] = {2, -0.5, 0};
  ASSERT_EQ(m_session->OperationStepDragLinear(to), ZEM::ResultTypeSuccess);
  g_newCurves.clear();
  UpdateManager::SetDebugFaceChangerCallback(&RecordNewProfileCurves);
  const ZEM::UpdateStatus status = update->DoSolverOperationAndUpdateModel(
      m_session->GetOperationsManager(), true, nullptr, nullptr, result);
  UpdateManager::SetDebugFaceChangerCallback(nullptr);

  std::vector<int32_t> locked;
  update->GetSolver()->GetHeightLockedBcurveEdges(locked);
  EXPECT_EQ(locked, std::vector<int32_t>{m_edge});
  ASSERT_EQ(g_newCurves.size(), 1u);
  EXPECT_EQ(g_newCurves[0].edge, m_edge);
  EXPECT_NEAR(g_newCurves[0].first.z, 0.0, 1e-9) << "in the profile's plane";
  EXPECT_LT(Vec::DistanceTo(g_newCurves[0].last, Vec(2, -0.5, 0)), 1e-9);

  // The update completes: the wire again, valid, B where it was dragged, the profile edge on
  // the curve handed over and the line shortened from its fixed end.
  EXPECT_EQ(status, ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(m_wire));
  EXPECT_EQ(ZEMBody(m_wire).GetType(), LX_BODY_type_wire_c);
  EXPECT_LT(Vec::DistanceTo(m_lx.VertexAskPosition(m_end), Vec(2, -0.5, 0)), 1e-9);
  std::vector<Vec> polygon;
  ASSERT_TRUE(m_lx.BcurveDescribe(m_lx.TopolAskGeometry(m_edge), nullptr, nullptr, &polygon,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  ASSERT_EQ(polygon.size(), 3u);
  EXPECT_LT(Vec::DistanceTo(polygon.front(), g_newCurves[0].first), 1e-9);
  EXPECT_LT(Vec::DistanceTo(polygon.back(), Vec(2, -0.5, 0)), 1e-9);
  for (const Vec& point : polygon) EXPECT_NEAR(point.z, 0.0, 1e-9);
  EXPECT_GT(polygon[1].y, polygon.back().y + 0.5) << "still bulging up";
  for (int32_t edge : fx::Edges(m_wire)) {
    if (edge == m_edge) continue;
    std::vector<int32_t> ends;
    m_lx.EdgeAskVertices(edge, ends);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(Vec::DistanceTo(m_lx.VertexAskPosition(ends[0]), m_lx.VertexAskPosition(ends[1])),
                1.5, 1e-9);
  }
  EXPECT_EQ(fx::Vertices(m_wire).size(), 3u);
  EXPECT_EQ(fx::Edges(m_wire).size(), 2u);
}

}  // namespace
}  // namespace modeltest
