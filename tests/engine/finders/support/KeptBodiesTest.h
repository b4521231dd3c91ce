// A session test that deletes the bodies it was asked to keep when it ends.
#pragma once

#include <lithocore/lx.h>

#include <vector>

#include "../../model/base/ModelTestSupport.h"

namespace modeltest {

class KeptBodiesTest : public SessionTest {
 protected:
  void TearDown() override {
    for (LX_TAG_t body : m_bodies) LX_ENTITY_delete(1, &body);
    SessionTest::TearDown();
  }
  LX_TAG_t Keep(LX_TAG_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    return body;
  }

  std::vector<LX_TAG_t> m_bodies;
};

}  // namespace modeltest
