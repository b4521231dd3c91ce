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

}  // namespace
}  // namespace modeltest
