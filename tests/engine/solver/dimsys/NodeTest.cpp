// Nodes against the real solver library: creation ids and ownership, adding once and again,
// fixing only on a change of state, the queries of a node outside the solver, the lists the
// library hands back, the journal, and the construction geometry family's placed and local
// answers.
#include <zem/StaticData.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "DimSysTestSupport.h"
#include "finders/relationships/GeometryData.h"
#include "foundation/Xform.h"
#include "solver/dimsys/AutoConstrainContext.h"
#include "solver/dimsys/AutoConstrainGeometry.h"
#include "solver/dimsys/GCircle.h"
#include "solver/dimsys/GCone.h"
#include "solver/dimsys/GCylinder.h"
#include "solver/dimsys/GEllipse.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/GSphere.h"
#include "solver/dimsys/GTorus.h"

namespace dimsystest {
namespace {

// Absolute tolerance for coordinates. A turn by pi / 2 leaves a cosine near 6e-17 instead of zero,
// so placed values miss the exact ones by rounding. Radii and angles are handed back as given and
// are compared with EXPECT_EQ instead.
constexpr double Tol = 1e-12;

// Compares each component with a non-fatal check, so one failure still shows the other two.
// Callers also pass a Dir for either argument, relying on its conversion to Vec.
void ExpectNear(const Vec& a, const Vec& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, Tol) << what;
  EXPECT_NEAR(a.y, b.y, Tol) << what;
  EXPECT_NEAR(a.z, b.z, Tol) << what;
}

using Nodes = DimSysTest;

TEST_F(Nodes, CreationIdsOwnershipAndAddingOnce) {
  // Left out of the solver on purpose. It takes a creation id and counts as live, but must not
  // appear in the counts of g lines below.
  GPoint* never = GPoint::Create(m_dimSys.get(), Vec(1, 2, 3), nullptr, nullptr);
  GPlane* plane = GPlane::Create(m_dimSys.get(), Vec(), Dir(0, 0, 1), nullptr, nullptr);
  ASSERT_NE(never, nullptr);
  ASSERT_NE(plane, nullptr);
  // Ids are given at creation, starting at 1 in a fresh system, and do not depend on a node being
  // added to the solver.
  EXPECT_EQ(never->GetCreationId(), 1u);
  EXPECT_EQ(plane->GetCreationId(), 2u);
  // The live count is static and not tied to one system, so it is compared with the count taken
  // before the test and not with a plain 2.
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), m_liveBefore + 2);

  EXPECT_TRUE(plane->AddToQSM());
  // The handle is kept so that the second add can be shown to succeed without making another
  // library node: same handle, still one g line.
  void* first = plane->GetQSMNode();
  EXPECT_TRUE(plane->AddToQSM());
  EXPECT_EQ(plane->GetQSMNode(), first);
  EXPECT_EQ(DumpLines("g"), 1);

  // Removal has to clear the handle and the record that the node was added. If that record stayed
  // set, the next AddToQSM could take the node as present and do nothing.
  plane->RemoveFromQSM();
  EXPECT_FALSE(plane->DoesQSMNodeExist());
  EXPECT_FALSE(plane->DebugGetAddToQSMCalled());
  EXPECT_EQ(DumpLines("g"), 0);
  EXPECT_TRUE(plane->AddToQSM());
  EXPECT_NE(plane->GetQSMNode(), first) << "a re-added node gets a new handle";
  EXPECT_EQ(DumpLines("g"), 1);
  EXPECT_EQ(Refusals(), "");
  // The never-added point dies with the system too (checked in TearDown).
}

TEST_F(Nodes, FixCallsTheLibraryOnlyOnAChangeOfState) {
  GPlane* plane = GPlane::Create(m_dimSys.get(), Vec(), Dir(0, 0, 1), nullptr, nullptr);
  // The call is also not remembered: after the node is added below, IsFixed still answers false.
  plane->Fix(true);  // outside the solver: nothing
  ASSERT_TRUE(plane->AddToQSM());
  EXPECT_FALSE(plane->IsFixed());
  // A node that is free already must not reach the library with this request. The two repeated
  // calls, false on a free node and true on a fixed one, are the cases where state and request
  // agree.
  plane->Fix(false);
  EXPECT_FALSE(plane->IsFixed()) << "a free node stays free";
  plane->Fix(true);
  EXPECT_TRUE(plane->IsFixed());
  plane->Fix(true);
  EXPECT_TRUE(plane->IsFixed()) << "a second fix must not toggle it back";
  // Starts at a value other than the expected one, so Fixed can only come from the call.
  DimSysGNodeStatus status = DimSysGNodeStatusUnknown;
  EXPECT_TRUE(plane->GetGStatus(status));
  EXPECT_EQ(status, DimSysGNodeStatusFixed);
  plane->Fix(false);
  EXPECT_FALSE(plane->IsFixed());
}

TEST_F(Nodes, ANodeOutsideTheSolverAnswersNothing) {
  GLine* line = GLine::Create(m_dimSys.get(), Vec(), Dir(1, 0, 0), nullptr, nullptr);
  // Starts at Fixed to show that GetGStatus writes Unknown even when it answers false.
  // GetQSMChange and UpdateInputStatus behave the other way and leave their outputs alone on
  // failure.
  DimSysGNodeStatus status = DimSysGNodeStatusFixed;
  EXPECT_FALSE(line->IsFixed());
  EXPECT_FALSE(line->GetGStatus(status));
  EXPECT_EQ(status, DimSysGNodeStatusUnknown);
  bool changed = true;
  double matrix[4][4] = {};
  EXPECT_FALSE(line->GetQSMChange(changed, matrix, nullptr, nullptr));
  EXPECT_TRUE(changed) << "outputs stay as they were";
  // An arbitrary start value that is still there after the refused call, which proves the output
  // was not written.
  ZEM::SolveStatus solve = static_cast<ZEM::SolveStatus>(2);
  EXPECT_FALSE(line->UpdateInputStatus(solve));
  EXPECT_EQ(solve, 2);
  EXPECT_FALSE(line->IsConfigured());
  EXPECT_EQ(line->GetExcitationStatus(), 0);
  bool able = true;
  bool configured = true;
  // The return value says the question was answered, not that the node can move. Outside the
  // solver the answer is a plain no, written to both outputs.
  EXPECT_TRUE(line->IsAbleToMove(able, &configured));
  EXPECT_FALSE(able);
  EXPECT_FALSE(configured);
}

TEST_F(Nodes, AnAddedNodeBeforeAnySolve) {
  GCircle* circle =
      GCircle::Create(m_dimSys.get(), Vec(1, 0, 0), 2.0, Dir(0, 0, 1), nullptr, nullptr);
  ASSERT_TRUE(circle->AddToQSM());
  bool changed = true;
  double matrix[4][4] = {};
  double v1 = 7, v2 = 7;
  // In the solver the call itself succeeds, and changed tells whether a solve moved the node. Here
  // it goes from true to false, whereas for a node outside the solver it would have kept its
  // value.
  EXPECT_TRUE(circle->GetQSMChange(changed, matrix, &v1, &v2));
  EXPECT_FALSE(changed);
  circle->UpdateFromQSM();  // nothing moved: the data stays
  // Reads the stored radius after the update. An update that copied values without looking at the
  // change flag would show up as a radius other than 2.
  double radius = 0;
  EXPECT_TRUE(circle->GetRadius(radius));
  EXPECT_EQ(radius, 2.0);
  ZEM::SolveStatus solve = static_cast<ZEM::SolveStatus>(2);
  EXPECT_FALSE(circle->UpdateInputStatus(solve)) << "no status yet";
  bool able = true;
  // The second output is optional, so a caller that wants only the first answer passes null.
  EXPECT_TRUE(circle->IsAbleToMove(able, nullptr));
  EXPECT_FALSE(able) << "not reached by any evaluation";
}

TEST_F(Nodes, ListsHandBackOwnNodesInOrderAndReplaceTheList) {
  GPoint* a = GPoint::Create(m_dimSys.get(), Vec(), nullptr, nullptr);
  GPoint* b = GPoint::Create(m_dimSys.get(), Vec(1, 0, 0), nullptr, nullptr);
  // Never added, so it must be missing from the lists. It also serves as the stale content that
  // the list calls have to throw away.
  GPoint* outside = GPoint::Create(m_dimSys.get(), Vec(2, 0, 0), nullptr, nullptr);
  ASSERT_TRUE(a->AddToQSM());
  ASSERT_TRUE(b->AddToQSM());
  (void)outside;
  // A null list asks for the count alone.
  EXPECT_EQ(m_dimSys->ListGNodes(nullptr), 2);
  // Three stale entries against two real ones: appending would give five entries and overwriting
  // in place would leave a third. Only a real replacement gives exactly a and b, in the order they
  // were added.
  std::vector<Node*> nodes{outside, outside, outside};
  EXPECT_EQ(m_dimSys->ListGNodes(&nodes), 2);
  EXPECT_EQ(nodes, (std::vector<Node*>{a, b}));
  // The vector still holds a and b from the call before, so an empty result shows that a count of
  // zero clears the list too.
  EXPECT_EQ(m_dimSys->ListDNodes(&nodes), 0);
  EXPECT_TRUE(nodes.empty());
  EXPECT_EQ(m_dimSys->GetDNodesOfGNode(a, &nodes), 0);
  // Starts at a live node, so the null found afterwards must have been written by the call that
  // found no set.
  Node* set = a;
  EXPECT_EQ(m_dimSys->GetSetOfGNode(a, &set), 0);
  EXPECT_EQ(set, nullptr);
}

TEST_F(Nodes, LabelsAndEraseDispatchOnTheNodeKind) {
  GPoint* point = GPoint::Create(m_dimSys.get(), Vec(), nullptr, nullptr);
  ASSERT_TRUE(point->AddToQSM());
  // SetLabel gives nothing back to look at here, so the test relies on the record of refused
  // library calls staying empty.
  m_dimSys->SetLabel(point, "anchor");
  EXPECT_EQ(Refusals(), "");
  point->RemoveFromQSM();
  // After the first removal the node has no handle left, so there is nothing to pass to the
  // library. An erase repeated with the old handle would be recorded as a refusal.
  point->RemoveFromQSM();  // a second removal erases nothing
  EXPECT_EQ(Refusals(), "");
}

TEST_F(Nodes, SolvingQueriesBeforeAnyConflict) {
  GPlane* plane = GPlane::Create(m_dimSys.get(), Vec(), Dir(0, 0, 1), nullptr, nullptr);
  ASSERT_TRUE(plane->AddToQSM());
  EXPECT_TRUE(m_dimSys->ReEvaluate(nullptr, false)) << "a solve without a drag answers true";
  // The list is passed by pointer, so the call could change it. The comparison below holds it to
  // the one plane put in here.
  std::vector<GNode*> dragged{plane};
  EXPECT_EQ(m_dimSys->NextReEvaluateType(&dragged, DimSysEvaluateModeSolver), DimSysSolveTypeFull);
  EXPECT_EQ(dragged, std::vector<GNode*>{plane}) << "the caller's list is not touched";
  // Two default entries, so that an empty list afterwards proves the call cleared it and did not
  // merely add nothing.
  std::vector<DimSysConfigureFailure> failures(2);
  EXPECT_EQ(m_dimSys->EnquireConfigureFailures(&failures), 0);
  EXPECT_TRUE(failures.empty());
  // Starts at -1 because zero is the expected answer and must come from the call.
  int count = -1;
  EXPECT_EQ(m_dimSys->OverdefinedRegions(count), DimSysOverdefinedRegionsReturnNone);
  EXPECT_EQ(count, 0);
  std::vector<DimSysPieceData> pieces(1);
  // Region 0 does not exist yet. The call answers zero and empties the piece list, so a caller can
  // ask for an index without checking the count first.
  EXPECT_EQ(m_dimSys->GetOverdefinedRegion(0, nullptr, &pieces), 0);
  EXPECT_TRUE(pieces.empty());
  EXPECT_FALSE(m_dimSys->GetConfigureActive());
  // No evaluation has moved anything, and undoing in that state must still be accepted, as the
  // empty refusal record below shows.
  m_dimSys->UndoEvaluation(DimSysUndoModeDefault);
  EXPECT_EQ(Refusals(), "");
}

TEST(DimSys3DJournal, NoStreamNoJournal) {
  // Made by hand and not by the fixture, because the journal stream can only be chosen when the
  // system is created. The unique_ptr owns the system.
  std::unique_ptr<DimSys> dimSys(DimSys::CreateDimSys3D(510301, nullptr));
  // The journalling query is reached through DimSys3D, so the cast relies on CreateDimSys3D having
  // made that type.
  EXPECT_FALSE(static_cast<DimSys3D*>(dimSys.get())->TestIsJournalling());
  EXPECT_EQ(dimSys->GetDimSysName(false), "TESK");
  EXPECT_EQ(dimSys->GetDimSysName(true), "TK");
  EXPECT_TRUE(dimSys->SuppressesSteppedUpdate());
  EXPECT_TRUE(dimSys->UsesTotalDragTransform());
}

TEST(DimSys3DJournal, StopThenDestroyEndsTheJournalOnce) {
  // The test keeps ownership of the stream: the system writes to it, and the test closes it after
  // the system is gone. A tmpfile is deleted on closing.
  FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  std::unique_ptr<DimSys> dimSys(DimSys::CreateDimSys3D(510301, stream));
  auto* sys = static_cast<DimSys3D*>(dimSys.get());
  EXPECT_TRUE(sys->TestIsJournalling());
  GPlane* plane = GPlane::Create(dimSys.get(), Vec(), Dir(0, 0, 1), nullptr, nullptr);
  ASSERT_TRUE(plane->AddToQSM());
  std::fflush(stream);
  // The position in the stream stands for the amount written so far. The flush before each reading
  // pushes out buffered text first.
  const long whileJournalling = std::ftell(stream);
  EXPECT_GT(whileJournalling, 0) << "the journal records the calls";
  dimSys->StopJournalling();
  EXPECT_FALSE(sys->TestIsJournalling());
  std::fflush(stream);
  // Taken after StopJournalling, so whatever the stop itself writes to end the journal is included
  // in the number compared later.
  const long stopped = std::ftell(stream);
  // Covers an ordinary library call after the stop. The returned pointer can be dropped because
  // the system owns its nodes.
  GPlane::Create(dimSys.get(), Vec(), Dir(1, 0, 0), nullptr, nullptr)->AddToQSM();
  // The system is destroyed while the stream is still open. If the destructor ended the journal a
  // second time, the position would move and the comparison below would fail.
  dimSys.reset();
  std::fflush(stream);
  EXPECT_EQ(std::ftell(stream), stopped) << "nothing is written after the journal stopped";
  std::fclose(stream);
}

// A rotation of 90 degrees about z, then a shift by (10, 0, 5).
Xform Placement() {
  // The point (1, 2, 3) turns to (-2, 1, 3) and is then shifted to (8, 1, 8). Directions only
  // turn, so (1, 0, 0) becomes (0, 1, 0).
  Xform x;
  Xform::SetRotationAngle(x, Vec(0, 0, 1), std::numbers::pi / 2);
  double m[16];
  Xform::ToMatrix4x4(x, m);
  // The matrix is stored by rows with the shift in the last column, so entries 3, 7 and 11 are its
  // x, y and z parts. Entry 7 keeps its zero.
  m[3] = 10;
  m[11] = 5;
  return Xform::FromMatrix4x4(m);
}

// One shape and the answers expected of it. The maker takes the transform as a pointer so that a
// row can build the same shape with and without one. The flags say which getters answer true, not
// what the shape has: the cone is made with radius 4, yet its hasRadius is false.
struct ShapeRow {
  const char* name;
  std::function<GeometryBase*(DimSys*, const Xform*)> make;
  DimSysGType type;
  bool hasAxis;
  bool hasRadius;
  bool hasMinor;
};

TEST_F(Nodes, ConstructionGeometryPlacedAndLocal) {
  const Vec at(1, 2, 3);
  const Dir x(1, 0, 0);
  // Each round shape uses radius 4, and those with a minor radius use 1, so the loop can check
  // fixed numbers. The makers hide the differing argument orders: a circle takes its radius before
  // the direction, a cylinder after it. They capture the position and direction by reference, and
  // both outlive the table.
  const ShapeRow rows[] = {
      {"GPoint", [&](DimSys* s, const Xform* t) { return GPoint::Create(s, at, t, nullptr); },
       DimSysGTypePoint, false, false, false},
      {"GLine", [&](DimSys* s, const Xform* t) { return GLine::Create(s, at, x, t, nullptr); },
       DimSysGTypeLine, false, false, false},
      {"GPlane", [&](DimSys* s, const Xform* t) { return GPlane::Create(s, at, x, t, nullptr); },
       DimSysGTypePlane, false, false, false},
      {"GCircle",
       [&](DimSys* s, const Xform* t) { return GCircle::Create(s, at, 4, x, t, nullptr); },
       DimSysGTypeCircle, true, true, false},
      {"GCylinder",
       [&](DimSys* s, const Xform* t) { return GCylinder::Create(s, at, x, 4, t, nullptr); },
       DimSysGTypeCylinder, true, true, false},
      {"GCone",
       [&](DimSys* s, const Xform* t) { return GCone::Create(s, at, x, 4, 0.3, t, nullptr); },
       DimSysGTypeCone, true, false, false},
      {"GSphere", [&](DimSys* s, const Xform* t) { return GSphere::Create(s, at, 4, t, nullptr); },
       DimSysGTypeSphere, false, true, false},
      {"GTorus",
       [&](DimSys* s, const Xform* t) { return GTorus::Create(s, at, x, 4, 1, t, nullptr); },
       DimSysGTypeTorus, true, true, true},
      {"GEllipse",
       [&](DimSys* s, const Xform* t) {
         // The normal comes first and the major direction second, at right angles to it. The
         // direction checked in the loop is the normal.
         return GEllipse::Create(s, at, 4, 1, x, Dir(0, 1, 0), t, nullptr);
       },
       DimSysGTypeEllipse, true, true, true},
  };
  const Xform placement = Placement();
  const Vec placedAt(10 - 2, 1, 3 + 5);
  const Dir placedX(0, 1, 0);
  for (const ShapeRow& row : rows) {
    // Both nodes belong to the system, which deletes them, so the loop adds eighteen nodes without
    // freeing any.
    GeometryBase* local = row.make(m_dimSys.get(), nullptr);
    GeometryBase* placed = row.make(m_dimSys.get(), &placement);
    ASSERT_NE(local, nullptr) << row.name;
    EXPECT_EQ(placed->ToString(), row.name);
    // Starts at a type that no row expects, so a match must have been written by the call.
    DimSysGType type = DimSysGTypeSet;
    EXPECT_TRUE(placed->GetGType(type));
    EXPECT_EQ(type, row.type) << row.name;
    Vec p;
    ASSERT_TRUE(local->GetLocation(p, true)) << row.name;
    ExpectNear(p, at, row.name);  // no transform: placed is local
    // The flag selects the frame: false gives the coordinates the node was made with, true applies
    // its transform.
    ASSERT_TRUE(placed->GetLocation(p, false));
    ExpectNear(p, at, row.name);
    ASSERT_TRUE(placed->GetLocation(p, true));
    ExpectNear(p, placedAt, row.name);
    Dir d;
    // Shapes differ in which getter they answer, so the three are tried in turn. The || stops at
    // the first success, so a later getter cannot overwrite d. Points and spheres must refuse all
    // three.
    const bool direction =
        placed->GetDirection(d, true) || placed->GetNormal(d, true) || placed->GetAxis(d, true);
    EXPECT_EQ(direction, row.type != DimSysGTypePoint && row.type != DimSysGTypeSphere) << row.name;
    if (direction) {
      ExpectNear(d, placedX, row.name);
    }
    EXPECT_EQ(placed->GetAxis(d, false), row.hasAxis) << row.name;
    double r = 0;
    EXPECT_EQ(placed->GetRadius(r), row.hasRadius) << row.name;
    if (row.hasRadius) {
      EXPECT_EQ(r, 4.0) << row.name;
    }
    // Only the return value is checked here. The value itself is covered for the torus and the
    // ellipse in the tests below.
    EXPECT_EQ(placed->GetMinorRadius(r), row.hasMinor) << row.name;
    EXPECT_NE(placed->GetXform(), nullptr);
    EXPECT_EQ(placed->GetFrustumGeomTag(), 0);
  }
}

TEST_F(Nodes, ShapeSpecificQueries) {
  const Xform placement = Placement();
  // A negative major radius is accepted and stored with its sign. GetRadius answers -6, while
  // GetTorusData answers the size 6, so callers needing the sign must use the former.
  GTorus* torus = GTorus::Create(m_dimSys.get(), Vec(), Dir(0, 0, 1), -6, 1, nullptr, nullptr);
  double major = 0, minor = 0;
  EXPECT_TRUE(torus->GetRadius(major));
  EXPECT_EQ(major, -6.0) << "the raw value";
  Vec c;
  Dir a;
  EXPECT_TRUE(torus->GetTorusData(c, a, major, minor, false));
  EXPECT_EQ(major, 6.0) << "its size";
  EXPECT_EQ(minor, 1.0);

  // The centre (1, 0, 0) turns to (0, 1, 0) and shifts to (10, 1, 5). The normal lies along the
  // rotation axis and stays (0, 0, 1).
  GEllipse* ellipse = GEllipse::Create(m_dimSys.get(), Vec(1, 0, 0), 3, 2, Dir(0, 0, 1),
                                       Dir(1, 0, 0), &placement, nullptr);
  Dir majorDirection;
  EXPECT_TRUE(ellipse->GetEllipseData(c, a, majorDirection, major, minor, false));
  // Centre and normal come placed whatever the flag; only the major direction follows it.
  ExpectNear(c, Vec(10, 1, 5), "centre placed without the flag");
  ExpectNear(majorDirection, Vec(1, 0, 0), "local major direction");
  EXPECT_TRUE(ellipse->GetEllipseData(c, a, majorDirection, major, minor, true));
  ExpectNear(c, Vec(10, 1, 5), "placed centre");
  ExpectNear(majorDirection, Vec(0, 1, 0), "placed major direction");
  ExpectNear(a, Vec(0, 0, 1), "placed axis");

  // Made at the origin, so the rotation has no effect on its location and the shift alone gives
  // (10, 0, 5).
  GCone* cone = GCone::Create(m_dimSys.get(), Vec(), Dir(0, 0, 1), 2, 0.25, &placement, nullptr);
  double radius = 0, half = 0;
  EXPECT_TRUE(cone->GetConeData(c, a, radius, half, true));
  ExpectNear(c, Vec(10, 0, 5), "placed apex side");
  EXPECT_EQ(radius, 2.0);
  EXPECT_EQ(half, 0.25);
  EXPECT_TRUE(cone->GetHalfAngle(half));
  EXPECT_FALSE(cone->GetRadius(radius)) << "a cone answers its radius only with its data";

  // Has no transform, so what the setters store comes back unchanged even when placed values are
  // asked for.
  GCylinder* cylinder = GCylinder::Create(m_dimSys.get(), Vec(), Dir(0, 0, 1), 1, nullptr, nullptr);
  cylinder->SetLocation(Vec(0, 0, 7));
  cylinder->SetAxis(Dir(0, 1, 0));
  cylinder->GetLocation(c, true);
  ExpectNear(c, Vec(0, 0, 7), "set location");
  cylinder->GetAxis(a, true);
  ExpectNear(a, Vec(0, 1, 0), "set axis");
}

TEST_F(Nodes, ReplacingGeometryData) {
  // One set of values serves three shapes, and each takes the members it needs: the cone the
  // radius and half angle, the torus both radii, the ellipse both radii and the directions.
  GeometryData data;
  data.point = Vec(1, 1, 1);
  data.direction = Dir(0, 1, 0);
  data.radius = 3;
  data.minorRadius = 0.5;
  data.halfAngle = 0.4;
  GEllipse* ellipse =
      GEllipse::Create(m_dimSys.get(), Vec(), 5, 4, Dir(0, 0, 1), Dir(1, 0, 0), nullptr, nullptr);
  // The reference direction is not marked as present, so the ellipse keeps its major direction (1,
  // 0, 0), which is still at right angles to the new axis (0, 1, 0).
  ellipse->ReplaceGeometryData(data);
  Vec c;
  Dir axis, majorDirection;
  double major = 0, minor = 0;
  ellipse->GetEllipseData(c, axis, majorDirection, major, minor, false);
  ExpectNear(c, Vec(1, 1, 1), "centre");
  ExpectNear(axis, Vec(0, 1, 0), "axis");
  ExpectNear(majorDirection, Vec(1, 0, 0), "kept without a reference direction");
  EXPECT_EQ(major, 3.0);
  EXPECT_EQ(minor, 0.5);
  // The flag has to be set along with the value for the major direction to change. The new one,
  // (0, 0, 1), is again at right angles to the axis.
  data.hasReferenceDirection = true;
  data.referenceDirection = Dir(0, 0, 1);
  ellipse->ReplaceGeometryData(data);
  ellipse->GetEllipseData(c, axis, majorDirection, major, minor, false);
  ExpectNear(majorDirection, Vec(0, 0, 1), "taken from the reference direction");

  GCone* cone = GCone::Create(m_dimSys.get(), Vec(), Dir(0, 0, 1), 2, 0.25, nullptr, nullptr);
  cone->ReplaceGeometryData(data);
  double radius = 0, half = 0;
  cone->GetConeData(c, axis, radius, half, false);
  EXPECT_EQ(radius, 3.0);
  EXPECT_EQ(half, 0.4);
  GTorus* torus = GTorus::Create(m_dimSys.get(), Vec(), Dir(0, 0, 1), 6, 1, nullptr, nullptr);
  torus->ReplaceGeometryData(data);
  torus->GetRadius(major);
  torus->GetMinorRadius(minor);
  EXPECT_EQ(major, 3.0);
  EXPECT_EQ(minor, 0.5);
}

TEST_F(Nodes, GeometryHandedOverByAutoConstraining) {
  GPoint* existing = GPoint::Create(m_dimSys.get(), Vec(1, 1, 1), nullptr, nullptr);
  ASSERT_TRUE(existing->AddToQSM());
  // These two kinds make the function build a GLine below. The direction has length 2 so that the
  // check for (1, 0, 0) proves it is normalised.
  TESK150101::TESK_geometry_record record;
  record.record_kind = 3;
  record.geometry_kind = 1;
  record.position[2] = 4;
  record.direction[0] = 2;
  // Borrows the handle of a point already in the solver. The line made from the record takes over
  // this handle, which is why the solver still shows one g node afterwards.
  record.handle = static_cast<TESK150101::TESK_g>(existing->GetQSMNode());
  GeometryBase* created = nullptr;
  // Outside any auto-constrain call there is no system to make it in.
  EXPECT_EQ(GetGeometryFromAutoConstrainRecord(record, &created), nullptr);

  // Saved and compared later, not assumed, so the test holds whatever the two switches were set to
  // before it.
  const bool countArguments = ZEM::StaticData::GetCountLXArgumentErrors();
  const bool countOthers = ZEM::StaticData::GetCountLXOtherErrors();
  {
    // For its lifetime the guard makes this system the current one, which is where new geometry is
    // created, and switches off both error counts.
    AutoConstrainContextGuard guard(m_dimSys.get());
    EXPECT_FALSE(ZEM::StaticData::GetCountLXArgumentErrors());
    EXPECT_FALSE(ZEM::StaticData::GetCountLXOtherErrors());
    GeometryBase* line = GetGeometryFromAutoConstrainRecord(record, &created);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(created, line);
    EXPECT_EQ(line->ToString(), "GLine");
    EXPECT_EQ(line->GetQSMNode(), existing->GetQSMNode()) << "the module's handle is adopted";
    // The line counts as added although AddToQSM was not called on it, so a later add will not
    // make a second library node.
    EXPECT_TRUE(line->DebugGetAddToQSMCalled());
    EXPECT_EQ(DumpLines("g"), 1) << "nothing new in the solver";
    Dir d;
    ASSERT_TRUE(line->GetDirection(d, true));
    ExpectNear(d, Vec(1, 0, 0), "direction made a unit");

    // The rest of the record is still valid, so the null answer comes from this geometry kind
    // alone.
    record.geometry_kind = 4;
    EXPECT_EQ(GetGeometryFromAutoConstrainRecord(record, &created), nullptr);

    // With this record kind the owner field is used: the existing node itself comes back and
    // nothing is created, so the second argument may be null.
    record.record_kind = 0;
    record.owner = existing;
    EXPECT_EQ(GetGeometryFromAutoConstrainRecord(record, nullptr), existing);
    // The address of a plain int stands for a stale or foreign owner. It has to be looked up among
    // the live nodes before anything is read through it, since treating it as a node would be
    // undefined behaviour.
    int forged = 0;
    record.owner = &forged;
    EXPECT_EQ(GetGeometryFromAutoConstrainRecord(record, nullptr), nullptr)
        << "an address that is no live node is refused unread";
    // The good owner is put back so that the refusal below can only be due to the flag.
    record.owner = existing;
    record.flag = 1;
    EXPECT_EQ(GetGeometryFromAutoConstrainRecord(record, nullptr), nullptr);
    {
      // A nested guard made without a system keeps the outer one current, and its end must put
      // back the outer state and not clear it.
      AutoConstrainContextGuard inner;
      EXPECT_EQ(AutoConstrainContext::Current().dimSys, m_dimSys.get());
    }
    EXPECT_EQ(AutoConstrainContext::Current().dimSys, m_dimSys.get());
  }
  EXPECT_EQ(AutoConstrainContext::Current().dimSys, nullptr);
  EXPECT_EQ(ZEM::StaticData::GetCountLXArgumentErrors(), countArguments);
  EXPECT_EQ(ZEM::StaticData::GetCountLXOtherErrors(), countOthers);

  // An exception passing the guard restores everything as well.
  std::vector<BRLFoundRelationship> found;
  try {
    AutoConstrainContextGuard guard(m_dimSys.get(), &found);
    EXPECT_EQ(AutoConstrainContext::Current().found, &found);
    // Unwinding destroys the guard before the handler runs. The handler swallows the exception so
    // that the checks after it can look at the restored state.
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(AutoConstrainContext::Current().found, nullptr);
  EXPECT_EQ(AutoConstrainContext::Current().dimSys, nullptr);
  EXPECT_EQ(ZEM::StaticData::GetCountLXArgumentErrors(), countArguments);
  EXPECT_EQ(ZEM::StaticData::GetCountLXOtherErrors(), countOthers);
}

}  // namespace
}  // namespace dimsystest
