// The engine loader, the four tables and the host's session calls, against a fake engine
// library that records what reaches its entry points.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zem/Engine.h>
#include <zem/Interface.h>
#include <zem/InterfaceManager.h>
#include <zem/Slots.h>
#include <zemtest/EngineThroughFront.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "fake/FakeEngineLog.h"

namespace {

using ZEM::Engine;
using ZEM::SlotTable;

// RTLD_NOLOAD opens nothing new: it answers a handle only when the fake is already loaded, so the
// result is null before a load. A handle obtained this way still adds a reference, which dlclose
// gives back. The log pointer comes from code inside the library, so the tests fetch it after
// loading and read it before Unload.
FakeEngine::Log* Log() {
  void* library = dlopen(ZEM_FAKE_ENGINE, RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return nullptr;
  auto get = reinterpret_cast<FakeEngine::Log* (*)()>(dlsym(library, "FakeEngineLog"));
  dlclose(library);  // the front's own reference keeps it loaded
  return get != nullptr ? get() : nullptr;
}

// Counts newline characters, so a last line without one is not counted. An expected count of 1
// therefore also demands that the message ends its line.
int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n' ? 1 : 0;
  return n;
}

// Keeps the trailing slash, so a file name can be appended directly: "/a/b.so" gives "/a/".
// Without a slash, rfind answers npos, adding 1 wraps to 0 and the result is empty.
std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// The loaded engine and the environment variable belong to the whole process, not to a test. Both
// are cleared before and after each test, so neither an earlier test's engine nor its setting
// decides what the next one loads.
class EngineLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Unload();
    unsetenv(Engine::LibraryVariable);
  }
  void TearDown() override {
    Engine::Unload();
    unsetenv(Engine::LibraryVariable);
  }
};

TEST_F(EngineLoader, RegistrationFillsTablesABCThroughTableD) {
  ASSERT_EQ(Engine::Load(ZEM_FAKE_ENGINE), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(Engine::IsLoaded());
  EXPECT_EQ(Engine::LibraryPath(), ZEM_FAKE_ENGINE);
  FakeEngine::Log* log = Log();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->registrations, 1);

  // D[1..3] led the engine to the front's A, B and C, and still do.
  const ZEM::FunctionTables& tables = Engine::Tables();
  // The log holds the table addresses the fake found during registration, and they must be the
  // front's own tables rather than copies.
  EXPECT_EQ(log->tableA, tables.Data(SlotTable::A));
  EXPECT_EQ(log->tableB, tables.Data(SlotTable::B));
  EXPECT_EQ(log->tableC, tables.Data(SlotTable::C));
  EXPECT_TRUE(tables.LinksIntact());

  // Exactly the slots the fake fills hold an entry.
  const std::set<std::pair<SlotTable, int>> filled = {
      {SlotTable::A, 2},   {SlotTable::B, 1},   {SlotTable::B, 4},
      {SlotTable::C, 5},   {SlotTable::D, 4},   {SlotTable::D, 6},
      {SlotTable::D, 106}, {SlotTable::D, 640}, {SlotTable::D, 690}};
  for (SlotTable table : {SlotTable::A, SlotTable::B, SlotTable::C, SlotTable::D}) {
    for (int slot = 0; slot < ZEM::FunctionTables::Size(table); ++slot) {
      // Slots 1 to 3 of D hold the links to A, B and C instead of entry points. LinksIntact covers
      // them, so the scan passes over them.
      if (table == SlotTable::D && slot >= 1 && slot <= 3) continue;
      // Comparing the two truth values catches both a slot that should be filled and is not, and a
      // stray entry in a slot that should be empty.
      EXPECT_EQ(tables.Get(table, slot) != nullptr, filled.count({table, slot}) == 1)
          << static_cast<int>(table) << "-" << slot;
    }
  }

  // Loaded once: a second load registers nothing again.
  EXPECT_EQ(Engine::Load(ZEM_FAKE_ENGINE), ZEM::ResultTypeSuccess);
  EXPECT_EQ(log->registrations, 1);

  // The reference taken from Tables() is read again after this call, so the tables must outlive
  // the engine. Unloading empties the slots but has to leave the links in D, as the next
  // registration needs them to find A, B and C.
  Engine::Unload();
  EXPECT_FALSE(Engine::IsLoaded());
  EXPECT_EQ(Engine::LibraryPath(), "");
  for (SlotTable table : {SlotTable::A, SlotTable::B, SlotTable::C, SlotTable::D})
    EXPECT_EQ(tables.CountFilled(table), 0);
  EXPECT_TRUE(tables.LinksIntact());
}

// Ignores its arguments and answers tag 42, which the front must turn into an interface carrying
// that tag.
int LinkedCreateInteraction(ZEM::Version, ZEM::ResultType*) { return 42; }
void LinkedRegistration(void** tableD) {
  ZEM::slots::Store<ZEM::slots::CreateInteraction>(tableD, &LinkedCreateInteraction);
}

TEST_F(EngineLoader, AnEngineLinkedIntoTheProgramRegistersDirectly) {
  ASSERT_EQ(Engine::Register(&LinkedRegistration), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(Engine::IsLoaded());
  // An engine registered directly has no library, so the path stays empty while IsLoaded is true.
  // An empty path alone does not mean that no engine is present.
  EXPECT_EQ(Engine::LibraryPath(), "");
  // The count is 1 although D also holds its three links: CountFilled counts entry points only.
  EXPECT_EQ(Engine::Tables().CountFilled(SlotTable::D), 1);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Interface* iface = ZEM::Interface::CreateInteraction(ZEM::Version_15_03, result);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->GetTag(), 42);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);  // no B-4: the session is kept all the same
  // Unloading also drops the interfaces of the engine's sessions, so tag 42 can no longer be
  // found.
  Engine::Unload();
  EXPECT_EQ(ZEM::InterfaceManager::FindInterface(42), nullptr);
}

// Replaces the link to table A with the address of D itself, which is enough to make the
// registration fail although no other slot is touched.
void WritesOverTableLinks(void** tableD) { tableD[1] = tableD; }
// Fills slot 95, which is refused, and also slot 4, which is the regular place of
// CreateInteraction. The count of 0 expected in D afterwards shows that a refused registration
// loses its valid entries too.
void WritesIntoAGap(void** tableD) {
  tableD[95] = reinterpret_cast<void*>(&WritesIntoAGap);
  tableD[4] = reinterpret_cast<void*>(&WritesIntoAGap);
}
// Throws an int rather than a std::exception, so the front passes only if it catches every type.
void Throws(void**) { throw 1; }

TEST_F(EngineLoader, AFailedLoadAnswersACodeWithAClearMessageAndLeavesNoEngine) {
  const std::string notALibrary = ::testing::TempDir() + "zem-not-a-library.so";
  std::ofstream(notALibrary) << "text, not a shared library\n";
  // A row with a registration function goes through Register and leaves library empty; a row
  // without one loads the named library. The message is only a part of the expected text, as the
  // loader may add its own reason.
  struct Case {
    std::string library;
    void (*registration)(void**);
    ZEM::ResultType code;
    std::string message;
  };
  const Case cases[] = {
      {"/no/such/folder/libZEMUNIT015.so", nullptr, ZEM::ResultTypeEngineLibraryNotOpened,
       "cannot open the engine library /no/such/folder/libZEMUNIT015.so"},
      {notALibrary, nullptr, ZEM::ResultTypeEngineLibraryNotOpened,
       "cannot open the engine library " + notALibrary},
      {ZEM_NOT_AN_ENGINE, nullptr, ZEM::ResultTypeEngineLibraryInvalid,
       "exports no RegisterImplementation"},
      {"", &WritesOverTableLinks, ZEM::ResultTypeEngineLibraryInvalid, "wrote outside its slots"},
      {"", &WritesIntoAGap, ZEM::ResultTypeEngineLibraryInvalid, "wrote outside its slots"},
      {"", &Throws, ZEM::ResultTypeEngineLibraryInvalid, "threw an exception"},
  };
  for (const Case& c : cases) {
    // The library is empty in the Register rows, so the message is added to tell them apart in a
    // failure report.
    SCOPED_TRACE(c.library + c.message);
    ::testing::internal::CaptureStderr();
    const ZEM::ResultType code = c.registration != nullptr ? Engine::Register(c.registration)
                                                           : Engine::Load(c.library.c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // Exactly one line per failure, so a reason added to the message must not spill onto a second
    // line.
    EXPECT_EQ(CountLines(err), 1) << err;
    // Each failure has to leave the front as if nothing had been loaded: no engine, no entries in
    // D and the links in place. The next row, and the host call after the loop, start from that
    // state.
    EXPECT_FALSE(Engine::IsLoaded());
    EXPECT_EQ(Engine::Tables().CountFilled(SlotTable::D), 0);
    EXPECT_TRUE(Engine::Tables().LinksIntact());
  }

  // With no engine, a host's call is answered by the front.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ZEM::Interface::CreateInteraction(ZEM::Version_15_03, result), nullptr);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, ZEM::ResultTypeEntryPointNotAvailable);
  EXPECT_NE(err.find("D-4 CreateInteraction is not available (no engine loaded)"),
            std::string::npos)
      << err;
}

// Three sources are tried in order of precedence: the argument of Load, then the environment
// variable, then the library beside the front. Each step unloads first, because a Load while an
// engine is present registers nothing and would keep the old path.
TEST_F(EngineLoader, TheLibraryIsTheOneNamedElseTheSettingElseTheEngineBesideTheFront) {
  setenv(Engine::LibraryVariable, ZEM_FAKE_ENGINE, 1);
  ASSERT_EQ(Engine::Load(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Engine::LibraryPath(), ZEM_FAKE_ENGINE);
  Engine::Unload();

  // The variable names a file that does not exist, so the load can succeed only if the argument
  // wins over it.
  setenv(Engine::LibraryVariable, "/no/such/engine.so", 1);
  ASSERT_EQ(Engine::Load(ZEM_FAKE_ENGINE), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Engine::LibraryPath(), ZEM_FAKE_ENGINE);
  Engine::Unload();

  // The build puts the front, the engine and the fake side by side.
  unsetenv(Engine::LibraryVariable);
  const std::string beside = Folder(ZEM_FAKE_ENGINE) + "libZEMUNIT015.so";
  EXPECT_EQ(Engine::DefaultLibraryPath(), beside);
  ASSERT_EQ(Engine::Load(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Engine::LibraryPath(), beside);
}

// The harness over the fake engine: each test starts with the session of tag 100.
class ThroughFakeEngine : public ZEMTest::EngineThroughFront {
 protected:
  // Points the harness at the fake, so its SetUp creates the session there and the calls can be
  // read back from the log.
  const char* EngineLibrary() const override { return ZEM_FAKE_ENGINE; }
  void SetUp() override {
    Engine::Unload();  // a fresh fake: tags from 100, an empty log
    // Has to follow Unload, since a load with an engine still present would keep the old log and
    // tag counter, and has to precede Log(), which finds the library only once it is loaded.
    EngineThroughFront::SetUp();
    log = Log();
    ASSERT_NE(log, nullptr);
  }
  void TearDown() override {
    ::testing::internal::CaptureStderr();  // the fake has no B-0
    // Runs while the engine is still loaded, with its line about the empty slot captured so that
    // it does not clutter the test output.
    EngineThroughFront::TearDown();
    ::testing::internal::GetCapturedStderr();
    Engine::Unload();
  }
  // The calls since the mark, by entry point.
  std::vector<FakeEngine::Call> CallsSince(std::size_t mark) const {
    // A mark is the size of the log taken before the calls of interest. The answer is a copy, so
    // calls made later do not change what a test has already picked out.
    return {log->calls.begin() + static_cast<std::ptrdiff_t>(mark), log->calls.end()};
  }
  // Null until SetUp has loaded the fake, and not to be read after Unload.
  FakeEngine::Log* log = nullptr;
};

TEST_F(ThroughFakeEngine, CreatingASessionMakesItsInterfaceAndInstallsIt) {
  // Both calls come from SetUp: the creation, then the call that installs the new session. The
  // second session's creation is therefore entry 2 further down.
  ASSERT_EQ(log->calls.size(), 2u);
  EXPECT_EQ(log->calls[0].entryPoint, "CreateInteraction");
  EXPECT_EQ(log->calls[0].version, ZEM::Version_15_03);
  EXPECT_EQ(log->calls[1].entryPoint, "InteractionUpdateReferenceAttributes");
  EXPECT_EQ(log->calls[1].tag, 100);
  EXPECT_EQ(session->GetTag(), 100);
  // The handle points back to the interface it belongs to, so the two can be matched in either
  // direction.
  EXPECT_EQ(session->GetHandle()->owner, session);
  EXPECT_EQ(ZEM::InterfaceManager::FindInterface(100), session);

  // The result arrives preset to 0 whatever the caller held.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
  ZEM::Interface* second = NewSession(result, ZEM::Version_14_05);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(second->GetTag(), 101);
  EXPECT_EQ(second->GetVersion(), ZEM::Version_14_05);
  EXPECT_EQ(log->calls[2].resultOnEntry, 0);
  EXPECT_EQ(log->calls[2].version, ZEM::Version_14_05);
}

TEST_F(ThroughFakeEngine, TheHandleBytesAndThePresetResultReachTheEntryPoint) {
  // All four combinations are needed to catch swapped bytes: with keep set and track clear, the
  // engine must see 1 and 0 in that order.
  const struct {
    bool keep, track;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    session->SetKeep(c.keep);
    session->SetTrack(c.track);
    // Taken after the two setters, so the single call expected below is the save alone.
    const std::size_t mark = log->calls.size();
    ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
    session->DebugSaveInteractionToFile("session.xml", result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    const auto calls = CallsSince(mark);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tag, 100);
    EXPECT_EQ(calls[0].keep, c.keep ? 1 : 0);
    EXPECT_EQ(calls[0].track, c.track ? 1 : 0);
    EXPECT_EQ(calls[0].resultOnEntry, 0);
    EXPECT_EQ(calls[0].text, "session.xml");
  }
  // The engine's code comes back as it stored it.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The fake answers this file name with a failure code, and the front must hand that code on
  // unchanged.
  session->DebugSaveInteractionToFile("fail", result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);

  // A raw call takes the handle and the result as the test made them.
  auto save = Slot<ZEM::slots::DebugSaveInteractionToFile::Function>(SlotTable::D, 106);
  ASSERT_NE(save, nullptr);
  ZEM::SessionHandle handle = HandleFor(55, true, false);
  result = static_cast<ZEM::ResultType>(77);
  // Calling the entry point directly goes round the front: the 77 arrives as it is, where the same
  // call through the session arrives preset to 0. Tag 55 belongs to no session made here, which
  // shows that the handle is passed on as given.
  save(&handle, "raw.xml", &result);
  const FakeEngine::Call& raw = log->calls.back();
  EXPECT_EQ(raw.tag, 55);
  EXPECT_EQ(raw.keep, 1);
  EXPECT_EQ(raw.track, 0);
  EXPECT_EQ(raw.resultOnEntry, 77);
  // The fake leaves D-5 empty, and an empty slot reads as null.
  EXPECT_EQ(Slot<void (*)()>(SlotTable::D, 5), nullptr);
}

TEST_F(ThroughFakeEngine, ArgumentsArriveInOrderAndAnswersBecomeInterfaces) {
  ZEM::Array<ZEM::Interface*> sessions;
  // The caller's array already holds one session, yet the engine is to see an empty one. The front
  // passes an array of its own and appends the loaded sessions afterwards, so the array ends with
  // three elements while the answer, 2, counts the new ones only.
  sessions.Add(session);
  ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
  std::size_t mark = log->calls.size();
  EXPECT_EQ(ZEM::Interface::DebugLoadInteractionsFromFile(ZEM::Version_14_05, "two.xml", sessions,
                                                          result),
            2);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  auto calls = CallsSince(mark);
  ASSERT_EQ(calls.size(), 3u);  // the load, then one installation per session
  EXPECT_EQ(calls[0].version, ZEM::Version_14_05);
  EXPECT_EQ(calls[0].text, "two.xml");
  EXPECT_EQ(calls[0].arraySizeOnEntry, 0);
  EXPECT_EQ(calls[0].resultOnEntry, 0);
  EXPECT_EQ(calls[1].tag, 201);
  EXPECT_EQ(calls[2].tag, 202);
  ASSERT_EQ(sessions.GetSize(), 3);
  EXPECT_EQ(sessions[0], session);
  EXPECT_EQ(sessions[1]->GetTag(), 201);
  EXPECT_EQ(sessions[2], ZEM::InterfaceManager::FindInterface(202));

  // From text: the text arrives, the engine's body rows are kept; no session gives 5.
  const struct {
    const char* text;
    bool made;
    ZEM::ResultType code;
  } texts[] = {{"<Interaction/>", true, ZEM::ResultTypeSuccess},
               {"<bad/>", false, ZEM::ResultTypeFailure}};
  for (const auto& t : texts) {
    ZEM::SnapshotRepresentation representation;
    representation.SetCharRep(t.text);
    mark = log->calls.size();
    ZEM::Interface* made =
        ZEM::Interface::CreateInteractionFromXML(ZEM::Version_15_03, representation, result);
    EXPECT_EQ(made != nullptr, t.made) << t.text;
    EXPECT_EQ(result, t.code) << t.text;
    // Looks at the first call only, because a session that was made is followed by its
    // installation call.
    EXPECT_EQ(CallsSince(mark)[0].text, t.text);
    // One row is expected for the rejected text as well, so the engine's rows come back even when
    // no session does.
    EXPECT_EQ(representation.GetSnapshotEntityDataArray().GetSize(), 1);
  }
}

TEST_F(ThroughFakeEngine, NoSessionAnswersTheEnginesCodeOrFive) {
  // The version steers the fake, which makes no session for either row. For Version_01_02 the
  // caller gets the engine's specific code; for Version_02_00 it gets ResultTypeFailure, so a null
  // interface never comes with a success code.
  const struct {
    ZEM::Version version;
    ZEM::ResultType code;
  } cases[] = {{ZEM::Version_01_02, ZEM::ResultTypeKernelRollbackOff},
               {ZEM::Version_02_00, ZEM::ResultTypeFailure}};
  for (const auto& c : cases) {
    const std::size_t mark = log->calls.size();
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(ZEM::Interface::CreateInteraction(c.version, result), nullptr);
    EXPECT_EQ(result, c.code);
    EXPECT_EQ(CallsSince(mark).size(), 1u);  // no installation without a session
  }
}

TEST_F(ThroughFakeEngine, AnEmptySlotAnswersNotAvailableWithOneLineAndNoCall) {
  const std::size_t mark = log->calls.size();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ZEM::Interface::DebugLoadInteractionFromFile(ZEM::Version_15_03, "one.xml", result),
            nullptr);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, ZEM::ResultTypeEntryPointNotAvailable);
  EXPECT_EQ(CountLines(err), 1) << err;
  EXPECT_NE(err.find("D-5 DebugLoadInteractionFromFile"), std::string::npos) << err;

  // A call without a result: only the line.
  ::testing::internal::CaptureStderr();
  // This call has no result argument, so the line on stderr is the only sign that nothing was
  // done.
  ZEM::Interface::ClearInteractions();
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(err), 1) << err;
  EXPECT_NE(err.find("B-0 ClearInteractions"), std::string::npos) << err;
  EXPECT_EQ(CallsSince(mark).size(), 0u);
}

TEST_F(ThroughFakeEngine, ADestroyedSessionsInterfaceAddressesNoSessionAgain) {
  std::size_t mark = log->calls.size();
  session->DestroyInteraction();
  auto calls = CallsSince(mark);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].entryPoint, "DestroyInteraction");
  EXPECT_EQ(calls[0].tag, 100);
  EXPECT_EQ(ZEM::InterfaceManager::FindInterface(100), nullptr);
  EXPECT_FALSE(ZEM::InterfaceManager::IsInterfacePointer(session));
  // The session is gone, but the interface object itself must stay readable, since the test goes
  // on using the pointer. Its tag turns to 0 and the manager no longer knows it by tag or by
  // address.
  EXPECT_EQ(session->GetTag(), 0);

  // Later calls through it carry tag 0, which names no session.
  mark = log->calls.size();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->DebugSaveInteractionToFile("late.xml", result);
  // A second destroy is not stopped by the front: it reaches the engine with tag 0, just as the
  // save before it does.
  session->DestroyInteraction();
  calls = CallsSince(mark);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].tag, 0);
  EXPECT_EQ(calls[1].tag, 0);
}

// With argument checking on, an option accessor's tag passes table A's kind check first and a
// refusal is the call's answer; with it off the call goes straight to the engine.
TEST_F(ThroughFakeEngine, OptionAccessorsPassTheKindCheckFirst) {
  // The fake's kind check accepts this tag, 500 plus the object type, as cut options. One higher
  // is refused, which gives the test a wrong tag.
  const int cut = 500 + ZEM::ObjectTypeCutOptions;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::size_t mark = log->calls.size();
  EXPECT_EQ(session->CutOptionsGetHealAction(cut, result), 2);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  std::vector<FakeEngine::Call> calls = CallsSince(mark);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].entryPoint, "ValidateTypedTag");
  // The check logs the expected kind and then the tag, separated by a space, so swapped arguments
  // would be noticed.
  EXPECT_EQ(calls[0].text, std::to_string(ZEM::ObjectTypeCutOptions) + " " + std::to_string(cut));
  EXPECT_EQ(calls[1].entryPoint, "CutOptionsGetHealAction");

  mark = log->calls.size();
  EXPECT_EQ(session->CutOptionsGetHealAction(cut + 1, result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  // The one call logged is the check itself. Its code becomes the result and the accessor answers
  // 0 instead of the engine's 2.
  ASSERT_EQ(CallsSince(mark).size(), 1u) << "refused by the check, never forwarded";

  session->SetCheckArguments(false);
  mark = log->calls.size();
  // The same wrong tag now gets the engine's answer of 2, which shows that the earlier refusal
  // came from the check and not from the accessor.
  EXPECT_EQ(session->CutOptionsGetHealAction(cut + 1, result), 2);
  calls = CallsSince(mark);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].entryPoint, "CutOptionsGetHealAction");
}

TEST_F(ThroughFakeEngine, TheFrontAnswersForCallsTheEngineCannotTake) {
  const std::size_t mark = log->calls.size();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Array<ZEM::Interface*> sessions;
  // A null file name is refused before the engine is called, and the code depends on the call:
  // both loads answer ResultTypeFailure, while the save answers ResultTypeObjectNotFound.
  EXPECT_EQ(ZEM::Interface::DebugLoadInteractionFromFile(ZEM::Version_15_03, nullptr, result),
            nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  EXPECT_EQ(
      ZEM::Interface::DebugLoadInteractionsFromFile(ZEM::Version_15_03, nullptr, sessions, result),
      0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  session->DebugSaveInteractionToFile(nullptr, result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(CallsSince(mark).size(), 0u);

  // An exception from the engine stops at the front.
  ::testing::internal::CaptureStderr();
  // The fake throws on this name. The front must turn the exception into a code and a message, so
  // that nothing is thrown into the host.
  session->DebugSaveInteractionToFile("throw", result);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, ZEM::ResultTypeEngineException);
  EXPECT_NE(err.find("DebugSaveInteractionToFile ended with an exception"), std::string::npos);
}

TEST_F(ThroughFakeEngine, ModuleNameIsWrittenOnlyIntoABufferThatHoldsIt) {
  // The name has 10 characters and needs 11 bytes with its terminator. Size 11 is thus the
  // smallest that is written to, and size 10 leaves the buffer alone. The answer is 11 in both
  // cases and also for a null buffer, so a host can ask for the size first. Kind 2 is not answered
  // and gives -1.
  const struct {
    int kind;
    int size;
    bool buffer;
    int answer;
    const char* text;
  } cases[] = {{1, 11, true, 11, "ZEMUNIT015"},
               {1, 10, true, 11, "untouched"},
               {1, 0, false, 11, "untouched"},
               {2, 11, true, -1, "untouched"}};
  for (const auto& c : cases) {
    // Filled beforehand, so a partial write into a buffer that is too small would show.
    char buffer[16] = "untouched";
    EXPECT_EQ(ZEM::Interface::DebugGeneralInformation(c.kind, c.buffer ? buffer : nullptr, c.size),
              c.answer);
    EXPECT_STREQ(buffer, c.text);
  }
}

}  // namespace
