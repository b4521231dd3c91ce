// The three-way comparisons the persistent classes are compared with, and the lines the
// comparison report receives for each difference.
#include "ModelTestSupport.h"
#include "model/base/ObjectComparison.h"

namespace modeltest {
namespace {

// The results carry more than a sign. Where a length or an element differs, the integer
// comparisons return the difference itself, so callers should test against zero and not against 1
// or -1.
TEST(ObjectComparison, ScalarsAndIntegerArrays) {
  struct Case {
    const char* what;
    int result;
    int expected;
  };
  // Worked cases: {3, 1, 2} against {1, 2, 3} in order stops at the first element with 3 - 1 = 2.
  // Unordered, {3, 1, 5} is sorted to {1, 3, 5} and stops at the second with 3 - 2 = 1. A gap of
  // 5e-9 is equal under the 1e-8 tolerance but not under the tight one of 1e-11.
  const Case cases[] = {
      {"bools equal", CompareBools(true, true), 0},
      {"true first", CompareBools(true, false), 1},
      {"false first", CompareBools(false, true), -1},
      {"doubles within 1e-8", CompareDoubles(1.0, 1.0 + 5e-9), 0},
      {"doubles apart", CompareDoubles(1.0, 1.1), -1},
      {"doubles tight", CompareDoublesTight(1.0, 1.0 + 5e-9), -1},
      {"tight within 1e-11", CompareDoublesTight(2.0, 2.0 - 5e-12), 0},
      {"shorter first", CompareIntArray({1, 2}, {1, 2, 3}, true), -1},
      {"in order, first difference", CompareIntArray({3, 1, 2}, {1, 2, 3}, true), 2},
      {"unordered as sorted copies", CompareIntArray({3, 1, 2}, {1, 2, 3}, false), 0},
      {"unordered, differing", CompareIntArray({3, 1, 5}, {1, 2, 3}, false), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

// Objects made through Make are remembered here, whichever session they belong to. A test has to
// call DestroyMade before it ends, because the tear-down destroys the sessions and then expects
// the count of live objects to be 0.
class ObjectComparisonSessions : public TwoSessionTest {
 protected:
  TestObject* Make(Interaction* session, uint32_t type, int32_t id) {
    auto* object = new TestObject(session, type);
    // The id is set by hand so that the by-id comparisons give results that can be worked out in
    // advance.
    object->SetEntityId(id);
    m_made.push_back(object);
    return object;
  }
  void DestroyMade() {
    for (TestObject* object : m_made) object->Destroy();
    // Emptying the list keeps a second call from destroying the same objects again.
    m_made.clear();
  }
  std::vector<TestObject*> m_made;
};

// The two pointer comparisons disagree on a pair of nulls: CompareTaggedEntityPtrs gives -1,
// CompareObjectPointers gives 0. The first therefore cannot serve as an equality test for pointers
// that may both be null.
TEST_F(ObjectComparisonSessions, PointerComparisonsTreatNullsAndSessionsAsTheirRulesSay) {
  TestObject* a = Make(m_session, ZEM::ObjectTypeInstance, 5);
  TestObject* b = Make(m_session, ZEM::ObjectTypeInstance, 2);
  TestObject* foreign = Make(m_other, ZEM::ObjectTypeInstance, 9);
  EXPECT_EQ(CompareTaggedEntityPtrs(nullptr, nullptr), -1);
  EXPECT_EQ(CompareTaggedEntityPtrs(a, nullptr), 1);
  // The difference of the ids, 5 - 2 = 3.
  EXPECT_EQ(CompareTaggedEntityPtrs(a, b), 3);
  // Ids are not compared across sessions: 5 against 9 would give -4, yet the result is 0. A zero
  // here does not mean the objects are equal.
  EXPECT_EQ(CompareTaggedEntityPtrs(a, foreign), 0) << "two sessions";
  EXPECT_EQ(CompareObjectPointers(nullptr, nullptr, TaggedEntity::CompareModeById), 0);
  EXPECT_EQ(CompareObjectPointers(nullptr, a, TaggedEntity::CompareModeById), -1);
  EXPECT_EQ(CompareObjectPointers(a, nullptr, TaggedEntity::CompareModeById), 1);
  EXPECT_EQ(CompareObjectPointers(a, b, TaggedEntity::CompareModeById), 3);
  EXPECT_EQ(CompareObjectPointers(a, b, TaggedEntity::CompareModeByContent), 0);
  DestroyMade();
}

// The objects are paired by type, not by position. Instance 12 finds no partner and is missing,
// the two sections are paired and differ in id, and part 4 is left over as extra. The report
// follows that order, not the order in which the lists were filled.
TEST_F(ObjectComparisonSessions, ObjectListsReportMissingDifferingAndExtraObjects) {
  std::vector<TaggedEntity*> mine = {Make(m_session, ZEM::ObjectTypeSection, 2), nullptr,
                                     Make(m_session, ZEM::ObjectTypeInstance, 12)};
  std::vector<TaggedEntity*> theirs = {Make(m_other, ZEM::ObjectTypePart, 4),
                                       Make(m_other, ZEM::ObjectTypeSection, 3)};
  EXPECT_FALSE(CompareObjectLists(mine, theirs, TaggedEntity::CompareModeById));
  // The comparison changes the caller's vector: three entries went in and the null is gone
  // afterwards.
  EXPECT_EQ(mine.size(), 2u) << "nulls dropped";
  // The text is matched to the character, including the blank before 'Missing object' that the
  // other two lines do not have.
  EXPECT_EQ(Report(),
            "Object [12, ObjectTypeInstance] != [Null Object] 'Missing object'\n"
            "Object [2, ObjectTypeSection] != Object [3, ObjectTypeSection]'Object differs'\n"
            "[Null Object] != Object [4, ObjectTypePart]'Extra object'\n");

  // The report accumulates over calls, so it has to be emptied before the next expected text is
  // compared.
  ZEM::StaticData::ResetComparisonError();
  std::vector<TaggedEntity*> one = {Make(m_session, ZEM::ObjectTypeInstance, 1)};
  std::vector<TaggedEntity*> none;
  EXPECT_FALSE(CompareObjectLists(one, none, TaggedEntity::CompareModeById));
  EXPECT_EQ(Report(), "Object [1, ObjectTypeInstance] != [Null Object] 'Missing object'\n");

  // By content the ids do not count.
  ZEM::StaticData::ResetComparisonError();
  std::vector<TaggedEntity*> x = {Make(m_session, ZEM::ObjectTypeSection, 7)};
  std::vector<TaggedEntity*> y = {Make(m_other, ZEM::ObjectTypeSection, 8)};
  EXPECT_TRUE(CompareObjectLists(x, y, TaggedEntity::CompareModeByContent));
  EXPECT_EQ(CompareObjectVectors(x, y, TaggedEntity::CompareModeByContent), 0);
  // By id the same two vectors differ, 7 - 8 = -1, although they are equal by content.
  EXPECT_EQ(CompareObjectVectors(x, y, TaggedEntity::CompareModeById), -1);
  EXPECT_EQ(Report(), "");
  DestroyMade();
}

TEST_F(ObjectComparisonSessions, ADifferenceWithoutObjectsWritesOnlyItsNote) {
  DescribeObjectDifference(nullptr, nullptr, "No bodies to compare");
  DescribeObjectDifference(nullptr, nullptr, nullptr);
  // The first call writes the quoted note and a line end. The second has neither objects nor a
  // note and still adds a line end, hence the two in a row.
  EXPECT_EQ(Report(), "'No bodies to compare'\n\n");
}

// The keys are different objects in different sessions and match by comparison, not by address.
// The pair lists name the same kernel faces on both sides.
TEST_F(ObjectComparisonSessions, ObjectMapsCompareKeysThenTheirPairLists) {
  const int32_t block = zem::fixtures::Block();
  const std::vector<int32_t> faces = zem::fixtures::Faces(block);
  ObjectRefDefPairsMap mine = {{Make(m_session, ZEM::ObjectTypeSection, 1),
                                {{faces[0], nullptr}, {faces[1], nullptr}}}};
  ObjectRefDefPairsMap theirs = {{Make(m_other, ZEM::ObjectTypeSection, 1),
                                  {{faces[0], nullptr}, {faces[1], nullptr}}}};
  EXPECT_EQ(CompareObjectMaps(mine, theirs, TaggedEntity::CompareModeById), 0);
  // One differing face in an otherwise equal list is enough for a result of 1.
  theirs.begin()->second = {{faces[0], nullptr}, {faces[2], nullptr}};
  EXPECT_EQ(CompareObjectMaps(mine, theirs, TaggedEntity::CompareModeById), 1);
  theirs.begin()->second = {{faces[0], nullptr}};
  EXPECT_EQ(CompareObjectMaps(mine, theirs, TaggedEntity::CompareModeById), 1) << "sizes";
  ObjectRefDefPairsMap more = theirs;
  more[Make(m_other, ZEM::ObjectTypeSection, 2)] = {};
  // The map on the left is the smaller one and the result is still 1, so this value says
  // "different" and gives no direction to sort by.
  EXPECT_EQ(CompareObjectMaps(mine, more, TaggedEntity::CompareModeById), 1) << "entries";

  // Dead tags match each other; a dead and a live one do not.
  const int32_t dead = zem::fixtures::Block();
  // The face tag has to be fetched while the block still exists; deleting the body takes its faces
  // with it and leaves the tag dead.
  const int32_t deadFace = zem::fixtures::Faces(dead)[0];
  ASSERT_EQ(LX_ENTITY_delete(1, &dead), 0);
  EXPECT_EQ(CompareRefDefPairLists({{deadFace, nullptr}}, {{deadFace, nullptr}}), 0);
  // The first pair sets a dead tag against a live one, which already decides the result; the
  // second pair is equal.
  EXPECT_EQ(CompareRefDefPairLists({{deadFace, nullptr}, {faces[0], nullptr}},
                                   {{faces[0], nullptr}, {faces[0], nullptr}}),
            1);
  DestroyMade();
}

TEST_F(ObjectComparisonSessions, TagListsCompareKernelIdentifiers) {
  const int32_t block = zem::fixtures::Block();
  std::vector<int32_t> faces = zem::fixtures::Faces(block);
  // The same six faces in the opposite order: different when order counts, equal when it does not.
  std::vector<int32_t> reversed(faces.rbegin(), faces.rend());
  EXPECT_EQ(CompareTagLists(faces, faces, true), 0);
  EXPECT_NE(CompareTagLists(faces, reversed, true), 0);
  EXPECT_EQ(CompareTagLists(faces, reversed, false), 0);
  // The block has six faces, and the difference in length is returned: 6 - 1 = 5.
  EXPECT_EQ(CompareTagLists(faces, {faces[0]}, true), 5);
  EXPECT_EQ(CompareTagListVectors({faces, {faces[0]}}, {faces, {faces[0]}}), 0);
  // The number of lists is compared as well: 1 - 2 = -1.
  EXPECT_EQ(CompareTagListVectors({faces}, {faces, faces}), -1);
  // The first lists are equal, so the second ones decide by length: 1 - 0 = 1.
  EXPECT_EQ(CompareTagListVectors({faces, {faces[0]}}, {faces, {}}), 1);
  EXPECT_EQ(CompareTagListVectors({}, {}), 0);
  // Items of one class by kernel identifier; a dead tag sorts before any item.
  const ZEM::Version version = m_session->GetVersion();
  LXUtils lx;
  // The expected value is worked out from the identifiers themselves, since they are assigned by
  // the kernel and not known in advance.
  EXPECT_EQ(CompareToolkitItems(version, faces[0], faces[1]),
            lx.EntityAskIdentifier(faces[0]) - lx.EntityAskIdentifier(faces[1]));
  EXPECT_EQ(CompareToolkitItems(version, faces[0], faces[0]), 0);
  const int32_t dead = zem::fixtures::Block();
  ASSERT_EQ(LX_ENTITY_delete(1, &dead), 0);
  EXPECT_EQ(CompareToolkitItems(version, dead, faces[0]), -1);
  EXPECT_EQ(CompareToolkitItems(version, faces[0], dead), 1);
  // Two dead tags tie, so together with the two checks above dead tags form one group ahead of the
  // live items.
  EXPECT_EQ(CompareToolkitItems(version, dead, dead), 0);
}

TEST_F(ObjectComparisonSessions, BodiesOfDifferentShapeOrCountDiffer) {
  const std::vector<ZEMBody> blocks = {ZEMBody(zem::fixtures::Block())};
  const std::vector<ZEMBody> cylinders = {ZEMBody(zem::fixtures::SolidCylinder())};
  // One body against none is a difference, while two empty lists at the end of this test compare
  // equal.
  EXPECT_EQ(CompareBodiesForTest(m_session, blocks, m_other, {}, false, false), 1);
  EXPECT_EQ(CompareBodiesForTest(m_session, blocks, m_other, cylinders, true, false), 1);
  EXPECT_EQ(CompareBodiesForTest(m_session, {}, m_other, {}, true, false), 0);
}

TEST_F(ObjectComparisonSessions, BodiesSortByTypeThenOwnFacesEdgesAndVertices) {
  const ZEMBody block(zem::fixtures::Block());
  const ZEMBody cylinder(zem::fixtures::SolidCylinder());
  const ZEMBody sheet(zem::fixtures::Sheet(false));
  std::vector<ZEMBody> bodies = {block, sheet, cylinder};
  SortBodiesForTest(bodies);
  // The pair compares the body type first and the number of own faces only within one type. The
  // vector merely receives the faces; the returned count is what enters the key.
  auto key = [](const ZEMBody& body) {
    std::vector<int32_t> faces;
    return std::make_pair(body.GetType(), body.GetOwnFaces(faces));
  };
  // Without two different types in the list, the check below would exercise the face count alone.
  ASSERT_NE(block.GetType(), sheet.GetType());
  // Checking each neighbour against the one before is enough to prove the whole list sorted. Equal
  // keys are allowed.
  for (size_t i = 1; i < bodies.size(); ++i) EXPECT_LE(key(bodies[i - 1]), key(bodies[i]));
  // The cylinder's three faces come before the block's six.
  EXPECT_LT(std::find(bodies.begin(), bodies.end(), cylinder),
            std::find(bodies.begin(), bodies.end(), block));
}

}  // namespace
}  // namespace modeltest
