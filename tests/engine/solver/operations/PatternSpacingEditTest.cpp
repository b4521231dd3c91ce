// Pattern spacing edits on a real hole grid: the grid's X (or Y) spacing driven through an
// operation moves every column of holes by its own multiple of the change, keeps the body valid
// and its volume, and stores the solved spacing on the pattern; refusals leave the model as it was.
#include <lithocore/lx.h>

#include <cmath>

#include "PatternEditTestSupport.h"
#include "model/base/Part.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "session/Interaction.h"
#include "solver/constructions/EntityPatternStar.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/PatternSpacing.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEditPattern.h"
#include "solver/operations/SolverEditPatternSpacing.h"

namespace modeltest {
namespace {

TEST_F(PatternSpacingEditTest, TheXSpacingDrivenInStepsMovesEachColumnByItsMultiple) {
  RectangularPattern* grid = Grid();
  ASSERT_EQ(m_session->OperationSetDragRectangularFacePatternXSpacing(grid),
            ZEM::ResultTypeSuccess);
  OperationsManager& operations = *m_session->GetOperationsManager();
  EXPECT_TRUE(operations.IsFacePatternSpacingBeingEdited(grid));
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
  ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
  for (double spacing : {11.0, 9.0}) {
    SCOPED_TRACE(spacing);
    ASSERT_EQ(m_session->OperationStepDragRectangularFacePatternXSpacing(*grid, spacing),
              ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    ExpectValidWithItsVolume();
    ExpectHolesAt(spacing, kPitch);
    EXPECT_NEAR(grid->GetXSpacing(), spacing, 1e-9) << "the solved spacing is stored";
    EXPECT_NEAR(grid->GetYSpacing(), kPitch, 1e-9);
  }
  EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
}

TEST_F(PatternSpacingEditTest, AOneShotEditOfEitherSpacingHoldsTheHolesRigidMeanwhile) {
  RectangularPattern* grid = Grid(true, true, false);
  struct Row {
    const char* what;
    bool alongX;
    double spacing;
    double x, y;
  };
  for (const Row& row : {Row{"x closer", true, 8, 8, kPitch}, Row{"y wider", false, 11, 8, 11}}) {
    SCOPED_TRACE(row.what);
    const ZEM::ResultType result =
        row.alongX ? m_session->EditRectangularPatternXSpacing(grid, row.spacing)
                   : m_session->EditRectangularPatternYSpacing(grid, row.spacing);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    ExpectValidWithItsVolume();
    ExpectHolesAt(row.x, row.y);
    EXPECT_NEAR(grid->GetXSpacing(), row.x, 1e-9);
    EXPECT_NEAR(grid->GetYSpacing(), row.y, 1e-9);
    EXPECT_EQ(grid->GetStructureObjectBehaviour().first,
              ZEM::StructureObjectBehaviourTypeChangeLeafShape)
        << "the grid's own behaviour is back";
    EXPECT_EQ(grid->GetStoredSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeFixed);
  }
  EXPECT_EQ(m_session->GetOperationsManager()->Count(), 0) << "the session's operations untouched";
}

// A pattern of patterns counts as spacing-edited when one of its places holds a child whose
// spacing is edited; its own edit counts as well, and places holding faces do not.
TEST_F(PatternSpacingEditTest, APatternOfPatternsSeesTheSpacingEditOfAChildInItsPlaces) {
  RectangularPattern* grid = Grid();
  std::vector<Object*> none;
  RectangularPattern* parent =
      RectangularPattern::Create(m_session, none, 2, 1, 40, 40, nullptr, nullptr);
  RectangularPattern* ofFaces =
      RectangularPattern::Create(m_session, none, 2, 1, 40, 40, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(ofFaces, nullptr);
  std::vector<Object*> child{grid}, face{m_refs.at(m_holes.front())};
  ASSERT_TRUE(parent->SetOccurrence(child, 1, 0)) << "the first place left empty";
  ASSERT_TRUE(ofFaces->SetOccurrence(face, 0, 0));
  OperationsManager& operations = *m_session->GetOperationsManager();
  EXPECT_FALSE(operations.IsFacePatternSpacingBeingEdited(parent)) << "nothing edited yet";

  ASSERT_EQ(m_session->OperationSetDragRectangularFacePatternXSpacing(grid),
            ZEM::ResultTypeSuccess);
  EXPECT_TRUE(operations.IsFacePatternSpacingBeingEdited(grid));
  EXPECT_TRUE(operations.IsFacePatternSpacingBeingEdited(parent)) << "through its child";
  EXPECT_FALSE(operations.IsFacePatternSpacingBeingEdited(ofFaces));
  operations.Clear();
  EXPECT_FALSE(operations.IsFacePatternSpacingBeingEdited(parent));
  ExpectUnchanged();
}

TEST_F(PatternSpacingEditTest, InputThatDoesNotFitIsRefusedAndLeavesTheModel) {
  RectangularPattern* noX = Grid(false, true);
  EXPECT_EQ(m_session->OperationSetDragRectangularFacePatternXSpacing(nullptr),
            ZEM::ResultTypeFailure);
  EXPECT_EQ(m_session->OperationSetDragRectangularFacePatternXSpacing(noX), ZEM::ResultTypeFailure)
      << "no x direction to space along";
  EXPECT_EQ(m_session->OperationSetDragCircularFacePatternSpacing(nullptr), ZEM::ResultTypeFailure);
  OperationsManager& operations = *m_session->GetOperationsManager();
  EXPECT_EQ(operations.Count(), 0);
  EXPECT_FALSE(operations.IsFacePatternSpacingBeingEdited(noX));
  EXPECT_FALSE(operations.IsFacePatternSpacingBeingEdited(nullptr));
  ExpectUnchanged();

  // A Y edit set: steps of another spacing or pattern are refused by their codes.
  ASSERT_EQ(m_session->OperationSetDragRectangularFacePatternYSpacing(noX), ZEM::ResultTypeSuccess);
  EXPECT_EQ(operations.StepDragRectangularFacePatternXSpacing(noX, 12),
            ZEM::ResultTypeNoMatchingOperation);
  EXPECT_EQ(operations.StepDragCircularFacePatternSpacing(noX, 0.5),
            ZEM::ResultTypeNoMatchingOperation);
  EXPECT_EQ(operations.StepDragRectangularFacePatternYSpacing(nullptr, 12), ZEM::ResultTypeFailure);
  EXPECT_EQ(operations.StepDragRectangularFacePatternYSpacing(noX, 12), ZEM::ResultTypeSuccess);
  double value = 0;
  EXPECT_EQ(operations.GetOperation(0)->GetNewValue(value), ZEM::ResultTypeSuccess);
  EXPECT_EQ(value, 12);
  operations.Clear();
  ExpectUnchanged();
}

TEST_F(PatternSpacingEditTest, TheOperationsValuesKindsAndSolverObjects) {
  RectangularPattern* grid = Grid();
  const double eleven = 11;
  struct Row {
    int kind;
    ZEM::OperationType type;
    const double* value;
    double values[2];
  };
  for (const Row& row : {Row{0, ZEM::OperationTypeRectangularPatternXSpacing, &eleven, {11, 0}},
                         Row{1, ZEM::OperationTypeRectangularPatternYSpacing, &eleven, {0, 11}},
                         Row{0, ZEM::OperationTypeRectangularPatternXSpacing, nullptr, {10, 0}},
                         Row{1, ZEM::OperationTypeRectangularPatternYSpacing, nullptr, {0, 10}}}) {
    SCOPED_TRACE(row.kind);
    SolverEditPatternSpacing edit(m_session, grid, row.kind, row.value);
    EXPECT_EQ(edit.GetType(), row.type);
    EXPECT_EQ(edit.TestGetNewValue(0), row.values[0]);
    EXPECT_EQ(edit.TestGetNewValue(1), row.values[1]);
    EXPECT_EQ(edit.TestGetNewValue(2), 0.0);
    EXPECT_EQ(edit.TestGetNewValue(-1), 0.0);
    std::vector<RefDefPair> seeds;
    edit.GetSeedData(seeds);
    EXPECT_EQ(seeds.size(), m_holes.size()) << "every hole seeds the configure";
    std::set<int32_t> blends{1}, others;
    edit.GetBlendData(blends, others);
    EXPECT_TRUE(blends.empty());
    EXPECT_EQ(others, std::set<int32_t>(m_holes.begin(), m_holes.end()));
  }

  // Two spacings at once are no spacing-only kind.
  std::vector<ZEM::EditFacePatternActionType> keep(kColumns, ZEM::EditFacePatternActionTypeKeep);
  std::vector<ZEM::EditFacePatternActionType> keepRows(kRows, ZEM::EditFacePatternActionTypeKeep);
  SolverEditPattern both(m_session, *grid, keep, keepRows, &eleven, nullptr);
  EXPECT_EQ(both.GetType(), ZEM::OperationTypeEditPattern);
  EXPECT_EQ(both.SetNewValue(3), static_cast<ZEM::ResultType>(5));
  double value = 0;
  EXPECT_EQ(both.GetNewValue(value), static_cast<ZEM::ResultType>(5));
  EXPECT_EQ(both.GetPatternActions(), keep);
  EXPECT_EQ(both.GetSecondPatternActions(), keepRows);

  // On a solver: the edit construction, the X dimension driven and the Y one rigid; a second
  // construction for the pattern is refused.
  Solver solver(m_session, nullptr, false, 510301);
  both.AddSolverData(&solver, false);
  ASSERT_NE(both.TestGetConstruction(), nullptr);
  EXPECT_EQ(solver.GetEntityPatternStar(grid), both.TestGetConstruction());
  EXPECT_EQ(solver.AddEditFacePatternConstruction(grid, nullptr), nullptr);
  PatternSpacing* x = both.TestGetSpacingDim(0);
  PatternSpacing* y = both.TestGetSpacingDim(1);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  bool rigid = true;
  EXPECT_TRUE(x->GetRigid(rigid));
  EXPECT_FALSE(rigid);
  EXPECT_TRUE(y->GetRigid(rigid));
  EXPECT_TRUE(rigid);
  both.SetupForSolve(&solver);
  EXPECT_EQ(both.TestGetNewValue(0), 11) << "the given value at every set-up";
  double read = 0;
  EXPECT_TRUE(x->GetValue(read));
  EXPECT_EQ(read, 11);
  // The star: one element per occurrence, the first the centre, constraints along both ways.
  auto* star = dynamic_cast<EntityPatternStar*>(both.TestGetConstruction());
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->CountStarElements(), kColumns * kRows);
  EXPECT_EQ(star->GetCentreOccurrenceNum(), 0);
  // Per row two along x, one along y from the second row: two constraints each (both frames).
  EXPECT_EQ(star->GetPatternConstraints().size(), 2u * (kRows * (kColumns - 1) + (kRows - 1)));
  both.ResetConfigure();
  EXPECT_EQ(both.TestGetConstruction(), nullptr);
  EXPECT_EQ(both.TestGetSpacingDim(0), nullptr);
}

TEST_F(PatternSpacingEditTest, MultipliersFollowTheAddAndRemoveActions) {
  using A = EntityPatternStarBase::ActionList;
  constexpr auto K = ZEM::EditFacePatternActionTypeKeep;
  constexpr auto R = ZEM::EditFacePatternActionTypeRemove;
  constexpr auto I = ZEM::EditFacePatternActionTypeInsert;
  struct Row {
    const char* what;
    A actions;
    int from, to, start, expected;
  };
  for (const Row& row : {Row{"removal steps towards zero", {K, R, K, K}, 1, 1, 2, 1},
                         Row{"insertion steps away", {K, I, K}, 1, 1, 1, 2},
                         Row{"a negative multiplier keeps its sign", {K, I, K}, 1, 1, -1, -2},
                         Row{"an empty range changes nothing", {K, I, K}, 2, 1, 3, 3}}) {
    SCOPED_TRACE(row.what);
    int multiplier = row.start;
    EntityPatternStarBase::AdjustPatternMultiplierForAddRemoveActions(row.from, row.to, multiplier,
                                                                      row.actions);
    EXPECT_EQ(multiplier, row.expected);
  }
  EntityPatternStarBase::ActionPositions positions;
  EntityPatternStarBase::CollectActionPositions({K, I, R, K}, positions);
  EXPECT_EQ(positions, (EntityPatternStarBase::ActionPositions{{0, 0}, {1, 2}, {2, 3}}));
  EXPECT_EQ(EntityPatternStarBase::FindFirstKeptIndex(3, {R, I, K, K}, {{0, 0}, {1, 2}, {2, 3}}),
            1);
  EXPECT_EQ(EntityPatternStarBase::FindFirstKeptIndex(2, {R, R}, {{0, 0}, {1, 1}}), -1);
}

// An open arc of three of the flange's six holes (60 degrees apart about the bore) closed up to
// 45 degrees; the other three holes stay.
TEST_F(PatternEditTest, AnOpenCircularPatternsAngularSpacingChanged) {
  constexpr int kHoles = 6;
  constexpr double kCircle = 40, kHoleRadius = 3;
  Use(fx::BoltCircleFlange(kHoles, kCircle, kHoleRadius));
  int32_t bore = 0;
  const std::vector<int32_t> holes = BoltCircleHoles(kHoles, bore);
  ASSERT_NE(bore, 0);
  CircularPattern* arc = OpenArcOfThree(holes, bore);
  ASSERT_NE(arc, nullptr);
  auto angleOf = [&](int32_t hole) {
    int surface = 0;
    EXPECT_EQ(LX_FACE_ask_surf(hole, &surface), 0);
    LX_CYL_sf_t cylinder{};
    EXPECT_EQ(LX_CYL_ask(surface, &cylinder), 0);
    EXPECT_NEAR(cylinder.radius, kHoleRadius, 1e-9);
    const double* at = cylinder.basis_set.location.coord;
    EXPECT_NEAR(std::hypot(at[0], at[1]), kCircle, 1e-9) << "on the bolt circle";
    return std::atan2(at[1], at[0]);
  };

  EXPECT_EQ(m_session->EditCircularPatternSpacing(arc, M_PI / 4), ZEM::ResultTypeSuccess);
  ExpectValidWithItsVolume();
  EXPECT_NEAR(arc->GetSpacing(), M_PI / 4, 1e-9);
  const double first = angleOf(holes[0]);
  for (int k = 1; k < 3; ++k) EXPECT_NEAR(angleOf(holes[k]) - first, k * M_PI / 4, 1e-9) << k;
  for (int k = 3; k < kHoles; ++k)
    EXPECT_NEAR(angleOf(holes[k]), std::remainder(k * M_PI / 3, 2 * M_PI), 1e-9)
        << "not in the arc";

  // A closed pattern has no spacing of its own to edit.
  std::vector<Object*> seed;
  CircularPattern* closed = CircularPattern::CreateClosed(m_session, seed, kHoles, m_refs.at(bore));
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(SolverEditPattern(m_session, closed, {}, nullptr).GetSpacingKind(),
            SolverEditPatternSpacing::SpacingKindCircularClosed);
}

}  // namespace
}  // namespace modeltest
