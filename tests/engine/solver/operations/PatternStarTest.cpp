// Pattern stars on a real hole grid: one hole dragged and every occurrence follows, through the
// session's drag and on a bare solver; the sparse star, fed one pattern position at a time,
// solves a drag and a spacing change as the full star does.
#include <lithocore/lx.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "../core/PassiveCallbackHandler.h"
#include "PatternEditTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/PatternPosition.h"
#include "solver/apply/EntityChanges.h"
#include "solver/constructions/EntityPatternStar.h"
#include "solver/constructions/SparseEntityPatternStar.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/PatternConstraint.h"
#include "solver/dimsys/PatternNode.h"
#include "solver/dimsys/Set.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

using Behaviour = ZEM::StructureObjectBehaviourType;

// Occurrences are numbered along x first: occurrence k stands in column k % kColumns and row k /
// kColumns, and m_holes holds the hole faces in that order. The master map checked further down
// shows three columns and two rows, so occurrence 4 is the middle hole of the second row. The
// helpers below and the expected values in the tests depend on this numbering.
class PatternStarTest : public PatternSpacingEditTest {
 protected:
  RectangularPattern* GridWith(Behaviour behaviour) {
    RectangularPattern* grid = Grid(true, true, false);
    // A grid whose leaves may change shape is used just as Grid returns it; other behaviours are
    // set on top. A null grid is passed on, so callers must assert on the result before using it.
    if (grid != nullptr && behaviour != ZEM::StructureObjectBehaviourTypeChangeLeafShape)
      grid->SetStructureObjectBehaviourType(behaviour, 1);
    return grid;
  }
  // The last hole, away from the centre, dragged 1.5 along x by its side under the configure
  // algorithm, the check run between the start and the step: the body stays valid with its
  // volume and every hole keeps its place in the grid, the first one moved as well.
  void DragTheLastHoleAndExpectEveryHoleToFollow(ZEM::ConfigureAlgorithm algorithm,
                                                 const std::function<void()>& started) {
    // The pick point lies on the hole's cylindrical side, not at its centre: the centre of the
    // third column and second row, shifted by one radius along x, at half the depth. The same
    // point serves as the start of the drag, so the target is simply 1.5 further along x.
    const double x = 2.5 * kPitch + kRadius, y = 1.5 * kPitch, z = kDepth / 2;
    const int32_t dragged = HoleAt(2.5 * kPitch, 1.5 * kPitch);
    // Ties the position to the numbering: the hole found in the last column and row must also be
    // the last entry of m_holes, otherwise the check on the first hole below would not prove that
    // a different hole followed.
    ASSERT_EQ(dragged, m_holes.back());
    ASSERT_TRUE(m_session->TestAddSelectedReference(m_refs.at(dragged)));
    double point[3] = {x, y, z}, along[3] = {1, 0, 0}, target[3] = {x + 1.5, y, z};
    ASSERT_EQ(m_session->OperationSetDragLinear(point, along, point), ZEM::ResultTypeSuccess);
    // With geometric finding set to none, the test leans on the pattern to carry the other holes
    // along rather than on relationships found between the faces.
    m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
        ZEM::GeometricFindAlgorithmNone);
    // The options are set ahead of OperationConfigure and OperationStart, so that both run with
    // the chosen algorithm.
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(algorithm);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
    ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
    // The callback runs once the operation has started, when the update manager and its solver can
    // be inspected, and before any step has moved the grid. A fatal assertion inside it leaves the
    // callback only; the drag then continues here.
    started();
    ASSERT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    ExpectValidWithItsVolume();
    // Equal pitches alone would also hold for a grid that had not moved, so the next check looks
    // for the first hole at its shifted centre, 1.5 further along x than half a pitch, and expects
    // the same face tag there.
    ExpectHolesAt(kPitch, kPitch);
    EXPECT_EQ(HoleAt(1.5 + 0.5 * kPitch, 0.5 * kPitch), m_holes.front()) << "the first hole too";
    EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
  }
  // The holes' references, one per occurrence in occurrence order.
  std::vector<Reference*> HoleReferences() {
    std::vector<Reference*> references;
    for (int32_t hole : m_holes) references.push_back(m_refs.at(hole));
    return references;
  }
  // The full star with the holes as its patterned entity, or the sparse star with a position
  // per occurrence.
  EntityPatternStarBase* Star(Solver& solver, RectangularPattern* grid, bool sparse) {
    // The kind of star depends on how the solver is asked: GetOrMakeEntityPatternStar yields the
    // full star, while positions added to a solver that has no star for the grid yield the sparse
    // one. Each call therefore needs a fresh solver. Failures are reported with EXPECT because the
    // function returns a value, so callers must check the result for null.
    if (!sparse) {
      auto* star =
          dynamic_cast<EntityPatternStar*>(solver.GetOrMakeEntityPatternStar(grid, nullptr));
      EXPECT_NE(star, nullptr);
      // Holes are handed over as patterned entities only when occurrences are not rigid. For rigid
      // occurrences, Moves reads the set of each star element instead of the hole's geometry.
      if (star != nullptr && !grid->GetRigidOccurrences())
        star->AddPatternedEntities(0, HoleReferences(), nullptr);
      return star;
    }
    // The positions come first, since GetEntityPatternStar looks up the star that they brought
    // about. One position per occurrence gives the sparse star as many elements as the full star
    // has.
    for (int k = 0; k < kColumns * kRows; ++k)
      solver.AddPatternPosition(PatternPosition(grid, k, 0));
    EntityPatternStarBase* star = solver.GetEntityPatternStar(grid);
    EXPECT_NE(dynamic_cast<SparseEntityPatternStar*>(star), nullptr);
    return star;
  }
  // The solved translation of each hole: of its geometry, or of its element's set when the
  // occurrences move rigidly.
  std::vector<Vec> Moves(Solver& solver, EntityPatternStarBase& star, bool rigid) {
    // One entry is added per hole even when its node is missing or has no transform; the move is
    // then zero. The result thus keeps the length and order of m_holes, and callers can index it
    // by occurrence.
    std::vector<Vec> moves;
    for (int k = 0; k < static_cast<int>(m_holes.size()); ++k) {
      GNode* node = nullptr;
      if (rigid)
        node = star.GetStarElement(k) != nullptr ? star.GetStarElement(k)->GetMainSet() : nullptr;
      else
        node = solver.FindGeometry(RefDefPair(m_holes[k], nullptr), false);
      EXPECT_NE(node, nullptr) << k;
      double m[4][4] = {};
      double v1 = 0, v2 = 0;
      Vec move(0, 0, 0);
      // A zero return means that no transform was obtained, and the move stays zero. This matters
      // for occurrences that are expected to stay in place, such as the first column when the x
      // spacing is driven.
      if (node != nullptr && solver.GetDimSys()->GetTransform(node, m, v1, v2) != 0) {
        // The three diagonal terms are enough to rule out a turn: a rotation matrix with ones on
        // its whole diagonal is the identity.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(m[i][i], 1, 1e-9) << "a hole only moves";
        // The translation is held in the fourth column of the matrix, so row i supplies component
        // i.
        move = Vec(m[0][3], m[1][3], m[2][3]);
      }
      moves.push_back(move);
    }
    return moves;
  }
};

// The parameter of both parameterised suites. The text serves only to label a case in the test
// output; the behaviour decides how the grid is set up.
struct BehaviourCase {
  const char* what;
  Behaviour behaviour;
};
// GoogleTest finds this overload through the argument's namespace and prints the text instead of
// the raw bytes of the struct. It must stay in the same namespace as BehaviourCase.
void PrintTo(const BehaviourCase& c, std::ostream* out) { *out << c.what; }

// A suite is instantiated with its own list of values, so this one and SparseAsFullTest are
// separate classes although both add nothing to the fixture but the parameter.
class PatternStarDragTest : public PatternStarTest,
                            public ::testing::WithParamInterface<BehaviourCase> {};

TEST_P(PatternStarDragTest, DraggingOneHoleAlongXMovesEveryOccurrence) {
  RectangularPattern* grid = GridWith(GetParam().behaviour);
  ASSERT_NE(grid, nullptr);
  // Nothing needs checking between the start and the step here, hence the empty callback.
  DragTheLastHoleAndExpectEveryHoleToFollow(ZEM::ConfigureAlgorithm1, [] {});
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, PatternStarDragTest,
    ::testing::Values(
        BehaviourCase{"occurrences that may change shape: the star ties each to the centre",
                      ZEM::StructureObjectBehaviourTypeChangeLeafShape},
        BehaviourCase{"rigid occurrences of fixed spacing: one rigid group",
                      ZEM::StructureObjectBehaviourTypeAllRigid}));

// A grid of six holes that may change shape is not solved sparsely (a pattern of faces of more
// than one entry): a drag of one hole under the second configure algorithm reaches the grid
// through its full star, and every hole moves with the dragged one.
TEST_F(PatternStarTest, UnderTheSecondAlgorithmAGridOfSixHolesFollowsThroughItsFullStar) {
  RectangularPattern* grid = GridWith(ZEM::StructureObjectBehaviourTypeChangeLeafShape);
  ASSERT_NE(grid, nullptr);
  EXPECT_FALSE(m_session->IsStructureSupportedForSparseSolving(grid));
  // The lambda captures grid by reference, which is sound because the helper calls it before
  // returning and does not keep it.
  DragTheLastHoleAndExpectEveryHoleToFollow(ZEM::ConfigureAlgorithm2, [&] {
    UpdateManager* update = m_session->GetUpdateManager();
    ASSERT_NE(update, nullptr);
    ASSERT_NE(update->GetSolver(), nullptr);
    EntityPatternStarBase* star = update->GetSolver()->GetEntityPatternStar(grid);
    // The star must be known to exist before the cast is judged: dynamic_cast also gives null for
    // a null pointer, so without this assertion a missing star would pass as a star that is not
    // sparse.
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(dynamic_cast<SparseEntityPatternStar*>(star), nullptr);
  });
}

class SparseAsFullTest : public PatternStarTest,
                         public ::testing::WithParamInterface<BehaviourCase> {};

TEST_P(SparseAsFullTest, TheSparseStarSolvesAsTheFullStarDoes) {
  RectangularPattern* grid = GridWith(GetParam().behaviour);
  ASSERT_NE(grid, nullptr);
  // The behaviour also selects the experiment. Leaves that may change shape are solved by dragging
  // the centre hole; the other case drives the x spacing and reads rigid sets, which is why Moves
  // receives !drag below.
  const bool drag = GetParam().behaviour == ZEM::StructureObjectBehaviourTypeChangeLeafShape;
  // Indexed by the loop's bool: entry 0 holds the moves of the full star and entry 1 those of the
  // sparse star.
  std::vector<Vec> solved[2];
  for (bool sparse : {false, true}) {
    SCOPED_TRACE(sparse ? "sparse" : "full");
    // A new solver on each pass keeps the two stars apart. Positions added to a solver that
    // already holds the full star would leave that star in place, and the sparse one would never
    // be tested.
    Solver solver(m_session, nullptr, false, 510301);
    EntityPatternStarBase* star = Star(solver, grid, sparse);
    ASSERT_NE(star, nullptr);
    // The expected moves below are counted from occurrence 0, so they hold only if the star takes
    // that occurrence as its centre.
    ASSERT_EQ(star->GetCentreOccurrenceNum(), 0);
    EXPECT_EQ(star->CountStarElements(), kColumns * kRows);
    if (drag) {
      Geometry* centre = nullptr;
      ASSERT_TRUE(star->GetStarCentreGeometry(0, centre));
      // The centre geometry has to be the very object the solver keeps for the first hole, so
      // dragging it drags that hole and not a stand-alone copy.
      EXPECT_EQ(centre, solver.FindGeometry(RefDefPair(m_holes.front(), nullptr), false));
      EXPECT_EQ(solver.TestDragByTranslation(centre, Vec(1.5, 0, 0)), 1);
    } else {
      ASSERT_NE(solver.AddPatternXSpacing(grid, 12, true), nullptr);
      // Something has to hold the grid: the first hole's set.
      star->GetStarCentre()->GetMainSet()->Fix(true);
      EXPECT_EQ(solver.SolveSystem(nullptr), 1);
      double spacing = 0;
      EXPECT_TRUE(star->GetXSpacing(spacing));
      EXPECT_NEAR(spacing, 12, 1e-9);
      // Only the x spacing is driven. The y spacing has to come out of the solve at its starting
      // value, showing that the two directions stay independent.
      EXPECT_TRUE(star->GetYSpacing(spacing));
      EXPECT_NEAR(spacing, kPitch, 1e-9);
    }
    ZEM::SolveStatus status = ZEM::SolveStatusNone;
    EXPECT_TRUE(star->ComputeSolveStatus(status));
    solved[sparse] = Moves(solver, *star, !drag);
    for (int k = 0; k < kColumns * kRows; ++k) {
      SCOPED_TRACE(k);
      // The x spacing goes from kPitch, which is 10, to 12, so each column moves 2 more than the
      // one before it. Occurrence 5 is in column 5 % 3 = 2 and moves 4 along x; occurrence 3
      // starts the second row, is in column 0 and stays put. Nothing moves along y in either case.
      const Vec expected = drag ? Vec(1.5, 0, 0) : Vec((k % kColumns) * 2.0, 0, 0);
      EXPECT_NEAR(solved[sparse][k].x, expected.x, 1e-9);
      EXPECT_NEAR(solved[sparse][k].y, expected.y, 1e-9);
      EXPECT_NEAR(solved[sparse][k].z, 0, 1e-9);
    }
  }
  // Both results were already compared with the expected moves to 1e-9. This compares them with
  // each other to 1e-12, a tighter demand that two separately acceptable solutions could still
  // miss.
  for (int k = 0; k < kColumns * kRows; ++k)
    EXPECT_NEAR(Vec::Length(solved[0][k] - solved[1][k]), 0, 1e-12) << k;
  ExpectUnchanged();
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, SparseAsFullTest,
    ::testing::Values(BehaviourCase{"a hole dragged: every hole follows",
                                    ZEM::StructureObjectBehaviourTypeChangeLeafShape},
                      BehaviourCase{"the x spacing driven: columns move by their multiples",
                                    ZEM::StructureObjectBehaviourTypeChangeSpacing}));

// A pattern's star element asks the running configure for the supports of its pattern position;
// without a configure it is refused.
TEST_F(PatternStarTest, AnElementAsksForItsPatternPositionsSupports) {
  // The overrides with fixed answers let the handler be instantiated; only the call for a face
  // pattern position is recorded. Its answer can be switched by the test, so the test can tell a
  // result passed through from a constant one.
  struct Recorder : PassiveCallbackHandler {
    bool AddSupportsFromRefDefPair(const RefDefPair&) override { return true; }
    bool AddSupportsFromInstance(Instance*) override { return true; }
    bool AddDirectConditionsFromRefDefPair(const RefDefPair&) override { return true; }
    void RuleAssessmentBegin() override {}
    void RuleAssessmentEnd() override {}
    RuleNode* NextRule() override { return nullptr; }
    bool AddSupportsFromFacePatternPosition(Pattern* pattern, int32_t position) override {
      asked.emplace_back(pattern, position);
      return answer;
    }
    std::vector<std::pair<Pattern*, int32_t>> asked;
    bool answer = true;
  };
  RectangularPattern* grid = GridWith(ZEM::StructureObjectBehaviourTypeChangeSpacing);
  ASSERT_NE(grid, nullptr);
  Solver solver(m_session, nullptr, false, 510301);
  // Only occurrence 4 is named, so the recorded position can be told from the centre's number 0.
  solver.AddPatternPosition(PatternPosition(grid, 4, -1));
  EntityPatternStarBase* star = solver.GetEntityPatternStar(grid);
  ASSERT_NE(star, nullptr);
  StarElement* element = star->GetStarElement(4);
  ASSERT_NE(element, nullptr);
  EXPECT_FALSE(element->AddSupports(nullptr)) << "no configure is running";
  Recorder handler;
  solver.TestSetConfigureCallbackHandler(&handler);
  // Both answers are tried because AddSupports has to return what the handler says. A single true
  // answer would not show that a refusal is passed on.
  for (bool answer : {true, false}) {
    handler.answer = answer;
    EXPECT_EQ(element->AddSupports(nullptr), answer);
  }
  // The handler is declared after the solver and is therefore destroyed before it. Clearing the
  // pointer first keeps the solver from holding the address of a destroyed object.
  solver.TestSetConfigureCallbackHandler(nullptr);
  using Asked = std::pair<Pattern*, int32_t>;
  // Exactly two requests are expected, one per answer. The earlier call without a handler was
  // refused and left no record.
  EXPECT_EQ(handler.asked, (std::vector<Asked>{{grid, 4}, {grid, 4}}));
  ExpectUnchanged();
}

TEST_F(PatternStarTest, SparsePositionsMakeElementsTiesAndOneStepFromTheirMaster) {
  RectangularPattern* grid = GridWith(ZEM::StructureObjectBehaviourTypeChangeSpacing);
  ASSERT_NE(grid, nullptr);
  Solver solver(m_session, nullptr, false, 510301);
  // The centre's position: its element only.
  solver.AddPatternPosition(PatternPosition(grid, 0, -1));
  auto* star = dynamic_cast<SparseEntityPatternStar*>(solver.GetEntityPatternStar(grid));
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->TestIsConstrained());
  EXPECT_EQ(star->CountStarElements(), 1);
  // The centre is its own master, so there is nothing to tie it to and its position yields no
  // constraint.
  EXPECT_TRUE(star->GetPatternConstraints().empty());
  // Each occurrence from the start of its row along x, each row start from the centre along y.
  const std::map<int, int> masters = star->GetOccToMasterMap();
  // Occurrence 4 is in the second row, so it is stepped from 3, the start of that row, and 3 in
  // turn from the centre 0. A master is thus reached by steps along one direction only, which lets
  // a constraint refer to a single spacing node.
  EXPECT_EQ(masters, (std::map<int, int>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 3}}));
  struct Row {
    int occurrence;
    PatternNode* node;
    int steps;
  };
  // Occurrence 5 is two columns past its master 3, giving two steps on the x node; occurrence 3 is
  // one row past the centre, giving one step on the y node. Position 5 is added before its
  // master's and brings only its own pair of constraints; the pair of 3 arrives with its own
  // position.
  for (const Row& row : {Row{5, star->TestGetXNode(), 2}, Row{3, star->TestGetYNode(), 1}}) {
    SCOPED_TRACE(row.occurrence);
    const size_t before = star->GetPatternConstraints().size();
    solver.AddPatternPosition(PatternPosition(grid, row.occurrence, -1));
    // The growth is asserted before back() is read, so the list is known to be non-empty and its
    // last entry to belong to the position just added.
    ASSERT_EQ(star->GetPatternConstraints().size(), before + 2) << "both frames";
    auto* last = static_cast<PatternConstraint*>(star->GetPatternConstraints().back());
    EXPECT_EQ(last->GetPatternNode(), row.node);
    EXPECT_EQ(last->GetStepCount(), row.steps);
  }
  EXPECT_EQ(solver.GetEntityPatternStar(grid), star) << "positions reuse the star";
  // Occurrence 4 lies between 3 and 5, yet stepping 5 from 3 in one constraint of two steps needs
  // no element for it.
  EXPECT_EQ(star->GetStarElement(4), nullptr) << "an occurrence no position named";
  // Axis positions and positions of other patterns add nothing.
  const int count = star->CountStarElements();
  solver.AddPatternPosition(
      PatternPosition::MakeAxisPosition(grid->GetXDirectionReference()->GetEntityTag(), grid));
  EXPECT_EQ(star->CountStarElements(), count);

  // A full star asked for positions keeps what it holds.
  Solver full(m_session, nullptr, false, 510301);
  EntityPatternStarBase* whole = full.GetOrMakeEntityPatternStar(grid, nullptr);
  ASSERT_NE(dynamic_cast<EntityPatternStar*>(whole), nullptr);
  const size_t constraints = whole->GetPatternConstraints().size();
  // On the sparse star, the position of occurrence 5 brought two more constraints. Here the count
  // must not change, and the lookup must still return the same full star.
  full.AddPatternPosition(PatternPosition(grid, 5, -1));
  EXPECT_EQ(full.GetEntityPatternStar(grid), whole);
  EXPECT_EQ(whole->GetPatternConstraints().size(), constraints);
  ExpectUnchanged();
}

// A pattern rule acts on the grid's star: a spacing rule on the node of its spacing, an
// occurrence rule on that occurrence's rigid set; without a star there is nothing to act on.
TEST_F(PatternStarTest, PatternRulesActOnTheStarsNodesAndSets) {
  RectangularPattern* grid = GridWith(ZEM::StructureObjectBehaviourTypeChangeSpacing);
  ASSERT_NE(grid, nullptr);
  Solver solver(m_session, nullptr, false, 510301);
  using P = RuleData::PatternRuleType;
  // Builds a rule that refers to the grid by its tag and returns the node the rule would act on.
  // The rule itself ends with the call, so the result is only compared with the star's own nodes.
  // The direction is required by the call but plays no part in the checks.
  const auto geometry = [&](ZEM::RuleType type, P kind) {
    const RuleData data(type, {RefDefPair(grid->GetTag(), nullptr)}, Vec(),
                        RuleData::CSysRuleTypeNone, kind, nullptr);
    SolverRule rule(&solver, data);
    Vec direction;
    return rule.CreateGeometry(data, data.GetRefDefPairs().front(), direction);
  };
  // Asked before Star makes the star, so the order of these statements matters: the same rule
  // gives the x spacing node once the star exists.
  EXPECT_EQ(geometry(ZEM::RuleTypeKeepPatternSpacing, RuleData::PatternRuleTypeKeepXSpacing),
            nullptr)
      << "no star yet";
  EntityPatternStarBase* star = Star(solver, grid, false);
  ASSERT_NE(star, nullptr);
  // Both nodes must be non-null before they serve as expected values; otherwise the cases that
  // expect a node could not be told from those that expect nothing.
  ASSERT_NE(star->GetXSpacingNode(), nullptr);
  ASSERT_NE(star->GetYSpacingNode(), nullptr);
  struct Case {
    ZEM::RuleType type;
    P kind;
    GNode* expected;
  };
  // A spacing rule gives a node only for the kinds that name one of the grid's two spacings; the
  // axis kind and no kind at all give null. The occurrence rule is expected to give the set of
  // occurrence 0.
  const Case cases[] = {
      {ZEM::RuleTypeKeepPatternSpacing, RuleData::PatternRuleTypeKeepXSpacing, star->GetXSpacingNode()},
      {ZEM::RuleTypeKeepPatternSpacing, RuleData::PatternRuleTypeKeepYSpacing, star->GetYSpacingNode()},
      {ZEM::RuleTypeKeepPatternSpacing, RuleData::PatternRuleTypeKeepAxis, nullptr},
      {ZEM::RuleTypeKeepPatternSpacing, RuleData::PatternRuleTypeNone, nullptr},
      {ZEM::RuleTypeDoNotMove, RuleData::PatternRuleTypeDoNotMoveOccurrence,
       star->GetStarElement(0)->GetMainSet()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.kind);
    EXPECT_EQ(geometry(c.type, c.kind), c.expected);
  }
  ExpectUnchanged();
}

// A closed bolt circle of six holes: the last position is stepped from the centre all the way
// round and closes the circle back onto the centre; leaf-shape holes of fixed spacing leave the
// circle unconstrained.
TEST_F(PatternEditTest, SparseClosedCirclePositionsCloseOntoTheCentre) {
  constexpr int kHoles = 6;
  Use(fx::BoltCircleFlange(kHoles, 40, 3));
  int32_t bore = 0;
  // The call also fills in bore, which becomes the reference for the circle's axis. It starts at 0
  // so that a bore that was not found is caught by the assertion below.
  const std::vector<int32_t> holes = BoltCircleHoles(kHoles, bore);
  ASSERT_NE(bore, 0);
  for (int32_t hole : holes) ASSERT_NE(hole, 0);
  for (bool rigid : {true, false}) {
    SCOPED_TRACE(rigid ? "rigid holes" : "holes that may change shape");
    std::vector<Object*> seed;
    CircularPattern* circle =
        CircularPattern::CreateClosed(m_session, seed, kHoles, m_refs.at(bore));
    ASSERT_NE(circle, nullptr);
    // Only the rigid case sets a behaviour; the other uses the circle as CreateClosed made it.
    if (rigid)
      circle->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
    for (int k = 0; k < kHoles; ++k) {
      std::vector<Object*> members{m_refs.at(holes[k])};
      ASSERT_TRUE(circle->SetOccurrence(members, k));
    }
    Solver solver(m_session, nullptr, false, 510301);
    // Only the last of the six positions is added. The other occurrences get no element, so the
    // count below is 2 and not 6.
    solver.AddPatternPosition(PatternPosition(circle, kHoles - 1, -1));
    auto* star = dynamic_cast<SparseEntityPatternStar*>(solver.GetEntityPatternStar(circle));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->CountStarElements(), 2) << "the centre and the position's occurrence";
    if (!rigid) {
      EXPECT_FALSE(star->TestIsConstrained());
      EXPECT_TRUE(star->GetOccToMasterMap().empty());
      EXPECT_TRUE(star->GetPatternConstraints().empty());
      Geometry* axis = solver.FindGeometry(circle->GetAxisReference(), false);
      ASSERT_NE(axis, nullptr);
      EXPECT_TRUE(axis->IsFixed()) << "the axis holds the unconstrained circle";
      // The unconstrained circle has no constraints whose steps could be compared, so this case
      // ends here.
      continue;
    }
    ASSERT_EQ(star->GetPatternConstraints().size(), 4u);
    std::vector<int> steps;
    for (Bond* bond : star->GetPatternConstraints()) {
      auto* constraint = static_cast<PatternConstraint*>(bond);
      EXPECT_EQ(constraint->GetPatternNode(), star->TestGetAxisNode());
      steps.push_back(constraint->GetStepCount());
    }
    // The first pair steps the last occurrence from the centre by five places and the second pair
    // covers the one place left between them. Together that is 5 + 1 = 6 steps, the full circle of
    // six holes. The steps are counted with a negative sign, and all four constraints use the same
    // axis node, so one spacing governs the whole turn.
    EXPECT_EQ(steps, (std::vector<int>{-(kHoles - 1), -(kHoles - 1), -1, -1}));
  }
  ExpectValidWithItsVolume();
}

// The hole's recorded change, a transform; the identity when it has none.
Xform ChangeIn(Interaction* session, const EntityChanges& changes, int32_t hole) {
  ChangedGeomData change;
  // Changes are looked up by body and entity together, so the hole's parent body is fetched first.
  // Returning the identity when nothing is recorded lets callers treat a hole that stays in place
  // like any other.
  if (!changes.EntityHasAChange(session->EntityGetParentBody(hole), hole, &change))
    return Xform::Identity();
  EXPECT_EQ(change.GetChange(), 1);
  double m[4][4];
  change.GetTransform(m);
  return Xform::FromMatrix4x4(&m[0][0]);
}

// After a solve, the changes that the post-solve pass derives from a pattern's star: rigid
// holes placed anew on the solved grid, each where the solve put its occurrence, or every hole
// given the centre hole's change.
class PatternOccurrenceChangesTest : public PatternStarTest {
 protected:
  // The update manager solved once with the session's operation stepped by the call.
  Solver* Solve(const std::function<void()>& step) {
    // The caller must have assigned m_grid and set the drag operation on the session beforehand,
    // since Initialise reads the session's operations. The checks here are EXPECTs because the
    // function returns a pointer.
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    EXPECT_TRUE(m_update->Initialise(m_session->GetOperationsManager(), result)) << result;
    EXPECT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
    // The step has to fall between Start and DoOperations: the manager must be running to take it,
    // and DoOperations then applies the stepped operation to the solver.
    step();
    EXPECT_EQ(m_session->GetOperationsManager()->DoOperations(m_update->GetSolver()),
              ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_update->GetSolver()->GetSolvedStatus(), 1);
    // Runs only after the solve, as it derives the changes from the solved star. It fills m_faces,
    // m_changes and m_bodyGeometry, which the tests read afterwards.
    m_update->TestPatternOccurrenceChanges(m_grid, m_faces, m_changes, m_bodyGeometry);
    return m_update->GetSolver();
  }
  Xform ChangeOf(int32_t hole) { return ChangeIn(m_session, m_changes, hole); }
  // The centre of a hole before the solve. Occurrence 4 is in column 1 and row 4 / 3 = 1, so its
  // centre lies 1.5 pitches along both x and y, at half the depth.
  static Vec Centre(int k) {
    return Vec((k % kColumns + 0.5) * kPitch, (k / kColumns + 0.5) * kPitch, kDepth / 2);
  }

  RectangularPattern* m_grid = nullptr;
  UpdateManager* m_update = nullptr;
  std::set<int32_t> m_faces;
  EntityChanges m_changes;
  std::map<int32_t, ChangedGeomData> m_bodyGeometry;
};

TEST_F(PatternOccurrenceChangesTest, RigidHolesArePlacedOnTheSolvedGridWhereTheSolvePutThem) {
  m_grid = Grid();
  ASSERT_EQ(m_session->OperationSetDragRectangularFacePatternXSpacing(m_grid),
            ZEM::ResultTypeSuccess);
  Solver* solver = Solve([&] {
    ASSERT_EQ(m_session->OperationStepDragRectangularFacePatternXSpacing(*m_grid, 12),
              ZEM::ResultTypeSuccess);
  });
  EntityPatternStarBase* star = solver->GetEntityPatternStar(m_grid);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(m_faces, std::set<int32_t>(m_holes.begin(), m_holes.end()))
      << "every hole counts as transformed, also one that keeps its place";
  // The driven spacing fixes the distances between holes, not where the whole grid sits. Positions
  // are therefore measured from the first hole's new centre, and a common shift of the grid does
  // not affect the checks.
  const Vec first = Xform::TransformedPoint(ChangeOf(m_holes[0]), Centre(0));
  for (int k = 0; k < kColumns * kRows; ++k) {
    SCOPED_TRACE(k);
    const Xform change = ChangeOf(m_holes[k]);
    EXPECT_TRUE(Xform::IsIdentityRotation(change, true));
    // The old centre is carried through the derived change and then taken relative to the first
    // hole. Occurrence 5, in column 2 and row 1, must land at 24 along x and one pitch along y.
    const Vec at = Xform::TransformedPoint(change, Centre(k)) - first;
    EXPECT_NEAR(at.x, (k % kColumns) * 12.0, 1e-9);
    EXPECT_NEAR(at.y, (k / kColumns) * kPitch, 1e-9);
    EXPECT_NEAR(at.z, 0, 1e-9);
    // The derived change is the solved move of the occurrence's own set.
    ChangedGeomData solved;
    solver->GetDimSysTransform(star->GetStarElement(k)->GetMainSet(), &solved);
    double m[4][4];
    solved.GetTransform(m);
    EXPECT_TRUE(Xform::IsEqualWithin(change, Xform::FromMatrix4x4(&m[0][0]), 1e-9, 1e-9));
  }
  EXPECT_TRUE(m_bodyGeometry.empty()) << "holes hold no nested patterns";
  ExpectUnchanged();
}

TEST_F(PatternOccurrenceChangesTest, HolesThatMayChangeShapeRepeatTheCentreHolesChange) {
  m_grid = Grid(true, true, false);
  // The pick point is on the side of the first hole, one radius from its centre along x, so the
  // centre occurrence itself is dragged and its change is the one the others repeat.
  const double x = 0.5 * kPitch + kRadius, y = 0.5 * kPitch, z = kDepth / 2;
  ASSERT_TRUE(m_session->TestAddSelectedReference(m_refs.at(m_holes.front())));
  double point[3] = {x, y, z}, along[3] = {1, 0, 0}, target[3] = {x + 1.5, y, z};
  ASSERT_EQ(m_session->OperationSetDragLinear(point, along, point), ZEM::ResultTypeSuccess);
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone);
  Solve([&] { ASSERT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess); });
  for (int k = 0; k < kColumns * kRows; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(m_faces.count(m_holes[k]), 1u);
    const Xform change = ChangeOf(m_holes[k]);
    EXPECT_TRUE(Xform::IsIdentityRotation(change, true));
    // The same 1.5 is expected for each hole, whatever its column. A change that grew from column
    // to column would mean that the spacing had altered.
    EXPECT_NEAR(change.t[0], 1.5, 1e-9);
    EXPECT_NEAR(change.t[1], 0, 1e-9);
    EXPECT_NEAR(change.t[2], 0, 1e-9);
  }
  ExpectUnchanged();
}

TEST_F(PatternEditTest, RigidHolesOfAnArcAreTurnedOnTheSolvedCircle) {
  constexpr int kHoles = 6;
  Use(fx::BoltCircleFlange(kHoles, 40, 3));
  int32_t bore = 0;
  const std::vector<int32_t> holes = BoltCircleHoles(kHoles, bore);
  ASSERT_NE(bore, 0);
  CircularPattern* arc = OpenArcOfThree(holes, bore);
  ASSERT_NE(arc, nullptr);
  ASSERT_EQ(m_session->OperationSetDragCircularFacePatternSpacing(arc), ZEM::ResultTypeSuccess);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  // The same sequence as in PatternOccurrenceChangesTest::Solve, written out for an arc: the
  // operation is set first, then the manager is created, initialised and started, and only then is
  // the drag stepped and solved.
  ASSERT_TRUE(m_session->CreateUpdateManager());
  UpdateManager* update = m_session->GetUpdateManager();
  ASSERT_TRUE(update->Initialise(m_session->GetOperationsManager(), result)) << result;
  ASSERT_EQ(update->Start(), ZEM::ResultTypeSuccess);
  ASSERT_EQ(m_session->OperationStepDragCircularFacePatternSpacing(*arc, M_PI / 4),
            ZEM::ResultTypeSuccess);
  ASSERT_EQ(m_session->GetOperationsManager()->DoOperations(update->GetSolver()),
            ZEM::ResultTypeSuccess);
  std::set<int32_t> faces;
  EntityChanges changes;
  std::map<int32_t, ChangedGeomData> bodyGeometry;
  update->TestPatternOccurrenceChanges(arc, faces, changes, bodyGeometry);
  EntityPatternStarBase* star = update->GetSolver()->GetEntityPatternStar(arc);
  ASSERT_NE(star, nullptr);
  double spacing = 0;
  EXPECT_TRUE(star->GetAxisSpacing(spacing));
  // The spacing of a circular pattern is an angle in radians, so the stepped value M_PI / 4 is 45
  // degrees and must come back from the solved star unchanged.
  EXPECT_NEAR(spacing, M_PI / 4, 1e-9);
  // The arc holds three of the six holes, so only the first three entries are looked up as its
  // occurrences.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(faces.count(holes[k]), 1u);
    ChangedGeomData solved;
    update->GetSolver()->GetDimSysTransform(star->GetStarElement(k)->GetMainSet(), &solved);
    double m[4][4];
    solved.GetTransform(m);
    EXPECT_TRUE(Xform::IsEqualWithin(ChangeIn(m_session, changes, holes[k]),
                                     Xform::FromMatrix4x4(&m[0][0]), 1e-9, 1e-9))
        << "the turn about the solved axis is the occurrence's solved move";
  }
  ExpectValidWithItsVolume();
}

// A pattern of two patterns of two holes each, whose leaves may change shape: the star has an
// element per leaf, placed through both patterns, and a drag of the first hole moves every leaf.
TEST_F(PatternEditTest, ANestedPatternsLeavesFollowTheFirstHole) {
  // Each outer occurrence spans two holes, so the outer pitch is twice the inner one. The four
  // holes then form a single evenly spaced row.
  constexpr double kOuterPitch = 2 * kPitch;
  Use(fx::BlockWithHoleGrid(4, 1, kPitch, kRadius, kDepth));
  Reference* xDir = m_refs.at(FaceAt(m_lx, m_body, 0, 4 * kPitch));
  std::vector<Object*> none;
  std::vector<int32_t> holes;
  RectangularPattern* outer =
      RectangularPattern::Create(m_session, none, 2, 1, kOuterPitch, kPitch, xDir, nullptr);
  ASSERT_NE(outer, nullptr);
  for (int o = 0; o < 2; ++o) {
    RectangularPattern* inner =
        RectangularPattern::Create(m_session, none, 2, 1, kPitch, kPitch, xDir, nullptr);
    ASSERT_NE(inner, nullptr);
    for (int j = 0; j < 2; ++j) {
      // Leaf j of outer occurrence o is hole 2 * o + j of the row: for o = 1 and j = 1 that is
      // hole 3, centred at 3.5 pitches. The radius is added to reach the cylinder's side, and the
      // face is sought there by its cylindrical type.
      holes.push_back(kwmtest::FaceNear(m_body, (2 * o + j + 0.5) * kPitch + kRadius, 0.5 * kPitch,
                                        kDepth / 2, LX_CLASS_cyl));
      std::vector<Object*> members{m_refs.at(holes.back())};
      ASSERT_TRUE(inner->SetOccurrence(members, j, 0));
    }
    // The member of an outer occurrence is the inner pattern itself, not its holes, so the leaves
    // are reached only through two levels.
    std::vector<Object*> members{inner};
    ASSERT_TRUE(outer->SetOccurrence(members, o, 0));
  }
  ASSERT_EQ(outer->GetMemberObjectType(), 1);
  outer->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);
  // Checked because the leaves are handed to the star as patterned entities below, which the Star
  // helper above also does only for occurrences that are not rigid.
  ASSERT_FALSE(outer->GetRigidOccurrences());

  Solver solver(m_session, nullptr, false, 510301);
  auto* star = dynamic_cast<EntityPatternStar*>(solver.GetOrMakeEntityPatternStar(outer, nullptr));
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->CountStarElements(), 4) << "one element per leaf";
  EXPECT_EQ(star->GetCentreOccurrenceNum(), 0);
  EXPECT_TRUE(star->GetPatternConstraints().empty()) << "leaves keep their placements only";
  double spacing = 0;
  EXPECT_TRUE(star->GetXSpacing(spacing));
  // The star reports the spacing of the outer pattern, two pitches, and not the single pitch
  // between the holes of an inner pattern.
  EXPECT_NEAR(spacing, kOuterPitch, 1e-12);
  std::vector<Reference*> references;
  for (int32_t hole : holes) references.push_back(m_refs.at(hole));
  // The holes were collected outer occurrence by outer occurrence, so the references run in leaf
  // order: both leaves of the first inner pattern, then both of the second.
  star->AddPatternedEntities(0, references, nullptr);
  Geometry* first = solver.FindGeometry(RefDefPair(holes.front(), nullptr), false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(solver.TestDragByTranslation(first, Vec(1.5, 0, 0)), 1);
  for (size_t k = 0; k < holes.size(); ++k) {
    SCOPED_TRACE(k);
    Geometry* geometry = solver.FindGeometry(RefDefPair(holes[k], nullptr), false);
    ASSERT_NE(geometry, nullptr);
    double m[4][4] = {};
    double v1 = 0, v2 = 0;
    // Unlike in Moves, a missing transform is a failure here, because each of the four leaves is
    // expected to have moved by 1.5.
    ASSERT_NE(solver.GetDimSys()->GetTransform(geometry, m, v1, v2), 0);
    EXPECT_NEAR(m[0][3], 1.5, 1e-9) << "placed through both patterns, so no leaf is pulled";
    EXPECT_NEAR(m[1][3], 0, 1e-9);
    EXPECT_NEAR(m[2][3], 0, 1e-9);
  }
  ExpectValidWithItsVolume();
}

}  // namespace
}  // namespace modeltest
