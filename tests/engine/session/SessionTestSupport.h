// Small helpers of the session tests: an empty attribute (the filed object of a real class lives
// with the model tests' support).
#pragma once

#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <vector>

#include "../model/base/ModelTestSupport.h"

namespace modeltest {

using namespace ZEMUNIT015;

// A new empty attribute of the definition on the owner.
inline int Attach(int owner, int attdef) {
  LX_TAG_t attribute = 0;
  EXPECT_EQ(LX_ATTRIB_create_empty(owner, attdef, &attribute), 0);
  return attribute;
}

}  // namespace modeltest
