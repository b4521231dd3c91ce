// Session snapshots with kernel bodies: seen bodies written inline and read back by kernel
// identifier, part files named by a snapshot, and loads whose bodies fail. They need the inline
// "Body" form and the "Part" element, which are reached through placeholders on this branch:
// disabled until those are in (they pass with them).
#include <regex>

#include "SnapshotTestSupport.h"
#include "fixtures/Fixtures.h"
#include "foundation/PartTransmit.h"
#include "model/base/TagManager.h"
#include "xml/XMLData.h"

namespace snapshottest {
namespace {

namespace fx = zem::fixtures;

class SnapshotBodies : public LoadingSessionTest {
 protected:
  std::string Save(const char* name) {
    XMLData data;
    EXPECT_TRUE(data.SaveToFile(m_session, m_folder.File(name).c_str()));
    return m_folder.File(name);
  }
  // By kernel identifier, without the toolkit's store, which a transmit attaches.
  static std::string Description(LX_TAG_t body) {
    return std::regex_replace(fx::Describe(body, true), std::regex(" payload=[^\n]*"), "");
  }
  static std::multiset<std::string> Descriptions(const std::set<ZEMBody>& bodies) {
    std::multiset<std::string> out;
    for (const ZEMBody& body : bodies) out.insert(Description(body.GetTag()));
    return out;
  }};

TEST_F(SnapshotBodies, SeenBodiesReadBackByKernelIdentifier) {
  m_session->BodySeen(ZEMBody(fx::Block()));
  m_session->BodySeen(ZEMBody(fx::FilletedBlock()));
  const std::string path = Save("bodies.xml");
  Interaction* read = Load(path);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->TestGetSeenBodies().size(), 2u);
  EXPECT_EQ(Descriptions(read->TestGetSeenBodies()), Descriptions(m_session->TestGetSeenBodies()));
  for (const ZEMBody& body : read->TestGetSeenBodies()) {
    EXPECT_TRUE(read->IsRollingPartition(GetEntityPartition(body.GetTag())));
  }
  // Part records take new numbers from the front on every save.
  const auto stripped = [](const std::string& text) {
    const std::string timeless = std::regex_replace(text, std::regex("dateTime=\"[^\"]*\""), "");
    return std::regex_replace(timeless, std::regex("<Part id=\"[^\"]*\""), "<Part");
  };
  EXPECT_EQ(stripped(TempFolder::Read(path)), stripped(TempFolder::Read(Save("again.xml"))));
}

// A loose line travels in a record of its own; a block's surface is found again in the block by
// class and kernel identifier.
TEST_F(SnapshotBodies, CreatedGeometryReadsBack) {
  const LX_TAG_t block = fx::Block();
  m_session->BodySeen(ZEMBody(block));
  LX_TAG_t surface = 0;
  ASSERT_EQ(LX_FACE_ask_surf(fx::Faces(block).front(), &surface), 0);
  LX_LINE_sf_t sf{LX_AXIS1_sf_t{fx::Vec(1, 2, 3), fx::Vec(0, 0, 1)}};
  LX_TAG_t line = 0;
  ASSERT_EQ(LX_LINE_create(&sf, &line), 0);
  m_session->AddCreatedGeometry(surface);
  m_session->AddCreatedGeometry(line);
  Interaction* read = Load(Save("geometry.xml"));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->TestGetCreatedGeometries().size(), 2u);
  std::map<int, LX_TAG_t> byClass;
  for (int32_t geometry : read->TestGetCreatedGeometries()) {
    int cls = 0;
    ASSERT_EQ(LX_ENTITY_ask_class(geometry, &cls), 0);
    byClass[cls] = geometry;
  }
  int lineClass = 0, surfaceClass = 0;
  LX_ENTITY_ask_class(line, &lineClass);
  LX_ENTITY_ask_class(surface, &surfaceClass);
  ASSERT_EQ(byClass.count(lineClass), 1u);
  ASSERT_EQ(byClass.count(surfaceClass), 1u);
  LX_LINE_sf_t back{};
  ASSERT_EQ(LX_LINE_ask(byClass[lineClass], &back), 0);
  EXPECT_EQ(back.basis_set.location.coord[2], 3.0);
  int before = 0, after = 0;
  LX_ENTITY_ask_identifier(surface, &before);
  LX_ENTITY_ask_identifier(byClass[surfaceClass], &after);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(read->TestGetSeenBodies().count(ZEMBody::FromEntity(byClass[surfaceClass])));
}

TEST_F(SnapshotBodies, PartFileNamedRelativeToTheSnapshotLoads) {
  const LX_TAG_t block = fx::Block();
  ASSERT_TRUE(TransmitBodyToFile(m_session->GetVersion(), block, m_folder.File("block.q_t")));
  const std::string path = m_folder.File("named.xml");
  TempFolder::Write(path, "<ZEMXML><Interaction lastEntityId=\"1\"><Part id=\"3\" "
                          "name=\"block.q_t\"/><ConfigureOptions/></Interaction></ZEMXML>");
  Interaction* read = Load(path);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->TestGetSeenBodies().size(), 1u);
  EXPECT_EQ(Description(read->TestGetSeenBodies().begin()->GetTag()), Description(block));
}

// Each row gives no session, error 6 for its record, and leaves the kernel as it was.
TEST_F(SnapshotBodies, LoadsWhoseBodiesFailLeaveNothingBehind) {
  const LX_TAG_t block = fx::Block();
  ASSERT_TRUE(TransmitBodyToFile(m_session->GetVersion(), block, m_folder.File("block.q_t")));
  std::filesystem::create_directories(m_folder.File("inner"));
  const std::string parts[] = {
      "<Part id=\"3\" name=\"missing.q_t\"/>",
      "<Part id=\"3\" name=\"../block.q_t\"/>",
      "<Part id=\"3\" name=\"" + m_folder.File("block.q_t") + "\"/>",
      "<Part id=\"3\"><Body partitionTag=\"0\">*** not base64 ***</Body></Part>",
  };
  const int sessions = TagManager::GetThisUnitInteractionCount();
  const int before = PartCount();
  const LX_TAG_t partition = CurrentPartition();
  for (const std::string& part : parts) {
    const std::string path = m_folder.File("inner/bad.xml");
    // The document sits one folder down, so that "../block.q_t" names a file that exists.
    TempFolder::Write(path, "<ZEMXML><Interaction lastEntityId=\"1\">" + part +
                                "</Interaction></ZEMXML>");
    EXPECT_EQ(Load(path), nullptr) << part;
    const auto error = m_errors.find(3);
    ASSERT_NE(error, m_errors.end()) << part;
    EXPECT_EQ(error->second, SnapshotXMLErrorBodyNotRead) << part;
    EXPECT_EQ(TagManager::GetThisUnitInteractionCount(), sessions) << part;
    EXPECT_EQ(PartCount(), before) << part;
    EXPECT_EQ(CurrentPartition(), partition) << part;
  }
}

}  // namespace
}  // namespace snapshottest

namespace snapshottest {
namespace {

// Call journals whose recorded calls pass bodies: the bodies become seen bodies of a session,
// one session per recorded session tag in the multi-session reader.
class JournalBodies : public SnapshotBodies {
 protected:
  // One "Function" whose arguments are (argType, type, tag) triples, with `bodies` inline blocks
  // in its last argument.
  void AddCall(SnapshotXMLIO& out, const std::vector<std::tuple<const char*, const char*, int>>&
                                       arguments,
               int bodies) {
    ASSERT_TRUE(out.BeginElement("Function", -1));
    for (size_t a = 0; a < arguments.size(); ++a) {
      ASSERT_TRUE(out.BeginElement("Argument", -1));
      auto [kind, type, tag] = arguments[a];
      out.DoIO("argType", kind);
      out.DoIO("type", type);
      out.DoIO("tag", tag);
      for (int b = 0; a + 1 == arguments.size() && b < bodies; ++b) {
        ZEMBody body(fx::Block());
        int id = 0;
        ASSERT_TRUE(out.DoIOBody(m_session->GetVersion(), &body, id, false, nullptr, nullptr));
        m_written.push_back(body.GetTag());
      }
      out.EndElement(true, true);
    }
    out.EndElement(true, true);
  }
  std::string Finish(SnapshotXMLIO& out, const char* extra = "") {
    std::string text = RootText(out);
    text.insert(text.rfind("</ZEMJournal>"), extra);
    const std::string path = m_folder.File("journal.xml");
    TempFolder::Write(path, text);
    // The bodies are read back from the journal, not found in the kernel.
    for (LX_TAG_t tag : m_written) LX_ENTITY_delete(1, &tag);
    return path;
  }
  std::vector<LX_TAG_t> m_written;
};

TEST_F(JournalBodies, CallsGiveTheirBodiesToTheSessionTheyName) {
  SnapshotXMLIO out("ZEMJournal", false, false);
  AddCall(out, {{"output", "InteractionTag", 4}, {"input", "InteractionTag", 5}}, 1);
  AddCall(out, {{"input", "InteractionTag", 5}}, 1);
  AddCall(out, {{"input", "InteractionTag", 6}, {"input", "int", 0}}, 2);
  AddCall(out, {{"input", "double", 0}}, 0);
  const std::string path = Finish(out);

  Interaction* one = Load(path);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->TestGetSeenBodies().size(), 4u);

  XMLData data;
  std::vector<Interaction*> all;
  data.CreateInteractionsFromFile(m_session->GetVersion(), path.c_str(), all);
  m_loaded.insert(m_loaded.end(), all.begin(), all.end());
  ASSERT_EQ(all.size(), 2u);
  std::multiset<size_t> counts;
  for (Interaction* session : all) counts.insert(session->TestGetSeenBodies().size());
  EXPECT_EQ(counts, (std::multiset<size_t>{2, 2}));
}

TEST_F(JournalBodies, ABodyThatCannotBeReadEndsItsElement) {
  SnapshotXMLIO out("ZEMJournal", false, false);
  AddCall(out, {{"input", "InteractionTag", 5}}, 1);
  const std::string path =
      Finish(out, "<Function><Body partitionTag=\"0\">*** not base64 ***</Body></Function>");
  Interaction* one = Load(path);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->TestGetSeenBodies().size(), 1u);
}

}  // namespace
}  // namespace snapshottest
