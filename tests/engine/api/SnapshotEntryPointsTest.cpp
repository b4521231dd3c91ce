// Sessions saved and loaded through the front: snapshot files, call-journal files and session
// texts.
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>
#include <zem/Slots.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"
#include "xml/InfoCollector.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XMLData.h"

namespace {

using namespace ZEMUNIT015;
using fronttest::Raw;

// Every test gets a scratch folder of its own and a list of the sessions it loaded. The session
// under test belongs to KernelFront, while each loaded one is an extra that TearDown has to
// destroy.
class SnapshotEntryPoints : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files. Tests of one process use the same path in turn, as TearDown removes the
    // folder each time.
    m_folder = std::filesystem::temp_directory_path() /
               ("zem_snapshot_api_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override {
    // Loaded sessions go first, while the base fixture is still set up, and the base is torn down
    // last.
    for (ZEM::Interface* loaded : m_loaded) loaded->DestroyInteraction();
    std::filesystem::remove_all(m_folder);
    KernelFront::TearDown();
  }
  // Registers a loaded session for TearDown and hands it back, so a load can be wrapped in place.
  // Null passes through unregistered, which lets a test assert on it afterwards. A session
  // destroyed by the test itself must not be registered, or TearDown would destroy it again.
  ZEM::Interface* Keep(ZEM::Interface* loaded) {
    if (loaded != nullptr) m_loaded.push_back(loaded);
    return loaded;
  }
  std::string File(const char* name) const { return (m_folder / name).string(); }

  std::filesystem::path m_folder;
  std::vector<ZEM::Interface*> m_loaded;
};

// Two options are set on the engine before the save and read back from the loaded session, once
// through the single load and once through the list load of the same file.
TEST_F(SnapshotEntryPoints, SavedFileLoadsIntoAnEqualSession) {
  Engine(session)->SetMergeFaces(false);
  Engine(session)->SetPreviewMode(ZEM::PreviewModeAlways);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  session->DebugSaveInteractionToFile(File("saved.xml").c_str(), result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);

  ZEM::Interface* loaded = Keep(
      ZEM::Interface::DebugLoadInteractionFromFile(ZEM::Version_15_03, File("saved.xml").c_str(),
                                                   result));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // The saved session is still alive, so the loaded one has to stand beside it under a tag of its
  // own.
  EXPECT_NE(loaded->GetTag(), session->GetTag());
  EXPECT_FALSE(Engine(loaded)->GetMergeFaces());
  EXPECT_EQ(Engine(loaded)->GetPreviewMode(), ZEM::PreviewModeAlways);

  // The list form adds after the tags the array already holds.
  ZEM::Array<int> tags;
  // The -7 stands for a tag the caller already had: after the load the array must read -7 followed
  // by the new tag, size 2.
  tags.Add(-7);
  result = ZEM::ResultTypeSuccess;
  Slot<ZEM::slots::DebugLoadInteractionsFromFile::Function>(ZEM::SlotTable::D, 640)(
      ZEM::Version_15_03, File("saved.xml").c_str(), tags, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_EQ(tags.GetSize(), 2);
  EXPECT_EQ(tags[0], -7);
  // The list form hands out tags and no interface, so there is nothing to give to Keep. The engine
  // session is looked up by its tag and destroyed by hand at the end of the test.
  Interaction* second = TagManager::FindInteractionFromTag(tags[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->GetMergeFaces());
  second->Destroy();
}

// A session holding a holed block through a reference on its hole saves its body with it; the
// loaded session's reference stands on a cylinder of a body of the same volume, in the loaded
// session's own partition.
TEST_F(SnapshotEntryPoints, SavedBodiesComeBackWithTheirReferences) {
  const int32_t body = zem::fixtures::BlockWithHole(100, 60, 40, 5);
  const int32_t hole = zem::fixtures::FaceOfClass(body, LX_CLASS_cyl);
  ASSERT_NE(hole, 0);
  // This reference is the session's tie to the body; without it the body would have no link to the
  // session in this test.
  Reference::TestCreate(Engine(session), hole, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  session->DebugSaveInteractionToFile(File("holed.xml").c_str(), result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ZEM::Interface* loaded = Keep(ZEM::Interface::DebugLoadInteractionFromFile(
      ZEM::Version_15_03, File("holed.xml").c_str(), result));
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  const std::set<Reference*> references = Engine(loaded)->GetAllReferences();
  ASSERT_EQ(references.size(), 1u);
  const int32_t face = (*references.begin())->GetEntityTag();
  // Used twice: first for the class of the face, then for the class of the surface under it.
  int faceClass = 0;
  ASSERT_EQ(LX_ENTITY_ask_class(face, &faceClass), 0);
  EXPECT_EQ(faceClass, LX_CLASS_face);
  LX_TAG_t surface = 0, owner = 0;
  ASSERT_EQ(LX_FACE_ask_surf(face, &surface), 0);
  ASSERT_EQ(LX_ENTITY_ask_class(surface, &faceClass), 0);
  EXPECT_EQ(faceClass, LX_CLASS_cyl);
  ASSERT_EQ(LX_FACE_ask_body(face, &owner), 0);
  // The original body still exists in this process, so a different owner shows that the reference
  // stands on a loaded copy.
  EXPECT_NE(owner, body);
  double volume = 0;
  LX_TOPOL_eval_mass_props_o_t options;
  ASSERT_EQ(LX_TOPOL_eval_mass_props(1, &owner, 1.0, &options, &volume, nullptr, nullptr, nullptr,
                                     nullptr),
            0);
  // The section is 100 x 60 less a hole of radius 5, times the height 40: about 236858. The
  // tolerance is 0.24, while a lost hole would add about 3142, so a body that came back without
  // its hole fails here.
  EXPECT_NEAR(volume, (6000 - 25 * M_PI) * 40, 1e-6 * 240000);
  LXUtils lx;
  lx.EntityDelete(body);
}

// A damaged file, here a saved session cut short at any of a spread of places, ends in 5 and
// leaves no session behind.
TEST_F(SnapshotEntryPoints, TruncatedFilesAnswerFiveAndLeaveNoSession) {
  const int32_t body = zem::fixtures::BlockWithHole(100, 60, 40, 5);
  Reference::TestCreate(Engine(session), zem::fixtures::Faces(body)[0], nullptr);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  session->DebugSaveInteractionToFile(File("whole.xml").c_str(), result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // Read as binary, so the string has exactly the file's bytes and the cuts below fall at true
  // byte offsets.
  std::ifstream in(File("whole.xml"), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 100u);
  // The count includes the fixture's own session, so it is compared with this starting value and
  // not with zero.
  const int sessions = TagManager::GetThisUnitInteractionCount();
  for (int part = 0; part < 16; ++part) {
    // Part 0 gives an empty file and part 15 leaves off the last sixteenth; the whole file is
    // never tried. For 1600 bytes the cuts are at 0, 100, 200 and so on up to 1500.
    const size_t length = whole.size() * part / 16;
    {
      // The inner block closes the stream, and so flushes it, before the load opens the file.
      // Truncation removes what the previous, shorter cut left there.
      std::ofstream out(File("cut.xml"), std::ios::binary | std::ios::trunc);
      out.write(whole.data(), static_cast<std::streamsize>(length));
    }
    // Set to success before each load, so the failure code checked below must have been written by
    // this call.
    result = ZEM::ResultTypeSuccess;
    const int tag = Raw<ZEM::slots::DebugLoadInteractionFromFile>()(
        ZEM::Version_15_03, File("cut.xml").c_str(), &result);
    EXPECT_EQ(tag, 0) << length << " of " << whole.size();
    EXPECT_EQ(result, ZEM::ResultTypeFailure) << length;
    EXPECT_EQ(TagManager::GetThisUnitInteractionCount(), sessions) << length;
  }
  LXUtils lx;
  lx.EntityDelete(body);
}

// Covers a missing file through both load forms, where the list form must also leave the array
// empty, and a save that cannot open its target.
TEST_F(SnapshotEntryPoints, FilesThatGiveNoSessionAnswerTheirCodes) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Wrapped in Keep although null is expected: should a session come back after all, TearDown
  // still destroys it.
  EXPECT_EQ(Keep(ZEM::Interface::DebugLoadInteractionFromFile(
                ZEM::Version_15_03, File("missing.xml").c_str(), result)),
            nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  ZEM::Array<int> tags;
  result = ZEM::ResultTypeSuccess;
  Slot<ZEM::slots::DebugLoadInteractionsFromFile::Function>(ZEM::SlotTable::D, 640)(
      ZEM::Version_15_03, File("missing.xml").c_str(), tags, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  EXPECT_EQ(tags.GetSize(), 0);
  // A folder cannot be written as a file.
  result = ZEM::ResultTypeSuccess;
  // A save that cannot be written answers 1, where the failed loads above answer 5.
  session->DebugSaveInteractionToFile(m_folder.string().c_str(), result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
}

// Writes the session text by hand with the engine's own writer, then loads it through the front as
// a host would. Both sessions stay alive, so they can be compared directly.
TEST_F(SnapshotEntryPoints, SessionTextLoadsIntoAnEqualSession) {
  Interaction* engine = Engine(session);
  engine->SetExactDragging(false);
  // Taken before the three new marks, since the check at the end is on the difference and not on a
  // fixed count.
  const int marks = engine->GetMarkCount();
  for (int i = 0; i < 3; ++i) engine->CreateMark();
  // The text a host is handed: "Interaction" as the root, written in journalling mode.
  SnapshotXMLIO out("Interaction", true, false);
  int tag = engine->GetTag();
  ASSERT_TRUE(out.DoIO("tag", tag));
  XMLData data;
  ASSERT_TRUE(data.SaveToXML(engine, out));
  std::string text;
  out.GetXMLString(text);

  ZEM::SnapshotRepresentation representation;
  representation.SetCharRep(text.c_str());
  // Has to agree with the writer above, which was also opened in journalling mode.
  representation.SetIsJournalling(true);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ZEM::Interface* loaded =
      Keep(ZEM::Interface::CreateInteractionFromXML(ZEM::Version_15_03, representation, result));
  ASSERT_NE(loaded, nullptr) << text;
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_FALSE(Engine(loaded)->GetExactDragging());
  // A journalling text carries the marks.
  EXPECT_NE(text.find("markCount=\""), std::string::npos);
  EXPECT_EQ(Engine(loaded)->GetMarkCount(), engine->GetMarkCount());
  // Rules out that the two counts agree merely because no mark was made.
  EXPECT_EQ(engine->GetMarkCount(), marks + 3);
  // The stored partition is paired with the new session's own.
  int partition = 0;
  // The load also writes to the representation it was given: the pair array is keyed by the
  // partition of the saved session and yields the one that replaces it.
  ASSERT_TRUE(representation.GetReplayPartitionPairArray().HasPair(engine->GetSessionPartition()));
  representation.GetReplayPartitionPairArray().GetPartitionToUse(engine->GetSessionPartition(),
                                                                 partition);
  EXPECT_EQ(partition, Engine(loaded)->GetSessionPartition());
}

// Text that gives no session is reported by the tag 0 alone. The result stays success, so a caller
// that checks only the result would miss it.
TEST_F(SnapshotEntryPoints, TextThatDoesNotParseGivesTagZero) {
  const int sessions = TagManager::GetThisUnitInteractionCount();
  // An unclosed root, no text at all, and well-formed text with a root of another name.
  for (const char* text : {"<Interaction", "", "<Other/>"}) {
    ZEM::SnapshotRepresentation representation;
    representation.SetCharRep(text);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Slot<ZEM::slots::CreateInteractionFromXML::Function>(ZEM::SlotTable::C, 5)(
                  ZEM::Version_15_03, representation, &result),
              0)
        << text;
    EXPECT_EQ(result, ZEM::ResultTypeSuccess) << text;
    EXPECT_EQ(TagManager::GetThisUnitInteractionCount(), sessions) << text;
  }
}

using RepresentationFn = ZEM::slots::GetSnapshotRepresentation::Function;

TEST_F(SnapshotEntryPoints, RepresentationWithoutASessionAnswersOne) {
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  ZEM::Interface* gone = NewSession(made);
  ASSERT_NE(gone, nullptr);
  // Destroys the engine session while the interface pointer is still passed to the slot below,
  // which then finds no session and answers 1.
  Engine(gone)->Destroy();
  ZEM::SnapshotRepresentation representation;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(Slot<RepresentationFn>(ZEM::SlotTable::C, 4)(gone, representation, &result));
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_STREQ(representation.GetCharRep(), "");
}

// The text a session gives the front reads back into an equal session.
TEST_F(SnapshotEntryPoints, RepresentationLoadsIntoAnEqualSession) {
  Engine(session)->SetMergeFaces(false);
  LX_TAG_t block = 0;
  ASSERT_EQ(LXT_block(10, 20, 30, nullptr, &block), 0);
  // The block is made known to the session directly, with no reference on it, so it must travel as
  // a seen body.
  Engine(session)->BodySeen(ZEMBody(block));
  ZEM::SnapshotRepresentation representation;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(Slot<RepresentationFn>(ZEM::SlotTable::C, 4)(session, representation, &result));
  ZEM::Interface* loaded =
      Keep(ZEM::Interface::CreateInteractionFromXML(ZEM::Version_15_03, representation, result));
  ASSERT_NE(loaded, nullptr) << representation.GetCharRep();
  EXPECT_FALSE(Engine(loaded)->GetMergeFaces());
  // The block travels inside the text: the new session sees a copy with the same identifier.
  const std::set<ZEMBody>& seen = Engine(loaded)->TestGetSeenBodies();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen.begin()->GetTag(), block);
  int identifier = 0, loadedIdentifier = 0;
  LX_ENTITY_ask_identifier(block, &identifier);
  LX_ENTITY_ask_identifier(seen.begin()->GetTag(), &loadedIdentifier);
  EXPECT_EQ(loadedIdentifier, identifier);
}

using DiagnosticsFn = ZEM::slots::DebugGenerateZEMDiagnosticsXML::Function;

TEST_F(SnapshotEntryPoints, DiagnosticsOfANewSessionAreEmpty) {
  ZEM::ApiDebugInformation information;
  // Values other than zero go in first, so the zeros read below show that the slot rewrites the
  // record.
  information.SetTotalTime(9.0);
  information.SetExpandRigidTime(1.0, 1.0);
  Slot<DiagnosticsFn>(ZEM::SlotTable::B, 7)(session->GetHandle(), &information);
  EXPECT_EQ(information.GetAPIFunctionName(), "");
  EXPECT_EQ(information.GetDiagnosticsXML(), "");
  EXPECT_EQ(information.GetTotalTime(), 0.0);
  double first = -1, second = -1;
  information.GetExpandRigidTime(first, second);
  EXPECT_EQ(first, 0.0);
  EXPECT_EQ(second, 0.0);
}

TEST_F(SnapshotEntryPoints, DiagnosticsCarryTheCollectorsStageValues) {
  InfoCollector& collector = Engine(session)->GetInfoCollector();
  // The collection is started and not ended, so the slot reads a collector in the middle of its
  // work. The operation given here decides the function name reported below.
  ASSERT_TRUE(collector.StartInfoCollectionForFunction(InfocollectorOperationConfigure));
  collector.SetConfigureModelTime(2.0);
  // This value comes back as the second of the expand-rigid pair; the first stays 0.
  collector.SetGenericTimer(92, 0.75);  // reached only through "AddSupports"
  collector.IncrementNextRules();
  collector.IncrementNextRules();
  // One call with the flag set raises both of the expand-data call counters to 1.
  collector.IncrementExpandDataTime(0.5, true);
  ZEM::ApiDebugInformation information;
  Slot<DiagnosticsFn>(ZEM::SlotTable::B, 7)(session->GetHandle(), &information);
  EXPECT_EQ(information.GetAPIFunctionName(), "OperationConfigure");
  EXPECT_EQ(information.GetDiagnosticsXML(), "");  // still collecting: no document yet
  EXPECT_EQ(information.GetConfigureModelTime(), 2.0);
  EXPECT_EQ(information.GetNextRules(), 2);
  double first = -1, second = -1;
  information.GetExpandRigidTime(first, second);
  EXPECT_EQ(first, 0.0);
  EXPECT_EQ(second, 0.75);
  int a = 0, b = 0;
  information.GetExpandDataCalls(a, b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  // A handle naming no session leaves the record alone.
  ZEM::SessionHandle none = HandleFor(0);
  // A session with an empty collector would have set this record to zero; without a session the 2
  // from the earlier call stays.
  Slot<DiagnosticsFn>(ZEM::SlotTable::B, 7)(&none, &information);
  EXPECT_EQ(information.GetNextRules(), 2);
}

}  // namespace
