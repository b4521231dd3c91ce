// The update manager of a drag of the top face of a block 100 x 60 x 40: its solver and solver
// journal, the configure step into the configure manager's run, the start mark and the states
// of the life cycle, and the temporary notch-blend bodies it deletes or forgets.
#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zem/SmallChangeData.h>
#include <zem/StaticData.h>
#include <zemtest/RecordingTestDataHandler.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "../PartitionTextSupport.h"
#include "../model/base/ModelTestSupport.h"
#include "../solver/operations/OperationsTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "UpdateTestSupport.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureManagerFactory.h"
#include "configure/base/ConfigureOptions.h"
#include "edits/Model.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/TagManager.h"
#include "model/structure/Relation.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/SolverTime.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"
#include "xml/TestAttributeCollector.h"
#include "../xml/SnapshotTestSupport.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// The steps of this drag count from kTarget, not from kPoint: a step to z = 60 lifts the top by 60
// - 50 = 10, from z = 40 to z = 50. A step back to kTarget itself would move nothing.
double kPoint[3] = {50, 30, 40};
double kUp[3] = {0, 0, 1};
double kTarget[3] = {50, 30, 50};

// Each test starts from one block in a part, its top selected and a linear drag set on it, with an
// update manager that has no solver yet. A test makes the solver itself, either bare through
// CreateSolver or with a whole configure through Initialise.
class UpdateManagerTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = fx::Block(100, 60, 40);
    Part::Create(m_session, {ZEMBody(m_block)});
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    ASSERT_NE(m_top, 0);
    // The drag call below names no face: what it moves is the selection, so the top has to be in
    // it.
    ASSERT_TRUE(m_session->TestAddSelectedReference(Reference::TestCreate(m_session, m_top, nullptr)));
    ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kUp, kTarget), 0);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    // Taken last, so that whatever the part, the reference and the drag leave in the text belongs
    // to the state that a roll back has to reproduce.
    m_before = Text();
  }
  void TearDown() override {
    // Static settings outlive the session. They are reset here so that one test's settings do not
    // reach the next test in the same process.
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  // The top face up by dz, through the toolkit's face change inside the model guard.
  void MoveTop(double dz) {
    // The expected volume counts from the built height of 40, so this works once per as-built
    // block: a lift by 10 and then by 5 would stand at 55 while the check expects 45. A failing
    // ASSERT leaves this helper only, and the calling test runs on.
    updatetest::MoveFace(m_session, m_block, m_top, dz);
    ASSERT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * (40 + dz), 1e-6);
  }
  // Volume and validity alone would also accept a rebuilt block. The face lookup adds that the top
  // still has its old tag, and the text comparison catches differences that the other checks do
  // not measure.
  void ExpectBlockAsBuilt() {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-6);
    EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, 40), m_top);
    EXPECT_EQ(Text(), m_before);
  }
  std::string Text() { return partitiontest::Text(m_block); }
  OperationsManager* Operations() const { return m_session->GetOperationsManager(); }
  int StageCalls(int stage) { return updatetest::StageCalls(m_session, stage); }

  LX_TAG_t m_block = 0;
  LX_TAG_t m_top = 0;
  UpdateManager* m_update = nullptr;
  std::string m_before;
};

// Walks the start mark through its life: made by Start, kept by a refused second Start, used up by
// Abort. The refusals have codes of their own, 5 for starting twice and 31 for aborting without a
// mark.
TEST_F(UpdateManagerTest, StartMarkAbortAndSteppedStates) {
  m_update->CreateSolver();
  ASSERT_NE(m_update->GetSolver(), nullptr);
  // The state is set by hand in place of a configure run, so no configure mark exists and the
  // start mark is the one thing Abort can roll back to.
  m_update->SetState(UpdateManagerStateConfigured);
  ASSERT_TRUE(m_update->IsConfigured());

  ASSERT_EQ(m_update->Start(), 0);
  EXPECT_EQ(m_update->GetState(), UpdateManagerStateStarted);
  const int32_t start = m_update->GetStartMark();
  EXPECT_NE(start, 0);
  EXPECT_EQ(m_update->GetInitialStartMark(), 0) << "a plain update makes no initial mark";
  EXPECT_EQ(m_update->Start(), 5) << "started already";
  // A refused Start must leave the first mark alone. A mark taken anew after some change would
  // make a later Abort stop at the changed model.
  EXPECT_EQ(m_update->GetStartMark(), start);

  // Each new step value of a started operation marks it stepped.
  for (int state : {10, 11, 12, 13, 14}) {
    // The values go in by number to cover the whole range of started states. 14 is itself the
    // stepped state, so the last round shows that stepping twice changes nothing.
    m_update->SetState(static_cast<UpdateManagerState>(state));
    m_update->SetOperationStepped();
    EXPECT_EQ(m_update->GetState(), 14) << state;
  }

  // The lift comes after the start mark and so lies in the span that Abort undoes: the volume goes
  // from 240000 to 300000 and back.
  MoveTop(10);
  EXPECT_EQ(m_update->Abort(), 0);
  ExpectBlockAsBuilt();
  EXPECT_EQ(m_update->GetState(), UpdateManagerStateCleared);
  EXPECT_EQ(m_update->GetSolver(), nullptr);
  EXPECT_EQ(m_update->GetStartMark(), 0);
  // The tag was saved before the abort because the manager now answers 0. Asking the session with
  // it shows that the mark itself is gone and not merely forgotten by the manager.
  EXPECT_EQ(m_session->GetMarkByTag(start), nullptr) << "the start mark was deleted";
  EXPECT_EQ(m_update->Abort(), 31) << "nothing to roll back to";

  m_update->SetState(UpdateManagerStateConfigured);
  m_update->SetOperationStepped();
  EXPECT_EQ(m_update->GetState(), UpdateManagerStateConfigured) << "not started";
}

// Clear and ResetConfigure differ in what they undo: Clear drops the solver and the label bodies
// but keeps the model and the configure mark, while ResetConfigure rolls the model back and uses
// the mark up. Without a mark ResetConfigure answers 32, here both before the mark is made and
// after it is spent.
TEST_F(UpdateManagerTest, ResetConfigureRollsBackToTheConfigureMarkThatClearKeeps) {
  EXPECT_EQ(m_update->ResetConfigure(), 32);
  // The mark is made on the untouched block, before the start mark and the lift, so that one roll
  // back to it undoes both.
  m_update->TestMakeConfigureMark();
  m_update->CreateSolver();
  m_update->SetState(UpdateManagerStateConfigured);
  ASSERT_EQ(m_update->Start(), 0);
  MoveTop(10);
  // A construction body the notch-blend labels stand on, made after the configure mark.
  const LX_TAG_t construction = fx::Block(5, 5, 5, fx::Vec(200, 0, 0));
  m_update->GetTemporaryNotchBlendLabelManager().TestAddConstructionBody(construction);
  ASSERT_TRUE(m_update->BodyHasTemporaryNotchBlendLabels(construction));
  EXPECT_TRUE(m_session->IsTemporaryNotchBlendLabelBody(construction));
  EXPECT_FALSE(m_session->IsTemporaryNotchBlendLabelBody(m_block));

  m_update->Clear();
  // The body goes by deletion and not by a roll back: the lifted volume checked below, 300000, is
  // still there after the same Clear.
  EXPECT_FALSE(m_lx.EntityIs(construction)) << "Clear deletes the labels' bodies";
  EXPECT_EQ(m_update->GetSolver(), nullptr);
  EXPECT_TRUE(m_update->HasConfigureMarkOnly());
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  // Settings stay locked while the configure mark stands, even with the solver gone, since the
  // model may still hold what came after the mark. ResetConfigure unlocks them further down.
  EXPECT_FALSE(m_update->CanChangeSettings(code));
  EXPECT_EQ(code, 101);
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 50, 1e-6) << "Clear rolls nothing back";
  // A second Clear with nothing left to drop must do no harm, and above all must not take the
  // configure mark that ResetConfigure needs next.
  m_update->Clear();

  // This body is also newer than the configure mark, but here the roll back removes it before the
  // label manager could. The manager then holds a tag without an entity, which it has to drop
  // without trying to delete it.
  const LX_TAG_t later = fx::Block(5, 5, 5, fx::Vec(300, 0, 0));
  m_update->GetTemporaryNotchBlendLabelManager().TestAddConstructionBody(later);
  EXPECT_EQ(m_update->ResetConfigure(), 0);
  ExpectBlockAsBuilt();
  EXPECT_FALSE(m_lx.EntityIs(later)) << "the roll back took the body";
  EXPECT_FALSE(m_update->BodyHasTemporaryNotchBlendLabels(later)) << "forgotten, not deleted";
  EXPECT_EQ(m_update->GetConfigureMark(), 0);
  EXPECT_TRUE(m_update->CanChangeSettings(code));
  EXPECT_EQ(m_update->ResetConfigure(), 32);
}

// The label manager owns the bodies added to it and deletes them when it goes, unless ForgetBodies
// has given them up first. The two scopes below run the same body through both endings.
TEST_F(UpdateManagerTest, ForgottenBodiesOutliveTheLabelManager) {
  const LX_TAG_t construction = fx::Block(5, 5, 5, fx::Vec(200, 0, 0));
  {
    TemporaryNotchBlendLabelManager labels(*m_session);
    // Clearing a manager that holds no bodies has to work as well.
    labels.Clear();
    labels.TestAddConstructionBody(construction);
    EXPECT_TRUE(labels.ContainsBody(construction));
    EXPECT_FALSE(labels.ContainsBody(m_block));
    labels.ForgetBodies();
    EXPECT_FALSE(labels.ContainsBody(construction));
  }
  EXPECT_TRUE(m_lx.EntityIs(construction));
  {
    // The body is the one that survived the first scope, added again but this time not forgotten,
    // so its deletion can be put down to the destructor.
    TemporaryNotchBlendLabelManager labels(*m_session);
    labels.TestAddConstructionBody(construction);
  }
  EXPECT_FALSE(m_lx.EntityIs(construction)) << "the destructor clears";
}

// The front's solver-journal settings and the temporary folder, put back afterwards.
class SolverJournalTest : public UpdateManagerTest {
 protected:
  // The base set-up makes the update manager but no solver. As CreateSolver is what opens a
  // journal, the folder, index and prefix set here are in place before the first file is named.
  void SetUp() override {
    UpdateManagerTest::SetUp();
    // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
    // writable array and not a pointer to a literal.
    char pattern[] = "/tmp/zem-journal-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    const char* old = std::getenv("ZEM_TEMP");
    // The old value is copied into a string at once, because the setenv below may invalidate the
    // pointer that getenv returned.
    m_oldTemp = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    setenv("ZEM_TEMP", m_folder.c_str(), 1);
    m_oldIndex = ZEM::StaticData::GetOrbantJournalIndex();
    m_oldPrefix = ZEM::StaticData::GetOrbantJournalPrefix();
    // Numbering from 0 makes the file names predictable: the first journal of each test is
    // Path(0).
    ZEM::StaticData::SetOrbantJournalIndex(0);
    ZEM::StaticData::SetOrbantJournalPrefix("drag_");
    ASSERT_FALSE(ZEM::StaticData::IsJournalling());
  }
  void TearDown() override {
    ZEM::StaticData::SetOrbantJournalling(false);
    ZEM::StaticData::SetOrbantJournalIndex(m_oldIndex);
    ZEM::StaticData::SetOrbantJournalPrefix(m_oldPrefix.c_str());
    if (m_oldTemp)
      setenv("ZEM_TEMP", m_oldTemp->c_str(), 1);
    else
      unsetenv("ZEM_TEMP");
    std::string command = "rm -rf " + m_folder;
    EXPECT_EQ(std::system(command.c_str()), 0);
    UpdateManagerTest::TearDown();
  }
  // Rebuilds the name the manager is expected to use, with the index padded to four digits, so
  // that Path(1) ends in /drag_Orbant_0001.jou. The prefix in the format has to agree with the one
  // given in SetUp.
  std::string Path(int index) const {
    char name[64];
    std::snprintf(name, sizeof name, "/drag_Orbant_%04d.jou", index);
    return m_folder + name;
  }
  // lstat looks at the name itself and not at what it may point to, so a link counts as present
  // even when its target is missing.
  static bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
  }

  std::string m_folder;
  // Empty when ZEM_TEMP was not set at all, which TearDown has to tell from a variable set to an
  // empty string: the first is unset again, the second set back.
  std::optional<std::string> m_oldTemp;
  int m_oldIndex = 0;
  std::string m_oldPrefix;
};

// The index counts opened journals, not solvers: it stays at 0 while journalling is off, goes to 1
// with the first file and does not move when a solver is replaced within the same operation. Clear
// ends the operation, and the next solver takes a new number.
TEST_F(SolverJournalTest, OneNumberedFilePerOperationInTheTemporaryFolder) {
  m_update->CreateSolver();
  EXPECT_EQ(m_update->GetOrbantJournal(), nullptr) << "journalling is off";
  EXPECT_EQ(ZEM::StaticData::GetOrbantJournalIndex(), 0);
  EXPECT_FALSE(Exists(Path(0)));
  m_update->Clear();

  ZEM::StaticData::SetOrbantJournalling(true);
  m_update->CreateSolver();
  FILE* first = m_update->GetOrbantJournal();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Exists(Path(0)));
  EXPECT_EQ(ZEM::StaticData::GetOrbantJournalIndex(), 1);
  // A second solver of the same operation writes on into the open file.
  m_update->DestroySolver();
  m_update->CreateSolver();
  // The same stream shows that DestroySolver leaves the journal open. Closing it there would split
  // one operation over two files or overwrite its first part.
  EXPECT_EQ(m_update->GetOrbantJournal(), first);
  EXPECT_EQ(ZEM::StaticData::GetOrbantJournalIndex(), 1);
  m_update->Clear();
  EXPECT_EQ(m_update->GetOrbantJournal(), nullptr);

  m_update->CreateSolver();
  EXPECT_NE(m_update->GetOrbantJournal(), nullptr);
  EXPECT_TRUE(Exists(Path(1)));
  m_update->Clear();
  struct stat info;
  ASSERT_EQ(stat(Path(1).c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions, compared exactly: 0600 is read
  // and write for the owner, with no bit for the group or for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "a journal is for its owner only";
}

TEST_F(SolverJournalTest, ALinkInPlaceOfTheJournalIsNotFollowed) {
  const std::string target = m_folder + "/elsewhere";
  { std::ofstream(target) << "kept"; }
  // The link takes the name with index 0, which is the one the next journal would open, so a plain
  // open for writing would land in the target file.
  ASSERT_EQ(symlink(target.c_str(), Path(0).c_str()), 0);
  ZEM::StaticData::SetOrbantJournalling(true);
  m_update->CreateSolver();
  EXPECT_EQ(m_update->GetOrbantJournal(), nullptr) << "no journal rather than the link's target";
  EXPECT_NE(m_update->GetSolver(), nullptr) << "the solver is still made";
  m_update->Clear();
  std::string content;
  // The text was written before the link was made. A journal opened through the link would have
  // emptied the file or added to it, and the line read here would differ.
  std::getline(std::ifstream(target), content);
  EXPECT_EQ(content, "kept");
}

TEST_F(UpdateManagerTest, ReplacementLookupOfADragReplacesNothing) {
  // The count is compared with a starting value, and it goes up for the first call too: the stage
  // is reported even when there is no solver to build a lookup for.
  const int before = StageCalls(189);
  EXPECT_TRUE(m_update->TestConstructReplacementLookup(Operations())) << "no solver: nothing";
  EXPECT_EQ(StageCalls(189), before + 1);
  m_update->CreateSolver();
  EXPECT_TRUE(m_update->TestConstructReplacementLookup(Operations()));
  EXPECT_EQ(StageCalls(189), before + 2);
  // A drag replaces no faces, so success leaves the solver without a lookup. The two questions
  // below must then answer false and not rely on a lookup being there.
  EXPECT_EQ(m_update->GetSolver()->GetReplacementLookup(), nullptr);
  EXPECT_FALSE(m_update->IsBeingReplaced(m_top));
  EXPECT_FALSE(m_update->IsDependentOffsetOfEntityBeingReplaced(m_top));
}

TEST_F(UpdateManagerTest, AFailingReplacementOperationStopsTheConstruction) {
  m_update->CreateSolver();
  // A manager of its own holds the probe, so the session's drag stays out of this construction and
  // untouched by it.
  OperationsManager operations;
  auto* replacing = new modeltest::ProbeOperation(m_session, ZEM::OperationTypeReplaceWithFaces);
  operations.Add(replacing, 0);
  replacing->replacedFaces = {m_top};
  replacing->replacements = {{0, ZEMBody()}};
  // The probe offers the top as a replaced face and then reports failure. The expectations below
  // show that nothing of this offer is kept: no lookup reaches the solver, and the top does not
  // count as being replaced.
  replacing->replacementAnswer = false;
  EXPECT_FALSE(m_update->TestConstructReplacementLookup(&operations));
  EXPECT_EQ(m_update->GetSolver()->GetReplacementLookup(), nullptr);
  EXPECT_FALSE(m_update->IsBeingReplaced(m_top));
  operations.Clear();
}

TEST_F(UpdateManagerTest, ProfileBodiesOnlyUnderTheSecondAlgorithm) {
  EXPECT_TRUE(m_update->TestInitialiseProfileData()) << "no profile";
  EXPECT_TRUE(m_update->TestInitialiseSketchData()) << "no sketch";
  const LX_TAG_t wire = fx::TriangleWire();
  // The session is told of the wire body before a profile is made on it.
  m_session->BodySeen(ZEMBody(wire));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Profile* profile = Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(),
                                     Dir::XAxis(), &result);
  ASSERT_NE(profile, nullptr);

  // The first algorithm refuses a session with a profile, answering false with code 4; the second
  // accepts it with code 0.
  struct Row {
    ZEM::ConfigureAlgorithm algorithm;
    bool answer;
    int result;
  } rows[] = {{ZEM::ConfigureAlgorithm1, false, 4}, {ZEM::ConfigureAlgorithm2, true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.algorithm);
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(row.algorithm);
    // Preset to a value that neither row expects, so that a call which forgets to write its result
    // fails the comparison.
    result = static_cast<ZEM::ResultType>(-1);
    EXPECT_EQ(m_update->InitialiseProfileData(result), row.answer);
    EXPECT_EQ(result, row.result);
    // The bodies are mapped even when the algorithm refuses.
    ASSERT_EQ(m_update->GetProfilesOfBodies().size(), 1u);
    // The second round maps the same wire again and the map still has one entry: the body is the
    // key, so repeating the call adds no duplicate.
    EXPECT_EQ(m_update->GetProfilesOfBodies().begin()->second, profile);
    EXPECT_EQ(m_session->GetProfile(ZEMBody(wire), false), profile);
  }
  m_update->Clear();
  EXPECT_TRUE(m_update->GetProfilesOfBodies().empty());
}

// The update manager only points at the configure manager and does not own it: the pointer is set
// when the factory makes the manager and cleared when the caller deletes it, so no stale pointer
// is left behind.
TEST_F(UpdateManagerTest, ConfigureManagerLivesWhileItIsHeld) {
  // The solver comes first because the configure manager takes over the update manager's solver,
  // as compared below.
  m_update->CreateSolver();
  ConfigureManagerBase* manager = ConfigureManagerFactory::CreateConfigureManager(
      m_session, m_update, Operations(), ZEM::ConfigureAlgorithm1,
      &m_update->GetConfigureConnections());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(m_update->GetConfigureManager(), manager);
  EXPECT_EQ(manager->GetSolver(), m_update->GetSolver());
  EXPECT_TRUE(m_update->TestEvaluateProceduralFeatures(*manager))
      << "no rigid features and no toolkit features: nothing for the host to build";
  delete manager;
  EXPECT_EQ(m_update->GetConfigureManager(), nullptr);
}

TEST_F(UpdateManagerTest, ASecondConfigureWhileTheSolverStandsConfiguresNothing) {
  int calls = 0;
  // The lambda captures nothing and reaches the counter through this static pointer instead. As
  // the pointer leads to a local variable, the callback has to be taken off again before the test
  // returns.
  static int* s_calls = nullptr;
  s_calls = &calls;
  SetStatusCallback([] { ++*s_calls; });
  m_update->CreateSolver();
  Solver* solver = m_update->GetSolver();
  m_session->SetConfigureSolveChecking(false);
  for (bool full : {false, true}) {
    SCOPED_TRACE(full);
    ZEM::ResultType result = static_cast<ZEM::ResultType>(7);
    // Puts a second on the solver time, so that the zero expected below shows a restart and not a
    // clock that never ran.
    IncrementTKTime(1.0);
    EXPECT_TRUE(m_update->PrepareAndConfigure(nullptr, full, result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_update->GetSolver(), solver);
    EXPECT_EQ(m_update->GetConfigureMark(), 0) << "no configure ran";
    EXPECT_EQ(m_update->GetState(), UpdateManagerStateCleared);
    // The call answers success, so the missing mark, the unchanged state and the uncounted stage
    // are what tell this early return from a configure that ran.
    EXPECT_EQ(StageCalls(188), 0);
    EXPECT_GE(GetBuildTime(), 0.0);
    EXPECT_EQ(GetTKTime(), 0.0) << "the step starts the solver time again";
  }
  // The status callback is reached once per round, for the partial and for the full configure,
  // although neither does any work.
  EXPECT_EQ(calls, 2);
  ResetUpdateTimes();
  EXPECT_GE(GetBuildTime(), 0.0) << "the build time outlives the reset";
  // After a reset the solve time reads -1.0, which sets a time not yet taken apart from a measured
  // time of zero.
  EXPECT_EQ(GetSolveTime(), -1.0);
  SetStatusCallback(nullptr);
}

TEST_F(UpdateManagerTest, SessionRulesWithoutRulesLeaveTheSolverAlone) {
  EXPECT_TRUE(m_update->ApplyRulesOfSession({}));
  // No solver was made beforehand, so the null shows that an empty rule list does not create one
  // along the way.
  EXPECT_EQ(m_update->GetSolver(), nullptr);
}

// A drag whose selection is gone makes no rigid group, so it refuses configure: the run fails
// with 15 (the selection is empty), records the attempt and the failure, and the manager keeps
// the block as it was.
TEST_F(UpdateManagerTest, ConfigureOfADragWithoutSelectionFailsWith15) {
  // Declared before everything that uses the folder, and so destroyed last.
  const snapshottest::TempFolder folder;
  ZEM::StaticData::SetTestAttributeExportFilename(folder.File("attributes.xml").c_str());
  TestAttributeCollector* collector =
      TestAttributeCollector::GetOrMakeTestAttributeCollector("DragWithoutSelection", "here");
  ASSERT_NE(collector, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The selection goes after SetUp has set the drag, so the operation itself is still there and
  // configure fails for want of a selection and not of an operation.
  m_session->ClearSelections(&result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_TRUE(m_session->IsSelectionEmpty());
  EXPECT_FALSE(m_update->Initialise(Operations(), result));
  EXPECT_EQ(result, 15);
  const auto attributes = collector->TestGetDataObjects();
  EXPECT_EQ(attributes.at("ConfigureCount").TestGetIntData(), 1);
  EXPECT_GE(attributes.at("TotalConfigureTime").TestGetDoubleData(), 0.0);
  EXPECT_TRUE(attributes.at("ConfigureFailure").TestGetBoolData());
  // A failed run leaves the success attribute out altogether; it is not recorded as false.
  EXPECT_EQ(attributes.count("ConfigureSuccess"), 0u);
  collector->Release();
  ZEM::StaticData::SetTestAttributeExportFilename("");
  ExpectBlockAsBuilt();
}

// An update abandoned after the solve fails with 91 and state 14 and puts back the model as it
// was before the update, not as it was at the start: the top moved since the start stays moved,
// and the start mark stays for the next update.
TEST_F(UpdateManagerTest, AnAbandonedUpdateRestoresTheModelBeforeIt) {
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmNone);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(m_update->Initialise(Operations(), result));
  ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
  const int32_t start = m_update->GetStartMark();
  // Moved between Start and the update to tell the two restore points apart: a model put back to
  // the start would measure 240000, one put back to the moment before the update 270000.
  MoveTop(5);
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionAfterOperations, 1);
  EXPECT_EQ(m_update->DoSolverOperationAndUpdateModel(Operations(), true, nullptr, nullptr,
                                                      result),
            ZEM::UpdateStatusFailed);
  // The forced abort is switched off at once, so that it cannot strike again in the roll back
  // below or in a later test.
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionAfterOperations, 0);
  EXPECT_EQ(result, 91);
  EXPECT_EQ(m_update->GetState(), UpdateManagerStateUpdateFailedOrStepped);
  EXPECT_EQ(m_update->GetStartMark(), start);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 45, 1e-6);
  EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, 45), m_top);
  // The kept start mark still leads back past the manual lift, from z = 45 to the built height of
  // 40.
  EXPECT_TRUE(m_update->RollToStartMark());
  ExpectBlockAsBuilt();
}

// The full configure runs with the default relation-based find (its set-up, the seed expansion
// and the solver find of each level) and without a find; each leaves the block as built.
TEST_F(UpdateManagerTest, InitialiseRunsTheConfigureWithAndWithoutAFind) {
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_TRUE(m_update->Initialise(Operations(), result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ExpectBlockAsBuilt();
  // Drops the solver of the first run, so that the second configure starts without one, as the
  // first did.
  m_update->Clear();
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmNone);
  result = ZEM::ResultTypeFailure;
  EXPECT_TRUE(m_update->Initialise(Operations(), result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ExpectBlockAsBuilt();
}

// Without a find the drag configures, solves, applies the solved top and repairs nothing. Each
// update starts again from the start mark: stepped to z = 50 and then to z = 45, the top stands
// there with its tag and the block is valid at that height; rolled back, it is as built. The
// one-shot update of the unstepped drag leaves the block where it is.
TEST_F(UpdateManagerTest, TheDragUpdatesTheBlockFromItsStart) {
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmNone);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_NE(m_update->Update(Operations(), result), ZEM::UpdateStatusFailed);
  // The status above is only required not to be a failure; that the unstepped drag moved nothing
  // is shown by the block itself.
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ExpectBlockAsBuilt();

  m_update->Clear();
  ASSERT_TRUE(m_update->Initialise(Operations(), result));
  ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
  // The second height is the lower one on purpose. The steps ask for lifts of 60 - 50 = 10 and 55
  // - 50 = 5, both from z = 40; an update that built on the one before would end at 50 + 5 = 55
  // and not at 45.
  for (double z : {50.0, 45.0}) {
    SCOPED_TRACE(z);
    // The drag was set grabbed at z = 50.
    double target[3] = {50, 30, z + 10};
    ASSERT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess);
    result = ZEM::ResultTypeFailure;
    EXPECT_EQ(m_update->DoSolverOperationAndUpdateModel(Operations(), true, nullptr, nullptr,
                                                        result),
              ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * z, 1e-9 * 100 * 60 * z);
    EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, z), m_top);
  }
  ASSERT_TRUE(m_update->RollToStartMark());
  ExpectBlockAsBuilt();
}

// The small changes of the drag, measured from the start: the top moved by 5e-7 is reported at
// the host's thresholds and at the test threshold (to the harness); moved by 10 it only counts as
// a face that moved. Each update empties the lump records; Clear forgets what was measured.
TEST_F(UpdateManagerTest, TheUpdateMeasuresItsSmallChanges) {
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmNone);
  m_session->SetSmallChangeReportingFlag(true);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_update->Initialise(Operations(), result));
  ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
  ZEM::SmallChangeData criteria;
  // The loop runs over pointers to the setters and gives all six criteria the same threshold. A
  // move of 5e-7 lies below 1e-6 and is reported as small, a move of 10 is not.
  for (auto set : {&ZEM::SmallChangeData::SetDistance, &ZEM::SmallChangeData::SetAngle1,
                   &ZEM::SmallChangeData::SetAngle2, &ZEM::SmallChangeData::SetRadius1,
                   &ZEM::SmallChangeData::SetRadius2, &ZEM::SmallChangeData::SetHalfAngle})
    (criteria.*set)(1e-6);
  struct Step {
    double dz;
    int distances;
  };
  for (const Step& step : {Step{5e-7, 1}, Step{10, 0}}) {
    SCOPED_TRACE(step.dz);
    // A record is planted by hand before each update, since an empty list afterwards would prove
    // nothing if the list had been empty all along.
    m_update->GetLumpUpdateRecords().push_back({{m_top}, {m_top}, {}});
    double target[3] = {50, 30, 50 + step.dz};
    ASSERT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess);
    ASSERT_EQ(m_update->DoSolverOperationAndUpdateModel(Operations(), true, nullptr, nullptr,
                                                        result),
              ZEM::UpdateStatusModelChanged);
    EXPECT_TRUE(m_update->GetLumpUpdateRecords().empty()) << "each update starts afresh";
    // The solve places the top within the modelling tolerance of the drag.
    const double moved = m_lx.PlaneAskLocationOfFace(m_top).z - 40;
    EXPECT_NEAR(moved, step.dz, 1e-6);
    EXPECT_TRUE(kwmtest::Valid(m_block));
    // The kernel's volume is good to about 1e-3 here.
    const double volume = 100.0 * 60 * (40 + moved);
    // The expected volume uses the height the top really reached, not the one asked for, so the
    // tolerance of the solve does not count against the volume check.
    EXPECT_NEAR(kwmtest::Volume(m_block), volume, 1e-7 * volume);

    SmallChangeReportData counts;
    m_update->RunSmallChangeDetection(criteria, counts);
    EXPECT_EQ(counts.distanceCount, step.distances);
    EXPECT_EQ(counts.angle1Count + counts.angle2Count + counts.radius1Count + counts.radius2Count +
                  counts.halfAngleCount,
              0);
    ASSERT_EQ(counts.entries.size(), static_cast<size_t>(step.distances));
    if (step.distances == 1) {
      EXPECT_EQ(counts.entries[0].recordedEntity, m_top);
      EXPECT_EQ(counts.entries[0].productEntity, m_top);
      // Compared with the measured move, because the solve may miss the requested 5e-7 by more
      // than the 1e-10 allowed here.
      EXPECT_NEAR(counts.entries[0].distance, moved, 1e-10);
    }
    EXPECT_EQ(m_session->GetFacesThatMoved(), std::set<int32_t>{m_top});

    // A new handler in each round, so that the count of one covers this round's report alone.
    ZEMTest::RecordingTestDataHandler harness;
    // No criteria are passed here: the report applies a threshold of its own, which the move of
    // 5e-7 also falls under and the move of 10 does not.
    m_update->ReportSmallChanges();
    ASSERT_EQ(harness.CountInfo(ZEM::TestDataCallbackHandler::TestInfoTypeSmallChangeCounts), 1);
    EXPECT_EQ(harness.Infos().back().texts,
              (std::vector<std::string>{std::to_string(step.distances), "0", "0", "0", "0", "0"}));
  }
  m_update->Clear();
  SmallChangeReportData counts;
  m_update->RunSmallChangeDetection(criteria, counts);
  EXPECT_TRUE(counts.entries.empty());
  EXPECT_TRUE(m_session->GetFacesThatMoved().empty());
}

// After a changing update the self-check passes; a wire whose edge lost its curve is an invalid
// body of the session, whichever way the checks walk.
TEST_F(UpdateManagerTest, TheSelfCheckFindsAnInvalidBody) {
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmNone);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_update->Initialise(Operations(), result));
  ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
  double target[3] = {50, 30, 60};
  ASSERT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess);
  ASSERT_EQ(m_update->DoSolverOperationAndUpdateModel(Operations(), true, nullptr, nullptr,
                                                      result),
            ZEM::UpdateStatusModelChanged);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 50, 1e-9 * 100 * 60 * 50);
  // Both walks have to pass on the good model first. Otherwise the failures further down could not
  // be put down to the wire.
  EXPECT_TRUE(m_update->DoPostSolverOperationSanityChecks(false));
  EXPECT_TRUE(m_update->DoPostSolverOperationSanityChecks(true));

  LX_VECTOR_t points[] = {fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)};
  LX_TAG_t broken = 0;
  ASSERT_EQ(LXT_wire_polyline(2, points, 0, &broken), 0);
  const LX_TAG_t edge = fx::Edges(broken)[0];
  LX_TAG_t curve = 0;
  // The curve's tag is read while the edge still has it; after the detach the edge no longer leads
  // to the curve that is to be deleted.
  ASSERT_EQ(LX_EDGE_ask_curve(edge, &curve), 0);
  ASSERT_EQ(LX_TOPOL_detach_geom(edge), 0);
  ASSERT_EQ(LX_ENTITY_delete(1, &curve), 0);
  // The block is still valid and the test never hands the wire to the session, so the check has to
  // look beyond the bodies that the update changed.
  EXPECT_FALSE(m_update->DoPostSolverOperationSanityChecks(false));
  EXPECT_FALSE(m_update->DoPostSolverOperationSanityChecks(true));
  LX_ENTITY_delete(1, &broken);
}

// A snap after a changing update: a parallel relation of the top to the bottom holds, the host's
// second object is no relation, so the walk ends there (2, 1, 0, 0). The model keeps the
// solution, and the snap's relations and their references, made after the start, are gone; the
// faces they named, made before it, stay.
TEST_F(UpdateManagerTest, TheSnapKeepsWhatHeldAndRemovesWhatItMade) {
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmNone);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_update->Initialise(Operations(), result));
  ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
  double target[3] = {50, 30, 60};
  ASSERT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess);
  ASSERT_EQ(m_update->DoSolverOperationAndUpdateModel(Operations(), true, nullptr, nullptr,
                                                      result),
            ZEM::UpdateStatusModelChanged);

  const int32_t bottom = kwmtest::FaceNear(m_block, 50, 30, 0);
  ASSERT_NE(bottom, 0);
  // Each call makes a new relation with two new references, so the relations between the same two
  // faces are still separate objects with tags of their own.
  const auto relation = [&](int32_t other) {
    return Relation::CreateBinary(m_session, ZEM::RelationTypeParallel,
                                  Reference::TestCreate(m_session, m_top, nullptr),
                                  Reference::TestCreate(m_session, other, nullptr));
  };
  Relation* held = relation(bottom);
  ASSERT_NE(held, nullptr);
  Reference* notARelation = Reference::TestCreate(m_session, m_top, nullptr);
  // The last two relations are the same as the first and would hold if they were tried. Their
  // status therefore shows that the walk stopped at the second object and not that they failed.
  const std::vector<Object*> objects{held, notARelation, relation(bottom), relation(bottom)};
  std::vector<int32_t> tags;
  // Tags and not pointers are kept for the checks after the snap, because the snap deletes the
  // objects and the pointers are then no longer usable.
  for (Object* object : objects) tags.push_back(object->GetTag());
  std::vector<int32_t> references;
  // The second object is left out because it is a plain reference, and the cast to Relation below
  // would be undefined for it.
  for (Object* object : {objects[0], objects[2], objects[3]})
    for (Reference* reference : static_cast<Relation*>(object)->GetReferences())
      references.push_back(reference->GetTag());

  std::vector<ZEM::SnappingConditionStatus> statuses;
  EXPECT_EQ(m_update->Snapdate(Operations(), objects, statuses, result),
            ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(statuses, (std::vector<ZEM::SnappingConditionStatus>{
                          ZEM::SnappingConditionStatusSatisfied,
                          ZEM::SnappingConditionStatusNotSatisfied,
                          ZEM::SnappingConditionStatusNotTried,
                          ZEM::SnappingConditionStatusNotTried}));
  EXPECT_EQ(m_update->GetState(), UpdateManagerStateSnapUpdatedWithChange);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 50, 1e-9 * 100 * 60 * 50);
  EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, 50), m_top);
  TagManager* known = m_session->GetTagManager();
  // The plain reference is in this list too, so the snap also removes an object it could not use
  // as a relation.
  for (int32_t tag : tags) EXPECT_EQ(known->FindTaggedEntityFromTag(tag), nullptr) << tag;
  for (int32_t tag : references) EXPECT_EQ(known->FindTaggedEntityFromTag(tag), nullptr) << tag;
  EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, 0), bottom) << "made before the start";
}

}  // namespace
