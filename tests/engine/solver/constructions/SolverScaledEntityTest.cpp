// Entities of a scale-value edit tied to the solver's scale variable, over the real solver
// library: the circular edges and corners of a 100 x 60 x 40 block with a through hole of
// radius 5, scaled about a centre the edit gives.
#include <algorithm>
#include <cmath>

#include "ConstructionsTestSupport.h"
#include "solver/constructions/SolverScaledEntity.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSysTypes.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Set.h"
#include "solver/operations/OperationsManager.h"

namespace {

using namespace constructionstest;

class SolverScaledEntityTest : public ConstructionsTest {
 protected:
  void SetUp() override {
    ConstructionsTest::SetUp();
    m_body = Keep(fx::BlockWithHole(100, 60, 40, 5));
    ASSERT_NE(m_body, 0);
    m_session->BodySeen(ZEMBody(m_body));
    LXUtils lx;
    for (LX_TAG_t edge : fx::Edges(m_body)) {
      const int32_t kind = lx.EntityAskGeometryClass(edge);
      if (kind == LX_CLASS_line && m_line == 0) m_line = edge;
      if (kind != LX_CLASS_circle) continue;
      Vec centre;
      lx.GetAnalyticData(edge, nullptr, nullptr, &centre, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
      if (centre.z > 20) {
        m_arc = edge;
        m_arcCentre = centre;
      }
    }
    for (LX_TAG_t vertex : fx::Vertices(m_body)) {
      Vec p;
      lx.GetAnalyticData(vertex, nullptr, nullptr, &p, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
      if (Vec::IsCoincident(p, Vec(100, 60, 40), 1e-9)) m_vertex = vertex;
    }
    ASSERT_TRUE(m_line != 0 && m_arc != 0 && m_vertex != 0);
  }
  void TearDown() override {
    m_session->GetOperationsManager()->Clear();
    ConstructionsTest::TearDown();
  }
  // A fresh solver for a scale about the centre; without a centre the first operation is none.
  void ScaleAbout(const Vec* centre) {
    m_solver.reset();
    m_session->GetOperationsManager()->Clear();
    if (centre != nullptr) {
      ASSERT_EQ(m_session->GetOperationsManager()->CreateSolverDragScaleValue(m_session, {m_arc},
                                                                              *centre),
                0);
    }
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  }
  static std::vector<double> Factors(SolverScaledEntity* scaled) {
    std::vector<double> factors;
    for (const auto& [bond, factor] : scaled->GetScalingRecords()) factors.push_back(factor);
    return factors;
  }
  static int BondsOfType(SolverScaledEntity* scaled, DimSysDType wanted) {
    int count = 0;
    for (Bond* bond : scaled->GetBonds()) {
      DimSysDType type;
      if (bond->GetDType(type) && type == wanted) ++count;
    }
    return count;
  }
  GeometryBase* VertexNode() { return m_solver->FindGeometry(RefDefPair(m_vertex, nullptr), false); }

  LX_TAG_t m_body = 0;
  int32_t m_line = 0, m_arc = 0, m_vertex = 0;
  Vec m_arcCentre;
};

TEST_F(SolverScaledEntityTest, ACircleAndAVertexTieTheirDistancesAndRadiusToTheScaleVariable) {
  // 40 below the top circle's centre; the corner (100, 60, 40) is then sqrt(50² + 30² + 40²) away.
  const Vec centre = m_arcCentre - Vec(0, 0, 40);
  const double corner = Vec::Length(Vec(100, 60, 40) - centre);
  struct Case {
    const char* what;
    const int32_t* entity;
    int kind;
    std::vector<double> factors;
    int distance, coincident, radius;
  } cases[] = {
      // The circle's centre as a construction vertex, then its radius.
      {"arc", &m_arc, SolverScaledEntity::KindCircularEdge, {40.0, 5.0}, 1, 1, 1},
      {"vertex", &m_vertex, SolverScaledEntity::KindVertex, {corner}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScaleAbout(&centre);
    SolverScaledEntity* scaled = m_solver->GetOrMakeSolverScaledEdgeOrVertex(*c.entity);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(m_solver->GetOrMakeSolverScaledEdgeOrVertex(*c.entity), scaled) << "made once";
    EXPECT_EQ(scaled->GetKind(), c.kind);
    const std::vector<double> factors = Factors(scaled);
    ASSERT_EQ(factors.size(), c.factors.size());
    for (size_t i = 0; i < factors.size(); ++i) EXPECT_NEAR(factors[i], c.factors[i], 1e-9);
    std::vector<Bond*> scaling;
    EXPECT_EQ(scaled->GetScalingBonds(scaling), static_cast<int>(c.factors.size()));
    for (Bond* bond : scaling) {
      bool rigid = true;
      EXPECT_TRUE(bond->GetRigid(rigid));
      EXPECT_FALSE(rigid) << "driven by the scale variable";
      EXPECT_TRUE(bond->DoesQSMNodeExist());
    }
    EXPECT_EQ(BondsOfType(scaled, DimSysDTypeDistance), c.distance);
    EXPECT_EQ(BondsOfType(scaled, DimSysDTypeCoincident), c.coincident);
    EXPECT_EQ(BondsOfType(scaled, DimSysDTypeRadius), c.radius);
    // All its bonds are watched by the between-status check.
    m_solver->TestGetBondsForBetweenStatusCheck().clear();
    m_solver->SetScaledEntityNodesForBetweenStatusCheck();
    EXPECT_EQ(m_solver->TestGetBondsForBetweenStatusCheck().size(), scaled->GetBonds().size());
    // One fixed radial line through the centre.
    ASSERT_EQ(scaled->GetNodes().size(), 1u);
    auto* radial = static_cast<GeometryBase*>(*scaled->GetNodes().begin());
    EXPECT_TRUE(radial->IsFixed());
    Vec at;
    ASSERT_TRUE(radial->GetLocation(at, true));
    EXPECT_TRUE(Vec::IsCoincident(at, centre, 1e-9));
    // Every distance is measured from the one fixed scale-centre point.
    GPoint* point = m_solver->FindOrMakeScaleCentrePoint();
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->IsFixed());
    EXPECT_EQ(m_solver->FindOrMakeScaleCentrePoint(), point);
  }
}

TEST_F(SolverScaledEntityTest, AVertexInARigidSetMovesAlongItsRadialLineWithTheSet) {
  const Vec centre(0, 0, 0);
  ScaleAbout(&centre);
  // The corner in a rigid set with a point 10 below it.
  Geometry* vertex = m_solver->GetOrMakeGeometry(RefDefPair(m_vertex, nullptr), true, false);
  ASSERT_TRUE(vertex != nullptr && vertex->AddToQSM());
  Set* set = Set::Create(Sys(), true);
  set->AddGeometry(vertex);
  GPoint* below = GPoint::Create(Sys(), Vec(100, 60, 30), nullptr, nullptr);
  ASSERT_TRUE(below->AddToQSM());
  set->AddGeometry(below);
  SolverScaledEntity* scaled = m_solver->GetOrMakeSolverScaledEdgeOrVertex(m_vertex);
  ASSERT_NE(scaled, nullptr);
  // The set carries a line through the corner along the radial direction, coincident with the
  // fixed radial line; the corner itself is not bonded to that line.
  const Dir radial(centre - Vec(100, 60, 40));
  int inSet = 0;
  for (GeometryBase* member : set->GetGeometry()) {
    Dir direction;
    Vec at;
    if (member == vertex || member == below || !member->GetDirection(direction, true) ||
        !member->GetLocation(at, true))
      continue;
    if (Dir::IsParallel(direction, radial) && Vec::IsCoincident(at, Vec(100, 60, 40), 1e-9)) ++inSet;
  }
  EXPECT_EQ(inSet, 1);
  EXPECT_EQ(BondsOfType(scaled, DimSysDTypeCoincident), 1);
  for (Bond* bond : scaled->GetBonds()) {
    std::vector<GeometryBase*> geometries;
    bond->GetGeoms(&geometries);
    DimSysDType type;
    if (bond->GetDType(type) && type == DimSysDTypeCoincident) {
      EXPECT_EQ(std::count(geometries.begin(), geometries.end(), vertex), 0);
    }
  }
  // Scaled by 2 the set slides out along the radial line: both points move by the corner's move.
  m_solver->SetScalingValue(2.0);
  m_solver->SolveSystem(nullptr);
  EXPECT_TRUE(Vec::IsCoincident(Moved(vertex), Vec(100, 60, 40), 1e-6));
  EXPECT_TRUE(Vec::IsCoincident(Moved(below), Vec(100, 60, 40), 1e-6));
}

TEST_F(SolverScaledEntityTest, AtTheScaleCentreAVertexIsFixedAndACircleKeepsOnlyItsRadius) {
  const Vec atVertex(100, 60, 40);
  ScaleAbout(&atVertex);
  SolverScaledEntity* vertex = m_solver->GetOrMakeSolverScaledEdgeOrVertex(m_vertex);
  ASSERT_NE(vertex, nullptr);
  EXPECT_TRUE(vertex->GetBonds().empty());
  EXPECT_TRUE(vertex->GetScalingRecords().empty());
  ASSERT_NE(VertexNode(), nullptr);
  EXPECT_TRUE(VertexNode()->IsFixed());

  ScaleAbout(&m_arcCentre);
  SolverScaledEntity* arc = m_solver->GetOrMakeSolverScaledEdgeOrVertex(m_arc);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(Factors(arc), std::vector<double>{5.0});
  EXPECT_EQ(BondsOfType(arc, DimSysDTypeRadius), 1);
  EXPECT_EQ(BondsOfType(arc, DimSysDTypeDistance), 0);
}

TEST_F(SolverScaledEntityTest, TheCentreComesFromTheFirstScaleAndOnlyScalableEntitiesGetOne) {
  // Without a scale-value drag first there is no centre point to measure from: only the radius.
  ScaleAbout(nullptr);
  SolverScaledEntity* arc = m_solver->GetOrMakeSolverScaledEdgeOrVertex(m_arc);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(Factors(arc), std::vector<double>{5.0});
  EXPECT_EQ(BondsOfType(arc, DimSysDTypeDistance), 0);
  EXPECT_EQ(m_solver->FindOrMakeScaleCentrePoint(), nullptr);

  // The centre of the first scale seen stays when the operations change.
  const Vec first = m_arcCentre - Vec(0, 0, 40), later(0, 0, 500);
  ScaleAbout(&first);
  ASSERT_NE(m_solver->GetOrMakeSolverScaledEdgeOrVertex(m_arc), nullptr);
  m_session->GetOperationsManager()->Clear();
  ASSERT_EQ(m_session->GetOperationsManager()->CreateSolverDragScaleValue(m_session, {m_arc}, later),
            0);
  SolverScaledEntity* vertex = m_solver->GetOrMakeSolverScaledEdgeOrVertex(m_vertex);
  ASSERT_NE(vertex, nullptr);
  ASSERT_EQ(Factors(vertex).size(), 1u);
  EXPECT_NEAR(Factors(vertex)[0], Vec::Length(Vec(100, 60, 40) - first), 1e-9);

  // A face is no scalable entity, nor a straight edge that no profile holds: null entries, kept.
  for (int32_t entity : {m_top, m_line}) {
    EXPECT_EQ(m_solver->GetOrMakeSolverScaledEdgeOrVertex(entity), nullptr);
    EXPECT_EQ(m_solver->TestGetScaledEntitiesConstructionMap().count(entity), 1u);
    EXPECT_EQ(m_solver->GetOrMakeSolverScaledEdgeOrVertex(entity), nullptr);
  }
}

TEST_F(SolverScaledEntityTest, ScalingByTwoDoublesTheCornersDistanceFromTheCentre) {
  const Vec centre(0, 0, 0);
  ScaleAbout(&centre);
  SolverScaledEntity* scaled = m_solver->GetOrMakeSolverScaledEdgeOrVertex(m_vertex);
  ASSERT_NE(scaled, nullptr);
  // Where the vertex stood when the scale began, for the self-check after the update.
  EXPECT_TRUE(Vec::IsEqual(scaled->GetRecordedPosition(), LXUtils().VertexAskPosition(m_vertex)));
  m_solver->SetScalingValue(2.0);
  m_solver->SolveSystem(nullptr);
  ASSERT_NE(VertexNode(), nullptr);
  // (100, 60, 40) moves to 2 (100, 60, 40).
  const Vec moved = Moved(VertexNode());
  EXPECT_TRUE(Vec::IsCoincident(moved, Vec(100, 60, 40), 1e-6))
      << moved.x << " " << moved.y << " " << moved.z;
}

}  // namespace
