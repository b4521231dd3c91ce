// The preview configure on real edges: the vertices it offers configure, and the answers of an
// operation that neither drags nor solves.
#include "OperationsTestSupport.h"
#include "solver/operations/SolverPreviewConfigure.h"

namespace modeltest {
namespace {

using PreviewConfigure = SelectedTopTest;

// Builds a preview configure from a single edge and checks the vertex pairs it derives from that
// edge and the answers it gives when driven like any other operation. The pair handed to the
// constructor is the only input: vertices and seeds are both worked out from it.
TEST_F(PreviewConfigure, AStraightEdgeOffersItsTwoVerticesAClosedEdgeNone) {
  const int32_t edge = zem::fixtures::FaceEdges(m_top).front();
  SolverPreviewConfigure straight(m_session, RefDefPair(edge, nullptr));
  std::vector<RefDefPair> pairs;
  ASSERT_TRUE(straight.GetEdgeVertexRefDefPairs(pairs));
  std::vector<int32_t> vertices;
  m_lx.EdgeAskVertices(edge, vertices);
  // The comparison is by position, so the pairs must come in the order EdgeAskVertices lists the
  // vertices, each with a null definition.
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{{vertices[0], nullptr}, {vertices[1], nullptr}}));

  const int32_t holed = zem::fixtures::BlockWithHole();
  const int32_t hole = zem::fixtures::FaceOfClass(holed, 4002);
  int32_t rim = 0;
  // A later match overwrites an earlier one, and rim stays 0 when no edge answers 3002, so the
  // assert below stops before a zero tag reaches the operation.
  for (int32_t candidate : zem::fixtures::FaceEdges(hole))
    if (m_lx.GetAnalyticData(candidate, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr) == 3002)
      rim = candidate;
  ASSERT_NE(rim, 0);
  SolverPreviewConfigure closed(m_session, RefDefPair(rim, nullptr));
  // The list still holds the two vertices of the straight edge; without this the empty check could
  // not show that the refused call added nothing.
  pairs.clear();
  EXPECT_FALSE(closed.GetEdgeVertexRefDefPairs(pairs));
  EXPECT_TRUE(pairs.empty());
  // This second body belongs to the test alone, so it is deleted here.
  m_lx.EntityDelete(holed);
}

TEST_F(PreviewConfigure, NothingMovesAndProfilesSolvedIn3DAskNothing) {
  const int32_t edge = zem::fixtures::FaceEdges(m_top).front();
  SolverPreviewConfigure preview(m_session, RefDefPair(edge, nullptr));
  // The session solves profiles in 3D by default: the pass answers at once.
  EXPECT_TRUE(preview.AddDesiredChanges(nullptr));
  EXPECT_EQ(preview.DoOperation(nullptr), ZEM::ResultTypeSuccess);
  // The solve answers false although DoOperation reports success: with nothing to solve, the two
  // calls do not agree by design of this test.
  EXPECT_FALSE(preview.SolveSystem(nullptr));
  EXPECT_TRUE(preview.CanConfigure());
  // Nonzero start values make a write by GetStartPosition visible, for example a reset to the
  // origin.
  double point[3] = {1, 2, 3};
  EXPECT_EQ(preview.SetNewDragPosition(point), ZEM::ResultTypeSuccess);
  EXPECT_EQ(preview.GetStartPosition(point), ZEM::ResultTypeSuccess);
  EXPECT_EQ(point[0], 1.0) << "the getters change nothing";
  std::vector<RefDefPair> seeds;
  preview.GetSeedData(seeds);
  EXPECT_EQ(seeds, (std::vector<RefDefPair>{{edge, nullptr}}));
  EXPECT_FALSE(preview.GetAdaptiveLiftAllowed());
}

}  // namespace
}  // namespace modeltest
