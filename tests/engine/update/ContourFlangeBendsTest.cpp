// The look-ups of the contour-flange bends between rows, on the rimmed box corner: a flange of two
// columns (A, B) and two rows (the uprights and the returns) on the shared base plate, with a
// corner of two levels between the columns' mitres. The near layer faces of the master column,
// the corners at the ends of a row bend, a face's plane without a solve, and the bends the
// positioning leaves alone. On the rimmed tray, a closed flange of four columns, the corners at
// both ends of every upper bend round the loop. The model is checked unchanged at the end.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <set>
#include <vector>

#include "../configure/manager1/ManagerSessionTest.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "RimmedFlangeTest.h"
#include "UpdateTestSupport.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

constexpr double kTol = 1e-9;

// The host's alternates: every entity is its own, except those it no longer has.
std::set<int> g_withoutAlternates;
void Alternates(ZEM::Array<int>& entities, int, ZEM::Array<ZEM::Array<int>>& out) {
  for (int i = 0; i < entities.GetSize(); ++i) {
    ZEM::Array<int> own;
    if (g_withoutAlternates.count(entities[i]) == 0) own.Add(entities[i]);
    out.Add(own);
  }
}

using updatetest::Moved;

class RimmedFlange : public RimmedFlangeTest {
 protected:
  void TearDown() override {
    g_withoutAlternates.clear();
    RimmedFlangeTest::TearDown();
  }
};

// One near layer face per row of the master column: here the inner layers, on the side the
// bends turn to. Before the solve and after it without changes they are the same faces; a row
// face moved past its other layer makes that other layer the near one after the solve.
TEST_F(RimmedFlange, TheMasterColumnsNearLayersOnePerRowBeforeAndAfter) {
  const kwmtest::RimmedBoxCornerFaces& f = m_corner.f;
  EntityChanges none;
  std::vector<int32_t> before{99}, after{99};
  m_update->DetermineContourFlangeMasterColumnPlateNearSide(m_flange, none, m_body, before, after);
  EXPECT_EQ(before, (std::vector<int32_t>{f.aInner, f.aRimInner}));
  EXPECT_EQ(after, before);

  // The return's row face lifted from z = 28 to z = 33, above its other layer at z = 30.
  EntityChanges lifted;
  lifted.AddOrUpdateEntityChange(m_body, f.aRimInner, Moved(0, 0, 5));
  std::vector<int32_t> liftedBefore, liftedAfter;
  m_update->DetermineContourFlangeMasterColumnPlateNearSide(m_flange, lifted, m_body, liftedBefore,
                                                            liftedAfter);
  EXPECT_EQ(liftedBefore, before);
  EXPECT_EQ(liftedAfter, (std::vector<int32_t>{f.aInner, f.aRimOuter}));
}

// The corner at the ends of each column's upper bend, found through the mitres the bend stands
// on: towards the next column for column 0, towards the previous one for column 1 (the flange is
// open, so neither has a corner on its other end, which keeps what it held). A bend standing on
// no corner face finds nothing.
TEST_F(RimmedFlange, ARowBendsCornersAreOrderedByTheColumnTheyFace) {
  Corner* corner = MakeCorner();
  ASSERT_NE(corner, nullptr);
  CopySheetMetalData();
  Corner* const held = reinterpret_cast<Corner*>(&m_corner);
  struct Case {
    const char* name;
    int column;
    int32_t bend;
    Corner* expected[2];
  };
  for (const Case& c : {Case{"column 0", 0, m_corner.bendARim, {held, corner}},
                        Case{"column 1", 1, m_corner.bendBRim, {corner, held}},
                        Case{"a bend without corner faces", 0, m_corner.bendA, {held, held}}}) {
    Corner* corners[2] = {held, held};
    m_update->TestFindContourFlangeRowBendOrderedCorners(m_flange, 1, c.column, c.bend, corners);
    EXPECT_EQ(corners[0], c.expected[0]) << c.name;
    EXPECT_EQ(corners[1], c.expected[1]) << c.name;
  }
  corner->Destroy();
}

// Without a solve a face's plane is its own, with the normal pointing out of the material: the
// return's inner layer at z = 28 faces down.
TEST_F(RimmedFlange, WithoutASolveAFacesPlaneIsItsOwnFacingOut) {
  Vec point;
  Dir normal;
  m_update->TransformPlanarFaceBySolverGeometry(m_corner.f.aRimInner, m_corner.aRim, m_body, point,
                                                normal);
  EXPECT_NEAR(point.z, 28.0, kTol);
  EXPECT_LT(Vec::DistanceTo(normal, Vec(0, 0, -1)), kTol);
}

// The bends the positioning leaves to the solve, each leaving no change, no replacement curve
// and no vertex position: the bend onto the base (row 0), any bend of an open flange whose master
// bend stands, a bend the host no longer has, and a bend of an open flange whose master bend
// the host still has exactly once.
TEST_F(RimmedFlange, BendsTheSolveKeepsAreNotPositioned) {
  EntityChanges none;
  std::vector<int32_t> before, after;
  m_update->DetermineContourFlangeMasterColumnPlateNearSide(m_flange, none, m_body, before, after);
  UpdateManager::CornerGapCache gaps;
  struct Case {
    const char* name;
    int column, row;
    bool host;
    std::set<int> gone;
  };
  for (const Case& c : {Case{"row 0", 1, 0, false, {}},
                        Case{"open, master bend standing", 1, 1, false, {}},
                        Case{"master column itself", 0, 1, false, {}},
                        Case{"host without the bend", 1, 1, true, {m_corner.bendBRim}},
                        Case{"host with the master bend", 1, 1, true, {}}}) {
    ZEM::StaticData::SetGetAlternateEntitiesCallback(c.host ? &Alternates : nullptr);
    g_withoutAlternates = c.gone;
    EntityChanges changes;
    m_update->PositionContourFlangeBend(m_flange, c.column, c.row, changes, before, after, gaps);
    EXPECT_TRUE(changes.GetBodies().empty()) << c.name;
    EXPECT_TRUE(m_update->GetBendEdgeReplacementCurves().empty()) << c.name;
    EXPECT_TRUE(m_update->GetBendVertexReplacementPositions().empty()) << c.name;
  }
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// The rimmed tray as a closed flange of four columns (its walls, in order round the loop) and
// two rows (the uprights and the returns), with a corner of two levels between each pair of
// neighbouring walls: the uprights' mitres at level 1, the returns' at level 2.
class ClosedTrayFlange : public ManagerSessionTest {
 protected:
  void SetUp() override {
    ManagerSessionTest::SetUp();
    m_tray = kwmtest::LabelRimmedTray();
    ASSERT_NE(m_tray.body, 0);
    ASSERT_TRUE(kwmtest::Valid(m_tray.body));
    m_volume = kwmtest::RimmedTrayVolume();
    ASSERT_NEAR(kwmtest::Volume(m_tray.body), m_volume, 1e-6 * m_volume);
    m_session->EntitySeen(m_tray.body);
    ContourFlange::ReferenceGrid columns, tops;
    for (const kwmtest::RimmedTrayWallFaces& w : m_tray.f.wall) {
      columns.push_back({Ref(w.inner), Ref(w.rimInner)});
      tops.push_back({Ref(w.rimEnd)});
    }
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    m_flange = ContourFlange::Create(m_session, columns, tops, {Ref(m_tray.f.baseTop)}, false,
                                     &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_NE(m_flange, nullptr);
    ASSERT_FALSE(m_flange->GetIsOpen());
    for (int k = 0; k < 4; ++k) {
      const kwmtest::RimmedTrayWallFaces& w = m_tray.f.wall[k];
      const kwmtest::RimmedTrayWallFaces& next = m_tray.f.wall[(k + 1) % 4];
      Reference* base = Ref(m_tray.f.baseTop);
      m_corners[k] = Corner::Create(m_session, {{w.mitre[1]}, {w.rimMitre[1]}},
                                    {{next.mitre[0]}, {next.rimMitre[0]}}, base, base,
                                    ZEM::CornerTypeFixedGapSize, &result);
      ASSERT_NE(m_corners[k], nullptr) << k;
    }
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    NewManager();
    m_update->TestCopySheetMetalData(m_manager.get());
  }
  void TearDown() override {
    for (Corner* corner : m_corners)
      if (corner != nullptr) corner->Destroy();
    EXPECT_TRUE(kwmtest::Valid(m_tray.body));
    EXPECT_NEAR(kwmtest::Volume(m_tray.body), m_volume, 1e-9 * m_volume);
    m_manager.reset();
    LXUtils().EntityDelete(m_tray.body);
    ManagerSessionTest::TearDown();
  }
  Reference* Ref(int32_t face) { return Reference::TestCreate(m_session, face, nullptr); }

  kwmtest::LabelledRimmedTray m_tray;
  double m_volume = 0.0;
  ContourFlange* m_flange = nullptr;
  Corner* m_corners[4] = {};
  UpdateManager* m_update = nullptr;
};

// Round the closed loop every upper bend has a corner at each end, the first column's previous
// one being the last column's and the last column's next one the first column's.
TEST_F(ClosedTrayFlange, EveryUpperBendHasTheCornersOfBothItsNeighboursRoundTheLoop) {
  for (int c = 0; c < 4; ++c) {
    Corner* corners[2] = {nullptr, nullptr};
    m_update->TestFindContourFlangeRowBendOrderedCorners(m_flange, 1, c, m_tray.rimBend[c],
                                                         corners);
    EXPECT_EQ(corners[0], m_corners[(c + 3) % 4]) << "column " << c << ", towards the previous";
    EXPECT_EQ(corners[1], m_corners[c]) << "column " << c << ", towards the next";
  }
}

}  // namespace
}  // namespace modeltest
