// The post-solve steps for bodies moved whole and for free geometry: what they record, and
// that a preview moves nothing.
#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/apply/PostSolveApplication.h"
#include "solver/apply/SolutionChangeData.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

LX_TRANSF_sf_s Translation(double x, double y, double z) {
  LX_TRANSF_sf_s matrix{};
  for (int i = 0; i < 4; ++i) matrix.matrix[i][i] = 1.0;
  matrix.matrix[0][3] = x;
  matrix.matrix[1][3] = y;
  matrix.matrix[2][3] = z;
  return matrix;
}

ChangedGeomData Moved(double x, double y, double z) {
  ChangedGeomData change;
  change.SetChange(ChangedGeomData::kTransform);
  change.SetTransform(Translation(x, y, z));
  return change;
}

class PostSolveApplicationTest : public modeltest::SessionTest {
 public:
  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_TRUE(m_session->CreateUpdateManager());
  }
  UpdateManager* Manager() const { return m_session->GetUpdateManager(); }
  SolutionChangeData m_solution;
};

TEST_F(PostSolveApplicationTest, EmptyPassesSucceedAndRecordNothing) {
  std::map<int32_t, ChangedGeomData> none;
  EXPECT_TRUE(ApplyBodyTransforms(Manager(), m_session, {}, m_solution));
  EXPECT_TRUE(TransformVirtualGeom(Manager(), m_session, none, m_solution));
  EXPECT_TRUE(ReplaceMergedReferenceGeometry(Manager(), m_session, {}));
  EXPECT_TRUE(m_solution.IsEmpty());
  EXPECT_FALSE(RecordsSolutionChanges(m_session));
  m_session->SetSolutionDataMode(ZEM::SolutionDataModeOn);
  EXPECT_TRUE(RecordsSolutionChanges(m_session));
}

TEST_F(PostSolveApplicationTest, TheTopFaceSolvedUpByTenMovesThroughTheFaceStep) {
  m_session->SetSolutionDataMode(ZEM::SolutionDataModeOn);
  const int block = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  ASSERT_NE(top, 0);
  EntityChanges changes;
  changes.AddOrUpdateEntityChange(ZEMBody(block), top, Moved(0, 0, 10));
  // A head entity the configure represented by the top face follows the top's transform.
  const int32_t head = 7001;
  Manager()->GetConfigureConnections().GetRepresentativeFaces()[head] = top;
  std::map<int32_t, ChangedGeomData> freeGeometry;
  ZEM::ResultType result = ZEM::ResultType(0);
  ASSERT_TRUE(ApplyFaceTransforms(Manager(), m_session, m_session->GetOperationsManager(),
                                  changes, m_solution, result, &freeGeometry));
  EXPECT_EQ(result, ZEM::ResultType(0));
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 50), top) << "the top face keeps its tag";
  EXPECT_EQ(Manager()->GetChangedGeomDataMap().count(top), 1u) << "the change applied is kept";
  EXPECT_TRUE(Manager()->GetRemovedFeatures().empty());
  double matrix[4][4] = {};
  ASSERT_TRUE(m_solution.IsEntityTransformed(top, matrix));
  EXPECT_DOUBLE_EQ(matrix[2][3], 10.0);
  ASSERT_EQ(freeGeometry.count(head), 1u);
  EXPECT_DOUBLE_EQ(freeGeometry.at(head).GetTransform().matrix[2][3], 10.0);
  Manager()->GetConfigureConnections().ClearRepresentativeFaces();

  // Down by 50 the top passes the bottom: the toolkit refuses, the step fails and the block
  // stays as it was.
  EntityChanges through;
  through.AddOrUpdateEntityChange(ZEMBody(block), top, Moved(0, 0, -60));
  EXPECT_FALSE(ApplyFaceTransforms(Manager(), m_session, m_session->GetOperationsManager(),
                                   through, m_solution, result, nullptr));
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 50), top);

  // No change: no group, no face changer, success; the map of applied changes is emptied.
  EntityChanges none;
  EXPECT_TRUE(ApplyFaceTransforms(Manager(), m_session, m_session->GetOperationsManager(), none,
                                  m_solution, result, nullptr));
  EXPECT_TRUE(Manager()->GetChangedGeomDataMap().empty());
}

// A rigid toolkit feature over one face.
int RigidFeatureOn(int face, int identifier) {
  KWM_TOPOL_make_feat_o_s options{4, 0, 0, nullptr, nullptr, 0, KWM_feat_rigid_c, 0, nullptr,
                                  nullptr};
  const int label = 1;
  int feature = 0;
  EXPECT_EQ(KWM_TOPOL_make_feat(1, &face, &label, 1, identifier, &options, &feature), 0);
  return feature;
}

TEST_F(PostSolveApplicationTest, RigidFeaturesOnOrBesideAChangedFaceAreTouched) {
  const int block = fx::Block(100, 60, 40);
  const int other = fx::Block(10, 10, 10, fx::Vec(200, 0, 0));
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  const int side = kwmtest::FaceNear(block, 50, 0, 20);
  const int bottom = kwmtest::FaceNear(block, 50, 30, 0);
  const int onTop = RigidFeatureOn(top, 11);
  const int beside = RigidFeatureOn(side, 12);
  const int below = RigidFeatureOn(bottom, 13);
  const int elsewhere = RigidFeatureOn(kwmtest::FaceNear(other, 205, 5, 10), 14);
  ASSERT_TRUE(onTop != 0 && beside != 0 && below != 0 && elsewhere != 0);
  std::set<int32_t> touched;
  CollectAffectedRigidFeatures(Manager(), {onTop, beside, below, elsewhere}, {ZEMBody(block)},
                               touched, {top});
  EXPECT_EQ(touched, (std::set<int32_t>{onTop, beside}));
}

TEST_F(PostSolveApplicationTest, PreviewRecordsTheChangesAndMovesNothing) {
  m_session->SetPreviewMode(ZEM::PreviewModeAlways);
  ASSERT_TRUE(RecordsSolutionChanges(m_session));
  const int block = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  EXPECT_TRUE(ApplyBodyTransforms(Manager(), m_session, {{ZEMBody(block), Translation(0, 0, 5)}},
                                  m_solution));
  double matrix[4][4] = {};
  ASSERT_TRUE(m_solution.IsEntityTransformed(top, matrix)) << "every face of the body";
  EXPECT_DOUBLE_EQ(matrix[2][3], 5.0);
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 40, 1e-6);
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 40), top);

  // A free cylinder moved and widened: both parts recorded, the surface left as it was.
  LXUtils& lx = m_session->GetLXUtils();
  const Vec origin(0, 0, 0);
  const Dir axis(0, 0, 1);
  const Dir reference(1, 0, 0);
  const int32_t cylinder = lx.CreateCylinder(&origin, &axis, 5.0, &reference, nullptr);
  ASSERT_NE(cylinder, 0);
  ChangedGeomData change;
  change.SetChange(ChangedGeomData::kTransform | ChangedGeomData::kRadius);
  change.SetTransform(Translation(1, 0, 0));
  change.SetRadius(2.0);
  std::map<int32_t, ChangedGeomData> changes{{cylinder, change}};
  // As in a stepped update: the two records of the entity add up.
  m_solution.SetAccumulate(true);
  EXPECT_TRUE(TransformVirtualGeom(Manager(), m_session, changes, m_solution));
  ASSERT_TRUE(m_solution.IsEntityTransformed(cylinder, matrix));
  EXPECT_DOUBLE_EQ(matrix[0][3], 1.0);
  double radius = 0.0;
  EXPECT_TRUE(m_solution.IsEntityMajorRadiusChanged(cylinder, &radius));
  double now = 0.0;
  Vec position;
  lx.GetAnalyticData(cylinder, nullptr, nullptr, &position, nullptr, &now, nullptr, nullptr,
                     nullptr, nullptr);
  EXPECT_DOUBLE_EQ(now, 5.0);
  EXPECT_DOUBLE_EQ(position.x, 0.0);
}

}  // namespace
