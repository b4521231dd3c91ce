/*
 * Tests patterns built from a fixture's face references and child patterns, with many expected
 * results held in tables of rows. Place fills a pattern's occurrences; the tests then read them
 * through lookups by tag or index and through completeness, validity and face-collecting queries.
 * Behaviour settings and ignored face positions steer those answers, and a parent's behaviour can
 * override a child's. Removing, clearing or destroying members has to keep the slots, the tag
 * lookup, the cached completeness and the bindings on references and children in step. The last
 * test reads a flag from snapshot XML and needs no pattern.
 */
#include "PatternTestSupport.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

constexpr auto kAllRigid = ZEM::StructureObjectBehaviourTypeAllRigid;
constexpr auto kLeafShape = ZEM::StructureObjectBehaviourTypeChangeLeafShape;
constexpr auto kSpacing = ZEM::StructureObjectBehaviourTypeChangeSpacing;
constexpr auto kFixed = ZEM::FacePatternSpacingBehaviourTypeFixed;
constexpr auto kIfPossible = ZEM::FacePatternSpacingBehaviourTypeFixedIfPossible;
constexpr auto kChange = ZEM::FacePatternSpacingBehaviourTypeChange;

class Patterns : public PatternSessionTest {};

TEST_F(Patterns, RigidityAndSpacingFollowTheBehaviourOfParentOrSelf) {
  struct Row {
    const char* what;
    bool ofPatterns;  // the pattern holds child patterns
    std::pair<ZEM::StructureObjectBehaviourType, int> own;
    bool hasParent;
    // Set on the parent object even in rows without a parent, where that object is never linked to
    // the pattern and so must not influence it.
    std::pair<ZEM::StructureObjectBehaviourType, int> parent;
    bool rigid;
    ZEM::FacePatternSpacingBehaviourType spacing, spacingAskedByParent;
    bool fullyRigid;
  };
  // A parent's behaviour wins over the child's own: an all-rigid child under a leaf-shape parent
  // is not rigid. The level tells which tier's spacing changes: level 1 on a parent lets the
  // spacing inside its children change, level 2 lets the parent's own change and leaves its
  // children fixed. Level 3 on a pattern of patterns behaves like neither rigid case. An all-rigid
  // pattern of faces standing alone is rigid but not fully rigid; that takes an all-rigid pattern
  // of patterns, or being a child of one.
  const std::vector<Row> rows = {
      {"faces, all rigid", false, {kAllRigid, -1}, false, {}, true, kIfPossible, kIfPossible,
       false},
      {"faces, leaf shape", false, {kLeafShape, -1}, false, {}, false, kFixed, kFixed, false},
      {"faces, spacing 1", false, {kSpacing, 1}, false, {}, true, kIfPossible, kIfPossible, false},
      {"child, parent spacing 1", false, {kLeafShape, -1}, true, {kSpacing, 1}, true, kChange,
       kChange, false},
      {"child, parent spacing 2", false, {kLeafShape, -1}, true, {kSpacing, 2}, true, kFixed,
       kFixed, false},
      {"child, parent leaf shape", false, {kAllRigid, -1}, true, {kLeafShape, -1}, false, kFixed,
       kFixed, false},
      {"child, parent all rigid", false, {kLeafShape, -1}, true, {kAllRigid, -1}, true, kFixed,
       kFixed, true},
      {"patterns, spacing 2", true, {kSpacing, 2}, false, {}, true, kChange, kChange, false},
      {"patterns, spacing 1", true, {kSpacing, 1}, false, {}, false, kFixed, kFixed, false},
      {"patterns, all rigid", true, {kAllRigid, -1}, false, {}, true, kFixed, kFixed, true},
      {"patterns, spacing 3", true, {kSpacing, 3}, false, {}, false, kFixed, kFixed, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto* pattern = new TestPattern(m_session);
    auto* child = new TestPattern(m_session);
    auto* parent = new TestPattern(m_session);
    if (row.ofPatterns)
      pattern->Place({{child}});
    else
      pattern->Place({{R(0)}, {R(1)}});
    pattern->SetStructureObjectBehaviourType(row.own.first, row.own.second);
    parent->SetStructureObjectBehaviourType(row.parent.first, row.parent.second);
    if (row.hasParent) parent->Place({{pattern}});
    EXPECT_EQ(pattern->GetRigidOccurrences(), row.rigid);
    EXPECT_EQ(pattern->GetSpacingBehaviour(nullptr), row.spacing);
    // Naming the asking parent gives the same answer as null in these rows, also where that parent
    // does not hold the pattern.
    EXPECT_EQ(pattern->GetSpacingBehaviour(parent), row.spacingAskedByParent);
    EXPECT_EQ(Pattern::IsFullyRigid(pattern), row.fullyRigid);
    parent->Destroy();
    pattern->Destroy();
    child->Destroy();
  }
}

TEST_F(Patterns, FaceTypes) {
  auto* pattern = new TestPattern(m_session);
  pattern->Place({{R(0), R(1)}, {R(2), R(3)}});
  EXPECT_FALSE(pattern->HasPatternFacesToIgnore());
  // The first argument is the position and the second the type: 2 and -1 are refused as types,
  // while 1 marks the position as ignored.
  EXPECT_FALSE(pattern->SetPatternFaceType(1, 2));
  EXPECT_FALSE(pattern->SetPatternFaceType(1, -1));
  // A position past both occurrences reads as type 0.
  EXPECT_EQ(pattern->GetPatternFaceType(2), 0);

  // The mark is taken before the setter so that the journal check covers just this call.
  const int32_t mark = m_session->CreateMark();
  EXPECT_TRUE(pattern->SetPatternFaceType(2, 1));
  EXPECT_TRUE(Journalled(pattern, mark)) << "an unchanged type is still reported";
  EXPECT_TRUE(pattern->SetPatternFaceType(1, 1));
  EXPECT_TRUE(pattern->HasPatternFacesToIgnore());
  EXPECT_EQ(pattern->GetPatternFaceType(1), 1);
  pattern->SetMemberObjectType(1);
  EXPECT_EQ(pattern->GetPatternFaceType(1), 0) << "only a pattern of faces has face types";
  // The type stored for position 1 survives the switch to patterns and back, since the lookups
  // below still skip that position.
  pattern->SetMemberObjectType(0);

  // An ignored position hides its faces from lookups and from missing-occurrence tests.
  EXPECT_EQ(pattern->FindOccurrenceFromTag(Tag(3), nullptr, false), -1);
  int position = -1;
  // The last argument admits ignored positions, so Tag(3) is now found at occurrence 1, position
  // 1.
  EXPECT_EQ(pattern->FindOccurrenceFromTag(Tag(3), &position, true), 1);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(pattern->FindOccurrenceFromTag(Tag(4), nullptr, true), -1) << "not in the pattern";
  // Leaves occurrence 1 as a null and R(3), which sits in the ignored position and does not count.
  // Indices out of range, such as 2 and -1, are reported missing as well.
  pattern->RemoveReference(m_refs[2]);
  EXPECT_TRUE(pattern->IsOccurrenceMissing(1)) << "only an ignored face is left";
  EXPECT_FALSE(pattern->IsOccurrenceMissing(0));
  EXPECT_TRUE(pattern->IsOccurrenceMissing(2));
  EXPECT_TRUE(pattern->IsOccurrenceMissing(-1));
  pattern->Destroy();
}

TEST_F(Patterns, RemovedReferencesLeaveTheirSlotsAndEmptyTheLastOccurrence) {
  auto* pattern = new TestPattern(m_session);
  // R(2) and R(5) each stand in two occurrences, so that a removal can be seen to take one entry
  // and leave the other.
  pattern->Place({{R(0), R(1)}, {R(2), R(3)}, {R(4), R(5)}, {R(2), R(5)}});
  int position = -1;
  EXPECT_EQ(pattern->FindOccurrenceFromTag(Tag(2), &position, true), 3)
      << "a reference held twice keeps its last place";
  EXPECT_EQ(position, 0);

  // Removal scans from the front and nulls the slot rather than erasing it, so R(3) keeps position
  // 1. The copy of R(2) in occurrence 3 stays, and the lookup still answers 3.
  pattern->RemoveReference(m_refs[2]);
  EXPECT_EQ(pattern->GetStructureMembers()[1], (std::vector<Object*>{nullptr, R(3)}))
      << "only the first place goes";
  EXPECT_EQ(m_refs[2]->GetObjectCount(), 1) << "unbound once, for the one entry taken";
  EXPECT_EQ(pattern->FindOccurrenceFromTag(Tag(2), nullptr, true), 3);

  // The reference's own destruction takes it out of the pattern.
  m_refs[3]->Destroy();
  // Keeps the loop at the end from touching the destroyed reference.
  m_refs[3] = nullptr;
  // Losing R(3) leaves occurrence 1 without a face, so its list shrinks to nothing, but the
  // occurrence itself stays and later indices do not shift.
  EXPECT_EQ(pattern->GetOccurrenceCount(), 4);
  EXPECT_TRUE(pattern->GetStructureMembers()[1].empty());
  EXPECT_TRUE(pattern->IsOccurrenceMissing(1));

  // With four occurrences the last valid index is 3; clearing index 4 is refused.
  EXPECT_FALSE(pattern->ClearOccurrence(4));
  EXPECT_TRUE(pattern->ClearOccurrence(2));
  // Clearing releases the bindings too, not just the slots: R(4) stood in this occurrence alone,
  // so its count drops to 0.
  EXPECT_EQ(m_refs[4]->GetObjectCount(), 0);
  EXPECT_EQ(pattern->FindOccurrenceFromTag(Tag(4), nullptr, true), -1);

  // Adding does not create occurrences, so index 4 is refused, while the cleared occurrence 2
  // still exists and takes the entry. The tag lookup knows the new entry at once.
  EXPECT_FALSE(pattern->AddObjectToOccurrence(4, R(4)));
  EXPECT_TRUE(pattern->AddObjectToOccurrence(2, R(4)));
  EXPECT_EQ(pattern->FindOccurrenceFromTag(Tag(4), nullptr, true), 2);
  EXPECT_EQ(m_refs[4]->GetObjectCount(), 0) << "a snapshot entry is bound by its reader";
  // Does the reader's part by hand, so that the pattern's destruction has a binding to release for
  // this entry and the counts below end at 0.
  m_refs[4]->AddObject(pattern);
  pattern->Destroy();
  for (Reference* reference : m_refs) {
    if (reference != nullptr) {
      EXPECT_EQ(reference->GetObjectCount(), 0);
    }
  }
}

TEST_F(Patterns, ClearingAnOccurrenceOfPatternsLetsTheChildGo) {
  auto* child = new TestPattern(m_session);
  auto* other = new TestPattern(m_session);
  auto* pattern = new TestPattern(m_session);
  pattern->Place({{child}, {other}});
  // Clearing must also undo the link from child to parent; the child is then destroyed while the
  // pattern still lives.
  ASSERT_TRUE(pattern->ClearOccurrence(0));
  EXPECT_TRUE(child->GetStructureObjectParents().empty());
  child->Destroy();
  // Destroying a pattern releases its children but does not destroy them, so other can still be
  // asked for its parents and needs its own Destroy.
  pattern->Destroy();
  EXPECT_TRUE(other->GetStructureObjectParents().empty());
  other->Destroy();
}

TEST_F(Patterns, CompletenessIsCachedUntilThePatternChanges) {
  struct Row {
    const char* what;
    Lists occurrences;
    // Indexed by mode. The rows agree with these readings: mode 0, no occurrence is empty or has a
    // hole; mode 1, the first occurrence is whole; mode 2, the first occurrence has some face;
    // mode 3, each occurrence has some face. Without occurrences modes 0 and 3 hold trivially,
    // while 1 and 2 fail for want of a first occurrence.
    bool modes[4];
  };
  const std::vector<Row> rows = {
      {"no occurrences", {}, {true, false, false, true}},
      {"all whole", {{R(0), R(1)}, {R(2), R(3)}}, {true, true, true, true}},
      {"a later hole", {{R(0), R(1)}, {R(2), nullptr}}, {false, true, true, true}},
      {"a holed seed", {{R(0), nullptr}, {R(2), R(3)}}, {false, false, true, true}},
      {"an empty seed", {{}, {R(2), R(3)}}, {false, false, false, false}},
      {"a dead occurrence", {{R(0), R(1)}, {nullptr, nullptr}}, {false, true, true, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto* pattern = new TestPattern(m_session);
    pattern->Place(row.occurrences);
    for (int mode = 0; mode < 4; ++mode) {
      // Starts as the opposite of the expected answer, so a call that leaves it unwritten fails
      // the check.
      bool complete = !row.modes[mode];
      EXPECT_TRUE(pattern->GetOccurrenceCompleteness(mode, complete));
      EXPECT_EQ(complete, row.modes[mode]) << "mode " << mode;
    }
    bool complete = false;
    // An unknown mode is told by the return value alone: the flag is still written, and as true.
    EXPECT_FALSE(pattern->GetOccurrenceCompleteness(7, complete));
    EXPECT_TRUE(complete);
    pattern->Destroy();
  }

  auto* pattern = new TestPattern(m_session);
  pattern->Place({{R(0), R(1)}, {R(2), R(3)}, {R(4), nullptr}});
  bool complete = true;
  // This first query fills the cache with false; the queries that follow would repeat it if Place
  // or RemoveReference did not drop the cached answer.
  pattern->GetOccurrenceCompleteness(0, complete);
  EXPECT_FALSE(complete);
  pattern->Place({{R(0), R(1)}, {R(2), R(3)}, {R(4), R(5)}});
  pattern->GetOccurrenceCompleteness(0, complete);
  EXPECT_TRUE(complete) << "worked out again after a setter";
  pattern->RemoveReference(m_refs[5]);
  pattern->GetOccurrenceCompleteness(0, complete);
  EXPECT_FALSE(complete) << "and after a removal";
  pattern->Destroy();
}

TEST_F(Patterns, ADestroyedChildEmptiesItsSlotAndTheParentsCaches) {
  auto* child = new TestPattern(m_session);
  auto* pattern = new TestPattern(m_session);
  pattern->Place({{child}, {R(0)}});
  bool complete = false;
  // Caches a true answer before the child goes, so that a stale cache would show up in the second
  // query.
  pattern->GetOccurrenceCompleteness(0, complete);
  ASSERT_TRUE(complete);
  child->Destroy();
  // The slot stays as a null, so R(0) keeps occurrence index 1.
  EXPECT_EQ(pattern->GetStructureMembers(), (Lists{{nullptr}, {R(0)}}));
  pattern->GetOccurrenceCompleteness(0, complete);
  EXPECT_FALSE(complete);
  pattern->Destroy();
}

class PatternLookups : public PatternSessionTest {};

TEST_F(PatternLookups, OccurrencesAndFacesByTagAndPosition) {
  auto* pattern = new TestPattern(m_session);
  pattern->Place({{R(0), R(1)}, {R(2), R(3)}, {R(4)}, {R(2), R(5)}});
  std::vector<Object*> out{R(0)};
  // A failed call empties the output, which is why it holds R(0) beforehand, here and for the
  // index past the end.
  EXPECT_FALSE(pattern->GetOccurrence(-1, out, false));
  EXPECT_TRUE(out.empty());
  out = {R(0)};
  EXPECT_FALSE(pattern->GetOccurrence(4, out, false));
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(pattern->SetPatternFaceType(1, 1));
  EXPECT_TRUE(pattern->GetOccurrence(1, out, false));
  EXPECT_EQ(out, (std::vector<Object*>{R(2), R(3)}));
  // With the last argument true an ignored position becomes a null rather than being dropped, so
  // the remaining entries keep their positions.
  EXPECT_TRUE(pattern->GetOccurrence(1, out, true));
  EXPECT_EQ(out, (std::vector<Object*>{R(2), nullptr}));

  // The 7s are neither valid results nor the -1 of a failure, so both outputs must have been
  // written.
  int occurrence = 7, position = 7;
  EXPECT_TRUE(pattern->GetOccurrenceIndex(Tag(2), occurrence, &position, nullptr));
  EXPECT_EQ(occurrence, 1) << "the scan stops at the first place, the map keeps the last";
  EXPECT_EQ(pattern->FindOccurrenceFromTag(Tag(2), nullptr, false), 3);
  EXPECT_FALSE(pattern->GetOccurrenceIndex(Tag(3), occurrence, &position, nullptr))
      << "ignored positions are skipped";
  EXPECT_EQ(occurrence, -1);

  struct Row {
    int tag, occurrence;
    int32_t image;
  };
  // The image is the face at the same position in the target occurrence: Tag(0) is at position 0,
  // which in occurrence 1 holds Tag(2). It works in both directions, as occurrence 0 answers for
  // Tag(2) and Tag(4). A target out of range gives 0.
  const std::vector<Row> rows = {
      {0, 1, Tag(2)},  {2, 0, Tag(0)}, {0, 4, 0}, {0, -1, 0},
      {1, 0, 0},       // an ignored position
      {5, 2, 0},       // a position past a shorter occurrence
      {4, 0, Tag(0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "face " << row.tag << " in " << row.occurrence);
    EXPECT_EQ(pattern->GetCorrespondingFaceInOccurrence(Tag(row.tag), row.occurrence), row.image);
  }
  // The 9 must vanish: the list is replaced, not appended to.
  std::vector<int> used{9};
  pattern->GetUsedOccurrenceIndices(used);
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(pattern->GetBody(m_session->GetVersion()).GetTag(),
            m_session->EntityGetParentBody(Tag(0)).GetTag());
  pattern->Destroy();

  auto* empty = new TestPattern(m_session);
  // Without a single face there is nothing to take a body from, and the result is an invalid
  // entity.
  empty->Place({{nullptr}, {nullptr, nullptr}});
  EXPECT_FALSE(empty->GetBody(m_session->GetVersion()).IsValid());
  empty->Destroy();
}

TEST_F(PatternLookups, PatternsOfPatternsAnswerThroughTheirChildren) {
  auto* first = new TestPattern(m_session);
  auto* second = new TestPattern(m_session);
  first->Place({{R(0)}, {R(1)}});
  second->Place({{R(2)}, {R(3)}});
  auto* parent = new TestPattern(m_session, ZEM::ObjectTypeRectangularPattern);
  // The leading null makes the child's index differ from its rank: first is at occurrence 1,
  // second at 2, and the search for a first child has to step over the empty slot.
  parent->Place({{nullptr}, {first}, {second}});
  EXPECT_EQ(parent->GetFirstChildPattern(), first);
  EXPECT_EQ(first->GetFirstChildPattern(), nullptr) << "a pattern of faces has no children";

  int occurrence = -1, position = -1, outer = -1;
  // A face inside a child needs the outer index to be told apart, so without a place for it the
  // lookup fails. With it, Tag(3) is occurrence 1, position 0 of second, which is the parent's
  // occurrence 2.
  EXPECT_FALSE(parent->GetOccurrenceIndex(Tag(3), occurrence, &position, nullptr));
  EXPECT_TRUE(parent->GetOccurrenceIndex(Tag(3), occurrence, &position, &outer));
  EXPECT_EQ(std::make_tuple(occurrence, position, outer), std::make_tuple(1, 0, 2));

  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_TRUE(parent->CheckStructureValidity(objects, codes));
  // Three misfits for the parent: odd is of another kind and has no occurrences, shorter has one
  // occurrence where its siblings have two, and stranger is no pattern at all. Their codes come in
  // the order they were added.
  auto* odd = new TestPattern(m_session, ZEM::ObjectTypeUserDefinedPattern);
  auto* shorter = new TestPattern(m_session);
  shorter->Place({{R(4)}});
  auto* stranger = new TestObject(m_session);
  ASSERT_TRUE(parent->AddObjectToOccurrence(2, odd));
  ASSERT_TRUE(parent->AddObjectToOccurrence(2, shorter));
  ASSERT_TRUE(parent->AddObjectToOccurrence(2, stranger));
  EXPECT_FALSE(parent->CheckStructureValidity(objects, codes));
  EXPECT_EQ(codes, (std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeInvalidObject,
                                                     ZEM::InvalidityTypeInvalidObject,
                                                     ZEM::InvalidityTypeUnknownReference}));
  // Each entry names the pattern that was checked, not the misfit, and runs parallel to the codes.
  EXPECT_EQ(objects, std::vector<TaggedEntity*>(3, parent));

  // Emptied so that the expected codes are those of the second check alone.
  objects.clear();
  codes.clear();
  ASSERT_TRUE(first->AddObjectToOccurrence(1, stranger));
  EXPECT_FALSE(first->CheckStructureValidity(objects, codes));
  EXPECT_EQ(codes, std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeUnknownReference});
  // Takes stranger out of both patterns that were given it before anything is destroyed; the
  // parent then goes ahead of its children.
  first->ClearOccurrence(1);
  parent->ClearOccurrence(2);
  for (TaggedEntity* object : std::vector<TaggedEntity*>{parent, first, second, odd, shorter,
                                                          stranger})
    object->Destroy();
}

TEST_F(PatternLookups, PatternedFacesOfAFaceAndOfTheChildrenOfAPatternOfPatterns) {
  auto* faces = new TestPattern(m_session);
  faces->Place({{R(0), R(1)}, {nullptr, nullptr}, {R(2), nullptr}, {R(3)}});
  std::vector<Reference*> out;
  int position = 9;
  EXPECT_TRUE(faces->GetPatternedFaces(Tag(0), position, out, false));
  EXPECT_EQ(position, 0);
  // Without nulls the result closes up: R(0), R(2) and R(3) from occurrences 0, 2 and 3, so an
  // index in it is not an occurrence index.
  EXPECT_EQ(out, Refs({0, 2, 3}));
  EXPECT_TRUE(faces->GetPatternedFaces(Tag(1), position, out, true));
  EXPECT_EQ(position, 1);
  // A missing occurrence keeps its null, a null entry too, a short occurrence gives nothing.
  EXPECT_EQ(out, Refs({1, -1, -1}));
  EXPECT_FALSE(faces->GetPatternedFaces(Tag(5), position, out, false));
  EXPECT_EQ(position, -1);
  ASSERT_TRUE(faces->SetPatternFaceType(1, 1));
  EXPECT_FALSE(faces->GetPatternedFaces(Tag(1), position, out, false)) << "an ignored position";
  EXPECT_EQ(position, -1);
  EXPECT_FALSE(faces->ExpandPatternedFacesFromChildren(0, out, false)) << "faces, no children";

  auto* first = new TestPattern(m_session);
  auto* second = new TestPattern(m_session);
  first->Place({{R(0)}, {R(1)}});
  // A null last entry would make a test pattern one of patterns.
  second->Place({{R(2)}, {nullptr}, {R(4)}});
  auto* parent = new TestPattern(m_session, ZEM::ObjectTypeRectangularPattern);
  parent->Place({{first}, {second}, {nullptr}});
  // Tag(1) is occurrence 1, position 0 of first. The same place in second is null, and the
  // parent's occurrence without a child adds the last null.
  EXPECT_TRUE(parent->GetPatternedFaces(Tag(1), position, out, true));
  EXPECT_EQ(position, 0);
  EXPECT_EQ(out, Refs({1, -1, -1})) << "the image in every child's second occurrence";
  // A refused position leaves the output as it was, so the marker R(5) survives; the next,
  // successful call replaces it.
  out = Refs({5});
  EXPECT_FALSE(parent->ExpandPatternedFacesFromChildren(-1, out, false));
  EXPECT_EQ(out, Refs({5}));
  EXPECT_TRUE(parent->ExpandPatternedFacesFromChildren(0, out, false));
  EXPECT_EQ(out, Refs({0, 1, 2, 4}));
  // The parent occurrence without a child is padded with the first child's count.
  EXPECT_TRUE(parent->ExpandPatternedFacesFromChildren(0, out, true));
  // Traced by parent occurrence: first gives 0 and 1, second gives 2, null and 4, and the empty
  // one gives two nulls.
  EXPECT_EQ(out, Refs({0, 1, 2, -1, 4, -1, -1}));
  for (TaggedEntity* object : std::vector<TaggedEntity*>{parent, first, second, faces})
    object->Destroy();
}

TEST_F(PatternLookups, MostCompleteOccurrence) {
  struct Row {
    const char* name;
    Lists occurrences;
    int tag;  // the index of the face named, -1 for none
    int answer;
  };
  // An occurrence qualifies when no position it lacks is filled in another, so {R(0), null} wins
  // if the rest lack position 1 too. The first to qualify is taken. A named face ends the search
  // at its own occurrence even if a later one is whole, as in the fourth row; an earlier whole one
  // still comes first, as in the fifth.
  const std::vector<Row> rows = {
      {"first complete", {{R(0), nullptr}, {R(2), R(3)}, {R(4), R(5)}}, -1, 1},
      {"none dominates", {{R(0), nullptr}, {nullptr, R(3)}, {R(4), nullptr}}, -1, -1},
      {"missing everywhere else too", {{R(0), nullptr}, {nullptr, nullptr}}, -1, 0},
      {"the named face's own", {{R(0), nullptr}, {R(1), nullptr}, {R(2), R(3)}}, 1, 1},
      {"complete before the named", {{R(0), R(1)}, {R(2), nullptr}}, 2, 0},
      {"named and complete", {{R(0), nullptr}, {R(2), R(3)}}, 3, 1},
      {"no occurrences", {}, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* pattern = new TestPattern(m_session);
    pattern->Place(row.occurrences);
    // Tag 0 stands for no named face.
    EXPECT_EQ(pattern->GetMostCompleteOccurrence(row.tag < 0 ? 0 : Tag(row.tag)), row.answer);
    pattern->Destroy();
  }
}

TEST_F(PatternLookups, FilteredFacesLeaveIgnoredPositionsOutAndWalkChildren) {
  auto* first = new TestPattern(m_session);
  auto* second = new TestPattern(m_session);
  first->Place({{R(0), R(1)}, {R(2), R(5)}});
  ASSERT_TRUE(first->SetPatternFaceType(1, 1));
  second->Place({{R(3)}, {R(4)}});
  auto* parent = new TestPattern(m_session);
  parent->Place({{first}, {nullptr}, {second}});

  std::vector<Reference*> faces{m_refs[5]};
  EXPECT_TRUE(first->GetFilteredFacesFromOccurrence(0, faces));
  EXPECT_EQ(faces, Refs({0})) << "replaced; the ignored position left out";
  // An index past the end fails and empties the output, whereas the parent's occurrence 1 below
  // exists without a child and so succeeds with an empty list.
  EXPECT_FALSE(first->GetFilteredFacesFromOccurrence(2, faces));
  EXPECT_TRUE(faces.empty());
  EXPECT_TRUE(parent->GetFilteredFacesFromOccurrence(0, faces));
  EXPECT_EQ(faces, Refs({0, 2})) << "every occurrence of the child";
  EXPECT_TRUE(parent->GetFilteredFacesFromOccurrence(1, faces));
  EXPECT_TRUE(faces.empty());

  // The 7 must stay in front, since this call adds to the list, unlike the one by occurrence. The
  // faces follow child by child, with R(1) and R(5) left out because first ignores position 1.
  std::vector<int32_t> tags{7};
  parent->GetFilteredFaces(tags);
  EXPECT_EQ(tags, (std::vector<int32_t>{7, Tag(0), Tag(2), Tag(3), Tag(4)})) << "appended";
  std::vector<RefDefPair> pairs;
  first->AppendFilteredFaces(pairs);
  EXPECT_EQ(pairs,
            (std::vector<RefDefPair>{m_refs[0]->GetRefDefPair(), m_refs[2]->GetRefDefPair()}));
  for (TaggedEntity* object : std::vector<TaggedEntity*>{parent, first, second}) object->Destroy();
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

TEST(RigidOccurrencesAttribute, OlderSnapshotsCarryTheFlag) {
  struct Row {
    const char* element;
    bool present, value;
  };
  // Case does not matter for the two accepted words. Any other text, such as yes, is treated like
  // a missing attribute: the read still succeeds, with both flags false.
  const std::vector<Row> rows = {
      {"<P rigidOccurrences=\"TRUE\"/>", true, true},
      {"<P rigidOccurrences=\"false\"/>", true, false},
      {"<P rigidOccurrences=\"yes\"/>", false, false},
      {"<P/>", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.element);
    SnapshotXMLIO in;
    ASSERT_TRUE(in.LoadNodeFromString((std::string("<ZEMXML>") + row.element + "</ZEMXML>").c_str(),
                                      "ZEMXML"));
    // The attribute is read from the current element, so the reader must first step into the root
    // and then into P.
    ASSERT_TRUE(in.BeginElement("ZEMXML") && in.BeginElement("P"));
    // Both start as the opposite of what is expected, so the read has to write them.
    bool present = !row.present, value = !row.value;
    EXPECT_TRUE(Pattern::ReadRigidOccurrencesAttribute(in, present, value));
    EXPECT_EQ(present, row.present);
    EXPECT_EQ(value, row.value);
  }
  // Nothing was loaded into this one; the call still succeeds and resets both flags, so a caller
  // never keeps old values.
  SnapshotXMLIO out;
  bool present = true, value = true;
  EXPECT_TRUE(Pattern::ReadRigidOccurrencesAttribute(out, present, value)) << "writes nothing";
  EXPECT_FALSE(present || value);
}

}  // namespace
}  // namespace modeltest
