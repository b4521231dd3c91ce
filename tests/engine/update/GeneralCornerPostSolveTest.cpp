// The general-corner step of gathering the solved changes on the labelled box corner's mitred
// corner (one level: flange A's mitre against flange B's, both bent up from the base plate):
// a level whose faces and plates did not move is left alone, near faces on layer sides that do
// not match the level's representatives refuse with 139, and a corner without its level lists
// is skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "BoxCornerFlangeTest.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Corner.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "foundation/Xform.h"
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

namespace modeltest {
namespace {

// The level's layer faces ordered near to far: with the bend axes turned round the level normal
// the same way (A's along x, B's along -y, the level normal z), each plate's near face is its
// inner layer, the one facing into the corner; an axis turned the other way, or a layer face's
// plane turned over by the changes, swaps that plate's pair alone; no layer face is parallel to
// the level normal.
TEST_F(GeneralCornerPostSolve, EachPlatesNearFaceIsTheLayerFacingIntoTheCorner) {
  const int32_t plates[2] = {m_box.a, m_box.b};
  const Dir up(0, 0, 1);
  const std::pair<int32_t, int32_t> inner[2] = {{m_box.f.aInner, m_box.f.aOuter},
                                                {m_box.f.bInner, m_box.f.bOuter}};
  const std::pair<int32_t, int32_t> swappedA[2] = {{m_box.f.aOuter, m_box.f.aInner},
                                                   {m_box.f.bInner, m_box.f.bOuter}};
  Xform halfTurn;
  Xform::SetRotationAngle(halfTurn, Vec(0, 0, 1), std::numbers::pi);
  EntityChanges turned;
  turned.AddOrUpdateEntityChange(ZEMBody(m_box.body), m_box.f.aInner,
                                 UpdateManager::RigidTransformChange(halfTurn));
  turned.AddOrUpdateEntityChange(ZEMBody(m_box.body), m_box.f.aOuter,
                                 UpdateManager::RigidTransformChange(halfTurn));
  struct Row {
    const char* name;
    Dir axisA;
    EntityChanges* changes;
    const std::pair<int32_t, int32_t>* expected;
  } rows[] = {
      {"axes turned alike", Dir(1, 0, 0), &m_changes, inner},
      {"A's axis reversed", Dir(-1, 0, 0), &m_changes, swappedA},
      {"A's layers turned over", Dir(1, 0, 0), &turned, swappedA},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Dir axes[2] = {row.axisA, Dir(0, -1, 0)};
    std::pair<int32_t, int32_t> nearFar[2] = {{0, 0}, {0, 0}};
    bool parallel[2] = {true, true};
    m_update->TestDetermineNearFarSideFacesForGeneralCornerLevel(m_corner, plates, up, axes,
                                                                 *row.changes, nearFar, parallel);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(nearFar[k], row.expected[k]) << "plate " << k;
      EXPECT_FALSE(parallel[k]) << "plate " << k;
    }
  }
}

}  // namespace
}  // namespace modeltest
