// Wire bodies made from curves come back whole or in their parts; their edges follow transforms
// through the kernel: vertices go where the moved lines meet, reversed edges are turned back,
// collapsed ones go, and a change that cannot be made leaves the wire as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "edits/Model.h"
#include "kernel/LXUtils.h"
#include "solver/apply/WireBodyEdgeChange.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// One edge's two ends, in no order.
using Segment = std::pair<Vec, Vec>;

int32_t Line(const Vec& point, const Vec& direction) {
  LX_LINE_sf_t sf{{fx::Vec(point.x, point.y, point.z),
                   fx::Vec(direction.x, direction.y, direction.z)}};
  LX_TAG_t line = 0;
  EXPECT_EQ(LX_LINE_create(&sf, &line), 0);
  return line;
}

bool Near(const Vec& a, const Vec& b) { return Vec::Length(a - b) < 1e-9; }

bool SameSegment(const Segment& a, const Segment& b) {
  return (Near(a.first, b.first) && Near(a.second, b.second)) ||
         (Near(a.first, b.second) && Near(a.second, b.first));
}

class WireBodyEdgeChangeTest : public modeltest::SessionTest {
 protected:
  void TearDown() override {
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    Model::ResetStaticData();
    SessionTest::TearDown();
  }
  // One wire body from lines given by a point, a direction and an interval.
  int32_t Wire(const std::vector<std::pair<Segment, std::pair<double, double>>>& lines) {
    std::vector<int32_t> curves;
    std::vector<std::pair<double, double>> intervals;
    for (const auto& [line, interval] : lines) {
      curves.push_back(Line(line.first, line.second));
      intervals.push_back(interval);
    }
    std::vector<int32_t> bodies, edges;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_TRUE(MakeWireBodiesFromCurves(m_session->GetVersion(), curves, intervals, true, bodies,
                                         edges, 0, result));
    EXPECT_EQ(bodies.size(), 1u);
    if (bodies.size() != 1) return 0;
    m_bodies.push_back(bodies[0]);
    return bodies[0];
  }
  // (0,0,0)-(10,0,0) and (10,0,0)-(10,5,0), meeting at the corner.
  int32_t Corner() {
    return Wire({{{Vec(0, 0, 0), Vec(1, 0, 0)}, {0, 10}}, {{Vec(10, 0, 0), Vec(0, 1, 0)}, {0, 5}}});
  }
  std::vector<Segment> Segments(int32_t body) {
    std::vector<Segment> out;
    for (int32_t edge : fx::Edges(body)) {
      std::vector<Vec> ends;
      m_lx.EdgeAskEndPositions(edge, ends);
      if (ends.size() == 2) out.emplace_back(ends[0], ends[1]);
    }
    return out;
  }
  // The edge whose ends are these.
  int32_t EdgeOf(int32_t body, const Segment& ends) {
    for (int32_t edge : fx::Edges(body)) {
      std::vector<Vec> at;
      m_lx.EdgeAskEndPositions(edge, at);
      if (at.size() == 2 && SameSegment({at[0], at[1]}, ends)) return edge;
    }
    return 0;
  }
  int32_t VertexAt(int32_t body, const Vec& p) {
    for (int32_t vertex : fx::Vertices(body))
      if (Near(m_lx.VertexAskPosition(vertex), p)) return vertex;
    return 0;
  }
  void ExpectWire(int32_t body, const std::vector<Segment>& expected) {
    EXPECT_TRUE(ZEMBody(body).CheckValidity());
    const std::vector<Segment> found = Segments(body);
    ASSERT_EQ(found.size(), expected.size());
    for (const Segment& segment : expected)
      EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                              [&](const Segment& s) { return SameSegment(s, segment); }))
          << "(" << segment.first.x << "," << segment.first.y << "," << segment.first.z << ")-("
          << segment.second.x << "," << segment.second.y << "," << segment.second.z << ")";
  }
  // The model's edge change with one record per edge: a translation, or none for a zero move.
  bool Change(int32_t body, const std::vector<std::pair<int32_t, Vec>>& moves,
              const std::map<int, Xform>& vertexTransforms = {}) {
    std::vector<int> edges, indices;
    std::vector<KWM_FACE_change_s> records;
    for (const auto& [edge, move] : moves) {
      edges.push_back(edge);
      indices.push_back(static_cast<int>(records.size()));
      records.push_back(Vec::IsNearZero(move)
                            ? kwmtest::Kind(KWM_change_none_c)
                            : kwmtest::Transform(kwmtest::Translation(move.x, move.y, move.z)));
    }
    ZEM::ResultType result = ZEM::ResultType(77);
    const bool changed = Model::EdgeChange(m_session, edges, indices, {ZEMBody(body)}, records,
                                           vertexTransforms, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return changed;
  }

  LXUtils m_lx;
  std::vector<int32_t> m_bodies;
};

// Two separate lines made into one wire body: kept whole, or handed back as two bodies.
TEST_F(WireBodyEdgeChangeTest, WireBodiesFromCurvesWholeOrInParts) {
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "whole" : "in parts");
    std::vector<int32_t> curves;
    for (double y : {0.0, 5.0}) curves.push_back(Line(Vec(0, y, 0), Vec(1, 0, 0)));
    std::vector<int32_t> bodies, edges;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_TRUE(MakeWireBodiesFromCurves(m_session->GetVersion(), curves, {{0, 4}, {0, 4}}, whole,
                                         bodies, edges, 0, result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_EQ(bodies.size(), whole ? 1u : 2u);
    EXPECT_EQ(edges.size(), 2u);
    for (int32_t body : bodies) {
      EXPECT_TRUE(ZEMBody(body).CheckValidity());
      EXPECT_EQ(ZEMBody(body).GetEdges(m_session->GetVersion(), nullptr), whole ? 2 : 1);
      m_lx.EntityDelete(body);
    }
  }
}

// The corner wire changed by moving its edges: the shared vertex goes where the moved lines
// meet, and the edge check's faults are repaired; lines that no longer meet refuse the change.
TEST_F(WireBodyEdgeChangeTest, TheCornerFollowsTheMovedLines) {
  const Segment a{Vec(0, 0, 0), Vec(10, 0, 0)}, b{Vec(10, 0, 0), Vec(10, 5, 0)};
  struct Row {
    const char* what;
    Vec moveA, moveB;
    bool changed;
    std::vector<Segment> expected;
  };
  const Row rows[] = {
      {"the first edge moved, the second kept", Vec(0, -2, 0), Vec(), true,
       {{Vec(0, -2, 0), Vec(10, -2, 0)}, {Vec(10, -2, 0), Vec(10, 5, 0)}}},
      {"both moved: the corner moves once, to the meeting", Vec(0, -2, 0), Vec(1, 0, 0), true,
       {{Vec(0, -2, 0), Vec(11, -2, 0)}, {Vec(11, -2, 0), Vec(11, 5, 0)}}},
      {"the corner passes the first edge's start: that edge is turned", Vec(), Vec(-15, 0, 0),
       true, {{Vec(0, 0, 0), Vec(-5, 0, 0)}, {Vec(-5, 0, 0), Vec(-5, 5, 0)}}},
      {"the corner reaches the first edge's start: that edge goes", Vec(), Vec(-10, 0, 0), true,
       {{Vec(0, 0, 0), Vec(0, 5, 0)}}},
      {"the moved line misses the kept one", Vec(0, 0, 3), Vec(), false, {a, b}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const int32_t wire = Corner();
    ASSERT_NE(wire, 0);
    const int32_t first = EdgeOf(wire, a), second = EdgeOf(wire, b);
    ASSERT_TRUE(first != 0 && second != 0);
    EXPECT_EQ(Change(wire, {{first, row.moveA}, {second, row.moveB}}), row.changed);
    ExpectWire(wire, row.expected);
  }
}

// Two parallel edges end to end: a moved one's line never meets the other's, so the change
// fails and the wire stays.
TEST_F(WireBodyEdgeChangeTest, ParallelLinesRefuseTheChange) {
  const int32_t wire =
      Wire({{{Vec(0, 0, 0), Vec(1, 0, 0)}, {0, 4}}, {{Vec(4, 0, 0), Vec(1, 0, 0)}, {0, 4}}});
  ASSERT_NE(wire, 0);
  const Segment a{Vec(0, 0, 0), Vec(4, 0, 0)}, b{Vec(4, 0, 0), Vec(8, 0, 0)};
  EXPECT_FALSE(Change(wire, {{EdgeOf(wire, a), Vec(0, 1, 0)}, {EdgeOf(wire, b), Vec()}}));
  ExpectWire(wire, {a, b});
}

// A vertex the caller gives a transform takes it, whatever its edge does; a collapsed edge that
// is its body's only one cannot go, so the change fails and the edge stays.
TEST_F(WireBodyEdgeChangeTest, TheCallersVertexTransformWins) {
  const int32_t wire = Corner();
  ASSERT_NE(wire, 0);
  const Segment a{Vec(0, 0, 0), Vec(10, 0, 0)}, b{Vec(10, 0, 0), Vec(10, 5, 0)};
  Xform slide;
  slide.t[0] = -3;
  slide.t[1] = -2;
  EXPECT_TRUE(Change(wire, {{EdgeOf(wire, a), Vec(0, -2, 0)}, {EdgeOf(wire, b), Vec()}},
                     {{VertexAt(wire, Vec(0, 0, 0)), slide}}));
  ExpectWire(wire, {{Vec(-3, -2, 0), Vec(10, -2, 0)}, {Vec(10, -2, 0), Vec(10, 5, 0)}});

  const int32_t single = Wire({{{Vec(0, 0, 0), Vec(1, 0, 0)}, {0, 10}}});
  ASSERT_NE(single, 0);
  Xform onto;
  onto.t[0] = -10;
  EXPECT_FALSE(Change(single, {{fx::Edges(single)[0], Vec()}},
                      {{VertexAt(single, Vec(10, 0, 0)), onto}}));
  ExpectWire(single, {{Vec(0, 0, 0), Vec(10, 0, 0)}});
}

// A ring has no vertices: only its curve moves.
TEST_F(WireBodyEdgeChangeTest, ARingOnlyMovesItsCurve) {
  LX_CIRCLE_sf_t sf{{fx::Vec(0, 0, 0), fx::Vec(0, 0, 1), fx::Vec(1, 0, 0)}, 3};
  LX_TAG_t circle = 0;
  ASSERT_EQ(LX_CIRCLE_create(&sf, &circle), 0);
  std::vector<int32_t> bodies, edges;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(MakeWireBodiesFromCurves(m_session->GetVersion(), {circle}, {{0, 2 * M_PI}}, true,
                                       bodies, edges, 0, result));
  ASSERT_EQ(bodies.size(), 1u);
  m_bodies.push_back(bodies[0]);
  ASSERT_TRUE(Change(bodies[0], {{fx::Edges(bodies[0])[0], Vec(0, 0, 4)}}));
  EXPECT_TRUE(ZEMBody(bodies[0]).CheckValidity());
  Vec centre;
  double radius = 0;
  EXPECT_EQ(m_lx.GetAnalyticData(fx::Edges(bodies[0])[0], nullptr, nullptr, &centre, nullptr,
                                 &radius, nullptr, nullptr, nullptr, nullptr),
            LX_CLASS_circle);
  EXPECT_TRUE(Near(centre, Vec(0, 0, 4)));
  EXPECT_NEAR(radius, 3, 1e-12);
}

// Record lists that do not fit the edges, and a record whose transform names nothing: refused,
// the wire as it was.
TEST_F(WireBodyEdgeChangeTest, BadRecordsLeaveTheWire) {
  const int32_t wire = Corner();
  ASSERT_NE(wire, 0);
  const Segment a{Vec(0, 0, 0), Vec(10, 0, 0)}, b{Vec(10, 0, 0), Vec(10, 5, 0)};
  const int first = EdgeOf(wire, a), second = EdgeOf(wire, b);
  const KWM_FACE_change_s move = kwmtest::Transform(kwmtest::Translation(0, -2, 0));
  struct Row {
    const char* what;
    std::vector<int> indices;
    std::vector<KWM_FACE_change_s> records;
  };
  const Row rows[] = {
      {"fewer indices than edges", {0}, {move, move}},
      {"an index past the records", {0, 2}, {move, move}},
      {"a negative index", {-1, 0}, {move}},
      {"a transform that names nothing", {0, 1}, {kwmtest::Transform(999999), move}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_FALSE(Model::EdgeChange(m_session, {first, second}, row.indices, {ZEMBody(wire)},
                                   row.records, {}, result));
    ExpectWire(wire, {a, b});
  }
  // A vertex whose move fails keeps its point where it was, and the edge change hears of it.
  const int32_t corner = VertexAt(wire, Vec(10, 0, 0));
  EXPECT_FALSE(TransformWireEdge(m_session->GetVersion(), first, 0, {{corner, 999999}}));
  EXPECT_NE(m_lx.EntityAskGeometry(corner), 0);
  ExpectWire(wire, {a, b});
}

}  // namespace
