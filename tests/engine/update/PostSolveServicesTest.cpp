// The questions the solution-applying code asks of the update manager after a solve, on a solid
// cylinder and on a block whose top face belongs to a rigid procedural feature.
#include <gtest/gtest.h>

#include <cmath>

#include "../model/base/ModelTestSupport.h"
#include "../toolkit/FeatureSupport.h"
#include "FaceChangeSupportTest.h"
#include "UpdateTestSupport.h"
#include "foundation/Xform.h"
#include "solver/apply/ChangedGeomData.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using updatetest::TransformChange;

Xform Moved(double x, double y, double z) {
  Xform transform;
  transform.t[0] = x;
  transform.t[1] = y;
  transform.t[2] = z;
  return transform;
}

Xform TurnedAboutZ(double angle) {
  Xform transform;
  Xform::SetRotationAngle(transform, Vec(0, 0, 1), angle);
  return transform;
}

using PostSolveServicesTest = modeltest::ReferenceSessionTest;

TEST_F(PostSolveServicesTest, ATransformIsWithinSymmetryWhenTheGeometryMapsOntoItself) {
  const LX_TAG_t cylinder = fx::SolidCylinder(2, 5);
  const LX_TAG_t side = fx::FaceOfClass(cylinder, LX_CLASS_cyl);
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const LX_TAG_t top = kwmtest::FaceNear(block, 50, 30, 40);
  ASSERT_NE(side, 0);
  ASSERT_NE(top, 0);
  struct Row {
    const char* what;
    LX_TAG_t entity;
    ChangedGeomData change;
    bool within;
  } rows[] = {
      {"cylinder turned about its axis", side, TransformChange(TurnedAboutZ(0.7)), true},
      {"cylinder slid along its axis", side, TransformChange(Moved(0, 0, 3)), true},
      {"cylinder turned and grown", side, TransformChange(TurnedAboutZ(0.7), 1.0), false},
      {"cylinder moved sideways", side, TransformChange(Moved(1, 0, 0)), false},
      {"plane slid in itself", top, TransformChange(Moved(20, -5, 0)), true},
      {"plane lifted", top, TransformChange(Moved(0, 0, 10)), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(UpdateManager::IsTransformWithinSymmetry(row.entity, row.change), row.within);
  }
}

// The top face belongs to a rigid feature whose representative face is the top itself.
TEST_F(PostSolveServicesTest, AFaceOfAPureConfiguredRigidFeatureTakesItsRepresentativesChange) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const LX_TAG_t top = kwmtest::FaceNear(block, 50, 30, 40);
  const LX_TAG_t bottom = kwmtest::FaceNear(block, 50, 30, 0);
  const int feature = toolkittest::MakeFeature({top}, {1}, 0, 7, 50521);
  ASSERT_NE(feature, 0);
  ASSERT_TRUE(m_session->CreateUpdateManager());
  UpdateManager* update = m_session->GetUpdateManager();

  int32_t found = -1;
  Xform transform = Moved(1, 2, 3);
  EXPECT_FALSE(update->IsFaceInPureConfiguredRPF(top, found, transform)) << "not configured";
  EXPECT_TRUE(Xform::IsIdentity(transform));

  update->TestSetPureConfiguredRPFRepresentativeFace(feature, top);
  EXPECT_TRUE(update->IsFaceInPureConfiguredRPF(top, found, transform)) << "no solved change";
  EXPECT_EQ(found, feature);
  EXPECT_TRUE(Xform::IsIdentity(transform));

  update->TestAddChangedGeomData(top, TransformChange(Moved(0, 0, 10)));
  ASSERT_NE(update->FindChangedGeomData(top), nullptr);
  EXPECT_EQ(update->FindChangedGeomData(bottom), nullptr);
  found = 0;
  EXPECT_TRUE(update->IsFaceInPureConfiguredRPF(top, found, transform));
  EXPECT_EQ(found, feature);
  EXPECT_TRUE(Xform::IsEqual(transform, Moved(0, 0, 10)));

  EXPECT_FALSE(update->IsFaceInPureConfiguredRPF(bottom, found, transform)) << "no feature";
  std::vector<int32_t> edges;
  m_lx.FaceAskEdges(top, edges);
  ASSERT_FALSE(edges.empty());
  EXPECT_FALSE(update->IsFaceInPureConfiguredRPF(edges.front(), found, transform)) << "no face";
}

// Without a solver there is no bendless connector to give lines, and with no wrap cuts every
// wrap-cut relation holds.
TEST_F(PostSolveServicesTest, NothingToReplaceOrCheckWithoutASolverOrWrapCuts) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const LX_TAG_t top = kwmtest::FaceNear(block, 50, 30, 40);
  ASSERT_TRUE(m_session->CreateUpdateManager());
  UpdateManager* update = m_session->GetUpdateManager();
  std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> replacements;
  update->MakeThicknessFaceEdgeReplacementsForBendlessConnector(
      ZEMBody(block), 1, {{top, TransformChange(Moved(0, 0, 5))}}, replacements);
  EXPECT_TRUE(replacements.empty());
  EXPECT_TRUE(update->SheetMetalWrapCutRelationsSatisfied(false));
  EXPECT_TRUE(update->SheetMetalWrapCutRelationsSatisfied(true));
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 40, 1e-6);
}

}  // namespace
