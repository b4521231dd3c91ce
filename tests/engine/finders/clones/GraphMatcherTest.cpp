// The graph matcher and its search on real bodies: a pocket of a pocket row laid onto the next
// pocket (loops cut at the rim into runs), a boss with the block top around it laid onto a second
// block (a further loop of a matched face becomes a branch), refusals, and the abort.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <cmath>
#include <set>
#include <vector>

#include "finders/clones/EdgeElement.h"
#include "finders/clones/FaceEdgeGraph.h"
#include "finders/clones/FaceElement.h"
#include "finders/clones/GraphMatcher.h"
#include "fixtures/Fixtures.h"
#include "fixtures/PocketFixtures.h"
#include "kernel/LXUtils.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

class GraphMatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(LX_SESSION_start(nullptr), 0); }
  void TearDown() override { LX_SESSION_stop(); }

  Vec Middle(int32_t face) {
    Vec position;
    Dir normal;
    m_lx.FaceEvalMidPointAndNormal(face, position, normal);
    return position;
  }
  Vec EdgeMiddle(int32_t edge) {
    LX_BOX_t box;
    m_lx.TopolFindBox(edge, box);
    return Vec((box.coord[0] + box.coord[3]) / 2, (box.coord[1] + box.coord[4]) / 2,
               (box.coord[2] + box.coord[5]) / 2);
  }
  // The faces of the body whose middles lie strictly inside the box.
  std::vector<int32_t> FacesIn(int32_t body, const Vec& low, const Vec& high) {
    std::vector<int32_t> out;
    for (int32_t face : fx::Faces(body)) {
      const Vec m = Middle(face);
      if (m.x > low.x && m.x < high.x && m.y > low.y && m.y < high.y && m.z > low.z && m.z < high.z)
        out.push_back(face);
    }
    return out;
  }
  // The edge of the body whose middle is p.
  int32_t EdgeAt(int32_t body, const Vec& p) {
    for (int32_t edge : fx::Edges(body))
      if (Vec::DistanceTo(EdgeMiddle(edge), p) < 1e-6) return edge;
    return 0;
  }
  // Every entry of the mapping carries its template entity by the shift (face middles, or edge
  // middles for edges).
  void ExpectShifted(const GraphMatchMapping& mapping, const Vec& shift, bool edges) {
    for (const auto& [from, to] : mapping) {
      const Vec a = edges ? EdgeMiddle(from.first) : Middle(from.first);
      const Vec b = edges ? EdgeMiddle(to.first) : Middle(to.first);
      EXPECT_LT(Vec::DistanceTo(a + shift, b), 1e-6) << from.first << " -> " << to.first;
    }
  }

  LXUtils m_lx;
};

TEST_F(GraphMatcherTest, PocketIsLaidOntoTheNextPocket) {
  const int32_t body = fx::BlockWithPocketRow(3);
  const std::vector<int32_t> pocket0 = FacesIn(body, Vec(0, 0, 6), Vec(10, 10, 9.9));
  const std::vector<int32_t> pocket1 = FacesIn(body, Vec(10, 0, 6), Vec(20, 10, 9.9));
  ASSERT_EQ(pocket0.size(), 5u);
  ASSERT_EQ(pocket1.size(), 5u);
  const int32_t floor0 = FacesIn(body, Vec(0, 0, 6), Vec(10, 10, 7.5)).at(0);
  const int32_t floor1 = FacesIn(body, Vec(10, 0, 6), Vec(20, 10, 7.5)).at(0);
  FaceEdgeGraph sample(std::set<int>(pocket0.begin(), pocket0.end()), 0, floor0, 0, 1, nullptr,
                       ZEM::BoundaryMatchTypeAuto, false);
  ASSERT_NE(sample.GetRootFaceElement(), nullptr);
  const int32_t zeroEdge = sample.GetRootFaceElement()->GetFirstEdge()->GetTag();

  FaceEdgeGraph model(nullptr);
  // From the floor edge that is the zero edge moved one pitch, and from the floor edge a quarter
  // turn on (the square matches both ways): one solution each, every face and edge shifted.
  const int32_t sameEdge = EdgeAt(body, EdgeMiddle(zeroEdge) + Vec(10, 0, 0));
  ASSERT_NE(sameEdge, 0);
  GraphMatcher matcher(&model, nullptr);
  GraphMatchSolutionGroup solutions;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_EQ(matcher.FindAllMatches(sample, {floor1, 0}, {sameEdge, 0}, solutions, &result), 1u);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(solutions.GetFaceMapAtIndex(0).size(), 5u);
  EXPECT_EQ(solutions.GetEdgeMapAtIndex(0).size(), 8u) << "floor edges and corners; rims unmatched";
  ExpectShifted(solutions.GetFaceMapAtIndex(0), Vec(10, 0, 0), false);
  ExpectShifted(solutions.GetEdgeMapAtIndex(0), Vec(10, 0, 0), true);
  std::set<int32_t> images;
  for (const auto& entry : solutions.GetFaceMapAtIndex(0)) images.insert(entry.second.first);
  EXPECT_EQ(images, std::set<int32_t>(pocket1.begin(), pocket1.end()));

  std::map<int, int> faceMap;
  EXPECT_TRUE(matcher.DoDeterministicMatch(sample, floor1, sameEdge, faceMap));
  EXPECT_EQ(faceMap.size(), 5u);
  EXPECT_EQ(faceMap[floor0], floor1);

  int turned = 0;
  for (int32_t edge : fx::FaceEdges(floor1)) {
    if (edge == sameEdge) continue;
    GraphMatcher other(&model, nullptr);
    turned += static_cast<int>(other.FindAllMatches(sample, {floor1, 0}, {edge, 0}, solutions, nullptr));
    EXPECT_EQ(solutions.GetFaceMapAtIndex(0).size(), 5u);
  }
  EXPECT_EQ(turned, 3) << "the other three floor edges each start a turned match";

  // Laid onto itself, one region match from the floor reaches every face of the pocket.
  std::vector<std::pair<int, int>> starts;
  std::vector<std::vector<int>> reached;
  ASSERT_EQ(sample.TestFindAllBranchFaces(starts, reached), 1);
  EXPECT_EQ(starts[0], (std::pair<int, int>{floor0, zeroEdge}));
  EXPECT_EQ(std::set<int>(reached[0].begin(), reached[0].end()),
            std::set<int>(pocket0.begin(), pocket0.end()));

  // A wall is no floor, and the block's top is no pocket.
  const int32_t wall1 = FacesIn(body, Vec(10, 0, 7.5), Vec(20, 10, 9.9)).at(0);
  const int32_t top = FacesIn(body, Vec(-1, -1, 9.9), Vec(31, 11, 10.1)).at(0);
  for (int32_t face : {wall1, top}) {
    GraphMatcher refused(&model, nullptr);
    EXPECT_EQ(refused.FindAllMatches(sample, {face, 0}, {fx::FaceEdges(face).at(0), 0}, solutions,
                                     nullptr),
              0u);
    EXPECT_EQ(solutions.GetNumSolutions(), 0u);
  }
}

TEST_F(GraphMatcherTest, SecondLoopOfAMatchedFaceIsABranchAndAbortStopsTheSearch) {
  // Sample: a boss and the block top around it, rooted at the boss top. The block top is reached
  // only through the cylinder's second loop (its foot), a branch of the first region match.
  const int32_t first = fx::BlockWithBoss(10, 20, 30, 3, 4);
  const int32_t second = fx::BlockWithBoss(10, 20, 30, 3, 4);
  auto parts = [this](int32_t body, int32_t& top, int32_t& side, int32_t& blockTop) {
    side = fx::FaceOfClass(body, LX_CLASS_cyl);
    top = FacesIn(body, Vec(-1, -1, 33), Vec(11, 21, 35)).at(0);
    blockTop = FacesIn(body, Vec(-1, -1, 29.9), Vec(11, 21, 30.1)).at(0);
  };
  int32_t top0, side0, blockTop0, top1, side1, blockTop1;
  parts(first, top0, side0, blockTop0);
  parts(second, top1, side1, blockTop1);
  FaceEdgeGraph sample({top0, side0, blockTop0}, 0, top0, 0, 1, nullptr, ZEM::BoundaryMatchTypeAuto,
                       false);
  const int32_t rim1 = m_lx.FaceFindFirstCommonEdge(top1, side1);
  FaceEdgeGraph model(nullptr);
  GraphMatcher matcher(&model, nullptr);
  GraphMatchSolutionGroup solutions;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_EQ(matcher.FindAllMatches(sample, {top1, 0}, {rim1, 0}, solutions, &result), 1u);
  const GraphMatchMapping& faces = solutions.GetFaceMapAtIndex(0);
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces.at({blockTop0, 0}).first, blockTop1);
  EXPECT_EQ(faces.at({side0, 0}).first, side1);
  EXPECT_GT(GraphMatcher::s_numDeterministicmatches, 1) << "the branch was matched by a child";

  // The front asks to abort at the first search step: 91 and no solution.
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionCloneGraphMatch, 1);
  GraphMatcher aborted(&model, nullptr);
  EXPECT_EQ(aborted.FindAllMatches(sample, {top1, 0}, {rim1, 0}, solutions, &result), 0u);
  EXPECT_EQ(result, ZEM::ResultTypeAborted);
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionCloneGraphMatch, 0);
}

}  // namespace
