// Tipping pivots of algorithm 2 on a block 10 x 20 x 30: where two entity lists touch, the
// vertex a tipping rule turns about, and the clean-up of unsolved virtual pivot vertices.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ManagerTwoTest.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "configure/base/TippingCondition.h"
#include "configure/base/TippingPointData.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "solver/constructions/PivotVertexData.h"
#include "solver/constructions/VirtualVertexFoundation.h"
#include "solver/core/Solver.h"
#include "zem/StaticData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Pairs = std::vector<RefDefPair>;

class TippingPivots : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 6000.0);
    m_top = Face(5, 10, 30);
    m_bottom = Face(5, 10, 0);
    m_right = Face(10, 10, 15);
    m_back = Face(5, 20, 15);
  }
  void TearDown() override {
    ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionNone, 0);
    ManagerTwoTest::TearDown();
  }
  int32_t Face(double x, double y, double z) {
    const int32_t face = kwmtest::FaceNear(m_body, x, y, z, LX_CLASS_plane);
    EXPECT_NE(face, 0);
    return face;
  }
  // The edge of the block through the point.
  int32_t EdgeThrough(double x, double y, double z) {
    for (int32_t edge : fx::Edges(m_body)) {
      Vec start, middle, end;
      if (m_lx.EdgeEval(edge, start, middle, end) && Vec::IsEqual(middle, Vec(x, y, z)))
        return edge;
    }
    return 0;
  }
  // A pivot at the corner (10, 20, 30) defined by its three faces.
  PivotVertexData CornerPivot(bool virtualPoint) {
    PivotVertexData pivot;
    pivot.SetIsVirtual(virtualPoint);
    pivot.SetPosition(Vec(10, 20, 30));
    pivot.GetEntities() = {m_top, m_right, m_back};
    if (!virtualPoint) {
      std::vector<int32_t> vertices;
      m_lx.FaceAskVertices(m_top, vertices);
      for (int32_t vertex : vertices) {
        if (Vec::IsEqual(m_lx.VertexAskPosition(vertex), Vec(10, 20, 30))) pivot.SetVertex(vertex);
      }
      EXPECT_NE(pivot.GetVertex(), 0);
    }
    return pivot;
  }
  static bool Holds(const Pairs& pairs, int32_t entity) {
    return std::find(pairs.begin(), pairs.end(), RefDefPair(entity, nullptr)) != pairs.end();
  }
  int32_t m_top = 0, m_bottom = 0, m_right = 0, m_back = 0;
};

TEST_F(TippingPivots, EntitiesThatDoNotTouchGiveNoPivot) {
  const int32_t front = EdgeThrough(5, 0, 30), rear = EdgeThrough(5, 20, 30);
  ASSERT_NE(front, 0);
  ASSERT_NE(rear, 0);
  const struct {
    const char* what;
    int32_t a, b;
  } cases[] = {{"opposite faces", m_top, m_bottom}, {"parallel edges apart", front, rear}};
  for (const auto& c : cases) {
    int vertex = 77;
    Pairs tipping{{m_back, nullptr}};
    auto* marker = reinterpret_cast<VirtualVertex*>(&vertex);
    VirtualVertex* virtualVertex = marker;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(m_manager->SetUpTippingPivot({c.a}, {c.b}, vertex, tipping, virtualVertex, &result),
              0)
        << c.what;
    // The outputs are left alone.
    EXPECT_EQ(vertex, 77) << c.what;
    EXPECT_EQ(tipping.size(), 1u) << c.what;
    EXPECT_EQ(virtualVertex, marker) << c.what;
    EXPECT_EQ(result, ZEM::ResultTypeSuccess) << c.what;
  }
}

// The top tips over the right face x = 10 about the far corners (0, 20, 30) and (0, 0, 30), as
// near as each other: the first wins unless the solver already tips about the second.
TEST_F(TippingPivots, TouchingFacesTipAboutAFarCornerOfTheMovingFace) {
  const struct {
    const char* what;
    bool solverTipsAboutSecond;
    Vec corner;
  } cases[] = {{"first pivot", false, Vec(0, 20, 30)}, {"known pivot", true, Vec(0, 0, 30)}};
  for (const auto& c : cases) {
    if (c.solverTipsAboutSecond)
      for (int32_t vertex : fx::Vertices(m_body))
        if (Vec::IsEqual(m_lx.VertexAskPosition(vertex), Vec(0, 0, 30)))
          m_manager->GetSolver()->GetTippingPointDataForVertex(vertex).emplace_back(
              vertex, m_right, std::vector<int>{}, true, false, false);
    int vertex = 0;
    Pairs tipping{{m_bottom, nullptr}};
    VirtualVertex* virtualVertex = nullptr;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ASSERT_EQ(m_manager->SetUpTippingPivot({m_top}, {m_right}, vertex, tipping, virtualVertex,
                                           &result),
              1)
        << c.what;
    EXPECT_EQ(result, ZEM::ResultTypeSuccess) << c.what;
    ASSERT_TRUE(m_lx.EntityIsVertex(vertex)) << c.what << ": a block corner needs no virtual vertex";
    EXPECT_TRUE(Vec::IsEqual(m_lx.VertexAskPosition(vertex), c.corner)) << c.what;
    EXPECT_EQ(virtualVertex, nullptr) << c.what;
    // The list was emptied first; the other two faces at the corner tip, the moving one not.
    EXPECT_EQ(tipping.size(), 2u) << c.what;
    EXPECT_FALSE(Holds(tipping, m_bottom)) << c.what;
    EXPECT_FALSE(Holds(tipping, m_top)) << c.what;
  }
}

TEST_F(TippingPivots, AnAbortAtThePivotSetUpIsReported) {
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionPivotSetUp, 1);
  int vertex = 5;
  Pairs tipping{{m_back, nullptr}};
  VirtualVertex* virtualVertex = reinterpret_cast<VirtualVertex*>(&vertex);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(m_manager->SetUpTippingPivot({m_top}, {m_right}, vertex, tipping, virtualVertex,
                                         &result),
            1);
  EXPECT_EQ(result, ZEM::ResultTypeAborted);
  EXPECT_EQ(vertex, 0);
  EXPECT_TRUE(tipping.empty());
  EXPECT_EQ(virtualVertex, nullptr);
}

// A condition of the top resting on the right face: an aborted pivot set-up, or a condition
// without tangent topologies, defines no tangent-vertex cluster.
TEST_F(TippingPivots, NoTangentVertexClusterWithoutAPivot) {
  ZEM::StaticData::ResetCodePositionCounts();
  for (bool abort : {true, false}) {
    if (abort) ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionPivotSetUp, 1);
    Pairs tangents;
    if (abort) tangents.emplace_back(m_right, nullptr);
    TippingCondition condition({m_top, nullptr}, tangents);
    m_manager->ProcessOneTangentVertexTippingRule({m_top, nullptr}, condition);
    EXPECT_TRUE(m_manager->GetBehaviourGraph()->GetDefinedRuleClusters().empty()) << abort;
    EXPECT_TRUE(m_manager->TestGetTippingData().empty()) << abort;
    EXPECT_EQ(ZEM::StaticData::GetCodePositionCount(ZEM::CodePositionPivotSetUp), abort ? 1 : 0);
    ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionNone, 0);
    ZEM::StaticData::ResetCodePositionCounts();
  }
}

TEST_F(TippingPivots, APivotBecomesItsVertexOrAVirtualVertexTouchingASeed) {
  // An existing vertex: the defining entities off the seeds tip about it.
  PivotVertexData existing = CornerPivot(false);
  int vertex = 0;
  VirtualVertex* virtualVertex = nullptr;
  Pairs tipping;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_manager->SetUpTippingPivotVertex(existing, {m_top}, false, vertex, virtualVertex, tipping,
                                     &result);
  EXPECT_EQ(vertex, existing.GetVertex());
  EXPECT_EQ(virtualVertex, nullptr);
  EXPECT_EQ(tipping, (Pairs{{m_right, nullptr}, {m_back, nullptr}}));

  // A virtual point none of whose entities is a seed is not made.
  PivotVertexData point = CornerPivot(true);
  vertex = 0;
  tipping.clear();
  m_manager->SetUpTippingPivotVertex(point, {m_bottom}, false, vertex, virtualVertex, tipping,
                                     &result);
  EXPECT_EQ(vertex, 0);
  EXPECT_EQ(virtualVertex, nullptr);
  EXPECT_TRUE(tipping.empty());
  EXPECT_TRUE(m_session->GetVirtualVertices().empty());

  // With a seed among them it is made once, listed as a created pivot vertex unless kept.
  for (bool keep : {true, false}) {
    vertex = 0;
    tipping.clear();
    virtualVertex = nullptr;
    m_manager->SetUpTippingPivotVertex(point, {m_right}, keep, vertex, virtualVertex, tipping,
                                       &result);
    ASSERT_NE(virtualVertex, nullptr) << keep;
    EXPECT_EQ(vertex, virtualVertex->GetVirtualPointEntityTag()) << keep;
    EXPECT_EQ(tipping, (Pairs{{m_top, nullptr}, {m_back, nullptr}})) << keep;
    EXPECT_EQ(m_session->GetVirtualVertices().size(), 1u) << keep;
    EXPECT_EQ(m_manager->IsCreatedPivotVirtualVertex(virtualVertex), !keep) << keep;
    EXPECT_TRUE(Vec::IsEqual(virtualVertex->GetVirtualPointPosition(), Vec(10, 20, 30))) << keep;
  }
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
}

TEST_F(TippingPivots, OnlyPureFinderMadeVerticesOfUnsolvedRulesAreRemoved) {
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmRelationBased);
  PivotVertexData pivot = CornerPivot(true);
  VirtualVertex* made[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    if (i == 1) {
      pivot.SetPosition(Vec(0, 0, 0));
      pivot.GetEntities() = {m_bottom, Face(0, 10, 15), Face(5, 0, 15)};
    }
    int vertex = 0;
    Pairs tipping;
    m_manager->SetUpTippingPivotVertex(pivot, {pivot.GetEntities().front()}, false, vertex,
                                       made[i], tipping, nullptr);
    ASSERT_NE(made[i], nullptr);
    // The first record's rule position lies past the (empty) rule array: it counts as unsolved.
    m_manager->TestAddTippingVertex(vertex, made[i], i == 0 ? 99 : -1);
  }
  // The first as the relation finder made it.
  m_session->GetRelationFinder().TestAddCreatedVirtualVertex(made[0]);
  const int keptTag = made[1]->GetVirtualPointEntityTag();
  m_manager->RemoveUnsolvedTippingVertices();

  EXPECT_EQ(m_session->GetVirtualVertices().size(), 1u);
  EXPECT_TRUE(m_session->GetRelationFinder().TestGetCreatedVirtualVertices().empty());
  // No record still points at the destroyed vertex.
  ASSERT_EQ(m_manager->TestGetTippingData().size(), 1u);
  EXPECT_EQ(m_manager->TestGetTippingData().begin()->first, keptTag);
  EXPECT_TRUE(m_manager->IsCreatedPivotVirtualVertex(made[1]));
}

TEST_F(TippingPivots, TheOffsetRelationsOfAClassAreCollectedOnce) {
  Reference* top = Ref(m_top);
  Reference* bottom = Ref(m_bottom);
  Relation* offset = Relation::CreateBinary(m_session, ZEM::RelationTypeOffset, top, bottom);
  Relation* parallel = Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, top, Ref(m_back));
  ASSERT_NE(offset, nullptr);
  ASSERT_NE(parallel, nullptr);
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeIdentical,
                                                   std::vector<Object*>{top, bottom});
  ASSERT_NE(cls, nullptr);
  bool flag = false;
  EXPECT_EQ(m_manager->CollectOffsetRelationsForTipping(cls, flag), std::vector<Relation*>{offset});
  EXPECT_TRUE(flag);
  flag = true;
  EXPECT_TRUE(m_manager->CollectOffsetRelationsForTipping(nullptr, flag).empty());
  EXPECT_FALSE(flag);
}

// Corners of plain faces, and the vertices of a chamfered block: none is a single tipping
// condition vertex.
TEST_F(TippingPivots, NoPlainOrChamferVertexIsASingleTippingConditionVertex) {
  const int32_t chamfered = fx::ChamferedBlock(1);
  ASSERT_NE(chamfered, 0);
  const double volume = kwmtest::Volume(chamfered);
  m_session->BodySeen(ZEMBody(chamfered));
  for (int32_t body : {static_cast<int32_t>(m_body), chamfered})
    for (int32_t vertex : fx::Vertices(body))
      EXPECT_FALSE(m_manager->IsSingleTippingConditionVertex(vertex)) << body << " " << vertex;
  EXPECT_TRUE(kwmtest::Valid(chamfered));
  EXPECT_NEAR(kwmtest::Volume(chamfered), volume, 1e-9 * volume);
  m_lx.EntityDelete(chamfered);
}

// The block [-10, 0] x [0, 20] x [-10, 0] with its edge x = z = 0 chamfered 3 on the top and 2 on
// the side: the front face's two vertices on the chamfer pivot where the faces under it meet,
// (0, 0, 0), 10 above the bottom, with or without a purity manager while the chamfer is pure;
// once a relation holds the chamfer, its connections are impure and, given the purity manager,
// it is passed over: the vertices pivot where they are.
class ChamferPivots : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::AsymmetricChamferedBlock(3, 2), 2000.0 - 0.5 * 3 * 2 * 20);
  }
  // The front face's pivots measured from the bottom, at their distances and places.
  std::vector<PivotVertexData> FrontPivots(PurityManager* purity) {
    const int32_t bottom = kwmtest::FaceNear(m_body, -5, 10, -10, LX_CLASS_plane);
    const int32_t front = kwmtest::FaceNear(m_body, -5, 0, -5, LX_CLASS_plane);
    EXPECT_TRUE(bottom != 0 && front != 0);
    std::vector<PivotVertexData> pivots;
    EXPECT_TRUE(VirtualVertexFoundation::s_findPivotPoints(m_session, purity, {{bottom, front}},
                                                           pivots));
    return pivots;
  }
  int32_t Chamfer() { return kwmtest::FaceNear(m_body, -1.5, 10, -1, LX_CLASS_plane); }
  // The pivots of the chamfer's two vertices on the front face: looked through at the corner,
  // or each where it is.
  void ExpectChamferVertices(const std::vector<PivotVertexData>& pivots, bool lookedThrough) {
    int onChamfer = 0;
    for (const PivotVertexData& pivot : pivots) {
      const Vec at = pivot.GetPosition();
      if (pivot.IsNewPointNeeded()) {
        EXPECT_TRUE(lookedThrough);
        EXPECT_TRUE(Vec::IsEqual(at, Vec(0, 0, 0))) << at.x << " " << at.y << " " << at.z;
        EXPECT_NEAR(pivot.GetDistance(), 10.0, 1e-9);
        EXPECT_EQ(pivot.GetLookedThroughFaces(), std::set<int32_t>{Chamfer()});
        ++onChamfer;
      } else if (Vec::IsEqual(at, Vec(0, 0, -2)) || Vec::IsEqual(at, Vec(-3, 0, 0))) {
        EXPECT_FALSE(lookedThrough);
        EXPECT_NEAR(pivot.GetDistance(), 10.0 + at.z, 1e-9);
        EXPECT_TRUE(pivot.GetLookedThroughFaces().empty());
        ++onChamfer;
      }
    }
    EXPECT_EQ(onChamfer, 2);
  }
};

TEST_F(ChamferPivots, AChamferWithImpureConnectionsIsNotLookedThroughGivenThePurity) {
  const int32_t chamfer = Chamfer();
  const int32_t top = kwmtest::FaceNear(m_body, -6, 10, 0, LX_CLASS_plane);
  const int32_t side = kwmtest::FaceNear(m_body, 0, 10, -6, LX_CLASS_plane);
  ASSERT_TRUE(chamfer != 0 && top != 0 && side != 0);
  // The chamfer labelled as the toolkit labels one, between the top and the side.
  int32_t unders[2] = {top, side};
  KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
  int orientations[2] = {50462, 50462};
  double parameters[2] = {3.0, 2.0};
  KWM_chamfer_data_s label{2, sets, orientations, 50641, 2, parameters, 50580, 0, 0};
  ASSERT_EQ(KWM_FACE_set_chamfer(chamfer, &label, nullptr), 0);
  MakeManager();
  ASSERT_TRUE(m_session->FaceIsChamfer(chamfer, nullptr));
  {
    SCOPED_TRACE("no purity manager");
    ExpectChamferVertices(FrontPivots(nullptr), true);
  }
  ASSERT_FALSE(m_manager->GetPurityManager()->EntityHasImpureConnections(chamfer));
  {
    SCOPED_TRACE("a pure chamfer");
    ExpectChamferVertices(FrontPivots(m_manager->GetPurityManager()), true);
  }
  const int32_t bottom = kwmtest::FaceNear(m_body, -5, 10, -10, LX_CLASS_plane);
  auto* held = new Relation(m_session, ZEM::RelationTypeDistance, {Ref(chamfer), Ref(bottom)});
  held->RegisterWithInteraction();
  MakeManager();
  ASSERT_TRUE(m_manager->GetPurityManager()->EntityHasImpureConnections(chamfer));
  {
    SCOPED_TRACE("an impure chamfer");
    ExpectChamferVertices(FrontPivots(m_manager->GetPurityManager()), false);
  }
  {
    SCOPED_TRACE("an impure chamfer, no purity manager");
    ExpectChamferVertices(FrontPivots(nullptr), true);
  }
}

}  // namespace
}  // namespace modeltest
