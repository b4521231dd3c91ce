// A complex procedural feature and those built on it, removed and recreated by the host through
// the front: the host removes the dependants first and recreates in dependency order; features
// standing on each other are refused as a cycle without asking the host.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx_testing.h>

#include <vector>

#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

std::vector<int> s_removed;
std::vector<int> s_recreated;

ZEM::FeatureProcedureCallbackStatus Remove(int, int feature, int, int, int, int) {
  s_removed.push_back(feature);
  return ZEM::FeatureProcedureCallbackStatusSuccess;
}
ZEM::FeatureProcedureCallbackStatus Recreate(int, int feature, int, int, int) {
  s_recreated.push_back(feature);
  return ZEM::FeatureProcedureCallbackStatusSuccess;
}

class FeatureRecreateThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    s_removed.clear();
    s_recreated.clear();
    m_block = zem::fixtures::Block(10, 20, 30);
    m_faces = zem::fixtures::Faces(m_block);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->SetComplexProceduralFeatureCallbacks(&Remove, &Recreate, nullptr, nullptr, result);
    ASSERT_EQ(result, 0);
  }
  // A complex feature owning one face of the block and standing on others.
  int Complex(int identifier, int owned, const std::vector<int>& unders) {
    std::vector<int> underTags;
    for (int i : unders) underTags.push_back(m_faces[i]);
    KWM_TOPOL_make_feat_o_s options{4, 0, static_cast<int>(underTags.size()),
                                    underTags.empty() ? nullptr : underTags.data(),
                                    nullptr, 0, KWM_feat_complex_c, 0, nullptr, nullptr};
    const int topol = m_faces[owned];
    const int label = owned + 1;
    int feature = 0;
    EXPECT_EQ(KWM_TOPOL_make_feat(1, &topol, &label, 1, identifier, &options, &feature), 0);
    return feature;
  }
  int m_block = 0;
  std::vector<int> m_faces;
};

TEST_F(FeatureRecreateThroughFront, DependantsGoFirstAndComeBackLast) {
  const int base = Complex(1, 0, {});
  const int onTop = Complex(2, 1, {0});
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  session->EditFeatureRecreate(base, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(s_removed, (std::vector<int>{onTop, base}));
  EXPECT_EQ(s_recreated, (std::vector<int>{base, onTop}));
  EXPECT_EQ(LXT_validate(m_block, nullptr), 0) << "the host changed nothing";
}

TEST_F(FeatureRecreateThroughFront, FeaturesStandingOnEachOtherAreACycle) {
  const int a = Complex(1, 0, {1});
  Complex(2, 1, {0});
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->EditFeatureRecreate(a, result);
  EXPECT_EQ(result, ZEM::ResultTypeFeatureDependencyCycle);
  EXPECT_TRUE(s_removed.empty());
  EXPECT_TRUE(s_recreated.empty());
}

}  // namespace
