// The drags on a real block: the selection as their seeds, stepping and resetting of each kind,
// the motions they hand to the solver, and what they answer before configure made a rigid group.
#include "OperationsTestSupport.h"
#include "foundation/Xform.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverDragByTransform.h"
#include "solver/operations/SolverDragLinear.h"
#include "solver/operations/SolverDragPlanar.h"
#include "solver/operations/SolverDragRotate.h"

namespace modeltest {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The sixteen numbers are read as rows, with the shift in entries 3, 7 and 11, and the point is
// multiplied as a column. The last row is ignored and nothing is divided, so this suits only
// rotations and shifts. Setting entry 3 to 4 moves the result by 4 along x.
Vec Apply(const std::array<double, 16>& m, const Vec& p) {
  return Vec(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
             m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
}

// The tolerance is absolute and applies to each coordinate alone. Turned points need it, because
// cos(kPi / 2) comes out near 6e-17 instead of zero and an exact comparison could fail.
void ExpectNear(const Vec& a, const Vec& b) {
  EXPECT_NEAR(a.x, b.x, 1e-12);
  EXPECT_NEAR(a.y, b.y, 1e-12);
  EXPECT_NEAR(a.z, b.z, 1e-12);
}

using DragOperations = SelectedTopTest;

// The rows share one manager, which is not cleared between them, so the operations pile up to the
// final count of five. The lambdas capture the arrays by reference and run only inside the loop,
// while those arrays are still alive.
TEST_F(DragOperations, EveryKindIsMadeRegisteredAndReportsItsType) {
  OperationsManager* manager = m_session->GetOperationsManager();
  double point[3] = {0, 0, 30}, direction[3] = {0, 0, 2}, dragPoint[3] = {5, 10, 30};
  struct Row {
    std::function<int()> create;
    ZEM::OperationType type;
  } rows[] = {
      {[&] { return manager->CreateSolverDragLinear(m_session, point, direction, dragPoint); },
       ZEM::OperationTypeDragLinear},
      {[&] { return manager->CreateSolverDragPlanar(m_session, point, direction, dragPoint); },
       ZEM::OperationTypeDragPlanar},
      {[&] { return manager->CreateSolverDragRotate(m_session, point, direction); },
       ZEM::OperationTypeDragRotate},
      {[&] { return manager->CreateSolverDragByTransform(m_session, 2, RefOf(m_bottom)); },
       ZEM::OperationTypeDragByTransform},
      {[&] { return manager->CreateSolverPreviewConfigure(m_session, RefDefPair(m_top, nullptr)); },
       ZEM::OperationTypePreviewConfigure},
  };
  for (const Row& row : rows) {
    const int index = row.create();
    EXPECT_EQ(index, manager->GetLastCreatedIndex());
    ASSERT_NE(manager->GetOperation(index), nullptr);
    EXPECT_EQ(manager->GetOperation(index)->GetType(), row.type);
    // GetOperation can look up by index or by type. Both must give the same object here, which
    // holds because each type is created once; a second row of the same type would make the lookup
    // by type ambiguous.
    EXPECT_EQ(manager->GetOperation(row.type), manager->GetOperation(index));
    // Every drag may lift neighbours; the preview moves nothing.
    EXPECT_EQ(manager->GetOperation(index)->GetAdaptiveLiftAllowed(),
              row.type != ZEM::OperationTypePreviewConfigure);
  }
  EXPECT_EQ(manager->Count(), 5);
  // The operations were registered with the session's own manager, not held by this test, so they
  // are taken out again before the fixture tears down.
  manager->Clear();
}

// The drag gets no face in its constructor: seeds, the lift exclusion and the bodies all come from
// the session's selection. With the top selected, the seed is the top face paired with a null
// definition, and the body reported is the one that owns that face.
TEST_F(DragOperations, SeedsAreTheSelectedFacesAndSelectedFacesAreNeverLifted) {
  SelectTop();
  double point[3] = {0, 0, 0}, direction[3] = {0, 0, 1};
  SolverDragLinear drag(m_session, point, direction, point);
  std::vector<RefDefPair> seeds;
  drag.GetSeedData(seeds);
  EXPECT_EQ(seeds, (std::vector<RefDefPair>{{m_top, nullptr}}));
  EXPECT_TRUE(drag.IsExcludedFromAdaptiveLift(m_top));
  EXPECT_FALSE(drag.IsExcludedFromAdaptiveLift(m_bottom));
  std::set<ZEMBody> bodies;
  drag.GetBodies(bodies);
  EXPECT_EQ(bodies, (std::set<ZEMBody>{ZEMBody(m_body)}));
}

// One condition changes at a time, so each answer has a single cause. The flag and the step-face
// type are put back before the next condition is tried; otherwise the last false could come from
// either of them and not from the mode being off.
TEST_F(DragOperations, AdaptiveLiftNeedsTheFlagTheModeAndNoStepFaces) {
  double point[3] = {0, 0, 0}, direction[3] = {0, 0, 1};
  SolverDragLinear drag(m_session, point, direction, point);
  // A drag has no relation reference groups, so an empty selection never lifts.
  ASSERT_EQ(m_session->SetAdaptiveLiftMode(true), 0);
  EXPECT_FALSE(drag.UseAdaptiveLiftMode());
  // The selection is made after the drag was constructed and still changes its answer, so the drag
  // looks at the selection when asked and keeps no copy from construction.
  SelectTop();
  EXPECT_TRUE(drag.UseAdaptiveLiftMode());
  drag.SetAdaptiveLiftAllowed(false);
  EXPECT_FALSE(drag.UseAdaptiveLiftMode());
  drag.SetAdaptiveLiftAllowed(true);
  ASSERT_EQ(m_session->SetStepFaceTypeDragging(ZEM::StepFaceOnAllEdges), 0);
  EXPECT_FALSE(drag.UseAdaptiveLiftMode());
  ASSERT_EQ(m_session->SetStepFaceTypeDragging(ZEM::StepFaceOff), 0);
  ASSERT_EQ(m_session->SetAdaptiveLiftMode(false), 0);
  EXPECT_FALSE(drag.UseAdaptiveLiftMode());
}

TEST_F(DragOperations, StepFaceTypeFollowsTheSessionOnlyWithExactDragging) {
  double point[3] = {0, 0, 0}, direction[3] = {0, 0, 1};
  SolverDragLinear linear(m_session, point, direction, point);
  // Two transform drags that differ only in their type: the direct one takes up the session's
  // step-face type as the linear drag does, while the general one stays at off even when the
  // session asks for smooth edges.
  SolverDragByTransform general(m_session, SolverDragByTransform::TransformTypeGeneral, nullptr);
  SolverDragByTransform direct(m_session, SolverDragByTransform::TransformTypeDirect, nullptr);
  EXPECT_EQ(linear.GetStepFaceTypeForDragging(), ZEM::StepFaceOff);
  ASSERT_EQ(m_session->SetStepFaceTypeDragging(ZEM::StepFaceOnSmoothEdges), 0);
  EXPECT_EQ(linear.GetStepFaceTypeForDragging(), ZEM::StepFaceOnSmoothEdges);
  EXPECT_EQ(direct.GetStepFaceTypeForDragging(), ZEM::StepFaceOnSmoothEdges);
  EXPECT_EQ(general.GetStepFaceTypeForDragging(), ZEM::StepFaceOff);
  // The session's step-face type is still smooth edges at this point. Turning exact dragging off
  // is enough to make the drag answer off, without the stored setting being changed by the test.
  ASSERT_EQ(m_session->SetExactDragging(false), 0);
  EXPECT_EQ(linear.GetStepFaceTypeForDragging(), ZEM::StepFaceOff);
}

// Configure is not run here, so none of the four drags has a rigid group. The calls must cope with
// that, and with a null argument, and the loop pins down which of them count as success and which
// as failure.
TEST_F(DragOperations, WithoutARigidGroupNothingIsSolvedOrReported) {
  SelectTop();
  double point[3] = {0, 0, 0}, direction[3] = {0, 0, 1};
  SolverDragLinear linear(m_session, point, direction, point);
  SolverDragPlanar planar(m_session, point, direction, point);
  SolverDragRotate rotate(m_session, point, direction);
  SolverDragByTransform transform(m_session, SolverDragByTransform::TransformTypeGeneral, nullptr);
  SolverDragOperation* drags[] = {&linear, &planar, &rotate, &transform};
  for (SolverDragOperation* drag : drags) {
    SCOPED_TRACE(drag->GetType());
    EXPECT_FALSE(drag->CanConfigure());
    // The exact-dragging pass has no drag set to ask about.
    EXPECT_TRUE(drag->AddDesiredChanges(nullptr));
    EXPECT_FALSE(drag->HasDesiredChangeBonds());
    // Only the drag by transform refuses to solve without a group.
    EXPECT_EQ(drag->SolveSystem(nullptr), drag != &transform);
    // The linear, planar and rotate drags treat having no group as nothing to do and report
    // success. The drag by transform reports failure, in line with its refusal in SolveSystem just
    // before.
    EXPECT_EQ(drag->DoOperation(nullptr),
              drag != &transform ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure);
    std::set<RefDefPair, RefDefPairLessThan> rigid;
    drag->GetRDPsWithOperationRigidity(rigid);
    EXPECT_TRUE(rigid.empty());
    // The status starts as none so that the write can be seen: ComputeSolveStatus returns false
    // and still sets it to changed. A caller must not assume that its variable is untouched when
    // the answer is false.
    ZEM::SolveStatus status = ZEM::SolveStatusNone;
    EXPECT_FALSE(drag->ComputeSolveStatus(status));
    EXPECT_EQ(status, ZEM::SolveStatusChanged);
  }
  double normals[3];
  Dir first, second;
  EXPECT_EQ(planar.GetBondPlaneNormals(first, second), ZEM::ResultTypeFailure);
  // A drag by transform has no single number to give, so the query fails. The array element only
  // serves as a place for the output and is not read afterwards.
  EXPECT_EQ(transform.GetNewValue(normals[0]), ZEM::ResultTypeFailure);
}

TEST_F(DragOperations, RotationStepsInRadiansAndResetsTheAnglesButNotTheAxis) {
  // The direction has length 3 on purpose. GetDirection is expected to give (0, 0, 1) at the end,
  // so the drag has to normalise what it is given.
  double point[3] = {10, 0, 0}, direction[3] = {0, 0, 3};
  SolverDragRotate rotate(m_session, point, direction);
  EXPECT_EQ(rotate.SetNewValue(0.5), 0);
  // Each new angle pushes the previous one into the current value: after 0.5 and then 0.75,
  // current is 0.5 and new is 0.75. Angles replace one another and are not added up.
  EXPECT_EQ(rotate.SetNewValue(0.75), 0);
  EXPECT_EQ(rotate.TestGetCurrentValue(), 0.5);
  EXPECT_EQ(rotate.TestGetNewValue(), 0.75);
  EXPECT_EQ(rotate.SetNewDragPosition(point), ZEM::ResultTypeFailure);
  rotate.ResetConfigure();
  // Starting from -1 shows that the zero read back was written by the call and was not there
  // already.
  double angle = -1.0;
  rotate.GetNewValue(angle);
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(rotate.TestGetStepStartValue(), 0.0);
  EXPECT_EQ(rotate.TestGetCurrentValue(), 0.0);
  double axisPoint[3], axis[3];
  ASSERT_EQ(rotate.GetPosition(axisPoint), 0);
  ASSERT_EQ(rotate.GetDirection(axis), 0);
  ExpectNear(Vec(axisPoint[0], axisPoint[1], axisPoint[2]), Vec(10, 0, 0));
  ExpectNear(Vec(axis[0], axis[1], axis[2]), Vec(0, 0, 1));
}

TEST_F(DragOperations, TheRotationTurnsRightHandedAboutTheAxisThroughItsPoint) {
  // (1, 0, 0) turned +90 degrees about +z through the origin lands on (0, 1, 0).
  ExpectNear(Apply(SolverDragRotate::RotationMatrix(Vec(0, 0, 0), Dir(0, 0, 1), kPi / 2),
                   Vec(1, 0, 0)),
             Vec(0, 1, 0));
  // The axis point stays; the block's corner (0, 0, 0) turns about the edge x = 10, y = 0.
  const auto turn = SolverDragRotate::RotationMatrix(Vec(10, 0, 5), Dir(0, 0, 1), kPi / 2);
  ExpectNear(Apply(turn, Vec(10, 0, 5)), Vec(10, 0, 5));
  // Worked through: the corner lies at (-10, 0, -5) from the axis point, a quarter turn makes that
  // (0, -10, -5), and adding the axis point back gives (10, -10, 0). A left-handed turn would give
  // y = +10.
  ExpectNear(Apply(turn, Vec(0, 0, 0)), Vec(10, -10, 0));
}

TEST_F(DragOperations, ATransformStepIsMeasuredFromTheStepStart) {
  SolverDragByTransform drag(m_session, SolverDragByTransform::TransformTypeGeneral, nullptr);
  const auto start = SolverDragRotate::RotationMatrix(Vec(0, 0, 0), Dir(0, 0, 1), kPi / 2);
  auto target = SolverDragRotate::RotationMatrix(Vec(0, 0, 0), Dir(0, 0, 1), kPi);
  target[3] = 4.0;
  // new x inverse(start): the quarter turn taken back, then the half turn and shift.
  const auto relative = SolverDragByTransform::RelativeTransform(target, start);
  // Traced with (3, 1, 2): start takes it to (-1, 3, 2), and target takes the original to (1, -1,
  // 2), the half turn plus 4 along x. The relative transform must therefore carry (-1, 3, 2) to
  // (1, -1, 2).
  ExpectNear(Apply(relative, Apply(start, Vec(3, 1, 2))), Apply(target, Vec(3, 1, 2)));

  double rows[4][4];
  // The flat array and the 4 by 4 array are both laid out row by row, so one copy of sixteen
  // values fills the rows and the x shift lands in [0][3].
  std::copy(target.begin(), target.end(), &rows[0][0]);
  ASSERT_EQ(drag.SetNewDragTransform(rows), 0);
  double out[4][4] = {};
  ASSERT_EQ(drag.GetNewDragTransform(out), 0);
  EXPECT_EQ(out[0][3], 4.0);
  // After a single step only the new transform holds the target; the current one is still the
  // identity it started with.
  EXPECT_TRUE(Xform::IsIdentity(drag.TestGetCurrentDragTransform()));
  drag.ResetConfigure();
  EXPECT_TRUE(Xform::IsIdentity(drag.TestGetNewDragTransform()));
  EXPECT_TRUE(Xform::IsIdentity(drag.TestGetStepStartTransform()));
}

TEST_F(DragOperations, TheManagerRoutesStepsAndQueriesToTheFirstDrag) {
  OperationsManager* manager = m_session->GetOperationsManager();
  // The drag point lies at z = 33, off the plane through z = 30, and the step below asks for z =
  // 12. Both heights are dropped along the normal, so only x and y of the request survive.
  double point[3] = {0, 0, 30}, normal[3] = {0, 0, 1}, dragPoint[3] = {5, 10, 33};
  manager->CreateSolverDragPlanar(m_session, point, normal, dragPoint);
  double step[3] = {7, 1, 12};
  // The linear step call also serves a planar drag, since both are driven by a position. The
  // transform calls further down fail because the first drag takes no matrix.
  EXPECT_EQ(manager->StepDragLinear(step), 0);
  double position[3];
  ASSERT_EQ(manager->GetNewDragPosition(position), 0);
  // Requests are projected onto the plane z = 30.
  ExpectNear(Vec(position[0], position[1], position[2]), Vec(7, 1, 30));
  double rows[4][4] = {};
  EXPECT_EQ(manager->StepDragByTransform(rows), ZEM::ResultTypeFailure);
  EXPECT_EQ(manager->GetNewDragTransform(rows), ZEM::ResultTypeFailure);
  Dir first, second;
  EXPECT_EQ(manager->GetPlanarDragPlaneNormals(first, second), ZEM::ResultTypeFailure)
      << "no bonds kept before configure";
  EXPECT_FALSE(manager->HasDesiredChangeBonds());
  EXPECT_FALSE(manager->AllOperationsAllowConfigure());
  manager->Clear();
  // With the manager emptied there is no drag left to ask, and the same query now answers with
  // code 29.
  EXPECT_EQ(int(manager->GetPlanarDragPlaneNormals(first, second)), 29);
}

TEST_F(DragOperations, TheSessionsSetCallsMakeDragsThatSeedConfigureWithTheSelection) {
  SelectTop();
  OperationsManager* manager = m_session->GetOperationsManager();
  double point[3] = {5, 10, 30}, direction[3] = {0, 0, 1};
  struct Row {
    std::function<ZEM::ResultType()> set;
    ZEM::OperationType type;
  } rows[] = {
      {[&] { return m_session->OperationSetDragLinear(point, direction, point); },
       ZEM::OperationTypeDragLinear},
      {[&] { return m_session->OperationSetDragRotate(point, direction); },
       ZEM::OperationTypeDragRotate},
      {[&] { return m_session->OperationSetDragByTransform(); }, ZEM::OperationTypeDragByTransform},
  };
  // The manager is cleared at the end of each pass. GetFirstOperationType would otherwise keep
  // reporting the linear drag from the first row, and the seeds and selection would be gathered
  // from several operations.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    ASSERT_EQ(row.set(), 0);
    EXPECT_EQ(manager->GetFirstOperationType(), row.type);
    std::vector<RefDefPair> seeds;
    manager->GetSeedData(seeds);
    EXPECT_EQ(seeds, (std::vector<RefDefPair>{{m_top, nullptr}}));
    // Configure's view: the selection each operation moves, and its entities seen directly.
    EXPECT_EQ(manager->GetSelection(), (std::set<RefDefPair, RefDefPairLessThan>{{m_top, nullptr}}));
    // The list already holds the top face before the call, so a plain append would leave it there
    // twice. The manager has to check for entries that are present.
    std::vector<int32_t> modified{m_top};
    manager->GetEntitiesBeingModified(modified);
    EXPECT_EQ(modified, std::vector<int32_t>{m_top}) << "appended once";
    // Configure makes the rigid group; until then nothing may configure or carries rigidity.
    EXPECT_FALSE(manager->AllOperationsAllowConfigure());
    EXPECT_TRUE(manager->GetRDPsWithOperationRigidity().empty());
    EXPECT_FALSE(manager->IsEntityInOperationRigidGroup(m_top));
    manager->Clear();
  }
}

}  // namespace
}  // namespace modeltest
