// The life cycle of an edit through the front: each entry point with and without a session
// (codes, test hook, timing, the bracket around the hook), the engine's state codes passed on,
// and what propagation and the snap update check before the engine is called.
#include <zem/Slots.h>
#include <zemtest/CodePositionRecorder.h>
#include <zemtest/RecordingTestDataHandler.h>

#include <functional>
#include <optional>

#include "fixtures/Fixtures.h"
#include "../model/base/ModelTestSupport.h"
#include "FrontTestSupport.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/TrackingManager.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace {

using namespace ZEMUNIT015;
using modeltest::TestObject;
namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Raw;

// These three are passed to OperationSetDragLinear wherever a test needs an operation to be set: a
// drag from the origin along +z to height 40.
double kPoint[3] = {0, 0, 0};
double kDirection[3] = {0, 0, 1};
double kDragPoint[3] = {0, 0, 40};

// Records, with every hooked name, the tracking depth of the session at that moment.
class HookRecorder : public ZEMTest::RecordingTestDataHandler {
 public:
  // A null session is allowed; each hooked name then records a depth of -1.
  explicit HookRecorder(Interaction* session) : m_session(session) {}
  // The base class keeps the names and this override adds one depth per name, so entry i of depths
  // belongs to the i-th hooked name.
  void OperationCalled(const char* fullName) override {
    RecordingTestDataHandler::OperationCalled(fullName);
    depths.push_back(m_session != nullptr ? m_session->GetTrackingManager()->GetCallDepth() : -1);
  }
  std::vector<int> depths;

 private:
  // Not owned; the session has to outlive the recorder, because every hooked name reads its
  // tracking manager.
  Interaction* m_session;
};

class OperationLifeCycle : public fronttest::KernelFront {
 protected:
  // The last time-collected main function of the session, none when nothing was timed.
  static int Timed(Interaction* engine) {
    // A non-fatal check, so the caller still gets the number to compare when a collection was left
    // open.
    EXPECT_FALSE(engine->GetInfoCollector().IsCollecting()) << "collection left running";
    return engine->GetInfoCollector().GetMainFunction();
  }
};

using Call = std::function<int(ZEM::SessionHandle*, ZEM::ResultType*)>;

// Each row runs twice: first through a handle with tag 0, which must store code 5 and enter no
// frame, then through a handle for a session made just for that row.
TEST_F(OperationLifeCycle, EveryEntryPointWithAndWithoutASession) {
  // The seeds, the preview data and the empty conditions are captured by reference in the lambdas
  // below, so they have to stay alive as long as the table.
  ZEM::Array<int> seeds;
  seeds.Add(5);
  const ZEM::OperationPreviewConfigureInputData preview(seeds);
  const ZEM::Array<ZEM::Array<int>> noConditions;
  struct Case {
    const char* hook;  // null: the entry point has no test hook
    Call call;
    int code, value;   // with a session and no operation set
    // Number of the main function the collector must hold after the call; 0 stands for an entry
    // point that is not timed.
    int timed;
  };
  // A lambda ending in ", 0" drops whatever the slot gives back and returns 0, so such a row is
  // judged by its code, hook, bracket and timing only. Rows with int(...) also check the returned
  // status.
  const Case cases[] = {
      {"ZEMUNIT015::Implementation::OperationAbort",
       [](auto h, auto r) { return Raw<slots::OperationAbort>()(h, r), 0; }, 29, 0, 0},
      {"ZEMUNIT015::Implementation::OperationClear",
       [](auto h, auto r) { return Raw<slots::OperationClear>()(h, r), 0; }, 0, 0, 0},
      {"ZEMUNIT015::Implementation::OperationConfigure",
       [](auto h, auto r) { return int(Raw<slots::OperationConfigure>()(h, r)); }, 29, 0, 1},
      {"ZEMUNIT015::Implementation::OperationEnd",
       [](auto h, auto r) { return Raw<slots::OperationEnd>()(h, r), 0; }, 0, 0, 0},
      {"ZEMUNIT015::Implementation::OperationPreviewConfigure",
       [&](auto h, auto r) {
         return int(Raw<slots::OperationPreviewConfigure>()(h, preview, nullptr, r));
       },
       4, 0, 0},
      {"ZEMUNIT015::Implementation::OperationResetConfigure",
       [](auto h, auto r) { return Raw<slots::OperationResetConfigure>()(h, r), 0; }, 29, 0, 0},
      {"ZEMUNIT015::Implementation::OperationStart",
       [](auto h, auto r) { return Raw<slots::OperationStart>()(h, r), 0; }, 29, 0, 0},
      {"ZEMUNIT015::Implementation::OperationUpdate",
       [](auto h, auto r) { return int(Raw<slots::OperationUpdate>()(h, r)); }, 29, 0, 2},
      {nullptr, [](auto h, auto r) { return int(Raw<slots::OperationProcessRules>()(h, r)); }, 29,
       0, 0},
      {nullptr, [](auto h, auto r) { return Raw<slots::OperationPropagate>()(h, nullptr, r), 0; },
       29, 0, 8},
      {nullptr,
       [&](auto h, auto r) {
         // An empty list leaves no condition to refuse, so the expected 147 is the same code the
         // last test expects once its call has reached the engine.
         return int(Raw<slots::OperationSnapUpdate>()(h, noConditions, nullptr, nullptr, r));
       },
       147, 0, 0},
  };
  for (const Case& c : cases) {
    // The null check is needed because a std::string must not be built from a null pointer.
    const std::string what = c.hook != nullptr ? c.hook : "an entry point without hook";
    // For a row without a hook the expected list is empty, so a name that is hooked unexpectedly
    // fails as well.
    const std::vector<std::string> hooked =
        c.hook != nullptr ? std::vector<std::string>{c.hook} : std::vector<std::string>{};
    {
      // The inner block ends these recorders before the second pair is created, so the two runs
      // are counted apart.
      HookRecorder hooks(nullptr);
      ZEMTest::CodePositionRecorder positions;
      ZEM::SessionHandle none = HandleFor(0, false, true);
      ZEM::ResultType result = ZEM::ResultTypeSuccess;
      EXPECT_EQ(c.call(&none, &result), 0) << what;
      EXPECT_EQ(result, 5) << what;
      EXPECT_EQ(hooks.OperationsCalled(), hooked) << what << ": hooked without a session too";
      EXPECT_EQ(positions.Count(ZEM::CodePositionFrameEntered), 0) << what;
    }
    ZEM::ResultType made = ZEM::ResultTypeSuccess;
    ZEM::Interface* fresh = NewSession(made);
    // A fatal check: without a session the whole test stops here and the remaining rows are not
    // run.
    ASSERT_NE(fresh, nullptr);
    Interaction* engine = Engine(fresh);
    HookRecorder hooks(engine);
    ZEMTest::CodePositionRecorder positions;
    ZEM::SessionHandle handle = HandleFor(fresh->GetTag(), false, true);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(c.call(&handle, &result), c.value) << what;
    EXPECT_EQ(result, c.code) << what;
    EXPECT_EQ(hooks.OperationsCalled(), hooked) << what;
    if (c.hook != nullptr) {
      // Exactly one entry of depth 1 means the hook ran once, after the bracket was opened and
      // before it was closed. At depth 0 it would have run outside, at 2 inside a nested bracket.
      EXPECT_EQ(hooks.depths, std::vector<int>{1}) << what << ": inside the open bracket";
    }
    EXPECT_EQ(positions.Count(ZEM::CodePositionFrameEntered), 1) << what;
    // This holds for failing codes too: a call that ends in 29 must still bring the depth back to
    // 0.
    EXPECT_EQ(engine->GetTrackingManager()->GetCallDepth(), 0) << what << ": bracket closed";
    EXPECT_EQ(Timed(engine), c.timed) << what;
  }
}

// The engine's codes for the states of an edit reach the host unchanged.
TEST_F(OperationLifeCycle, TheEnginesStateCodesPassThrough) {
  Interaction* engine = Engine(session);
  // With an operation set, the early steps answer 32 instead of the 29 that stands for none.
  ASSERT_EQ(engine->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 0);
  auto* object = new TestObject(engine, ZEM::ObjectTypePlateOptions, 1);
  // Puts a new update manager straight into the configured state, with a solver reported as
  // present, so that no real configuration has to succeed first.
  auto configured = [&] {
    engine->CreateUpdateManager();
    engine->GetUpdateManager()->TestSetState(UpdateManagerStateConfigured);
    engine->GetUpdateManager()->TestSetSolverPresent(true);
  };
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The order matters, as each step works on the state the previous ones left. Not configured
  // gives 32; configured but not started gives 31; the start succeeds, and a second start, a
  // configure or a clear then gives 30. Abort, end and clear succeed in that order, after which a
  // start finds no operation and gives 29. The value 2 is set after the start, so the abort has a
  // change to undo.
  const std::pair<std::function<int()>, int> steps[] = {
      {[&] { return session->OperationResetConfigure(result), 0; }, 32},
      {[&] { return session->OperationStart(result), 0; }, 32},
      {[&] { return int(session->OperationUpdate(result)); }, 32},
      {[&] { return configured(), session->OperationUpdate(result), 0; }, 31},
      {[&] { return session->OperationStart(result), object->SetValue(2), 0; }, 0},
      {[&] { return session->OperationStart(result), 0; }, 30},
      {[&] { return int(session->OperationConfigure(result)); }, 30},
      {[&] { return session->OperationClear(result), 0; }, 30},
      {[&] { return session->OperationAbort(result), 0; }, 0},
      {[&] { return session->OperationEnd(result), 0; }, 0},
      {[&] { return session->OperationClear(result), 0; }, 0},
      {[&] { return session->OperationStart(result), 0; }, 29},
  };
  int n = 0;
  for (const auto& [step, code] : steps) {
    // The step has to run before result is read, since all the lambdas write to that one variable.
    EXPECT_EQ(step(), 0) << "step " << n;
    EXPECT_EQ(result, code) << "step " << n;
    ++n;
  }
  EXPECT_EQ(object->GetValue(), 1) << "the abort rolled back to the start";
  EXPECT_FALSE(engine->IsOperationSet());
  object->Destroy();
}

// Propagation refuses a planar profile solver and anything but references before the engine
// sees them; what it accepts reaches the engine timed.
TEST_F(OperationLifeCycle, PropagationChecksItsInputsFirst) {
  Interaction* engine = Engine(session);
  const int32_t body = fx::Block(100, 60, 40);
  const int32_t reference = Reference::TestCreate(engine, fx::Faces(body)[0], nullptr)->GetTag();
  const int32_t object = (new TestObject(engine))->GetTag();
  struct Case {
    const char* what;
    bool planar, set;
    std::optional<std::vector<int>> tags;  // none: a null array
    int code, timed;
  };
  // The first row has an operation and a valid reference, so only the solver type can cause its 4.
  // In the second a good reference comes first, yet the one wrong object refuses the whole list.
  // The 8 in the last two rows shows that the engine was reached, even though it answered 62 and
  // 29.
  const Case cases[] = {
      {"2D profile solver", true, true, std::vector<int>{reference}, 4, 0},
      {"another kind of object", false, false, std::vector<int>{reference, object}, 1, 0},
      {"a tag naming nothing", false, false, std::vector<int>{0}, 1, 0},
      {"a reference with an operation set", false, true, std::vector<int>{reference}, 62, 8},
      {"nothing to propagate", false, false, std::nullopt, 29, 8},
  };
  for (const Case& c : cases) {
    // Set for every row because the session is shared; otherwise the 2D type of the first row
    // would refuse the later ones too.
    engine->SetProfileSolverType(c.planar ? ZEM::ProfileSolverType2D : ZEM::ProfileSolverType3D);
    if (c.set) { ASSERT_EQ(engine->OperationSetDragLinear(kPoint, kDirection, kDragPoint), 0); }
    // An empty collection for no function resets the last main function, so a refused row reads 0
    // and not a number left by an earlier call.
    engine->GetInfoCollector().StartInfoCollectionForFunction(InfocollectorMainFunctionNone);
    engine->GetInfoCollector().StopInfoCollectionForFunction(InfocollectorMainFunctionNone, 0);
    ZEM::Array<int> tags;
    if (c.tags)
      for (int tag : *c.tags) tags.Add(tag);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OperationPropagate(c.tags ? &tags : nullptr, result);
    EXPECT_EQ(result, c.code) << c.what;
    EXPECT_EQ(Timed(engine), c.timed) << c.what;
    // Removes the operation a row may have set, so the next one starts without any; clearing with
    // none set also gives 0.
    EXPECT_EQ(engine->OperationClear(), 0);
  }
  LXUtils lx;
  lx.EntityDelete(body);
}

// The snap update reads every condition before it calls the engine; a refusal leaves the
// statuses as the host passed them.
TEST_F(OperationLifeCycle, SnapUpdateReadsItsConditionsFirst) {
  Interaction* engine = Engine(session);
  const int32_t body = fx::Block(100, 60, 40);
  const int32_t reference = Reference::TestCreate(engine, fx::Faces(body)[0], nullptr)->GetTag();
  const int32_t relation = (new Relation(engine, ZEM::RelationTypeDistance, 12.5))->GetTag();
  struct Case {
    const char* what;
    ZEM::PreviewMode preview;
    std::vector<std::vector<int>> conditions;
    int code;
    bool engineCalled;
  };
  // In the second and third rows the first condition is good and the second is not, so one bad
  // condition is enough for a refusal. In the fourth a reference following a relation within one
  // condition is let through, while a condition holding just a reference is refused.
  const Case cases[] = {
      {"preview mode on", ZEM::PreviewModeAlways, {{relation}}, 4, false},
      {"an empty condition", ZEM::PreviewModeOff, {{relation}, {}}, 4, false},
      {"a reference, not a relation", ZEM::PreviewModeOff, {{relation}, {reference}}, 4, false},
      {"relations only", ZEM::PreviewModeOff, {{relation, reference}, {relation}}, 147, true},
      {"no conditions", ZEM::PreviewModeOff, {}, 147, true},
  };
  for (const Case& c : cases) {
    engine->SetPreviewMode(c.preview);
    ZEM::Array<ZEM::Array<int>> conditions;
    for (const std::vector<int>& condition : c.conditions) {
      ZEM::Array<int> tags;
      for (int tag : condition) tags.Add(tag);
      conditions.Add(tags);
    }
    // One status with a known value goes in, so a changed entry or a different size shows up
    // afterwards.
    ZEM::Array<ZEM::SnappingConditionStatus> statuses;
    statuses.Add(ZEM::SnappingConditionStatusSatisfied);
    // The engine's snap update always sets the sibling-search timer.
    engine->GetInfoCollector().SetGenericTimer(InfoCollector::kFindRPFSiblingFeaturesStage, 5.0);
    // 77 is none of the expected codes, so the call must store its own result to pass.
    ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
    ZEM::SessionHandle handle = HandleFor(session->GetTag());
    // The status is Failed whether or not the engine was reached, so the code and the timer have
    // to tell the two apart.
    EXPECT_EQ(Raw<slots::OperationSnapUpdate>()(&handle, conditions, nullptr, &statuses, &result),
              ZEM::UpdateStatusFailed)
        << c.what;
    EXPECT_EQ(result, c.code) << c.what;
    double seconds = 0.0;
    int calls = 0;
    engine->GetInfoCollector().GetGenericTimer(InfoCollector::kFindRPFSiblingFeaturesStage, seconds,
                                               calls);
    // The timer was preset to 5.0 seconds: still 5.0 means the engine was not called, another
    // value means that it was.
    EXPECT_EQ(seconds != 5.0, c.engineCalled) << c.what;
    // Fatal, because the next check reads element 0.
    ASSERT_EQ(statuses.GetSize(), 1) << c.what;
    EXPECT_EQ(statuses[0], ZEM::SnappingConditionStatusSatisfied) << c.what;
  }
  LXUtils lx;
  lx.EntityDelete(body);
}

}  // namespace
