// The algorithm-1 configure of a drag of the top face of a block 100 x 60 x 40 up by 10, run to
// the solver: the level loop, the dispatcher and the hand-over of its data and rules.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

double kPoint[3] = {50, 30, 40};
double kUp[3] = {0, 0, 1};
double kTarget[3] = {50, 30, 50};

class ConfigureManagerBuildTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block(100, 60, 40);
    Part::Create(m_session, {ZEMBody(m_body)});
    ASSERT_TRUE(kwmtest::Valid(m_body));
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    ASSERT_NE(m_top, 0);
    ASSERT_TRUE(
        m_session->TestAddSelectedReference(Reference::TestCreate(m_session, m_top, nullptr)));
    m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
        ZEM::GeometricFindAlgorithmNone);
    ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kUp, kTarget), 0);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_update->CreateSolver();
    ASSERT_NE(m_update->GetSolver(), nullptr);
    m_manager = std::make_unique<ConfigureManager>(m_session, m_update,
                                                   m_session->GetOperationsManager(), nullptr);
  }
  void TearDown() override {
    m_manager.reset();
    ReferenceSessionTest::TearDown();
  }
  void ExpectBlockAsBuilt() {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 40, 1e-6);
  }

  int32_t m_body = 0;
  int32_t m_top = 0;
  UpdateManager* m_update = nullptr;
  std::unique_ptr<ConfigureManager> m_manager;
};

TEST_F(ConfigureManagerBuildTest, DragOfTheTopFaceConfiguresOnlyTheFace) {
  EXPECT_TRUE(m_manager->Configure()) << m_manager->GetConfigureResult();
  EXPECT_EQ(m_manager->GetConfigureResult(), 0);
  EXPECT_EQ(m_manager->TestGetPropLevel(), -1);
  ExpectBlockAsBuilt();
}

}  // namespace
}  // namespace modeltest
