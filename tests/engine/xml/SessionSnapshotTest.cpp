// Session snapshots: a session written to a file and read into a new one, the failures of a
// load and what they leave behind, part files named by a snapshot, the options and call
// journals.
#include <zem/StaticData.h>

#include <regex>

#include "SnapshotTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/PartTransmit.h"
#include "model/base/TagManager.h"
#include "model/objects/StructureObject.h"
#include "fixtures/Fixtures.h"
#include "xml/SnapshotPartRecord.h"
#include "xml/XMLData.h"
#include "xml/XMLDataSession.h"

namespace snapshottest {
namespace {

namespace fx = zem::fixtures;

// The time of a save is the part of the text that changes from one save to the next, so its value
// is blanked while the attribute stays. A save that left the attribute out would therefore still
// differ from one that has it.
std::string WithoutDateTime(const std::string& text) {
  return std::regex_replace(text, std::regex("dateTime=\"[^\"]*\""), "dateTime=\"\"");
}

// Save writes whichever session m_session points to at the time of the call. The copy check in the
// first test relies on that.
class SessionSnapshot : public LoadingSessionTest {
 protected:
  // A failed save is recorded but does not stop the test, and the path is returned either way.
  std::string Save(const std::string& name) {
    const std::string path = m_folder.File(name);
    XMLData data;
    EXPECT_TRUE(data.SaveToFile(m_session, path.c_str()));
    return path;
  }
  // A failed ASSERT here leaves only this helper, not the calling test, so the later options would
  // keep their defaults and the test's own comparisons would fail as well. An option equal to its
  // default would prove nothing, because a load that ignored it would give the same value.
  void SetNonDefaultOptions() {
    Interaction& s = *m_session;
    ASSERT_EQ(s.SetExactDragging(false), 0);
    ASSERT_EQ(s.SetModellingTolerance(2.5e-5), 0);
    ASSERT_EQ(s.SetStepFaceTypeDragging(ZEM::StepFaceOnAllEdges), 0);
    ASSERT_EQ(s.SetStepFaceType(ZEM::StepFaceOnSmoothEdges), 0);
    ASSERT_EQ(s.SetConnectorAxisType(ZEM::ConnectorAxisTypeOutside), 0);
    s.SetPreviewMode(ZEM::PreviewModeAlways);
    s.SetProfileSolverType(ZEM::ProfileSolverType2D);
    s.SetMergeFaces(false);
    s.SetBlendRadiusChangeBehaviourAutomaticRadiusRatio(3.25);
    s.SetRPFFeaturesMultibodySupportFlag(false);
    s.TrackingSetTrackChanges(false);
    s.TrackingSetReportUpdateData(true);
    s.GetGeometricFindOptions()->SetPreferSymmetry(true);
    s.GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  }
};

TEST_F(SessionSnapshot, SessionReadsBackWithItsOptions) {
  SetNonDefaultOptions();
  const std::string path = Save("session.xml");
  Interaction* read = Load(path);
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->GetExactDragging());
  // The comparison is exact, so the tolerance has to be written with enough digits for 2.5e-5 to
  // come back as the same double.
  EXPECT_EQ(read->GetModellingTolerance(), 2.5e-5);
  EXPECT_EQ(read->GetStepFaceTypeDragging(), ZEM::StepFaceOnAllEdges);
  EXPECT_EQ(read->GetStepFaceType(), ZEM::StepFaceOnSmoothEdges);
  EXPECT_EQ(read->GetConnectorAxisType(), ZEM::ConnectorAxisTypeOutside);
  EXPECT_EQ(read->GetPreviewMode(), ZEM::PreviewModeAlways);
  EXPECT_EQ(read->GetProfileSolverType(), ZEM::ProfileSolverType2D);
  EXPECT_FALSE(read->GetMergeFaces());
  EXPECT_EQ(read->GetBlendRadiusChangeAutomaticRadiusRatio(), 3.25);
  EXPECT_FALSE(read->GetRPFFeaturesMultibodySupportFlag());
  EXPECT_FALSE(read->TrackingGetTrackChanges());
  EXPECT_TRUE(read->TrackingGetReportUpdateData());
  // The two sessions hold option objects of their own, so they are compared by content and not by
  // address.
  EXPECT_TRUE(read->GetGeometricFindOptions()->Compare(m_session->GetGeometricFindOptions(),
                                                       TaggedEntity::CompareModeByContent));
  EXPECT_TRUE(read->GetConfigureOptions()->Compare(m_session->GetConfigureOptions(),
                                                   TaggedEntity::CompareModeByContent));
  // A counter behind the saved one could give a new object an id that a loaded object already has.
  // Being ahead of it does no harm, hence the "greater or equal".
  EXPECT_GE(read->GetEntityIdCounter(), m_session->GetEntityIdCounter());
  // The loaded session's partition is the current one.
  EXPECT_NE(CurrentPartition(), 0);

  // The same session written again, and its copy, give the same text but for the time.
  const std::string first = TempFolder::Read(path);
  const std::string second = TempFolder::Read(Save("again.xml"));
  EXPECT_EQ(WithoutDateTime(first), WithoutDateTime(second));
  // Save takes its session from m_session, so the loaded session is put there for one call. The
  // second swap must follow at once: it gives both pointers back to their places for the lines
  // below and for the fixture.
  std::swap(m_session, m_loaded.front());
  std::string copy = TempFolder::Read(Save("copy.xml"));
  std::swap(m_session, m_loaded.front());
  // Only the session's own partition tag may differ.
  const std::regex partition("ZEMPartitionTag=\"[0-9]+\"");
  EXPECT_EQ(std::regex_replace(WithoutDateTime(first), partition, ""),
            std::regex_replace(WithoutDateTime(copy), partition, ""));
  // The element is written even when the session has no rigid groups, as an empty one.
  EXPECT_NE(first.find("<RigidObjectGroupsData/>"), std::string::npos) << first;
}

// The saved text is edited before it is loaded: another version, a callback marked as registered,
// and three marks. The loaded session must show the values of the live session, or no callback at
// all, and none of those in the text.
TEST_F(SessionSnapshot, StoredVersionCallbackSwitchesAndMarksDoNotReachTheLoadedSession) {
  const std::string path = Save("session.xml");
  std::string text = TempFolder::Read(path);
  text = std::regex_replace(text, std::regex("version=\"[^\"]*\""), "version=\"Version_02_00\"");
  text = std::regex_replace(text, std::regex("surfaceExtensionCallBackRegistered=\"false\""),
                            "surfaceExtensionCallBackRegistered=\"true\"");
  // The space after the name keeps the pattern to an element that has attributes, and the new
  // attribute goes in front of them.
  text = std::regex_replace(text, std::regex("<Interaction "), "<Interaction markCount=\"3\" ");
  TempFolder::Write(path, text);
  Interaction* read = Load(path);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetInterfaceVersion(), m_session->GetInterfaceVersion());
  EXPECT_FALSE(read->SurfaceExtensionCallbackIsSet());
  // Marks travel only in journalling texts.
  EXPECT_EQ(read->GetMarkCount(), m_session->GetMarkCount());
}

// Each damaged document gives no session, its code, and leaves the kernel as it was.
TEST_F(SessionSnapshot, FailedLoadsLeaveNothingBehind) {
  struct Row {
    const char* name;
    std::string document;
    // The key expected in the error map: the number of the object id at fault, so "id77" gives 77,
    // or 0 when the error belongs to the document as a whole.
    int id;
    int code;
  };
  // Base64 of bytes that are no part file, some 10 MB of it.
  std::string junk;
  // 2,500,000 groups of four characters make 10,000,000 characters, which decode to 7,500,000
  // bytes. Whole groups need no padding, so the text is valid base64 and the load has to fail on
  // the bytes themselves.
  for (int i = 0; i < 2'500'000; ++i) junk += "QUJD";
  const Row rows[] = {
      {"unknown object id",
       "<ZEMXML><Interaction lastEntityId=\"3\"><RelationFinder>"
       "<CreatedRelationRef relationRef=\"id77\"/></RelationFinder></Interaction></ZEMXML>",
       77, SnapshotXMLErrorBadId},
      {"not a document", "<ZEMXML><Interaction", 0, SnapshotXMLErrorFileNotRead},
      {"another root", "<Other/>", 0, SnapshotXMLErrorNoRootElement},
      {"a session without its content", "<ZEMXML><Interaction/></ZEMXML>", 0,
       SnapshotXMLErrorFileNotRead},
      {"a journal of nothing", "<ZEMJournal/>", 0, SnapshotXMLErrorFileNotRead},
      {"a journal body not base64",
       "<ZEMJournal><Function><Body>*** not base64 ***</Body></Function></ZEMJournal>", 0,
       SnapshotXMLErrorBodyNotRead},
      {"a 10 MB journal body",
       "<ZEMJournal><Function><Argument><Body>" + junk + "</Body></Argument></Function>"
       "</ZEMJournal>",
       0, SnapshotXMLErrorBodyNotRead},
  };
  // The three baselines are taken once, before the first row. Something left behind by one row
  // therefore also fails the rows after it, and the first failing row is the one to look at.
  const int interactions = TagManager::GetThisUnitInteractionCount();
  const int parts = PartCount();
  const LX_TAG_t partition = CurrentPartition();
  for (const Row& row : rows) {
    const std::string path = m_folder.File("bad.xml");
    TempFolder::Write(path, row.document);
    EXPECT_EQ(Load(path), nullptr) << row.name;
    const auto error = m_errors.find(row.id);
    EXPECT_NE(error, m_errors.end()) << row.name;
    // EXPECT_NE does not stop the test, so the iterator has to be checked again before it is
    // dereferenced.
    if (error != m_errors.end()) {
      EXPECT_EQ(error->second, row.code) << row.name;
    }
    // The reader of all sessions of a file says the same.
    XMLData data;
    // Both the reader and the vector are new for each row, so the errors compared below come from
    // this read alone. They must equal, key by key, those that Load left in m_errors.
    std::vector<Interaction*> sessions;
    data.CreateInteractionsFromFile(m_session->GetVersion(), path.c_str(), sessions);
    EXPECT_TRUE(sessions.empty()) << row.name;
    EXPECT_EQ(data.GetErrors(), m_errors) << row.name;
    EXPECT_EQ(TagManager::GetThisUnitInteractionCount(), interactions) << row.name;
    EXPECT_EQ(PartCount(), parts) << row.name;
    // A load that fails must also put the current partition back, or later kernel calls of the
    // host would work in the wrong one.
    EXPECT_EQ(CurrentPartition(), partition) << row.name;
  }
}

// Part-file names come from the document: only plain relative names under the snapshot's
// folder reach the kernel.
TEST_F(SessionSnapshot, PartFilesAreTakenOnlyFromTheSnapshotsFolder) {
  // The block is written to two files, one of them in a subfolder that has to exist first, and is
  // then deleted. After that, a part counted in the loop can only come from LoadPart.
  const LX_TAG_t block = fx::Block();
  std::filesystem::create_directories(m_folder.File("sub"));
  ASSERT_TRUE(TransmitBodyToFile(m_session->GetVersion(), block, m_folder.File("block.q_t")));
  ASSERT_TRUE(TransmitBodyToFile(m_session->GetVersion(), block, m_folder.File("sub/inner.q_t")));
  LX_ENTITY_delete(1, &block);
  struct Row {
    std::string name;
    bool loads;
  };
  // The name "sub/../block.q_t" would resolve to a file that exists inside the folder, and the
  // absolute path names that same file, yet both are refused: the form of the name decides, not
  // where it leads. The last name is built with its length, 9 characters, a null and an "x", 11 in
  // all. Without the length it would end at the null and become the valid "block.q_t".
  const Row rows[] = {
      {"block.q_t", true},
      {"sub/inner.q_t", true},
      {"missing.q_t", false},
      {"../block.q_t", false},
      {"sub/../block.q_t", false},
      {m_folder.File("block.q_t"), false},
      {std::string("block.q_t\0x", 11), false},
  };
  for (const Row& row : rows) {
    const int parts = PartCount();
    XMLData data;
    data.SetSnapshotDirectory(m_folder.File(""));
    SnapshotPartRecord record;
    // An arbitrary id. LoadPart files its error under it, which is why the error count below is
    // asked for key 5.
    record.m_id = 5;
    record.m_name = row.name;
    EXPECT_EQ(data.LoadPart(m_session->GetVersion(), record), row.loads) << row.name;
    EXPECT_EQ(record.m_bodies.size(), row.loads ? 1u : 0u) << row.name;
    EXPECT_EQ(data.GetErrors().count(5), row.loads ? 0u : 1u) << row.name;
    // A file that loads adds exactly one part, and a refused or missing one adds none.
    EXPECT_EQ(PartCount(), parts + (row.loads ? 1 : 0)) << row.name;
    // The loaded bodies belong to the test once LoadPart returns, so they are deleted here and do
    // not pile up from row to row. The delete call takes the address of an array of tags, hence
    // the local copy.
    for (const ZEMBody& body : record.m_bodies) {
      LX_TAG_t tag = body.GetTag();
      LX_ENTITY_delete(1, &tag);
    }
  }
  // An inline record has nothing to load.
  XMLData data;
  // Neither a name nor a snapshot folder is set. That counts as success with no error, not as a
  // missing file.
  SnapshotPartRecord inlineRecord;
  EXPECT_TRUE(data.LoadPart(m_session->GetVersion(), inlineRecord));
  EXPECT_FALSE(data.ErrorsExist());
}

// A persistent object of any type code, for the order in which a snapshot writes objects.
class TypedObject : public ValueObject {
 public:
  // The type is set after the base constructor has run, so it replaces whatever type ValueObject
  // gave the object. The value is kept only to recognise the object in the written text.
  TypedObject(Interaction* session, uint32_t type, int value) : ValueObject(session, value) {
    SetObjectType(type);
  }
};

// By type code and entity id; patterns of both kinds interleaved; found data after the
// equivalence classes and their references; mirrors last.
TEST_F(SessionSnapshot, ObjectsAreWrittenInTypeAndIdOrder) {
  // The position in this list is the object's value. The expected "63475210" reads: cut options
  // (6), the patterns by id whichever kind they are (3, 4, 7), the equivalence class (5), its
  // reference (2), found data (1) and the mirror (0). Sorting strictly by type code would have put
  // both circular patterns side by side.
  const uint32_t types[] = {ZEM::ObjectTypeMirror,
                            ZEM::ObjectTypeFoundData,
                            ZEM::ObjectTypeEquivalenceClassReference,
                            ZEM::ObjectTypeCircularPattern,
                            ZEM::ObjectTypeRectangularPattern,
                            ZEM::ObjectTypeEquivalenceClass,
                            ZEM::ObjectTypeCutOptions,
                            ZEM::ObjectTypeCircularPattern};
  // Objects are made in list order so that their entity ids rise with their values; the order 3,
  // 4, 7 of the patterns depends on it.
  for (int i = 0; i < 8; ++i) new TypedObject(m_session, types[i], i);
  const std::string text = TempFolder::Read(Save("objects.xml"));
  std::string order;
  // The pattern takes a single digit, so values must stay below 10.
  const std::regex value("<ValueObject[^>]* value=\"([0-9])\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), value);
       it != std::sregex_iterator(); ++it) {
    order += (*it)[1].str();
  }
  EXPECT_EQ(order, "63475210") << text;
}

// A top-level structure object made only for the rigid groups of a snapshot.
class TestStructure : public StructureObject {
 public:
  // This constructor makes a live object: it sets the type and then announces the object with
  // ObjectCreated. The type has to be in place before the announcement.
  explicit TestStructure(Interaction* session) : StructureObject(session) {
    SetObjectType(ZEM::ObjectTypeStructureObject);
    ObjectCreated();
  }
  // The rollback state is made through the private constructor with no session, so it is not
  // announced as a new object of the session.
  RollableEntity* RollbackCreateState() override { return new TestStructure(nullptr, 0); }
  void RollbackRestoreState(RollableEntity* state) override { RestoreState(state); }
  void GetAllLeafReferences(std::vector<Reference*>& out, bool) const override { out.clear(); }
  // Unlike the two methods around it, this one leaves the caller's vector as it is, so results
  // already gathered in a recursion are kept.
  void GetAllLeafReferencesRecursive(std::vector<Reference*>&, bool,
                                     VisitedSet&) const override {}
  void GetAllChildObjects(std::vector<Object*>& out, bool) const override { out.clear(); }

 private:
  // The unused int only tells this constructor apart from the public one. It sets no type and does
  // not call ObjectCreated.
  TestStructure(Interaction* session, int) : StructureObject(session) {}
};

class SessionData : public EditingSessionTest {
 protected:
  // SerializeSessionData works in both directions: it reads here because the text was loaded into
  // the object first, and it writes in the test below, where the object starts out empty. The
  // answer returned is the routine's own; text that fails to load is reported separately.
  bool Read(const std::string& inner) {
    SnapshotXMLIO in("ZEMXML", false, false);
    EXPECT_TRUE(LoadText(in, m_folder, "<ZEMXML>" + inner + "<ConfigureOptions/></ZEMXML>"));
    XMLData data;
    return SerializeSessionData(data, m_session, in);
  }
  // The form in which documents name objects: entity id 12 becomes "id12".
  static std::string Id(const TaggedEntity* object) {
    return "id" + std::to_string(object->GetEntityId());
  }
  TempFolder m_folder;
};

TEST_F(SessionData, CallbackCreatedObjectsAndRigidGroups) {
  auto* made = new ValueObject(m_session, 1);
  auto* structure = new TestStructure(m_session);
  m_session->AddCallbackCreatedObject(made);
  std::vector<std::vector<Object*>> groups(2);
  m_session->SetRigidObjectGroups(*structure, groups);

  SnapshotXMLIO out("ZEMXML", false, false);
  XMLData data;
  ASSERT_TRUE(SerializeSessionData(data, m_session, out));
  const std::string text = RootText(out);
  EXPECT_NE(text.find("<CallbackCreatedObject objRef=\"" + Id(made) + "\"/>"),
            std::string::npos)
      << text;
  // The searched text stops after the attribute's closing quote, since the element may go on with
  // its groups.
  EXPECT_NE(text.find("<RigidObjectGroupsDataElement TopLevelParent=\"" + Id(structure) + "\""),
            std::string::npos);

  // Without the element the list empties; a parent that is no structure object is dropped.
  ASSERT_TRUE(Read("<RigidObjectGroupsData><RigidObjectGroupsDataElement TopLevelParent=\"" +
                   Id(made) + "\"><RigidGroup/></RigidObjectGroupsDataElement>"
                   "<RigidObjectGroupsDataElement TopLevelParent=\"" + Id(structure) +
                   "\"><RigidGroup/></RigidObjectGroupsDataElement></RigidObjectGroupsData>"));
  EXPECT_TRUE(m_session->GetCallbackCreatedObjects().empty());
  EXPECT_EQ(m_session->TestGetRigidObjectGroupCount(), 1u);

  ASSERT_TRUE(Read("<CallbackCreatedObjects><CallbackCreatedObject objRef=\"" + Id(made) +
                   "\"/></CallbackCreatedObjects>"));
  ASSERT_EQ(m_session->GetCallbackCreatedObjects().size(), 1u);
  EXPECT_EQ(m_session->GetCallbackCreatedObjects().front(), made);
  // The text just read had no RigidObjectGroupsData, so the group kept by the read before it is
  // gone. A read replaces both lists and does not add to them.
  EXPECT_EQ(m_session->TestGetRigidObjectGroupCount(), 0u);
  // An id naming nothing fails the routine.
  EXPECT_FALSE(Read("<CallbackCreatedObjects><CallbackCreatedObject objRef=\"id999\"/>"
                    "</CallbackCreatedObjects>"));
}

class SessionOptions : public EditingSessionTest {
 protected:
  // Returns what the routine answers, which is false when elements are missing. Tests that feed in
  // damaged values ignore it and look at the session instead.
  bool Read(const std::string& options) {
    SnapshotXMLIO in("ZEMXML", false, false);
    EXPECT_TRUE(LoadText(in, m_folder, "<ZEMXML>" + options + "</ZEMXML>"));
    XMLData data;
    return SerializeSessionOptions(data, m_session, in, false);
  }
  TempFolder m_folder;
};

// With neither Options nor TrackingManager in the text, the routine answers false and touches
// nothing. That differs from an element that is present but lacks an attribute, which sets the
// attribute's default.
TEST_F(SessionOptions, MissingElementsKeepEveryValue) {
  m_session->SetMergeFaces(false);
  m_session->TrackingSetTrackChanges(false);
  EXPECT_FALSE(Read(""));
  EXPECT_FALSE(m_session->GetMergeFaces());
  EXPECT_FALSE(m_session->TrackingGetTrackChanges());
}

TEST_F(SessionOptions, EnumerationTextsReadWithOrWithoutTheirPrefix) {
  // Case does not matter and the PreviewMode prefix may be left out. A text that names no value,
  // the empty one included, reads as PreviewModeOff.
  const std::pair<const char*, int32_t> rows[] = {
      {"always", ZEM::PreviewModeAlways},
      {"PreviewModeAlways", ZEM::PreviewModeAlways},
      {"PREVIEWMODEfailureonly", ZEM::PreviewModeFailureOnly},
      {"sometimes", ZEM::PreviewModeOff},
      {"", ZEM::PreviewModeOff},
  };
  for (const auto& [text, value] : rows) {
    // Starting from a value other than Off shows that an unknown text really sets Off and does not
    // just leave the option alone.
    m_session->SetPreviewMode(ZEM::PreviewModeFailureOnly);
    Read(std::string("<Options previewMode=\"") + text + "\"/><TrackingManager/>");
    EXPECT_EQ(m_session->GetPreviewMode(), value) << text;
  }
  // For this type the StepFace part of the name is required: "OnAllEdges" alone matches nothing
  // and gives StepFaceOff, while the full name is found in any case.
  EXPECT_EQ(ParseEnumText<ZEM::StepFaceType>("OnAllEdges"), ZEM::StepFaceOff);
  EXPECT_EQ(ParseEnumText<ZEM::StepFaceType>("stepfaceonalledges"), ZEM::StepFaceOnAllEdges);
}

// A tolerance that is missing or out of range keeps the session's own.
TEST_F(SessionOptions, DamagedTolerancesKeepTheCurrentValue) {
  const std::pair<const char*, double> rows[] = {
      {"", 3e-6}, {"-1", 3e-6}, {"0", 3e-6}, {"nan", 3e-6}, {"1e300", 3e-6}, {"5e-7", 5e-7},
  };
  for (const auto& [text, expected] : rows) {
    // Set again for each row, so that a value accepted in one row cannot pass for the kept value
    // in the next.
    ASSERT_EQ(m_session->SetModellingTolerance(3e-6), 0);
    // The empty row leaves the attribute out altogether, which is the missing case and not an
    // empty value.
    const std::string attribute =
        *text != '\0' ? std::string(" modellingTolerance=\"") + text + "\"" : std::string();
    Read("<Options" + attribute + "/><TrackingManager/>");
    EXPECT_EQ(m_session->GetModellingTolerance(), expected) << text;
  }
}

TEST_F(SessionOptions, EveryRowAndSwitchHandledAnswersTrue) {
  // Switched off first, so that the true found afterwards can only come from the text.
  m_session->TrackingSetMergeCallbackData(false);
  EXPECT_TRUE(Read("<Options/><TrackingManager mergeCallbackData=\"true\"/>"));
  EXPECT_TRUE(m_session->TrackingGetMergeCallbackData());
  EXPECT_TRUE(m_session->TrackingGetTrackChanges());  // absent reads as its default
}

class CallJournals : public SessionSnapshot {
 protected:
  // The session's "Interaction" element, as a journal holds it.
  std::string SessionElement(int tag) {
    SnapshotXMLIO out("ZEMXML", false, false);
    XMLData data;
    EXPECT_TRUE(data.SaveToXML(m_session, out));
    std::string text = RootText(out);
    // Cuts away the document's root: first everything before the session element, then the closing
    // root tag and what follows it. The rest can be placed inside a journal's root.
    text = text.substr(text.find("<Interaction"));
    text = text.substr(0, text.rfind("</ZEMXML>"));
    return std::regex_replace(text, std::regex("<Interaction "),
                              "<Interaction tag=\"" + std::to_string(tag) + "\" ");
  }
  // Each call overwrites the same file, so a journal has to be loaded before the next one is made.
  std::string Journal(const std::string& inner) {
    const std::string path = m_folder.File("journal.xml");
    TempFolder::Write(path, "<ZEMJournal>" + inner + "</ZEMJournal>");
    return path;
  }
};

TEST_F(CallJournals, SnapshotsInAJournalGiveOneOrEverySession) {
  m_session->SetMergeFaces(false);
  const std::string calls =
      "<Function name=\"A\"><Argument type=\"InteractionTag\" tag=\"4\"/></Function>";
  // Two snapshots of the same session under tags 4 and 9, then a call that refers to tag 4. Load
  // gives one session from this, and the reader of all sessions gives both.
  const std::string path = Journal(SessionElement(4) + SessionElement(9) + calls);
  Interaction* one = Load(path);
  ASSERT_NE(one, nullptr);
  EXPECT_FALSE(one->GetMergeFaces());

  XMLData data;
  std::vector<Interaction*> all;
  data.CreateInteractionsFromFile(m_session->GetVersion(), path.c_str(), all);
  // Handed to the fixture's list before the size is asserted, because a failed ASSERT returns at
  // once and would leave the sessions out of it.
  m_loaded.insert(m_loaded.end(), all.begin(), all.end());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_FALSE(all[1]->GetMergeFaces());
}

TEST_F(CallJournals, CallsWithoutBodiesGiveNoSession) {
  EXPECT_EQ(Load(Journal("<Function name=\"A\"><Argument type=\"int\" value=\"1\"/></Function>")),
            nullptr);
  XMLData data;
  std::vector<Interaction*> all;
  // The path returned by Journal is a temporary that lives to the end of the statement, so its
  // c_str() stays valid during the call.
  data.CreateInteractionsFromFile(m_session->GetVersion(), Journal("<Function/>").c_str(), all);
  EXPECT_TRUE(all.empty());
}

TEST_F(CallJournals, ASnapshotIsNeverReadAsAJournal) {
  // The reference to id5 names no object, so reading this as a snapshot fails. The root is ZEMXML,
  // and the ZEMJournal element inside it must not lead to a second attempt as a journal.
  const std::string path = m_folder.File("snapshot.xml");
  TempFolder::Write(path, "<ZEMXML><Interaction><RelationFinder><CreatedRelationRef "
                          "relationRef=\"id5\"/></RelationFinder></Interaction>"
                          "<ZEMJournal/></ZEMXML>");
  EXPECT_EQ(Load(path), nullptr);
}

}  // namespace
}  // namespace snapshottest
