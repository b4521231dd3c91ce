// The persistent-object bases and the tag manager: reference counts, tags, comparison, the
// application string, validity, the compare cache and the typed lookups.
#include "ModelTestSupport.h"
#include "model/base/RelationBindableObject.h"
#include "model/base/RollbackManager.h"
#include "model/base/RollbackState.h"
#include "model/base/TaggedEntityBodyPairLessThan.h"

namespace modeltest {
namespace {

// Gives 1 if the object changed since the mark and 0 if not, however many edits there were: the
// map has one entry per object. To see whether a later call adds a change, a test must set a fresh
// mark first.
int Modifications(Interaction* session, RollableEntity* object, int32_t mark) {
  std::map<RollableEntity*, RollbackAction*> changes;
  session->GetChangesAfterMark(mark, changes);
  return static_cast<int>(changes.count(object));
}

TEST_F(KernelTest, WithoutSessionHasNoTagNoIdAndTheFrontsVersion) {
  auto* object = new TestObject(nullptr);
  EXPECT_EQ(object->GetTag(), 0);
  EXPECT_EQ(object->GetEntityId(), 0);
  // With no session there is no journal to hold a second reference, so the single count from
  // construction is what keeps the object alive.
  EXPECT_EQ(object->GetRefCount(), 1u);
  EXPECT_EQ(object->GetInteraction(), nullptr);
  EXPECT_EQ(object->GetVersion(), ZEM::InterfaceManager::GetCurrentVersion());
  const int32_t unused = 1 << 30;  // names nothing: the kernel refuses to delete it at the end
  object->SetTag(unused);
  EXPECT_EQ(object->GetTag(), unused);
  object->SetTag(unused + 1);  // set once only
  EXPECT_EQ(object->GetTag(), unused);
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(TestObject::s_live, 1);
  // Drops the last reference, which deletes the object; the pointer must not be used after this.
  object->Release();
  EXPECT_EQ(TestObject::s_live, 0);
}

// Needs no kernel: both objects live on the stack without a session, so both have id 0 and the
// type codes alone decide the order.
TEST(PersistentObjectPlain, CompareByTypeThenIdAndAlwaysAgainstNull) {
  TestObject a(nullptr, ZEM::ObjectTypeCutOptions), b(nullptr, ZEM::ObjectTypeCopyOptions);
  // Null sorts before an object in both modes, so the answer is 1 before type or id is looked at.
  EXPECT_EQ(a.Compare(nullptr, TaggedEntity::CompareModeById), 1);
  EXPECT_EQ(a.Compare(nullptr, TaggedEntity::CompareModeByContent), 1);
  EXPECT_EQ(a.Compare(&b, TaggedEntity::CompareModeById), -1);
  EXPECT_EQ(b.Compare(&a, TaggedEntity::CompareModeById), 1);
  EXPECT_EQ(a.Compare(&a, TaggedEntity::CompareModeByContent), 0);
}

TEST_F(KernelTest, ValidityOfAnObjectWithoutTagOrSession) {
  TestObject reference(nullptr, ZEM::ObjectTypeReference);
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> kinds;
  EXPECT_FALSE(reference.CheckValidity(objects, kinds));
  // The lists run in parallel, with one object entry for each kind. Three findings on one object
  // therefore list its address three times, and the order of the kinds is part of what is
  // compared.
  const std::vector<ZEM::InvalidityType> expected{ZEM::InvalidityTypeInvalidObject,
                                                  ZEM::InvalidityTypeInvalidObject,
                                                  ZEM::InvalidityTypeUnknownReference};
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(objects, std::vector<TaggedEntity*>(3, &reference));
}

TEST_F(SessionTest, ObjectInASessionIsFiledValidAndCounted) {
  auto* object = new TestObject(m_session, ZEM::ObjectTypeCutOptions, 7);
  EXPECT_NE(object->GetTag(), 0);
  // Ids count up from 1 within the session, in order of creation.
  EXPECT_EQ(object->GetEntityId(), 1);
  EXPECT_EQ(object->GetRefCount(), 2u);  // alive, and the journal's creation
  EXPECT_EQ(object->GetInteraction(), m_session);
  EXPECT_EQ(object->GetVersion(), m_session->GetVersion());
  EXPECT_EQ(object->FindTaggedEntityFromTag(object->GetTag()), object);
  EXPECT_TRUE(m_session->CheckIsKnownObject(object));
  EXPECT_TRUE(m_session->CheckIsKnownObject(m_session));
  // An int has no object behind it to read, so the lookup has to work from the address alone.
  int stranger = 0;
  EXPECT_FALSE(m_session->CheckIsKnownObject(&stranger));
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> kinds;
  EXPECT_TRUE(object->CheckValidity(objects, kinds));
  // Read before Destroy, because the object is gone afterwards and can no longer be asked.
  const int32_t tag = object->GetTag();
  object->Destroy();
  EXPECT_EQ(Alive(tag), nullptr);
  EXPECT_EQ(TestObject::s_live, 0);  // created and destroyed in one stretch: gone at once
}

TEST_F(SessionTest, ApplicationStringRecordsOnlyRealChanges) {
  auto* object = new TestObject(m_session);
  const int32_t mark = m_session->CreateMark();
  EXPECT_EQ(object->GetApplicationString(), nullptr);
  // Nothing is stored yet, so setting null changes nothing and must leave no journal entry.
  object->SetApplicationString(nullptr);
  object->SetApplicationString("");
  EXPECT_EQ(Modifications(m_session, object, mark), 0);
  object->SetApplicationString("note");
  EXPECT_STREQ(object->GetApplicationString(), "note");
  EXPECT_EQ(Modifications(m_session, object, mark), 1);
  // The first mark already has a change recorded after it, so it would report 1 whatever the next
  // call did. A new mark isolates the repeated "note".
  const int32_t second = m_session->CreateMark();
  object->SetApplicationString("note");
  EXPECT_EQ(Modifications(m_session, object, second), 0);
  object->SetApplicationString(nullptr);
  EXPECT_EQ(object->GetApplicationString(), nullptr);
  // Application data is changed in the same stretch as the string, so one roll has to bring back
  // both: "note" and 0.
  object->SetApplicationData(99);
  m_session->RollToMark(second);
  EXPECT_STREQ(object->GetApplicationString(), "note");
  EXPECT_EQ(object->GetApplicationData(), 0u);
  // Goes back beyond the first real assignment, to the time when the object had no string.
  m_session->RollToMark(mark);
  EXPECT_EQ(object->GetApplicationString(), nullptr);
  object->Destroy();
}

TEST_F(SessionTest, CompareCacheAnswersBothWays) {
  auto* a = new TestObject(m_session);
  auto* b = new TestObject(m_session);
  int result = 0;
  EXPECT_FALSE(a->GetCachedCompareResult(b, result));
  // One result serves the pair in both directions. Stored as 5 from a to b, it reads as -5 from b
  // to a, so callers need not store it twice.
  a->SetCachedCompareResult(b, 5);
  ASSERT_TRUE(a->GetCachedCompareResult(b, result));
  EXPECT_EQ(result, 5);
  ASSERT_TRUE(b->GetCachedCompareResult(a, result));
  EXPECT_EQ(result, -5);
  // A second store replaces the first for both directions: 5 becomes 2, and b now sees -2.
  a->SetCachedCompareResult(b, 2);
  ASSERT_TRUE(b->GetCachedCompareResult(a, result));
  EXPECT_EQ(result, -2);
  std::vector<TaggedEntity*> both{a, b};
  TaggedEntity::ClearCompareCaches(both);
  // Asked from b, although the result was set through a: clearing has to remove the answer in both
  // directions.
  EXPECT_FALSE(b->GetCachedCompareResult(a, result));
  a->Destroy();
  b->Destroy();
}

TEST_F(SessionTest, TagManagerLookupsByTagTypeAndId) {
  TagManager* tags = m_session->GetTagManager();
  auto* reference = new TestObject(m_session, ZEM::ObjectTypeReference);
  auto* relation = new TestObject(m_session, ZEM::ObjectTypeRelation);
  // Just the two objects made above are counted; the session and its manager do not add to the
  // number.
  EXPECT_EQ(tags->GetNumTaggedEnts(), 2);
  // A type code alone does not make an object of the class: typed lookups never mistake one.
  EXPECT_EQ(tags->FindReferenceFromTag(reference->GetTag()), nullptr);
  EXPECT_EQ(tags->FindReferenceFromTag(relation->GetTag()), nullptr);
  EXPECT_EQ(tags->FindRuleFromTag(relation->GetTag()), nullptr);
  EXPECT_EQ(tags->FindTaggedEntityFromTag(0), nullptr);
  EXPECT_EQ(tags->FindTaggedEntityById(2), relation);
  EXPECT_TRUE(tags->ContainsEntity(relation));

  // A second object under a filed tag leaves the first; the manager is still recorded.
  const int32_t mark = m_session->CreateMark();
  // Has no session, so nothing files it by itself and AddTag below is the first attempt. It takes
  // the tag of an object that is already filed.
  TestObject stray(nullptr);
  stray.SetTag(reference->GetTag());
  tags->AddTag(&stray);
  EXPECT_EQ(tags->FindTaggedEntityFromTag(reference->GetTag()), reference);
  EXPECT_FALSE(tags->ContainsEntity(&stray)) << "refused its tag, so not filed";
  EXPECT_TRUE(tags->ContainsEntity(reference));
  EXPECT_EQ(Modifications(m_session, tags, mark), 1);
  // Removing a tag that is not filed reports false and leaves the rest alone.
  EXPECT_FALSE(tags->RemoveTag(-5));

  // Repeated ids, in tag order, go above the highest.
  reference->SetEntityId(1);
  relation->SetEntityId(1);
  auto* third = new TestObject(m_session);
  third->SetEntityId(2);
  EXPECT_EQ(tags->FindTaggedEntityById(0), nullptr);
  // The ids are now 1, 1 and 2. The first in tag order keeps its 1, the second repeats it and
  // moves above the highest, 2, to become 3, and the third keeps 2. The result is the new highest
  // id.
  EXPECT_EQ(tags->MakeEntityIdsUnique(), 3);
  EXPECT_EQ(reference->GetEntityId(), 1);
  EXPECT_EQ(relation->GetEntityId(), 3);
  EXPECT_EQ(third->GetEntityId(), 2);
  // Gives the borrowed tag back before the stack object ends. An object tries to delete its tag
  // when it goes, and this one still belongs to reference.
  stray.SetTag(0);
  // Removing references and relations from the session comes with their own classes.
  for (TestObject* object : {reference, relation, third}) {
    object->SetObjectType(ZEM::ObjectTypeCutOptions);
    object->Destroy();
  }
}

TEST_F(SessionTest, TagMapRollsWithTheMarks) {
  const int32_t mark = m_session->CreateMark();
  auto* object = new TestObject(m_session);
  // Kept in a variable so that the map can be asked for it while the object is rolled away.
  const int32_t tag = object->GetTag();
  const int32_t second = m_session->CreateMark();
  TagManager* tags = m_session->GetTagManager();
  // Rolls to before the creation, so the map forgets the tag. The journal still holds the object,
  // which is why the pointer can be used again below.
  m_session->RollToMark(mark);
  EXPECT_EQ(tags->FindTaggedEntityFromTag(tag), nullptr);
  EXPECT_FALSE(tags->ContainsEntity(object));
  // Rolling works forward too: the later mark lies after the creation, so the same object is filed
  // again under the same tag.
  m_session->RollToMark(second);
  EXPECT_EQ(tags->FindTaggedEntityFromTag(tag), object);
  EXPECT_TRUE(tags->ContainsEntity(object));
  // Removed and filed again, as the membership follows.
  EXPECT_TRUE(tags->RemoveTag(tag));
  EXPECT_FALSE(tags->ContainsEntity(object));
  tags->AddTag(object);
  EXPECT_TRUE(tags->ContainsEntity(object));
  EXPECT_FALSE(tags->ContainsEntity(nullptr));
  object->Destroy();
}

TEST_F(SessionTest, DestroyingObjectsInOneBatchDefersTheirTags) {
  std::vector<TaggedEntity*> objects;
  for (int i = 0; i < 3; ++i) objects.push_back(new TestObject(m_session));
  std::vector<int32_t> tags;
  // The tags are copied first, because the call below destroys the objects and empties their list.
  for (TaggedEntity* object : objects) tags.push_back(object->GetTag());
  DestroyObjectsAndReleaseTags(m_session, objects);
  EXPECT_TRUE(objects.empty());
  for (int32_t tag : tags) {
    LX_LOGICAL_t isItem = 0;
    // A dead tag may be answered in two ways: the kernel refuses the query, or it succeeds and
    // says the tag is no such item. Either passes, and isItem counts only when the call succeeded.
    EXPECT_TRUE(LX_APPITEM_is(tag, &isItem) != 0 || isItem == 0);
  }
  std::vector<TaggedEntity*> none;
  // An empty batch must be accepted and do nothing.
  DestroyObjectsAndReleaseTags(m_session, none);
  EXPECT_EQ(TestObject::s_live, 0);
}

TEST_F(SessionTest, ObjectBodyPairsOrderNullFirstThenIdThenBody) {
  auto* first = new TestObject(m_session);
  auto* second = new TestObject(m_session);
  auto* other = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  auto* foreign = new TestObject(other, ZEM::ObjectTypeCopyOptions);
  const TaggedEntityBodyPairLessThan less(TaggedEntity::CompareModeById);
  using P = std::pair<TaggedEntity*, ZEMBody>;
  // With null on both sides the objects are equal, so the bodies decide: 3 before 4.
  EXPECT_TRUE(less(P{nullptr, ZEMBody(3)}, P{nullptr, ZEMBody(4)}));
  EXPECT_FALSE(less(P{nullptr, ZEMBody(4)}, P{nullptr, ZEMBody(3)}));
  // The null object wins although its body 9 is larger than 1, so bodies are looked at only
  // between equal objects.
  EXPECT_TRUE(less(P{nullptr, ZEMBody(9)}, P{first, ZEMBody(1)}));
  EXPECT_FALSE(less(P{first, ZEMBody(1)}, P{nullptr, ZEMBody(9)}));
  // Again the object goes first: the lower id precedes in spite of body 9 against body 1.
  EXPECT_TRUE(less(P{first, ZEMBody(9)}, P{second, ZEMBody(1)}));
  EXPECT_TRUE(less(P{first, ZEMBody(1)}, P{first, ZEMBody(2)}));
  // Across sessions the objects' own comparison decides: here the type codes 8 and 9.
  EXPECT_TRUE(less(P{second, ZEMBody(1)}, P{foreign, ZEMBody(1)}));
  EXPECT_FALSE(less(P{foreign, ZEMBody(1)}, P{first, ZEMBody(1)}));
  first->Destroy();
  second->Destroy();
  // The foreign object is not destroyed on its own; it is left to its session.
  other->Destroy();
}

// The smallest concrete class over the abstract base: it supplies the journal's copy and restore
// by passing them to the base and defines no references.
class Bindable : public RelationBindableObject {
 public:
  explicit Bindable(Interaction* session) : RelationBindableObject(session) {
    // The same constructor also builds journal copies, with a null session. Those must not
    // announce themselves as new objects, or copying the state would file another one.
    if (session != nullptr) ObjectCreated();
  }
  RollableEntity* RollbackCreateState() override {
    auto* state = new Bindable(nullptr);
    CopyToState(state);
    return state;
  }
  void RollbackRestoreState(RollableEntity* state) override { RestoreState(state); }
  const std::vector<Reference*>& GetDefiningReferenceArray() const override { return m_none; }

 private:
  std::vector<Reference*> m_none;
};

TEST_F(SessionTest, BindingRecordsOnlyRealChangesAndRollsBack) {
  auto* object = new Bindable(m_session);
  // Stand-ins for relations: binding compares addresses only.
  int slots[2];
  auto* first = reinterpret_cast<Relation*>(&slots[0]);
  auto* second = reinterpret_cast<Relation*>(&slots[1]);
  const int32_t mark = m_session->CreateMark();
  // Nothing is bound yet, so this must leave the journal untouched.
  object->UnbindFromRelation(first);
  EXPECT_EQ(Modifications(m_session, object, mark), 0);
  object->BindToRelation(first);
  // The repeat is ignored: the list below holds first once, then second, in the order of binding.
  object->BindToRelation(first);
  object->BindToRelation(second);
  EXPECT_EQ(object->GetBoundRelations(), (std::vector<Relation*>{first, second}));
  EXPECT_EQ(Modifications(m_session, object, mark), 1);
  // Separates the unbinding from the bindings, so that rolling here restores both relations and
  // rolling to the earlier mark restores neither.
  const int32_t bound = m_session->CreateMark();
  object->UnbindFromRelation(first);
  EXPECT_EQ(object->GetBoundRelations(), std::vector<Relation*>{second});
  EXPECT_FALSE(object->IsBoundToRelation(first));
  m_session->RollToMark(bound);
  EXPECT_EQ(object->GetBoundRelations(), (std::vector<Relation*>{first, second}));
  // Also empties the list before Destroy, which then has no relation address left to follow.
  m_session->RollToMark(mark);
  EXPECT_TRUE(object->GetBoundRelations().empty());
  object->Destroy();
}

TEST_F(SessionTest, JournalCopyOfTheSessionOwnsNothing) {
  // Kernel memory and the current partition are noted first. Making and releasing the copy must
  // leave both as they were.
  const long memory = LXT_memory_outstanding();
  const int32_t current = LXUtils().GetCurrentPartition();
  RollableEntity* copy = m_session->RollbackCreateState();
  auto* state = dynamic_cast<Interaction*>(copy);
  ASSERT_NE(state, nullptr);
  // A copy without tag, partition and managers has nothing to delete when released, so it cannot
  // take the live session's parts with it.
  EXPECT_EQ(state->GetTag(), 0);
  EXPECT_EQ(state->GetSessionPartition(), 0);
  EXPECT_EQ(state->GetTagManager(), nullptr);
  EXPECT_EQ(state->GetRollbackManager(), nullptr);
  EXPECT_EQ(state->GetTrackingManager(), nullptr);
  EXPECT_EQ(state->GetOperationsManager(), nullptr);
  EXPECT_EQ(state->GetGeometricFindOptions(), nullptr);
  EXPECT_EQ(state->GetSolutionChangeData(), nullptr);
  // Plain settings are copied, as a roll has to restore them.
  EXPECT_EQ(state->GetModellingTolerance(), m_session->GetModellingTolerance());
  // The copy must not register as a session: the tag still leads to the live one and the count
  // stays 1. The lookup is repeated after the release, which must not unregister it either.
  EXPECT_EQ(TagManager::FindInteractionFromTag(m_session->GetTag()), m_session);
  EXPECT_EQ(TagManager::GetThisUnitInteractionCount(), 1);
  copy->Release();
  EXPECT_EQ(LXUtils().GetCurrentPartition(), current);
  EXPECT_EQ(LXT_memory_outstanding(), memory);
  EXPECT_EQ(TagManager::FindInteractionFromTag(m_session->GetTag()), m_session);
}

}  // namespace
}  // namespace modeltest
