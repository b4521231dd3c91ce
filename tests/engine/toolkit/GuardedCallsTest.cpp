// The seven guarded toolkit calls: the heavyweight mutex, code positions 1 to 6, aborts at the
// abortable positions and the journal bracket on every path.
#include <zemtest/CodePositionRecorder.h>
#include <zemtest/HeldHeavyweightMutex.h>

#include <functional>

#include "ToolkitTestSupport.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using ZEMTest::CodePositionRecorder;
using ZEMUNIT015::KWMUtils;
using P = ZEM::CodePosition;

// Puts every guarded wrapper through the same scenarios: a free mutex, null options, a mutex
// already held, and an abort before or after the kernel call. A table holds one callable per
// wrapper, which builds the arguments, runs the wrapper and hands back the version word from the
// options record. Each test loops over that table with a new call log and position recorder per
// wrapper, then compares the kernel calls made, the positions reported and the result. NotRunCode
// is the answer that tells a refused or aborted call from one that ran through.
struct Guarded {
  // The name is also the key for the call log and the journal file, so it must be exactly the
  // kernel function's name.
  const char* name;
  // Calls the wrapper with an options record whose version word it may write.
  std::function<int(int* versionWord, bool withOptions)> call;
};

std::vector<Guarded> AllGuarded(int body, const std::vector<int>& faces) {
  const int n = static_cast<int>(faces.size());
  // The callables capture this pointer by value, not the vector. The faces must outlive the
  // returned table, which holds for the fixture's member.
  const int* f = faces.data();
  return {
      {"KWM_BODY_hollow",
       [=](int* v, bool with) {
         static KWM_BODY_hollow_o_s o{};
         // The record is static, so it is cleared on each call; otherwise a version word written
         // by an earlier run would show up in the null-options test, which expects 0.
         o = KWM_BODY_hollow_o_s{};
         o.format = 3;
         const int r =
             KWMUtils::BodyHollow(kVersion, body, 0.0, 1.0, 1e-6, with ? &o : nullptr, nullptr);
         *v = o.version;
         return r;
       }},
      {"KWM_BODY_paste",
       [=](int* v, bool with) {
         KWM_BODY_paste_o_s o{6, 0, 50200, 0, 50260, 50340, 50350};
         // The same body is passed for both body arguments. The kernel may refuse that, which is
         // fine here because the tests accept any answer of its own and only look for NotRunCode.
         const int r = KWMUtils::BodyPaste(kVersion, body, body, 0, with ? &o : nullptr, nullptr);
         *v = o.version;
         return r;
       }},
      {"KWM_FACE_change",
       [=](int* v, bool with) {
         KWM_FACE_change_o_s o{};
         o.format = 8;
         KWM_FACE_change_s change{};
         change.kind = 50041;
         change.data.offset.distance = 1.0;
         const int index = 0;
         const int r = KWMUtils::FaceChange(kVersion, 1, f, &index, 1, &change, 1e-6,
                                            with ? &o : nullptr, nullptr);
         *v = o.version;
         return r;
       }},
      {"KWM_FACE_copy",
       [=](int* v, bool with) {
         KWM_FACE_copy_o_s o{2, 0, 0};
         int made = 0;
         const int r = KWMUtils::FaceCopy(kVersion, n, f, with ? &o : nullptr, &made, nullptr);
         *v = o.version;
         return r;
       }},
      {"KWM_FACE_cut",
       [=](int* v, bool with) {
         KWM_FACE_cut_o_s o{};
         o.format = 5;
         int made = 0;
         const int r = KWMUtils::FaceCut(kVersion, 1, f, with ? &o : nullptr, &made, nullptr);
         *v = o.version;
         return r;
       }},
      {"KWM_FACE_delete",
       [=](int* v, bool with) {
         KWM_FACE_delete_o_s o{};
         o.format = 7;
         const int r = KWMUtils::FaceDelete(kVersion, 1, f, with ? &o : nullptr, nullptr);
         *v = o.version;
         return r;
       }},
      {"KWM_FACE_reorder_blends",
       [=](int* v, bool with) {
         KWM_FACE_reorder_blends_o_s o{2, 0, 1e-6};
         // Takes faces[0] and faces[1], so the list needs at least two faces.
         const int r =
             KWMUtils::FaceReorderBlends(kVersion, 1, f, 1, f + 1, with ? &o : nullptr, nullptr);
         *v = o.version;
         return r;
       }},
  };
}

class GuardedCalls : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // One block serves a whole test, and wrappers that really run may change it for those later in
    // the table. That is why the tests do not ask for a successful kernel result.
    m_body = zem::fixtures::Block();
    m_faces = zem::fixtures::Faces(m_body);
  }
  int m_body = 0;
  std::vector<int> m_faces;
};

TEST_F(GuardedCalls, FreeMutexRunsTheCallBetweenPositionsOneAndSix) {
  for (const Guarded& g : AllGuarded(m_body, m_faces)) {
    ToolkitCallLog log;
    JournalBrackets journal;
    CodePositionRecorder recorder;
    int version = 0;
    const int result = g.call(&version, true);
    log.Stop();
    // The call ran; its answer (success or the toolkit's code) comes back unmapped.
    EXPECT_NE(result, KWMUtils::NotRunCode) << g.name;
    // The word starts at 0 in the caller's record, so 300004 shows that the wrapper wrote it.
    EXPECT_EQ(version, 300004) << g.name;
    EXPECT_EQ(log.Count(g.name), 1) << g.name;
    // The comparison covers order as well as content: the release is reported after the call, and
    // the abort position comes last, once the mutex has been released.
    EXPECT_EQ(recorder.Positions(),
              (std::vector<P>{P::CodePositionGuardedCallBegin, P::CodePositionGuardedCallBefore,
                              P::CodePositionGuardedCallAfter, P::CodePositionGuardedCallReleased,
                              P::CodePositionAbortMutexHeld}))
        << g.name;
    EXPECT_EQ(journal.Count(), 1) << g.name;
    EXPECT_TRUE(journal.FileExists(g.name, 0)) << g.name;
    // Taking the mutex here proves the wrapper gave it back. The probe is local to the loop body,
    // because a mutex still held would make the next wrapper answer NotRunCode.
    ZEMTest::HeldHeavyweightMutex probe;
    EXPECT_TRUE(probe.Taken()) << g.name << " left the heavyweight mutex held";
  }
}

TEST_F(GuardedCalls, NullOptionsRunTheSameSequence) {
  for (const Guarded& g : AllGuarded(m_body, m_faces)) {
    ToolkitCallLog log;
    CodePositionRecorder recorder;
    int version = 0;
    EXPECT_NE(g.call(&version, false), KWMUtils::NotRunCode) << g.name;
    log.Stop();
    // The wrapper never saw the record, so its version word is still the 0 it was built with.
    EXPECT_EQ(version, 0) << g.name;
    EXPECT_EQ(log.Count(g.name), 1) << g.name;
    EXPECT_EQ(recorder.Reports().size(), 5u) << g.name;
  }
}

TEST_F(GuardedCalls, HeldMutexRefusesWithoutCalling) {
  for (const Guarded& g : AllGuarded(m_body, m_faces)) {
    // Holds the mutex for the whole iteration. The assertion is fatal because without the mutex
    // held the wrapper would go on to make the call.
    ZEMTest::HeldHeavyweightMutex host;
    ASSERT_TRUE(host.Taken());
    ToolkitCallLog log;
    JournalBrackets journal;
    CodePositionRecorder recorder;
    int version = 0;
    EXPECT_EQ(g.call(&version, true), KWMUtils::NotRunCode) << g.name;
    log.Stop();
    // The version word is written even though the call is refused, so a set version does not show
    // that the kernel ran.
    EXPECT_EQ(version, 300004) << g.name;
    EXPECT_EQ(log.Count(g.name), 0) << g.name;
    // Nothing was acquired, so neither the release nor the abort position behind it is reported.
    EXPECT_EQ(recorder.Positions(), std::vector<P>{P::CodePositionGuardedCallBegin}) << g.name;
    EXPECT_EQ(journal.Count(), 1) << g.name << ": the bracket opens and closes still";
  }
}

TEST_F(GuardedCalls, AbortBeforeTheCallSkipsIt) {
  for (const Guarded& g : AllGuarded(m_body, m_faces)) {
    ToolkitCallLog log;
    CodePositionRecorder recorder;
    recorder.AbortAt(P::CodePositionGuardedCallBefore, 1);
    int version = 0;
    EXPECT_EQ(g.call(&version, true), KWMUtils::NotRunCode) << g.name;
    log.Stop();
    EXPECT_EQ(log.Count(g.name), 0) << g.name;
    // The position after the call is missing because the call was skipped, but the release is
    // still reported: an abort must not leave the mutex held.
    EXPECT_EQ(recorder.Positions(),
              (std::vector<P>{P::CodePositionGuardedCallBegin, P::CodePositionGuardedCallBefore,
                              P::CodePositionGuardedCallReleased, P::CodePositionAbortMutexHeld}))
        << g.name;
    EXPECT_EQ(recorder.Count(P::CodePositionAbortMutexHeld), 1) << g.name;
    ZEMTest::HeldHeavyweightMutex probe;
    EXPECT_TRUE(probe.Taken()) << g.name;
  }
}

TEST_F(GuardedCalls, AbortAfterTheCallAnswersNotRun) {
  for (const Guarded& g : AllGuarded(m_body, m_faces)) {
    ToolkitCallLog log;
    CodePositionRecorder recorder;
    recorder.AbortAt(P::CodePositionGuardedCallAfter, 1);
    int version = 0;
    // The kernel's own answer is dropped in favour of NotRunCode although the call was made once.
    // A caller therefore cannot conclude from this code that the model is unchanged.
    EXPECT_EQ(g.call(&version, true), KWMUtils::NotRunCode) << g.name;
    log.Stop();
    EXPECT_EQ(log.Count(g.name), 1) << g.name << ": the call was made";
    EXPECT_EQ(recorder.Count(P::CodePositionGuardedCallReleased), 1) << g.name;
    EXPECT_EQ(recorder.Count(P::CodePositionAbortMutexHeld), 1) << g.name;
  }
}

}  // namespace
}  // namespace toolkittest
