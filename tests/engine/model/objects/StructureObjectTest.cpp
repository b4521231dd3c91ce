/*
 * Builds small graphs of patterns, mirrors and references by hand and checks how structure objects
 * walk them, find the mirrors above them, unlink on destroy, swap members and roll back. Member
 * lists lead down a graph and parent lists lead up; Place fills both, while
 * AddStructureObjectParent adds just the upward link. References count the objects bound to them,
 * so GetObjectCount tells whether a member was let go. Each test destroys the structures it made.
 */
#include "PatternTestSupport.h"

namespace modeltest {
namespace {

class StructureObjects : public PatternSessionTest {};

TEST_F(StructureObjects, DefaultsAndReportedSetters) {
  auto* pattern = new TestPattern(m_session);
  EXPECT_EQ(pattern->GetStructureObjectBehaviour(),
            std::make_pair(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1));
  EXPECT_EQ(pattern->GetMemberObjectType(), 0);

  // The value set next equals the one read above, so a journal entry after this mark can come only
  // from the setter reporting a call that changes nothing.
  const int32_t mark = m_session->CreateMark();
  pattern->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);
  EXPECT_TRUE(Journalled(pattern, mark)) << "an unchanged behaviour is still reported";

  auto* parent = new TestPattern(m_session);
  // The parent list keeps nulls and duplicates as given, and one removal takes out each equal
  // entry: {parent, null, parent} becomes {null}.
  pattern->AddStructureObjectParent(parent);
  pattern->AddStructureObjectParent(nullptr);
  pattern->AddStructureObjectParent(parent);
  EXPECT_EQ(pattern->GetStructureObjectParents(),
            (std::vector<StructureObject*>{parent, nullptr, parent}));
  pattern->RemoveStructureObjectParent(parent);
  EXPECT_EQ(pattern->GetStructureObjectParents(), std::vector<StructureObject*>{nullptr});
  pattern->Destroy();
  parent->Destroy();
}

TEST_F(StructureObjects, WalksGoDepthFirstInListOrder) {
  auto* child = new TestPattern(m_session);
  child->Place({{R(2)}, {R(3)}});
  auto* empty = new TestPattern(m_session);
  empty->Place({{nullptr}});
  auto* top = new TestPattern(m_session);
  top->Place({{empty, R(0), nullptr}, {child, R(1)}});

  // Depth-first order: empty gives its null, then come R(0) and top's own null, then child's R(2)
  // and R(3) before R(1).
  std::vector<Reference*> out;
  top->CollectReferences(out, true);
  EXPECT_EQ(out, Refs({-1, 0, -1, 2, 3, 1}));
  out.clear();
  top->CollectReferences(out, false);
  EXPECT_EQ(out, Refs({0, 2, 3, 1}));
  EXPECT_EQ(top->CountReferences(), 4);
  EXPECT_EQ(top->GetFirstReference(), m_refs[0]);
  EXPECT_EQ(child->GetFirstReference(), m_refs[2]);
  EXPECT_EQ(empty->GetFirstReference(), nullptr);
  EXPECT_EQ(empty->CountReferences(), 0);
  EXPECT_TRUE(top->HasMissingMember());
  EXPECT_FALSE(child->HasMissingMember());

  // The list still holds the four references of the walk above; getting four again, not eight,
  // shows that this call does not append.
  top->GetAllLeafReferences(out, false);
  EXPECT_EQ(out, Refs({0, 2, 3, 1}));
  std::vector<Object*> children;
  // This goes one level down: child and empty are listed themselves rather than their leaves, and
  // the null stays in even though the flag is false.
  top->GetAllChildObjects(children, false);
  EXPECT_EQ(children, (std::vector<Object*>{child, R(1), empty, R(0), nullptr}))
      << "last occurrence first, each in its own order";

  std::deque<Reference*> leaves;
  StructureObject::VisitedSet visited;
  top->CollectLeafReferencesAndStructures(leaves, visited);
  EXPECT_EQ(std::vector<Reference*>(leaves.begin(), leaves.end()), Refs({0, 2, 3, 1}));
  EXPECT_EQ(visited.size(), 2u);

  StructureObject::StructureSet covering{child, empty};
  EXPECT_TRUE(top->IsCoveredBy({top}));
  EXPECT_FALSE(top->IsCoveredBy(covering)) << "its references are not in the set";
  EXPECT_TRUE(child->HasOccurrenceContainingAllChildObjectsOf(empty) == false);
  auto* holder = new TestPattern(m_session);
  // The two references of child come from different occurrences but must meet in one occurrence of
  // holder. The second has both, and its extra R(5) does no harm.
  holder->Place({{R(4)}, {R(2), R(3), R(5)}});
  EXPECT_TRUE(holder->HasOccurrenceContainingAllChildObjectsOf(child));
  EXPECT_FALSE(child->HasOccurrenceContainingAllChildObjectsOf(holder));
  for (TestPattern* p : {top, holder, child, empty}) p->Destroy();
}

TEST_F(StructureObjects, AStructureThatReachesItselfEndsEveryWalk) {
  auto* a = new TestPattern(m_session);
  auto* b = new TestPattern(m_session);
  a->Place({{b, R(0)}});
  b->Place({{a}, {R(1)}});
  a->AddStructureObjectParent(b);  // as a snapshot could make it
  std::vector<Reference*> out;
  // From a the walk enters b, skips the way back to a, takes R(1) and returns for R(0), hence 1
  // before 0. Without a record of visited structures it would not end.
  a->CollectReferences(out, false);
  EXPECT_EQ(out, Refs({1, 0}));
  a->GetAllLeafReferences(out, false);
  EXPECT_EQ(out, Refs({1, 0}));
  EXPECT_EQ(b->GetFirstReference(), m_refs[0]);
  std::vector<StructureObject*> mirrors;
  // The parent links form a ring with no top, so the upward walk has to stop by itself too.
  a->GetTopLevelMirrorParents(mirrors);
  EXPECT_TRUE(mirrors.empty());
  std::deque<Reference*> leaves;
  StructureObject::VisitedSet visited;
  a->CollectLeafReferencesAndStructures(leaves, visited);
  EXPECT_EQ(visited.size(), 2u);
  a->Destroy();
  EXPECT_EQ(b->GetStructureMembers(), (Lists{{nullptr}, {R(1)}}));
  EXPECT_TRUE(b->GetStructureObjectParents().empty());
  b->Destroy();
}

TEST_F(StructureObjects, TopLevelMirrorsAreFoundAlongEveryRoute) {
  auto* mirror = new Filed<Mirror>(m_session);
  auto* middle = new TestPattern(m_session);
  auto* other = new TestPattern(m_session);
  auto* leaf = new TestPattern(m_session);
  leaf->AddStructureObjectParent(middle);
  leaf->AddStructureObjectParent(other);
  leaf->AddStructureObjectParent(nullptr);
  middle->AddStructureObjectParent(mirror);
  other->AddStructureObjectParent(mirror);
  auto* top = new TestPattern(m_session);
  leaf->AddStructureObjectParent(top);
  // The list starts with top in it to show that results are added behind. leaf reaches mirror
  // through middle and through other; its null parent is passed over.
  std::vector<StructureObject*> out{top};
  leaf->GetTopLevelMirrorParents(out);
  EXPECT_EQ(out, (std::vector<StructureObject*>{top, mirror, mirror}))
      << "appended, twice for two routes, nothing for a top that is no mirror";
  for (StructureObject* s : std::vector<StructureObject*>{leaf, middle, other, top, mirror})
    s->Destroy();
}

TEST_F(StructureObjects, DestroyLeavesNoMemberOrParentPointingAtIt) {
  auto* grand = new TestPattern(m_session, ZEM::ObjectTypeRectangularPattern);
  auto* parent = new TestPattern(m_session);
  auto* user = new TestPattern(m_session, ZEM::ObjectTypeUserDefinedPattern);
  auto* circular = new TestPattern(m_session);
  user->Place({{R(0)}, {R(1)}});
  circular->Place({{R(2)}, {R(3)}});
  parent->Place({{user}, {circular}});
  // parent sits in two occurrences at different places, so its destruction has to empty both slots
  // rather than the first one found.
  grand->Place({{parent, R(4)}, {R(5), parent}});
  ASSERT_EQ(user->GetStructureObjectParents(), std::vector<StructureObject*>{parent});

  // Kept now because grand cannot be asked for its tag once it is destroyed.
  const int32_t grandTag = grand->GetTag();
  // A parent that itself has a parent, holding a user-defined child too.
  parent->Destroy();
  EXPECT_EQ(grand->GetStructureMembers(), (Lists{{nullptr, R(4)}, {R(5), nullptr}}))
      << "the slots stay, emptied, at the places it held";
  EXPECT_TRUE(user->GetStructureObjectParents().empty());
  EXPECT_TRUE(circular->GetStructureObjectParents().empty());

  user->Destroy();
  EXPECT_EQ(m_refs[0]->GetObjectCount(), 0) << "references are unbound";
  EXPECT_EQ(m_refs[4]->GetObjectCount(), 1);
  grand->Destroy();
  EXPECT_EQ(m_refs[4]->GetObjectCount(), 0);
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(grandTag), nullptr);
  circular->Destroy();
}

TEST_F(StructureObjects, ReplacingMembersWithStructures) {
  auto* pattern = new TestPattern(m_session);
  auto* mirror = new Filed<Mirror>(m_session);
  auto* other = new TestPattern(m_session);
  pattern->Place({{R(0), mirror, R(1)}, {R(2), R(3), nullptr}});
  auto* first = new TestPattern(m_session);
  auto* second = new TestPattern(m_session);

  struct Row {
    const char* what;
    std::vector<int> positions;
    std::vector<StructureObject*> members;
  };
  const Lists before = pattern->GetStructureMembers();
  const std::vector<Row> refused = {
      {"one new member for two lists", {0}, {first}},
      {"a null new member", {0}, {first, nullptr}},
      {"a position outside one list", {0, 3}, {first, second}},
      {"a negative position", {-1}, {first, second}},
      {"a position twice", {2, 2}, {first, second}},
  };
  for (const Row& row : refused) {
    SCOPED_TRACE(row.what);
    std::vector<int> positions = row.positions;
    EXPECT_FALSE(pattern->ReplaceMembersWithStructureObjects(positions, row.members));
    EXPECT_EQ(pattern->GetStructureMembers(), before);
    EXPECT_TRUE(first->GetStructureObjectParents().empty());
  }
  {
    // Position 0 of the first list is a reference and could go, but position 1 is a pattern. R(4)
    // has to stay bound, so no entry may be released before all are checked.
    auto* holder = new TestPattern(m_session);
    holder->Place({{R(4), other}, {R(5), nullptr}});
    std::vector<int> positions{1, 0};
    EXPECT_FALSE(holder->ReplaceMembersWithStructureObjects(positions, {first, second}))
        << "a pattern entry is neither a reference nor a mirror";
    EXPECT_EQ(holder->GetStructureMembers(), (Lists{{R(4), other}, {R(5), nullptr}}))
        << "checked before the first list changes";
    EXPECT_EQ(m_refs[4]->GetObjectCount(), 1);
    // Also takes holder out of other's parents, on which the count of two further down depends.
    holder->Destroy();
  }

  // Places 1 and 2 hold mirror and R(1) in the first list, R(3) and null in the second, so a
  // mirror or an empty place may be replaced too. One structure stands in for the two entries.
  std::vector<int> positions{2, 1};
  ASSERT_TRUE(pattern->ReplaceMembersWithStructureObjects(positions, {first, second}));
  EXPECT_EQ(positions, (std::vector<int>{1, 2})) << "sorted in place";
  EXPECT_EQ(pattern->GetStructureMembers(), (Lists{{R(0), first}, {R(2), second}}));
  EXPECT_EQ(m_refs[1]->GetObjectCount(), 0);
  EXPECT_EQ(m_refs[3]->GetObjectCount(), 0);
  EXPECT_EQ(m_refs[0]->GetObjectCount(), 1);
  EXPECT_EQ(first->GetStructureObjectParents(), std::vector<StructureObject*>{pattern});

  // With no positions nothing is removed and the new member goes to the end of each list. other
  // goes into both, so it gets pattern as a parent twice.
  std::vector<int> none;
  ASSERT_TRUE(pattern->ReplaceMembersWithStructureObjects(none, {other, other}));
  EXPECT_EQ(pattern->GetStructureMembers(), (Lists{{R(0), first, other}, {R(2), second, other}}));
  EXPECT_EQ(other->GetStructureObjectParents().size(), 2u);
  for (StructureObject* s : std::vector<StructureObject*>{pattern, mirror, other, first, second})
    s->Destroy();
}

TEST_F(StructureObjects, RollbackRestoresTheStructureAndDropsStaleCaches) {
  auto* parent = new TestPattern(m_session);
  auto* pattern = new TestPattern(m_session);
  pattern->Place({{R(0), R(1)}, {R(2), R(3)}});
  bool complete = false;
  ASSERT_TRUE(pattern->GetOccurrenceCompleteness(0, complete));
  ASSERT_TRUE(complete);

  const int32_t mark = m_session->CreateMark();
  pattern->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 2);
  pattern->AddStructureObjectParent(parent);
  ASSERT_TRUE(pattern->SetPatternFaceType(1, 0));
  // RemoveReference takes the entry out and leaves a shorter list, whereas destroying a member
  // structure leaves a null slot.
  pattern->RemoveReference(m_refs[2]);
  pattern->RemoveReference(m_refs[3]);
  EXPECT_EQ(pattern->GetStructureMembers(), (Lists{{R(0), R(1)}, {}}));
  // The first list is as before, yet the answer for 0 turns false once the second is empty, so a
  // change to one occurrence must also drop answers cached for another.
  ASSERT_TRUE(pattern->GetOccurrenceCompleteness(0, complete));
  EXPECT_FALSE(complete);
  EXPECT_EQ(pattern->FindOccurrenceFromTag(m_refs[2]->GetEntityTag(), nullptr, true), -1);

  // The queries above may have cached false and -1 for the changed members, and those must not
  // survive the roll.
  m_session->RollToMark(mark);
  EXPECT_EQ(pattern->GetStructureMembers(), (Lists{{R(0), R(1)}, {R(2), R(3)}}));
  EXPECT_TRUE(pattern->GetStructureObjectParents().empty());
  EXPECT_EQ(pattern->GetStructureObjectBehaviour(),
            std::make_pair(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1));
  EXPECT_EQ(pattern->GetPatternFaceType(0), 2);
  EXPECT_EQ(m_refs[2]->GetObjectCount(), 1) << "the binding comes back with the entry";
  ASSERT_TRUE(pattern->GetOccurrenceCompleteness(0, complete));
  EXPECT_TRUE(complete) << "the cached answer went with the rollback";
  int position = -1;
  EXPECT_EQ(pattern->FindOccurrenceFromTag(m_refs[3]->GetEntityTag(), &position, true), 1);
  EXPECT_EQ(position, 1);
  pattern->Destroy();
  parent->Destroy();
}

}  // namespace
}  // namespace modeltest
