// The older drag calls' refusals: a second start, an empty selection for the planar drag, a
// step before any start, and an end of the wrong kind.
#include "../model/base/ModelTestSupport.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

// Calls the older start, step and end functions for drags and checks the codes they give when they
// refuse. A start sets an operation in the session, steps and ends depend on it, and a matching
// end clears it again, so the order of calls within each test matters.
double kPoint[3] = {0, 0, 0};
double kDirection[3] = {0, 0, 1};
double kDragPoint[3] = {1, 2, 0};

using OlderDrags = SessionTest;

TEST_F(OlderDrags, ASecondStartIsRefusedAndLeavesTheFirstDrag) {
  ASSERT_EQ(m_session->DragLinearStart(kPoint, kDirection, kDragPoint), 0);
  EXPECT_NE(m_session->GetUpdateManager(), nullptr);
  EXPECT_EQ(m_session->DragLinearStart(kPoint, kDirection, kDragPoint), 6);
  EXPECT_EQ(m_session->GetOperationsManager()->Count(), 1);
  // The operation-based call sees the drag that the older start left set, and refuses with its own
  // code.
  EXPECT_EQ(m_session->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 33);
}

TEST_F(OlderDrags, APlanarStartWithAnEmptySelectionGives15EvenWithAnOperationSet) {
  EXPECT_EQ(m_session->DragPlanarStart(kPoint, kDirection, kDragPoint), 15);
  ASSERT_EQ(m_session->DragLinearStart(kPoint, kDirection, kDragPoint), 0);
  // The empty selection is reported ahead of the drag already set, so the code stays 15 rather
  // than 6.
  EXPECT_EQ(m_session->DragPlanarStart(kPoint, kDirection, kDragPoint), 15);
}

TEST_F(OlderDrags, AStepBeforeAnyStartWrites7AndStatus0) {
  double matrix[4][4] = {};
  // Reset to success before each call, so that the 7 must come from that call.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(int(m_session->DragToPosition(kDragPoint, result)), 0);
  EXPECT_EQ(result, 7);
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(int(m_session->DragByTransform(matrix, result)), 0);
  EXPECT_EQ(result, 7);
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(int(m_session->DragRelationValue(1.0, result)), 0);
  EXPECT_EQ(result, 7);
}

TEST_F(OlderDrags, EndCallsCheckTheKindAndClearOnlyTheirOwnDrag) {
  EXPECT_EQ(m_session->DragLinearEnd(), 7);
  ASSERT_EQ(m_session->DragLinearStart(kPoint, kDirection, kDragPoint), 0);
  // A drag of another kind gives 5 and stays set; 7 means that no drag is set at all.
  EXPECT_EQ(m_session->DragPlanarEnd(), 5);
  EXPECT_EQ(m_session->DragByTransformEnd(), 5);
  EXPECT_EQ(m_session->DragRelationValueEnd(), 5);
  EXPECT_TRUE(m_session->IsOperationSet());
  EXPECT_EQ(m_session->DragLinearEnd(), 0);
  EXPECT_FALSE(m_session->IsOperationSet());
  EXPECT_EQ(m_session->DragLinearEnd(), 7);
}

}  // namespace
}  // namespace modeltest
