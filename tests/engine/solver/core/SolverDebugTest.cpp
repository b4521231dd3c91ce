// The solver's debugging views on the block: the dimension system's node lists, the search for
// a bond between two geometries, the edges held at their height, and the sorted intersection.
#include "SolverBlockTest.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/Geometry.h"

namespace solvertest {
namespace {

// Unlike SolverOnBlockTest, the fixture starts no solver, so each test calls StartSolverOnBlock
// before it touches m_solver.
class SolverDebugTest : public SolverBlockTest {};

TEST_F(SolverDebugTest, ABondIsFoundEitherWayRoundAndOnlyOfItsType) {
  StartSolverOnBlock();
  Geometry* top = m_solver->GetOrMakeGeometry(RefDefPair(FaceFacing(m_block, kTop), nullptr),
                                              true, false);
  Geometry* bottom = m_solver->GetOrMakeGeometry(
      RefDefPair(FaceFacing(m_block, kBottom), nullptr), true, false);
  // The side face gets a geometry but no bond, for the search at the end that must find nothing.
  Geometry* side = m_solver->GetOrMakeGeometry(RefDefPair(FaceFacing(m_block, kRight), nullptr),
                                               true, false);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(side, nullptr);
  TypedBond* parallel = TypedBond::Create(Sys(), DimSysDTypeParallel, top, bottom, 0.0, nullptr);
  ASSERT_NE(parallel, nullptr);
  // Creating the bond is not enough: the lists and the search below cover what has been added to
  // the dimension system.
  ASSERT_TRUE(m_solver->AddBondToQSM(parallel));

  const std::vector<Bond*> bonds = m_solver->GetBondsFromQSM();
  EXPECT_NE(std::find(bonds.begin(), bonds.end(), parallel), bonds.end());
  // The bond's geometries are in the dimension system, active or passive.
  std::vector<GNode*> nodes = m_solver->GetGNodesFromQSM();
  // A geometry may be listed as active or as passive, so both lists are joined before the search.
  const std::vector<GNode*> passive = m_solver->GetPassiveGNodesFromQSM();
  nodes.insert(nodes.end(), passive.begin(), passive.end());
  for (GNode* node : {static_cast<GNode*>(top), static_cast<GNode*>(bottom)})
    EXPECT_NE(std::find(nodes.begin(), nodes.end(), node), nodes.end()) << nodes.size();

  // Starts with a null entry to show that the search replaces the list's contents instead of
  // appending to them.
  std::vector<Bond*> found{nullptr};
  // The bond was created as top, bottom; asking for bottom, top must find it too.
  EXPECT_TRUE(m_solver->DebugFindAddedQSMBondBetweenGeoms(bottom, top, DimSysDTypeParallel, &found));
  EXPECT_EQ(found, std::vector<Bond*>{parallel});
  // The list is optional: with null, only the yes or no comes back.
  EXPECT_TRUE(m_solver->DebugFindAddedQSMBondBetweenGeoms(top, bottom, DimSysDTypeParallel, nullptr));
  EXPECT_FALSE(
      m_solver->DebugFindAddedQSMBondBetweenGeoms(top, bottom, DimSysDTypePerpendicular, &found));
  // The failed search also cleared the bond left by the earlier success.
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(m_solver->DebugFindAddedQSMBondBetweenGeoms(top, side, DimSysDTypeParallel, nullptr));
}

TEST_F(SolverDebugTest, HeightLockedEdgesGiveTheirTwoSmallestEnds) {
  StartSolverOnBlock();
  const int32_t edge = fx::Edges(m_block).at(0);
  LXUtils lx;
  std::vector<int32_t> vertices;
  lx.EdgeAskVertices(edge, vertices);
  ASSERT_EQ(vertices.size(), 2u);
  SolverHeightLockedBcurve* curve = m_solver->GetOrMakeSolverHeightLockedBcurve(edge);
  ASSERT_NE(curve, nullptr);
  // Stale entries under key 1: the call must empty both maps even when it has nothing to put in
  // them.
  std::map<int32_t, std::pair<int, int>> edges{{1, {1, 1}}};
  std::map<int32_t, double> values{{1, 1.0}};
  m_solver->DebugGenerateHeightLockedProfileEdges(edges, values);
  EXPECT_TRUE(edges.empty()) << "no end has a control point yet";
  EXPECT_TRUE(values.empty());
  // The control points are made in the reverse of the edge's vertex order, so the ascending pair
  // expected below cannot simply follow the order of creation.
  curve->GetOrMakeVertexControlPointGeom(vertices[1]);
  curve->GetOrMakeVertexControlPointGeom(vertices[0]);
  m_solver->DebugGenerateHeightLockedProfileEdges(edges, values);
  // Checked before the subscript below, which would itself insert a missing edge.
  ASSERT_EQ(edges.count(edge), 1u);
  EXPECT_EQ(edges[edge], std::make_pair(std::min(vertices[0], vertices[1]),
                                        std::max(vertices[0], vertices[1])));
  EXPECT_EQ(values[edge], 0.0);
}

TEST(IntersectSortedIntVectorsTest, CommonElementsAsOftenAsInBoth) {
  const struct {
    std::vector<int> a, b;
    // True promises that both inputs are already ascending. With false they may come in any order,
    // as in {5, 2, 1, 2} and {3, 2, 5, 2}, and the result is still ascending: 2 is in both twice
    // and is kept twice, giving {2, 2, 5}.
    bool sorted;
    std::vector<int> expected;
  } rows[] = {{{1, 2, 2, 5}, {2, 2, 3, 5}, true, {2, 2, 5}},
              {{5, 2, 1, 2}, {3, 2, 5, 2}, false, {2, 2, 5}},
              {{1, 3}, {2, 4}, true, {}},
              {{}, {1}, false, {}}};
  for (const auto& row : rows) {
    // The 9 must vanish, also in the rows with nothing in common, where the output ends up empty.
    std::vector<int> out{9};
    IntersectSortedIntVectors(row.a, row.b, out, row.sorted);
    EXPECT_EQ(out, row.expected);
  }
}

}  // namespace
}  // namespace solvertest
