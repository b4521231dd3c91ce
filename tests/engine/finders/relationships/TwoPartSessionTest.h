// A session with two blocks in one part and a third block in another, for the finder's tests
// of bodies, parts and spaces.
#pragma once

#include "../../model/base/ModelTestSupport.h"
#include "foundation/ZEMBody.h"
#include "model/base/Part.h"

namespace modeltest {

class TwoPartSessionTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_a = ZEMBody(zem::fixtures::Block());
    m_b = ZEMBody(zem::fixtures::Block(5, 5, 5, zem::fixtures::Vec(40, 0, 0)));
    m_c = ZEMBody(zem::fixtures::Block(5, 5, 5, zem::fixtures::Vec(80, 0, 0)));
    m_partAB = Part::Create(m_session, {m_a, m_b});
    m_partC = Part::Create(m_session, {m_c});
  }
  void TearDown() override {
    for (const ZEMBody& body : {m_a, m_b, m_c}) m_lx.EntityDelete(body.GetTag());
    ReferenceSessionTest::TearDown();
  }

  ZEMBody m_a, m_b, m_c;
  Part* m_partAB = nullptr;
  Part* m_partC = nullptr;
};

}  // namespace modeltest
