// The contour-flange step of gathering the solved changes on the labelled box corner, whose
// flange has column 0 on flange A (outward -y) and column 1 on flange B (outward -x), one row
// each, on the shared base plate: heal faces carried from the master column to the others, the
// rigid edits' heal faces, the plates' border faces, and the flanges the step leaves alone.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BoxCornerFlangeTest.h"
#include "UpdateTestSupport.h"
#include "foundation/Xform.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"

namespace modeltest {
namespace {

constexpr double kTol = 1e-9;

using updatetest::Moved;

class ContourFlangePostSolve : public BoxCornerFlangeTest {
 protected:
  void SetUp() override {
    BoxCornerFlangeTest::SetUp();
    m_body = m_flange->GetBody();
    ASSERT_EQ(m_body.GetTag(), m_corner.body);
  }
  void Configure(ZEM::ContourFlangeEditType type) {
    NewManager();
    m_manager->GetContourFlangeEditTypes()[m_flange] = type;
    m_update->TestCopySheetMetalData(m_manager.get());
  }
  // Stand-in heal faces at position 0 of the base plate, one per column: the bends' inner
  // cylinders.
  void FileHealFaces() {
    m_update->TestAddContourFlangePlateHealPlanePosition(
        m_corner.base, {m_corner.f.aBendInner, m_flange, {0, 0}});
    m_update->TestAddContourFlangePlateHealPlanePosition(
        m_corner.base, {m_corner.f.bBendInner, m_flange, {1, 0}});
  }
  bool ChangeOf(int32_t face, Vec& translation) {
    ChangedGeomData change;
    if (!m_changes.EntityHasAChange(m_body, face, &change)) return false;
    const Xform x = UpdateManager::TransformOfChange(change);
    EXPECT_TRUE(Xform::IsIdentityRotation(x, false)) << face;
    translation = Vec(x.t[0], x.t[1], x.t[2]);
    return true;
  }
  void ExpectMoved(int32_t face, const Vec& expected) {
    Vec translation;
    ASSERT_TRUE(ChangeOf(face, translation)) << face;
    EXPECT_LT(Vec::DistanceTo(translation, expected), kTol) << face;
    EXPECT_EQ(m_faces.count(face), 1u) << face;
  }

  ZEMBody m_body;
  EntityChanges m_changes;
  std::set<int32_t> m_faces;
};

// A's heal face moved out of A by 1: B's heal face moves out of B by 1, the column transform
// carrying the move as C T C^-1, not C^-1 T C (which would move it into B).
TEST_F(ContourFlangePostSolve, HealFacesOfOtherColumnsFollowTheMasterColumnThroughTheColumnTransform) {
  FileHealFaces();
  m_changes.AddOrUpdateEntityChange(m_body, m_corner.f.aBendInner, Moved(0, -1, 0));
  m_update->TestDeterminePostSolveContourFlangeHealFacesToTransform(m_flange, m_faces, m_changes,
                                                                    m_body);
  ExpectMoved(m_corner.f.bBendInner, Vec(-1, 0, 0));

  // A heal face already given its change keeps it.
  EntityChanges again;
  again.AddOrUpdateEntityChange(m_body, m_corner.f.aBendInner, Moved(0, -2, 0));
  m_update->TestDeterminePostSolveContourFlangeHealFacesToTransform(m_flange, m_faces, again,
                                                                    m_body);
  EXPECT_FALSE(again.EntityHasAChange(m_body, m_corner.f.bBendInner, nullptr));
}

// Without a changed master-column heal face nothing is carried.
TEST_F(ContourFlangePostSolve, AnUnchangedMasterHealFaceCarriesNothing) {
  FileHealFaces();
  m_changes.AddOrUpdateEntityChange(m_body, m_corner.f.aInner, Moved(0, -1, 0));
  m_update->TestDeterminePostSolveContourFlangeHealFacesToTransform(m_flange, m_faces, m_changes,
                                                                    m_body);
  EXPECT_FALSE(m_changes.EntityHasAChange(m_body, m_corner.f.bBendInner, nullptr));
  EXPECT_TRUE(m_faces.empty());
}

// The rigid edits: each column's heal faces follow the first layer face of its row-0 plate.
TEST_F(ContourFlangePostSolve, RigidEditHealFacesFollowTheirColumnsPlate) {
  Configure(ZEM::ContourFlangeEditType1);
  FileHealFaces();
  m_changes.AddOrUpdateEntityChange(m_body, m_corner.f.bInner, Moved(-3, 0, 0));
  m_update->TestContourFlangeGetTransforms({}, m_faces, m_changes);
  ExpectMoved(m_corner.f.bBendInner, Vec(-3, 0, 0));
  EXPECT_FALSE(m_changes.EntityHasAChange(m_body, m_corner.f.aBendInner, nullptr));
}

// The row face's move goes to the plate's border faces: through the corner handling in column
// 0, directly in the last column; a border plane the move keeps in place is handled without a
// change, and a face already handled is left as it is. With bends repositioned, row 0 (the bend
// onto the base) is never one to reposition.
TEST_F(ContourFlangePostSolve, BorderFacesTakeTheRowFacesMove) {
  const kwmtest::BoxCornerFaces& f = m_corner.f;
  m_session->SetPositionContourFlangeBends(true);
  struct Case {
    const char* name;
    int32_t rowFace, border;
    Vec move;
    bool handledBefore, changed;
  };
  for (const Case& c : {Case{"column 0 up", f.aInner, f.aTop, Vec(0, 0, 5), false, true},
                        Case{"last column up", f.bInner, f.bTop, Vec(0, 0, 5), false, true},
                        Case{"along its own plane", f.aInner, f.aTop, Vec(0, -1, 0), false, false},
                        Case{"already handled", f.aInner, f.aTop, Vec(0, 0, 5), true, false}}) {
    m_changes = EntityChanges();
    m_faces.clear();
    if (c.handledBefore) m_faces.insert(c.border);
    m_changes.AddOrUpdateEntityChange(m_body, c.rowFace, Moved(c.move.x, c.move.y, c.move.z));
    m_update->TestDeterminePostSolveContourFlangeThicknessFaceTransforms(m_flange, m_faces,
                                                                         m_changes, m_body);
    Vec translation;
    EXPECT_EQ(ChangeOf(c.border, translation), c.changed) << c.name;
    if (c.changed) { EXPECT_LT(Vec::DistanceTo(translation, c.move), kTol) << c.name; }
    EXPECT_EQ(m_faces.count(c.border), 1u) << c.name;
    // The other column's border stays.
    const int32_t other = c.border == f.aTop ? f.bTop : f.aTop;
    EXPECT_FALSE(m_changes.EntityHasAChange(m_body, other, nullptr)) << c.name;
  }
}

// The flanges the step leaves alone: a body moved as a whole, and a body without changes and
// without heal planes in the solver.
TEST_F(ContourFlangePostSolve, WholeBodyMovesAndUnchangedBodiesAreLeftAlone) {
  FileHealFaces();
  m_changes.AddOrUpdateEntityChange(m_body, m_corner.f.aInner, Moved(0, 0, 5));
  m_changes.AddOrUpdateEntityChange(m_body, m_corner.f.aBendInner, Moved(0, -1, 0));
  LX_TRANSF_sf_t identity{};
  for (int i = 0; i < 4; ++i) identity.matrix[i][i] = 1.0;
  m_update->TestContourFlangeGetTransforms({{m_body, identity}}, m_faces, m_changes);
  EXPECT_TRUE(m_faces.empty());
  EXPECT_EQ(m_changes.BodyNumChanges(m_body), 2u);

  EntityChanges none;
  m_update->TestContourFlangeGetTransforms({}, m_faces, none);
  EXPECT_TRUE(m_faces.empty());
  EXPECT_TRUE(none.GetBodies().empty());
}

// Edit type 3 with the session's only flange: heal faces are carried, border faces are not.
TEST_F(ContourFlangePostSolve, EditType3OnTheOnlyFlangeLeavesTheBorderFaces) {
  Configure(ZEM::ContourFlangeEditType3);
  FileHealFaces();
  m_changes.AddOrUpdateEntityChange(m_body, m_corner.f.aInner, Moved(0, 0, 5));
  m_changes.AddOrUpdateEntityChange(m_body, m_corner.f.aBendInner, Moved(0, -1, 0));
  m_update->TestContourFlangeGetTransforms({}, m_faces, m_changes);
  ExpectMoved(m_corner.f.bBendInner, Vec(-1, 0, 0));
  EXPECT_FALSE(m_changes.EntityHasAChange(m_body, m_corner.f.aTop, nullptr));
  EXPECT_EQ(m_faces.count(m_corner.f.aTop), 0u);
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// The same flange with a corner between its columns: the mitres, bordering plates A and B, are
// the corner's thickness faces.
class ContourFlangeCornerPostSolve : public ContourFlangePostSolve {
 protected:
  void SetUp() override {
    ContourFlangePostSolve::SetUp();
    m_mitres = MakeMitreCorner(m_session, m_corner);
    ASSERT_NE(m_mitres, nullptr);
    ASSERT_TRUE(m_session->IsCornerThicknessFace(m_corner.f.bMitre));
  }
  void Run(ZEM::ContourFlangeEditType type, int32_t rowFace, const Vec& move) {
    Configure(type);
    m_changes = EntityChanges();
    m_faces.clear();
    m_changes.AddOrUpdateEntityChange(m_body, rowFace, Moved(move.x, move.y, move.z));
    m_update->TestDeterminePostSolveContourFlangeThicknessFaceTransforms(m_flange, m_faces,
                                                                         m_changes, m_body);
  }
  Corner* m_mitres = nullptr;
};

// The last column's border faces take its row face's move directly (B moved 3 along its own
// planes: its top stays in place, the mitre does not), its corner thickness face only under
// edit type 2.
TEST_F(ContourFlangeCornerPostSolve, TheLastColumnsCornerFaceFollowsItsRowOnlyUnderEditType2) {
  for (ZEM::ContourFlangeEditType type :
       {ZEM::ContourFlangeEditTypeNone, ZEM::ContourFlangeEditType2}) {
    Run(type, m_corner.f.bInner, Vec(0, 3, 0));
    Vec moved;
    EXPECT_FALSE(ChangeOf(m_corner.f.bTop, moved)) << type;
    EXPECT_EQ(m_faces.count(m_corner.f.bTop), 1u) << type;
    const bool follows = type == ZEM::ContourFlangeEditType2;
    EXPECT_EQ(ChangeOf(m_corner.f.bMitre, moved), follows) << type;
    if (follows) { EXPECT_LT(Vec::DistanceTo(moved, Vec(0, 3, 0)), kTol); }
    EXPECT_EQ(m_faces.count(m_corner.f.bMitre), follows ? 1u : 0u) << type;
  }
}

// In column 0 the mitre goes through the corner, both sides at once, and the plain border face
// takes the row's move.
TEST_F(ContourFlangeCornerPostSolve, AColumnsCornerFacesArePositionedThroughTheCorner) {
  Run(ZEM::ContourFlangeEditTypeNone, m_corner.f.aInner, Vec(0, 0, 5));
  ExpectMoved(m_corner.f.aTop, Vec(0, 0, 5));
  EXPECT_EQ(m_faces.count(m_corner.f.aMitre), 1u);
  EXPECT_EQ(m_faces.count(m_corner.f.bMitre), 1u);
  Vec moved;
  EXPECT_FALSE(ChangeOf(m_corner.f.aMitre, moved) && Vec::DistanceTo(moved, Vec(0, 0, 5)) < kTol)
      << "not the row's move";
}

}  // namespace
}  // namespace modeltest
