// The general-corner step of gathering the solved changes on the labelled box corner's mitred
// corner (one level: flange A's mitre against flange B's, both bent up from the base plate):
// a level whose faces and plates did not move is left alone, near faces on layer sides that do
// not match the level's representatives refuse with 139, and a corner without its level lists
// is skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "BoxCornerFlangeTest.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Corner.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

class GeneralCornerPostSolve : public ManagerSessionTest {
 protected:
  void SetUp() override {
    ManagerSessionTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    ASSERT_NE(m_box.body, 0);
    m_session->EntitySeen(m_box.body);
    m_corner = MakeMitreCorner(m_session, m_box);
    ASSERT_NE(m_corner, nullptr);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    NewManager();
    ASSERT_EQ(m_manager->GetGeneralCornerMap().count(m_corner), 1u) << "a general corner";
    ASSERT_EQ(m_manager->GetGeneralCornerMap()[m_corner], 1);
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_box.body));
    const double volume = kwmtest::BoxCornerVolume();
    EXPECT_NEAR(kwmtest::Volume(m_box.body), volume, 1e-6 * volume);
    m_manager.reset();
    LXUtils().EntityDelete(m_box.body);
    ManagerSessionTest::TearDown();
  }
  bool Run(ZEM::ResultType& result) {
    m_update->TestCopySheetMetalData(m_manager.get());
    result = ZEM::ResultTypeFailure;
    return m_update->TestCornerGetTransforms({}, m_faces, m_changes, result);
  }

  kwmtest::LabelledBoxCorner m_box;
  Corner* m_corner = nullptr;
  UpdateManager* m_update = nullptr;
  EntityChanges m_changes;
  std::set<int32_t> m_faces;
};

// Neither edited nor in the solver, with nothing of the level changed: no thickness-face change.
TEST_F(GeneralCornerPostSolve, AnUnmovedLevelIsLeftAlone) {
  ZEM::ResultType result;
  EXPECT_TRUE(Run(result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(m_changes.GetBodies().empty());
  EXPECT_TRUE(m_faces.empty());
}

// The representative of plate A swapped to A's other layer face: the level's near faces no longer
// lie on matching sides, and the walk stops with 139.
TEST_F(GeneralCornerPostSolve, NearFacesOnMismatchedLayerSidesRefuse) {
  auto& representatives = m_manager->GetGeneralCornerRowRepresentatives()[{m_corner, 0}];
  const int32_t a = representatives.first;
  ASSERT_TRUE(a == m_box.f.aInner || a == m_box.f.aOuter) << a;
  representatives.first = a == m_box.f.aInner ? m_box.f.aOuter : m_box.f.aInner;
  ZEM::ResultType result;
  EXPECT_FALSE(Run(result));
  EXPECT_EQ(result, ZEM::ResultTypeCornerNotFitting);
  EXPECT_TRUE(m_changes.GetBodies().empty());
}

// Without the level-1 lists the corner is done before its first level.
TEST_F(GeneralCornerPostSolve, ACornerWithoutItsLevelListsChangesNothing) {
  m_manager->GetCornerLabelFaces().erase({m_corner, -1});
  // Sides that would refuse, were the level walked.
  auto& representatives = m_manager->GetGeneralCornerRowRepresentatives()[{m_corner, 0}];
  representatives.first =
      representatives.first == m_box.f.aInner ? m_box.f.aOuter : m_box.f.aInner;
  ZEM::ResultType result;
  EXPECT_TRUE(Run(result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(m_changes.GetBodies().empty());
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// A changed near face: both mitres get their target planes, mirror images in the level's
// symmetry plane x = y (the plane between the two inner layers, through their meeting line).
TEST_F(GeneralCornerPostSolve, AChangedLevelPlacesBothSidesSymmetrically) {
  m_corner->SetGapSize(1.0 / std::sqrt(2.0));
  const ZEMBody body(m_box.body);
  m_changes.AddOrUpdateEntityChange(body, m_box.f.aInner, UpdateManager::RigidTransformChange({}));
  ZEM::ResultType result;
  EXPECT_TRUE(Run(result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ChangedGeomData a, b;
  ASSERT_TRUE(m_changes.EntityHasAChange(body, m_box.f.aMitre, &a));
  ASSERT_TRUE(m_changes.EntityHasAChange(body, m_box.f.bMitre, &b));
  EXPECT_EQ(m_faces, (std::set<int32_t>{m_box.f.aMitre, m_box.f.bMitre}));
  for (const ChangedGeomData* change : {&a, &b}) EXPECT_EQ(change->GetReplacementKind(), 1);
  auto mirrored = [](const Vec& v) { return Vec(v.y, v.x, v.z); };
  EXPECT_LT(Vec::DistanceTo(mirrored(a.GetNewDir()), b.GetNewDir()), 1e-9);
  // The same offset along each side's normal.
  EXPECT_NEAR(Vec::Dot(a.GetNewPos(), a.GetNewDir()), Vec::Dot(b.GetNewPos(), b.GetNewDir()),
              1e-9);
}

}  // namespace
}  // namespace modeltest
