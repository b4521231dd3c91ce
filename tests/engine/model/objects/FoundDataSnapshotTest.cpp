// Found data written with their session and read back into a new one.
#include <fstream>
#include <iterator>
#include <map>

#include "../../xml/SnapshotTestSupport.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"

namespace snapshottest {
namespace {

namespace fx = zem::fixtures;

// Saves m_session to a file and loads it into a second session. Pointers differ between the two,
// so the tests pair original and read objects by entity id, which survives the trip.
class FoundDataSnapshot : public LoadingSessionTest {
 protected:
  // The session written to a file and read back; null, with the reason reported, on failure.
  Interaction* SaveAndLoad() {
    // The member test opens this same file name again to damage its text, so the two must stay in
    // step.
    const std::string path = m_folder.File("session.xml");
    XMLData data;
    if (!data.SaveToFile(m_session, path.c_str())) {
      // ADD_FAILURE does not end the test, so callers must assert that the result is not null
      // before using it. Save errors come from the XMLData object, load errors from m_errors.
      ADD_FAILURE() << ::testing::PrintToString(data.GetErrors());
      return nullptr;
    }
    Interaction* read = Load(path);
    if (read == nullptr) ADD_FAILURE() << ::testing::PrintToString(m_errors);
    return read;
  }
  std::vector<Reference*> BlockFaces() {
    std::vector<Reference*> refs;
    // One block per call: the returned references lie on faces of the same body, in the order
    // fx::Faces lists them.
    for (int32_t face : fx::Faces(fx::Block()))
      refs.push_back(Reference::TestCreate(m_session, face, nullptr));
    return refs;
  }
};

TEST_F(FoundDataSnapshot, RecordsReadBackLinkedAndByContent) {
  std::vector<Reference*> refs = BlockFaces();
  auto* relation = new Relation(m_session, ZEM::RelationTypeParallel, {refs[0], refs[1]});
  relation->RegisterWithInteraction();
  FoundData* related = FoundData::Create(m_session, ZEM::FoundDataTypeRelation,
                                         ZEM::FoundDataStateRelax, relation, 3, true);
  // A new record starts out impure, so false is the value that shows the flag came from the file
  // and not from a default.
  related->SetIsImpure(false);
  // The toolkit knows no such entity: none is written and none comes back.
  FoundData* feature = FoundData::Create(m_session, ZEM::FoundDataTypeFeature,
                                         ZEM::FoundDataStateApply, 987654, 1, false);

  Interaction* read = SaveAndLoad();
  ASSERT_NE(read, nullptr);

  std::vector<Object*> records;
  read->GetAllFoundDataAndRules(records);
  // The list mixes kinds of Object, so the cast keeps just the found data records.
  std::map<int32_t, FoundData*> byId;
  for (Object* object : records)
    if (auto* record = dynamic_cast<FoundData*>(object)) byId[record->GetEntityId()] = record;
  // Two records prove that the feature record itself is written, even though the entity it names
  // is not.
  ASSERT_EQ(byId.size(), 2u);
  FoundData* readRelated = byId[related->GetEntityId()];
  // operator[] inserts a null pointer for a missing id, so this also catches a record read back
  // under another id.
  ASSERT_NE(readRelated, nullptr);
  EXPECT_EQ(related->Compare(readRelated, TaggedEntity::CompareModeByContent), 0);
  EXPECT_EQ(readRelated->GetFoundLevel(), 3);
  EXPECT_FALSE(readRelated->GetIsImpure());
  // 1 is the relax state the record was created with; an applied record would give 0.
  EXPECT_EQ(readRelated->GetState(), 1);
  auto* readRelation = dynamic_cast<Relation*>(readRelated->GetZEMObject());
  ASSERT_NE(readRelation, nullptr);
  // The link has to be restored in both directions: from record to relation and from relation back
  // to the same record.
  EXPECT_EQ(readRelation->GetFoundData(), readRelated);

  FoundData* readFeature = byId[feature->GetEntityId()];
  ASSERT_NE(readFeature, nullptr);
  EXPECT_EQ(readFeature->GetType(), ZEM::FoundDataTypeFeature);
  // The id 987654 was dropped on writing, so the entity reads as 0 while type, level and the
  // last-configure flag keep their values.
  EXPECT_EQ(readFeature->GetFoundEntity(), 0);
  EXPECT_EQ(readFeature->GetFoundLevel(), 1);
  EXPECT_FALSE(readFeature->GetFoundInLastConfigure());
}

// A face relaxed in its same-plane class and in a relation, and a class relaxed in nothing: the
// records come back on their members with the same class types and relations.
TEST_F(FoundDataSnapshot, MemberRecordsReadBackOnTheirMembers) {
  std::vector<Reference*> refs = BlockFaces();
  // The face is put in a class of its own first, and the same-plane class is built over that
  // class. This gives plane both a face and a class that can be passed as its member.
  EquivalenceClass* same = EquivalenceClass::Create(m_session, {refs[0]});
  EquivalenceClass* plane = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSamePlane, std::vector<EquivalenceClass*>{same});
  auto* relation = new Relation(m_session, ZEM::RelationTypeParallel, {refs[0], refs[1]});
  relation->RegisterWithInteraction();
  FoundData* planeRecord = FoundData::Create(m_session, ZEM::FoundDataTypeEquivalenceClass,
                                             ZEM::FoundDataStateApply, plane, 0, true);
  FoundData* relationRecord = FoundData::Create(m_session, ZEM::FoundDataTypeRelation,
                                                ZEM::FoundDataStateApply, relation, 0, true);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(planeRecord->SetMemberState(refs[0], ZEM::FoundDataStateRelax, &result));
  ASSERT_TRUE(relationRecord->SetMemberState(refs[1], ZEM::FoundDataStateRelax, &result));
  // Setting Apply relaxes nothing, yet the class still has a member record afterwards. It is the
  // third of the three records expected from the file.
  ASSERT_TRUE(planeRecord->SetMemberState(same, ZEM::FoundDataStateApply, &result));

  Interaction* read = SaveAndLoad();
  ASSERT_NE(read, nullptr);

  std::map<int32_t, FoundDataMember*> byMember;
  std::vector<Object*> records;
  read->GetAllFoundDataAndRules(records);
  for (Object* object : records)
    if (auto* record = dynamic_cast<FoundDataMember*>(object))
      if (record->GetMember() != nullptr) byMember[record->GetMember()->GetEntityId()] = record;
  ASSERT_EQ(byMember.size(), 3u);
  for (Object* original : std::vector<Object*>{refs[0], refs[1], same}) {
    FoundDataMember* record = byMember[original->GetEntityId()];
    ASSERT_NE(record, nullptr);
    // The loop sees plain Object pointers, so the typed variable is found again by identity:
    // refs[1] is neither same nor refs[0], which gives index 1.
    const FoundDataMember* before = original == same ? same->GetFoundDataMember()
                                                     : refs[original == refs[0] ? 0 : 1]
                                                           ->GetFoundDataMember();
    EXPECT_EQ(record->TestGetEquivalenceClassTypeSet(), before->TestGetEquivalenceClassTypeSet());
    // Relations of two sessions are different objects, so the sets are compared by size here; the
    // relation itself is checked after the loop.
    EXPECT_EQ(record->GetRelaxedRelations().size(), before->GetRelaxedRelations().size());
    auto* member = dynamic_cast<ReferenceBase*>(record->GetMember());
    // The back link is checked for members that are a ReferenceBase; for others the cast gives
    // null and the check is skipped.
    if (member != nullptr) {
      EXPECT_EQ(member->GetFoundDataMember(), record);
    }
  }
  FoundDataMember* relaxedInRelation = byMember[refs[1]->GetEntityId()];
  ASSERT_EQ(relaxedInRelation->GetRelaxedRelations().size(), 1u);
  Relation* readRelation = *relaxedInRelation->GetRelaxedRelations().begin();
  // Relation and member record must list each other, as the membership query that follows is asked
  // from the member's side.
  EXPECT_EQ(readRelation->GetFoundDataMembers().count(relaxedInRelation), 1u);
  EXPECT_TRUE(FoundDataMember::IsMembershipRelaxed(relaxedInRelation->GetMember(), readRelation));

  // A relaxed relation that names no relation of the file fails the load with its id.
  const std::string path = m_folder.File("session.xml");
  std::string text;
  {
    // The inner scope closes the input stream as soon as the whole text is in memory.
    std::ifstream in(path);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string item = "<rel objectRef=\"id";
  const size_t at = text.find(item);
  ASSERT_NE(at, std::string::npos);
  // The search text ends right after "id", so the number starts here. With objectRef="id57" the
  // closing quote lies two characters on, and just 57 is replaced by 987654.
  const size_t digits = at + item.size();
  text.replace(digits, text.find('"', digits) - digits, "987654");
  const std::string broken = m_folder.File("broken.xml");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(broken) << text;
  EXPECT_EQ(Load(broken), nullptr);
  EXPECT_EQ(m_errors.count(987654), 1u);
  // The expectation above does not stop the test, so the code is looked up only when the id is
  // present.
  if (m_errors.count(987654) != 0) {
    EXPECT_EQ(m_errors.at(987654), 19);
  }
}

}  // namespace
}  // namespace snapshottest
