// One solve through a real solver on the block 100 x 60 x 40: drags and driven heights with their
// read-back, the undo before every later solve, aborts at the four code positions, the solver's
// own configure step, journal labels and the statuses of groups of bonds.
#include <tesk/tesk_testing.h>

#include <cstdio>
#include <string>

#include "SolverBlockTest.h"
#include "configure/base/ConfigureCallbackHandler.h"
#include "configure/base/ConfigureOptions.h"
#include "model/structure/Relation.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/DimSys3D.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/dimsys/VNode.h"

namespace {

using namespace solvertest;

// Solves a block's top face against its fixed bottom face and reads each result as the height by
// which the top moved. Every test calls Make to fill m_solver, m_top and m_bottom, which Height
// and Lift then rely on. Drags or bond values go in through the solver, and the outcome is checked
// in the returned status, the top's transform, the journal text or the library's dump. Solves on
// one solver build on each other, because a later solve first undoes the one before, so the order
// of calls within a test matters.
class SolverSolveTest : public solvertest::SolverBlockTest {
 protected:
  // The top and bottom faces' nodes, the bottom fixed. Free planes in their places instead,
  // for the configure step, whose supports of model entities come with a later step.
  void Make(Interaction* session, bool freePlanes = false, FILE* journal = nullptr) {
    // The function returns void because the ASSERT macros below leave it with a plain return.
    // Assigning m_solver also destroys any solver from an earlier call.
    m_solver = std::make_unique<Solver>(session, journal, false, 510301);
    // The sign of up picks everything for a pass: 1.0 gives the face looking along +z, height 40
    // and m_top; -1.0 gives the opposite face, height 0 and m_bottom.
    for (double up : {1.0, -1.0}) {
      const LX_TAG_t face = FaceFacing(m_block, Vec(0, 0, up));
      // A free plane sits at (50, 30), the middle of the 100 x 60 face it stands in for.
      GeometryBase* node =
          freePlanes ? static_cast<GeometryBase*>(GPlane::Create(
                           Sys(), Vec(50, 30, up > 0 ? 40 : 0), Dir(0, 0, up), nullptr, nullptr))
                     : m_solver->GetOrMakeGeometry({face, nullptr}, true, false);
      ASSERT_NE(node, nullptr);
      (up > 0 ? m_top : m_bottom) = node;
    }
    ASSERT_TRUE(m_top->AddToQSM());
    ASSERT_TRUE(m_bottom->AddToQSM());
    // With the bottom held, a change of distance can only show as movement of the top, which is
    // what Lift reads.
    m_bottom->Fix(true);
  }
  TypedBond* Height(double value) { return Distance(m_top, m_bottom, value); }
  // The solved lift of the top: 0 when the solver reports no change.
  double Lift() {
    // The translation stands in the last column of the matrix, so m[2][3] is the move along z. The
    // other two outputs are only there to satisfy the call.
    double m[4][4] = {};
    double v1 = 0.0;
    double v2 = 0.0;
    if (Sys()->GetTransform(m_top, m, v1, v2) == 0) return 0.0;
    // A sideways shift is reported as a test failure, but the lift is still returned so that the
    // caller's own check runs too.
    EXPECT_NEAR(m[0][3], 0.0, 1e-9);
    EXPECT_NEAR(m[1][3], 0.0, 1e-9);
    return m[2][3];
  }
  // The solver library's journal lines that undo an evaluation.
  static int Undos(FILE* journal) {
    // The solver writes to this same stream, so it must be flushed and repositioned before
    // reading. Reading starts at the top each time, which makes the count a running total. The
    // loop runs to end of file, after which C allows writing to go on without another seek.
    std::fflush(journal);
    std::rewind(journal);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, journal)) > 0;) text.append(buffer, n);
    int count = 0;
    // Resuming one character past the last match counts each occurrence once.
    for (size_t at = text.find("undo_evaluation"); at != std::string::npos;
         at = text.find("undo_evaluation", at + 1))
      ++count;
    return count;
  }
  std::string Dump() {
    return TESK150101::TESK_testing::dump(*static_cast<DimSys3D*>(Sys())->TestGetManager());
  }

  GeometryBase* m_top = nullptr;
  GeometryBase* m_bottom = nullptr;
};

TEST_F(SolverSolveTest, DragLiftsTheTopAndEveryLaterSolveUndoesTheLastInEachSteppingMode) {
  // The mode of the first row is never applied, since there is no session to set it on. All rows
  // must give the same lifts and the same number of undos.
  struct Case {
    bool session;
    ZEM::UpdateSteppingMode mode;
  } cases[] = {{false, ZEM::UpdateSteppingModeFromStart},
               {true, ZEM::UpdateSteppingModeFromStart},
               {true, ZEM::UpdateSteppingModeIncremental}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.session) + " mode " + std::to_string(c.mode));
    if (c.session) {
      Session()->SetUpdateSteppingMode(c.mode);
      ASSERT_EQ(Session()->SetExactDragging(false), ZEM::ResultTypeSuccess);
    }
    // A fresh journal for each case starts the undo count at zero.
    FILE* journal = std::tmpfile();
    ASSERT_NE(journal, nullptr);
    Make(c.session ? m_session : nullptr, false, journal);
    Solver& solver = *m_solver;
    EXPECT_FALSE(solver.IsDoingSteppedUpdate()) << "the solver library suppresses it";
    EXPECT_EQ(solver.TestDragByTranslation(static_cast<GNode*>(m_top), Vec(0, 0, 10)), 1);
    EXPECT_EQ(Undos(journal), 0) << "a first solve undoes nothing";
    EXPECT_EQ(solver.GetSolvedStatus(), 1);
    EXPECT_NEAR(Lift(), 10.0, 1e-9);
    EXPECT_FALSE(solver.TestIsTKTimerRunning());
    // Undone first: a plain re-evaluation leaves the top where it started.
    EXPECT_EQ(solver.SolveSystem(nullptr), 1);
    EXPECT_NEAR(Lift(), 0.0, 1e-9);
    EXPECT_EQ(solver.TestDragByTranslation(static_cast<GNode*>(m_top), Vec(0, 0, -5)), 1);
    EXPECT_NEAR(Lift(), -5.0, 1e-9);
    // Three solves have run: the first drag undid nothing, then the re-evaluation and the second
    // drag undid one each.
    EXPECT_EQ(Undos(journal), 2);
    // The solver was given the stream, so it goes before the stream is closed.
    m_solver.reset();
    std::fclose(journal);
  }
  double seconds = 0.0;
  int calls = 0;
  // Two of the three cases have a session and each solves three times, hence 6; the case without a
  // session adds nothing.
  m_session->GetInfoCollector().GetGenericTimer(185, seconds, calls);
  EXPECT_EQ(calls, 6) << "each solve with a session is counted once";
}

TEST_F(SolverSolveTest, DrivenHeightAndGeneralDragSolveFromTheUnsolvedStart) {
  Make(nullptr);
  Solver& solver = *m_solver;
  EXPECT_TRUE(solver.IsOverdefinedRegionsUsingAPI()) << "no session";
  TypedBond* height = Height(40);
  // A value the edit changes: a driving dimension, its value a variable held at the new value.
  ASSERT_TRUE(height->SetRigid(false));
  ASSERT_TRUE(VNode::Create(Sys(), height)->AddToQSM());
  // The faces start 40 apart, so a driven height of 50 lifts the top by 50 - 40 = 10.
  ASSERT_TRUE(height->SetValue(50));
  EXPECT_EQ(solver.SolveSystem(nullptr), 1);
  EXPECT_NEAR(Lift(), 10.0, 1e-9);
  ASSERT_EQ(solver.TestGetCachedDNodeStatuses(), std::vector<int32_t>{10});
  ASSERT_TRUE(height->SetValue(45));
  EXPECT_EQ(solver.SolveSystem(nullptr), 1);
  // 45 - 40 = 5 is measured from the start. Measured from the previous solution at 50 it would be
  // -5.
  EXPECT_NEAR(Lift(), 5.0, 1e-9);

  // Any kind but an axial rotation is solved as a general drag, here a radius drag of a plane.
  height->RemoveFromQSM();
  // Same layout as in Lift, with the z translation of 7 at the end of the third row.
  const double lift[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 7}, {0, 0, 0, 1}};
  EXPECT_EQ(solver.TestDragByTransform(static_cast<GNode*>(m_top), lift,
                                       DimSysDragTransformationRadius, nullptr),
            1);
  EXPECT_NEAR(Lift(), 7.0, 1e-9);
}

TEST_F(SolverSolveTest, AbortsAtTheFourCodePositions) {
  Make(nullptr, true);
  Solver& solver = *m_solver;
  for (ZEM::CodePosition position :
       {ZEM::CodePositionBeforeDimensionSystemSolve, ZEM::CodePositionAfterDimensionSystemSolve}) {
    SCOPED_TRACE(position);
    // This successful drag gives the aborted one something to undo: a lift of 0 afterwards shows
    // that neither the earlier 10 nor the aborted 10 is left.
    ASSERT_EQ(solver.TestDragByTranslation(static_cast<GNode*>(m_top), Vec(0, 0, 10)), 1);
    // The request is spent by the abort it causes, as the drag by 3 below succeeds with nothing
    // clearing it.
    ZEM::StaticData::SetAbortAtReport(position, 1);
    EXPECT_EQ(solver.TestDragByTranslation(static_cast<GNode*>(m_top), Vec(0, 0, 10)), 9);
    EXPECT_EQ(solver.GetSolvedStatus(), 9);
    EXPECT_NEAR(Lift(), 0.0, 1e-9) << "reset and undone";
    // The next solve starts from a clean system.
    EXPECT_EQ(solver.TestDragByTranslation(static_cast<GNode*>(m_top), Vec(0, 0, 3)), 1);
    EXPECT_NEAR(Lift(), 3.0, 1e-9);
  }

  Height(40);
  NoRules handler;
  // Which result comes back is left open. It is kept so that the later checks can tell whether a
  // configure stored its result again.
  const DimSysConfigureResult configured = solver.KSVConfigure(handler);
  EXPECT_NE(configured, DimSysConfigureResultAborted);
  EXPECT_EQ(solver.GetKSVConfigureResult(), configured);
  EXPECT_EQ(solver.GetConfigureCallbackHandler(), nullptr) << "set only while it runs";
  // Plants a value that differs from a real run's. An abort before the solve must leave it, while
  // an abort after the solve must have replaced it, although both calls return Aborted.
  solver.TestSetKSVConfigureResult(DimSysConfigureResultFailed);
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionBeforeConfigureSolve, 1);
  EXPECT_EQ(solver.KSVConfigure(handler), DimSysConfigureResultAborted);
  EXPECT_EQ(solver.GetKSVConfigureResult(), DimSysConfigureResultFailed) << "nothing changed";
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionAfterConfigureSolve, 1);
  EXPECT_EQ(solver.KSVConfigure(handler), DimSysConfigureResultAborted);
  EXPECT_EQ(solver.GetKSVConfigureResult(), configured) << "the configure ran";
  EXPECT_EQ(solver.GetConfigureCallbackHandler(), nullptr);
}

TEST_F(SolverSolveTest, ConfigureResultClassesAndForwarding) {
  // The two answers are independent: an over-defined failure still has statuses to read, and
  // having no driving dimension counts as success.
  struct Case {
    DimSysConfigureResult result;
    bool hasStatus, success;
  } cases[] = {{DimSysConfigureResultSucceeded, true, true},
               {DimSysConfigureResultFailedOverDefined, true, false},
               {DimSysConfigureResultFailedNoSolution, false, false},
               {DimSysConfigureResultAborted, false, false},
               {DimSysConfigureResultNoDrivingDimension, true, true},
               {DimSysConfigureResultFailedUnexpectedMovement, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Solver::KSVConfigureResultHasStatus(c.result), c.hasStatus) << c.result;
    EXPECT_EQ(Solver::KSVConfigureResultIsSuccess(c.result), c.success) << c.result;
  }
  Make(nullptr, true);
  Solver& solver = *m_solver;
  EXPECT_EQ(solver.NextRule(), nullptr) << "no handler";
  // Without a handler the call must do nothing, so the count below is 1 and not 2.
  solver.RuleAssessmentBegin();
  NoRules handler;
  solver.TestSetConfigureCallbackHandler(&handler);
  solver.RuleAssessmentBegin();
  EXPECT_EQ(handler.assessments, 1);
  EXPECT_FALSE(solver.GetKSVConfigureStatusIsAvailable());
  solver.SetKSVConfigureStatusIsAvailable(true);
  EXPECT_TRUE(solver.GetKSVConfigureStatusIsAvailable());
  EXPECT_FALSE(solver.IsNextReEvaluateIncremental());
}

TEST_F(SolverSolveTest, JournalLabelsOncePerSolveButOnEveryConfigure) {
  Make(Session(), true);
  Solver& solver = *m_solver;
  TypedBond* shared = Height(40);
  TypedBond* own = TypedBond::Create(Sys(), DimSysDTypeParallel, {m_top, m_bottom}, 0, nullptr,
                                     nullptr);
  ASSERT_TRUE(own->AddToQSM());
  int id = 12;
  // Three relations get the ids 12, 15 and 31. All of them hold the shared bond and only the
  // second holds the other, so the expected labels are "12,15,31" and "15".
  for (bool withOwn : {false, true, false}) {
    auto* relation = new Relation(m_session, ZEM::RelationTypeDistance, 40.0);
    relation->RegisterWithInteraction();
    relation->SetEntityId(id);
    // Sets the id for the next pass: 12, then 15, then 31. The value set in the last pass is not
    // used.
    id = id == 12 ? 15 : 31;
    auto* held = new SolverRelation(&solver, relation, false);
    held->TestAddBond(shared);
    if (withOwn) held->TestAddBond(own);
    solver.TestGetSolverRelations()[relation] = held;
  }
  // Switched on before the solve, since the labels are written while solving.
  ZEM::StaticData::SetOrbantJournalling(true);
  ASSERT_EQ(solver.SolveSystem(nullptr), 1);
  const std::string labelled = Dump();
  EXPECT_NE(labelled.find("'RelationID: 12,15,31'"), std::string::npos) << labelled;
  EXPECT_NE(labelled.find("'RelationID: 15'"), std::string::npos) << labelled;
  EXPECT_NE(labelled.find("'GPlane '"), std::string::npos) << "ToString and one blank";

  // Added after the first labelling, so its label shows whether a later step labels again.
  GPlane* late = GPlane::Create(Sys(), Vec(0, 0, 20), Dir(0, 0, 1), nullptr, nullptr);
  ASSERT_TRUE(late->AddToQSM());
  ASSERT_EQ(solver.SolveSystem(nullptr), 1);
  // Labelled g-node lines read "g1'GPlane ' plain ...".
  auto labelledPlanes = [&] {
    // Takes a new dump on every call, so the same lambda serves before and after the configure.
    // Matching the text after the label counts only the planes' own lines.
    const std::string dump = Dump();
    size_t n = 0;
    for (size_t at = dump.find("'GPlane ' plain"); at != std::string::npos;
         at = dump.find("'GPlane ' plain", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(labelledPlanes(), 2u) << "the second solve labels nothing";
  NoRules handler;
  // The result is ignored because only the labels matter here. The count goes from the top and
  // bottom planes to those two plus the late one.
  solver.KSVConfigure(handler);
  EXPECT_EQ(labelledPlanes(), 3u) << "the configure labels the late plane too";
}

TEST_F(SolverSolveTest, DrivingDimensionsLeaveTheSystemAndTheListStays) {
  Make(nullptr);
  Solver& solver = *m_solver;
  EXPECT_TRUE(solver.RemoveDrivingDimensionsFromQSM()) << "none stored";
  TypedBond* height = Height(40);
  solver.SetAddedDrivingDimensions({height});
  EXPECT_TRUE(solver.RemoveDrivingDimensionsFromQSM());
  EXPECT_FALSE(height->DoesQSMNodeExist());
  // Removal takes the bond out of the system only; the solver's list still holds the same pointer.
  EXPECT_EQ(solver.GetAddedDrivingDimensions(), std::vector<Bond*>{height});
  solver.StartSolveTimer();
  EXPECT_TRUE(solver.TestIsTKTimerRunning());
  EXPECT_GE(solver.StopSolveTimer(), 0.0);
  EXPECT_FALSE(solver.TestIsTKTimerRunning());
}

TEST_F(SolverSolveTest, GroupStatusesFromBondsBetweenFixedFaces) {
  Make(Session());
  Solver& solver = *m_solver;
  // With both faces fixed 40 apart no bond can move anything: a height of 40 is met as it stands
  // and one of 45 cannot be.
  m_top->Fix(true);
  TypedBond* holds = Height(40);
  TypedBond* fails = Height(45);
  // Never added to the system, so the solve gives it no status, which the checks near the end
  // depend on.
  TypedBond* outside =
      TypedBond::Create(Sys(), DimSysDTypeDistance, {m_top, m_bottom}, 40, nullptr, nullptr);
  solver.SolveSystem(nullptr);
  // Both bonds get the same status although only one is met, so telling them apart takes the extra
  // check the flag asks for.
  ASSERT_EQ(solver.TestGetCachedDNodeStatuses(), (std::vector<int32_t>{8, 8}));

  // Between fixed faces: satisfied counts as no trouble only when asked to check.
  struct Case {
    Bond* bond;
    bool check;
    int status;
  } cases[] = {{holds, true, 0}, {holds, false, 2}, {fails, true, 2}};
  for (const Case& c : cases) {
    // Reset before every call because the incoming status affects the outcome, as the calls with
    // empty lists below show.
    ZEM::SolveStatus status = static_cast<ZEM::SolveStatus>(0);
    EXPECT_TRUE(solver.FinaliseSolveStatus({c.bond}, {}, status, c.check));
    EXPECT_EQ(static_cast<int>(status), c.status) << c.bond << " " << c.check;
    std::vector<Bond*> bonds;
    std::vector<GNode*> geometries;
    status = static_cast<ZEM::SolveStatus>(0);
    EXPECT_TRUE(solver.FilterStatusNodes({c.bond}, {static_cast<GNode*>(m_top)}, bonds,
                                         geometries, status, c.check));
    EXPECT_EQ(bonds.size(), 1u) << "configure algorithm 1 passes everything";
    EXPECT_EQ(static_cast<int>(status), 0);
  }
  // From here on the bonds are held back instead of passed on, and FilterStatusNodes gives the
  // status that only FinaliseSolveStatus gave above.
  m_session->GetConfigureOptions()->SetConfigureAlgorithm(static_cast<ZEM::ConfigureAlgorithm>(2));
  for (const Case& c : cases) {
    std::vector<Bond*> bonds;
    std::vector<GNode*> geometries;
    ZEM::SolveStatus status = static_cast<ZEM::SolveStatus>(0);
    EXPECT_TRUE(solver.FilterStatusNodes({c.bond}, {}, bonds, geometries, status, c.check));
    EXPECT_TRUE(bonds.empty()) << "not configured";
    EXPECT_EQ(static_cast<int>(status), c.status) << c.bond << " " << c.check;
  }
  std::vector<Bond*> bonds;
  std::vector<GNode*> geometries;
  ZEM::SolveStatus status = static_cast<ZEM::SolveStatus>(0);
  EXPECT_FALSE(solver.FilterStatusNodes({}, {}, bonds, geometries, status, true));
  EXPECT_FALSE(solver.FinaliseSolveStatus({}, {}, status, true));
  EXPECT_EQ(static_cast<int>(status), 1) << "nothing to read";
  // The same empty lists succeed this time because the status now comes in as 1.
  EXPECT_TRUE(solver.FinaliseSolveStatus({}, {}, status, true));
  // Starting from 2 shows that a bond without a status overwrites the incoming value with 1.
  status = static_cast<ZEM::SolveStatus>(2);
  EXPECT_FALSE(solver.FinaliseSolveStatus({outside}, {}, status, true)) << "not in the system";
  EXPECT_EQ(static_cast<int>(status), 1);

  bool configured = false;
  // A null list and an empty one differ: null succeeds, empty fails.
  EXPECT_TRUE(solver.AreBondsConfigured(nullptr, configured, false));
  const std::vector<Bond*> none;
  EXPECT_FALSE(solver.AreBondsConfigured(&none, configured, true));
  // One bond outside the system is enough to fail the whole list, even next to one that was
  // solved.
  const std::vector<Bond*> withOutside{holds, outside};
  EXPECT_FALSE(solver.AreBondsConfigured(&withOutside, configured, false));
  EXPECT_FALSE(configured);
}

}  // namespace
