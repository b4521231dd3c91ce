// The data expansion of algorithm 2 and the solver's callbacks on a block and the labelled bent
// plate: calls with nothing new to expand, requests that find nothing to do, and bad input.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include <cmath>
#include <memory>
#include <vector>

#include "HeldBodyTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleArray.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/structure/ContourFlange.h"
#include "solver/constructions/Plate2.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// A flange the test owns: only its identity is read.
class OwnFlange : public ContourFlange {
 public:
  using ContourFlange::ContourFlange;
  RollableEntity* RollbackCreateState() override { return nullptr; }
  void RollbackRestoreState(RollableEntity*) override {}
  void CopyToState(RollableEntity*) override {}
  void RestoreState(RollableEntity*) override {}
};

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

class ConfigureManager2ExpansionTest : public HeldBodyTest {
 protected:
  void TearDown() override {
    m_manager.reset();
    m_update.reset();
    HeldBodyTest::TearDown();
  }
  void Start(int32_t body, double volume) {
    Hold(body, volume);
    MakeManager();
  }
  void MakeManager() {
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
    m_update = std::make_unique<UpdateManager>(m_session);
    m_update->CreateSolver();
    m_manager = std::make_unique<ConfigureManager2>(m_session, m_update.get(),
                                                    m_session->GetOperationsManager(), nullptr);
    ASSERT_EQ(m_manager->GetSolver(), m_update->GetSolver());
  }
  InfoCollector& Info() { return m_session->GetInfoCollector(); }

  std::unique_ptr<UpdateManager> m_update;
  std::unique_ptr<ConfigureManager2> m_manager;
};

TEST_F(ConfigureManager2ExpansionTest, NoNewSeedCountsOnlyTheCallAndItsNestedTwin) {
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

TEST_F(ConfigureManager2ExpansionTest, SheetMetalRequestsWithNothingToDoAnswerTrue) {
  kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Start(plate.body, kwmtest::BentPlateVolume());
  // No wrap cut at the joint: nothing to process.
  EXPECT_TRUE(m_manager->AddSupportsFromPlateConnector(nullptr, plate.joint));
  EXPECT_EQ(m_manager->GetFoundDataCount(), 0);

  // Contour-flange construction of a plate: none recorded, or only another flange's.
  OwnFlange flange(m_session), other(m_session);
  std::unique_ptr<Plate2> plate2(Plate2::CreatePlate2(plate.flat, m_manager->GetSolver()));
  EXPECT_TRUE(m_manager->AddSupportsFromCFConstructionGeometry(plate2.get(), &flange));
  m_manager->GetContourFlangePlatePositions()[plate.flat] = {{&other, {0, 0}}, {&other, {1, 0}}};
  EXPECT_FALSE(m_manager->AddSupportsFromCFConstructionGeometry(plate2.get(), &flange));
  EXPECT_FALSE(m_manager->AddSupportsFromCFConstructionGeometry(plate2.get(), nullptr));

  // Requests about nothing.
  EXPECT_FALSE(m_manager->AddSupportsFromConnector(nullptr));
  EXPECT_FALSE(m_manager->AddSupportsFromInstance(nullptr));
  EXPECT_FALSE(m_manager->AddSupportsFromPlateDirectionGeometry(nullptr));
  EXPECT_FALSE(m_manager->AddSupportsFromFacePatternPosition(nullptr, 0));
  EXPECT_EQ(m_manager->GetFoundDataCount(), 0);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
}

// The block's edge along y at x = z = 0 lies between the faces x = 0 and z = 0. Of two slabs in
// the block's part whose faces hold that edge, turned +45 and -45 degrees, the one at right
// angles to (1, 0, -1) mirrors the two faces into each other; the other does not.
TEST_F(ConfigureManager2ExpansionTest, FacesMirroredAcrossASymmetryPlaneThroughASeedEdgeBecomeSeeds) {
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

// A rule whose data the solver holds already goes into the rule array only: neither the solver
// nor the behaviour graph is given it again. A second equal rule is refused.
TEST_F(ConfigureManager2ExpansionTest, ARuleTheSolverHoldsIsOnlyRecorded) {
  Start(fx::Block(10, 20, 30), 10.0 * 20 * 30);
  const int32_t bottom = kwmtest::FaceNear(m_body, 5, 10, 0, LX_CLASS_plane);
  ASSERT_NE(bottom, 0);
  ConfigureRule rule(RefDefPair(bottom, nullptr), ZEM::RuleTypeDoNotMove, Vec(), 0,
                     RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  Solver* solver = m_manager->GetSolver();
  ASSERT_NE(solver->AddOrUpdateRule(rule.GetRuleData(), 0.0, Solver::RuleUpdateBehaviourNone),
            nullptr);
  const size_t held = solver->TestGetSolverRules().size();
  EXPECT_TRUE(m_manager->AddRule(rule));
  EXPECT_FALSE(m_manager->AddRule(rule));
  EXPECT_EQ(m_manager->GetRules().GetRuleVector().size(), 1u);
  EXPECT_EQ(solver->TestGetSolverRules().size(), held);
}

}  // namespace
}  // namespace modeltest
