// A dimension system over the real solver library for each test, and the library's own view
// of its model.
#pragma once

#include <gtest/gtest.h>
#include <tesk/tesk_testing.h>

#include <memory>
#include <sstream>
#include <string>

#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSys3D.h"
#include "solver/dimsys/Node.h"

namespace dimsystest {

using namespace ZEMUNIT015;

class DimSysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_liveBefore = DimSys::TestGetLiveNodeCount();
    m_dimSys.reset(DimSys::CreateDimSys3D(510301, nullptr));
    ASSERT_NE(m_dimSys, nullptr);
  }
  void TearDown() override {
    m_dimSys.reset();
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), m_liveBefore) << "nodes outlived their system";
  }
  DimSys3D* Sys() { return static_cast<DimSys3D*>(m_dimSys.get()); }
  std::string Dump() { return TESK150101::TESK_testing::dump(*Sys()->TestGetManager()); }
  std::string Refusals() { return TESK150101::TESK_testing::refusals(*Sys()->TestGetManager()); }
  // The dump's lines that start with the prefix ("g" for geometry nodes).
  int DumpLines(const std::string& prefix) {
    std::istringstream in(Dump());
    int count = 0;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) ++count;
    return count;
  }

  std::unique_ptr<DimSys> m_dimSys;
  int64_t m_liveBefore = 0;
};

}  // namespace dimsystest
