// A session test over one real body held by a part, checked valid and of its volume on entry
// and again on leaving.
#pragma once

#include <gtest/gtest.h>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "model/base/Part.h"

namespace modeltest {

class HeldBodyTest : public ReferenceSessionTest {
 protected:
  void TearDown() override {
    if (m_body != 0) {
      EXPECT_TRUE(kwmtest::Valid(m_body));
      EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-6 * m_volume);
      m_lx.EntityDelete(m_body);
    }
    ReferenceSessionTest::TearDown();
  }
  void Hold(int32_t body, double volume) {
    m_body = body;
    m_volume = volume;
    ASSERT_NE(body, 0);
    Part::Create(m_session, {ZEMBody(body)});
    ASSERT_TRUE(kwmtest::Valid(body));
    ASSERT_NEAR(kwmtest::Volume(body), volume, 1e-6 * volume);
  }
  Reference* Ref(int32_t entity) { return Reference::TestCreate(m_session, entity, nullptr); }

  int32_t m_body = 0;
  double m_volume = 0.0;
};

}  // namespace modeltest
