// The record of a find on the faces of a real block: the state of classes saved before it, the
// find undone (what it made destroyed, classes given back their members) or kept, a deleted
// reference forgotten by the saved copies, and the saved copies through the snapshot form.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RelationTestSupport.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XmlElementNode.h"
#include "xml/XmlWriter.h"
#include "zem/StaticData.h"

namespace modeltest {
namespace {

class NonPersistentObjectManagerTest : public RelationSessionTest {
 protected:
  NonPersistentObjectManager& Record() { return m_session->GetNonPersistentObjectManager(); }
  // A class of the first two faces, in the session before any find.
  EquivalenceClass* ClassOfTwo() {
    EquivalenceClass* cls = EquivalenceClass::Create(m_session, {m_refs[0], m_refs[1]});
    EXPECT_NE(cls, nullptr);
    return cls;
  }
  static std::vector<Object*> Members(EquivalenceClass* cls) { return cls->GetMembers(); }
  bool Alive(int id) { return m_session->FindTaggedEntityById(id) != nullptr; }
};

// Undone: the relation the find made goes, the face it added to the class leaves it and is no
// longer bound to it, and nothing stays recorded. Kept: the class keeps its third face.
TEST_F(NonPersistentObjectManagerTest, AFindUndoneGivesClassesBackTheirMembers) {
  for (bool undo : {true, false}) {
    SCOPED_TRACE(undo);
    EquivalenceClass* cls = ClassOfTwo();
    ASSERT_NE(cls, nullptr);
    const std::vector<Object*> before = Members(cls);
    Record().SavePreFindState();
    ASSERT_NE(Record().GetObjectRecord(cls), nullptr);
    EXPECT_NE(Record().GetObjectRecord(m_refs[0]), nullptr) << "the members are saved with it";
    const size_t saved = Record().TestGetPreFindObjectMap().size();
    Record().SavePreFindState();
    EXPECT_EQ(Record().TestGetPreFindObjectMap().size(), saved) << "saved once";

    // What the find does: a third face joins the class, a relation is made and found.
    ASSERT_TRUE(cls->AddMember(m_refs[2]));
    ASSERT_EQ(Members(cls).size(), 3u);
    Relation* made = Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[3]});
    const int madeId = made->GetEntityId();
    Record().AddCreatedFoundObject(made, 1);
    EXPECT_TRUE(Record().IsFoundRelation(made));
    EXPECT_TRUE(Record().IsCreatedRelation(made));
    EXPECT_FALSE(Record().IsCreatedEquivalenceClass(cls));
    Record().SavePreFindStateOfObject(made);
    EXPECT_EQ(Record().GetObjectRecord(made), nullptr) << "a created object has no copy";

    Record().Clear(undo);
    EXPECT_TRUE(Record().TestGetPreFindObjectMap().empty());
    EXPECT_TRUE(Record().TestGetPreFindReferencesOfObject().empty());
    EXPECT_TRUE(Record().GetCreatedObjects().empty());
    EXPECT_TRUE(Record().GetFoundObjects().empty());
    if (undo) {
      EXPECT_FALSE(Alive(madeId));
      EXPECT_EQ(Members(cls), before);
      EXPECT_EQ(Bindings(m_refs[2], cls), 0);
      EXPECT_EQ(Bindings(m_refs[0], cls), 1);
    } else {
      EXPECT_TRUE(Alive(madeId));
      EXPECT_EQ(Members(cls).size(), 3u);
      EXPECT_EQ(Bindings(m_refs[2], cls), 1);
      std::set<TaggedEntity*> madeSet{made};
      m_session->DestroyObjects(madeSet);
    }
    cls->RemoveAllMembers();
  }
}

// A head reference bound by the find is unbound again; a class without classes or planes in
// the session saves nothing.
TEST_F(NonPersistentObjectManagerTest, AHeadMadeByTheFindIsUnboundOnUndo) {
  Record().SavePreFindState();
  EXPECT_TRUE(Record().TestGetPreFindObjectMap().empty());
  EquivalenceClass* cls = ClassOfTwo();
  ASSERT_NE(cls, nullptr);
  Record().SavePreFindState();
  Reference* head = cls->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  ASSERT_EQ(Bindings(head, cls), 1);
  Record().Clear(true);
  EXPECT_EQ(Bindings(head, cls), 0);
  EXPECT_EQ(cls->GetHeadReference(), nullptr);
}

// A saved member reference deleted during the find: the class's copy loses it, so undoing
// does not bring back a dead member.
TEST_F(NonPersistentObjectManagerTest, ADeletedReferenceIsForgottenByTheSavedCopies) {
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {m_refs[0], m_refs[1], m_refs[2]});
  ASSERT_NE(cls, nullptr);
  Record().SavePreFindState();
  auto* copy = dynamic_cast<EquivalenceClass*>(Record().GetObjectRecord(cls));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetMembers().size(), 3u);
  Record().RemoveObject(m_refs[2]);
  EXPECT_EQ(Record().GetObjectRecord(m_refs[2]), nullptr);
  EXPECT_EQ(copy->GetMembers().size(), 2u);
  EXPECT_EQ(Record().GetObjectRecord(cls), copy);
  Record().ClearPreFindObjects();
}

// The saved copies travel in their session-less forms: read back into the same session, they
// restore the class as it was when they were written.
TEST_F(NonPersistentObjectManagerTest, SavedCopiesReadBackAndRestore) {
  EquivalenceClass* cls = ClassOfTwo();
  ASSERT_NE(cls, nullptr);
  const std::vector<Object*> before = Members(cls);
  Record().SavePreFindState();
  const size_t saved = Record().TestGetPreFindObjectMap().size();
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(Record().Serialize(out));
  const std::string text = CreateXmlText(out.GetRoot(), false);
  EXPECT_NE(text.find("<PreFindObject"), std::string::npos) << text;
  EXPECT_NE(text.find("objType=\"ObjectTypeEquivalenceClass\""), std::string::npos) << text;
  Record().ClearPreFindObjects();

  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("npom-" + std::to_string(::getpid()) + ".xml");
  std::ofstream(path) << text;
  SnapshotXMLIO in("ZEMXML", false, false);
  ASSERT_TRUE(in.Load(path.c_str(), "ZEMXML"));
  std::filesystem::remove(path);
  ASSERT_TRUE(Record().Serialize(in));
  EXPECT_EQ(Record().TestGetPreFindObjectMap().size(), saved) << text;
  ASSERT_NE(Record().GetObjectRecord(cls), nullptr);

  ASSERT_TRUE(cls->AddMember(m_refs[2]));
  Record().Clear(true);
  EXPECT_EQ(Members(cls), before);
  EXPECT_EQ(Bindings(m_refs[2], cls), 0);
}

// Created and found objects in the snapshot form: a created object without a level is written
// with level -1 and reads back as created only; a found one keeps its level. An entry naming
// another kind, an unknown kind or no object ends the reading with false.
TEST_F(NonPersistentObjectManagerTest, FoundAndCreatedObjectsReadBack) {
  Relation* createdOnly = Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[3]});
  Relation* foundOnly = Make(ZEM::RelationTypePerpendicular, {m_refs[0], m_refs[1]});
  Relation* both = Make(ZEM::RelationTypeParallel, {m_refs[1], m_refs[4]});
  Record().AddCreatedObject(createdOnly);
  Record().SetFoundLevel(foundOnly, 2);
  Record().AddCreatedFoundObject(both, 0);
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(Record().Serialize(out));
  std::string text;
  out.GetXMLString(text);
  const std::string createdId = "objId=\"" + std::to_string(createdOnly->GetEntityId()) + "\"";
  const size_t at = text.find(createdId);
  ASSERT_NE(at, std::string::npos) << text;
  const std::string element = text.substr(at, text.find("/>", at) - at);
  EXPECT_NE(element.find("isCreated=\"true\""), std::string::npos) << element;
  EXPECT_NE(element.find("foundLevel=\"-1\""), std::string::npos) << element;

  auto read = [&](const std::string& xml, NonPersistentObjectManager& into) {
    SnapshotXMLIO in("ZEMXML", false, false);
    EXPECT_TRUE(in.LoadNodeFromString(xml.c_str(), "ZEMXML"));
    EXPECT_TRUE(in.BeginElement("ZEMXML", -1));
    return into.Serialize(in);
  };
  NonPersistentObjectManager back;
  back.SetInteraction(m_session);
  ASSERT_TRUE(read(text, back)) << text;
  EXPECT_EQ(back.GetCreatedObjects(), Record().GetCreatedObjects());
  EXPECT_EQ(back.GetFoundObjects(), Record().GetFoundObjects());
  EXPECT_FALSE(back.IsFoundRelation(createdOnly));
  EXPECT_FALSE(back.IsCreatedRelation(foundOnly));
  EXPECT_EQ(back.GetFoundObjects().at(foundOnly), 2);

  const std::string foundId = "objId=\"" + std::to_string(foundOnly->GetEntityId()) + "\"";
  const size_t foundAt = text.find(foundId);
  ASSERT_NE(foundAt, std::string::npos) << text;
  const size_t typeAt = text.find("ObjectTypeRelation", foundAt);
  struct Hostile {
    const char* what;
    std::string text;
  };
  const Hostile cases[] = {
      {"another kind", std::string(text).replace(typeAt, 18, "ObjectTypeEquivalenceClass")},
      {"unknown kind", std::string(text).replace(typeAt, 18, "ObjectTypeNoSuchKind")},
      {"no object", std::string(text).replace(foundAt, foundId.size(), "objId=\"999999\"")},
  };
  for (const Hostile& hostile : cases) {
    SCOPED_TRACE(hostile.what);
    NonPersistentObjectManager bad;
    bad.SetInteraction(m_session);
    EXPECT_FALSE(read(hostile.text, bad));
  }
  Record().Clear(true);
}

// Two records compared: the created objects first, then the found ones by size (no report)
// and side by side, each mismatch with its own report; the levels do not count.
TEST_F(NonPersistentObjectManagerTest, CompareReportsEachMismatch) {
  Relation* first = Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[3]});
  Relation* second = Make(ZEM::RelationTypePerpendicular, {m_refs[0], m_refs[1]});
  EquivalenceClass* cls = ClassOfTwo();
  ASSERT_NE(cls, nullptr);
  using Found = std::vector<std::pair<TaggedEntity*, int>>;
  struct Case {
    const char* what;
    std::vector<TaggedEntity*> createdA, createdB;
    Found foundA, foundB;
    bool same;
    std::vector<const char*> reports;
  };
  const Case cases[] = {
      {"levels differ only", {}, {}, {{first, 0}}, {{first, 3}}, true, {}},
      {"sizes differ", {}, {}, {{first, 0}, {cls, 1}}, {{first, 0}}, false, {}},
      {"one object differs", {}, {}, {{first, 0}}, {{second, 0}}, false, {"Found Object differs"}},
      {"kinds differ",
       {},
       {},
       {{first, 0}},
       {{cls, 0}},
       false,
       {"Missing found object", "Extra found object"}},
      {"created differ", {first}, {}, {}, {}, false, {"Missing object"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NonPersistentObjectManager a;
    NonPersistentObjectManager b;
    for (TaggedEntity* object : c.createdA) a.AddCreatedObject(object);
    for (TaggedEntity* object : c.createdB) b.AddCreatedObject(object);
    for (const auto& [object, level] : c.foundA) a.SetFoundLevel(object, level);
    for (const auto& [object, level] : c.foundB) b.SetFoundLevel(object, level);
    ZEM::StaticData::ResetComparisonError();
    EXPECT_EQ(a.Compare(b, TaggedEntity::CompareModeById), c.same);
    const char* error = ZEM::StaticData::GetComparisonError();
    const std::string reported = error != nullptr ? error : "";
    if (c.reports.empty()) {
      EXPECT_EQ(reported, "");
    }
    for (const char* report : c.reports)
      EXPECT_NE(reported.find(report), std::string::npos) << reported;
  }
  ZEM::StaticData::ResetComparisonError();
  cls->RemoveAllMembers();
}

// A mark's record holds copies of its own: the session's copies can go and the mark's stay
// whole; restoring from the mark drops a copy taken after it and gives back the class's
// members on undo.
TEST_F(NonPersistentObjectManagerTest, AssignmentGivesEachRecordItsOwnCopies) {
  EquivalenceClass* cls = ClassOfTwo();
  ASSERT_NE(cls, nullptr);
  const std::vector<Object*> before = Members(cls);
  Record().SavePreFindState();
  ASSERT_GE(Record().TestGetPreFindObjectMap().size(), 2u);
  NonPersistentObjectManager mark;
  mark = Record();
  ASSERT_EQ(mark.TestGetPreFindObjectMap().size(), Record().TestGetPreFindObjectMap().size());
  for (const auto& [object, copy] : Record().TestGetPreFindObjectMap()) {
    ASSERT_EQ(mark.TestGetPreFindObjectMap().count(object), 1u);
    EXPECT_NE(mark.TestGetPreFindObjectMap().at(object), copy);
  }
  EXPECT_EQ(mark.TestGetPreFindReferencesOfObject(), Record().TestGetPreFindReferencesOfObject());
  Record().ClearPreFindObjects();
  auto* saved = dynamic_cast<EquivalenceClass*>(mark.GetObjectRecord(cls));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->GetMembers().size(), 2u);

  // After the mark: the class gains a face and a new relation gets a copy.
  ASSERT_TRUE(cls->AddMember(m_refs[2]));
  Relation* later = Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[3]});
  Record().SavePreFindStateOfObject(later);
  ASSERT_NE(Record().GetObjectRecord(later), nullptr);
  Record() = mark;
  EXPECT_EQ(Record().GetObjectRecord(later), nullptr);
  ASSERT_NE(Record().GetObjectRecord(cls), nullptr);
  EXPECT_NE(Record().GetObjectRecord(cls), mark.GetObjectRecord(cls));
  Record().Clear(true);
  EXPECT_EQ(Members(cls), before);
  EXPECT_EQ(Bindings(m_refs[2], cls), 0);
  cls->RemoveAllMembers();
}

}  // namespace
}  // namespace modeltest
