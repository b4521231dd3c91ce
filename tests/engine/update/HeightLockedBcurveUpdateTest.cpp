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

// An open wire in z = 0: the b-curve from A (0, 0) to B (2, 0) bulging up through (1, 1), then
// the line from B down to C (2, -2); 0 when the kernel refuses it.
LX_TAG_t HookWire() {
  LX_TAG_t curves[2] = {fx::QuadraticBcurve(fx::Vec(0, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 0, 0)), 0};
  LX_LINE_sf_t down{{fx::Vec(2, 0, 0), fx::Vec(0, -1, 0)}};
  if (curves[0] == 0 || LX_LINE_create(&down, &curves[1]) != 0) return 0;
  LX_INTERVAL_t intervals[2] = {{{0, 1}}, {{0, 2}}};
  LX_CURVE_make_wire_body_o_t options;
  LX_TAG_t body = 0;
  if (LX_CURVE_make_wire_body_2(2, curves, intervals, &options, &body, nullptr, nullptr, nullptr) !=
      0)
    body = 0;
  LX_ENTITY_delete(2, curves);
  return body;
}

class HeightLockedBcurveUpdate : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_wire = HookWire();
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
// control points (the open end A goes with the chord), and the post-solve hands the face change
// a new profile curve in the profile's plane ending at B's new place. The wire comes out valid, with B moved, or as it was when the change
// is refused.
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

  EXPECT_TRUE(kwmtest::Valid(m_wire));
  const Vec end = m_lx.VertexAskPosition(m_end);
  if (status == ZEM::UpdateStatusModelChanged) {
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_LT(Vec::DistanceTo(end, Vec(2, -0.5, 0)), 1e-9);
  } else {
    EXPECT_NE(result, ZEM::ResultTypeSuccess);
    EXPECT_LT(Vec::DistanceTo(end, Vec(2, 0, 0)), 1e-9) << "a refused change leaves the wire";
  }
  EXPECT_EQ(fx::Edges(m_wire).size(), 2u);
}

}  // namespace
}  // namespace modeltest
