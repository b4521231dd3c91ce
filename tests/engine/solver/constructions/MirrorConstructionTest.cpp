// Mirror constructions in a real solver over a block with four holes, mirrored across its mid
// plane x = 10 (a face of a second block standing there): a symmetric pair moves the image of a
// dragged hole, a rigid symmetric pair moves each side as a whole, and failures keep nothing.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureFoundData.h"
#include "fixtures/Fixtures.h"
#include "foundation/Xform.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "model/objects/MirrorRecords.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/SolverMirrorRigidGroup.h"
#include "solver/constructions/SolverMirrorRigidSymmetryPair.h"
#include "solver/constructions/SolverMirrorSymmetryPair.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverTester.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/Set.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// Hole centres in the block 20 x 20 x 30: left front, left back, right front, right back.
enum Hole { kLF, kLB, kRF, kRB };
// Indexed by Hole, x then y. The mirror partner of hole h on the left is h + 2: x = 5 goes with 20
// - 5 = 15 at the same y.
const double kCentres[4][2] = {{5, 5}, {5, 15}, {15, 5}, {15, 15}};

// Fixture that builds the bodies, the session, the references and the solver in that order and
// takes them down starting with the solver. Each test destroys the mirrors it makes before it
// ends.
class MirrorConstructionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    // Both baselines are read after the session starts and before anything is built, so TearDown
    // can expect exactly the same values again.
    m_memory = LXT_memory_outstanding();
    m_live = DimSys::TestGetLiveNodeCount();
    m_block = fx::BlockWithHoleGrid(2, 2, 10, 2, 30);
    // This block spans x = 10 to 12, so its face at x = 10 lies in the middle of the 20 wide
    // block.
    m_wall = fx::Block(2, 20, 30, fx::Vec(10, 0, 0));
    ASSERT_TRUE(m_block != 0 && m_wall != 0);
    m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
    m_session->SetExactDragging(false);
    m_session->BodySeen(ZEMBody(m_block));
    m_session->BodySeen(ZEMBody(m_wall));
    ZEM::InterfaceManager::CreateInterface(m_session->GetTag(), m_session->GetVersion());
    for (int h = 0; h < 4; ++h) {
      // The probe point is on the hole's axis at half height. From there the hole's wall is 2
      // away, the nearest outer sides 5 and the end faces 15, so the hole's own cylinder is the
      // face found.
      m_holeFaces[h] = kwmtest::FaceNear(m_block, kCentres[h][0], kCentres[h][1], 15);
      m_holes[h] = Ref(m_holeFaces[h]);
    }
    m_plane = Ref(kwmtest::FaceNear(m_wall, 10, 10, 15));
    // Made last, because it works on the session with its bodies and references already in place.
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  }
  void TearDown() override {
    // The solver has to go before the session it was built on, and before the node count below.
    // Left to the member's destructor, it would outlive both.
    m_solver.reset();
    m_session->Destroy();
    ZEM::InterfaceManager::ClearInterfaces();
    LX_ENTITY_delete(1, &m_block);
    LX_ENTITY_delete(1, &m_wall);
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), m_live) << "nodes outlived their solver";
    // Has to be read after both bodies are deleted and while the kernel session is still running.
    EXPECT_EQ(LXT_memory_outstanding(), m_memory);
    LX_SESSION_stop();
  }
  Reference* Ref(int32_t entity) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Reference* reference = Reference::Create(m_session, entity, nullptr, &result, nullptr);
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded here
    // and the null pointer still goes back to the caller.
    EXPECT_NE(reference, nullptr);
    return reference;
  }
  Mirror* MakeMirror(Reference* plane, std::vector<Object*> side1, std::vector<Object*> side2) {
    return Mirror::Create(m_session, plane, side1, side2, nullptr);
  }
  Geometry* NodeOf(Hole h) { return m_solver->FindGeometry(m_holes[h], false); }
  // The solved translation of the node; zero when unchanged. Rotations are not expected.
  Vec Moved(GNode* node) {
    bool changed = false;
    double m[4][4] = {};
    EXPECT_TRUE(node->GetQSMChange(changed, m, nullptr, nullptr));
    // Without a change there is no motion to read, so the matrix is not looked at.
    if (!changed) return Vec(0, 0, 0);
    // The upper left 3 x 3 part must be the identity. Then the last column, read below, is the
    // whole motion and not just part of a rotation about some other point.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], i == j ? 1.0 : 0.0, 1e-9);
    return Vec(m[0][3], m[1][3], m[2][3]);
  }
  static void ExpectNear(const Vec& a, const Vec& b) {
    EXPECT_NEAR(a.x, b.x, 1e-7);
    EXPECT_NEAR(a.y, b.y, 1e-7);
    EXPECT_NEAR(a.z, b.z, 1e-7);
  }
  // Moves the holes on the block by their solved translations (in the plane of the block) and
  // checks that the block stays valid, keeps its volume and has its holes where expected.
  void ApplyAndCheck(const std::vector<Hole>& holes, const std::vector<Vec>& expected) {
    // Read before the change. The volume stays the same as long as the holes neither meet one
    // another nor break through a side, which the drags in these tests respect.
    const double volume = kwmtest::Volume(m_block);
    // The moves are gathered and run as one call, so the block goes straight to the final
    // arrangement and no state with half the holes moved has to be valid.
    kwmtest::ChangeCall call;
    for (size_t i = 0; i < holes.size(); ++i) {
      const Vec moved = Moved(NodeOf(holes[i]));
      // The holes run along z, so sliding one along its axis changes nothing in the block. The z
      // part is therefore left out of both the comparison and the applied move.
      ExpectNear(Vec(moved.x, moved.y, 0), expected[i]);
      call.Add(m_holeFaces[holes[i]],
               kwmtest::Transform(kwmtest::Translation(moved.x, moved.y, 0)));
    }
    // This ends the helper but not the test that called it, which carries on after the failure.
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), volume, 1e-6);
    for (size_t i = 0; i < holes.size(); ++i)
      kwmtest::ExpectCylinder(m_holeFaces[holes[i]], kCentres[holes[i]][0] + expected[i].x,
                              kCentres[holes[i]][1] + expected[i].y, 2);
  }
  // Lists the nodes anew on each call, so the difference between two calls is the number of bonds
  // added in between.
  int BondCount() {
    std::vector<Node*> bonds;
    m_solver->GetDimSys()->ListDNodes(&bonds);
    return static_cast<int>(bonds.size());
  }

  Interaction* m_session = nullptr;
  std::unique_ptr<Solver> m_solver;
  LX_TAG_t m_block = 0;
  LX_TAG_t m_wall = 0;
  int32_t m_holeFaces[4] = {};
  Reference* m_holes[4] = {};
  Reference* m_plane = nullptr;
  long m_memory = 0;
  int64_t m_live = 0;
};

TEST_F(MirrorConstructionTest, SymmetricPairMovesTheImageOfADraggedHole) {
  Mirror* mirror = MakeMirror(m_plane, {m_holes[kLF]}, {m_holes[kRF]});
  MirrorSymmetryPairList pairs{{mirror, {m_holes[kLF], m_holes[kRF]}}};
  m_solver->AddMirrorConstructions(&pairs, nullptr, nullptr);
  std::vector<SolverMirrorSymmetryPair*>& made =
      SolverTester::GetSolverMirrorSymmetryPairArray(m_solver.get());
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(made[0]->Matches(pairs[0]));
  // The order within a pair counts: the same two holes swapped are a different pair.
  EXPECT_FALSE(made[0]->Matches({mirror, {m_holes[kRF], m_holes[kLF]}}));
  Bond* bond = made[0]->GetBond();
  ASSERT_NE(bond, nullptr);
  DimSysDType type = DimSysDTypeDistance;
  ASSERT_TRUE(bond->GetDType(type));
  EXPECT_EQ(type, DimSysDTypeSymmetric);
  Geometry* plane = m_solver->FindGeometry(m_plane, false);
  ASSERT_NE(plane, nullptr);
  // The bond holds the two sides first, in the order of the pair, and the mirror plane third.
  EXPECT_EQ(bond->GetGeom(0), NodeOf(kLF));
  EXPECT_EQ(bond->GetGeom(1), NodeOf(kRF));
  EXPECT_EQ(bond->GetGeom(2), plane);
  EXPECT_TRUE(bond->DoesQSMNodeExist());
  // If the plane could move, symmetry could be met without moving the right hole: with the left at
  // x = 6 and the right still at 15, a plane at x = 10.5 would do.
  EXPECT_TRUE(plane->IsFixed()) << "the mirror plane is fixed";

  // The left hole goes from (5, 5) to (6, 7), so the right one must go from (15, 5) to (14, 7):
  // the x values again add up to 20, twice that of the plane.
  ASSERT_EQ(m_solver->TestDragByTranslation(NodeOf(kLF), Vec(1, 2, 0)), 1);
  bool configured = false;
  EXPECT_TRUE(m_solver->IsConfigured(mirror, {m_holes[kLF], m_holes[kRF]}, configured));
  // The solver's answer is compared with the bond's own state, since the pair has no other source
  // for it.
  EXPECT_EQ(configured, bond->IsConfigured());
  // The image moves toward the plane as the hole does, and along it the same way.
  ApplyAndCheck({kLF, kRF}, {Vec(1, 2, 0), Vec(-1, 2, 0)});
  mirror->Destroy();
}

// Each side is a rigid group carrying two crossing lines, and a symmetric bond ties each line to
// its image. One line would leave a group free to slide along it and spin about it; the second, in
// another direction through the same point, stops both.
TEST_F(MirrorConstructionTest, RigidSymmetricPairMovesEachSideAsAWhole) {
  Mirror* mirror = MakeMirror(m_plane, {m_holes[kLF], m_holes[kLB]}, {m_holes[kRF], m_holes[kRB]});
  MirrorRigidSymmetryPairList pairs{
      {mirror, {{m_holes[kLF], m_holes[kLB]}, {m_holes[kRF], m_holes[kRB]}}}};
  m_solver->AddMirrorConstructions(nullptr, &pairs, nullptr);
  std::vector<SolverMirrorRigidSymmetryPair*>& made =
      SolverTester::GetSolverMirrorRigidSymmetryPairArray(m_solver.get());
  ASSERT_EQ(made.size(), 1u);
  SolverMirrorRigidSymmetryPair* pair = made[0];
  EXPECT_TRUE(pair->IsValid());
  Geometry* plane = m_solver->FindGeometry(m_plane, false);
  ASSERT_NE(plane, nullptr);
  EXPECT_TRUE(plane->IsFixed());

  // Each line of group 1 runs through the first hole face's first parameter-box corner; its
  // image in group 2 through the reflection of that point, along the reflected direction.
  Dir n, r;
  Vec location;
  LXUtils lx;
  lx.PlaneAskBasisOfFace(m_plane->GetEntityTag(), &n, &r, &location);
  std::vector<Vec> corners;
  ASSERT_EQ(lx.FaceEvalUVBoxPoints(m_holeFaces[kLF], corners), 1);
  Xform reflection;
  ASSERT_TRUE(Xform::MakeReflection(reflection, location, n));
  // The expected image is worked out independently of the pair. With the normal along x, just x
  // changes: a point at x = 7 would go to 13.
  const Vec image = Xform::TransformedPoint(reflection, corners[0]);
  EXPECT_NEAR(image.x, 20 - corners[0].x, 1e-9) << "reflected in x = 10";
  for (int line = 0; line < 2; ++line) {
    const Dir along = line == 0 ? n : r;
    GeometryBase* first = pair->TestGetLine(line, 0);
    GeometryBase* second = pair->TestGetLine(line, 1);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    Vec p1, p2;
    Dir d1, d2;
    ASSERT_TRUE(first->GetLocation(p1, false) && second->GetLocation(p2, false));
    ASSERT_TRUE(first->GetDirection(d1, false) && second->GetDirection(d2, false));
    ExpectNear(p1, corners[0]);
    ExpectNear(p2, image);
    // Absolute values are used because a line has no preferred sense. Reflection turns n into -n
    // and leaves r as it is, and either sign is accepted.
    EXPECT_NEAR(std::fabs(Vec::Dot(d1, along)), 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(Vec::Dot(d2, Xform::RotateDir(reflection, along))), 1.0, 1e-9);
    // A line has to be in its group's body level set, or the group could move without carrying it
    // along.
    EXPECT_TRUE(pair->TestGetGroup(0)->GetBodyLevelSet(nullptr)->GetGeometry().count(first));
    EXPECT_TRUE(pair->TestGetGroup(1)->GetBodyLevelSet(nullptr)->GetGeometry().count(second));
    Bond* bond = pair->TestGetBond(line);
    DimSysDType type = DimSysDTypeDistance;
    ASSERT_TRUE(bond->GetDType(type));
    EXPECT_EQ(type, DimSysDTypeSymmetric);
    EXPECT_EQ(bond->GetGeom(0), first);
    EXPECT_EQ(bond->GetGeom(1), second);
    EXPECT_EQ(bond->GetGeom(2), plane);
  }
  EXPECT_NEAR(std::fabs(n.x), 1.0, 1e-12) << "line A runs along the plane normal, x";

  // The hole faces met later join their group's set, as the configure of an edit makes them.
  for (int h = 0; h < 4; ++h) {
    // This must come before the drag, which looks the nodes up by reference. Holes 0 and 1 are the
    // left side and go with group 0, holes 2 and 3 with group 1.
    Geometry* node = m_solver->GetOrMakeGeometry(m_holes[h]->GetRefDefPair(), true, false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetSet(), pair->TestGetGroup(h < 2 ? 0 : 1)->GetBodyLevelSet(nullptr));
  }
  // One hole is dragged and the other three follow: the left back hole through its group, to (6,
  // 17), and the right back one through the mirrored lines, to (14, 17).
  ASSERT_EQ(m_solver->TestDragByTranslation(NodeOf(kLF), Vec(1, 2, 0)), 1);
  // The left pair keeps its spacing and moves with the dragged hole; the right pair mirrors it.
  ApplyAndCheck({kLF, kLB, kRF, kRB}, {Vec(1, 2, 0), Vec(1, 2, 0), Vec(-1, 2, 0), Vec(-1, 2, 0)});
  mirror->Destroy();
}

TEST_F(MirrorConstructionTest, FailedConstructionsAreNotKept) {
  // A plane reference whose entity has gone has no geometry node.
  LX_TAG_t gone = fx::Block(2, 20, 30, fx::Vec(10, 0, 0));
  m_session->BodySeen(ZEMBody(gone));
  Reference* stale = Ref(kwmtest::FaceNear(gone, 10, 10, 15));
  // The reference has to be made while the face exists; deleting the body afterwards is what
  // leaves it without an entity.
  LX_ENTITY_delete(1, &gone);
  Mirror* good = MakeMirror(m_plane, {m_holes[kLF]}, {m_holes[kRF]});
  Mirror* planeless = MakeMirror(stale, {m_holes[kLB]}, {m_holes[kRB]});
  // Counted once the mirrors exist and before any construction is added, so that just the bonds of
  // the constructions show up in the difference.
  const int bonds = BondCount();
  // The failures are a missing mirror, a plane that has gone and a missing partner. The good pair
  // stands last, which shows that a failure does not stop the rest of the list.
  MirrorSymmetryPairList pairs{{nullptr, {m_holes[kLF], m_holes[kRF]}},
                               {planeless, {m_holes[kLB], m_holes[kRB]}},
                               {good, {m_holes[kLF], nullptr}},
                               {good, {m_holes[kLF], m_holes[kRF]}}};
  // All three fail: an empty side, a side with a null member and a missing mirror.
  MirrorRigidSymmetryPairList rigidPairs{{good, {{}, {m_holes[kRF]}}},
                                         {good, {{nullptr, m_holes[kLF]}, {m_holes[kRF]}}},
                                         {nullptr, {{m_holes[kLB]}, {m_holes[kRB]}}}};
  // The empty group and the one holding just a null are dropped, and the third is kept with both
  // its holes.
  MirrorRigidGroupList groups{{}, {nullptr}, {m_holes[kLB], m_holes[kRB]}};
  m_solver->AddMirrorConstructions(&pairs, &rigidPairs, &groups);
  Solver* solver = m_solver.get();
  ASSERT_EQ(SolverTester::GetSolverMirrorSymmetryPairArray(solver).size(), 1u)
      << "only the last pair is made";
  EXPECT_TRUE(SolverTester::GetSolverMirrorSymmetryPairArray(solver)[0]->Matches(pairs[3]));
  EXPECT_EQ(BondCount(), bonds + 1) << "no bond for the failed pairs";
  EXPECT_TRUE(SolverTester::GetSolverMirrorRigidSymmetryPairArray(solver).empty());
  ASSERT_EQ(SolverTester::GetSolverMirrorRigidGroupArray(solver).size(), 1u);
  RigidGroup* group = SolverTester::GetSolverMirrorRigidGroupArray(solver)[0]->GetRigidGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetRefDefPairs().size(), 2u);

  // Nothing is made without a solver; absent lists are skipped.
  EXPECT_EQ(SolverMirrorSymmetryPair::Create(nullptr, pairs[3]), nullptr);
  EXPECT_EQ(SolverMirrorRigidSymmetryPair::Create(nullptr, rigidPairs[0]), nullptr);
  // This group was accepted above, so the missing solver is the sole reason for the refusal.
  EXPECT_EQ(SolverMirrorRigidGroup::Create(nullptr, groups[2]), nullptr);
  m_solver->AddMirrorConstructions(nullptr, nullptr, nullptr);
  EXPECT_EQ(SolverTester::GetSolverMirrorSymmetryPairArray(solver).size(), 1u);

  // A pair the solver holds is asked about its bond; one it never made is not configured.
  bool configured = true;
  // The call succeeds although the pair is unknown; the answer is in the output, which starts as
  // true and has to be set to false.
  EXPECT_TRUE(m_solver->IsConfigured(planeless, {m_holes[kLB], m_holes[kRB]}, configured));
  EXPECT_FALSE(configured);
  good->Destroy();
  planeless->Destroy();
}

TEST_F(MirrorConstructionTest, MirrorFoundDataReachesEachListInTurn) {
  Mirror* mirror = MakeMirror(m_plane, {m_holes[kLF], m_holes[kLB]}, {m_holes[kRF], m_holes[kRB]});
  // The three lists differ in content and size, so entries that ended up in the wrong array would
  // show in the checks below.
  MirrorSymmetryPairList pairs{{mirror, {m_holes[kLB], m_holes[kRB]}}};
  MirrorRigidSymmetryPairList rigidPairs{{mirror, {{m_holes[kLF]}, {m_holes[kRF]}}}};
  MirrorRigidGroupList groups{{m_holes[kLF], m_holes[kLB]}, {m_holes[kRF]}};
  // The groups come before the rigid pairs here, while AddMirrorConstructions takes the rigid
  // pairs second and the groups last.
  ConfigureFoundData data(false, 0, &pairs, &groups, &rigidPairs);
  ASSERT_EQ(data.GetType(), ConfigureFoundDataTypeMirror);
  EXPECT_TRUE(m_solver->AddFoundData(&data, m_session, nullptr));
  Solver* solver = m_solver.get();
  ASSERT_EQ(SolverTester::GetSolverMirrorSymmetryPairArray(solver).size(), 1u);
  EXPECT_TRUE(SolverTester::GetSolverMirrorSymmetryPairArray(solver)[0]->Matches(pairs[0]));
  ASSERT_EQ(SolverTester::GetSolverMirrorRigidSymmetryPairArray(solver).size(), 1u);
  // One hole on each side is enough for a valid rigid pair, since the lines come from a single
  // face and the plane.
  EXPECT_TRUE(SolverTester::GetSolverMirrorRigidSymmetryPairArray(solver)[0]->IsValid());
  ASSERT_EQ(SolverTester::GetSolverMirrorRigidGroupArray(solver).size(), 2u);
  // The sizes 2 and 1 tell the two groups apart, which is how their order is checked. A group of
  // one reference is kept as well.
  EXPECT_EQ(SolverTester::GetSolverMirrorRigidGroupArray(solver)[0]
                ->GetRigidGroup()
                ->GetRefDefPairs()
                .size(),
            2u)
      << "in the order given";
  EXPECT_EQ(SolverTester::GetSolverMirrorRigidGroupArray(solver)[1]
                ->GetRigidGroup()
                ->GetRefDefPairs()
                .size(),
            1u);
  mirror->Destroy();
}

}  // namespace
