// Pattern positions of the algorithm-2 manager on a 3 x 2 grid of holes of radius 2, pitch 10,
// through a 30 x 20 x 30 block: the grid's directions are the block's ends x = 30 and y = 20.
// The positions of a hole and of a direction face, the patterns left to other stages, the
// positions that move with a position, and user-defined pattern occurrences.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include <cmath>

#include "ManagerTwoTest.h"
#include "fixtures/Fixtures.h"
#include "foundation/Xform.h"
#include "model/base/Reference.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Positions = ConfigureManager2::PatternPositionSet;

// Checks how a face of the body turns into pattern positions, each read here as an occurrence
// number and a face number inside that occurrence. The fixture finds faces by points on them and
// gives each a reference, because patterns are built from references and not from bare tags. Each
// test then builds its own patterns, asks the manager and compares whole lists, so the iteration
// order of the position set is part of what is expected. Occurrences count row by row from 0, and
// the numbers in the tables hold only for that layout.
constexpr int kColumns = 3, kRows = 2;
constexpr double kPitch = 10, kRadius = 2, kDepth = 30;

// Keeps the set's own order and drops the pattern, so positions in two different patterns can come
// out as equal pairs. Where the pattern matters, a test has to compare GetPattern as well.
std::vector<std::pair<int, int>> Listed(const Positions& positions) {
  std::vector<std::pair<int, int>> out;
  for (const PatternPosition& position : positions)
    out.emplace_back(position.GetOccurrenceIndex(), position.GetFaceIndex());
  return out;
}

// SetUp leaves tags and references but no pattern, so a test decides the whole structure, and the
// case without any pattern can be tested too.
class PatternPositionsTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    // The second argument is the volume of the block less its holes: 30 * 20 * 30 = 18000, minus
    // six cylinders of pi * 4 * 30, which leaves about 15738.
    Start(fx::BlockWithHoleGrid(kColumns, kRows, kPitch, kRadius, kDepth),
          kColumns * kPitch * kRows * kPitch * kDepth -
              kColumns * kRows * M_PI * kRadius * kRadius * kDepth);
    m_xEnd = kwmtest::FaceNear(m_body, kColumns * kPitch, 5, 15, LX_CLASS_plane);
    m_yEnd = kwmtest::FaceNear(m_body, 5, kRows * kPitch, 15, LX_CLASS_plane);
    ASSERT_NE(m_xEnd, 0);
    ASSERT_NE(m_yEnd, 0);
    // Rows are the outer loop, so hole (x, y) lands at index y * kColumns + x. For x = 1, y = 1
    // that is index 4, centred at (15, 15).
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        // The centre of a hole lies in empty space, so the probe is moved by the radius in x onto
        // the wall: hole 4 is looked for at (17, 15, 15).
        m_holes.push_back(
            kwmtest::FaceNear(m_body, (x + 0.5) * kPitch + kRadius, (y + 0.5) * kPitch, 15,
                              LX_CLASS_cyl));
        ASSERT_NE(m_holes.back(), 0);
      }
    // One reference per face is what the lookups need, as a face with two of them yields no
    // position. Tests must take references from this map instead of calling Ref again on a face
    // they mean to query.
    for (int32_t face : fx::Faces(m_body)) m_refs[face] = Ref(face);
  }
  // Starts from an empty seed and fills all six occurrences by hand with one hole each. That is
  // why the face index of a hole in this grid is 0 and its occurrence equals its index in m_holes.
  RectangularPattern* Grid() {
    std::vector<Object*> none;
    RectangularPattern* grid = RectangularPattern::Create(
        m_session, none, kColumns, kRows, kPitch, kPitch, m_refs[m_xEnd], m_refs[m_yEnd]);
    EXPECT_NE(grid, nullptr);
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        std::vector<Object*> members{m_refs[m_holes[y * kColumns + x]]};
        EXPECT_TRUE(grid->SetOccurrence(members, x, y));
      }
    return grid;
  }
  // A user-defined pattern whose occurrences hold the faces given.
  UserDefinedPattern* UserPattern(const std::vector<std::vector<int32_t>>& occurrences) {
    // The first list becomes the seed and so occurrence 0, which means the caller must pass at
    // least one list. Later lists become occurrences 1, 2 and so on.
    std::vector<Object*> seed;
    for (int32_t face : occurrences[0]) seed.push_back(m_refs[face]);
    UserDefinedPattern* pattern = UserDefinedPattern::Create(m_session, seed);
    EXPECT_NE(pattern, nullptr);
    for (size_t k = 1; pattern != nullptr && k < occurrences.size(); ++k) {
      std::vector<Object*> members;
      for (int32_t face : occurrences[k]) members.push_back(m_refs[face]);
      // The identity transform does not describe where the holes really lie. The tests on this
      // pattern look only at which faces an occurrence holds.
      EXPECT_TRUE(pattern->AddOccurrence(members, Xform::Identity()));
    }
    return pattern;
  }

  int32_t m_xEnd = 0;
  int32_t m_yEnd = 0;
  std::vector<int32_t> m_holes;
  // Looked up with operator[], which adds a null entry for a tag that is not there, so a wrong tag
  // would put a null member into a pattern rather than fail at the lookup.
  std::map<int32_t, Reference*> m_refs;
};

TEST_F(PatternPositionsTest, PositionsOfHolesAndDirectionFaces) {
  RectangularPattern* grid = Grid();
  ASSERT_NE(grid, nullptr);
  // Only the two faces that give the directions count as axis references. A member hole does not,
  // and a null pattern gives false.
  EXPECT_TRUE(ConfigureManager2::IsAxisReferenceOfPattern(m_xEnd, grid));
  EXPECT_TRUE(ConfigureManager2::IsAxisReferenceOfPattern(m_yEnd, grid));
  EXPECT_FALSE(ConfigureManager2::IsAxisReferenceOfPattern(m_holes[0], grid));
  EXPECT_FALSE(ConfigureManager2::IsAxisReferenceOfPattern(m_xEnd, nullptr));

  // A pattern the sparse solve does not take is left to other stages and yields no position.
  const bool supported = m_session->IsStructureSupportedForSparseSolving(grid);
  struct Row {
    const char* what;
    int32_t entity;
    std::vector<std::pair<int, int>> positions;  // when the grid is supported
  };
  // An axis position has no face, hence -1, and its occurrence field carries one of the axis
  // constants in place of a number. Hole 4 gives 4 = 1 * 3 + 1.
  const Row rows[] = {
      {"the second hole of the second row", m_holes[4], {{4, 0}}},
      {"the first hole", m_holes[0], {{0, 0}}},
      {"the x direction", m_xEnd, {{PatternPosition::kFirstAxis, -1}}},
      {"the y direction", m_yEnd, {{PatternPosition::kSecondAxis, -1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Positions positions;
    std::vector<Pattern*> elsewhere;
    const int count = m_manager->GetPatternPositionsOfEntity(row.entity, positions, elsewhere, false);
    EXPECT_EQ(count, static_cast<int>(positions.size()));
    // When the grid is not supported, the same query must give no position and name the grid in
    // the second list, so the test holds whichever way the session answers.
    const std::vector<std::pair<int, int>> expected =
        supported ? row.positions : std::vector<std::pair<int, int>>();
    const std::vector<Pattern*> left = supported ? std::vector<Pattern*>() : std::vector<Pattern*>{grid};
    EXPECT_EQ(Listed(positions), expected);
    EXPECT_EQ(elsewhere, left);
    // The lookup in one given pattern must agree with the walk over the patterns: it succeeds just
    // when the grid is supported.
    PatternPosition one;
    EXPECT_EQ(m_manager->GetPatternPositionOfEntity(grid, row.entity, one), supported);
  }

  // No reference, or two: nothing at all.
  const int32_t bottom = kwmtest::FaceNear(m_body, 5, 5, 0, LX_CLASS_plane);
  // Adds a second reference to a face that already got one in SetUp. The body itself has none.
  Ref(bottom);
  for (int32_t entity : {m_body, bottom}) {
    // The set starts with one entry, and the call must return 1 and not 0: the count is the size
    // of the set afterwards, including what the caller had put in, and earlier entries are kept.
    Positions positions{PatternPosition(grid, 1, 0)};
    std::vector<Pattern*> elsewhere;
    EXPECT_EQ(m_manager->GetPatternPositionsOfEntity(entity, positions, elsewhere, false), 1);
    EXPECT_TRUE(elsewhere.empty());
  }

  // The value 7 is neither a valid occurrence here nor the -1 used for no match, so an untouched
  // output can be told from a written one.
  int occurrence = 7, face = 7;
  EXPECT_FALSE(m_manager->GetPatternOccurrenceOfEntity(nullptr, m_holes[2], occurrence, face, false));
  EXPECT_EQ(std::make_pair(occurrence, face), std::make_pair(7, 7)) << "left as they were";
  EXPECT_TRUE(m_manager->GetPatternOccurrenceOfEntity(grid, m_holes[2], occurrence, face, false));
  EXPECT_EQ(std::make_pair(occurrence, face), std::make_pair(2, 0));
  // Failure leaves different traces: a null pattern does not touch the outputs, while a face that
  // is not a member sets the occurrence to -1. Callers should test the returned bool first.
  EXPECT_FALSE(m_manager->GetPatternOccurrenceOfEntity(grid, m_xEnd, occurrence, face, false));
  EXPECT_EQ(occurrence, -1);

  EXPECT_EQ(m_manager->GetPatternCentreOccurrence(PatternPosition(grid, 0, 0)), 0) << "no star";
  EXPECT_EQ(m_manager->GetPatternOfRigidFeature(m_holes[0]), nullptr);
}

TEST_F(PatternPositionsTest, AChildOfAnAllRigidParentIsLeftToOtherStages) {
  // Each row a pattern of three holes; the two rows the two occurrences of a parent.
  std::vector<Object*> none;
  std::vector<RectangularPattern*> rowPatterns;
  for (int y = 0; y < kRows; ++y) {
    RectangularPattern* row =
        RectangularPattern::Create(m_session, none, kColumns, 1, kPitch, kPitch, nullptr, nullptr);
    ASSERT_NE(row, nullptr);
    for (int x = 0; x < kColumns; ++x) {
      std::vector<Object*> members{m_refs[m_holes[y * kColumns + x]]};
      ASSERT_TRUE(row->SetOccurrence(members, x, 0));
    }
    rowPatterns.push_back(row);
  }
  RectangularPattern* parent =
      RectangularPattern::Create(m_session, none, 1, kRows, kPitch, kPitch, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  for (int y = 0; y < kRows; ++y) {
    std::vector<Object*> members{rowPatterns[y]};
    ASSERT_TRUE(parent->SetOccurrence(members, 0, y));
  }
  // Placing a row in the parent also records the parent on the row, which lets a lookup climb from
  // a child to its parent.
  ASSERT_EQ(rowPatterns[1]->GetStructureObjectParents().size(), 1u);
  // The index is found only for a direct child given as second argument. A hole two levels down
  // gives -1, and so do parent and child in swapped order.
  EXPECT_EQ(ConfigureManager2::GetPatternChildOccurrenceIndex(parent, rowPatterns[1]), 1);
  EXPECT_EQ(ConfigureManager2::GetPatternChildOccurrenceIndex(parent, m_refs[m_holes[0]]), -1);
  EXPECT_EQ(ConfigureManager2::GetPatternChildOccurrenceIndex(rowPatterns[0], parent), -1);

  parent->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, 0);
  Positions positions;
  std::vector<Pattern*> elsewhere;
  // Hole 5 is the third of the second row. The pattern passed on is that row, the one holding the
  // face directly, and not the rigid parent above it.
  EXPECT_EQ(m_manager->GetPatternPositionsOfEntity(m_holes[5], positions, elsewhere, false), 0);
  EXPECT_EQ(elsewhere, std::vector<Pattern*>{rowPatterns[1]});
}

// The sparse solve takes a pattern of faces only while it has one occurrence: each row's first
// hole alone a pattern, the two patterns the two occurrences of a parent.
TEST_F(PatternPositionsTest, ChildrenOfOneOccurrenceFoldIntoTheirParent) {
  std::vector<Object*> none;
  std::vector<RectangularPattern*> children;
  for (int y = 0; y < kRows; ++y) {
    RectangularPattern* child =
        RectangularPattern::Create(m_session, none, 1, 1, kPitch, kPitch, m_refs[m_xEnd], nullptr);
    ASSERT_NE(child, nullptr);
    // Index y * kColumns takes the first hole of each row, so the children hold holes 0 and 3.
    std::vector<Object*> members{m_refs[m_holes[y * kColumns]]};
    ASSERT_TRUE(child->SetOccurrence(members, 0, 0));
    children.push_back(child);
  }
  // Alone, a child is a plain pattern: the hole's occurrence and the axis of the direction.
  {
    ASSERT_TRUE(m_session->IsStructureSupportedForSparseSolving(children[1]));
    Positions positions;
    std::vector<Pattern*> elsewhere;
    m_manager->GetPatternPositionsOfEntity(m_holes[kColumns], positions, elsewhere, false);
    EXPECT_EQ(Listed(positions), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_TRUE(elsewhere.empty());
    // Results are added to what the set already holds, so the hole's position has to go before the
    // next query.
    positions.clear();
    m_manager->GetPatternPositionsOfEntity(m_xEnd, positions, elsewhere, false);
    // Both children take their direction from the same face. The positions differ only in their
    // pattern, which Listed leaves out, so the same pair appears twice.
    EXPECT_EQ(Listed(positions), (std::vector<std::pair<int, int>>{
                                     {PatternPosition::kFirstAxis, -1},
                                     {PatternPosition::kFirstAxis, -1}}))
        << "the x axis of each child";
  }
  RectangularPattern* parent =
      RectangularPattern::Create(m_session, none, 1, kRows, kPitch, kPitch, nullptr, m_refs[m_yEnd]);
  ASSERT_NE(parent, nullptr);
  for (int y = 0; y < kRows; ++y) {
    std::vector<Object*> members{children[y]};
    ASSERT_TRUE(parent->SetOccurrence(members, 0, y));
  }
  struct Row {
    const char* what;
    ZEM::StructureObjectBehaviourType behaviour;
    int level;
    int32_t entity;
    std::vector<std::pair<int, int>> positions;  // all in the parent but where said
  };
  // Each row asks for hole 3, the only face of the second child. Folding by leaf shape numbers it
  // 1 * 1 + 0 = 1. With spacing at level 2 the child moves as a whole and the face becomes -1,
  // while at level 1 the face index 0 is kept.
  const Row rows[] = {
      {"leaf shape: the child's occurrences run on", ZEM::StructureObjectBehaviourTypeChangeLeafShape,
       0, m_holes[kColumns], {{1, 0}}},
      {"whole children spaced: the child's place", ZEM::StructureObjectBehaviourTypeChangeSpacing,
       2, m_holes[kColumns], {{1, -1}}},
      {"occurrences spaced: place and occurrence", ZEM::StructureObjectBehaviourTypeChangeSpacing,
       1, m_holes[kColumns], {{1, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The behaviour stays on the parent after the loop, and the check on the first child below
    // relies on the last row, spacing at level 1. Keep that row last.
    parent->SetStructureObjectBehaviourType(row.behaviour, row.level);
    ASSERT_TRUE(m_session->IsStructureSupportedForSparseSolving(children[1]));
    Positions positions;
    std::vector<Pattern*> elsewhere;
    m_manager->GetPatternPositionsOfEntity(row.entity, positions, elsewhere, false);
    EXPECT_EQ(Listed(positions), row.positions);
    for (const PatternPosition& position : positions) EXPECT_EQ(position.GetPattern(), parent);
    EXPECT_TRUE(elsewhere.empty());
  }
  // Occurrences spaced: the first child, at the centre (no star: 0), keeps its own position too.
  Positions positions;
  std::vector<Pattern*> elsewhere;
  m_manager->GetPatternPositionsOfEntity(m_holes[0], positions, elsewhere, false);
  // Hole 0 belongs to the first child, which sits at the parent's occurrence 0. It is listed once
  // in the parent and once in the child, so the patterns are compared and not the index pairs.
  ASSERT_EQ(positions.size(), 2u);
  std::set<Pattern*> patterns;
  for (const PatternPosition& position : positions) patterns.insert(position.GetPattern());
  EXPECT_EQ(patterns, (std::set<Pattern*>{parent, children[0]}));
}

TEST_F(PatternPositionsTest, PositionsThatMoveTogether) {
  RectangularPattern* grid = Grid();
  ASSERT_NE(grid, nullptr);
  ASSERT_FALSE(grid->GetRigidOccurrences()) << "the default grid may change its leaves";
  const std::pair<int, int> xAxis{PatternPosition::kFirstAxis, -1};
  const std::pair<int, int> yAxis{PatternPosition::kSecondAxis, -1};
  struct Row {
    const char* what;
    int occurrence, face;
    std::vector<std::pair<int, int>> related;
  };
  // Occurrence 0 carries all the others with it, and 3, the first of its row, carries only 4 and
  // 5. The face index passes through unchanged, so -1 relates whole occurrences and brings in the
  // axes as well. The y axis is written before the x axis because that is the order in which the
  // set yields them.
  const Row rows[] = {
      {"the first occurrence's hole", 0, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
      {"the whole first occurrence, with the directions", 0, -1,
       {yAxis, xAxis, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}}},
      {"the start of the second row", 3, 0, {{4, 0}, {5, 0}}},
      {"inside a row", 4, 0, {}},
      {"an axis of leaves that change", PatternPosition::kFirstAxis, -1, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Positions related;
    const int count =
        m_manager->GetRelatedPatternPositions(PatternPosition(grid, row.occurrence, row.face), related);
    EXPECT_EQ(count, static_cast<int>(related.size()));
    EXPECT_EQ(Listed(related), row.related);
  }

  // Rigid leaves: an axis moves with the first occurrence.
  grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
  ASSERT_TRUE(grid->GetRigidOccurrences());
  Positions related;
  PatternPosition axis = PatternPosition::MakeAxisPosition(m_yEnd, grid);
  EXPECT_EQ(m_manager->GetRelatedPatternPositions(axis, related), 1);
  EXPECT_EQ(Listed(related), (std::vector<std::pair<int, int>>{{0, -1}}));
}

TEST_F(PatternPositionsTest, UserDefinedOccurrencesHoldingAllTags) {
  std::vector<Pattern*> patterns;
  std::vector<int> occurrences;
  std::vector<std::vector<int>> faces;
  EXPECT_EQ(m_manager->IdentifyUserDefinedPatternOccurrences({m_holes[0]}, patterns, occurrences,
                                                              faces),
            0)
      << "no user-defined pattern in the session";

  // Occurrence 0 holds holes 0 and 1, occurrence 1 holds holes 3 and 4. Hole 2 stays outside for
  // the last row of the table.
  UserDefinedPattern* pattern =
      UserPattern({{m_holes[0], m_holes[1]}, {m_holes[3], m_holes[4]}});
  ASSERT_NE(pattern, nullptr);
  struct Row {
    const char* what;
    std::vector<int> tags;
    int found, occurrence;
    std::vector<int> faces;
  };
  // One occurrence must hold all the tags for a match. The face numbers follow the order of the
  // tags: holes 4 and 3 are faces 1 and 0 of occurrence 1, so the answer is {1, 0} and not sorted.
  const Row rows[] = {
      {"two faces of the second occurrence", {m_holes[4], m_holes[3]}, 1, 1, {1, 0}},
      {"one face of the first", {m_holes[1]}, 1, 0, {1}},
      {"faces of two occurrences", {m_holes[0], m_holes[4]}, 0, -1, {}},
      {"a face outside the pattern", {m_holes[2]}, 0, -1, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Cleared for each row, so that the empty lists expected when nothing is found cannot be
    // confused with results of the row before.
    patterns.clear();
    occurrences.clear();
    faces.clear();
    EXPECT_EQ(m_manager->IdentifyUserDefinedPatternOccurrences(row.tags, patterns, occurrences, faces),
              row.found);
    if (row.found == 0) {
      EXPECT_TRUE(patterns.empty() && occurrences.empty() && faces.empty());
      continue;
    }
    EXPECT_EQ(patterns, std::vector<Pattern*>{pattern});
    EXPECT_EQ(occurrences, std::vector<int>{row.occurrence});
    EXPECT_EQ(faces, std::vector<std::vector<int>>{row.faces});
  }
}

}  // namespace
}  // namespace modeltest
