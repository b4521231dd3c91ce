// Face-edge graphs of real samples: the bosses of a boss row and the pockets of a pocket row.
// A sample graph holds its faces and the faces just outside, marks the edges across the cut,
// cuts the loops that cross it into runs (Auto) or keeps them whole (Exact), and its template
// elements compare equal with the lazily read elements of the other boss or pocket.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "CloneTestSupport.h"
#include "finders/clones/EdgeChainElement.h"
#include "finders/clones/EdgeElement.h"
#include "finders/clones/FaceEdgeGraph.h"
#include "finders/clones/FaceEdgeGraphChain.h"
#include "finders/clones/FaceElement.h"
#include "fixtures/Fixtures.h"
#include "fixtures/PocketFixtures.h"
#include "kernel/LXUtils.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

bool Has(const std::vector<int>& properties, int property) {
  return std::find(properties.begin(), properties.end(), property) != properties.end();
}

class FaceEdgeGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    m_memory = LXT_memory_outstanding();
  }
  void TearDown() override {
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    EXPECT_EQ(LXT_memory_outstanding(), m_memory) << "kernel blocks left unreleased";
    LX_SESSION_stop();
  }
  int32_t Keep(int32_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    return body;
  }
  static Vec Middle(int32_t face) { return clonetest::FaceMiddle(face); }
  static std::vector<int32_t> FacesIn(int32_t body, const Vec& low, const Vec& high) {
    return clonetest::FacesIn(body, low, high);
  }
  int32_t EdgeBetween(int32_t a, int32_t b) { return m_lx.FaceFindFirstCommonEdge(a, b); }

  LXUtils m_lx;
  std::vector<int32_t> m_bodies;
  long m_memory = 0;
};

// Boss i of BlockWithBossRow(2): its cylinder and its top.
struct Boss {
  int32_t side = 0, top = 0;
};

TEST_F(FaceEdgeGraphTest, BossGraphAndComparisonWithTheOtherBoss) {
  const int32_t body = Keep(fx::BlockWithBossRow(2));
  Boss boss[2];
  for (int i = 0; i < 2; ++i) {
    const Vec low(i * 10.0, 0, 30.5), high(i * 10.0 + 10, 20, 40);
    for (int32_t face : FacesIn(body, low, high))
      (m_lx.EntityAskGeometryClass(face) == LX_CLASS_cyl ? boss[i].side : boss[i].top) = face;
    ASSERT_NE(boss[i].side, 0);
    ASSERT_NE(boss[i].top, 0);
  }
  const int32_t blockTop = FacesIn(body, Vec(0, 0, 29), Vec(20, 20, 31)).at(0);
  const int32_t rim = EdgeBetween(boss[0].side, boss[0].top);
  const int32_t foot = EdgeBetween(boss[0].side, blockTop);
  ASSERT_NE(rim, 0);
  ASSERT_NE(foot, 0);

  FaceEdgeGraph graph({boss[0].side, boss[0].top}, 0, boss[0].side, 0, -1, nullptr,
                      ZEM::BoundaryMatchTypeAuto, false);
  EXPECT_EQ(graph.GetComparisonLevel(), 1) << "-1 is read as level 1";
  std::set<int> faces, edges;
  for (const auto& [tag, face] : graph.GetFaces()) faces.insert(tag);
  for (const auto& [tag, edge] : graph.GetEdges()) edges.insert(tag);
  EXPECT_EQ(faces, (std::set<int>{boss[0].side, boss[0].top, blockTop}))
      << "the sample's faces and the face just outside";
  EXPECT_EQ(edges, (std::set<int>{rim, foot}));

  FaceElement* side = graph.GetRootFaceElement();
  ASSERT_NE(side, nullptr);
  EXPECT_TRUE(side->IsBoundary());
  EXPECT_FALSE(graph.GetFaceElement(boss[0].top)->IsBoundary());
  EXPECT_TRUE(graph.GetEdgeElement(foot)->GetIsBoundary());
  EXPECT_FALSE(graph.GetEdgeElement(rim)->GetIsBoundary());
  ASSERT_NE(side->GetFirstEdge(), nullptr);
  EXPECT_EQ(side->GetFirstEdge()->GetTag(), rim) << "the one interior edge is the zero edge";
  // Two loops of one circle each: the boundary one is entirely boundary and stays whole.
  EXPECT_EQ(side->GetLoops().size(), 2u);
  EdgeChainElement* footLoop = side->GetLoop(foot);
  ASSERT_NE(footLoop, nullptr);
  EXPECT_FALSE(footLoop->IsSubChain());
  EXPECT_TRUE(footLoop->IsEntirelyBoundary());
  EXPECT_EQ(side->GetNumEdgeLoopsTypeBoundary() + side->GetNumEdgeLoopsTypeInterior(), 2);

  // The rim compares its convexity and length (a ring: 0), the foot neither.
  EdgeElement* rimElement = graph.GetEdgeElement(rim);
  EXPECT_TRUE(rimElement->GetIsRing());
  EXPECT_EQ(rimElement->GetLength(), 0.0);
  EXPECT_TRUE(Has(rimElement->GetProperties(), EdgeElementPropertyConvexity));
  EXPECT_TRUE(Has(rimElement->GetProperties(), EdgeElementPropertyGeometricProperties));
  EXPECT_FALSE(Has(graph.GetEdgeElement(foot)->GetProperties(), EdgeElementPropertyConvexity));
  EXPECT_TRUE(Has(side->GetProperties(), FaceElementPropertyFaceSense));

  // Template against the model read lazily: the other boss matches, other shapes do not.
  const int32_t other = Keep(fx::BlockWithBoss(10, 20, 30, 2, 4));
  const int32_t thinSide = fx::FaceOfClass(other, LX_CLASS_cyl);
  const int32_t bottom = FacesIn(body, Vec(0, 0, -1), Vec(20, 20, 0.5)).at(0);
  FaceEdgeGraph model(nullptr);
  EXPECT_TRUE(model.GetFaces().empty());
  struct FaceRow { const char* what; int32_t sample, candidate; bool same; };
  for (const FaceRow& row : {FaceRow{"other side", boss[0].side, boss[1].side, true},
                             FaceRow{"other top", boss[0].top, boss[1].top, true},
                             FaceRow{"thinner side", boss[0].side, thinSide, false},
                             FaceRow{"top against side", boss[0].top, boss[1].side, false},
                             FaceRow{"block top against bottom", blockTop, bottom, false}})
    EXPECT_EQ(graph.GetFaceElement(row.sample)->Compare(*model.GetOrCreateFaceElement(row.candidate)),
              row.same)
        << row.what;
  const int32_t otherRim = EdgeBetween(boss[1].side, boss[1].top);
  const int32_t otherFoot = EdgeBetween(boss[1].side, blockTop);
  const int32_t thinRim = fx::FaceEdges(thinSide).at(0);
  const int32_t line = fx::FaceEdges(bottom).at(0);
  struct EdgeRow { const char* what; int32_t sample, candidate; bool same; };
  for (const EdgeRow& row : {EdgeRow{"other rim", rim, otherRim, true},
                             EdgeRow{"other foot", foot, otherFoot, true},
                             EdgeRow{"rim against foot: convexity", rim, otherFoot, false},
                             EdgeRow{"thinner rim", rim, thinRim, false},
                             EdgeRow{"circle against line", foot, line, false}})
    EXPECT_EQ(graph.GetEdgeElement(row.sample)->Compare(*model.GetOrCreateEdgeElement(row.candidate)),
              row.same)
        << row.what;
  // The lazy side reads its faces across an edge on demand.
  FaceElement* across = model.GetOrCreateEdgeElement(otherRim)->GetNextFace(boss[1].side);
  ASSERT_NE(across, nullptr);
  EXPECT_EQ(across->GetTag(), boss[1].top);
  EXPECT_TRUE(model.GetOrCreateFaceElement(boss[1].side)->GetProperties().empty())
      << "a lazy graph gives its elements no properties";
}

// The floor and four walls of pocket i of BlockWithPocketRow(2); walls in the order -x, +x, -y,
// +y.
struct Pocket {
  int32_t floor = 0;
  int32_t walls[4] = {0, 0, 0, 0};
};

class PocketGraphTest : public FaceEdgeGraphTest {
 protected:
  void SetUp() override {
    FaceEdgeGraphTest::SetUp();
    m_body = Keep(fx::BlockWithPocketRow(2));
    for (int i = 0; i < 2; ++i) {
      const double x0 = i * 10.0 + 3, x1 = x0 + 4;
      for (int32_t face : FacesIn(m_body, Vec(x0 - 0.5, 2.5, 6.5), Vec(x1 + 0.5, 7.5, 9.9))) {
        const Vec m = Middle(face);
        if (std::fabs(m.z - 7) < 1e-9) m_pockets[i].floor = face;
        else if (std::fabs(m.x - x0) < 1e-9) m_pockets[i].walls[0] = face;
        else if (std::fabs(m.x - x1) < 1e-9) m_pockets[i].walls[1] = face;
        else if (std::fabs(m.y - 3) < 1e-9) m_pockets[i].walls[2] = face;
        else if (std::fabs(m.y - 7) < 1e-9) m_pockets[i].walls[3] = face;
      }
      ASSERT_NE(m_pockets[i].floor, 0);
      for (int32_t wall : m_pockets[i].walls) ASSERT_NE(wall, 0);
    }
    m_top = FacesIn(m_body, Vec(0, 0, 9.9), Vec(20, 10, 10.1)).at(0);
  }
  std::set<int> WholePocket(int i) {
    const Pocket& p = m_pockets[i];
    return {p.floor, p.walls[0], p.walls[1], p.walls[2], p.walls[3]};
  }

  int32_t m_body = 0, m_top = 0;
  Pocket m_pockets[2];
};

// Each wall's loop crosses the cut once, at its top edge: Auto cuts it into one run of three
// edges (the two corners and the foot) whose corners, beside the cut, do not compare their
// lengths; Exact keeps the four edges whole and compares every length.
TEST_F(PocketGraphTest, WallLoopsCutInAutoAndWholeInExact) {
  const Pocket& p = m_pockets[0];
  struct Mode { ZEM::BoundaryMatchType type; size_t runEdges; bool subChain; bool cornerLength; };
  for (const Mode& mode : {Mode{ZEM::BoundaryMatchTypeAuto, 3, true, false},
                           Mode{ZEM::BoundaryMatchTypeExact, 4, false, true}}) {
    SCOPED_TRACE(mode.type == ZEM::BoundaryMatchTypeAuto ? "Auto" : "Exact");
    FaceEdgeGraph graph(WholePocket(0), 0, p.floor, 0, 1, nullptr, mode.type, false);
    EXPECT_EQ(graph.GetFaces().size(), 6u) << "five pocket faces and the block's top";
    EXPECT_EQ(graph.GetEdges().size(), 12u);
    FaceElement* floor = graph.GetRootFaceElement();
    EXPECT_FALSE(floor->IsBoundary());
    ASSERT_EQ(floor->GetLoops().size(), 1u);
    EXPECT_FALSE(floor->GetLoops()[0]->IsSubChain());
    EXPECT_TRUE(Has(floor->GetLoops()[0]->GetProperties(), EdgeChainElementPropertyNumberOfEdges));
    const int32_t zero = floor->GetFirstEdge()->GetTag();
    for (int32_t edge : fx::FaceEdges(p.floor))
      EXPECT_LE(m_lx.EntityAskIdentifier(zero), m_lx.EntityAskIdentifier(edge))
          << "the zero edge has the smallest identifier";

    FaceElement* wall = graph.GetFaceElement(p.walls[0]);
    EXPECT_TRUE(wall->IsBoundary());
    const int32_t rim = EdgeBetween(p.walls[0], m_top);
    const int32_t corner = EdgeBetween(p.walls[0], p.walls[2]);
    const int32_t foot = EdgeBetween(p.walls[0], p.floor);
    EXPECT_TRUE(graph.GetEdgeElement(rim)->GetIsBoundary());
    ASSERT_EQ(wall->GetLoops().size(), 1u);
    EdgeChainElement* run = wall->GetLoops()[0];
    EXPECT_EQ(run->GetEdges().size(), mode.runEdges);
    EXPECT_EQ(run->IsSubChain(), mode.subChain);
    EXPECT_EQ(wall->GetLoop(corner), run);
    EXPECT_EQ(wall->GetLoop(rim), mode.subChain ? nullptr : run)
        << "a cut-out boundary edge belongs to no chain";
    if (mode.subChain) {
      EXPECT_EQ(run->GetNextChain(), run);
      EXPECT_EQ(run->GetPreviousChain(), run);
      EXPECT_TRUE(run->GetProperties().empty()) << "a run carries no property";
      // A run is walked without wrapping: from its first edge two steps on, then off its end.
      EXPECT_EQ(run->GetFirstEdge(), run->GetEdges().front());
      run->SetEdgeIndex(run->GetFirstEdge()->GetTag());
      EXPECT_NE(run->GetCurrentEdge(2), nullptr);
      EXPECT_EQ(run->GetCurrentEdge(1), nullptr);
      EXPECT_EQ(graph.GetEdgeElement(foot), run->GetEdges()[1]) << "the foot between the corners";
    } else {
      run->SetEdgeIndex(rim);
      EXPECT_EQ(run->GetCurrentEdge(4)->GetTag(), rim) << "a whole loop wraps";
      EXPECT_EQ(run->GetCyclicDistance(foot, rim), 4 - run->GetCyclicDistance(rim, foot));
    }
    EXPECT_TRUE(graph.GetEdgeElement(corner)->GetIsNextToBoundary());
    EXPECT_FALSE(graph.GetEdgeElement(foot)->GetIsNextToBoundary());
    EXPECT_EQ(Has(graph.GetEdgeElement(corner)->GetProperties(), EdgeElementPropertyLength),
              mode.cornerLength);
    EXPECT_TRUE(Has(graph.GetEdgeElement(foot)->GetProperties(), EdgeElementPropertyLength));
    EXPECT_DOUBLE_EQ(graph.GetEdgeElement(foot)->GetLength(), 16.0) << "4 long, squared";
    EXPECT_DOUBLE_EQ(graph.GetEdgeElement(corner)->GetLength(), 9.0);

    // Every element of the pocket against its place in the other pocket.
    FaceEdgeGraph model(nullptr);
    const Pocket& q = m_pockets[1];
    EXPECT_TRUE(floor->Compare(*model.GetOrCreateFaceElement(q.floor)));
    for (int w = 0; w < 4; ++w) {
      EXPECT_TRUE(graph.GetFaceElement(p.walls[w])->Compare(*model.GetOrCreateFaceElement(q.walls[w])))
          << "wall " << w;
      const int32_t a = EdgeBetween(p.walls[w], p.floor), b = EdgeBetween(q.walls[w], q.floor);
      EXPECT_TRUE(graph.GetEdgeElement(a)->Compare(*model.GetOrCreateEdgeElement(b))) << w;
    }
    EXPECT_FALSE(floor->Compare(*model.GetOrCreateFaceElement(m_top))) << "loop counts differ";
  }
}

// Floor and two opposite walls: the floor's loop crosses the cut twice and falls into two runs
// of one edge each, linked to each other both ways; the zero edge given is kept.
TEST_F(PocketGraphTest, LoopCutTwiceGivesTwoLinkedRuns) {
  const Pocket& p = m_pockets[0];
  const int32_t given = EdgeBetween(p.floor, p.walls[1]);
  FaceEdgeGraph graph({p.floor, p.walls[0], p.walls[1]}, 0, p.floor, given, 1, nullptr,
                      ZEM::BoundaryMatchTypeAuto, false);
  FaceElement* floor = graph.GetRootFaceElement();
  EXPECT_TRUE(floor->IsBoundary());
  ASSERT_EQ(floor->GetLoops().size(), 2u);
  EdgeChainElement* a = floor->GetLoops()[0];
  EdgeChainElement* b = floor->GetLoops()[1];
  EXPECT_TRUE(a->IsSubChain() && b->IsSubChain());
  EXPECT_EQ(a->GetNextChain(), b);
  EXPECT_EQ(a->GetPreviousChain(), b);
  EXPECT_EQ(b->GetNextChain(), a);
  EXPECT_EQ(b->GetPreviousChain(), a);
  EXPECT_NE(a->GetLoopID(), b->GetLoopID());
  EXPECT_EQ(a->GetEdges().size(), 1u);
  EXPECT_EQ(b->GetEdges().size(), 1u);
  EXPECT_EQ(floor->GetLoopChain(a->GetLoopTag()), a) << "the loop's first run";
  EXPECT_EQ(floor->GetFirstEdge()->GetTag(), given);
  EXPECT_EQ(floor->GetLoopZero(), floor->GetLoop(given));
}

// The block's top with the front side and one wall of the first pocket: two of the top's loops
// (the outer one and the first pocket's rim) cross the cut. With too few faces the top keeps its
// loops whole and is flagged more internal; its edges stay boundary edges. Without, both loops
// are cut.
TEST_F(PocketGraphTest, TooFewFacesKeepsLoopsWhole) {
  const int32_t front = FacesIn(m_body, Vec(0, -0.1, 0.1), Vec(20, 0.1, 9.9)).at(0);
  const int32_t wall = m_pockets[0].walls[0];
  const int32_t rim = EdgeBetween(m_top, m_pockets[0].walls[1]);
  for (bool tooFew : {true, false}) {
    SCOPED_TRACE(tooFew ? "too few faces" : "enough faces");
    FaceEdgeGraph graph({m_top, front, wall}, 0, m_top, 0, 1, nullptr, ZEM::BoundaryMatchTypeAuto,
                        tooFew);
    FaceElement* top = graph.GetRootFaceElement();
    EXPECT_EQ(top->IsMoreInternal(), tooFew);
    EXPECT_TRUE(top->IsBoundary());
    EXPECT_TRUE(graph.GetEdgeElement(rim)->GetIsBoundary());
    size_t subChains = 0;
    for (EdgeChainElement* chain : top->GetLoops()) subChains += chain->IsSubChain() ? 1 : 0;
    // Whole: the outer loop and two rims; cut: a run of each crossing loop and the second rim.
    EXPECT_EQ(top->GetLoops().size(), 3u);
    EXPECT_EQ(subChains, tooFew ? 0u : 2u);
    EXPECT_EQ(top->GetLoop(rim) == nullptr, !tooFew) << "a cut-out boundary edge";
  }
}

// A chain of two regions, one per boss: the second graph grows from its face of the smallest
// identifier; faces are found per instance.
TEST_F(FaceEdgeGraphTest, ChainOfTwoRegions) {
  const int32_t body = Keep(fx::BlockWithBossRow(2));
  std::vector<std::set<EntityReference>> regions(2);
  for (int i = 0; i < 2; ++i)
    for (int32_t face : FacesIn(body, Vec(i * 10.0, 0, 30.5), Vec(i * 10.0 + 10, 20, 40)))
      regions[i].insert({face, 0});
  ASSERT_EQ(regions[0].size(), 2u);
  ASSERT_EQ(regions[1].size(), 2u);
  const EntityReference root = *regions[0].rbegin();
  FaceEdgeGraphChain chain;
  chain.SetRootFaceAndZeroEdge(root, {0, 0});
  chain.Build(nullptr, regions, ZEM::BoundaryMatchTypeAuto, false);
  ASSERT_EQ(chain.GetGraphs().size(), 2u);
  FaceEdgeGraph* first = chain.GetFirstGraph();
  EXPECT_EQ(first->GetRootFace(), root.first);
  int smallest = 0;
  for (const EntityReference& face : regions[1])
    if (smallest == 0 || m_lx.EntityAskIdentifier(face.first) < m_lx.EntityAskIdentifier(smallest))
      smallest = face.first;
  ASSERT_NE(first->GetNextGraphRootFaceElement(), nullptr);
  EXPECT_EQ(first->GetNextGraphRootFaceElement()->GetTag(), smallest);
  const EntityReference secondFace = *regions[1].begin();
  EXPECT_EQ(chain.FindFaceElement(secondFace), chain.GetGraphs()[1]->GetFaceElement(secondFace.first));
  EXPECT_EQ(chain.FindFaceElement({secondFace.first, 1}), nullptr) << "another instance";
  chain.Clear();
  EXPECT_EQ(chain.GetFirstGraph(), nullptr);
}

}  // namespace
