// The look-ups of the contour-flange bends between rows, on the rimmed box corner: a flange of two
// columns (A, B) and two rows (the uprights and the returns) on the shared base plate, with a
// corner of two levels between the columns' mitres. The near layer faces of the master column,
// the corners at the ends of a row bend, a face's plane without a solve, and the bends the
// positioning leaves alone. The model is checked unchanged at the end.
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
