// Pairs of the six faces of a real block, for the tests of the relationship-finding support.
#pragma once

#include <lithocore/lx.h>

#include <vector>

#include "../../model/base/ModelTestSupport.h"

namespace modeltest {

class BlockPairsTest : public SessionTest {
 public:
  void SetUp() override {
    SessionTest::SetUp();
    m_block = zem::fixtures::Block(100, 60, 40);
    for (int32_t face : zem::fixtures::Faces(m_block)) m_pairs.push_back({face, nullptr});
    ASSERT_EQ(m_pairs.size(), 6u);
  }
  void TearDown() override {
    LX_ENTITY_delete(1, &m_block);
    SessionTest::TearDown();
  }

  int32_t m_block = 0;
  std::vector<RefDefPair> m_pairs;
};

}  // namespace modeltest
