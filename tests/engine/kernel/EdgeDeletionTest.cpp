// Edge chains and the deletions of edges: plain, wireframe, through the versioned call, by merging
// a chain into one straight edge; attaching curves and checking edges.
#include "KernelTestSupport.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using EdgeDeletion = KernelTest;

TEST_F(EdgeDeletion, Chains) {
  LXUtils lx;
  const LX_TAG_t wire = Polyline({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(2, 0, 0),
                                  fx::Vec(3, 0, 0), fx::Vec(4, 0, 0)});
  const std::vector<LX_TAG_t> e = fx::Edges(wire);
  std::vector<std::vector<int32_t>> chains;
  std::vector<std::vector<int32_t>> ends;
  lx.EdgesGroupIntoChains({e[3], e[0], e[1]}, chains, &ends);
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[0], (std::vector<int32_t>{e[3]}));
  EXPECT_EQ(chains[1], (std::vector<int32_t>{e[0], e[1]}));
  std::vector<int32_t> expectedEnds{VertexAt(wire, Vec(0, 0, 0)), VertexAt(wire, Vec(2, 0, 0))};
  std::sort(expectedEnds.begin(), expectedEnds.end());
  EXPECT_EQ(ends[1], expectedEnds);
  EXPECT_EQ(ends[0].size(), 2u);

  // A closed loop has no ends; three edges at a corner keep the corner, used three times.
  const LX_TAG_t triangle = fx::TriangleWire();
  lx.EdgesGroupIntoChains(fx::Edges(triangle), chains, &ends);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_TRUE(ends[0].empty());
  const LX_TAG_t block = fx::Block();
  std::vector<int32_t> corner;
  lx.VertexAskEdges(VertexAt(block, Vec(0, 0, 0)), corner, nullptr);
  lx.EdgesGroupIntoChains(corner, chains, &ends);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(ends[0].size(), 4u);
  lx.EdgesGroupIntoChains(corner, chains, nullptr);
  EXPECT_EQ(chains.size(), 1u);
}

TEST_F(EdgeDeletion, PlainAndWireframe) {
  LXUtils lx;
  const LX_TAG_t wire = Polyline({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 1, 0)});
  EXPECT_TRUE(lx.EdgeDelete({fx::Edges(wire)[1]}));
  EXPECT_EQ(fx::Edges(wire).size(), 2u);
  const LX_TAG_t other = fx::LWire();
  EXPECT_EQ(lx.EdgeDeleteWireframe({fx::Edges(other)[2]}), 0);
  EXPECT_EQ(fx::Edges(other).size(), 2u);
  int type = 0;
  LX_BODY_ask_type(other, &type);
  EXPECT_EQ(type, LX_BODY_type_wire_c);
  EXPECT_NE(lx.EdgeDeleteWireframe({DeadTag()}), 0);
  EXPECT_FALSE(lx.EdgeDelete({}));
}

TEST_F(EdgeDeletion, MergingIntoOneStraightEdge) {
  LXUtils lx;
  // A zigzag: the two middle edges become one straight edge between their ends.
  const LX_TAG_t wire = Polyline({fx::Vec(0, -1, 0), fx::Vec(1, 0, 0), fx::Vec(2, 1, 0),
                                  fx::Vec(3, 0, 0), fx::Vec(4, -1, 0)});
  std::vector<LX_TAG_t> e = fx::Edges(wire);
  ScopedKernelRecord<LX_ENTITY_track_r_s> tracking(LX_ENTITY_track_r_f);
  ASSERT_EQ(lx.EdgeDeleteMerging({e[1], e[2]}, &tracking.Get()), 0);
  e = fx::Edges(wire);
  ASSERT_EQ(e.size(), 3u);
  const LX_TAG_t merged = EdgeBetween(wire, Vec(1, 0, 0), Vec(3, 0, 0));
  ASSERT_NE(merged, 0);
  EXPECT_TRUE(lx.TopolIsStraight(merged));
  EXPECT_EQ(fx::Vertices(wire).size(), 4u);

  struct Case {
    const char* name;
    std::vector<int32_t> edges;
  } refused[] = {
      {"a free end", {e[0]}},
      {"a single straight edge", {merged}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lx.EdgeDeleteMerging(c.edges, nullptr), 525);
    EXPECT_EQ(fx::Edges(wire).size(), 3u);
  }
  // Ends in line with the outer edges: the end vertices are redundant and go too.
  const LX_TAG_t straight = Polyline({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(2, 1, 0),
                                      fx::Vec(3, 0, 0), fx::Vec(4, 0, 0)});
  const std::vector<LX_TAG_t> s = fx::Edges(straight);
  EXPECT_EQ(lx.EdgeDeleteMerging({s[1], s[2]}, nullptr), 0);
  EXPECT_EQ(fx::Edges(straight).size(), 1u);
  // A closed loop goes as wireframe.
  const LX_TAG_t triangle = fx::TriangleWire();
  EXPECT_EQ(lx.EdgeDeleteMerging(fx::Edges(triangle), nullptr), 0);
  EXPECT_TRUE(fx::Edges(triangle).empty());
}

TEST_F(EdgeDeletion, VersionedDeletion) {
  LXUtils lx;
  ScopedKernelRecord<LX_TOPOL_track_r_s> tracking(LX_TOPOL_track_r_f);
  // One edge of a triangle: the two left share a vertex, which is not redundant at a corner.
  const LX_TAG_t triangle = fx::TriangleWire();
  EXPECT_EQ(lx.EdgeDeleteVersioned(ZEM::Version_15_03, {fx::Edges(triangle)[0]}, tracking), 0);
  EXPECT_EQ(fx::Edges(triangle).size(), 2u);
  EXPECT_EQ(fx::Vertices(triangle).size(), 3u);
  EXPECT_GT(tracking->n_track_records, 0);

  // The middle of three in a row: the outer edges share no vertex, nothing more goes.
  const LX_TAG_t row = Polyline({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(2, 0, 0), fx::Vec(3, 0, 0)});
  const int32_t code = lx.EdgeDeleteVersioned(ZEM::Version_15_03, {fx::Edges(row)[1]}, tracking);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(fx::Edges(row).size(), 2u);

  // A closed loop goes in the first pass.
  const LX_TAG_t loop = fx::TriangleWire();
  EXPECT_EQ(lx.EdgeDeleteVersioned(ZEM::Version_15_03, fx::Edges(loop), tracking), 0);
  EXPECT_TRUE(fx::Edges(loop).empty());
  EXPECT_NE(lx.EdgeDeleteVersioned(ZEM::Version_15_03, {}, tracking), 0);
}

TEST_F(EdgeDeletion, AttachingCurvesAndCheckingEdges) {
  LXUtils lx;
  const LX_TAG_t wire = fx::LWire();
  const LX_TAG_t edge = EdgeBetween(wire, Vec(0, 0, 0), Vec(10, 0, 0));
  ASSERT_TRUE(lx.TopolDetachGeom(edge));
  std::vector<int32_t> faults{1};
  EXPECT_FALSE(lx.EdgeCheck(edge, &faults));
  EXPECT_FALSE(faults.empty());
  EXPECT_TRUE(lx.EdgeAttachCurve(edge, MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0))));
  EXPECT_TRUE(lx.EdgeCheck(edge, &faults));
  EXPECT_TRUE(faults.empty());
  // A wire edge takes a curve off its vertices, and the check says so.
  EXPECT_TRUE(lx.EdgeAttachCurve(edge, MakeLine(fx::Vec(0, 5, 0), fx::Vec(1, 0, 0))));
  EXPECT_FALSE(lx.EdgeCheck(edge, &faults));
  EXPECT_EQ(faults, std::vector<int32_t>{LX_state_vertex_off_edge_c});
}

}  // namespace
}  // namespace kerneltest
