// Matching a bend with a tool body of the same shape on a real bent plate: bend faces and end
// caps, the heal planes' axial and cross edges, and the elliptic edges where the bend faces meet
// the caps.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/InterfaceManager.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/ContourFlangeBendPositioner.h"

namespace ZEMUNIT015 {

// Reaches the matching steps of a positioner whose heal planes are set directly.
class ContourFlangeBendPositionerTester {
 public:
  using Positioner = ContourFlangeBendPositioner;
  ContourFlangeBendPositionerTester(ContourFlange* flange,
                                    Positioner::ContourFlangeBendEndCapReplacementType type)
      : m_positioner(new Positioner()) {
    m_positioner->m_contourFlange = flange;
    m_positioner->m_replacementType = type;
    // Heal plane 0 is z = 0, heal plane 1 is y = 0, before and after alike.
    const Dir normals[2] = {Dir(0, 0, 1), Dir(0, 1, 0)};
    for (int i = 0; i < 2; ++i) {
      m_positioner->m_healPlanePointsBefore[i] = m_positioner->m_healPlanePointsAfter[i] = Vec();
      m_positioner->m_healPlaneNormalsBefore[i] = m_positioner->m_healPlaneNormalsAfter[i] =
          normals[i];
    }
  }
  Positioner& Get() { return *m_positioner; }
  bool Classify(const std::vector<int>& faces, std::set<int>& caps, int bend[2]) {
    return m_positioner->ClassifyBendFaces(faces, caps, bend);
  }
  std::set<int> EdgesAt(int a, int b) {
    std::set<int> edges;
    m_positioner->GetEdgesAtFaceVertices(a, b, edges);
    return edges;
  }
  bool HealPlane(const std::set<int>& edges, int bendFace, int plane, bool after, int axial[2],
                 int cross[2], int caps[2]) {
    Positioner& p = *m_positioner;
    return p.FindHealPlaneTopology(
        edges, bendFace, after ? p.m_healPlanePointsAfter[plane] : p.m_healPlanePointsBefore[plane],
        after ? p.m_healPlaneNormalsAfter[plane] : p.m_healPlaneNormalsBefore[plane], Dir(1, 0, 0),
        axial, cross, caps);
  }
  bool Ordered(int face, int edges[2]) {
    return m_positioner->GetOrderedEllipticEdges(face, Dir(1, 0, 0), edges);
  }
  bool MapWhole(const int target[2], const int tool[2], Positioner::EdgeMap& map) {
    return m_positioner->MapWholeEndCapEllipticEdges(target, tool, Dir(1, 0, 0), map);
  }

 private:
  std::unique_ptr<Positioner> m_positioner;
};

}  // namespace ZEMUNIT015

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

}  // namespace
}  // namespace constructionstest
