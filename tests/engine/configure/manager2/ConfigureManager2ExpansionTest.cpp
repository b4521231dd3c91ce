// The data expansion of algorithm 2 on a block: a call with nothing new to expand, and the faces
// a seed edge adds when they mirror each other across a user symmetry plane through it.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "solver/dimsys/Geometry.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// A thin block turned by the angle about the y axis; its face that held x = 0 then holds the y
// axis.
int32_t TurnedSlab(double degrees) {
  const LX_TAG_t slab = fx::Block(1, 20, 40);
  const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
  LX_TRANSF_sf_t turn{{{c, 0, s, 0}, {0, 1, 0, 0}, {-s, 0, c, 0}, {0, 0, 0, 1}}};
  LX_TAG_t transform = 0;
  EXPECT_EQ(LX_TRANSF_create(&turn, &transform), 0);
  LX_BODY_transform_o_t options;
  EXPECT_EQ(LX_BODY_transform_2(slab, transform, 1e-8, &options, nullptr, nullptr), 0);
  LX_ENTITY_delete(1, &transform);
  return slab;
}

TEST_F(ManagerTwoTest, NoNewSeedCountsOnlyTheCallAndItsNestedTwin) {
  Start(fx::Block(10, 20, 30), 10.0 * 20 * 30);
  ASSERT_TRUE(Info().StartInfoCollectionForFunction(InfocollectorOperationConfigure));
  EXPECT_TRUE(m_manager->ExpandData({}));
  int calls = 0, nested = 0;
  Info().GetExpandDataCalls(calls, nested);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(nested, 0);

  // Inside the solver's add-supports request the twin counts too.
  const int32_t face = fx::Faces(m_body).front();
  Solver* solver = m_manager->GetSolver();
  GNode* node = solver->GetOrMakeGeometry(RefDefPair(face, nullptr), false, false);
  ASSERT_NE(node, nullptr);
  solver->TestSetCurrentAddSupportsGNode(node);
  EXPECT_TRUE(m_manager->ExpandData({}));
  solver->TestSetCurrentAddSupportsGNode(nullptr);
  Info().GetExpandDataCalls(calls, nested);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(nested, 1);
  double rigid = 0.0, rigidNested = 0.0;
  Info().GetExpandRigidTime(rigid, rigidNested);
  EXPECT_EQ(rigid, 0.0) << "no stage ran";

  EXPECT_EQ(m_manager->GetFoundDataCount(), 0);
  EXPECT_TRUE(m_manager->GetRules().GetRuleVector().empty());
  EXPECT_TRUE(m_manager->TestGetProcessedForExpandData().empty());
  EXPECT_FALSE(m_manager->CheckSeedProcessedByAddSupports(RefDefPair(face, nullptr)));
}

// The block's edge along y at x = z = 0 lies between the faces x = 0 and z = 0. Of two slabs in
// the block's part whose faces hold that edge, turned +45 and -45 degrees, the one at right
// angles to (1, 0, -1) mirrors the two faces into each other; the other does not.
TEST_F(ManagerTwoTest, FacesMirroredAcrossASymmetryPlaneThroughASeedEdgeBecomeSeeds) {
  m_body = fx::Block(10, 20, 30);
  m_volume = 10.0 * 20 * 30;
  const int32_t slabs[2] = {TurnedSlab(45), TurnedSlab(-45)};
  Part::Create(m_session, {ZEMBody(m_body), ZEMBody(slabs[0]), ZEMBody(slabs[1])});
  MakeManager();
  const int32_t left = kwmtest::FaceNear(m_body, 0, 10, 15, LX_CLASS_plane);
  const int32_t bottom = kwmtest::FaceNear(m_body, 5, 10, 0, LX_CLASS_plane);
  ASSERT_TRUE(left != 0 && bottom != 0);
  int32_t edge = 0;
  for (int32_t candidate : fx::Edges(m_body)) {
    std::vector<int32_t> faces;
    m_lx.EdgeAskFaces(candidate, faces);
    if (faces.size() == 2 && ((faces[0] == left && faces[1] == bottom) ||
                              (faces[0] == bottom && faces[1] == left)))
      edge = candidate;
  }
  ASSERT_NE(edge, 0);
  // Each slab's face through the y axis, and whether its normal lies along (1, 0, -1).
  Reference* planes[2] = {nullptr, nullptr};
  bool mirrors[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    for (int32_t face : fx::Faces(slabs[i])) {
      if (m_lx.EntityAskGeometryClass(face) != LX_CLASS_plane) continue;
      const Dir normal = m_lx.PlaneAskNormal(m_lx.EntityAskGeometry(face));
      const Vec at = m_lx.PlaneAskLocation(m_lx.EntityAskGeometry(face));
      if (std::fabs(normal.y) > 1e-9 || std::fabs(Vec::Dot(at, normal)) > 1e-9) continue;
      planes[i] = Ref(face);
      mirrors[i] = std::fabs(normal.x + normal.z) < 1e-9;
    }
    ASSERT_NE(planes[i], nullptr) << i;
  }
  ASSERT_NE(mirrors[0], mirrors[1]);
  const int mirroring = mirrors[0] ? 0 : 1;

  GeometricFindOptions* options = m_session->GetGeometricFindOptions();
  ASSERT_NE(options, nullptr);
  const auto symmetric = ZEM::GeometricFindRelationshipTypeSymmetric;
  const auto plane = ZEM::GeometricFindGeometryTypePlane;
  options->GetSymmetryPlanes() = {planes[1 - mirroring]};
  ASSERT_TRUE(options->SetFindLevel(symmetric, plane, ZEM::GeometricFindLevelOne));
  std::vector<RefDefPair> seeds;
  m_manager->AddSeedSymmetricFaces({edge, nullptr}, seeds);
  EXPECT_TRUE(seeds.empty()) << "a plane through the edge that does not mirror its faces";

  options->GetSymmetryPlanes() = {planes[1 - mirroring], planes[mirroring]};
  m_manager->AddSeedSymmetricFaces({edge, nullptr}, seeds);
  std::vector<int32_t> faces;
  m_lx.EdgeAskFaces(edge, faces);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(seeds, (std::vector<RefDefPair>{{faces[0], nullptr}, {faces[1], nullptr}}));
  // A vertex of the edge reaches the same pair through the edge.
  std::vector<int32_t> vertices;
  m_lx.EdgeAskVertices(edge, vertices);
  ASSERT_FALSE(vertices.empty());
  seeds.clear();
  m_manager->AddSeedSymmetricFaces({vertices[0], nullptr}, seeds);
  EXPECT_EQ(seeds, (std::vector<RefDefPair>{{faces[0], nullptr}, {faces[1], nullptr}}));

  // Not while the symmetric find of planes is off.
  seeds.clear();
  ASSERT_TRUE(options->SetFindLevel(symmetric, plane, ZEM::GeometricFindLevelNone));
  m_manager->AddSeedSymmetricFaces({edge, nullptr}, seeds);
  EXPECT_TRUE(seeds.empty());
  for (int32_t slab : slabs) m_lx.EntityDelete(slab);
}

}  // namespace
}  // namespace modeltest
