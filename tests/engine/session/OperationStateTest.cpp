// The operation state machine against the update manager's state: one table of (operation set,
// update-manager state, solver present) against set, configure, start, step, update, end,
// abort, clear and the settings guard, then the parts of the road that work end to end.
#include <algorithm>
#include <optional>

#include "../model/base/ModelTestSupport.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverDragLinear.h"
#include "solver/operations/SolverDragPlanar.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

// Drives the session's operation calls and checks their codes together with the update manager's
// state afterwards. Most tests force that state through the test hooks instead of running a real
// configure, so a single call can be tried from a chosen starting point. The session holds the
// operation in its operations manager, and the update manager holds the state and the rollback
// marks; a call's answer depends on both. Later tests use the drag operations and the registry
// directly, then the queries that read the current operation.
double kPoint[3] = {0, 0, 0};
double kDirection[3] = {1, 0, 0};
double kDragPoint[3] = {1, 2, 0};

// A cell: the code, and the update-manager state afterwards (-1: no update manager).
struct Cell {
  int code;
  int stateAfter;
};
// The cell reaches a part of configure or update that is not built yet.
constexpr Cell kUnbuilt{-100, -100};
// Serves both as a starting state, where no update manager is created, and as the expected state
// afterwards.
constexpr int kNone = -1;
constexpr int kSame = -2;  // the state the row started in

// One starting situation with the answers expected from it. For example, with no operation set and
// state 1 or 3, set gives 0 and keeps the state, end gives 0 and leaves state 0, and the settings
// guard stores 121.
struct Row {
  bool operationSet;
  std::vector<int> states;  // kNone: no update manager
  // Means something only with an update manager, as the flag is stored there.
  bool solver;
  Cell set, configure, start, step, update, end, abort, clear;
  // May also be kSame, in which case the expected code is worked out from the state in the test.
  int prevent;  // the stored code, 0 when settings may change
};

const std::vector<int> kAllStates{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// Each row lists the states that behave alike under it.
const Row kRows[] = {
    // No operation set.
    {false, {kNone}, false, {0, kNone}, {29, kNone}, {29, kNone}, {29, kNone}, {29, kNone},
     {0, kNone}, {29, kNone}, {0, kNone}, 0},
    {false, {0}, false, {0, 0}, {29, 0}, {29, 0}, {29, 0}, {29, 0}, {0, 0}, {29, 0}, {0, 0}, 0},
    {false, {1, 3}, true, {0, kSame}, {29, kSame}, {29, kSame}, {29, kSame}, {29, kSame}, {0, 0},
     {29, kSame}, {0, 0}, 121},
    {false, {2, 7, 8, 9}, true, {0, kSame}, {29, kSame}, {29, kSame}, {29, kSame}, {29, kSame},
     {0, 0}, {29, kSame}, {0, 0}, 101},
    {false, {4, 5, 6}, false, {158, kSame}, {29, kSame}, {29, kSame}, {29, kSame}, {29, kSame},
     {0, 0}, {29, kSame}, {0, 0}, 158},
    {false, {10, 11, 12, 13, 14}, true, {0, kSame}, {29, kSame}, {29, kSame}, {29, kSame},
     {29, kSame}, {0, 0}, {29, kSame}, {30, kSame}, 101},
    // A drag set, no update manager yet.
    {true, {kNone}, false, {33, kNone}, kUnbuilt, {32, kNone}, {32, kNone}, {32, kNone},
     {0, kNone}, {32, kNone}, {0, kNone}, 0},
    // A drag set, no solver: nothing counts as configured.
    {true, {0, 1, 2, 3, 7, 8, 9}, false, {33, kSame}, kUnbuilt, {32, kSame}, {32, kSame},
     {32, kSame}, {0, 0}, {32, kSame}, {0, 0}, kSame},
    {true, {4, 5, 6}, false, {33, kSame}, kUnbuilt, {32, kSame}, {32, kSame}, {32, kSame}, {0, 0},
     {32, kSame}, {0, 0}, 158},
    {true, {10, 11, 12, 13, 14}, false, {33, kSame}, {30, kSame}, {32, kSame}, {32, kSame},
     {32, kSame}, {0, 0}, {32, kSame}, {30, kSame}, 101},
    // A drag set with a solver.
    {true, {7, 8}, true, {33, kSame}, kUnbuilt, {32, kSame}, {32, kSame}, {32, kSame}, {0, 0},
     {32, kSame}, {0, 0}, 101},
    {true, {9}, true, {33, 9}, kUnbuilt, {0, 10}, {31, 9}, {31, 9}, {0, 0}, {31, 9}, {0, 0}, 101},
    // Started states reached without Start hold no start mark.
    {true, {10, 11, 12, 13, 14}, true, {33, kSame}, {30, kSame}, {30, kSame}, {31, kSame},
     {31, kSame}, {0, 0}, {31, kSame}, {30, kSame}, 101},
};

class OperationStateTest : public SessionTest {
 protected:
  // A fresh session in the row's state.
  void Prepare(bool operationSet, int state, bool solver) {
    // The pointer is about to be overwritten, so the session it holds has to be destroyed first.
    if (m_session != nullptr) m_session->Destroy();
    m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
    // The drag is set before the state is forced, because setting it in states 4 to 6 would be
    // refused with 158. A failed ASSERT here leaves only this helper, not the test that called it.
    if (operationSet) {
      ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 0);
    }
    if (state == kNone) return;
    m_session->CreateUpdateManager();
    // Writes the state directly, with no configure or start behind it, so no rollback mark goes
    // with it.
    m_session->GetUpdateManager()->TestSetState(static_cast<UpdateManagerState>(state));
    m_session->GetUpdateManager()->TestSetSolverPresent(solver);
  }
  int State() const {
    UpdateManager* update = m_session->GetUpdateManager();
    return update != nullptr ? static_cast<int>(update->GetState()) : kNone;
  }
};

TEST_F(OperationStateTest, EveryLifeCycleCallAgainstEveryState) {
  using Call = std::function<int(Interaction&)>;
  // Pairs a name for the failure message with the Row member that holds the expected cell.
  const std::pair<const char*, Cell Row::*> columns[] = {
      {"set", &Row::set},     {"configure", &Row::configure}, {"start", &Row::start},
      {"step", &Row::step},   {"update", &Row::update},       {"end", &Row::end},
      {"abort", &Row::abort}, {"clear", &Row::clear}};
  // Matched with columns by index, so the two lists must keep the same order.
  const Call calls[] = {
      [](Interaction& s) { return int(s.OperationSetDragLinear(kPoint, kDirection, kDragPoint)); },
      [](Interaction& s) {
        ZEM::ResultType result = ZEM::ResultTypeSuccess;
        // False is right for each cell that gets here, since the cells where configure would go on
        // to do work are marked kUnbuilt and skipped.
        EXPECT_FALSE(s.OperationConfigure(result));
        return int(result);
      },
      [](Interaction& s) { return int(s.OperationStart()); },
      [](Interaction& s) { return int(s.OperationStepDragLinear(kDragPoint)); },
      [](Interaction& s) {
        ZEM::ResultType result = ZEM::ResultTypeSuccess;
        EXPECT_EQ(s.OperationUpdate(result), ZEM::UpdateStatusFailed);
        return int(result);
      },
      [](Interaction& s) { return int(s.OperationEnd()); },
      [](Interaction& s) { return int(s.OperationAbort()); },
      [](Interaction& s) { return int(s.OperationClear()); },
  };
  for (const Row& row : kRows) {
    for (int state : row.states) {
      for (size_t c = 0; c < std::size(columns); ++c) {
        const Cell& cell = row.*(columns[c].second);
        // The code alone identifies the marker, so -100 must not be used as a real expected code.
        if (cell.code == kUnbuilt.code) continue;
        // Rebuilt for each cell, as the call before may have changed the state or cleared the
        // operation.
        Prepare(row.operationSet, state, row.solver);
        const std::string where = std::string(columns[c].first) + ", state " +
                                  std::to_string(state) + (row.operationSet ? ", set" : "") +
                                  (row.solver ? ", solver" : "");
        EXPECT_EQ(calls[c](*m_session), cell.code) << where;
        // kSame stands for the state the row started in: a cell {33, kSame} tried from state 7
        // expects 7 afterwards.
        EXPECT_EQ(State(), cell.stateAfter == kSame ? state : cell.stateAfter) << where;
      }
      // The last column was clear, so the situation is built once more before the settings guard
      // is asked.
      Prepare(row.operationSet, state, row.solver);
      ZEM::ResultType stored = ZEM::ResultTypeSuccess;
      // Works out the kSame case: state 0 allows changes and gives 0, states 1 and 3 give 121, and
      // the others in such a row, 2, 7, 8 and 9, give 101.
      const int expected = row.prevent == kSame ? (state == 0 ? 0 : state == 1 || state == 3 ? 121 : 101)
                                                : row.prevent;
      EXPECT_EQ(m_session->PreventSettingChange(&stored), expected != 0) << "state " << state;
      EXPECT_EQ(int(stored), expected) << "prevent, state " << state;
    }
  }
}

TEST_F(OperationStateTest, SetAndClearChangeTheOperations) {
  EXPECT_FALSE(m_session->IsOperationSet());
  EXPECT_EQ(m_session->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 0);
  EXPECT_TRUE(m_session->IsOperationSet());
  EXPECT_EQ(m_session->GetOperationsManager()->GetFirstOperationType(), ZEM::OperationTypeDragLinear);
  EXPECT_EQ(m_session->OperationClear(), 0);
  EXPECT_FALSE(m_session->IsOperationSet());
  // The planar drag tests only for a set operation, not for a busy update manager.
  m_session->CreateUpdateManager();
  m_session->GetUpdateManager()->TestSetState(UpdateManagerStatePreviewFailed);
  // The linear drag is refused for the state alone, as no operation is set at this point. The
  // planar drag then passes in the very same state.
  EXPECT_EQ(m_session->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 158);
  EXPECT_EQ(m_session->OperationSetDragPlanar(kPoint, kDirection, kDragPoint), 0);
  EXPECT_EQ(m_session->OperationSetDragPlanar(kPoint, kDirection, kDragPoint), 33);
}

TEST_F(OperationStateTest, RelationDrivenSetsSkipTheSetOperationTest) {
  // With a drag set, another linear set gives 33, so any other code from the calls below shows
  // that they got past that test.
  ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 0);
  // Past the set-operation test, the own checks answer: no relations 1, no relation 5.
  EXPECT_EQ(m_session->OperationSetDragEqualRelationsValue({}), 1);
  EXPECT_EQ(m_session->OperationSetDragRelationValue(nullptr), 5);
  EXPECT_EQ(m_session->OperationSetNewRelation(nullptr), 5);
  EXPECT_EQ(m_session->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 33);
  m_session->CreateUpdateManager();
  // The arguments are as unusable as before, yet the state's code comes back, so the state is
  // tested ahead of the arguments.
  for (auto [state, code] : {std::pair{UpdateManagerStateStarted, 30},
                             std::pair{UpdateManagerStatePreviewAborted, 158}}) {
    m_session->GetUpdateManager()->TestSetState(state);
    EXPECT_EQ(m_session->OperationSetDragEqualRelationsValue({}), code);
    EXPECT_EQ(m_session->OperationSetDragRelationValue(nullptr), code);
    EXPECT_EQ(m_session->OperationSetNewRelation(nullptr), code);
  }
}

TEST_F(OperationStateTest, StartStepAndAbortRollTheModelBack) {
  ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 0);
  m_session->CreateUpdateManager();
  UpdateManager* update = m_session->GetUpdateManager();
  // State 9 with a solver is the one situation in the table from which a start succeeds.
  update->TestSetState(UpdateManagerStateConfigured);
  update->TestSetSolverPresent(true);
  // Made with value 1 before the start, so the start mark covers that value.
  auto* object = new TestObject(m_session, ZEM::ObjectTypePlateOptions, 1);

  ASSERT_EQ(m_session->OperationStart(), 0);
  EXPECT_EQ(update->GetState(), UpdateManagerStateStarted);
  EXPECT_NE(update->GetStartMark(), 0);
  EXPECT_TRUE(m_session->OperationStarted());
  // A drag is set, but not a planar one. The refusal leaves the operation started, and the linear
  // step below still works.
  EXPECT_EQ(m_session->OperationStepDragPlanar(kDragPoint), 29) << "another class of operation";
  // The drag line is the x axis, so (5, 7, 9) is projected to (5, 0, 0).
  double to[3] = {5, 7, 9};
  EXPECT_EQ(m_session->OperationStepDragLinear(to), 0);
  EXPECT_EQ(update->GetState(), UpdateManagerStateUpdateFailedOrStepped);
  auto* drag = dynamic_cast<SolverDragLinear*>(m_session->GetOperationsManager()->GetFirstOperation());
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->TestGetNewDragPos(), Vec(5, 0, 0));
  // Changed after the start mark, so the abort has to undo it.
  object->SetValue(2);

  EXPECT_EQ(m_session->OperationAbort(), 0);
  EXPECT_EQ(object->GetValue(), 1) << "rolled back to the start mark";
  EXPECT_EQ(update->GetState(), UpdateManagerStateCleared);
  EXPECT_EQ(update->GetStartMark(), 0);
  // Back at the projection of the drag point (1, 2, 0), which is (1, 0, 0).
  EXPECT_EQ(drag->TestGetNewDragPos(), drag->TestGetOperationStartPos());
  // Abort rolls the model back but keeps the operation; it takes a separate clear to remove it.
  EXPECT_TRUE(m_session->IsOperationSet());
  EXPECT_EQ(m_session->OperationEnd(), 0);
  EXPECT_EQ(m_session->OperationClear(), 0);
  EXPECT_FALSE(m_session->IsOperationSet());
  object->Destroy();
}

TEST_F(OperationStateTest, UpdateAndSnapUpdateSetTheSiblingSearchTimer) {
  for (bool snap : {false, true}) {
    // A nonzero time is stored first, so the 0 read back shows that the update call reset the
    // timer even though it failed for want of an operation.
    m_session->GetInfoCollector().SetGenericTimer(338, 5.0);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    if (snap) {
      std::vector<ZEM::SnappingConditionStatus> statuses;
      EXPECT_EQ(m_session->OperationSnapUpdate({}, statuses, result), ZEM::UpdateStatusFailed);
      EXPECT_EQ(result, 147);
    } else {
      EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusFailed);
      EXPECT_EQ(result, 29);
    }
    // Starts at a value the timer is not expected to hold, so the 0 must have been written by the
    // read.
    double seconds = -1;
    int calls = -1;
    m_session->GetInfoCollector().GetGenericTimer(338, seconds, calls);
    EXPECT_EQ(seconds, 0.0) << snap;
  }
}

TEST_F(OperationStateTest, ConfigureRefusesWhileAnOperationNeedsReconfiguring) {
  ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 0);
  // Forces the flag that makes configure stop early.
  m_session->GetOperationsManager()->GetFirstOperation()->TestSetReconfigureRequired(true);
  // A value none of the checks expects as an answer, so an unwritten result can be told from a
  // written one.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
  EXPECT_FALSE(m_session->OperationConfigure(result));
  EXPECT_EQ(result, 77) << "left as it was";
  // The test created no update manager, so this one comes from the refused configure call.
  ASSERT_NE(m_session->GetUpdateManager(), nullptr);
  EXPECT_EQ(m_session->GetUpdateManager()->GetState(), UpdateManagerStateCleared);
  ZEM::ResultType preview = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(m_session->OperationPreviewConfigure({}, preview));
  // The preview variant does write its result, unlike the plain configure above.
  EXPECT_EQ(preview, 4);
}

TEST_F(OperationStateTest, ResetConfigureRollsBackToTheConfigureMark) {
  m_session->CreateUpdateManager();
  UpdateManager* update = m_session->GetUpdateManager();
  // Asked directly, the update manager gives 32 for a missing mark; the session call at the end of
  // this test gives 29.
  EXPECT_EQ(update->ResetConfigure(), 32) << "no configure mark";
  auto* object = new TestObject(m_session, ZEM::ObjectTypePlateOptions, 1);
  // The mark is made while the value is 1, so the change to 2 lies after it and is undone by the
  // reset.
  update->TestMakeConfigureMark();
  object->SetValue(2);
  // Clear leaves the configure mark in place. Settings therefore stay locked with 101 although the
  // state is cleared, until a reset removes the mark.
  update->Clear();
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(update->CanChangeSettings(code)) << "the kept configure mark still refuses";
  EXPECT_EQ(code, 101);
  EXPECT_TRUE(update->HasConfigureMarkOnly());
  // Moves the state away from cleared, so that the check after the reset has something to prove.
  update->TestSetState(UpdateManagerStatePropagated);
  EXPECT_EQ(m_session->OperationResetConfigure(), 0);
  EXPECT_EQ(object->GetValue(), 1);
  EXPECT_EQ(update->GetConfigureMark(), 0);
  EXPECT_EQ(update->GetState(), UpdateManagerStateCleared);
  // The pointer for the stored code may be null when only the yes or no is wanted.
  EXPECT_FALSE(m_session->PreventSettingChange(nullptr));
  // The first reset used up the mark, so a second one has nothing to return to.
  EXPECT_EQ(m_session->OperationResetConfigure(), 29);
  object->Destroy();
}

TEST_F(OperationStateTest, SteppingMarksOnlyStartedStates) {
  m_session->CreateUpdateManager();
  UpdateManager* update = m_session->GetUpdateManager();
  for (int state : kAllStates) {
    update->TestSetState(static_cast<UpdateManagerState>(state));
    update->SetOperationStepped();
    // States 10 to 14 all end up as 14, and 0 to 9 stay as they are.
    EXPECT_EQ(update->GetState(), state >= 10 ? 14 : state) << state;
  }
}

// The drags keep the projection of every request and go back to their start on a reset.
TEST_F(OperationStateTest, DragsProjectTheirPositionsOntoTheirLineOrPlane) {
  double point[3] = {1, 1, 1};
  // The axis has length 2 and must be normalised. The drag point is 5 above the base point, giving
  // z = 1 + 5 = 6 on the line; with the raw axis it would be 1 + 10 * 2 = 21.
  double axis[3] = {0, 0, 2};
  double drag[3] = {4, 5, 6};
  SolverDragLinear linear(m_session, point, axis, drag);
  SolverDragPlanar planar(m_session, point, axis, drag);
  EXPECT_EQ(linear.TestGetOperationStartPos(), Vec(1, 1, 6));
  // The plane passes through (1, 1, 1) across the z axis, so x and y are kept and z becomes 1.
  EXPECT_EQ(planar.TestGetOperationStartPos(), Vec(4, 5, 1));
  double first[3] = {7, 8, 9};
  double second[3] = {-1, -2, -3};
  // Within the loop, drag names the operation and hides the array of the same name.
  for (SolverOperation* drag : {static_cast<SolverOperation*>(&linear),
                                static_cast<SolverOperation*>(&planar)}) {
    EXPECT_EQ(drag->SetNewDragPosition(first), 0);
    EXPECT_EQ(drag->SetNewDragPosition(second), 0);
    EXPECT_EQ(drag->SetNewValue(1.0), 5) << "a value it does not take";
    double out[3];
    EXPECT_EQ(drag->GetDirection(out), 0);
    EXPECT_EQ(Vec(out[0], out[1], out[2]), Vec(0, 0, 1));
    EXPECT_FALSE(drag->CanConfigure()) << "no rigid group before configure";
  }
  // The current position lags one request behind the new one: after two requests it holds the
  // projection of the first, and the new position that of the second.
  EXPECT_EQ(linear.TestGetCurrentPos(), Vec(1, 1, 9));
  EXPECT_EQ(linear.TestGetNewDragPos(), Vec(1, 1, -3));
  EXPECT_EQ(planar.TestGetCurrentPos(), Vec(7, 8, 1));
  EXPECT_EQ(planar.TestGetNewDragPos(), Vec(-1, -2, 1));
  // The reset takes the step start, the current and the new position back to the operation's
  // start, whatever was requested in between.
  linear.ResetConfigure();
  planar.ResetConfigure();
  for (const Vec& v : {linear.TestGetStepStartPos(), linear.TestGetNewDragPos(),
                       linear.TestGetCurrentPos()})
    EXPECT_EQ(v, Vec(1, 1, 6));
  EXPECT_EQ(planar.TestGetNewDragPos(), Vec(4, 5, 1));
}

TEST_F(OperationStateTest, TheRegistryKeepsOneEntryPerOperation) {
  OperationsManager manager;
  // The manager returns the index of the new entry here, not a result code, so 0 means the first
  // place.
  EXPECT_EQ(manager.CreateSolverDragLinear(m_session, kPoint, kDirection, kDragPoint), 0);
  SolverOperation* first = manager.GetOperation(0);
  EXPECT_EQ(manager.Add(first, 7), 0) << "an operation held keeps its index";
  // Adding a held operation under another tag makes no second entry, and the operation can then be
  // found by the new tag.
  EXPECT_EQ(manager.Add(first, 8), 0);
  EXPECT_EQ(manager.Count(), 1);
  EXPECT_EQ(manager.GetOperationByZEMTag(8), first);
  EXPECT_EQ(manager.GetIndices(ZEM::OperationTypeDragLinear).size(), 1u);
  EXPECT_EQ(manager.GetOperation(ZEM::OperationTypeDragLinear), first);
  // The registry itself accepts a second drag of the same type, at index 1; the refusal with 33
  // belongs to the session's call.
  EXPECT_EQ(manager.CreateSolverDragLinear(m_session, kPoint, kDirection, kDragPoint), 1);
  // Lookup by type answers only when the type is unique, so two linear drags give null rather than
  // the first.
  EXPECT_EQ(manager.GetOperation(ZEM::OperationTypeDragLinear), nullptr) << "two of the type";
  // Two entries make 0 and 1 the valid indices; an index outside them on either side gives null.
  EXPECT_EQ(manager.GetOperation(2), nullptr);
  EXPECT_EQ(manager.GetOperation(-1), nullptr);
  EXPECT_EQ(manager.Add(nullptr, 0), -1);
  manager.Clear();
  EXPECT_EQ(manager.Count(), 0);
  // Clear drops the tag lookup along with the entries, so the tag used before is now unknown.
  EXPECT_EQ(manager.GetIndex(8), -1);
  EXPECT_EQ(manager.StepDragLinear(kDragPoint), 5);
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// The selection entities of the current operation, on the polyline (0,0,0)-(10,0,0)-(10,5,0)-
// (10,5,3) with its first vertex and its last edge selected: a profile relation may start at either or at the last edge's two vertices, and its other ends
// must avoid those and the first edge, which the selected vertex stretches. Without an
// operation: 147 and empty lists.
TEST_F(OperationStateTest, SelectionEntitiesOfTheCurrentOperation) {
  const LX_TAG_t wire = zem::fixtures::LWire();
  const std::vector<LX_TAG_t> edges = zem::fixtures::Edges(wire);
  ASSERT_EQ(edges.size(), 3u);
  LXUtils lx;
  std::vector<int32_t> first, last;
  lx.EdgeAskVertices(edges[0], first);
  lx.EdgeAskVertices(edges[2], last);
  // Picks the end at x = 0 by position, since the order of an edge's vertices is not relied on.
  const int32_t start = lx.VertexAskPosition(first[0]).x == 0 ? first[0] : first[1];
  for (int32_t entity : {start, static_cast<int32_t>(edges[2])})
    ASSERT_TRUE(
        m_session->TestAddSelectedReference(Reference::TestCreate(m_session, entity, nullptr)));
  // Filled with a stray entry so that the empty lists below show that the call clears its outputs
  // even when it has no operation.
  std::vector<int32_t> starts{9}, avoided{9};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_session->OperationGetSelectionEntities(starts, avoided, result);
  EXPECT_EQ(result, ZEM::ResultTypeNoUpdateMade);
  EXPECT_TRUE(starts.empty());
  EXPECT_TRUE(avoided.empty());

  ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 0);
  result = ZEM::ResultTypeSuccess;
  m_session->OperationGetSelectionEntities(starts, avoided, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // The selected vertex, the selected edge and that edge's two vertices. The result is compared in
  // order, so the expected tags are sorted first.
  std::vector<int32_t> expected{start, static_cast<int32_t>(edges[2]), last[0], last[1]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(starts, expected);
  // The avoided list is the start list plus the first edge, and the added tag has to be sorted
  // into place.
  expected.push_back(edges[0]);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(avoided, expected);
}

TEST_F(OperationStateTest, QueriesWithoutAnOperationAnswer29AndResetTheirOutputs) {
  double point[3];
  double matrix[4][4];
  double value = 3.0;
  // The outputs start with values that differ from their reset ones, so the checks after the loop
  // show that the refused queries still reset them.
  bool both = true;
  ZEM::Array<int> seeds;
  std::vector<int32_t> faces{1};
  std::vector<Object*> objects{nullptr};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Brings the queries to one form: some return their code, while the last three write it to
  // result and pass it on from there.
  const std::pair<const char*, std::function<int()>> queries[] = {
      {"direction", [&] { return int(m_session->OperationGetDirection(point)); }},
      {"position", [&] { return int(m_session->OperationGetPosition(point)); }},
      {"start position", [&] { return int(m_session->OperationGetStartPosition(point)); }},
      {"drag position", [&] { return int(m_session->OperationGetDragPosition(point)); }},
      {"both sides", [&] { return int(m_session->OperationGetDragShellThicknessBothSides(both)); }},
      {"planar positions", [&] { return int(m_session->OperationGetDragPlanarPositions(point, point)); }},
      {"blend radius", [&] { return int(m_session->OperationGetDragBlendRadius(value)); }},
      {"scale value", [&] { return int(m_session->OperationGetDragScaleValue(value)); }},
      {"transform", [&] { return int(m_session->OperationGetDragTransform(matrix)); }},
      {"seed data", [&] { return int(m_session->OperationGetSeedData(seeds)); }},
      {"operation faces", [&] { return int(m_session->OperationGetOperationFaces(faces)); }},
      {"operation objects", [&] { return int(m_session->OperationGetOperationObjects(objects)); }},
      {"drag value", [&] {
         m_session->OperationGetDragValue(nullptr, result);
         return int(result);
       }},
      {"face drag value", [&] {
         m_session->OperationGetFaceDragValue(0, result);
         return int(result);
       }},
      {"options tag", [&] {
         m_session->OperationGetOptionsTag(0, &result);
         return int(result);
       }},
  };
  for (const auto& [what, query] : queries) EXPECT_EQ(query(), 29) << what;
  EXPECT_FALSE(both);
  EXPECT_TRUE(faces.empty());
  EXPECT_TRUE(objects.empty());
  EXPECT_FALSE(m_session->OperationSolveInformationAvailable());
  ZEM::SolveStatus status = ZEM::SolveStatusNone;
  EXPECT_EQ(m_session->OperationGetSolveInformation(0, status), 88);
  // The status is written even though the call is refused with 88.
  EXPECT_EQ(status, ZEM::SolveStatusChanged);

  // With a linear drag set, the queries it does not offer answer 5.
  ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 0);
  // 5 means that a drag is set but does not have this value, as opposed to 29 for no operation at
  // all.
  EXPECT_EQ(m_session->OperationGetDragScaleValue(value), 5);
  EXPECT_EQ(m_session->OperationGetDragTransform(matrix), 5);
  EXPECT_EQ(m_session->OperationGetPosition(point), 5);
  EXPECT_EQ(m_session->OperationGetDragPlanarPositions(point, point), 5);
  // The call returns 0 as the tag and reports the bad index through result.
  EXPECT_EQ(m_session->OperationGetOptionsTag(1, &result), 0);
  EXPECT_EQ(result, 1) << "index past the list";
  EXPECT_EQ(m_session->OperationGetStartPosition(point), 0);
  // The drag point (1, 2, 0) projected onto the x axis.
  EXPECT_EQ(Vec(point[0], point[1], point[2]), Vec(1, 0, 0));
  // Even index 0 is past the end here, as the drag was set without any faces to have values for.
  m_session->OperationGetFaceDragValue(0, result);
  EXPECT_EQ(result, 1);
}

}  // namespace
}  // namespace modeltest
