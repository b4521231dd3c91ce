// The second configure manager's pre-configure on a block: the early answers of its failure
// table, each leaving the result code it names and the model as it was.
#include <gtest/gtest.h>

#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Runs the pre-configure once per table row on a 100 x 60 x 40 block and compares its answer, its
// nothing flag and the result code left in the manager. The fixture builds the part, update
// manager and solver once per test, while each row gets a fresh manager over that same session.
// Rows therefore share the operations manager and the find options, and must set these again
// before each call.
double kPoint[3] = {50, 30, 40};
double kUp[3] = {0, 0, 1};

class ConfigureManager2PrePostTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = fx::Block(100, 60, 40);
    Part::Create(m_session, {ZEMBody(m_block)});
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_update->EnsureSolverCreated();
    ASSERT_NE(m_update->GetSolver(), nullptr);
  }
  // The manager goes first, since it was built with the operations manager that is cleared next.
  // The volume must still be 240000, which shows that no row changed the block, and it has to be
  // read before the body is deleted.
  void TearDown() override {
    m_manager.reset();
    m_session->GetOperationsManager()->Clear();
    EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-6);
    m_lx.EntityDelete(m_block);
    ReferenceSessionTest::TearDown();
  }
  // Each call replaces the manager, so a reference from an earlier call dangles afterwards. The
  // new one is constructed before the assignment destroys the old one.
  ConfigureManager2& Manager() {
    m_manager = std::make_unique<ConfigureManager2>(m_session, m_update,
                                                    m_session->GetOperationsManager(), nullptr);
    return *m_manager;
  }

  int32_t m_block = 0;
  UpdateManager* m_update = nullptr;
  std::unique_ptr<ConfigureManager2> m_manager;
};

TEST_F(ConfigureManager2PrePostTest, EarlyAnswersOfThePreConfigure) {
  GeometricFindOptions* find = m_session->GetGeometricFindOptions();
  ASSERT_NE(find, nullptr);
  struct Row {
    const char* what;
    ZEM::ResultType earlier;
    ZEM::ProfileSolverType profileSolver;
    ZEM::GeometricFindAlgorithm algorithm;
    bool drag;  // a linear drag of an empty selection, which cannot configure
    bool answer;
    bool nothing;
    ZEM::ResultType result;
  };
  const auto k2D = ZEM::ProfileSolverType2D;
  const auto k3D = ZEM::ProfileSolverType3D;
  // The expected codes also pin the order of the checks. The first two rows carry the empty drag
  // too, yet end with their own codes instead of ResultTypeSelectionEmpty, so those checks win
  // over the operations.
  const Row rows[] = {
      {"an earlier stage failed", ZEM::ResultTypeRequestRefused, k3D,
       ZEM::GeometricFindAlgorithmNone, true, false, false, ZEM::ResultTypeRequestRefused},
      {"2D profiles with the relation-based find", ZEM::ResultTypeSuccess, k2D,
       ZEM::GeometricFindAlgorithmRelationBased, true, false, false, ZEM::ResultTypeNotApplicable},
      {"2D profiles without a find get to the operations", ZEM::ResultTypeSuccess, k2D,
       ZEM::GeometricFindAlgorithmNone, true, false, false, ZEM::ResultTypeSelectionEmpty},
      {"2D profiles with the class-based find get to the operations", ZEM::ResultTypeSuccess, k2D,
       ZEM::GeometricFindAlgorithmEquivalenceClassBased, true, false, false,
       ZEM::ResultTypeSelectionEmpty},
      {"3D profiles take any find", ZEM::ResultTypeSuccess, k3D,
       ZEM::GeometricFindAlgorithmRelationBased, true, false, false, ZEM::ResultTypeSelectionEmpty},
      {"no operation, no seeds: nothing to configure", ZEM::ResultTypeSuccess, k3D,
       ZEM::GeometricFindAlgorithmNone, false, true, true, ZEM::ResultTypeSuccess},
  };
  for (const Row& row : rows) {
    // Without this the drag of the row before would still be set in the last row, which needs no
    // operation at all.
    m_session->GetOperationsManager()->Clear();
    if (row.drag) {
      ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kUp, kPoint), 0) << row.what;
    }
    m_session->SetProfileSolverType(row.profileSolver);
    find->SetGeometricFindAlgorithm(row.algorithm);
    ConfigureManager2& manager = Manager();
    manager.SetConfigureResult(row.earlier);
    // Starts as true so that the rows expecting false prove the call writes it.
    bool nothing = true;
    EXPECT_EQ(manager.ConfigurePreKSV(nothing), row.answer) << row.what;
    EXPECT_EQ(nothing, row.nothing) << row.what;
    EXPECT_EQ(manager.GetConfigureResult(), row.result) << row.what;
    EXPECT_FALSE(manager.TestIsScaleValueEdit()) << row.what;
    // The notch-blend labels the operations were given are taken out again.
    ModelDataCache* cache = m_session->GetModelDataCache(false);
    // With no cache there is no label manager to look for, so null passes.
    if (cache != nullptr) {
      EXPECT_EQ(cache->GetTemporaryNotchBlendLabelManager(), nullptr) << row.what;
    }
  }
}

}  // namespace
}  // namespace modeltest
