// The automatic pattern behaviour on a block with a 3 x 2 grid of through holes: a hole is
// selected and dragged, and the patterns of holes around it get their behaviour and spacing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../manager2/ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/behaviour/PatternBehaviourDeterminer.h"
#include "model/base/Reference.h"
#include "model/objects/RectangularPattern.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr int kColumns = 3, kRows = 2;
constexpr double kPitch = 10, kRadius = 2, kDepth = 30;
constexpr double kPi = 3.14159265358979323846;

using Behaviour = std::pair<ZEM::StructureObjectBehaviourType, int>;

class PatternBehaviourDeterminerTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Hold(fx::BlockWithHoleGrid(kColumns, kRows, kPitch, kRadius, kDepth),
         kColumns * kPitch * kRows * kPitch * kDepth -
             kColumns * kRows * kPi * kRadius * kRadius * kDepth);
    m_xEnd = kwmtest::FaceNear(m_body, kColumns * kPitch, 5, 15, LX_CLASS_plane);
    ASSERT_NE(m_xEnd, 0);
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        m_holes.push_back(kwmtest::FaceNear(m_body, (x + 0.5) * kPitch + kRadius,
                                            (y + 0.5) * kPitch, 15, LX_CLASS_cyl));
        ASSERT_NE(m_holes.back(), 0);
      }
    for (int32_t face : fx::Faces(m_body)) m_refs[face] = Ref(face);
  }
  // The face selected and dragged along x, the seed made the edit's initial seed, and a
  // manager made with automatic pattern behaviour.
  void Drag(int32_t selected, int32_t seed) {
    ASSERT_TRUE(m_session->TestAddSelectedReference(m_refs[selected]));
    double from[3] = {0, 0, 15}, along[3] = {1, 0, 0}, to[3] = {1, 0, 15};
    ASSERT_EQ(m_session->OperationSetDragLinear(from, along, to), 0);
    m_session->GetConfigureOptions()->SetPatternBehaviourType(ZEM::PatternBehaviourTypeAutomatic);
    MakeManager();
    m_manager->TestSetInitialSeedEntities({RefDefPair(seed, nullptr)});
    ASSERT_NE(Determiner(), nullptr);
    Determiner()->Reset();
  }
  // An offset relation between the two x end faces, driven by the edit, whose end data list the
  // hole as moving with the x end.
  void DriveOffsetMoving(int32_t hole) {
    const int32_t xStart = kwmtest::FaceNear(m_body, 0, 5, 15, LX_CLASS_plane);
    ASSERT_NE(xStart, 0);
    Relation* offset = Relation::CreateBinary(m_session, ZEM::RelationTypeOffset, m_refs[m_xEnd],
                                              m_refs[xStart]);
    ASSERT_NE(offset, nullptr);
    Relation::EndData moving;
    moving.supportingBehaviours.emplace_back(m_refs[hole], ZEM::RelationEndBehaviourTypeMoving);
    offset->SetEndData(m_refs[m_xEnd], moving);
    ASSERT_EQ(m_session->OperationSetDragRelationValue(offset), ZEM::ResultTypeSuccess);
  }
  PatternBehaviourDeterminer* Determiner() { return m_manager->TestGetPatternBehaviourDeterminer(); }
  void Determine(int32_t face) { Determiner()->DeterminePatternBehaviour(RefDefPair(face, nullptr)); }
  // A pattern of the holes at the indices, one hole per occurrence, along x.
  RectangularPattern* Row(const std::vector<int>& holes) {
    std::vector<Object*> none;
    RectangularPattern* row = RectangularPattern::Create(
        m_session, none, static_cast<int>(holes.size()), 1, kPitch, kPitch, m_refs[m_xEnd], nullptr);
    EXPECT_NE(row, nullptr);
    for (size_t x = 0; row != nullptr && x < holes.size(); ++x) {
      std::vector<Object*> members{m_refs[m_holes[holes[x]]]};
      EXPECT_TRUE(row->SetOccurrence(members, static_cast<int>(x), 0));
    }
    return row;
  }
  // Each occurrence the two holes of one column.
  RectangularPattern* Columns() {
    std::vector<Object*> none;
    RectangularPattern* columns = RectangularPattern::Create(m_session, none, kColumns, 1, kPitch,
                                                             kPitch, m_refs[m_xEnd], nullptr);
    EXPECT_NE(columns, nullptr);
    for (int x = 0; columns != nullptr && x < kColumns; ++x) {
      std::vector<Object*> members{m_refs[m_holes[x]], m_refs[m_holes[x + kColumns]]};
      EXPECT_TRUE(columns->SetOccurrence(members, x, 0));
    }
    return columns;
  }
  RectangularPattern* Grid() {
    std::vector<Object*> none;
    RectangularPattern* grid = RectangularPattern::Create(m_session, none, kColumns, kRows, kPitch,
                                                          kPitch, m_refs[m_xEnd], nullptr);
    EXPECT_NE(grid, nullptr);
    for (int y = 0; grid != nullptr && y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        std::vector<Object*> members{m_refs[m_holes[y * kColumns + x]]};
        EXPECT_TRUE(grid->SetOccurrence(members, x, y));
      }
    return grid;
  }

  int32_t m_xEnd = 0;
  std::vector<int32_t> m_holes;
  std::map<int32_t, Reference*> m_refs;
};

TEST_F(PatternBehaviourDeterminerTest, AManualSessionHasNoDeterminer) {
  m_session->GetConfigureOptions()->SetPatternBehaviourType(ZEM::PatternBehaviourTypeExplicit);
  MakeManager();
  EXPECT_EQ(m_manager->TestGetPatternBehaviourDeterminer(), nullptr);
}

// A fully selected occurrence of a pattern with no parent points to the pattern's own spacing.
TEST_F(PatternBehaviourDeterminerTest, ASelectedOccurrenceFollowsThePatternsOwnSpacing) {
  RectangularPattern* fixed = Row({0, 1, 2});
  RectangularPattern* changing = Row({3, 4, 5});
  ASSERT_NE(fixed, nullptr);
  ASSERT_NE(changing, nullptr);
  changing->SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeChange);
  m_session->TestAddSelectedReference(m_refs[m_holes[3]]);
  Drag(m_holes[0], m_holes[0]);
  m_manager->TestSetInitialSeedEntities(
      {RefDefPair(m_holes[0], nullptr), RefDefPair(m_holes[3], nullptr)});

  Determine(m_holes[0]);
  EXPECT_EQ(fixed->GetStructureObjectBehaviour(),
            Behaviour(ZEM::StructureObjectBehaviourTypeAllRigid, -1));
  EXPECT_EQ(fixed->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeFixed);
  Determine(m_holes[3]);
  EXPECT_EQ(changing->GetStructureObjectBehaviour(),
            Behaviour(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1));
  EXPECT_EQ(changing->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeChange);
}

// Each group of patterns is decided once per configure run, by the first entity that reaches it.
TEST_F(PatternBehaviourDeterminerTest, APatternIsDecidedOncePerRun) {
  RectangularPattern* grid = Grid();
  ASSERT_NE(grid, nullptr);
  Drag(m_holes[0], m_holes[0]);
  Determine(m_holes[0]);
  const Behaviour rigid(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
  EXPECT_EQ(grid->GetStructureObjectBehaviour(), rigid);

  grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);
  Determine(m_holes[4]);
  EXPECT_EQ(grid->GetStructureObjectBehaviour().first,
            ZEM::StructureObjectBehaviourTypeChangeLeafShape)
      << "already handled in this run";
  Determiner()->Reset();
  Determine(m_holes[4]);
  EXPECT_EQ(grid->GetStructureObjectBehaviour(), rigid) << "a new run decides again";
}

// Only seeds and relation end data lead anywhere when no hole is selected; a seed that no
// operation reaches decides nothing.
TEST_F(PatternBehaviourDeterminerTest, ASeedNoOperationReachesDecidesNothing) {
  RectangularPattern* grid = Grid();
  ASSERT_NE(grid, nullptr);
  Drag(m_xEnd, m_holes[1]);
  const Behaviour before = grid->GetStructureObjectBehaviour();
  Determine(m_holes[1]);
  EXPECT_EQ(grid->GetStructureObjectBehaviour(), before);
  EXPECT_EQ(grid->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeFixed);
  // A face in no pattern is skipped.
  Determine(m_xEnd);
  EXPECT_EQ(grid->GetStructureObjectBehaviour(), before);
}

// A hole listed as moving in the end data of an offset relation that the edit drives is driven
// by the relation's end: a size change lets the leaf change shape.
TEST_F(PatternBehaviourDeterminerTest, AHoleInTheEndDataOfADrivenOffsetChangesTheLeafShape) {
  RectangularPattern* grid = Grid();
  ASSERT_NE(grid, nullptr);
  grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
  m_session->GetConfigureOptions()->SetPatternBehaviourType(ZEM::PatternBehaviourTypeAutomatic);
  DriveOffsetMoving(m_holes[1]);
  MakeManager();
  ASSERT_NE(Determiner(), nullptr);
  Determiner()->Reset();

  Determine(m_holes[1]);
  EXPECT_EQ(grid->GetStructureObjectBehaviour(),
            Behaviour(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1));
  EXPECT_EQ(grid->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeFixed);
}

// A size change and another change reaching the seeds together leave the patterns alone.
TEST_F(PatternBehaviourDeterminerTest, ASizeChangeWithADragDecidesNothing) {
  RectangularPattern* grid = Grid();
  ASSERT_NE(grid, nullptr);
  grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
  grid->SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeChange);
  ASSERT_TRUE(m_session->TestAddSelectedReference(m_refs[m_holes[2]]));
  double from[3] = {0, 0, 15}, along[3] = {1, 0, 0}, to[3] = {1, 0, 15};
  ASSERT_EQ(m_session->OperationSetDragLinear(from, along, to), 0);
  DriveOffsetMoving(m_holes[1]);
  m_session->GetConfigureOptions()->SetPatternBehaviourType(ZEM::PatternBehaviourTypeAutomatic);
  MakeManager();
  m_manager->TestSetInitialSeedEntities({RefDefPair(m_holes[2], nullptr)});
  ASSERT_NE(Determiner(), nullptr);
  Determiner()->Reset();

  Determine(m_holes[1]);
  EXPECT_EQ(grid->GetStructureObjectBehaviour(),
            Behaviour(ZEM::StructureObjectBehaviourTypeAllRigid, -1));
  EXPECT_EQ(grid->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeChange);
}

// A hole symmetric to the dragged one brings its own pattern into the decision.
TEST_F(PatternBehaviourDeterminerTest, ASymmetricPartnersPatternIsDecidedWithTheSeeds) {
  RectangularPattern* first = Row({0, 1, 2});
  RectangularPattern* second = Row({3, 4, 5});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->GetStructureObjectBehaviour().first,
            ZEM::StructureObjectBehaviourTypeChangeLeafShape);
  // Only who is related counts here, not the geometry: an end face stands for the plane.
  std::vector<Reference*> references{m_refs[m_holes[0]], m_refs[m_holes[3]], m_refs[m_xEnd]};
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  ASSERT_NE(Relation::Create(m_session, ZEM::RelationTypeSymmetric, references, &made), nullptr)
      << made;

  Drag(m_holes[0], m_holes[0]);
  Determine(m_holes[0]);
  const Behaviour rigid(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
  EXPECT_EQ(first->GetStructureObjectBehaviour(), rigid);
  EXPECT_EQ(second->GetStructureObjectBehaviour(), rigid) << "reached through the symmetry";
}

// Rows of holes as the occurrences of a parent: the behaviour goes to the parent only.
TEST_F(PatternBehaviourDeterminerTest, ChildRowsPassTheirBehaviourToTheParent) {
  RectangularPattern* rows[kRows] = {Row({0, 1, 2}), Row({3, 4, 5})};
  ASSERT_NE(rows[0], nullptr);
  ASSERT_NE(rows[1], nullptr);
  std::vector<Object*> none;
  RectangularPattern* parent =
      RectangularPattern::Create(m_session, none, 1, kRows, kPitch, kPitch, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  for (int y = 0; y < kRows; ++y) {
    std::vector<Object*> members{rows[y]};
    ASSERT_TRUE(parent->SetOccurrence(members, 0, y));
  }
  ASSERT_EQ(rows[0]->GetStructureObjectParents().size(), 1u);
  const Behaviour rowBefore = rows[0]->GetStructureObjectBehaviour();

  // The first selected occurrence of the first row is fully selected: change spacing, level 1.
  Drag(m_holes[0], m_holes[0]);
  Determine(m_holes[0]);
  EXPECT_EQ(parent->GetStructureObjectBehaviour(),
            Behaviour(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1));
  EXPECT_EQ(parent->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeChange);
  for (RectangularPattern* row : rows) {
    EXPECT_EQ(row->GetStructureObjectBehaviour(), rowBefore);
    EXPECT_EQ(row->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeFixed);
  }
  // The second row was reached through the parent: no other entity decides them again.
  parent->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
  Determine(m_holes[4]);
  EXPECT_EQ(parent->GetStructureObjectBehaviour().first,
            ZEM::StructureObjectBehaviourTypeAllRigid);
}

// A spacing edit of the pattern itself decides by the pattern's rigidity and own spacing.
TEST_F(PatternBehaviourDeterminerTest, ASpacingEditKeepsWhatThePatternsBehaviourAllows) {
  struct Row {
    std::string name;
    ZEM::StructureObjectBehaviourType before;
    ZEM::FacePatternSpacingBehaviourType ownSpacing;
    Behaviour after;
    ZEM::FacePatternSpacingBehaviourType spacing;
  };
  const std::vector<Row> rows = {
      {"rigid, fixed spacing", ZEM::StructureObjectBehaviourTypeAllRigid,
       ZEM::FacePatternSpacingBehaviourTypeFixed,
       Behaviour(ZEM::StructureObjectBehaviourTypeAllRigid, -1),
       ZEM::FacePatternSpacingBehaviourTypeFixed},
      {"rigid, changing spacing", ZEM::StructureObjectBehaviourTypeAllRigid,
       ZEM::FacePatternSpacingBehaviourTypeChange,
       Behaviour(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1),
       ZEM::FacePatternSpacingBehaviourTypeChange},
      {"occurrences free to change", ZEM::StructureObjectBehaviourTypeChangeLeafShape,
       ZEM::FacePatternSpacingBehaviourTypeChange,
       Behaviour(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1),
       ZEM::FacePatternSpacingBehaviourTypeFixed},
  };
  RectangularPattern* grid = Grid();
  ASSERT_NE(grid, nullptr);
  m_session->GetConfigureOptions()->SetPatternBehaviourType(ZEM::PatternBehaviourTypeAutomatic);
  for (const Row& row : rows) {
    grid->SetStructureObjectBehaviourType(row.before, -1);
    grid->SetSpacingBehaviour(row.ownSpacing);
    ASSERT_EQ(m_session->OperationSetDragRectangularFacePatternXSpacing(grid),
              ZEM::ResultTypeSuccess)
        << row.name;
    MakeManager();
    m_manager->TestSetInitialSeedEntities({RefDefPair(m_holes[2], nullptr)});
    ASSERT_NE(Determiner(), nullptr);
    Determiner()->Reset();
    Determine(m_holes[2]);
    EXPECT_EQ(grid->GetStructureObjectBehaviour(), row.after) << row.name;
    EXPECT_EQ(grid->GetStoredSpacingBehaviour(), row.spacing) << row.name;
    m_manager.reset();
    ASSERT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess) << row.name;
  }
}

// A child whose only selected occurrence is partly selected lets the leaf change shape.
TEST_F(PatternBehaviourDeterminerTest, APartlySelectedChildOccurrenceChangesTheLeafShape) {
  RectangularPattern* columns = Columns();
  ASSERT_NE(columns, nullptr);
  std::vector<Object*> none;
  RectangularPattern* parent =
      RectangularPattern::Create(m_session, none, 1, 1, kPitch, kPitch, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  std::vector<Object*> child{columns};
  ASSERT_TRUE(parent->SetOccurrence(child, 0, 0));
  parent->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
  parent->SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeChange);

  Drag(m_holes[0], m_holes[0]);
  Determine(m_holes[0]);
  EXPECT_EQ(parent->GetStructureObjectBehaviour(),
            Behaviour(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1));
  EXPECT_EQ(parent->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeFixed);
}

// The hole's patterns include one without a parent and children of a parent: only a change of
// leaf shape is written, to both.
class MixedParentsTest : public PatternBehaviourDeterminerTest {
 protected:
  // The grid first, so that it is walked first; the parent holds the children given.
  void Build(const std::vector<RectangularPattern*>& children) {
    ASSERT_NE(m_grid, nullptr);
    std::vector<Object*> none;
    m_parent = RectangularPattern::Create(m_session, none, 1, static_cast<int>(children.size()),
                                          kPitch, kPitch, nullptr, nullptr);
    ASSERT_NE(m_parent, nullptr);
    for (size_t y = 0; y < children.size(); ++y) {
      ASSERT_NE(children[y], nullptr);
      std::vector<Object*> members{children[y]};
      ASSERT_TRUE(m_parent->SetOccurrence(members, 0, static_cast<int>(y)));
    }
    for (RectangularPattern* pattern : {m_grid, m_parent}) {
      pattern->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
      pattern->SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeChange);
    }
    Drag(m_holes[0], m_holes[0]);
    Determine(m_holes[0]);
  }
  RectangularPattern* m_grid = nullptr;
  RectangularPattern* m_parent = nullptr;
};

TEST_F(MixedParentsTest, AChangeOfSpacingIsNotWritten) {
  m_grid = Grid();
  Build({Row({0, 1, 2}), Row({3, 4, 5})});
  for (RectangularPattern* pattern : {m_grid, m_parent}) {
    EXPECT_EQ(pattern->GetStructureObjectBehaviour(),
              Behaviour(ZEM::StructureObjectBehaviourTypeAllRigid, -1));
    EXPECT_EQ(pattern->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeChange);
  }
}

TEST_F(MixedParentsTest, AChangeOfLeafShapeIsWrittenToBoth) {
  m_grid = Grid();
  // Only the first hole of the first column is selected.
  RectangularPattern* columns = Columns();
  ASSERT_NE(columns, nullptr);
  Build({columns});
  for (RectangularPattern* pattern : {m_grid, m_parent}) {
    EXPECT_EQ(pattern->GetStructureObjectBehaviour(),
              Behaviour(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1));
    EXPECT_EQ(pattern->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeFixed);
  }
}

}  // namespace
}  // namespace modeltest
