// Seen bodies on real bodies, filing and removal of objects by type code, the smaller upkeep
// of the session's collections, and the session's validity walk.
#include "../model/base/ModelTestSupport.h"
#include "SessionTestSupport.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/Instance.h"
#include "model/objects/Mirror.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Only the session's own entry counts here: a change recorded for some other entity after the mark
// still gives false. The map is local, so nothing carries over from one check to the next.
bool SessionJournalled(Interaction* session, int32_t mark) {
  std::map<RollableEntity*, RollbackAction*> changes;
  session->GetChangesAfterMark(mark, changes);
  return changes.count(session) != 0;
}

using SeenBodies = SessionTest;

TEST_F(SeenBodies, AConstructionBodyIsRecordedAsItsParentAndADeadTagRecordsNothing) {
  const ZEMBody body(fx::Block());
  const ZEMBody construction(fx::Block(1, 1, 1, fx::Vec(50, 0, 0)));
  // Zero means the link was made. The test stops here otherwise, because the later checks rest on
  // the construction body having a parent.
  ASSERT_EQ(KWMUtils::BodyAddConstruction(m_session->GetVersion(), body.GetTag(),
                                          construction.GetTag(), nullptr),
            0);
  // The tag outlives the body it named, which gives the test a tag that no longer stands for
  // anything.
  const LX_TAG_t gone = fx::Block();
  LXUtils lx;
  ASSERT_TRUE(lx.EntityDelete(gone));

  // One mark serves both halves. The dead tag must leave the journal without a session entry, or
  // the later positive check would prove nothing about the real body.
  const int32_t mark = m_session->CreateMark();
  m_session->AddSeenBody(ZEMBody(gone));
  EXPECT_TRUE(m_session->TestGetSeenBodies().empty());
  EXPECT_FALSE(SessionJournalled(m_session, mark));

  m_session->AddSeenBody(construction);
  // The set holds the parent although the construction body was passed in.
  EXPECT_EQ(m_session->TestGetSeenBodies(), std::set<ZEMBody>{body});
  EXPECT_TRUE(SessionJournalled(m_session, mark));

  m_session->RollToMark(mark);
  EXPECT_TRUE(m_session->TestGetSeenBodies().empty()) << "undo removes a body seen after the mark";
  lx.EntityDelete(body.GetTag());
  lx.EntityDelete(construction.GetTag());
}

TEST_F(SeenBodies, BodySeenRollsThePartitionAndAddSeenBodiesResolvesUnlessDirect) {
  LXUtils lx;
  const int32_t initial = lx.GetCurrentPartition();
  const int32_t partition = lx.PartitionCreateEmpty();
  // Both bodies are made in a partition of their own, and the earlier partition is made current
  // again before anything is seen. BodySeen therefore has to find the partition from the body,
  // since the current one would give the wrong answer.
  lx.PartitionSetCurrent(partition);
  const ZEMBody body(fx::Block());
  const ZEMBody construction(fx::SolidCylinder());
  lx.PartitionSetCurrent(initial);
  ASSERT_EQ(KWMUtils::BodyAddConstruction(m_session->GetVersion(), body.GetTag(),
                                          construction.GetTag(), nullptr),
            0);

  m_session->BodySeen(body);
  EXPECT_TRUE(m_session->IsRollingPartition(partition));
  // Rolling one partition must not mark the session's own partition as rolling too.
  EXPECT_FALSE(m_session->IsRollingPartition(m_session->GetSessionPartition()));

  // The seen body is taken out before each call, so the comparisons below show the result of that
  // call alone.
  m_session->RemoveSeenBody(body);
  m_session->AddSeenBodies({construction.GetTag()}, false);
  EXPECT_EQ(m_session->TestGetSeenBodies(), std::set<ZEMBody>{body});
  m_session->RemoveSeenBody(body);
  // With true the tag is recorded as given, so the set holds the construction body itself; with
  // false, above, the same tag became its parent.
  m_session->AddSeenBodies({construction.GetTag()}, true);
  EXPECT_EQ(m_session->TestGetSeenBodies(), std::set<ZEMBody>{construction});
  lx.EntityDelete(body.GetTag());
  lx.EntityDelete(construction.GetTag());
}

// Each kind, its list read back, and whether the session's own lists are asked.
struct KindRow {
  const char* name;
  // Must return an object that is already in the session's list, because the test reads the count
  // straight after this call.
  std::function<TaggedEntity*(Interaction*)> make;
  std::function<size_t(Interaction*)> listed;
};

template <class T>
std::function<TaggedEntity*(Interaction*)> Make() {
  // The lambda captures nothing, so one table row can be called again and again, and each call
  // makes a new object.
  return [](Interaction* s) { return new Filed<T>(s); };
}

Relation* MakeRelation(Interaction* s) {
  auto* relation = new Relation(s, ZEM::RelationTypeParallel, 0.0);
  // Construction and filing are two steps for a relation. Callers expect it in GetRelations() as
  // soon as this returns.
  relation->RegisterWithInteraction();
  return relation;
}

// Some lists are read through a container and others through a counter, so the counters are cast
// to size_t to fit one signature. Relation has its own maker because its constructor also takes a
// type and a value.
const KindRow kKinds[] = {
    {"Part", Make<Part>(), [](Interaction* s) { return s->GetParts().size(); }},
    {"Corner", Make<Corner>(), [](Interaction* s) { return s->GetCorners().size(); }},
    {"CircularPattern", Make<CircularPattern>(),
     [](Interaction* s) { return size_t(s->CountCircularPatterns()); }},
    {"RectangularPattern", Make<RectangularPattern>(),
     [](Interaction* s) { return size_t(s->CountRectangularPatterns()); }},
    {"UserDefinedPattern", Make<UserDefinedPattern>(),
     [](Interaction* s) { return size_t(s->CountUserDefinedPatterns()); }},
    {"Mirror", Make<Mirror>(), [](Interaction* s) { return s->GetMirrors().size(); }},
    {"Relation", [](Interaction* s) -> TaggedEntity* { return MakeRelation(s); }, [](Interaction* s) { return s->GetRelations().size(); }},
    {"Reference", Make<Reference>(), [](Interaction* s) { return s->GetAllReferences().size(); }},
};

using ObjectFiling = SessionTest;

// The kinds share one session, and each pass leaves its restored object behind. The expected count
// of 1 still holds for the next row because each row reads a list of its own: the restored part
// does not show up among the corners.
TEST_F(ObjectFiling, EachKindIsFiledOnceAndRemovedWhenDestroyedAndUndoRestoresIt) {
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(row.name);
    TaggedEntity* object = row.make(m_session);
    EXPECT_EQ(row.listed(m_session), 1u);
    // The mark comes after creation, so rolling back undoes the destruction alone. Set any
    // earlier, it would undo the creation as well and the last count would be 0.
    const int32_t mark = m_session->CreateMark();
    object->Destroy();
    EXPECT_EQ(row.listed(m_session), 0u);
    EXPECT_TRUE(SessionJournalled(m_session, mark));
    m_session->RollToMark(mark);
    EXPECT_EQ(row.listed(m_session), 1u);
    m_session->DeleteMark(mark);
  }
}

TEST_F(ObjectFiling, ARelationMadeInAHostCallbackLeavesTheCallbackList) {
  auto* relation = MakeRelation(m_session);
  m_session->AddCallbackCreatedObject(relation);
  // The repeat is deliberate: however the list treats duplicates, one Destroy must leave no entry
  // for this relation.
  m_session->AddCallbackCreatedObject(relation);
  relation->Destroy();
  EXPECT_TRUE(m_session->GetCallbackCreatedObjects().empty());
  EXPECT_TRUE(m_session->GetRelations().empty());
}

TEST_F(ObjectFiling, AnUnlistedKindStillLeavesTheRegisteredOptions) {
  auto* options = new TestObject(m_session, ZEM::ObjectTypeCutOptions);
  m_session->RegisterEntityHoldingOptions(options);
  // Checked first so that the empty list at the end can only come from the destruction, not from a
  // registration that never happened.
  ASSERT_EQ(m_session->GetRegisteredOptions().size(), 1u);
  options->Destroy();
  EXPECT_TRUE(m_session->GetRegisteredOptions().empty());
}

// The count is of owners with groups, not of groups: the pattern and the first mirror have one
// group each and the second mirror has two, yet the count is 3. Destroying the pattern leaves 2.
// Removing the member then drops both mirrors, the second one whole, although its other group
// never named that member.
TEST_F(ObjectFiling, RigidGroupsGoWithTheirPatternOrWithEveryMirrorNamingADestroyedMember) {
  auto* pattern = new Filed<CircularPattern>(m_session);
  auto* first = new Filed<Mirror>(m_session);
  auto* second = new Filed<Mirror>(m_session);
  auto* member = new TestObject(m_session, ZEM::ObjectTypeCutOptions);
  auto* other = new TestObject(m_session, ZEM::ObjectTypeCutOptions);
  std::vector<std::vector<Object*>> groups{{member}};
  std::vector<std::vector<Object*>> none;
  m_session->SetRigidObjectGroups(*pattern, groups);
  m_session->SetRigidObjectGroups(*first, groups);
  groups = {{other}, {member}};
  m_session->SetRigidObjectGroups(*second, groups);
  // An empty list is not a way to clear the groups; the two set just before stay in place.
  m_session->SetRigidObjectGroups(*second, none);
  EXPECT_EQ(m_session->TestGetRigidObjectGroupCount(), 3u) << "no groups leave an entry as it was";

  pattern->Destroy();
  EXPECT_EQ(m_session->TestGetRigidObjectGroupCount(), 2u);
  m_session->RemoveRigidObjectGroupsOfObject(member);
  EXPECT_EQ(m_session->TestGetRigidObjectGroupCount(), 0u)
      << "no entry may keep a member that is gone";
}

TEST_F(ObjectFiling, UpkeepOfIdsCreatedGeometryAndUnreferenceableEntities) {
  m_session->UpdateNextEntityId(50, false);
  // A lower id must not pull the counter back: after 50, a 5 leaves it at 50.
  m_session->UpdateNextEntityId(5, false);
  EXPECT_EQ(m_session->GetEntityIdCounter(), 50);

  m_session->AddCreatedGeometry(7);
  m_session->ReplaceCreatedGeometry(8, 9);
  m_session->ReplaceCreatedGeometry(7, 10);
  EXPECT_EQ(m_session->TestGetCreatedGeometries(), (std::set<int32_t>{10}));

  const int32_t mark = m_session->CreateMark();
  // Taking out a tag that is not listed changes nothing, so nothing may be journalled. The same
  // mark then serves to undo the real addition.
  m_session->RemoveFromUnreferenceableEntityList(3);
  EXPECT_FALSE(SessionJournalled(m_session, mark));
  m_session->AddToUnreferenceableEntityList(3);
  EXPECT_TRUE(m_session->FindInUnreferenceableEntityList(3));
  m_session->RollToMark(mark);
  EXPECT_FALSE(m_session->FindInUnreferenceableEntityList(3));
}

TEST_F(ObjectFiling, TheSetFormOfBatchDestructionEmptiesTheSetAndDestroysEachObject) {
  auto* first = new TestObject(m_session);
  auto* second = new TestObject(m_session);
  // The tags are copied before the batch call because the objects cannot be asked for them once
  // they are destroyed.
  const int32_t tags[] = {first->GetTag(), second->GetTag()};
  std::set<TaggedEntity*> objects{second, first};
  DestroyObjectsAndReleaseTags(m_session, objects);
  EXPECT_TRUE(objects.empty());
  for (int32_t tag : tags) EXPECT_EQ(Alive(tag), nullptr);
  std::set<TaggedEntity*> none;
  // An empty set has no result to check; the call only has to return.
  DestroyObjectsAndReleaseTags(m_session, none);
}

TEST_F(ObjectFiling, AReferenceIsFiledOncePerPairAndLeavesOnlyItsOwnPair) {
  // Addresses only: the map never dereferences them.
  auto* reference = reinterpret_cast<Reference*>(0x40);
  const auto first = m_session->AddToReferenceMap(7, nullptr, reference);
  const int32_t mark = m_session->CreateMark();
  // Filing the same pair again hands back the first result and leaves the journal alone. The mark
  // was set after the first filing, so that one does not count here.
  EXPECT_EQ(m_session->AddToReferenceMap(7, nullptr, reference), first);
  EXPECT_FALSE(SessionJournalled(m_session, mark));
  // The reference is the same but 8 was never paired with it, so the entry under 7 has to stay.
  m_session->RemoveFromReferenceMap(8, nullptr, reference);
  EXPECT_EQ(m_session->GetAllReferences().size(), 1u);
  m_session->RemoveFromReferenceMap(7, nullptr, reference);
  EXPECT_TRUE(m_session->GetAllReferences().empty());
  EXPECT_TRUE(SessionJournalled(m_session, mark));
}

using SessionValidity = SessionTest;

TEST_F(SessionValidity, AFreshSessionWithSeenBodiesIsValid) {
  const ZEMBody body(fx::Block());
  m_session->AddSeenBody(body);
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_TRUE(m_session->CheckValidity(objects, codes));
  EXPECT_TRUE(codes.empty());
  // The body is deleted only after the walk, since the session still lists it as seen while it is
  // being checked.
  LXUtils().EntityDelete(body.GetTag());
}

TEST_F(SessionValidity, ConnectorAxisDefaultReportsTheSessionOnceAndFindingsAreAppended) {
  // The setter refuses Default; a restored state can still carry it.
  EXPECT_EQ(m_session->SetConnectorAxisType(ZEM::ConnectorAxisTypeDefault), 1);
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  // The value goes in by way of a saved state: copy the session, alter the copy, restore from it.
  // The copy is released only after RestoreState has used it.
  auto* copy = static_cast<Interaction*>(m_session->RollbackCreateState());
  copy->TestSetConnectorAxisType(ZEM::ConnectorAxisTypeDefault);
  m_session->RestoreState(copy);
  copy->Release();
  EXPECT_FALSE(m_session->CheckValidity(objects, codes));
  ASSERT_EQ(codes.size(), 1u);
  // The two vectors run in step, so objects[0] is the entity that codes[0] is about.
  EXPECT_EQ(objects[0], m_session);
  EXPECT_EQ(codes[0], 2);

  std::vector<TaggedEntity*> given{m_session};
  std::vector<ZEM::InvalidityType> givenCodes{ZEM::InvalidityTypeNone};
  m_session->SetConnectorAxisType(ZEM::ConnectorAxisTypeInside);
  // The axis type is valid again, so this walk has nothing to add, yet the result is still false
  // because the caller's vector came in with an entry. That entry is kept, not cleared.
  EXPECT_FALSE(m_session->CheckValidity(given, givenCodes));
  EXPECT_EQ(given.size(), 1u);
}

TEST_F(SessionValidity, CheckItemsWithNoItemsClearsBothVectors) {
  // Both vectors start with a stale entry, so finding them empty shows that they were cleared,
  // unlike in CheckValidity, which keeps what it is given.
  std::vector<int32_t> tags{1};
  std::vector<ZEM::InvalidityType> codes{ZEM::InvalidityTypeNone};
  EXPECT_EQ(m_session->CheckItems({}, {}, tags, codes), 0u);
  EXPECT_TRUE(tags.empty());
  EXPECT_TRUE(codes.empty());
}

TEST_F(SessionValidity, TheReferenceAttributeDefinitionIsMadeOnceAndFoundByName) {
  const int32_t attDef = m_session->GetReferenceAttDefTag();
  ASSERT_NE(attDef, 0);
  // The kernel lookup by name must give the same tag as the session does. The second session below
  // then has to find that definition rather than make another.
  EXPECT_EQ(LXUtils().AttdefFind("OBN/ZEM_REF_DEV"), attDef);
  auto* other = new Interaction(m_session->GetVersion(), CreateTypeNew);
  EXPECT_EQ(other->GetReferenceAttDefTag(), attDef);
  other->Destroy();
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// Remembers the order in which objects of a batch are destroyed.
class OrderedObject : public TestObject {
 public:
  // Static so that the record outlives the objects. All instances share it, so a test has to clear
  // it before it starts.
  static inline std::vector<int32_t> s_destroyed;
  explicit OrderedObject(Interaction* session) : TestObject(session) {}
  // The tag can still be read here because the base part of the object is destroyed only after
  // this body has run.
  ~OrderedObject() override { s_destroyed.push_back(GetTag()); }
};

using BatchDestruction = SessionTest;

TEST_F(BatchDestruction, ASetOfObjectsIsDestroyedInTagOrderNotAddressOrder) {
  OrderedObject::s_destroyed.clear();
  // Freed blocks come back last-freed first, so the objects get falling addresses and the
  // set's address order runs against their tags.
  std::vector<void*> blocks;
  // The blocks have exactly the size of the objects made later, which lets the allocator hand the
  // same memory out again.
  for (int i = 0; i < 6; ++i) blocks.push_back(::operator new(sizeof(OrderedObject)));
  for (void* block : blocks) ::operator delete(block);
  std::set<TaggedEntity*> objects;
  std::vector<int32_t> tags;
  for (int i = 0; i < 6; ++i) {
    auto* object = new OrderedObject(m_session);
    objects.insert(object);
    tags.push_back(object->GetTag());
  }
  std::vector<int32_t> byAddress;
  for (TaggedEntity* object : objects) byAddress.push_back(object->GetTag());
  // If address order and tag order agree, the test could not tell which of them DestroyObjects
  // followed, so it is skipped rather than passed.
  if (byAddress == tags) GTEST_SKIP() << "the allocator handed out rising addresses";
  m_session->DestroyObjects(objects);
  EXPECT_TRUE(objects.empty());
  // The tags were gathered in order of creation, so this also relies on later objects getting
  // higher tags.
  EXPECT_EQ(OrderedObject::s_destroyed, tags);
}

}  // namespace
}  // namespace modeltest
