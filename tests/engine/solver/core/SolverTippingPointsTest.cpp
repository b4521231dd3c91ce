// Tipping points and virtual vertices put into the solver on the block 100 x 60 x 40: a tipping
// point's own construction point and its bond to the supporting face, the records kept per
// vertex in order, and a virtual vertex's coincidences with its defining faces, made once.
#include "SolverBlockTest.h"
#include "configure/base/TippingPointData.h"
#include "model/base/VirtualVertex.h"
#include "solver/dimsys/Geometry.h"

namespace {

using namespace solvertest;

class SolverTippingPointsTest : public SolverOnBlockTest {
 protected:
  // The block's vertex at the given corner.
  LX_TAG_t CornerAt(const Vec& at) {
    LXUtils lx;
    for (LX_TAG_t vertex : fx::Vertices(m_block))
      if (Vec::Length(lx.VertexAskPosition(vertex) - at) < 1e-6) return vertex;
    return 0;
  }
  size_t Nodes() { return m_solver->TestGetRefDefPairToGeometryMap().size(); }
};

TEST_F(SolverTippingPointsTest, AConstructionPointIsMadeAndBondedToTheSupportingFace) {
  const LX_TAG_t corner = CornerAt(Vec(100, 60, 0));
  const LX_TAG_t bottom = FaceFacing(m_block, kBottom);
  ASSERT_NE(corner, 0);
  ASSERT_NE(bottom, 0);
  Geometry* own = m_solver->GetOrMakeGeometry(RefDefPair(corner, nullptr), true, false);
  ASSERT_NE(own, nullptr);

  // Recorded: a point of its own although the vertex has a node, and the bond to the face.
  TippingPointData recorded(corner, bottom, {7}, true, true, true);
  m_solver->AddTippingPoint(recorded, m_session);
  Geometry* point = recorded.GetCreatedGeometry();
  ASSERT_NE(point, nullptr);
  EXPECT_NE(point, own);
  EXPECT_TRUE(point->DebugGetAddToQSMCalled());
  ASSERT_NE(recorded.GetCreatedBond(), nullptr);
  EXPECT_TRUE(recorded.GetCreatedBond()->DebugGetAddToQSMCalled());
  DimSysDType type = DimSysDTypeDistance;
  ASSERT_TRUE(recorded.GetCreatedBond()->GetDType(type));
  EXPECT_EQ(type, DimSysDTypeCoincident);
  EXPECT_NE(m_solver->FindGeometry(RefDefPair(bottom, nullptr), false), nullptr)
      << "the supporting face got its node";

  // Not recorded, on the vertex's own node, without supporting constraints: nothing to note.
  TippingPointData plain(corner, bottom, false, false, false);
  m_solver->AddTippingPoint(plain, m_session);
  EXPECT_EQ(plain.GetCreatedGeometry(), nullptr);
  EXPECT_EQ(plain.GetCreatedBond(), nullptr);

  // Both kept under the vertex, in order, the copies carrying what was made.
  const std::vector<TippingPointData>& records = m_solver->GetTippingPointDataForVertex(corner);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].GetCreatedGeometry(), point);
  EXPECT_EQ(records[0].GetCreatedBond(), recorded.GetCreatedBond());
  EXPECT_EQ(records[0].GetAdjacentEntities(), std::vector<int32_t>{7});
  EXPECT_EQ(records[1].GetCreatedGeometry(), nullptr);
  EXPECT_EQ(m_solver->TestGetConstructionPointFromTippingVertex(corner),
            std::vector<Geometry*>{point});

  // The point stays on the face in a solve.
  Sys()->Autodefine();
  EXPECT_EQ(m_solver->SolveSystem(nullptr), 1);
  Vec placed;
  ASSERT_TRUE(point->GetLocation(placed, true));
  EXPECT_NEAR(placed.z, 0.0, 1e-8);
}

TEST_F(SolverTippingPointsTest, AVirtualVertexIsTiedToEachDefiningFaceOnce) {
  std::vector<Reference*> references;
  for (const Vec& normal : {kTop, kRight, kBack}) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    references.push_back(
        Reference::Create(m_session, FaceFacing(m_block, normal), nullptr, &result, nullptr));
    ASSERT_NE(references.back(), nullptr);
  }
  const double at[3] = {100, 60, 40};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  VirtualVertex* vertex = VirtualVertex::Create(m_session, references, at, result);
  ASSERT_NE(vertex, nullptr) << result;

  EXPECT_EQ(m_solver->TestGetVirtualVertexBonds(vertex), nullptr);
  m_solver->AddVirtualVertex(vertex);
  const std::vector<Bond*>* bonds = m_solver->TestGetVirtualVertexBonds(vertex);
  ASSERT_NE(bonds, nullptr);
  ASSERT_EQ(bonds->size(), 3u);
  for (Bond* bond : *bonds) {
    DimSysDType type = DimSysDTypeDistance;
    ASSERT_TRUE(bond->GetDType(type));
    EXPECT_EQ(type, DimSysDTypeCoincident);
    EXPECT_TRUE(bond->DebugGetAddToQSMCalled());
  }
  for (Reference* reference : references)
    EXPECT_NE(m_solver->FindGeometry(reference->GetRefDefPair(), false), nullptr);
  const size_t nodes = Nodes();

  m_solver->AddVirtualVertex(vertex);
  EXPECT_EQ(m_solver->TestGetVirtualVertexBonds(vertex)->size(), 3u) << "made once";
  EXPECT_EQ(Nodes(), nodes);
  m_solver->AddVirtualVertex(nullptr);
}

}  // namespace
