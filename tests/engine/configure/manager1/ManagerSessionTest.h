// A session test with an algorithm-1 manager over the session's operations, its handlers' two
// lists, and lookups of the found data and the pushed pairs.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "configure/manager1/ConfigureManager.h"

namespace modeltest {

class ManagerSessionTest : public ReferenceSessionTest {
 protected:
  void TearDown() override {
    m_manager.reset();
    ReferenceSessionTest::TearDown();
  }
  // A fresh manager and empty lists.
  void NewManager() {
    m_manager = std::make_unique<ConfigureManager>(m_session, nullptr,
                                                   m_session->GetOperationsManager(), nullptr);
    m_work.clear();
    m_seeds.clear();
  }
  std::vector<const ConfigureFoundData*> Data(ConfigureFoundDataType kind) {
    std::vector<const ConfigureFoundData*> out;
    for (const ConfigureFoundData& datum : m_manager->TestGetFoundDataArray().GetDataVector())
      if (datum.GetType() == kind) out.push_back(&datum);
    return out;
  }
  static bool Holds(const std::vector<RefDefPair>& pairs, int32_t entity) {
    return std::find(pairs.begin(), pairs.end(), RefDefPair(entity, nullptr)) != pairs.end();
  }
  bool Pushed(int32_t entity) const { return Holds(m_work, entity); }

  std::unique_ptr<ConfigureManager> m_manager;
  std::vector<RefDefPair> m_work, m_seeds;
};

}  // namespace modeltest
