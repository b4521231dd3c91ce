// The identical-entity cache runs the relationship find from an entity while a configure of the
// class-based find is under way, so that the classes around it exist: timed once per question
// under its stage, and not at all under another find or without a configure.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include "FaceChangeSupportTest.h"
#include "ManagerTwoTest.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "fixtures/Fixtures.h"
#include "session/IdenticalEntityCache.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr int kFindClassesAndRelationsStage = 187;

class IdenticalEntitiesFindTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(100, 60, 40), 100.0 * 60 * 40);
    ASSERT_TRUE(m_session->CreateUpdateManager());
  }
  void TearDown() override {
    m_session->GetUpdateManager()->SetConfigureManager(nullptr);
    ManagerTwoTest::TearDown();
  }
  int Finds() {
    double seconds = 0;
    int calls = 0;
    Info().GetGenericTimer(kFindClassesAndRelationsStage, seconds, calls);
    return calls;
  }
  int Ask(int32_t entity) {
    m_session->GetIdenticalEntityCache().Clear();
    std::vector<int32_t> out;
    m_session->GetIdenticalEntityCache().GetIdenticalEntities(entity, out);
    return Finds();
  }
};

TEST_F(IdenticalEntitiesFindTest, TheFindRunsOnlyInAClassBasedConfigure) {
  const int32_t vertex = fx::Vertices(m_body)[0];
  GeometricFindOptions* options = m_session->GetGeometricFindOptions();
  options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  EXPECT_EQ(Ask(vertex), 0) << "no configure manager";
  m_session->GetUpdateManager()->SetConfigureManager(m_manager.get());
  EXPECT_EQ(Ask(vertex), 1);
  EXPECT_EQ(Ask(vertex), 2) << "once per question";
  options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone);
  EXPECT_EQ(Ask(vertex), 2) << "another find";
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 40, 1e-6);
}

}  // namespace
}  // namespace modeltest
