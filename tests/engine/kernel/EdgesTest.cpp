// Edge and vertex wrappers on real bodies: edges with and without vertices, wires with free ends,
// labelled ellipse arcs whose engine parameters are a quarter turn ahead of the kernel's.
#include <algorithm>
#include <numbers>

#include "KernelTestSupport.h"
#include "foundation/Xform.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
constexpr double Pi = std::numbers::pi;

using Edges = KernelTest;

TEST_F(Edges, VerticesOfRingBlockAndWireEdges) {
  LXUtils lx;
  const LX_TAG_t ring = fx::Edges(fx::SolidCylinder())[0];
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t blockEdge = EdgeBetween(block, Vec(0, 0, 0), Vec(10, 0, 0));
  const LX_TAG_t wire = fx::LWire();
  const std::vector<LX_TAG_t> wireEdges = fx::Edges(wire);
  ASSERT_EQ(wireEdges.size(), 3u);

  // Each case gives the number of real vertices, the number of other edges met at both ends
  // together, whether an end is free, and how many ends are open.
  struct Case {
    const char* name;
    LX_TAG_t edge;
    int32_t count;
    // At a block corner three edges meet, so the edge finds two others at each end, 4 in all. The
    // middle wire edge finds one at each end, the first wire edge one at its inner end only.
    int32_t atVertices;
    bool freeEnd;
    int32_t openEnds;
  } cases[] = {
      {"ring edge", ring, 0, 0, false, 0},
      {"block edge", blockEdge, 2, 4, false, 0},
      {"wire end edge", wireEdges[0], 2, 1, true, 1},
      {"wire middle edge", wireEdges[1], 2, 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 99 must be gone after the call: the vector is replaced, not added to.
    std::vector<int32_t> vertices{99};
    // A live edge gives two entries even when it has no vertices; the ring gives two zeros. The
    // result 2 is therefore no vertex count, which EdgeAskVertexCount gives instead.
    EXPECT_EQ(lx.EdgeAskVertices(c.edge, vertices), 2);
    ASSERT_EQ(vertices.size(), 2u);
    if (c.count == 0) { EXPECT_EQ(vertices, (std::vector<int32_t>{0, 0})); }
    EXPECT_EQ(lx.EdgeAskVertexCount(c.edge), c.count);
    std::vector<Vec> positions;
    EXPECT_EQ(lx.EdgeAskVertexPositions(c.edge, positions), c.count);
    std::vector<int32_t> met;
    std::vector<int32_t> senses;
    EXPECT_EQ(lx.EdgeAskEdgesAtVertices(c.edge, met, &senses), c.atVertices);
    EXPECT_EQ(senses.size(), met.size());
    // The edge itself is left out of the edges met at its ends.
    EXPECT_EQ(std::count(met.begin(), met.end(), c.edge), 0);
    EXPECT_EQ(lx.EdgeHasFreeEnd(c.edge), c.freeEnd);
    std::vector<int32_t> open{99};
    EXPECT_EQ(lx.EdgeAskOpenEndVertices(c.edge, open), c.openEnds);
  }

  // A dead tag: nothing, and the vector is emptied.
  std::vector<int32_t> vertices{1, 2};
  // A dead tag is told from a ring by the result: 0 and an empty vector here, 2 and two zeros
  // there.
  EXPECT_EQ(lx.EdgeAskVertices(DeadTag(), vertices), 0);
  EXPECT_TRUE(vertices.empty());
}

TEST_F(Edges, FacesFinsAndNeighboursAppendOrFill) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t e = EdgeBetween(block, Vec(0, 0, 0), Vec(10, 0, 0));
  std::vector<int32_t> faces{7};
  // Faces are appended and the result is the size of the whole vector: the 7 already there and two
  // faces make 3.
  EXPECT_EQ(lx.EdgeAskFaces(e, faces), 3);
  // Nothing is added for a dead tag, yet the result is still 3, so it cannot be read as faces
  // found.
  EXPECT_EQ(lx.EdgeAskFaces(DeadTag(), faces), 3);
  std::vector<int32_t> fins;
  // One fin for each of the two faces that meet at the edge.
  EXPECT_EQ(lx.EdgeAskFins(e, fins), 2);
  std::vector<int32_t> vertexFaces;
  lx.EdgeAskVertexFaces(e, vertexFaces);
  EXPECT_EQ(vertexFaces.size(), 6u);  // three faces at each end, the two shared ones twice

  std::vector<int32_t> topolFaces;
  lx.TopolAskFaces(fx::Faces(block)[0], topolFaces);
  // A face tag is no use here and yields nothing, while the corner vertex below yields its three
  // faces.
  EXPECT_TRUE(topolFaces.empty());
  lx.TopolAskFaces(VertexAt(block, Vec(0, 0, 0)), topolFaces);
  EXPECT_EQ(topolFaces.size(), 3u);

  // The vertex at the far corner is not on the edge: nothing, though edges meet there.
  std::vector<int32_t> others{5};
  EXPECT_EQ(lx.EdgeAskOtherEdgesAtVertex(e, VertexAt(block, Vec(10, 20, 30)), others), 0);
  EXPECT_TRUE(others.empty());
  // Three edges meet at the corner, less the edge asked about. The list was emptied first, so the
  // 5 has not come back.
  EXPECT_EQ(lx.EdgeAskOtherEdgesAtVertex(e, VertexAt(block, Vec(0, 0, 0)), others), 2);

  std::vector<std::pair<int32_t, int32_t>> pairs{{1, 1}};
  // This one appends: the pair already there and four edges at the two ends make 5.
  EXPECT_EQ(lx.EdgeAskEdgesAtVerticesWithSense(e, pairs), 5);
}

TEST_F(Edges, ConnectedEdgesCarryTheProductOfTheirSenses) {
  LXUtils lx;
  std::vector<std::pair<int32_t, int32_t>> connected;
  const std::vector<LX_TAG_t> wire = fx::Edges(fx::LWire());
  lx.EdgeAskConnectedEdges(wire[0], connected);
  // A polyline runs one way throughout: every edge keeps the start edge's sense.
  ASSERT_EQ(connected.size(), 3u);
  // The start edge itself comes first, with sense 1, and the other senses are relative to it.
  EXPECT_EQ(connected[0], std::make_pair(wire[0], 1));
  for (const auto& [edge, sense] : connected) EXPECT_EQ(sense, 1);

  const LX_TAG_t block = fx::Block();
  lx.EdgeAskConnectedEdges(fx::Edges(block)[0], connected);
  // The list was replaced, as the three wire entries are gone. Edges of a block can be reached by
  // several routes, so 12 entries and 12 distinct tags together show that each is listed once.
  EXPECT_EQ(connected.size(), 12u);
  std::set<int32_t> distinct;
  for (const auto& [edge, sense] : connected) {
    distinct.insert(edge);
    // Three edges meet at each block corner, so no one direction runs through them all and only
    // the form of the sense is checked.
    EXPECT_TRUE(sense == 1 || sense == -1);
  }
  EXPECT_EQ(distinct.size(), 12u);
}

TEST_F(Edges, SharedAndCommonVertices) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t a = EdgeBetween(block, Vec(0, 0, 0), Vec(10, 0, 0));
  const LX_TAG_t b = EdgeBetween(block, Vec(0, 0, 0), Vec(0, 20, 0));
  const LX_TAG_t far = EdgeBetween(block, Vec(10, 20, 30), Vec(0, 20, 30));
  const LX_TAG_t origin = VertexAt(block, Vec(0, 0, 0));
  EXPECT_EQ(lx.EdgesAskSharedVertex(a, b), origin);
  EXPECT_EQ(lx.EdgeFindCommonVertex(a, b), origin);
  // The two edges lie at opposite corners of the block and have no vertex in common.
  EXPECT_EQ(lx.EdgesAskSharedVertex(a, far), 0);
  EXPECT_EQ(lx.EdgeFindCommonVertex(a, far), 0);
  // Both vertices shared: the first edge's end, and the smaller tag.
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(a, ends);
  // An edge compared with itself shares both vertices, which brings out the different choices:
  // EdgesAskSharedVertex gives the end vertex, EdgeFindCommonVertex the smaller tag, whichever end
  // that is.
  EXPECT_EQ(lx.EdgesAskSharedVertex(a, a), ends[1]);
  EXPECT_EQ(lx.EdgeFindCommonVertex(a, a), std::min(ends[0], ends[1]));
  // Zeros take part but never answer.
  const LX_TAG_t ring = fx::Edges(fx::SolidCylinder())[0];
  // A ring has 0 for both vertices, so the zeros match each other; 0 must still mean that nothing
  // is shared.
  EXPECT_EQ(lx.EdgesAskSharedVertex(ring, ring), 0);
  EXPECT_EQ(lx.EdgeFindCommonVertex(ring, ring), 0);
}

// Only a tangent meeting continues an edge: a block's corners never do, a fillet's end arcs do.
TEST_F(Edges, SmoothContinuationAcrossTangentVertices) {
  LXUtils lx;
  // The edges at a block corner are perpendicular, so none runs on smoothly into another.
  for (LX_TAG_t edge : fx::Edges(fx::Block())) EXPECT_EQ(lx.EdgeAskSmoothContinuation(edge), 0);
  EXPECT_EQ(lx.EdgeAskSmoothContinuation(fx::Edges(fx::SolidCylinder())[0]), 0) << "no vertices";
  // The count keeps the loop from passing without checking anything if no edge had a continuation.
  int continued = 0;
  for (LX_TAG_t edge : fx::Edges(fx::FilletedBlock())) {
    const int32_t next = lx.EdgeAskSmoothContinuation(edge);
    if (next == 0) continue;
    ++continued;
    EXPECT_NE(next, edge);
    EXPECT_NE(lx.EdgesAskSharedVertex(edge, next), 0) << "the continuation meets the edge";
  }
  EXPECT_GT(continued, 0);
}

TEST_F(Edges, LineEdgeGeometry) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t e = EdgeBetween(block, Vec(0, 0, 0), Vec(0, 0, 30));
  std::vector<Vec> ends;
  ASSERT_EQ(lx.EdgeAskEndPositions(e, ends), 2);
  // Which end comes first is up to the kernel, so directions are compared with this chord and not
  // with a fixed +z.
  const Vec chord = ends[1] - ends[0];

  EXPECT_NE(lx.EdgeAskGeometry(e), 0);
  Vec mid;
  EXPECT_EQ(lx.EdgeEvalMidPoint(e, &mid), 1);
  ExpectVecNear(mid, Vec(0, 0, 15), 1e-9);
  // With nowhere to put the point the call answers 0 instead of failing.
  EXPECT_EQ(lx.EdgeEvalMidPoint(e, nullptr), 0);
  Dir tangent;
  Vec at;
  ASSERT_TRUE(lx.EdgeEvalWithTangent(e, tangent, &at));
  ExpectVecNear(tangent, Dir::FromVec(chord), 1e-12);
  Vec s;
  Vec m;
  Vec f;
  EXPECT_EQ(lx.EdgeEvalEndAndMidPoints(e, s, m, f), 1);
  ExpectVecNear(s, ends[0], 1e-9);
  ExpectVecNear(f, ends[1], 1e-9);
  double length = -1;
  EXPECT_TRUE(lx.EdgeFindLength(e, length));
  EXPECT_NEAR(length, 30, 1e-9);
  // Reset so that the 30 from EdgeFindLength cannot pass for an answer of EdgeAskLineLength.
  length = -1;
  EXPECT_EQ(lx.EdgeAskLineLength(e, length), 1);
  EXPECT_NEAR(length, 30, 1e-12);
  EXPECT_FALSE(lx.EdgeFindLength(DeadTag(), length));
  // On failure the length is set to 0, not left at 30.
  EXPECT_EQ(length, 0.0);

  // The chord as the fin in each face runs: opposite in the two faces.
  std::vector<int32_t> faces;
  lx.EdgeAskFaces(e, faces);
  Dir d0;
  Dir d1;
  ASSERT_EQ(lx.EdgeAskChordDirectionInFace(e, faces[0], d0), 1);
  ASSERT_EQ(lx.EdgeAskChordDirectionInFace(e, faces[1], d1), 1);
  // The two fins of an edge between two faces run opposite ways, so one direction is the negative
  // of the other.
  ExpectVecNear(d0, -d1, 1e-12);
  Dir unchanged;
  // The face belongs to another block, so the edge has no fin in it.
  EXPECT_EQ(lx.EdgeAskChordDirectionInFace(e, fx::Faces(fx::Block())[0], unchanged), 0);

  EXPECT_TRUE(lx.TopolIsStraight(e));
  EXPECT_FALSE(lx.TopolIsCircular(e));
  EXPECT_FALSE(lx.EdgeIsWire(e));
  EXPECT_FALSE(lx.EdgeIsTolerant(e));
  EXPECT_TRUE(lx.EdgeIsWire(fx::Edges(fx::LWire())[0]));
  // A tag that is not an edge gives false, so callers need not check the class first.
  EXPECT_FALSE(lx.EdgeIsWire(fx::Faces(block)[0]));
}

TEST_F(Edges, ShortIntervalsAndTheMiddleAtAFullTurn) {
  LXUtils lx;
  // The line runs at unit speed, so the edge is only about 1e-8 long, too short for the call to
  // give its points.
  const LX_TAG_t shortEdge = WireEdge(MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)), 1.0, 1.0 + 1e-8);
  Vec s;
  Vec m;
  Vec f;
  EXPECT_EQ(lx.EdgeEvalEndAndMidPoints(shortEdge, s, m, f), 0);
  // A middle at 2pi is given as 0.
  const LX_TAG_t line = WireEdge(MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)), Pi, 3 * Pi);
  double t = -1;
  // The interval runs from pi to 3 * pi with its middle at 2 * pi. The wrap to 0 applies even
  // here, on a line, where the parameter is no angle.
  ASSERT_TRUE(lx.EdgeAskMidParameter(line, t));
  EXPECT_EQ(t, 0.0);
}

TEST_F(Edges, LabelledEllipseArcsAreMappedBothWays) {
  LXUtils lx;
  const LX_TAG_t arc = WireEdge(MakeEllipse(2, 1), 0.0, 1.0);
  const int32_t curve = lx.EdgeAskGeometry(arc);
  // The label must be set before the queries below, since it is what makes them shift the
  // parameters by a quarter turn.
  ASSERT_TRUE(lx.GetEllipseDataCache()->Label(curve, Vec(), Dir(), Dir(1, 0, 0), 2, 1));

  double interval[2];
  int32_t found = 0;
  ASSERT_TRUE(lx.EdgeAskCurveInterval(arc, interval, &found));
  EXPECT_EQ(found, curve);
  // The kernel's [0, 1] comes back as [pi/2, pi/2 + 1], about [1.571, 2.571].
  EXPECT_NEAR(interval[0], Pi / 2, 1e-12);
  EXPECT_NEAR(interval[1], Pi / 2 + 1, 1e-12);
  ASSERT_TRUE(lx.EdgeFindInterval(arc, interval));
  EXPECT_NEAR(interval[0], Pi / 2, 1e-12);
  double t = 0;
  ASSERT_TRUE(lx.EdgeAskMidParameter(arc, t));
  // The kernel's middle 0.5 is shifted in the same way, to about 2.071.
  EXPECT_NEAR(t, Pi / 2 + 0.5, 1e-12);
  // The point is the kernel's at its own middle.
  LX_VECTOR_t expected{};
  // The kernel is asked at 0.5 and not at 2.071. EdgeEvalMidPoint has to undo the shift before it
  // evaluates, or it would give a point a quarter turn away.
  ASSERT_EQ(LX_CURVE_eval(curve, 0.5, 0, &expected), 0);
  Vec mid;
  ASSERT_EQ(lx.EdgeEvalMidPoint(arc, &mid), 1);
  ExpectVecNear(mid, Vec(expected.coord[0], expected.coord[1], expected.coord[2]));
  Dir tangent;
  Vec at;
  ASSERT_TRUE(lx.EdgeEvalWithTangent(arc, tangent, &at));
  // The tangent is taken at the middle of the edge, so its point agrees with the middle found
  // above.
  ExpectVecNear(at, mid);

  // A full turn keeps the kernel's interval; its middle is pi past the start.
  const LX_TAG_t ring = WireEdge(MakeEllipse(2, 1), 0.0, 2 * Pi);
  const int32_t ringCurve = lx.EdgeAskGeometry(ring);
  lx.GetEllipseDataCache()->Label(ringCurve, Vec(), Dir(), Dir(1, 0, 0), 2, 1);
  LX_INTERVAL_t kernel{};
  ASSERT_EQ(LX_EDGE_find_interval(ring, &kernel), 0);
  ASSERT_TRUE(lx.EdgeAskCurveInterval(ring, interval, nullptr));
  // Exact equality is meant: for a closed ellipse the interval is passed on without the quarter
  // turn, although the curve is labelled like the arc.
  EXPECT_EQ(interval[0], kernel.value[0]);
  EXPECT_EQ(interval[1], kernel.value[1]);
  ASSERT_TRUE(lx.EdgeAskMidParameter(ring, t));
  EXPECT_NEAR(t, kernel.value[0] + Pi, 1e-12);
}

TEST_F(Edges, CompareGeometry) {
  LXUtils lx;
  // A bare curve, where the next two are edges. The comparison takes either and looks at the
  // geometry beneath, so the extent of an edge does not count.
  const LX_TAG_t lineA = MakeLine(fx::Vec(1, 2, 3), fx::Vec(1, 0, 0));
  const LX_TAG_t shortEdge = WireEdge(MakeLine(fx::Vec(1, 2, 3), fx::Vec(1, 0, 0)), 0, 1);
  const LX_TAG_t longEdge = WireEdge(MakeLine(fx::Vec(1, 2, 3), fx::Vec(1, 0, 0)), 0, 5);
  const LX_TAG_t circle = MakeCircle(2);
  const LX_TAG_t nearCircle = MakeCircle(2 + 1e-9);
  // The pair of near circles brackets the radius tolerance: 1e-9 still counts as equal and 1e-7
  // does not. Half-angles are held tighter, as 1e-10 already separates the two cones.
  const LX_TAG_t otherCircle = MakeCircle(2 + 1e-7);
  auto cone = [](double semiAngle) {
    LX_CONE_sf_t sf{fx::Axes(), 1.0, semiAngle};
    LX_TAG_t tag = 0;
    EXPECT_EQ(LX_CONE_create(&sf, &tag), 0);
    return tag;
  };
  const LX_TAG_t coneA = cone(0.5);
  const LX_TAG_t coneB = cone(0.5 + 1e-10);

  struct Case {
    const char* name;
    LX_TAG_t a;
    LX_TAG_t b;
    // Chooses between comparing the analytic data and testing for coincidence; the last two cases
    // take the second way.
    bool analytic;
    bool equal;
  } cases[] = {
      {"lines of different lengths", shortEdge, longEdge, true, true},
      {"edge against its line", shortEdge, lineA, true, true},
      {"radii 1e-9 apart", circle, nearCircle, true, true},
      {"radii 1e-7 apart", circle, otherCircle, true, false},
      {"half-angles 1e-10 apart", coneA, coneB, true, false},
      {"line and circle", lineA, circle, true, false},
      {"coincident, not analytic", circle, circle, false, true},
      {"classes differ, not analytic", lineA, circle, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lx.CompareGeometry(c.a, c.b, c.analytic), c.equal);
  }
}

// ---- Vertices ----

TEST_F(Edges, VertexEdgesSensesAndFaces) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t corner = VertexAt(block, Vec(0, 0, 0));
  // The ones must not survive: edges and senses are both replaced and stay parallel, entry i of
  // one belonging to entry i of the other.
  std::vector<int32_t> edges{1};
  std::vector<int32_t> senses{1};
  ASSERT_EQ(lx.VertexAskEdges(corner, edges, &senses), 3);
  ASSERT_EQ(senses.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(senses[i] == 1 || senses[i] == -1);
    EXPECT_EQ(lx.VertexAskEdgeSense(corner, edges[i]), senses[i]);
    std::vector<int32_t> ends;
    lx.EdgeAskVertices(edges[i], ends);
    // The sense is 1 for an edge that starts at the vertex and -1 for one that ends there.
    EXPECT_EQ(senses[i], ends[0] == corner ? 1 : -1);
    EXPECT_TRUE(lx.EdgeHasVertex(corner, edges[i]));
  }
  // An edge that does not touch the vertex has sense 0, which no real end gives.
  EXPECT_EQ(lx.VertexAskEdgeSense(corner, EdgeBetween(block, Vec(10, 20, 30), Vec(0, 20, 30))), 0);
  std::vector<int32_t> faces;
  EXPECT_EQ(lx.VertexAskFaces(corner, faces), 3);
  // Unlike the edges, faces are appended and the result is the total, so asking twice gives 3 + 3
  // = 6.
  EXPECT_EQ(lx.VertexAskFaces(corner, faces), 6);
  EXPECT_EQ(lx.VertexAskEdges(DeadTag(), edges, &senses), 0);
  EXPECT_TRUE(edges.empty());
  EXPECT_TRUE(senses.empty());

  std::set<int32_t> all;
  // Each corner has three edges and the two corners share one. The set holds it once, so the count
  // is 3 + 3 - 1 = 5.
  EXPECT_EQ(lx.VertexAskEdgeCount({corner, VertexAt(block, Vec(10, 0, 0))}, all), 5);
  ExpectVecNear(lx.VertexAskPosition(corner), Vec(0, 0, 0));
  // A dead vertex is given the origin, the same answer as the real corner above.
  // VertexAskPositionChecked tells the two apart and leaves its output alone on failure.
  ExpectVecNear(lx.VertexAskPosition(DeadTag()), Vec(0, 0, 0));
  Vec p(1, 1, 1);
  EXPECT_FALSE(lx.VertexAskPositionChecked(DeadTag(), p));
  ExpectVecNear(p, Vec(1, 1, 1));
  EXPECT_FALSE(lx.VertexIsTolerant(corner));
  double precision = -1;
  EXPECT_TRUE(lx.VertexAskPrecision(corner, precision));
  // A vertex with no tolerance of its own still answers true, with a precision of 0.
  EXPECT_EQ(precision, 0.0);
}

TEST_F(Edges, VertexOnEdgeOpenEndsAndWireEdges) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t e = EdgeBetween(block, Vec(0, 0, 0), Vec(10, 0, 0));
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(e, ends);
  int32_t index = 5;
  // Here the vertex itself belongs to the edge; index 1 says that it is the second of the two.
  EXPECT_EQ(lx.VertexFindOnEdge(ends[1], e, &index), ends[1]);
  EXPECT_EQ(index, 1);
  // A vertex of another body lying on the edge's first vertex.
  const LX_TAG_t twin = fx::Block();
  std::vector<Vec> positions;
  lx.EdgeAskEndPositions(e, positions);
  // The tags of the twin block differ, so this match is by position, and the answer is the edge's
  // own vertex and not the one passed in.
  EXPECT_EQ(lx.VertexFindOnEdge(VertexAt(twin, positions[0]), e, &index), ends[0]);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(lx.VertexFindOnEdge(VertexAt(twin, Vec(10, 20, 30)), e, &index), 0);
  // When nothing is found the index is set to -1, so the 0 from the call before does not linger.
  EXPECT_EQ(index, -1);

  const LX_TAG_t wire = fx::LWire();
  const LX_TAG_t start = VertexAt(wire, Vec(0, 0, 0));
  const LX_TAG_t bend = VertexAt(wire, Vec(10, 0, 0));
  int32_t edge = 0;
  EXPECT_TRUE(lx.VertexIsOpenEnd(start, &edge));
  EXPECT_EQ(edge, fx::Edges(wire)[0]);
  // Two edges meet at the bend and three at the block corner below, so neither is an open end.
  EXPECT_FALSE(lx.VertexIsOpenEnd(bend, nullptr));
  EXPECT_FALSE(lx.VertexIsOpenEnd(ends[0], nullptr));

  std::vector<int32_t> wires;
  EXPECT_TRUE(lx.VertexAskWireEdges(bend, &wires));
  EXPECT_EQ(wires.size(), 2u);
  // The list is optional: the call can be used as a plain test.
  EXPECT_TRUE(lx.VertexAskWireEdges(bend, nullptr));
  EXPECT_FALSE(lx.VertexAskWireEdges(ends[0], nullptr));
  // An edge tag in place of a vertex is answered with false.
  EXPECT_FALSE(lx.VertexAskWireEdges(e, nullptr));
  EXPECT_TRUE(lx.VertexAskEdgeOfType(bend, &edge));
  EXPECT_FALSE(lx.VertexAskEdgeOfType(ends[0], nullptr));
  std::vector<int32_t> bcurveEdges{3};
  // The wire is made of straight lines, so no edge qualifies, and the 3 put in beforehand is
  // cleared.
  EXPECT_EQ(lx.VertexAskBcurveEdges(bend, bcurveEdges), 0);
  EXPECT_TRUE(bcurveEdges.empty());

  // Sheet edges have one fin each: wire edges by the edge-type test, and of the sheet's face.
  const LX_TAG_t sheet = fx::Sheet(false);
  const LX_TAG_t sheetCorner = VertexAt(sheet, Vec(0, 0, 0));
  std::vector<int32_t> ofFace;
  EXPECT_EQ(lx.VertexAskWireEdgesOfFace(sheetCorner, fx::Faces(sheet)[0], ofFace), 2);
  // The face belongs to the block, so the same two sheet edges no longer count.
  EXPECT_EQ(lx.VertexAskWireEdgesOfFace(sheetCorner, fx::Faces(block)[0], ofFace), 0);
}

}  // namespace
}  // namespace kerneltest
