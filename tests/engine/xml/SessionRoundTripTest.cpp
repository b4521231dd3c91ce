// A whole editing session on real bodies written to a snapshot file and read into a new
// session: its objects compared by content, the seen bodies by kernel identifier, and the
// text of two saves compared. Then what failed loads leave in the kernel, the count of
// sessions a file read adds, and pre-find copies in the record of found objects.
#include <algorithm>
#include <map>
#include <regex>

#include "SnapshotTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "fixtures/Fixtures.h"
#include "foundation/PartTransmit.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/base/ThreeDSketch.h"
#include "xml/XMLData.h"

namespace snapshottest {
namespace {

namespace fx = zem::fixtures;

int Identifier(int32_t entity) {
  int identifier = 0;
  LX_ENTITY_ask_identifier(entity, &identifier);
  return identifier;
}

std::multiset<std::string> ClassesAndIdentifiers(const std::set<int32_t>& entities) {
  std::multiset<std::string> out;
  for (int32_t entity : entities) {
    int cls = 0;
    LX_ENTITY_ask_class(entity, &cls);
    // Free geometry has no identifier worth keeping.
    const bool onBody = ZEMBody::FromEntity(entity).IsBody();
    out.insert(std::to_string(cls) + ":" + std::to_string(onBody ? Identifier(entity) : 0));
  }
  return out;
}

std::vector<int> Identifiers(const std::vector<ZEMBody>& bodies) {
  std::vector<int> out;
  for (const ZEMBody& body : bodies) out.push_back(Identifier(body.GetTag()));
  return out;
}

// The text with its time blanked and each part record's number replaced by its place in the
// document: record numbers come from a process-wide counter, one per record written.
std::string Normalised(const std::string& text) {
  std::string out = std::regex_replace(text, std::regex("dateTime=\"[^\"]*\""), "dateTime=\"\"");
  std::map<std::string, std::string> places;
  const std::regex record("<Part id=\"(id-?[0-9]+)\"");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), record);
       it != std::sregex_iterator(); ++it) {
    places.emplace((*it)[1].str(), "part" + std::to_string(places.size()));
  }
  for (const auto& [id, place] : places) {
    out = std::regex_replace(out, std::regex("(<Part id|partRef|bodyId)=\"" + id + "\""),
                             "$1=\"" + place + "\"");
  }
  return out;
}

std::multiset<std::string> CopyLines(const std::string& text) {
  std::string out = std::regex_replace(
      text, std::regex("(ZEMPartitionTag|partitionTag)=\"[0-9]+\""), "$1=\"\"");
  out = std::regex_replace(out,
                           std::regex("(class=\"LX_CLASS_(?!face|edge|vertex)[a-z_]+\") "
                                      "entityID=\"[0-9]+\""),
                           "$1");
  std::multiset<std::string> lines;
  std::stringstream in(out);
  // Body data is left out: each load makes the reference groups anew, which moves the body's
  // next identifier. The bodies themselves are compared by identifier.
  const std::regex base64("[A-Za-z0-9+/=]+");
  for (std::string line; std::getline(in, line);) {
    if (!std::regex_match(line, base64)) lines.insert(line);
  }
  return lines;
}

template <class T>
std::map<int32_t, T*> ById(const std::vector<T*>& objects) {
  std::map<int32_t, T*> byId;
  for (T* object : objects) byId[object->GetEntityId()] = object;
  return byId;
}

// Each object of `original` has one of the same entity id in `read`, equal by content.
template <class T>
void ExpectSameObjects(const std::vector<T*>& original, const std::vector<T*>& read,
                       const char* kind) {
  const auto mine = ById(original);
  const auto theirs = ById(read);
  ASSERT_EQ(mine.size(), theirs.size()) << kind;
  for (const auto& [id, object] : mine) {
    const auto other = theirs.find(id);
    ASSERT_NE(other, theirs.end()) << kind << " " << id;
    EXPECT_EQ(object->Compare(other->second, TaggedEntity::CompareModeByContent), 0)
        << kind << " " << id;
  }
}

class SessionRoundTrip : public LoadingSessionTest {
 protected:
  std::string Save(Interaction* session, const std::string& name) {
    const std::string path = m_folder.File(name);
    XMLData data;
    EXPECT_TRUE(data.SaveToFile(session, path.c_str()))
        << ::testing::PrintToString(data.GetErrors());
    return path;
  }
  // A reference's fields: id, behaviour, identifiers, class and kernel identifier of its entity
  // and of the body it lies on.
  static std::set<std::string> Described(const std::set<Reference*>& references) {
    std::set<std::string> out;
    for (Reference* reference : references) {
      const int32_t entity = reference->GetEntityTag();
      int cls = 0;
      LX_ENTITY_ask_class(entity, &cls);
      std::string text = std::to_string(reference->GetEntityId()) + " " +
                         std::to_string(reference->GetBehaviour()) + " " + std::to_string(cls) +
                         " ";
      // Free geometry travels as a record of its own; its identifier is the kernel's to give.
      const ZEMBody body = ZEMBody::FromEntity(entity);
      if (body.IsBody()) {
        text += std::to_string(Identifier(entity)) + " " +
                std::to_string(Identifier(body.GetTag()));
      }
      text += " [";
      for (int32_t id : reference->GetUsingFeaturesKWMIdentifiers()) {
        text += std::to_string(id) + " ";
      }
      out.insert(text + "]");
    }
    return out;
  }
};

TEST_F(SessionRoundTrip, WholeSessionReadsBackByContent) {
  Interaction& s = *m_session;
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t holed = fx::BlockWithHole(8, 8, 8);
  ASSERT_NE(Part::Create(m_session, {ZEMBody(block)}), nullptr);
  ASSERT_NE(Part::Create(m_session, {ZEMBody(holed)}), nullptr);
  // Profiles and sketches are made of bodies the host has handed over, so seen ones.
  const ZEMBody wire(fx::LWire());
  const ZEMBody triangle(fx::TriangleWire());
  s.BodySeen(wire);
  s.BodySeen(triangle);
  ASSERT_NE(Profile::Create(m_session, {wire}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis()), nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_NE(ThreeDSketch::Create(m_session, {triangle}, &result), nullptr);

  Reference* face = Reference::Create(m_session, fx::Faces(block)[2], nullptr, nullptr, nullptr);
  ASSERT_NE(face, nullptr);
  face->SetBehaviour(ZEM::ReferenceBehaviourPositioning);
  face->SetUsingFeaturesKWMIdentifiers({4, 11});
  ASSERT_NE(Reference::Create(m_session, fx::FaceOfClass(holed, LX_CLASS_cyl), nullptr, nullptr,
                              nullptr),
            nullptr);
  // Edges and vertices pass the laminar-edge check of the model data cache in `Create`; the
  // snapshot form is the same for references made without it.
  ASSERT_NE(Reference::TestCreate(m_session, fx::Edges(block)[5], nullptr), nullptr);
  ASSERT_NE(Reference::TestCreate(m_session, fx::Vertices(holed)[3], nullptr), nullptr);
  LX_PLANE_sf_t planeForm{fx::Axes(fx::Vec(0, 0, 7))};
  LX_TAG_t plane = 0;
  ASSERT_EQ(LX_PLANE_create(&planeForm, &plane), 0);
  ASSERT_NE(Reference::Create(m_session, plane, nullptr, nullptr, nullptr), nullptr);
  // Adding to the selection runs the reference analysis; the selection's own read sets it.
  SnapshotXMLIO selection("ZEMXML", false, false);
  ASSERT_TRUE(LoadText(selection, m_folder,
                       "<ZEMXML><SelectedReferences><SelRef referenceRef=\"id" +
                           std::to_string(face->GetEntityId()) +
                           "\"/></SelectedReferences></ZEMXML>"));
  ASSERT_TRUE(s.GetSelectionManager().Serialize(selection));
  ASSERT_EQ(s.GetSelectionManager().GetSelectedReferenceCount(), 1);

  LX_POINT_sf_t pointForm{fx::Vec(1, 2, 3)};
  LX_TAG_t point = 0;
  ASSERT_EQ(LX_POINT_create(&pointForm, &point), 0);
  s.AddCreatedGeometry(point);
  s.AddCreatedGeometry(fx::Faces(holed)[1]);
  // A body the session has not seen has no record to be found through: it is left out.
  const LX_TAG_t unseenSheet = fx::Sheet(false, 3, 4);
  s.AddCreatedGeometry(unseenSheet);

  ASSERT_EQ(s.SetModellingTolerance(4e-6), 0);
  ASSERT_EQ(s.SetStepFaceType(ZEM::StepFaceOnSmoothEdges), 0);
  s.SetMergeFaces(false);
  s.TrackingSetReportUpdateData(true);
  s.GetGeometricFindOptions()->SetPreferSymmetry(true);
  s.GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);

  const std::string path = Save(m_session, "session.xml");
  Interaction* read = Load(path);
  ASSERT_NE(read, nullptr) << ::testing::PrintToString(m_errors);

  // Parts, references and the selection by their own comparisons, and by the fields a fault in
  // those comparisons would hide.
  const auto parts = ById(s.GetParts());
  const auto readParts = ById(read->GetParts());
  ASSERT_EQ(parts.size(), readParts.size());
  for (const auto& [id, part] : parts) {
    ASSERT_EQ(readParts.count(id), 1u) << id;
    const Part& other = *readParts.at(id);
    EXPECT_EQ(Identifiers(other.GetParentBodies()), Identifiers(part->GetParentBodies())) << id;
    EXPECT_EQ(other.GetProfiles().size(), part->GetProfiles().size()) << id;
    EXPECT_EQ(other.GetSketches().size(), part->GetSketches().size()) << id;
  }
  ExpectSameObjects(s.GetParts(), read->GetParts(), "part");
  ExpectSameObjects(s.GetProfiles(), read->GetProfiles(), "profile");
  const std::set<Reference*> references = s.GetAllReferences();
  const std::set<Reference*> readReferences = read->GetAllReferences();
  ExpectSameObjects(std::vector<Reference*>(references.begin(), references.end()),
                    std::vector<Reference*>(readReferences.begin(), readReferences.end()),
                    "reference");
  EXPECT_EQ(read->GetSelectionManager().IsSameSelection(&s.GetSelectionManager(),
                                                        TaggedEntity::CompareModeByContent),
            1);
  ExpectSameObjects(s.GetSketches(), read->GetSketches(), "sketch");
  EXPECT_EQ(Described(read->GetAllReferences()), Described(s.GetAllReferences()));
  const std::vector<Reference*>& selected = s.GetSelectionManager().GetSelectedReferences();
  const std::vector<Reference*>& selectedRead = read->GetSelectionManager().GetSelectedReferences();
  EXPECT_EQ(Described({selectedRead.begin(), selectedRead.end()}),
            Described({selected.begin(), selected.end()}));
  EXPECT_EQ(read->GetModellingTolerance(), 4e-6);
  EXPECT_EQ(read->GetStepFaceType(), ZEM::StepFaceOnSmoothEdges);
  EXPECT_FALSE(read->GetMergeFaces());
  EXPECT_TRUE(read->TrackingGetReportUpdateData());
  EXPECT_TRUE(read->GetGeometricFindOptions()->Compare(s.GetGeometricFindOptions(),
                                                       TaggedEntity::CompareModeByContent));
  EXPECT_TRUE(read->GetConfigureOptions()->Compare(s.GetConfigureOptions(),
                                                   TaggedEntity::CompareModeByContent));

  // Seen bodies by kernel identifier and by what they are made of.
  auto described = [](const std::set<ZEMBody>& bodies) {
    std::multiset<std::string> out;
    for (const ZEMBody& body : bodies) {
      std::string text = std::to_string(Identifier(body.GetTag())) + ":";
      for (const auto& entities : {fx::Faces(body.GetTag()), fx::Edges(body.GetTag()),
                                   fx::Vertices(body.GetTag())}) {
        std::set<int> identifiers;
        for (LX_TAG_t entity : entities) identifiers.insert(Identifier(entity));
        for (int identifier : identifiers) text += " " + std::to_string(identifier);
        text += " |";
      }
      out.insert(text);
    }
    return out;
  };
  EXPECT_EQ(described(read->TestGetSeenBodies()), described(s.TestGetSeenBodies()));
  std::set<int32_t> kept = s.TestGetCreatedGeometries();
  kept.erase(unseenSheet);
  EXPECT_EQ(ClassesAndIdentifiers(read->TestGetCreatedGeometries()), ClassesAndIdentifiers(kept));

  // Two saves of one session give one text but for the time and the record numbers.
  const std::string first = Normalised(TempFolder::Read(path));
  EXPECT_EQ(first, Normalised(TempFolder::Read(Save(m_session, "again.xml"))));
  // The copy's text holds the same lines, but for its partitions, the kernel's identifiers of
  // free geometry, created geometry in the order of its own tags, and body data.
  EXPECT_EQ(CopyLines(first), CopyLines(Normalised(TempFolder::Read(Save(read, "copy.xml")))));
}


// Partitions made since `since`: every live partition with a later tag, up to a fresh one.
std::vector<LX_TAG_t> PartitionsSince(LX_TAG_t since) {
  LX_TAG_t probe = 0;
  LX_PARTITION_create_empty(&probe);
  std::vector<LX_TAG_t> alive;
  for (LX_TAG_t tag = since + 1; tag < probe; ++tag) {
    LX_LOGICAL_t is = 0;
    int cls = 0;
    if (LX_ENTITY_is(tag, &is) == 0 && is && LX_ENTITY_ask_class(tag, &cls) == 0 &&
        cls == LX_CLASS_partition) {
      alive.push_back(tag);
    }
  }
  LX_PARTITION_delete_o_t options;
  LX_PARTITION_delete_o_m(&options);
  LX_PARTITION_delete(probe, &options);
  return alive;
}

// Records that ask for a partition of their own, in a load that fails: the partitions go with
// the rest of the load, whether the record's bodies came or not.
TEST_F(SessionRoundTrip, AFailedLoadLeavesNoPartitionOfItsRecords) {
  const LX_TAG_t block = fx::Block();
  ASSERT_TRUE(TransmitBodyToFile(m_session->GetVersion(), block, m_folder.File("block.q_t")));
  m_session->BodySeen(ZEMBody(block));
  const std::string saved = TempFolder::Read(Save(m_session, "session.xml"));
  const std::string unknownId =
      "<RelationFinder><CreatedRelationRef relationRef=\"id77\"/></RelationFinder>";
  struct Row {
    const char* name;
    std::string document;
  };
  const Row rows[] = {
      {"inline body, later failure",
       std::regex_replace(std::regex_replace(saved, std::regex("<Part id=\"(id[0-9]+)\">"),
                                             "<Part id=\"$1\" newPartition=\"true\">"),
                          std::regex("<RelationFinder/>"), unknownId)},
      {"part file, later failure",
       "<ZEMXML><Interaction><Part id=\"id3\" newPartition=\"true\" name=\"block.q_t\"/>" +
           unknownId + "</Interaction></ZEMXML>"},
      {"inline body broken",
       "<ZEMXML><Interaction><Part id=\"id3\" newPartition=\"true\"><Body>@@@</Body></Part>"
       "</Interaction></ZEMXML>"},
      {"part file missing",
       "<ZEMXML><Interaction><Part id=\"id3\" newPartition=\"true\" name=\"none.q_t\"/>"
       "</Interaction></ZEMXML>"},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.document.find("newPartition"), std::string::npos) << row.name;
    const std::string path = m_folder.File("bad.xml");
    TempFolder::Write(path, row.document);
    const int parts = PartCount();
    const LX_TAG_t current = CurrentPartition();
    LX_TAG_t before = 0;
    ASSERT_EQ(LX_PARTITION_create_empty(&before), 0);
    EXPECT_EQ(Load(path), nullptr) << row.name;
    EXPECT_FALSE(m_errors.empty()) << row.name;
    EXPECT_EQ(PartitionsSince(before), std::vector<LX_TAG_t>{}) << row.name;
    EXPECT_EQ(PartCount(), parts) << row.name;
    EXPECT_EQ(CurrentPartition(), current) << row.name;
  }
}

// A vector that already holds sessions: the outcome is what this read added.
TEST_F(SessionRoundTrip, AFileReadCountsOnlyTheSessionsItAdds) {
  const std::string good = Save(m_session, "session.xml");
  const std::string bad = m_folder.File("bad.xml");
  TempFolder::Write(bad, "<ZEMXML><Interaction");
  std::vector<Interaction*> sessions{m_session};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Interaction::CreateMultipleFromFile(m_session->GetVersion(), bad.c_str(), sessions, result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  EXPECT_EQ(sessions.size(), 1u);
  Interaction::CreateMultipleFromFile(m_session->GetVersion(), good.c_str(), sessions, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_EQ(sessions.size(), 2u);
  m_loaded.push_back(sessions[1]);
}

// A reference's pre-find copy travels in the record of found objects, is read into a copy of
// its own, and goes with a copy of the record and with the session.
TEST_F(SessionRoundTrip, PreFindCopiesOfReferencesReadBack) {
  const LX_TAG_t block = fx::Block();
  m_session->BodySeen(ZEMBody(block));
  Reference* face = Reference::Create(m_session, fx::Faces(block)[1], nullptr, nullptr, nullptr);
  ASSERT_NE(face, nullptr);
  std::string text = TempFolder::Read(Save(m_session, "session.xml"));
  const std::string id = "id" + std::to_string(face->GetEntityId());
  std::smatch element;
  ASSERT_TRUE(std::regex_search(text, element, std::regex("<Reference id=\"" + id + "\"[^>]*>")));
  std::string copy = element.str();
  if (copy.back() == '>' && copy[copy.size() - 2] != '/') copy.insert(copy.size() - 1, "/");
  const std::string number = std::to_string(face->GetEntityId());
  const std::string manager = "<NonPersistentObjectManager><PreFindObject objId=\"" + number +
                              "\" objType=\"ObjectTypeReference\">" + copy +
                              "</PreFindObject><PreFindObject objId=\"999\" "
                              "objType=\"ObjectTypeReference\"/></NonPersistentObjectManager>";
  text = std::regex_replace(text, std::regex("<NonPersistentObjectManager/>"), manager);
  const std::string path = m_folder.File("prefind.xml");
  TempFolder::Write(path, text);

  Interaction* read = Load(path);
  ASSERT_NE(read, nullptr) << ::testing::PrintToString(m_errors);
  auto check = [&](Interaction* session) {
    const auto& copies = session->GetNonPersistentObjectManager().TestGetPreFindObjectMap();
    ASSERT_EQ(copies.size(), 1u) << "the entry naming no object is left out";
    auto* live = dynamic_cast<Reference*>(copies.begin()->first);
    auto* saved = dynamic_cast<Reference*>(copies.begin()->second);
    ASSERT_NE(live, nullptr);
    ASSERT_NE(saved, nullptr);
    EXPECT_NE(live, saved);
    EXPECT_EQ(live->GetEntityId(), face->GetEntityId());
    EXPECT_EQ(saved->GetEntityTag(), live->GetEntityTag());
    EXPECT_EQ(session->GetNonPersistentObjectManager().GetObjectRecord(live), saved);
  };
  check(read);

  // Written again in the session-less form and read back the same.
  const std::string again = TempFolder::Read(Save(read, "again.xml"));
  EXPECT_NE(again.find("<PreFindObject objId=\"" + number + "\" objType=\"ObjectTypeReference\">"),
            std::string::npos);
  Interaction* second = Load(m_folder.File("again.xml"));
  ASSERT_NE(second, nullptr);
  check(second);

  // A copy of the record holds copies of its own.
  NonPersistentObjectManager& original = read->GetNonPersistentObjectManager();
  NonPersistentObjectManager duplicate = original;
  ASSERT_EQ(duplicate.TestGetPreFindObjectMap().size(), 1u);
  EXPECT_NE(duplicate.TestGetPreFindObjectMap().begin()->second,
            original.TestGetPreFindObjectMap().begin()->second);
  original.Clear(false);
  EXPECT_TRUE(original.TestGetPreFindObjectMap().empty());
  EXPECT_EQ(duplicate.TestGetPreFindObjectMap().size(), 1u);
}

}  // namespace
}  // namespace snapshottest
