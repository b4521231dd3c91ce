// A block held by a part, the pairs of its faces without an instance, and a second block seen
// through an instance: the references configure's records bind.
#pragma once

#include "../../model/base/ModelTestSupport.h"
#include "configure/base/ConfigureRule.h"
#include "model/objects/Instance.h"

namespace modeltest {

class InstancedFaceTest : public PartFaceReferenceTest {
 protected:
  void SetUp() override {
    PartFaceReferenceTest::SetUp();
    m_other = zem::fixtures::Block(5, 5, 5, zem::fixtures::Vec(40, 0, 0));
    m_instance = Instance::Create(m_session, ZEMBody(m_other), nullptr);
    for (int32_t face : zem::fixtures::Faces(m_body)) m_faces.push_back({face, nullptr});
    m_seen = {zem::fixtures::Faces(m_other)[0], m_instance};
  }
  void TearDown() override {
    m_lx.EntityDelete(m_other);
    PartFaceReferenceTest::TearDown();
  }

  // A one-pair rule on face i of the block.
  ConfigureRule FaceRule(int i, ZEM::RuleType type = ZEM::RuleTypeDoNotMove) const {
    return ConfigureRule(m_faces[i], type, Vec(), 0, RuleData::CSysRuleTypeNone,
                         RuleData::PatternRuleTypeNone);
  }

  int32_t m_other = 0;
  Instance* m_instance = nullptr;
  // The block's faces, no instance.
  std::vector<RefDefPair> m_faces;
  // A face of the second block through the instance.
  RefDefPair m_seen;
};

}  // namespace modeltest
