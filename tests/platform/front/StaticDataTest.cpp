// StaticData: mutexes, code positions and aborts, alternates, test reports and defaults.
#include <gtest/gtest.h>
#include <zem/APISupport.h>
#include <zem/InterfaceManager.h>
#include <zem/JournalReplay.h>
#include <zem/StaticData.h>
#include <zem/XMLIOBase.h>
#include <zemtest/CodePositionRecorder.h>
#include <zemtest/HeldHeavyweightMutex.h>
#include <zemtest/RecordingTestDataHandler.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

namespace {

using ZEM::StaticData;

class StaticDataTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticData::ResetToDefaults(); }
  void TearDown() override { StaticData::ResetToDefaults(); }
};

bool TryLockOnOtherThread() {
  bool taken = true;
  std::thread([&] {
    taken = StaticData::TryLockHeavyweightMutex();
    if (taken) StaticData::UnlockHeavyweightMutex();
  }).join();
  return taken;
}

TEST_F(StaticDataTest, HeavyweightMutexNeverWaits) {
  EXPECT_TRUE(TryLockOnOtherThread()) << "free";
  {
    ZEMTest::HeldHeavyweightMutex held;
    ASSERT_TRUE(held.Taken());
    EXPECT_FALSE(TryLockOnOtherThread()) << "held by another thread";
    EXPECT_FALSE(StaticData::TryLockHeavyweightMutex()) << "held by this thread";
    EXPECT_FALSE(ZEMTest::HeldHeavyweightMutex().Taken());
  }
  EXPECT_TRUE(StaticData::TryLockHeavyweightMutex()) << "free again";
  StaticData::UnlockHeavyweightMutex();
}

TEST_F(StaticDataTest, AbortMutexWaitsForItsHolder) {
  StaticData::LockAbortMutex();
  std::atomic<bool> taken{false};
  std::thread other([&] {
    StaticData::LockAbortMutex();
    taken = true;
    StaticData::UnlockAbortMutex();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(taken.load());
  StaticData::UnlockAbortMutex();
  other.join();
  EXPECT_TRUE(taken.load());
}

TEST_F(StaticDataTest, AbortOnlyAtTheChosenReport) {
  ZEMTest::CodePositionRecorder recorder;
  StaticData::SetCodePositionReached(ZEM::CodePositionFrameEntered);
  recorder.AbortAt(ZEM::CodePositionAfterConfigure, 3);
  std::vector<bool> answers;
  for (int i = 0; i < 5; ++i) {
    bool other = false;
    StaticData::SetAbortableCodePositionReached(ZEM::CodePositionAfterOperations, other);
    EXPECT_FALSE(other) << "another position";
    bool abort = false;
    StaticData::SetAbortableCodePositionReached(ZEM::CodePositionAfterConfigure, abort);
    answers.push_back(abort);
  }
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(StaticData::GetCodePositionCount(ZEM::CodePositionAfterConfigure), 5);
  EXPECT_EQ(StaticData::GetCodePositionCount(ZEM::CodePositionFrameEntered), 1);
  ASSERT_EQ(recorder.Reports().size(), 11u);
  EXPECT_EQ(recorder.Reports()[0].position, ZEM::CodePositionFrameEntered);
  EXPECT_FALSE(recorder.Reports()[0].abortable);
  EXPECT_TRUE(recorder.Reports()[1].abortable);
  EXPECT_EQ(recorder.Count(ZEM::CodePositionAfterOperations), 5);

  // The count runs from the request: two more reports reach the next abort.
  recorder.AbortAt(ZEM::CodePositionAfterConfigure, 2);
  bool first = false, second = false;
  StaticData::SetAbortableCodePositionReached(ZEM::CodePositionAfterConfigure, first);
  StaticData::SetAbortableCodePositionReached(ZEM::CodePositionAfterConfigure, second);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
}

TEST_F(StaticDataTest, HostAbortQueryAndAPresetFlag) {
  int asked = 0;
  StaticData::SetAbortQuery(
      [](ZEM::CodePosition p, void* user) {
        ++*static_cast<int*>(user);
        return p == ZEM::CodePositionCloneGraphMatch;
      },
      &asked);
  bool abort = false;
  StaticData::SetAbortableCodePositionReached(ZEM::CodePositionChamferChainSearch, abort);
  EXPECT_FALSE(abort);
  StaticData::SetAbortableCodePositionReached(ZEM::CodePositionCloneGraphMatch, abort);
  EXPECT_TRUE(abort);
  // A flag already set stays set: the front only ever raises it.
  StaticData::SetAbortableCodePositionReached(ZEM::CodePositionChamferChainSearch, abort);
  EXPECT_TRUE(abort);
  StaticData::SetCodePositionReached(ZEM::CodePositionGuardedCallBegin);  // not asked
  EXPECT_EQ(asked, 3);
}

// Answers none, an empty inner array, one or two alternates, after the entity's class.
void Alternates(ZEM::Array<int>& entities, int kernelClass, ZEM::Array<ZEM::Array<int>>& out) {
  ASSERT_EQ(entities.GetSize(), 1);
  const int entity = entities.GetAt(0);
  if (entity == 0) return;
  ZEM::Array<int> inner;
  if (entity >= 2) inner.Add(entity * 10 + kernelClass % 10);
  if (entity >= 3) inner.Add(entity * 10 + 1);
  out.Add(inner);
}

TEST_F(StaticDataTest, AlternateEntities) {
  std::vector<int> alternates = {99};
  StaticData::GetAlternateEntities(2, 5004, alternates);
  EXPECT_TRUE(alternates.empty()) << "no callback";

  StaticData::SetGetAlternateEntitiesCallback(&Alternates);
  EXPECT_EQ(StaticData::GetGetAlternateEntitiesCallback(), &Alternates);
  const struct {
    int entity;
    std::vector<int> expected;
  } cases[] = {{0, {}}, {1, {}}, {2, {24}}, {3, {34, 31}}};
  for (const auto& c : cases) {
    alternates.clear();
    StaticData::GetAlternateEntities(c.entity, 5004, alternates);
    EXPECT_EQ(alternates, c.expected) << "entity " << c.entity;
  }
}

TEST_F(StaticDataTest, CountersAndBodyNumbers) {
  StaticData::SetLithocoreJournalIndex(7);
  StaticData::SetOrbantJournalIndex(3);
  EXPECT_EQ(StaticData::GetLithocoreJournalIndex(), 7);
  EXPECT_EQ(StaticData::GetOrbantJournalIndex(), 3);

  ZEM::XMLIOBase io("ZEMXML", false, true);
  EXPECT_EQ(io.GetBodyTable(), nullptr);
  EXPECT_EQ(StaticData::UseNextBodyId(), 1);
  EXPECT_EQ(io.UseNextBodyId(), 2);
  EXPECT_EQ(StaticData::UseNextBodyId(), 3);
}

TEST_F(StaticDataTest, TestReportsReachTheHandlerOnly) {
  StaticData::ReportInfoTrueInTest(ZEM::TestDataCallbackHandler::TestInfoTypeEndData);  // no one
  {
    ZEMTest::RecordingTestDataHandler handler;
    EXPECT_EQ(StaticData::GetTestDataCallbackHandler(), &handler);
    StaticData::ReportInfoTrueInTest(ZEM::TestDataCallbackHandler::TestInfoTypeGeometryReplaced);
    StaticData::ReportInfoTrueInTest(ZEM::TestDataCallbackHandler::TestInfoTypeSmallChangeCounts,
                                     {"1", "0"});
    StaticData::ReportOperationConfiguredInTest(ZEM::OperationTypeTaper);
    StaticData::ReportConfigureFoundDataInTest(4, true);
    StaticData::ReportOperationCalledInTest("ZEMUNIT015::Implementation::OperationAbort");
    ASSERT_EQ(handler.Infos().size(), 2u);
    EXPECT_EQ(handler.Infos()[1].texts, (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(handler.CountInfo(ZEM::TestDataCallbackHandler::TestInfoTypeGeometryReplaced), 1);
    EXPECT_EQ(handler.OperationsConfigured().at(0), ZEM::OperationTypeTaper);
    EXPECT_EQ(handler.FoundData().at(0), std::make_pair(4, true));
    EXPECT_EQ(handler.OperationsCalled().at(0), "ZEMUNIT015::Implementation::OperationAbort");
  }
  EXPECT_EQ(StaticData::GetTestDataCallbackHandler(), nullptr);

  StaticData::AddToComparisonError("Could not map bodies for comparison");
  StaticData::AddToComparisonError("second");
  EXPECT_STREQ(StaticData::GetComparisonError(), "Could not map bodies for comparison\nsecond\n");
  StaticData::ResetComparisonError();
  EXPECT_STREQ(StaticData::GetComparisonError(), "");
}

void NoBody(int, int&) {}
void NoEntities(ZEM::Array<int>&, int, ZEM::Array<int>&) {}
bool NoRemove(int, bool) { return false; }
void NoEnd() {}
int RigidTag(int id, int body) { return id + body; }
ZEM::ResultType Refuse(int, int) { return ZEM::ResultTypeObjectNotFound; }

TEST_F(StaticDataTest, HostFunctions) {
  EXPECT_NE(StaticData::LoadLibrarySymbol(nullptr, "strlen"), nullptr);
  EXPECT_EQ(StaticData::LoadLibrarySymbol("libZEMNoSuchLibrary.so", "strlen"), nullptr);
  EXPECT_EQ(StaticData::LoadLibrarySymbol(nullptr, nullptr), nullptr);

  EXPECT_EQ(StaticData::GetRigidFeatureTagOnOriginalBody(3, 4), 0);
  StaticData::SetRigidFeatureTagOnOriginalBodyFunction(&RigidTag);
  EXPECT_EQ(StaticData::GetRigidFeatureTagOnOriginalBody(3, 4), 7);
}

TEST_F(StaticDataTest, ResetRestoresEveryDefault) {
  struct Setting {
    const char* name;
    std::function<void()> change;
    std::function<bool()> isDefault;
  };
  ZEMTest::RecordingTestDataHandler* handler = nullptr;
  const Setting settings[] = {
      {"LithocoreJournalling", [] { StaticData::SetLithocoreJournalling(true); },
       [] { return !StaticData::GetLithocoreJournalling(); }},
      {"LithocoreJournalPrefix", [] { StaticData::SetLithocoreJournalPrefix("p"); },
       [] { return std::strcmp(StaticData::GetLithocoreJournalPrefix(), "") == 0; }},
      {"LithocoreJournalIndex", [] { StaticData::SetLithocoreJournalIndex(4); },
       [] { return StaticData::GetLithocoreJournalIndex() == 0; }},
      {"ForceLXJournal", [] { StaticData::SetLithocoreJournalForceLXJournal(true); },
       [] { return !StaticData::GetLithocoreJournalForceLXJournal(); }},
      {"IncludeSession", [] { StaticData::SetLithocoreJournalIncludeSession(true); },
       [] { return !StaticData::GetLithocoreJournalIncludeSession(); }},
      {"Journalling", [] { StaticData::SetJournalling(true); },
       [] { return !StaticData::IsJournalling(); }},
      {"VerboseKWMJournalling", [] { StaticData::SetVerbodyKWMJournalling(true); },
       [] { return !StaticData::IsVerbodyKWMJournalling(); }},
      {"OrbantJournalling", [] { StaticData::SetOrbantJournalling(true); },
       [] { return !StaticData::GetOrbantJournalling(); }},
      {"OrbantJournalPrefix", [] { StaticData::SetOrbantJournalPrefix("q"); },
       [] { return std::strcmp(StaticData::GetOrbantJournalPrefix(), "") == 0; }},
      {"OrbantJournalIndex", [] { StaticData::SetOrbantJournalIndex(2); },
       [] { return StaticData::GetOrbantJournalIndex() == 0; }},
      {"BodyIds", [] { StaticData::UseNextBodyId(); },
       [] {
         const bool first = StaticData::UseNextBodyId() == 1;
         StaticData::ResetToDefaults();
         return first;
       }},
      {"TryOpeningFileMultipleTimes", [] { StaticData::SetTryOpeningFileMultipleTimes(true); },
       [] { return !StaticData::GetTryOpeningFileMultipleTimes(); }},
      {"AllowMultipleInteractions", [] { StaticData::SetAllowMultipleInteractions(true); },
       [] { return !StaticData::GetAllowMultipleInteractions(); }},
      {"CheckArgumentsDefault", [] { StaticData::SetCheckArgumentsDefault(false); },
       [] { return StaticData::GetCheckArgumentsDefault(); }},
      {"CornerFilter", [] { StaticData::SetCornerCPFAttDefForFiltering(12); },
       [] { return StaticData::GetCornerCPFAttDefForFiltering() == 0; }},
      {"AlternateBody", [] { StaticData::SetGetAlternateBodyCallback(&NoBody); },
       [] { return StaticData::GetGetAlternateBodyCallback() == nullptr; }},
      {"AlternateEntities", [] { StaticData::SetGetAlternateEntitiesCallback(&Alternates); },
       [] { return StaticData::GetGetAlternateEntitiesCallback() == nullptr; }},
      {"TargetEntities", [] { StaticData::SetGetTargetEntitiesCallback(&NoEntities); },
       [] { return StaticData::GetGetTargetEntitiesCallback() == nullptr; }},
      {"JournalFeatureRemove", [] { StaticData::SetJournalFeatureRemoveCallback2(&NoRemove); },
       [] { return StaticData::GetJournalFeatureRemoveCallback2() == nullptr; }},
      {"PreConfigureFindingEnd", [] { StaticData::SetPreConfigureFindingEndCallback(&NoEnd); },
       [] { return StaticData::GetPreConfigureFindingEndCallback() == nullptr; }},
      {"LoadLibrary", [] { StaticData::SetLoadLibraryCallback(&StaticData::LoadLibrarySymbol); },
       [] { return StaticData::GetLoadLibraryCallback() == nullptr; }},
      {"RigidFeatureTag", [] { StaticData::SetRigidFeatureTagOnOriginalBodyFunction(&RigidTag); },
       [] { return StaticData::GetRigidFeatureTagOnOriginalBody(3, 4) == 0; }},
      {"CountLXArgumentErrors", [] { StaticData::SetCountLXArgumentErrors(true); },
       [] { return !StaticData::GetCountLXArgumentErrors(); }},
      {"CountLXOtherErrors", [] { StaticData::SetCountLXOtherErrors(true); },
       [] { return !StaticData::GetCountLXOtherErrors(); }},
      {"TestHandler", [&] { StaticData::SetTestDataCallbackHandler(handler); },
       [] { return StaticData::GetTestDataCallbackHandler() == nullptr; }},
      {"CurrentTest", [] { StaticData::SetCurrentTest("T", "file.cpp:1"); },
       [] {
         return !StaticData::GetCurrentTestNameIsAvailable() &&
                std::strcmp(StaticData::GetCurrentTestName(), "") == 0 &&
                std::strcmp(StaticData::GetCurrentTestLocation(), "") == 0;
       }},
      {"CurrentTestIsPassing", [] { StaticData::SetCurrentTestIsPassing(false); },
       [] { return StaticData::GetCurrentTestIsPassing(); }},
      {"TestAttributeExportFilename", [] { StaticData::SetTestAttributeExportFilename("a.xml"); },
       [] { return std::strcmp(StaticData::GetTestAttributeExportFilename(), "") == 0; }},
      {"ComparisonError", [] { StaticData::AddToComparisonError("x"); },
       [] { return std::strcmp(StaticData::GetComparisonError(), "") == 0; }},
      {"CodePositionCounts",
       [] { StaticData::SetCodePositionReached(ZEM::CodePositionFrameEntered); },
       [] { return StaticData::GetCodePositionCount(ZEM::CodePositionFrameEntered) == 0; }},
      {"AbortAtReport", [] { StaticData::SetAbortAtReport(ZEM::CodePositionAfterConfigure, 1); },
       [] {
         bool abort = false;
         StaticData::SetAbortableCodePositionReached(ZEM::CodePositionAfterConfigure, abort);
         return !abort;
       }},
      {"AbortQuery",
       [] { StaticData::SetAbortQuery([](ZEM::CodePosition, void*) { return true; }, nullptr); },
       [] {
         bool abort = false;
         StaticData::SetAbortableCodePositionReached(ZEM::CodePositionAfterConfigure, abort);
         return !abort;
       }},
      {"Observer",
       [] { StaticData::SetCodePositionObserver([](ZEM::CodePosition, bool, void*) {}, nullptr); },
       [] {
         void* user = nullptr;
         return StaticData::GetCodePositionObserver(user) == nullptr;
       }},
      {"HeavyweightMutex", [] { StaticData::TryLockHeavyweightMutex(); },
       [] {
         const bool free = StaticData::TryLockHeavyweightMutex();
         StaticData::UnlockHeavyweightMutex();
         return free;
       }},
      {"ApiLevel", [] { ZEM::APISupport::SetApiLevel(1); },
       [] { return ZEM::APISupport::GetApiLevel() == 2; }},
      {"JournalReplay",
       [] {
         ZEM::JournalReplay::CreateMark(3);
         ZEM::JournalReplay::SetAlternateBodies(1, {2});
       },
       [] {
         return ZEM::JournalReplay::GetCreatedMarks().empty() &&
                ZEM::JournalReplay::GetBodyToAllAleternateBodyInLoadOrderMap().empty();
       }},
      {"UsagePolicies",
       [] {
         ZEM::InterfaceManager::SetEntityUsageCheck(&Refuse);
         ZEM::InterfaceManager::SetPartitionUsageCheck(&Refuse);
         ZEM::InterfaceManager::SetSeenBody(8, true);
       },
       [] {
         return ZEM::InterfaceManager::CheckEntityForInteractionUsage(1, 2) == 0 &&
                ZEM::InterfaceManager::CheckPartitionForInteractionUsage(1, 2) == 0 &&
                !ZEM::InterfaceManager::IsSeenBody(8);
       }},
  };
  ZEMTest::RecordingTestDataHandler recording;
  handler = &recording;
  StaticData::ResetToDefaults();
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(s.isDefault()) << "default at start";
    s.change();
    EXPECT_FALSE(s.isDefault()) << "the change shows";
    StaticData::ResetToDefaults();
    EXPECT_TRUE(s.isDefault()) << "default after reset";
  }
}

}  // namespace
