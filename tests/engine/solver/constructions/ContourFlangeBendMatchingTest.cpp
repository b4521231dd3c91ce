// Matching a bend with a tool body of the same shape on a real bent plate: bend faces and end
// caps, the heal planes' axial and cross edges, and the elliptic edges where the bend faces meet
// the caps.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ContourFlangeBendPositionerTester.h"
#include "FaceChangeSupportTest.h"
#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/ContourFlangeBendPositioner.h"

namespace constructionstest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
using Tester = ContourFlangeBendPositionerTester;

// A flange that only gives the matching its session.
class SessionFlange : public ContourFlange {
 public:
  using ContourFlange::ContourFlange;
  RollableEntity* RollbackCreateState() override { return nullptr; }
  void RollbackRestoreState(RollableEntity*) override {}
};

constexpr auto kWhole =
    ContourFlangeBendPositioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole;
constexpr auto kSplit =
    ContourFlangeBendPositioner::ContourFlangeBendEndCapReplacementTypeSplitToSplit;

class BendMatching : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    m_memory = LXT_memory_outstanding();
    m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
    m_flange = std::make_unique<SessionFlange>(m_session);
    m_target = fx::BentPlate();
    m_tool = fx::BentPlate();
    ASSERT_TRUE(m_target != 0 && m_tool != 0);
    ASSERT_TRUE(kwmtest::Valid(m_target));
    ASSERT_NEAR(kwmtest::Volume(m_target), fx::BentPlateVolume(), 1e-6);
  }
  void TearDown() override {
    m_flange.reset();
    m_session->Destroy();
    LX_ENTITY_delete(1, &m_target);
    LX_ENTITY_delete(1, &m_tool);
    EXPECT_EQ(LXT_memory_outstanding(), m_memory);
    LX_SESSION_stop();
  }
  std::vector<int> FacesOf(LX_TAG_t body) {
    const std::vector<LX_TAG_t> faces = fx::Faces(body);
    return std::vector<int>(faces.begin(), faces.end());
  }
  Vec Start(int edge, bool end = false) {
    Dir t0, t1;
    Vec s, e;
    EXPECT_TRUE(m_lx.EdgeFindEndTangents(edge, t0, t1, &s, &e));
    return end ? e : s;
  }
  Vec Middle(int edge) {
    Vec at;
    EXPECT_TRUE(m_lx.EdgeEvalAtParameter(edge, at));
    return at;
  }

  LXUtils m_lx;
  Interaction* m_session = nullptr;
  std::unique_ptr<SessionFlange> m_flange;
  LX_TAG_t m_target = 0;
  LX_TAG_t m_tool = 0;
  long m_memory = 0;
};

TEST_F(BendMatching, BendFacesByRadiusAndTheirCaps) {
  Tester tester(m_flange.get(), kWhole);
  std::set<int> caps;
  int bend[2] = {0, 0};
  ASSERT_TRUE(tester.Classify(FacesOf(m_target), caps, bend));
  double inner = 0, outer = 0;
  m_lx.GetAnalyticData(bend[0], nullptr, nullptr, nullptr, nullptr, &inner, nullptr, nullptr,
                       nullptr, nullptr);
  m_lx.GetAnalyticData(bend[1], nullptr, nullptr, nullptr, nullptr, &outer, nullptr, nullptr,
                       nullptr, nullptr);
  EXPECT_NEAR(inner, 2.0, 1e-9);
  EXPECT_NEAR(outer, 3.0, 1e-9);
  EXPECT_EQ(caps.size(), 2u);
  for (int cap : caps) EXPECT_EQ(m_lx.TopolAskGeometryClass(cap), LX_CLASS_bsurf);

  // The outer face first in the list: still inner first.
  std::vector<int> reordered{bend[1], bend[0]};
  int again[2] = {0, 0};
  std::set<int> none;
  ASSERT_TRUE(tester.Classify(reordered, none, again));
  EXPECT_EQ(again[0], bend[0]);
  EXPECT_TRUE(none.empty());

  // A third cylinder, or a single one, fails.
  std::vector<int> three = FacesOf(m_target);
  three.push_back(fx::FaceOfClass(m_tool, LX_CLASS_cyl));
  int out[2] = {-1, -1};
  EXPECT_FALSE(tester.Classify(three, caps, out));
  EXPECT_FALSE(tester.Classify({bend[0]}, caps, out));
  EXPECT_EQ(out[0], -1) << "outputs written only on success";
}

TEST_F(BendMatching, HealPlaneEdgesAndCaps) {
  Tester tester(m_flange.get(), kWhole);
  std::set<int> caps;
  int bend[2];
  ASSERT_TRUE(tester.Classify(FacesOf(m_target), caps, bend));
  const std::set<int> edges = tester.EdgesAt(bend[0], bend[1]);
  struct Row {
    int plane;
    Vec heal;   // the middle of the outer face's axial edge
    Vec other;  // of the inner face's
    Vec low;    // the cross edge at x = 0
  } rows[] = {
      {0, Vec(10, 3, 0), Vec(10, 2, 0), Vec(0, 2.5, 0)},
      {1, Vec(10, 0, 3), Vec(10, 0, 2), Vec(0, 0, 2.5)},
  };
  for (const Row& row : rows) {
    int axial[2], cross[2], ends[2];
    ASSERT_TRUE(tester.HealPlane(edges, bend[1], row.plane, false, axial, cross, ends))
        << row.plane;
    EXPECT_TRUE(Vec::IsEqual(Middle(axial[0]), row.heal)) << row.plane;
    EXPECT_TRUE(Vec::IsEqual(Middle(axial[1]), row.other)) << row.plane;
    EXPECT_TRUE(Vec::IsEqual(Middle(cross[0]), row.low)) << row.plane;
    EXPECT_NEAR(Middle(cross[1]).x, 20.0, 1e-9) << row.plane;
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(caps.count(ends[i])) << row.plane;
    EXPECT_NE(ends[0], ends[1]);
  }

  // The tool's edges in the same plane make a third axial edge.
  std::set<int> doubled = edges;
  for (LX_TAG_t edge : fx::Edges(m_tool)) doubled.insert(edge);
  int axial[2] = {-1, -1}, cross[2], ends[2];
  EXPECT_FALSE(tester.HealPlane(doubled, bend[1], 0, false, axial, cross, ends));
  EXPECT_EQ(axial[0], -1);
  // A bend face that holds neither axial edge fails too.
  EXPECT_FALSE(tester.HealPlane(edges, *caps.begin(), 0, false, axial, cross, ends));
}

TEST_F(BendMatching, WholeCapEllipticEdgesMapInAxisOrder) {
  Tester tester(m_flange.get(), kWhole);
  std::set<int> caps, toolCaps;
  int target[2], tool[2];
  ASSERT_TRUE(tester.Classify(FacesOf(m_target), caps, target));
  ASSERT_TRUE(tester.Classify(FacesOf(m_tool), toolCaps, tool));
  int ordered[2];
  ASSERT_TRUE(tester.Ordered(target[1], ordered));
  EXPECT_NEAR(Middle(ordered[0]).x, 0.0, 1e-9);
  EXPECT_NEAR(Middle(ordered[1]).x, 20.0, 1e-9);

  ContourFlangeBendPositioner::EdgeMap map{{-7, {-8, true}}};
  ASSERT_TRUE(tester.MapWhole(target, tool, map));
  ASSERT_EQ(map.size(), 5u) << "four elliptic edges added to what was there";
  for (const auto& [from, to] : map) {
    if (from == -7) continue;
    EXPECT_TRUE(Vec::IsEqual(Middle(from), Middle(to.first)));
    EXPECT_FALSE(to.second) << "a copy runs the same way";
  }

  // Turned a half turn about the line x = 10, y = z, the tool lies on itself with its heal
  // planes swapped: its elliptic edges run from the other heal plane.
  LX_TRANSF_sf_t turn{{{-1, 0, 0, 20}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}};
  LX_TAG_t transform = 0;
  ASSERT_EQ(LX_TRANSF_create(&turn, &transform), 0);
  LX_BODY_transform_o_t options;
  ASSERT_EQ(LX_BODY_transform_2(m_tool, transform, 1e-8, &options, nullptr, nullptr), 0);
  LX_ENTITY_delete(1, &transform);
  ASSERT_NEAR(kwmtest::Volume(m_tool), fx::BentPlateVolume(), 1e-6);
  ASSERT_TRUE(tester.Classify(FacesOf(m_tool), toolCaps, tool));
  ContourFlangeBendPositioner::EdgeMap turned;
  ASSERT_TRUE(tester.MapWhole(target, tool, turned));
  ASSERT_EQ(turned.size(), 4u);
  for (const auto& [from, to] : turned) {
    EXPECT_TRUE(Vec::IsEqual(Middle(from), Middle(to.first))) << "matched in axis order";
    EXPECT_TRUE(to.second) << "runs the other way";
  }
  EXPECT_TRUE(tester.Get().GetReplacementEdgesAndReversals().empty())
      << "the positioner's maps are filled only by the determination";
  EXPECT_EQ(tester.Get().GetTargetBSurfEndCapIntersectionEdge(2), 0);
  EXPECT_EQ(tester.Get().GetTargetBSurfEndCapIntersectionEdge(-1), 0);
}

TEST_F(BendMatching, SplitCapsMapVerticesAndEllipticPieces) {
  // The target's caps split halfway round the bend; the low tool is the bend's half next to heal
  // plane 0, the high tool the half next to heal plane 1, each cut off by a planar face.
  const LX_TAG_t target = fx::BentPlate(2, 1, 20, 10, true);
  const LX_TAG_t low = fx::BendSegment(2, 1, 20, 0, M_PI / 4);
  const LX_TAG_t high = fx::BendSegment(2, 1, 20, M_PI / 4, M_PI / 2);
  ASSERT_TRUE(target != 0 && low != 0 && high != 0);
  for (LX_TAG_t body : {target, low, high}) EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(target), fx::BentPlateVolume(), 1e-6);
  EXPECT_NEAR(kwmtest::Volume(low) + kwmtest::Volume(high), M_PI / 4 * (9 - 4) * 20, 1e-6);

  Tester tester(m_flange.get(), kSplit);
  std::set<int> targetCaps, lowCaps, highCaps;
  int bend[2], lowBend[2], highBend[2];
  ASSERT_TRUE(tester.Classify(FacesOf(target), targetCaps, bend));
  ASSERT_TRUE(tester.Classify(FacesOf(low), lowCaps, lowBend));
  ASSERT_TRUE(tester.Classify(FacesOf(high), highCaps, highBend));
  EXPECT_EQ(targetCaps.size(), 4u);
  std::set<int> lowEdges, highEdges;
  for (LX_TAG_t edge : fx::Edges(low)) lowEdges.insert(edge);
  for (LX_TAG_t edge : fx::Edges(high)) highEdges.insert(edge);
  const std::set<int> targetEdges = tester.EdgesAt(bend[0], bend[1]);
  int a0[2], c0[2], k0[2], a1[2], c1[2], k1[2], A0[2], C0[2], K0[2], A1[2], C1[2], K1[2];
  ASSERT_TRUE(tester.HealPlane(targetEdges, bend[1], 0, false, a0, c0, k0));
  ASSERT_TRUE(tester.HealPlane(targetEdges, bend[1], 1, false, a1, c1, k1));
  ASSERT_TRUE(tester.HealPlane(lowEdges, lowBend[1], 0, true, A0, C0, K0));
  ASSERT_TRUE(tester.HealPlane(highEdges, highBend[1], 1, true, A1, C1, K1));
  int intersections[2];
  for (int i = 0; i < 2; ++i) {
    intersections[i] = m_lx.FaceFindFirstCommonEdge(k0[i], k1[i]);
    ASSERT_NE(intersections[i], 0) << "the two caps at an end meet";
  }

  int toolEdges[2] = {0, 0};
  std::map<int, int> vertices{{-3, -4}};
  ContourFlangeBendPositioner::EdgeMap edges;
  ASSERT_TRUE(tester.MapSplit(intersections, K0, K1, C0, toolEdges, vertices, edges));
  ASSERT_EQ(vertices.size(), 5u) << "two vertices per end, added to what was there";
  for (const auto& [from, to] : vertices)
    if (from != -3) {
      EXPECT_TRUE(Vec::IsEqual(m_lx.VertexAskPosition(from), m_lx.VertexAskPosition(to)));
    }
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Vec::IsEqual(Middle(intersections[i]), Middle(toolEdges[i])))
        << "the low tool's edge along its split face";
  }
  ASSERT_EQ(edges.size(), 8u) << "two elliptic pieces at each of four vertices";
  std::set<int> tools;
  for (const auto& [from, to] : edges) {
    tools.insert(to.first);
    EXPECT_TRUE(Vec::IsEqual(Middle(from), Middle(to.first)));
    // A reversed pair runs from the other end.
    EXPECT_TRUE(Vec::IsEqual(Start(from), Start(to.first, to.second)));
  }
  EXPECT_EQ(tools.size(), 8u);

  // Merged: the target's split caps become the whole caps of a plain bent plate; both pieces
  // at a vertex of an intersection edge map to the one tool edge of their bend face and end.
  Tester merged(m_flange.get(),
                ContourFlangeBendPositioner::ContourFlangeBendEndCapReplacementTypeSplitToWhole);
  std::set<int> wholeCaps;
  int wholeBend[2];
  ASSERT_TRUE(merged.Classify(FacesOf(m_tool), wholeCaps, wholeBend));
  ContourFlangeBendPositioner::EdgeMap pieces;
  ASSERT_TRUE(merged.MapMerged(bend, wholeBend, k0, k1, pieces));
  ASSERT_EQ(pieces.size(), 8u);
  std::map<int, int> piecesPerTool;
  for (const auto& [from, to] : pieces) {
    ++piecesPerTool[to.first];
    const Vec a = Start(from), b = Start(from, true);
    const Vec p = Start(to.first), q = Start(to.first, true);
    // The piece lies on its tool edge and runs along it unless reversed.
    EXPECT_EQ(Vec::Dot(b - a, q - p) < 0, to.second);
    EXPECT_NEAR(a.x, p.x, 1e-9);
  }
  EXPECT_EQ(piecesPerTool.size(), 4u);
  for (const auto& [tool, count] : piecesPerTool) EXPECT_EQ(count, 2) << tool;

  // Whole caps have no intersection edges to match.
  Tester whole(m_flange.get(), kWhole);
  std::map<int, int> none;
  ContourFlangeBendPositioner::EdgeMap noEdges;
  EXPECT_FALSE(whole.MapSplit(intersections, K0, K1, C0, toolEdges, none, noEdges));
  EXPECT_TRUE(none.empty() && noEdges.empty());
  for (LX_TAG_t body : {target, low, high}) LX_ENTITY_delete(1, &body);
}

}  // namespace
}  // namespace constructionstest
