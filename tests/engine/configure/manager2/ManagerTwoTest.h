// A session test over one real body with an algorithm-2 manager whose solver comes from an
// update manager, as in an operation.
#pragma once

#include <memory>

#include "HeldBodyTest.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Dir.h"
#include "model/base/Profile.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace modeltest {

class ManagerTwoTest : public HeldBodyTest {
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
  // A manager made before goes first: it unlinks itself from its update manager.
  void MakeManager() {
    m_manager.reset();
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
    m_update = std::make_unique<UpdateManager>(m_session);
    m_update->CreateSolver();
    m_manager = std::make_unique<ConfigureManager2>(m_session, m_update.get(),
                                                    m_session->GetOperationsManager(), nullptr);
    ASSERT_EQ(m_manager->GetSolver(), m_update->GetSolver());
  }
  InfoCollector& Info() { return m_session->GetInfoCollector(); }
  // The wire made a profile in the plane z = 0.
  void MakeProfile(int32_t wire) {
    ASSERT_NE(wire, 0);
    m_session->BodySeen(ZEMBody(wire));
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ASSERT_NE(Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(),
                              Dir::XAxis(), &result),
              nullptr);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }

  std::unique_ptr<UpdateManager> m_update;
  std::unique_ptr<ConfigureManager2> m_manager;
};

}  // namespace modeltest
