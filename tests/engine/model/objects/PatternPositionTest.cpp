// Pattern positions over patterns of a block's face references: what a position denotes in a
// pattern of faces and of patterns, its texts, and the driving and extreme positions.
#include "PatternTestSupport.h"
#include "foundation/ProcessUtilities.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/PatternPositionLessThan.h"

namespace modeltest {
namespace {

// These three behaviours decide how the tests' occurrence and face numbers are read, so the same
// pair can denote different faces once the behaviour is switched.
constexpr auto kAllRigid = ZEM::StructureObjectBehaviourTypeAllRigid;
constexpr auto kLeafShape = ZEM::StructureObjectBehaviourTypeChangeLeafShape;
constexpr auto kSpacing = ZEM::StructureObjectBehaviourTypeChangeSpacing;

class PatternPositions : public PatternSessionTest {
 protected:
  // Collects into a fresh list so that each expectation sees just what one position yields;
  // ignored places count unless a caller says otherwise.
  std::vector<int> Entities(const PatternPosition& position, bool includeIgnored = true) {
    std::vector<int> out;
    position.GetEntities(out, includeIgnored);
    return out;
  }
};

TEST_F(PatternPositions, PositionsInAPatternOfFaces) {
  auto* pattern = new TestPattern(m_session);
  pattern->Place({{R(0), R(1)}, {R(4), nullptr}, {R(2), R(3)}});
  pattern->SetPatternFaceType(1, 1);  // the second place is ignored

  struct Row {
    const char* what;
    int occurrence, face;
    bool includeIgnored;
    std::vector<int> entities;
  };
  // Ignoring place 1 hides Tag(3) when occurrence 2 is asked for as a whole, yet naming that place
  // directly still yields it with the filter on. A whole occurrence skips an empty place, while a
  // position that names an empty or overlong place, or an axis this pattern lacks, yields a single
  // 0. An occurrence that does not exist yields an empty list.
  const std::vector<Row> rows = {
      {"whole occurrence", 2, -1, true, {Tag(2), Tag(3)}},
      {"whole occurrence, filtered", 2, -1, false, {Tag(2)}},
      {"whole occurrence, a place empty", 1, -1, true, {Tag(4)}},
      {"one face", 2, 1, false, {Tag(3)}},
      {"a place past the occurrence", 2, 7, true, {0}},
      {"an empty place", 1, 1, true, {0}},
      {"no such occurrence", 5, -1, true, {}},
      {"an axis of a kind without axes", PatternPosition::kSecondAxis, -1, true, {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Entities(PatternPosition(pattern, row.occurrence, row.face), row.includeIgnored),
              row.entities);
  }
  int tag = -1;
  EXPECT_TRUE(PatternPosition(pattern, 0, 1).GetSingleEntity(tag));
  EXPECT_EQ(tag, Tag(1));
  // The ignored place counts here: with R(1) left out, occurrence 0 would hold one face and be
  // unique.
  EXPECT_FALSE(PatternPosition(pattern, 0, -1).GetUniqueEntity(tag)) << "two faces";
  EXPECT_FALSE(PatternPosition().GetSingleEntity(tag)) << "no pattern";
  EXPECT_EQ(PatternPosition().GetOccurrenceIndex(), -1);
  EXPECT_EQ(PatternPosition::GetAxisIndexOfEntity(Tag(0), pattern), PatternPosition::kNoAxis);

  PatternPosition driving;
  // Occurrence 0 has no driving position; a later one is driven by the same face place in
  // occurrence 0, so (2, 1) leads to (0, 1).
  EXPECT_FALSE(PatternPosition(pattern, 0, 1).GetDrivingPosition(driving));
  EXPECT_TRUE(PatternPosition(pattern, 2, 1).GetDrivingPosition(driving));
  EXPECT_EQ(std::make_pair(driving.GetOccurrenceIndex(), driving.GetFaceIndex()),
            std::make_pair(0, 1));
  EXPECT_TRUE(PatternPosition(pattern, 2, 1).GetRowOccurrencesAfterRowStart().empty());
  EXPECT_FALSE(PatternPosition(pattern, 0, -1).IsRowStart()) << "only a grid has rows";

  std::string text;
  ASSERT_TRUE(
      PatternPosition::GetStringOfOccurrenceAndFaceIndexOfEntityInPattern(pattern, Tag(2), text));
  EXPECT_EQ(text,
            FormatString("[Pattern=%i[id=%i], 2, 0]", pattern->GetTag(), pattern->GetEntityId()));
  EXPECT_FALSE(
      PatternPosition::GetStringOfOccurrenceAndFaceIndexOfEntityInPattern(pattern, Tag(3), text))
      << "an ignored place is not looked in";
  const std::string axis = PatternPosition(pattern, PatternPosition::kFirstAxis, -1).ToString();
  EXPECT_EQ(axis.substr(axis.size() - 10), " (x-axis)]");
  // Both start at 9, so the -1 for the absent Tag(5) must have been written by the failed lookup.
  int face = 9, occurrence = 9;
  EXPECT_TRUE(PatternPosition::TestGetFaceIndexOfEntityInPattern(pattern, Tag(4), face));
  EXPECT_EQ(face, 0);
  EXPECT_FALSE(
      PatternPosition::TestGetOccurrenceIndexOfEntityInPattern(pattern, Tag(5), occurrence));
  EXPECT_EQ(occurrence, -1);
  Pattern* found = nullptr;
  EXPECT_TRUE(PatternPosition::TestGetPatternOfEntity(m_session, Tag(2), found));
  EXPECT_EQ(found, pattern);

  pattern->SetStructureObjectBehaviourType(kAllRigid, -1);
  const PatternPosition rigid(pattern, 1, 1);
  EXPECT_EQ(rigid.GetFaceIndex(), -1) << "rigid occurrences have no face places";
  EXPECT_EQ(rigid.PatternBehaviourToString(), "AllRigid");
  // The same position object is asked again: its text follows the pattern's present behaviour, and
  // the level is appended for 1 but left out for -1.
  pattern->SetStructureObjectBehaviourType(kSpacing, 1);
  EXPECT_EQ(rigid.PatternBehaviourToString(), "ChangeSpacing,1");
  pattern->Destroy();
}

TEST_F(PatternPositions, PositionsInAPatternOfPatterns) {
  auto* parent = new TestPattern(m_session);
  std::vector<TestPattern*> children;
  for (int i = 0; i < 3; ++i) {
    auto* child = new TestPattern(m_session);
    // The children hold the same faces, so an expected tag tells which occurrence and place within
    // a child were reached, not which child.
    child->Place({{R(0)}, {R(1)}, {R(2), R(3)}, {R(4)}});
    children.push_back(child);
  }
  parent->Place({{children[0]}, {children[1]}, {children[2]}});
  parent->SetStructureObjectBehaviourType(kLeafShape, -1);

  // With leaf shape the occurrence index runs through the children's occurrences in turn, four to
  // a child: 10 = 2 * 4 + 2, and 5 below is occurrence 1 of child 1.
  const PatternPosition leaf(parent, 10, 1);
  EXPECT_EQ(leaf.GetChildPatternOccurrenceCount(), 4);
  // Here the index counts the parent's own occurrences, not the running leaf index, so 3 is
  // already past the end.
  EXPECT_EQ(PatternPosition::GetChildPatternOfOccurrence(parent, 2), children[2]);
  EXPECT_EQ(PatternPosition::GetChildPatternOfOccurrence(parent, 3), nullptr);
  EXPECT_EQ(Entities(leaf), std::vector<int>{Tag(3)}) << "face 1 of occurrence 2 of child 2";
  EXPECT_TRUE(PatternPosition(parent, 1, -1).IsExtremePosition()) << "in the first child";
  EXPECT_FALSE(PatternPosition(parent, 5, -1).IsExtremePosition()) << "in the second child";
  EXPECT_FALSE(PatternPosition(parent, PatternPosition::kFirstAxis, -1).IsExtremePosition());
  EXPECT_EQ(leaf.ToString().substr(0, 8), "[Parent=");
  EXPECT_EQ(PatternPosition(children[1], 0, -1).ToString().substr(0, 7), "[Child=");

  // Spacing at level 1 changes how the two numbers are read: the occurrence picks the child and
  // the face index picks an occurrence inside it, so (1, 2) yields both faces of that occurrence.
  parent->SetStructureObjectBehaviourType(kSpacing, 1);
  EXPECT_EQ(Entities(PatternPosition(parent, 1, 2)), (std::vector<int>{Tag(2), Tag(3)}))
      << "occurrence 2 of the second child";
  EXPECT_TRUE(PatternPosition(parent, 0, PatternPosition::kNoAxis).IsExtremePosition());
  EXPECT_FALSE(PatternPosition(parent, 1, 0).IsExtremePosition());
  parent->SetStructureObjectBehaviourType(kAllRigid, -1);
  EXPECT_TRUE(Entities(PatternPosition(parent, 1, -1)).empty()) << "all rigid denotes nothing";

  Pattern* single = nullptr;
  EXPECT_TRUE(PatternPosition::GetSingleParentPatternOfChild(children[0], single));
  EXPECT_EQ(single, parent);
  // The top pattern has no parent; single still holds parent from the call before, so the null
  // shows that a failure resets it.
  EXPECT_FALSE(PatternPosition::GetSingleParentPatternOfChild(parent, single));
  EXPECT_EQ(single, nullptr);

  // Inserted as 1, then 0, so the order found comes from the comparator.
  std::set<PatternPosition, PatternPositionLessThan> positions{PatternPosition(parent, 1, -1),
                                                               PatternPosition(parent, 0, -1)};
  EXPECT_EQ(positions.begin()->GetOccurrenceIndex(), 0);
  EXPECT_EQ(leaf.GetFirstOccurrencePosition().GetOccurrenceIndex(), 0);
  parent->Destroy();
  for (TestPattern* child : children) child->Destroy();
}

}  // namespace
}  // namespace modeltest
