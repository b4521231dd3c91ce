// The facade through the front, as a host drives it: which slots the registration fills, the
// codes of the common frame, the tracking bracket seen through the record readers, and a
// session made, found and destroyed.
#include <zem/InterfaceManager.h>
#include <zem/Slots.h>
#include <zemtest/CodePositionRecorder.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "../model/base/ModelTestSupport.h"
#include "FrontTestSupport.h"
#include "api/CallCompletion.h"
#include "api/ImplementationFrame.h"
#include "api/RegisterImplementation.h"
#include "foundation/Assertions.h"
#include "session/TrackingManager.h"

namespace {

using fronttest::Raw;

using namespace ZEMUNIT015;
using modeltest::TestObject;
using ZEM::SlotTable;

constexpr int kFrame = ZEM::CodePositionFrameEntered;

// Raw slot types, as the slot list gives them.
using ListFn = ZEM::slots::TrackingGetZEMData::Function;
using TypeFn = ZEM::slots::TrackingDataGetType::Function;
using TagsFn = ZEM::slots::TrackingDataGetNewTags::Function;

class FrontTest : public fronttest::KernelFront {
 protected:
  Interaction* Engine() const { return KernelFront::Engine(session); }
  // One tracked call on the engine's side that creates an object; its tag.
  int32_t TrackedCreation() {
    ZEM::SessionHandle handle = HandleFor(session->GetTag(), false, true);
    ImplementationFrame frame(&handle);
    return (new TestObject(Engine(), ZEM::ObjectTypePlateOptions))->GetTag();
  }
};

TEST_F(FrontTest, RegistrationFillsItsRowsAndNothingElse) {
  const ZEM::FunctionTables& tables = ZEM::Engine::Tables();
  EXPECT_FALSE(ZEM::Engine::LibraryPath().empty()) << "loaded from the engine library";
  // Every row of the shared list is filled, and only those: a row whose store is missing, or a
  // store into a slot of the wrong row, shows here.
  int filled = 0;
  for (SlotTable table : {SlotTable::A, SlotTable::B, SlotTable::C, SlotTable::D})
    for (int slot = 0; slot < ZEM::FunctionTables::Size(table); ++slot)
      if (!(table == SlotTable::D && slot >= 1 && slot <= 3) && tables.Get(table, slot) != nullptr)
        ++filled;
  EXPECT_EQ(filled, static_cast<int>(std::size(ZEM::slots::kRows)));
  EXPECT_TRUE(tables.LinksIntact());
  EXPECT_EQ(tables.CountStrayEntries(), 0);
  // Rows of one type are easily swapped: each row holds its own function, and two rows share an
  // address only when they name one entry point (the pairs the list allows at compile time).
  std::map<void*, std::string> owners;
  for (const ZEM::slots::Row& row : ZEM::slots::kRows) {
    void* entry = tables.Get(row.table, row.slot);
    EXPECT_NE(entry, nullptr) << row.entryPoint;
    if (entry == nullptr) continue;
    const auto [it, first] = owners.emplace(entry, row.entryPoint);
    if (!first) { EXPECT_EQ(it->second, row.entryPoint) << "one address in two rows"; }
  }
  // Registering again, twice, into fresh tables gives the same addresses.
  ZEM::FunctionTables again;
  RegisterImplementation(again.TableD());
  RegisterImplementation(again.TableD());
  for (SlotTable table : {SlotTable::A, SlotTable::B, SlotTable::C, SlotTable::D})
    for (int slot = 0; slot < ZEM::FunctionTables::Size(table); ++slot)
      if (!(table == SlotTable::D && slot >= 1 && slot <= 3)) {
        EXPECT_EQ(again.Get(table, slot), tables.Get(table, slot)) << slot;
      }
}

TEST_F(FrontTest, HandleFormCodesAndTheFramePosition) {
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  ZEM::Interface* destroyed = NewSession(made);
  ASSERT_NE(destroyed, nullptr);
  const int destroyedTag = destroyed->GetTag();
  destroyed->DestroyInteraction();
  ASSERT_EQ(TagManager::FindInteractionFromTag(destroyedTag), nullptr);

  struct Case {
    const char* what;
    int tag;
    int result;
    int positions;
  };
  const int object = (new TestObject(Engine()))->GetTag();
  const Case cases[] = {
      {"live session", session->GetTag(), 0, 1},
      {"destroyed session", destroyedTag, 5, 0},
      {"an object's tag", object, 5, 0},
      {"no tag", 0, 5, 0},
  };
  for (const Case& c : cases) {
    ZEMTest::CodePositionRecorder recorder;
    ZEM::SessionHandle handle = HandleFor(c.tag, true);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Raw<ZEM::slots::TrackingGetZEMData>()(&handle, nullptr, &result), 0) << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(recorder.Count(ZEM::CodePosition(kFrame)), c.positions) << c.what;
    result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Raw<ZEM::slots::TrackingDataGetType>()(&handle, 0, &result),
              ZEM::TrackingDataTypeNone);
    EXPECT_EQ(result, c.result == 0 ? 1 : c.result) << c.what << ": no such record";
    EXPECT_EQ(recorder.Count(ZEM::CodePosition(kFrame)), 2 * c.positions) << c.what;
  }
  // The table-B calls without a session report no position.
  ZEMTest::CodePositionRecorder recorder;
  char buffer[11];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(ZEM::Interface::DebugGeneralInformation(1, buffer, sizeof buffer), 11);
  EXPECT_STREQ(buffer, "ZEMUNIT015");
  EXPECT_EQ(Raw<ZEM::slots::DebugGeneralInformation>()(nullptr, 1, nullptr), 11);
  EXPECT_EQ(Raw<ZEM::slots::DebugGeneralInformation>()(nullptr, 2, buffer), -1);
  EXPECT_EQ(recorder.Count(ZEM::CodePosition(kFrame)), 0);
}

TEST_F(FrontTest, ClearingOneSessionTakesItOutOfTheSet) {
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  ZEM::Interface* other = NewSession(made);
  Interaction* engine = TagManager::FindInteractionFromTag(other->GetTag());
  ZEM::SessionHandle handle = HandleFor(other->GetTag());
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Raw<ZEM::slots::ClearInteraction>()(&handle, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(TagManager::FindInteractionFromTag(other->GetTag()), nullptr);
  Raw<ZEM::slots::ClearInteraction>()(&handle, &result);
  EXPECT_EQ(result, 5);
  engine->Destroy();  // the session object outlives its place in the set
}

TEST_F(FrontTest, ASessionIsMadeFoundAndDestroyed) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Interface* made = ZEM::Interface::CreateInteraction(ZEM::Version_15_03, result);
  ASSERT_EQ(result, 0);
  ASSERT_NE(made, nullptr);
  const int tag = made->GetTag();
  EXPECT_NE(tag, session->GetTag());
  Interaction* engine = TagManager::FindInteractionFromTag(tag);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->GetVersion(), ZEM::Version_15_03);
  EXPECT_EQ(ZEM::InterfaceManager::FindInterface(tag), made);
  made->DestroyInteraction();
  EXPECT_EQ(TagManager::FindInteractionFromTag(tag), nullptr);
  // D-6 again does nothing.
  ZEM::SessionHandle handle = HandleFor(tag);
  Raw<ZEM::slots::DestroyInteraction>()(&handle);
  EXPECT_EQ(TagManager::GetThisUnitInteractionCount(), 1);
}

TEST_F(FrontTest, TrackingRecordsReadThroughTheFront) {
  const int32_t created = TrackedCreation();
  ZEM::SessionHandle keep = HandleFor(session->GetTag(), true);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<ZEM::slots::TrackingGetZEMData>()(&keep, nullptr, &result), 1) << "count only";
  ZEM::Array<int> records;
  records.Add(99);
  EXPECT_EQ(Raw<ZEM::slots::TrackingGetZEMData>()(&keep, &records, &result), 1);
  ASSERT_EQ(records.GetSize(), 1);
  const int record = records[0];
  EXPECT_EQ(Raw<ZEM::slots::TrackingDataGetType>()(&keep, record, &result),
            ZEM::TrackingDataTypeCreated);
  ZEM::Array<int> tags;
  EXPECT_EQ(Raw<ZEM::slots::TrackingDataGetNewTags>()(&keep, record, &tags, &result), 1);
  EXPECT_EQ(tags[0], created);
  EXPECT_EQ(Raw<ZEM::slots::TrackingDataGetOldTags>()(&keep, record, &tags, &result), 0);
  EXPECT_EQ(tags.GetSize(), 0) << "emptied";
  for (auto list : {Raw<ZEM::slots::TrackingGetLithocoreLabelData>(),
                    Raw<ZEM::slots::TrackingGetLithocoreMapData>(),
                    Raw<ZEM::slots::TrackingGetZEMUpdateData>()})
    EXPECT_EQ(list(&keep, nullptr, &result), 0);
  EXPECT_EQ(result, 0);

  // A nested call neither clears nor tracks, whatever its bytes say.
  {
    ImplementationFrame outer(&keep);
    ZEM::SessionHandle fresh = HandleFor(session->GetTag(), false, true);
    EXPECT_EQ(Raw<ZEM::slots::TrackingGetZEMData>()(&fresh, nullptr, &result), 1);
    EXPECT_EQ(Engine()->GetTrackingManager()->GetMarkTag(), 0);
  }
  // Without the keep byte the call starts afresh: the records of earlier calls go first.
  ZEM::SessionHandle fresh = HandleFor(session->GetTag());
  EXPECT_EQ(Raw<ZEM::slots::TrackingGetZEMData>()(&fresh, nullptr, &result), 0);
  EXPECT_EQ(Raw<ZEM::slots::TrackingDataGetType>()(&keep, record, &result),
            ZEM::TrackingDataTypeNone);
  EXPECT_EQ(result, 1);
}

TEST_F(FrontTest, DestroyingASessionFromInsideItsOwnCallWaitsForTheCallToEnd) {
  const int tag = session->GetTag();
  {
    ZEM::SessionHandle handle = HandleFor(tag, false, true);
    ImplementationFrame outer(&handle);
    session->DestroyInteraction();
    EXPECT_EQ(TagManager::FindInteractionFromTag(tag), outer.GetSession()) << "still running";
  }
  EXPECT_EQ(TagManager::FindInteractionFromTag(tag), nullptr);
}

TEST_F(FrontTest, AnExceptionStillClosesTheBracket) {
  ZEM::SessionHandle handle = HandleFor(session->GetTag(), false, true);
  TrackingManager* tracking = Engine()->GetTrackingManager();
  const int marks = Engine()->GetMarkCount();
  try {
    ImplementationFrame frame(&handle);
    new TestObject(Engine(), ZEM::ObjectTypePlateOptions);
    throw std::runtime_error("engine fault");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(tracking->GetCallDepth(), 0);
  EXPECT_EQ(tracking->GetMarkTag(), 0);
  EXPECT_EQ(Engine()->GetMarkCount(), marks);
  EXPECT_EQ(tracking->GetZEMData().size(), 1u) << "the call's changes were still recorded";
}

// The frame's refusal while an operation is set and its typed lookup: each stores its code and
// nothing else, and passes what it accepts.
TEST_F(FrontTest, TheFrameRefusesAndLooksUpByKind) {
  const int32_t object = (new TestObject(Engine()))->GetTag();
  double point[3] = {0, 0, 0}, direction[3] = {0, 0, 1}, drag[3] = {0, 0, 1};
  for (bool set : {false, true}) {
    if (set) { ASSERT_EQ(Engine()->OperationSetDragLinear(point, direction, drag), 0); }
    ZEM::SessionHandle handle = HandleFor(session->GetTag());
    ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
    ImplementationFrame frame(&handle, &result);
    EXPECT_EQ(frame.RefusedWhileOperationSet(), set);
    EXPECT_EQ(result, set ? 6 : 77);
  }
  ZEM::SessionHandle handle = HandleFor(session->GetTag());
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ImplementationFrame frame(&handle, &result);
  EXPECT_EQ(frame.Lookup(&TagManager::FindReferenceFromTag, object), nullptr) << "another kind";
  EXPECT_EQ(result, 1);
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(frame.Lookup(&TagManager::FindRelationFromTag, 0, ZEM::ResultTypeNotApplicable),
            nullptr);
  EXPECT_EQ(result, 4) << "the row's own code";
  // Without a session the row's code is stored; a null result pointer is the call's own.
  ZEM::SessionHandle none = HandleFor(0);
  ImplementationFrame sessionless(&none);
  EXPECT_TRUE(sessionless.NoSession(ZEM::ResultTypeObjectNotFound));
  EXPECT_EQ(sessionless.Result(), 1);
  EXPECT_FALSE(frame.NoSession());
  EXPECT_EQ(Engine()->OperationClear(), 0);
}

// A call left before its normal exit is an assertion: reported on the standard error stream
// unless the process suppresses reports, which it decides once.
TEST(CallCompletionTest, AnUnfinishedCallIsReportedUnlessSuppressed) {
  const bool suppressed = Assertions::DialogsSuppressed();
  for (bool completed : {true, false}) {
    testing::internal::CaptureStderr();
    {
      CallCompletion completion("OperationStart");
      if (completed) completion.Completed();
    }
    const std::string text = testing::internal::GetCapturedStderr();
    const bool reported = text.find("entry point did not complete: OperationStart") != std::string::npos;
    EXPECT_EQ(reported, !completed && !suppressed) << text;
  }
  const char* before = std::getenv(Assertions::SuppressVariable);
  const std::string saved = before != nullptr ? before : "";
  for (const char* value : {"", "0", "yes"}) {
    setenv(Assertions::SuppressVariable, value, 1);
    EXPECT_TRUE(Assertions::ReadSuppressedFromEnvironment()) << "any value, even empty";
  }
  unsetenv(Assertions::SuppressVariable);
  EXPECT_FALSE(Assertions::ReadSuppressedFromEnvironment());
  EXPECT_EQ(Assertions::DialogsSuppressed(), suppressed) << "kept for the life of the process";
  if (before != nullptr) setenv(Assertions::SuppressVariable, saved.c_str(), 1);
}

// Sessions are made only while a kernel session runs with rollback on.
class KernelStateTest : public ZEMTest::EngineThroughFront {
 protected:
  bool CreatesSession() const override { return false; }
};

TEST_F(KernelStateTest, CreatingASessionChecksTheKernelFirst) {
  // Every creating entry point, and what it answers once both checks hold: a new session, a
  // text that yields none (tag 0, result left), a file that does not exist (5).
  ZEM::SnapshotRepresentation empty;
  ZEM::Array<int> tags;
  struct Creator {
    const char* what;
    std::function<int(ZEM::ResultType*)> create;
    int heldResult;
    bool heldMade;
  };
  const Creator creators[] = {
      {"D-4", [](ZEM::ResultType* r) { return Raw<ZEM::slots::CreateInteraction>()(ZEM::Version_15_03, r); },
       0, true},
      {"C-5",
       [&](ZEM::ResultType* r) {
         return Raw<ZEM::slots::CreateInteractionFromXML>()(ZEM::Version_15_03, empty, r);
       },
       0, false},
      {"D-5",
       [](ZEM::ResultType* r) {
         return Raw<ZEM::slots::DebugLoadInteractionFromFile>()(ZEM::Version_15_03,
                                                                "/nonexistent/zem.xml", r);
       },
       5, false},
      {"D-640",
       [&](ZEM::ResultType* r) {
         Raw<ZEM::slots::DebugLoadInteractionsFromFile>()(ZEM::Version_15_03,
                                                          "/nonexistent/zem.xml", tags, r);
         return tags.GetSize() > 0 ? tags[tags.GetSize() - 1] : 0;
       },
       5, false},
  };
  struct Case {
    const char* what;
    bool kernel, rollback;
    int resultIn, resultOut;  // -1: the creator's own answer once both checks hold
  };
  const Case cases[] = {
      {"kernel stopped", false, true, 0, 9},
      {"rollback off", true, false, 0, 10},
      {"a result passed in", true, true, 77, 77},
      {"both hold", true, true, 0, -1},
  };
  for (const Creator& creator : creators) {
    for (const Case& c : cases) {
      const std::string what = std::string(creator.what) + ", " + c.what;
      LX_SESSION_start_o_t options;
      options.rollback_on = c.rollback ? 1 : 0;
      if (c.kernel) { ASSERT_EQ(LX_SESSION_start(&options), 0) << what; }
      const int before = TagManager::GetThisUnitInteractionCount();
      const bool made = c.resultOut < 0 && creator.heldMade;
      ZEMTest::CodePositionRecorder recorder;
      ZEM::ResultType result = static_cast<ZEM::ResultType>(c.resultIn);
      const int tag = creator.create(&result);
      EXPECT_EQ(result, c.resultOut < 0 ? creator.heldResult : c.resultOut) << what;
      EXPECT_EQ(tag != 0, made) << what;
      EXPECT_EQ(TagManager::GetThisUnitInteractionCount(), before + (made ? 1 : 0)) << what;
      EXPECT_EQ(recorder.Count(ZEM::CodePosition(kFrame)), 0) << what;
      if (Interaction* session = TagManager::FindInteractionFromTag(tag)) session->Destroy();
      if (c.kernel) LX_SESSION_stop();
    }
  }
  EXPECT_EQ(tags.GetSize(), 0);
}

}  // namespace
