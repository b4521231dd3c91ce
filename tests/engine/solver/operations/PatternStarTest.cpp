// Pattern stars on a real hole grid: one hole dragged and every occurrence follows, through the
// session's drag and on a bare solver; the sparse star, fed one pattern position at a time,
// solves a drag and a spacing change as the full star does.
#include <lithocore/lx.h>

#include <cmath>
#include <memory>

#include "PatternEditTestSupport.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/PatternPosition.h"
#include "solver/constructions/EntityPatternStar.h"
#include "solver/constructions/SparseEntityPatternStar.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/PatternConstraint.h"
#include "solver/dimsys/Set.h"

namespace modeltest {
namespace {

using Behaviour = ZEM::StructureObjectBehaviourType;

class PatternStarTest : public PatternSpacingEditTest {
 protected:
  RectangularPattern* GridWith(Behaviour behaviour) {
    RectangularPattern* grid = Grid(true, true, false);
    if (grid != nullptr && behaviour != ZEM::StructureObjectBehaviourTypeChangeLeafShape)
      grid->SetStructureObjectBehaviourType(behaviour, 1);
    return grid;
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
    if (!sparse) {
      auto* star =
          dynamic_cast<EntityPatternStar*>(solver.GetOrMakeEntityPatternStar(grid, nullptr));
      EXPECT_NE(star, nullptr);
      if (star != nullptr && !grid->GetRigidOccurrences())
        star->AddPatternedEntities(0, HoleReferences(), nullptr);
      return star;
    }
    for (int k = 0; k < kColumns * kRows; ++k)
      solver.AddPatternPosition(PatternPosition(grid, k, 0));
    EntityPatternStarBase* star = solver.GetEntityPatternStar(grid);
    EXPECT_NE(dynamic_cast<SparseEntityPatternStar*>(star), nullptr);
    return star;
  }
  // The solved translation of each hole: of its geometry, or of its element's set when the
  // occurrences move rigidly.
  std::vector<Vec> Moves(Solver& solver, EntityPatternStarBase& star, bool rigid) {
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
      if (node != nullptr && solver.GetDimSys()->GetTransform(node, m, v1, v2) != 0) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(m[i][i], 1, 1e-9) << "a hole only moves";
        move = Vec(m[0][3], m[1][3], m[2][3]);
      }
      moves.push_back(move);
    }
    return moves;
  }
};

struct BehaviourCase {
  const char* what;
  Behaviour behaviour;
};
void PrintTo(const BehaviourCase& c, std::ostream* out) { *out << c.what; }

class PatternStarDragTest : public PatternStarTest,
                            public ::testing::WithParamInterface<BehaviourCase> {};

TEST_P(PatternStarDragTest, DraggingOneHoleAlongXMovesEveryOccurrence) {
  RectangularPattern* grid = GridWith(GetParam().behaviour);
  ASSERT_NE(grid, nullptr);
  // The last hole, away from the centre, dragged by its side.
  const double x = 2.5 * kPitch + kRadius, y = 1.5 * kPitch, z = kDepth / 2;
  const int32_t dragged = HoleAt(2.5 * kPitch, 1.5 * kPitch);
  ASSERT_EQ(dragged, m_holes.back());
  ASSERT_TRUE(m_session->TestAddSelectedReference(m_refs.at(dragged)));
  double point[3] = {x, y, z}, along[3] = {1, 0, 0}, target[3] = {x + 1.5, y, z};
  ASSERT_EQ(m_session->OperationSetDragLinear(point, along, point), ZEM::ResultTypeSuccess);
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
  ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
  ASSERT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ExpectValidWithItsVolume();
  ExpectHolesAt(kPitch, kPitch);
  EXPECT_EQ(HoleAt(1.5 + 0.5 * kPitch, 0.5 * kPitch), m_holes.front()) << "the first hole too";
  EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, PatternStarDragTest,
    ::testing::Values(
        BehaviourCase{"occurrences that may change shape: the star ties each to the centre",
                      ZEM::StructureObjectBehaviourTypeChangeLeafShape},
        BehaviourCase{"rigid occurrences of fixed spacing: one rigid group",
                      ZEM::StructureObjectBehaviourTypeAllRigid}));

class SparseAsFullTest : public PatternStarTest,
                         public ::testing::WithParamInterface<BehaviourCase> {};

TEST_P(SparseAsFullTest, TheSparseStarSolvesAsTheFullStarDoes) {
  RectangularPattern* grid = GridWith(GetParam().behaviour);
  ASSERT_NE(grid, nullptr);
  const bool drag = GetParam().behaviour == ZEM::StructureObjectBehaviourTypeChangeLeafShape;
  std::vector<Vec> solved[2];
  for (bool sparse : {false, true}) {
    SCOPED_TRACE(sparse ? "sparse" : "full");
    Solver solver(m_session, nullptr, false, 510301);
    EntityPatternStarBase* star = Star(solver, grid, sparse);
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->GetCentreOccurrenceNum(), 0);
    EXPECT_EQ(star->CountStarElements(), kColumns * kRows);
    if (drag) {
      Geometry* centre = nullptr;
      ASSERT_TRUE(star->GetStarCentreGeometry(0, centre));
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
      EXPECT_TRUE(star->GetYSpacing(spacing));
      EXPECT_NEAR(spacing, kPitch, 1e-9);
    }
    ZEM::SolveStatus status = ZEM::SolveStatusNone;
    EXPECT_TRUE(star->ComputeSolveStatus(status));
    solved[sparse] = Moves(solver, *star, !drag);
    for (int k = 0; k < kColumns * kRows; ++k) {
      SCOPED_TRACE(k);
      const Vec expected = drag ? Vec(1.5, 0, 0) : Vec((k % kColumns) * 2.0, 0, 0);
      EXPECT_NEAR(solved[sparse][k].x, expected.x, 1e-9);
      EXPECT_NEAR(solved[sparse][k].y, expected.y, 1e-9);
      EXPECT_NEAR(solved[sparse][k].z, 0, 1e-9);
    }
  }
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
  EXPECT_TRUE(star->GetPatternConstraints().empty());
  // Each occurrence from the start of its row along x, each row start from the centre along y.
  const std::map<int, int> masters = star->GetOccToMasterMap();
  EXPECT_EQ(masters, (std::map<int, int>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 3}, {5, 3}}));
  struct Row {
    int occurrence;
    PatternNode* node;
    int steps;
  };
  for (const Row& row : {Row{5, star->TestGetXNode(), 2}, Row{3, star->TestGetYNode(), 1}}) {
    SCOPED_TRACE(row.occurrence);
    const size_t before = star->GetPatternConstraints().size();
    solver.AddPatternPosition(PatternPosition(grid, row.occurrence, -1));
    ASSERT_EQ(star->GetPatternConstraints().size(), before + 2) << "both frames";
    auto* last = static_cast<PatternConstraint*>(star->GetPatternConstraints().back());
    EXPECT_EQ(last->GetPatternNode(), row.node);
    EXPECT_EQ(last->GetStepCount(), row.steps);
  }
  EXPECT_EQ(solver.GetEntityPatternStar(grid), star) << "positions reuse the star";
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
  full.AddPatternPosition(PatternPosition(grid, 5, -1));
  EXPECT_EQ(full.GetEntityPatternStar(grid), whole);
  EXPECT_EQ(whole->GetPatternConstraints().size(), constraints);
  ExpectUnchanged();
}

// A closed bolt circle of six holes: the last position is stepped from the centre all the way
// round and closes the circle back onto the centre; leaf-shape holes of fixed spacing leave the
// circle unconstrained.
TEST_F(PatternEditTest, SparseClosedCirclePositionsCloseOntoTheCentre) {
  constexpr int kHoles = 6;
  Use(fx::BoltCircleFlange(kHoles, 40, 3));
  int32_t bore = 0;
  std::map<int, int32_t> holes;
  for (int32_t face : fx::Faces(m_body)) {
    Vec at;
    Dir axis;
    double radius = 0;
    if (m_lx.GetAnalyticData(face, nullptr, nullptr, &at, &axis, &radius, nullptr, nullptr, nullptr,
                             nullptr) != LX_CLASS_cyl)
      continue;
    if (std::hypot(at.x, at.y) < 1e-9)
      bore = face;
    else
      holes[(std::lround(std::atan2(at.y, at.x) / (2 * M_PI / kHoles)) + kHoles) % kHoles] = face;
  }
  ASSERT_NE(bore, 0);
  ASSERT_EQ(holes.size(), static_cast<size_t>(kHoles));
  for (bool rigid : {true, false}) {
    SCOPED_TRACE(rigid ? "rigid holes" : "holes that may change shape");
    std::vector<Object*> seed;
    CircularPattern* circle =
        CircularPattern::CreateClosed(m_session, seed, kHoles, m_refs.at(bore));
    ASSERT_NE(circle, nullptr);
    if (rigid)
      circle->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
    for (int k = 0; k < kHoles; ++k) {
      std::vector<Object*> members{m_refs.at(holes[k])};
      ASSERT_TRUE(circle->SetOccurrence(members, k));
    }
    Solver solver(m_session, nullptr, false, 510301);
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
      continue;
    }
    ASSERT_EQ(star->GetPatternConstraints().size(), 4u);
    std::vector<int> steps;
    for (Bond* bond : star->GetPatternConstraints()) {
      auto* constraint = static_cast<PatternConstraint*>(bond);
      EXPECT_EQ(constraint->GetPatternNode(), star->TestGetAxisNode());
      steps.push_back(constraint->GetStepCount());
    }
    EXPECT_EQ(steps, (std::vector<int>{-(kHoles - 1), -(kHoles - 1), -1, -1}));
  }
  ExpectValidWithItsVolume();
}

}  // namespace
}  // namespace modeltest
