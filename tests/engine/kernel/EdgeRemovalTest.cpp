// Edge removal into bodies, vertices let go by an edge, disjoining, wire bodies from curves, edge
// matching around vertex pairs and bodies lying in planes.
#include <numbers>

#include "KernelTestSupport.h"
#include "foundation/ZEMBody.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
constexpr double Pi = std::numbers::pi;

using EdgeRemoval = KernelTest;

TEST_F(EdgeRemoval, EdgesIntoNewBodies) {
  LXUtils lx;
  const LX_TAG_t wire = Polyline({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(2, 0, 0),
                                  fx::Vec(3, 0, 0)});
  const std::vector<LX_TAG_t> e = fx::Edges(wire);
  std::vector<ZEMBody> remaining{ZEMBody(1)};
  std::vector<ZEMBody> removed;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  ASSERT_TRUE(lx.EdgeRemoveToBodies(ZEM::Version_15_03, {e[1]}, true, remaining, removed, pairs, 0));
  EXPECT_EQ(remaining.size(), 2u);  // the wire falls apart in two
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(fx::Edges(removed[0].GetTag()).size(), 1u);
  // The old edge and its vertices, each with its copy.
  EXPECT_EQ(pairs.size(), 3u);
  EXPECT_EQ(std::count_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == e[1]; }),
            1);
  EXPECT_FALSE(lx.EdgeRemoveToBodies(ZEM::Version_15_03, {DeadTag()}, true, remaining, removed,
                                     pairs, 0));
  EXPECT_TRUE(remaining.empty() && removed.empty() && pairs.empty());

  // A vertex let go by one of its edges: the edge gets a new vertex of its own.
  const LX_TAG_t other = fx::LWire();
  const LX_TAG_t bend = VertexAt(other, Vec(10, 0, 0));
  int32_t made = -1;
  ASSERT_TRUE(lx.VertexRemoveEdge(ZEM::Version_15_03, bend, fx::Edges(other)[0], 0, &made));
  EXPECT_TRUE(lx.EntityIsVertex(made));
  EXPECT_EQ(fx::Vertices(other).size(), 5u);
  EXPECT_FALSE(lx.VertexRemoveEdge(ZEM::Version_15_03, bend, DeadTag(), 0, &made));
  EXPECT_EQ(made, 0);

  std::vector<ZEMBody> parts;
  ASSERT_TRUE(lx.BodyDisjoin(other, parts));
  EXPECT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].GetTag(), other);
}

TEST_F(EdgeRemoval, WireBodiesFromCurves) {
  LXUtils lx;
  const LX_TAG_t line = MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0));
  const LX_TAG_t ellipse = MakeEllipse(2, 1);
  ASSERT_TRUE(lx.GetEllipseDataCache()->Label(ellipse, Vec(), Dir(), Dir(1, 0, 0), 1, 2));
  std::vector<int32_t> edges{5, 5, 5};
  // Engine interval [pi/2, pi] of the labelled ellipse is [0, pi/2] in the kernel's.
  const int32_t body =
      lx.CurvesMakeWireBody({line, ellipse}, {{10, 12}, {Pi / 2, Pi}}, &edges);
  ASSERT_NE(body, 0);
  ASSERT_EQ(edges.size(), 2u);
  EXPECT_TRUE(lx.EntityIsEdge(edges[0]));
  EXPECT_TRUE(lx.EntityIsEdge(edges[1]));
  const int32_t carried = lx.EdgeAskGeometry(edges[1]);
  EXPECT_NE(lx.GetEllipseDataCache()->AskFirstAttrib(carried), 0);
  double interval[2];
  ASSERT_TRUE(lx.EdgeAskCurveInterval(edges[1], interval, nullptr));
  EXPECT_NEAR(interval[0], Pi / 2, 1e-12);
  EXPECT_NEAR(interval[1], Pi, 1e-12);
  // Without an edge output the data is not carried.
  const int32_t plain = lx.CurvesMakeWireBody({ellipse}, {{Pi / 2, Pi}}, nullptr);
  ASSERT_NE(plain, 0);
  EXPECT_EQ(lx.GetEllipseDataCache()->AskFirstAttrib(lx.EdgeAskGeometry(fx::Edges(plain)[0])), 0);
  EXPECT_EQ(lx.CurvesMakeWireBody({line}, {}, nullptr), 0);
}

TEST_F(EdgeRemoval, MatchingEdgesAroundVertices) {
  LXUtils lx;
  const LX_TAG_t a = fx::Block();
  const LX_TAG_t b = fx::Block();
  const LX_TAG_t va = VertexAt(a, Vec(0, 0, 0));
  const LX_TAG_t vb = VertexAt(b, Vec(0, 0, 0));
  std::vector<int32_t> ea;
  std::vector<int32_t> eb;
  lx.VertexAskEdges(va, ea, nullptr);
  lx.VertexAskEdges(vb, eb, nullptr);
  std::map<int32_t, std::set<int32_t>> candidates;
  for (const Vec& p : {Vec(10, 0, 0), Vec(0, 20, 0), Vec(0, 0, 30)})
    candidates[VertexAt(a, p)].insert(VertexAt(b, p));
  std::map<int32_t, int32_t> aToB;
  std::map<int32_t, int32_t> bToA;
  EXPECT_TRUE(lx.MatchEdgesAtVertexPair(va, ea, vb, eb, true, candidates, aToB, bToA));
  EXPECT_EQ(aToB.size(), 3u);
  EXPECT_EQ(aToB[EdgeBetween(a, Vec(0, 0, 0), Vec(0, 0, 30))],
            EdgeBetween(b, Vec(0, 0, 0), Vec(0, 0, 30)));
  // Only two far vertices known: two pairs recorded, the answer false.
  candidates.erase(VertexAt(a, Vec(0, 0, 30)));
  aToB.clear();
  bToA.clear();
  EXPECT_FALSE(lx.MatchEdgesAtVertexPair(va, ea, vb, eb, true, candidates, aToB, bToA));
  EXPECT_EQ(aToB.size(), 2u);
  EXPECT_EQ(bToA.size(), 2u);
  EXPECT_FALSE(lx.MatchEdgesAtVertexPair(va, ea, vb, {eb[0]}, true, candidates, aToB, bToA));

  // Coincident circles of opposite sense: equal only when not strict.
  const LX_TAG_t top = fx::Edges(fx::SolidCylinder(2, 5))[0];
  const LX_TAG_t other = fx::Edges(fx::SolidCylinder(2, 5))[0];
  EXPECT_TRUE(lx.EdgesMatch(top, other, true));
  const int32_t reversed = [&] {
    LX_TAG_t edge = other;
    EXPECT_EQ(LX_EDGE_reverse_2(1, &edge), 0);
    return edge;
  }();
  EXPECT_TRUE(lx.EdgesMatch(top, reversed, false));
  EXPECT_FALSE(lx.EdgesMatch(top, reversed, true));
  EXPECT_FALSE(lx.EdgesMatch(top, fx::Edges(fx::Block())[0], false));
}

TEST_F(EdgeRemoval, BodyTests) {
  LXUtils lx;
  const LX_TAG_t sheet = fx::Sheet(false);
  EXPECT_TRUE(lx.BodyLiesInPlane(ZEM::Version_15_03, sheet, MakePlane()));
  EXPECT_FALSE(lx.BodyLiesInPlane(ZEM::Version_15_03, sheet, MakePlane(fx::Vec(0, 0, 1))));
  EXPECT_FALSE(lx.BodyLiesInPlane(ZEM::Version_15_03, fx::Block(), MakePlane()));
  std::vector<int32_t> open{4};
  EXPECT_EQ(lx.BodyAskOpenEndVertices(ZEM::Version_15_03, fx::LWire(), open), 2);
  EXPECT_EQ(lx.BodyAskOpenEndVertices(ZEM::Version_15_03, fx::TriangleWire(), open), 0);
  const std::vector<LX_TAG_t> sheetEdges = fx::Edges(sheet);
  EXPECT_EQ(lx.EdgeAskCommonShell(sheetEdges[0], sheetEdges[1]), 1);
  EXPECT_EQ(lx.EdgeAskCommonShell(sheetEdges[0], fx::Edges(fx::Sheet(false))[0]), 0);

  // Filling the hole of a sheet and deleting its face.
  std::vector<int32_t> bodies{9};
  EXPECT_TRUE(lx.LoopDeleteFromSheetBody({}));
  EXPECT_TRUE(lx.FaceDeleteFromSheet(fx::Faces(sheet), true, &bodies));
  EXPECT_TRUE(fx::Faces(sheet).empty());
  EXPECT_FALSE(lx.VertexDeleteAcorn(fx::Vertices(fx::Block())[0]));

  // Knitting: no pairs asks the kernel with null lists; edges that do not lie on each other fail.
  const LX_TAG_t loose = fx::Sheet(false);
  EXPECT_TRUE(lx.BodyKnit(loose, {}));
  const std::vector<LX_TAG_t> edges = fx::Edges(loose);
  EXPECT_FALSE(lx.BodyKnit(loose, {{edges[0], edges[1]}}));
  EXPECT_EQ(fx::Edges(loose).size(), 4u);
}

}  // namespace
}  // namespace kerneltest
