// The contour-flange decisions of the second configure on the labelled box corner: its two
// uprights as the columns of a one-row flange over the base plate (open or closed), and grids
// over the same plates that the creation checks would refuse (several base plates, four
// columns), for the rigid plates of a position, the columns the solver keeps fixed, the
// do-not-move and bend-link decisions and the heal-plane link.
#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureFoundData.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"

namespace modeltest {
namespace {

constexpr auto kNone = ZEM::ContourFlangeEditTypeNone;
constexpr auto kType1 = ZEM::ContourFlangeEditType1;
constexpr auto kType2 = ZEM::ContourFlangeEditType2;
constexpr auto kType3 = ZEM::ContourFlangeEditType3;

class ContourFlangeDecisions : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    Hold(m_box.body, kwmtest::BoxCornerVolume());
  }
  // The uprights A and B as columns 0 and 1 on the base plate.
  ContourFlange* MakeCorner(bool open) {
    const kwmtest::BoxCornerFaces& f = m_box.f;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ContourFlange* flange =
        ContourFlange::Create(m_session, {{Ref(f.aInner)}, {Ref(f.bInner)}},
                              {{Ref(f.aTop)}, {Ref(f.bTop)}}, {Ref(f.baseTop)}, open, &result);
    EXPECT_NE(flange, nullptr) << result;
    return flange;
  }
  // A grid kept as given, without the creation checks; closed unless open is set.
  ContourFlange* MakeGrid(const ContourFlange::ReferenceGrid& columns,
                          const std::vector<Reference*>& bases, bool open) {
    auto* flange = new ContourFlange(m_session);
    flange->ObjectCreated();
    flange->SetReferences(bases, columns, ContourFlange::ReferenceGrid(columns.size()));
    flange->RegisterWithInteraction();
    if (open) flange->TestSetIsOpen();
    return flange;
  }
  using ColumnsToFix = std::map<ContourFlange*, std::set<int32_t>, TaggedEntityPtrLessThan>;
  const ColumnsToFix& Fixed() { return m_manager->GetSolver()->TestGetContourFlangeColumnsToFix(); }

  kwmtest::LabelledBoxCorner m_box;
};

TEST_F(ContourFlangeDecisions, RigidPlatesFollowTheEditTypeAndTheBasePlates) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  ContourFlange* single = MakeCorner(true);
  ASSERT_NE(single, nullptr);
  ASSERT_TRUE(single->IsSingleBasePlateContourFlange());
  // Column 1 stands on plate A: two base plates, and A in two cells.
  ContourFlange* several = MakeGrid({{Ref(f.aInner)}, {Ref(f.bInner)}},
                                    {Ref(f.baseTop), Ref(f.aOuter)}, true);
  ASSERT_FALSE(several->IsSingleBasePlateContourFlange());
  ASSERT_EQ(several->GetColumnBasePlate(1), m_box.a);
  // The same base plates without rows.
  ContourFlange* bare = MakeGrid({{}, {}}, {Ref(f.baseTop), Ref(f.aOuter)}, true);
  ASSERT_EQ(bare->GetNumRows(), 0);
  MakeManager();
  const int a = m_box.a, b = m_box.b, base = m_box.base;

  const struct {
    const char* what;
    ContourFlange* flange;
    ZEM::ContourFlangeEditType type;
    bool throughBase;
    int plate, column;
    std::vector<int> plates;
    int value;
  } cases[] = {
      {"single, type 2, base plate", single, kType2, true, base, 0, {a, b, base}, -1},
      {"single, type 2, column plate", single, kType2, false, b, 1, {a, base, b}, -1},
      {"single, type 1, base plate", single, kType1, true, base, 1, {}, -1},
      {"single, type 1, column plate", single, kType1, false, b, 1, {b}, 1},
      {"single, type 3, base plate", single, kType3, true, base, 0, {}, -1},
      {"single, type 0, column plate", single, kNone, false, a, 0, {}, -1},
      {"several, type 2, base plate", several, kType2, true, base, 0, {a, b, base, a}, -1},
      {"several, type 2, column plate", several, kType2, false, a, 0, {a, base, b, a}, -1},
      {"several, type 1, base plate", several, kType1, true, base, 0, {a, base}, 0},
      {"several, type 1, column plate", several, kType1, false, b, 1, {b, a}, 1},
      {"several, type 3, column plate", several, kType3, false, b, 1, {}, -1},
      {"no rows, type 2, base plate", bare, kType2, true, base, 0, {base, a}, -1},
      {"no rows, type 1, base plate", bare, kType1, true, a, 1, {a}, 1},
  };
  for (const auto& c : cases) {
    m_manager->GetContourFlangeEditTypes()[c.flange] = c.type;
    // Both append to what the list holds.
    std::vector<int> plates = {-7};
    int value = -1;
    if (c.throughBase)
      m_manager->TestGetRigidContourFlangePlatesFromColumnBasePlate(c.plate, {c.flange, c.column},
                                                                    plates, value);
    else
      m_manager->TestGetRigidContourFlangePlatesFromColumnPlate(
          c.plate, {c.flange, {c.column, 0}}, plates, value);
    std::vector<int> expected = {-7};
    expected.insert(expected.end(), c.plates.begin(), c.plates.end());
    EXPECT_EQ(plates, expected) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
  }

  // A flange without an edit type gets type 0 and no plates.
  m_manager->GetContourFlangeEditTypes().clear();
  std::vector<int> plates;
  int value = -1;
  m_manager->TestGetRigidContourFlangePlatesFromColumnBasePlate(base, {single, 0}, plates, value);
  m_manager->TestGetRigidContourFlangePlatesFromColumnPlate(b, {several, {1, 0}}, plates, value);
  EXPECT_TRUE(plates.empty());
  EXPECT_EQ(value, -1);
  const auto& types = m_manager->GetContourFlangeEditTypes();
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types.at(single), kNone);
  EXPECT_EQ(types.at(several), kNone);
}

TEST_F(ContourFlangeDecisions, TheColumnsNextToTheMovingOnesAreFixed) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  // Four columns over the uprights; only the grid's shape matters to the neighbours.
  auto four = [&](bool open) {
    return MakeGrid({{Ref(f.aInner)}, {Ref(f.bInner)}, {Ref(f.aInner)}, {Ref(f.bInner)}},
                    {Ref(f.baseTop)}, open);
  };
  ContourFlange* open = four(true);
  ContourFlange* closed = four(false);
  MakeManager();
  m_manager->GetContourFlangeEditTypes()[open] = kType1;
  m_manager->GetContourFlangeEditTypes()[closed] = kType1;
  const struct {
    ContourFlange* flange;
    std::set<int> moving;
    std::set<int32_t> fixed;
  } cases[] = {
      {open, {0}, {1}},        {closed, {0}, {1, 3}}, {open, {1, 2}, {0, 3}},
      {closed, {3}, {0, 2}},   {open, {3}, {2}},      {closed, {0, 1, 2, 3}, {}},
  };
  for (const auto& c : cases) {
    m_manager->SetSingleContourFlangeColumnsToFix(c.flange, c.moving);
    ASSERT_EQ(Fixed().count(c.flange), 1u);
    EXPECT_EQ(Fixed().at(c.flange), c.fixed)
        << (c.flange == open ? "open" : "closed") << " moving " << *c.moving.begin();
  }
  // Another edit type leaves the solver's entry as it was.
  m_manager->GetContourFlangeEditTypes()[open] = kType2;
  m_manager->SetSingleContourFlangeColumnsToFix(open, {2});
  EXPECT_EQ(Fixed().at(open), (std::set<int32_t>{2}));
}

TEST_F(ContourFlangeDecisions, OneFlangeInTheSessionIsDecidedAlone) {
  ContourFlange* corner = MakeCorner(true);
  ASSERT_NE(corner, nullptr);
  MakeManager();
  // Not edited by type 1: no entry, but the flange now has an edit type.
  m_manager->SetContourFlangeColumnsToFix({{corner, {0}}});
  EXPECT_TRUE(Fixed().empty());
  EXPECT_EQ(m_manager->GetContourFlangeEditTypes().count(corner), 1u);
  m_manager->GetContourFlangeEditTypes()[corner] = kType1;
  m_manager->SetContourFlangeColumnsToFix({{corner, {0}}});
  EXPECT_EQ(Fixed().at(corner), (std::set<int32_t>{1}));
  // A flange missing from the map moves no column, so fixes none.
  m_manager->SetContourFlangeColumnsToFix({});
  EXPECT_TRUE(Fixed().at(corner).empty());
}

TEST_F(ContourFlangeDecisions, ColumnsReachedThroughSharedPlatesMoveToo) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  ContourFlange* corner = MakeCorner(true);
  ASSERT_NE(corner, nullptr);
  // A second flange standing on plate A, whose column 0 is the corner's base plate.
  ContourFlange* onA = MakeGrid({{Ref(f.baseTop)}, {Ref(f.bInner)}}, {Ref(f.aInner)}, true);
  MakeManager();
  ASSERT_EQ(m_manager->GetBasePlateForColumnsMap().count(m_box.a), 1u);

  auto fix = [&](ZEM::ContourFlangeEditType other) {
    m_manager->GetContourFlangeEditTypes()[corner] = kType1;
    m_manager->GetContourFlangeEditTypes()[onA] = other;
    m_manager->SetContourFlangeColumnsToFix({{corner, {0}}});
  };
  // Moving A moves the other flange's columns on it; its column 0, the base plate, moves
  // the corner's column 1 that stands on that plate.
  fix(kType1);
  ASSERT_EQ(Fixed().count(corner), 1u);
  EXPECT_TRUE(Fixed().at(corner).empty());
  EXPECT_EQ(Fixed().count(onA), 0u) << "not in the map";
  // An unedited second flange passes nothing on.
  fix(kNone);
  EXPECT_EQ(Fixed().at(corner), (std::set<int32_t>{1}));
  EXPECT_EQ(Fixed().count(onA), 0u);
}

TEST_F(ContourFlangeDecisions, DoNotMoveAndBendLinkDecisions) {
  ContourFlange* closed = MakeCorner(false);
  ASSERT_NE(closed, nullptr);
  MakeManager();
  auto& types = m_manager->GetContourFlangeEditTypes();
  ASSERT_EQ(m_manager->GetContourFlangeRowBends().count({closed, 0}), 1u);
  const int bendB = m_box.bendB;
  ASSERT_NE(bendB, 0);

  const struct {
    ZEM::ContourFlangeEditType type;
    int column, row;
    bool dnm, link;
  } cases[] = {
      {kNone, 0, 0, true, true},   {kType1, 0, 5, true, true},  {kNone, 1, 0, false, false},
      {kType1, 1, 0, false, false}, {kType1, 1, 3, false, false},
  };
  for (const auto& c : cases) {
    types[closed] = c.type;
    EXPECT_EQ(m_manager->TestShouldAddDNMToContourFlangePlatePosition({closed, {c.column, c.row}}),
              c.dnm)
        << "type " << c.type << " column " << c.column << " row " << c.row;
    EXPECT_EQ(m_manager->ShouldAddContourFlangeBendLink(closed, c.column, bendB), c.link)
        << "type " << c.type << " column " << c.column;
    EXPECT_EQ(m_manager->IsContourFlangeColumnBendFeature(closed, c.column, bendB), c.link);
  }
  // The last column of an open flange under edit.
  closed->TestSetIsOpen();
  types[closed] = kType2;
  EXPECT_TRUE(m_manager->TestShouldAddDNMToContourFlangePlatePosition({closed, {1, 0}}));
  EXPECT_TRUE(m_manager->ShouldAddContourFlangeBendLink(closed, 1, 0));
  types[closed] = kNone;
  EXPECT_FALSE(m_manager->TestShouldAddDNMToContourFlangePlatePosition({closed, {1, 0}}));
  EXPECT_FALSE(m_manager->ShouldAddContourFlangeBendLink(closed, 1, 0));
}

TEST_F(ContourFlangeDecisions, AColumnPastTheRowsBendsIsOutOfRange) {
  ContourFlange* closed = MakeCorner(false);
  ASSERT_NE(closed, nullptr);
  MakeManager();
  m_manager->GetContourFlangeEditTypes()[closed] = kType1;
  EXPECT_THROW(m_manager->TestShouldAddDNMToContourFlangePlatePosition({closed, {2, 0}}),
               std::out_of_range);
  int first = 7, second = 7;
  EXPECT_THROW(m_manager->TestShouldLinkContourFlangeBendHealPlaneToOtherColumn(
                   closed, m_box.f.aInner, false, 0, 0, 2, first, second),
               std::out_of_range);
}

TEST_F(ContourFlangeDecisions, AHealPlaneLinkNeedsARowBendAndAPlateConstruction) {
  ContourFlange* corner = MakeCorner(true);
  ASSERT_NE(corner, nullptr);
  MakeManager();
  ASSERT_EQ(m_session->FindPlateConstruction(m_box.b), nullptr);
  const struct {
    const char* what;
    int row, bendRow, column;
  } cases[] = {
      {"no bends in row 1", 0, 1, 1},
      {"column 1 has no plate construction", 0, 0, 1},
      {"the base plate has none either", -1, 0, 1},
  };
  for (const auto& c : cases) {
    int first = 7, second = 7;
    EXPECT_FALSE(m_manager->TestShouldLinkContourFlangeBendHealPlaneToOtherColumn(
        corner, m_box.f.aInner, true, c.row, c.bendRow, c.column, first, second))
        << c.what;
    EXPECT_EQ(first, 0) << c.what;
    EXPECT_EQ(second, 0) << c.what;
  }
}

TEST_F(ContourFlangeDecisions, AHealPlaneOfTheJointBetweenTheTwoPlatesIsLinked) {
  ContourFlange* corner = MakeCorner(true);
  ASSERT_NE(corner, nullptr);
  MakeManager();
  const kwmtest::BoxCornerFaces& f = m_box.f;
  // B's construction has a heal plane on its joint with the base; the base's on both joints.
  PlateConstruction* onB = PlateConstruction::Create(m_session, m_box.b);
  PlateConstruction* onBase = PlateConstruction::Create(m_session, m_box.base);
  ASSERT_NE(onB, nullptr);
  ASSERT_NE(onBase, nullptr);
  onB->TestSetHealPlane(m_box.jointB, Ref(f.bOuter));
  onBase->TestSetHealPlane(m_box.jointA, Ref(f.baseBottom));
  onBase->TestSetHealPlane(m_box.jointB, Ref(f.baseTop));
  const int entity = f.aInner;
  const struct {
    const char* what;
    bool order;
    int row;
    int first, second;
  } cases[] = {
      {"B's row 0 against the base, heal plane first", true, 0, f.bOuter, entity},
      {"B's row 0 against the base, entity first", false, 0, entity, f.bOuter},
      {"the base plate against B", false, -1, entity, f.baseTop},
  };
  for (const auto& c : cases) {
    int first = 7, second = 7;
    EXPECT_TRUE(m_manager->TestShouldLinkContourFlangeBendHealPlaneToOtherColumn(
        corner, entity, c.order, c.row, 0, 1, first, second))
        << c.what;
    EXPECT_EQ(first, c.first) << c.what;
    EXPECT_EQ(second, c.second) << c.what;
  }
  // The row bend is processed on the way.
  EXPECT_EQ(m_manager->TestGetProcessedCPFs().count(m_box.bendB), 1u);
  // A without a construction of its own gives nothing; with one whose heal plane is on a
  // joint that A does not share with the base, still nothing.
  int first = 7, second = 7;
  EXPECT_FALSE(m_manager->TestShouldLinkContourFlangeBendHealPlaneToOtherColumn(
      corner, entity, false, 0, 0, 0, first, second));
  EXPECT_EQ(first | second, 0);
  PlateConstruction* onA = PlateConstruction::Create(m_session, m_box.a);
  ASSERT_NE(onA, nullptr);
  onA->TestSetHealPlane(m_box.jointB, Ref(f.aOuter));
  first = second = 7;
  EXPECT_FALSE(m_manager->TestShouldLinkContourFlangeBendHealPlaneToOtherColumn(
      corner, entity, false, 0, 0, 0, first, second));
  EXPECT_EQ(first | second, 0);
}

TEST_F(ContourFlangeDecisions, ABendStandingOnAFreeThicknessFaceIsExceptional) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  // B's bend made again on the base's top and B's mitre, a border face of B.
  int32_t mitre = f.bMitre;
  ASSERT_EQ(KWM_PLATE_add_border_faces(m_box.b, 1, &mitre, nullptr), 0);
  ASSERT_EQ(KWM_FEAT_delete(m_box.bendB), 0);
  int bends[] = {f.bBendInner, f.bBendOuter};
  int unders[] = {f.baseTop, f.bMitre};
  KWM_TOPOL_make_feat_o_s fo{4, KWM_VERSION, 2, unders, nullptr, 2, KWM_feat_complex_c, 0,
                             nullptr, nullptr};
  ASSERT_EQ(KWM_TOPOL_make_feat(2, bends, nullptr, 0, 0, &fo, &m_box.bendB), 0);
  ContourFlange* closed = MakeCorner(false);
  ASSERT_NE(closed, nullptr);
  MakeManager();
  ASSERT_EQ(m_manager->GetContourFlangeRowBends().at({closed, 0}).at(1), m_box.bendB);
  EXPECT_TRUE(m_manager->DoesContourFlangeRowBendHaveExceptionalUnder(m_box.bendB));
  EXPECT_FALSE(m_manager->DoesContourFlangeRowBendHaveExceptionalUnder(m_box.bendA));

  auto& types = m_manager->GetContourFlangeEditTypes();
  types[closed] = kType1;
  EXPECT_TRUE(m_manager->TestShouldAddDNMToContourFlangePlatePosition({closed, {1, 0}}));
  EXPECT_TRUE(m_manager->ShouldAddContourFlangeBendLink(closed, 1, m_box.bendB));
  EXPECT_FALSE(m_manager->ShouldAddContourFlangeBendLink(closed, 1, m_box.bendA));
  // Unedited, only a wrap cut would count.
  types[closed] = kNone;
  EXPECT_FALSE(m_manager->TestShouldAddDNMToContourFlangePlatePosition({closed, {1, 0}}));
  EXPECT_FALSE(m_manager->ShouldAddContourFlangeBendLink(closed, 1, m_box.bendB));

  // A corner's face is no free thickness face.
  m_manager->GetFaceCornerLabels()[f.bMitre] = {nullptr, 1};
  EXPECT_FALSE(m_manager->DoesContourFlangeRowBendHaveExceptionalUnder(m_box.bendB));
}

TEST_F(ContourFlangeDecisions, AHealPlaneOfColumnOneIsLinkedToColumnZerosAcrossTheRowBend) {
  ContourFlange* corner = MakeCorner(true);
  ASSERT_NE(corner, nullptr);
  MakeManager();
  const kwmtest::BoxCornerFaces& f = m_box.f;
  // A's construction holds the heal plane of its joint with the base.
  PlateConstruction* onA = PlateConstruction::Create(m_session, m_box.a);
  ASSERT_NE(onA, nullptr);
  onA->TestSetHealPlane(m_box.jointA, Ref(f.aOuter));
  ASSERT_EQ(m_session->DetermineCPFForConnector(m_box.jointB), m_box.bendB);

  // B's heal plane across B's bend: linked to column 0's, which goes first.
  bool addConnector = true;
  m_manager->TestAddContourFlangeHealPlaneLinks({f.bOuter, nullptr}, m_box.b, m_box.jointB,
                                                addConnector);
  EXPECT_FALSE(addConnector) << "column 1's bend of an unedited flange";
  std::vector<const ConfigureFoundData*> links;
  for (const ConfigureFoundData& datum : m_manager->GetFoundData().GetDataVector())
    if (datum.GetType() == ConfigureFoundDataTypeContourFlangeMasterDependency)
      links.push_back(&datum);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links.front()->GetZEMObject(), corner);
  EXPECT_EQ(links.front()->GetEntityData(), (std::vector<int32_t>{f.aOuter, f.bOuter}));
  EXPECT_EQ(links.front()->GetContourFlangeIndex(), 1);
}

}  // namespace
}  // namespace modeltest
