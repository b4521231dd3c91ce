// Algorithm 2's virtual vertices, on a block whose corner is pinned by a virtual vertex on its
// three faces, and the plate-width thickness-face record.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/structure/CoordinateSystem.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class VirtualVerticesTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Hold(fx::Block(10, 20, 30), 6000.0);
  }
  // A virtual vertex on the three faces that meet at the corner (10, 20, 30).
  VirtualVertex* CornerVertex() {
    std::vector<Reference*> references;
    for (const Vec& at : {Vec(5, 10, 30), Vec(10, 10, 15), Vec(5, 20, 15)}) {
      const int face = kwmtest::FaceNear(m_body, at.x, at.y, at.z, LX_CLASS_plane);
      EXPECT_NE(face, 0);
      references.push_back(Ref(face));
    }
    const double corner[3] = {10, 20, 30};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    VirtualVertex* vertex = VirtualVertex::Create(m_session, references, corner, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return vertex;
  }
  size_t Found() { return m_manager->GetFoundData().GetDataVector().size(); }
  bool InGraph(VirtualVertex* vertex) {
    return m_manager->GetBehaviourGraph()->FindBehaviourNode(
               RefDefPair(vertex->GetVirtualPointEntityTag(), nullptr)) != nullptr;
  }
};

TEST_F(VirtualVerticesTest, AVirtualVertexOffAListedBodyIsConfiguredOnce) {
  VirtualVertex* vertex = CornerVertex();
  ASSERT_NE(vertex, nullptr);
  MakeManager();
  // Kept from the solver here; the next test hands it over.
  m_manager->ProcessVirtualVertex(vertex, false);
  ASSERT_EQ(Found(), 1u);
  const ConfigureFoundData& datum = m_manager->GetFoundData().GetDataVector()[0];
  EXPECT_EQ(datum.GetType(), ConfigureFoundDataTypeVirtualVertex);
  EXPECT_EQ(datum.GetZEMObject(), vertex);
  EXPECT_TRUE(InGraph(vertex));
  EXPECT_EQ(m_manager->TestGetProcessedObjects().count(vertex), 1u);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);

  // Taken once per configure run.
  m_manager->ProcessVirtualVertex(vertex, false);
  EXPECT_EQ(Found(), 1u);
}

TEST_F(VirtualVerticesTest, AVirtualVertexHandedToTheSolverIsTiedToItsThreeFaces) {
  VirtualVertex* vertex = CornerVertex();
  ASSERT_NE(vertex, nullptr);
  MakeManager();
  m_manager->ProcessVirtualVertex(vertex, true);
  ASSERT_EQ(Found(), 1u);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
  const std::vector<Bond*>* bonds = m_manager->GetSolver()->TestGetVirtualVertexBonds(vertex);
  ASSERT_NE(bonds, nullptr);
  EXPECT_EQ(bonds->size(), 3u);
  m_manager->ProcessVirtualVertex(vertex, true);
  EXPECT_EQ(m_manager->GetSolver()->TestGetVirtualVertexBonds(vertex)->size(), 3u);
}

TEST_F(VirtualVerticesTest, AVirtualVertexOnOneListedBodyAddsNothing) {
  ASSERT_NE(CoordinateSystem::Create(m_session, m_body), nullptr);
  VirtualVertex* vertex = CornerVertex();
  ASSERT_NE(vertex, nullptr);
  MakeManager();
  m_manager->ProcessVirtualVertex(vertex, true);
  EXPECT_EQ(Found(), 0u);
  EXPECT_FALSE(InGraph(vertex));
  EXPECT_EQ(m_manager->TestGetProcessedObjects().count(vertex), 1u);
}

TEST_F(VirtualVerticesTest, APlateWidthThicknessFaceKeepsItsFirstAnswer) {
  MakeManager();
  const int face = kwmtest::FaceNear(m_body, 5, 10, 30, LX_CLASS_plane);
  m_manager->RecordPlateWidthThicknessFace(face, true);
  m_manager->RecordPlateWidthThicknessFace(face, false);
  m_manager->RecordPlateWidthThicknessFace(face + 1, false);
  EXPECT_EQ(m_manager->TestGetPlateWidthThicknessFaces(),
            (std::map<int, bool>{{face, true}, {face + 1, false}}));
}

// A virtual vertex whose point is a member of a found class follows the class: relaxing the
// class's record relaxes the vertex's, applying it again applies the vertex's.
TEST_F(VirtualVerticesTest, AVirtualVertexInAFoundClassFollowsTheClassState) {
  VirtualVertex* vertex = CornerVertex();
  ASSERT_NE(vertex, nullptr);
  Reference* point = vertex->GetPointReference();
  ASSERT_NE(point, nullptr);
  const int32_t corner = fx::Vertices(m_body).front();
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {point, Ref(corner)});
  ASSERT_NE(cls, nullptr);
  FoundData* own = FoundData::Create(m_session, ZEM::FoundDataTypeVirtualVertex,
                                     ZEM::FoundDataStateApply, vertex, 0, true);
  FoundData* record = FoundData::Create(m_session, ZEM::FoundDataTypeEquivalenceClass,
                                        ZEM::FoundDataStateApply, cls, 0, true);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(vertex->GetFoundData(), own);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  record->SetState(ZEM::FoundDataStateRelax, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(own->GetState(), ZEM::FoundDataStateRelax);
  record->SetState(ZEM::FoundDataStateApply, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(own->GetState(), ZEM::FoundDataStateApply);
}

}  // namespace
}  // namespace modeltest
