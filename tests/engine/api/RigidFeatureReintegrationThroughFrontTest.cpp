// A rigid feature recreated through the front: the host's callback gives the tool body of the
// feature's new shape. A callback that fails, gives no tool body or one the feature cannot be
// put back from answers its code, and leaves the block as it was and nothing of the call behind.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx_state.h>
#include <lithocore/lx_testing.h>

#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"

namespace {

namespace fx = zem::fixtures;
using ZEM::ResultType;

struct Call {
  int session = 0, feature = 0, body = 0, identifier = 0, partition = 0, object = 0;
};
std::vector<Call> s_calls;
int s_toolBody = 0;
bool s_useGivenPartition = false;
int s_postApplied = 0;

ZEM::FeatureProcedureCallbackStatus NoToolBody(int session, int feature, int body, int identifier,
                                               int partition, int information) {
  s_calls.push_back({session, feature, body, identifier, partition, information});
  return ZEM::FeatureProcedureCallbackStatusSuccess;
}

void MakeToolBody(int session, int feature, int partition, int& body, int& mapping,
                  ResultType& result) {
  s_calls.push_back({session, feature, 0, 0, partition, mapping});
  ZEMUNIT015::LXUtils lx;
  const int current = lx.GetCurrentPartition();
  if (s_useGivenPartition) LX_PARTITION_set_current(partition);
  body = s_toolBody = fx::Block(10, 10, 10, fx::Vec(200, 0, 0));
  LX_PARTITION_set_current(current);
  result = ZEM::ResultTypeSuccess;
}

// The host's tool body: a copy of the target block, feature included, in the partition given.
int s_target = 0;
ZEM::Version s_version{};
void CopyTarget(int session, int feature, int partition, int& body, int& mapping,
                ResultType& result) {
  s_calls.push_back({session, feature, 0, 0, partition, mapping});
  ZEMUNIT015::LXUtils lx;
  const int current = lx.GetCurrentPartition();
  LX_PARTITION_set_current(partition);
  body = s_toolBody = ZEMUNIT015::ZEMBody(s_target).Copy(s_version).GetTag();
  LX_PARTITION_set_current(current);
  result = ZEM::ResultTypeSuccess;
}

void PostApply(int, int, int, const double[4][4], bool, ResultType&) { ++s_postApplied; }

class RigidFeatureReintegrationThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    s_calls.clear();
    s_toolBody = 0;
    s_useGivenPartition = false;
    s_postApplied = 0;
    m_block = fx::Block(100, 60, 40);
    const int top = kwmtest::FaceNear(m_block, 50, 30, 40);
    KWM_TOPOL_make_feat_o_s options{4, 0, 0, nullptr, nullptr, 0, KWM_feat_rigid_c, 0,
                                    nullptr, nullptr};
    const int label = 1;
    ASSERT_EQ(KWM_TOPOL_make_feat(1, &top, &label, 1, 7, &options, &m_feature), 0);
    ResultType result = ZEM::ResultTypeFailure;
    session->SetFeaturePostApplyCallback(&PostApply, result);
    ASSERT_EQ(result, 0);
  }
  ZEMUNIT015::Interaction* Engine() const { return KernelFront::Engine(session); }
  bool Exists(int tag) const {
    return Engine()->GetTagManager()->FindTaggedEntityFromTag(tag) != nullptr;
  }
  // The block untouched: valid and of its volume.
  void ExpectBlockAsBefore() {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-9 * 240000);
    EXPECT_EQ(s_postApplied, 0);
  }
  int m_block = 0, m_feature = 0;
};

TEST_F(RigidFeatureReintegrationThroughFront, AReplaceCallbackWithoutAToolBodyAnswers39) {
  ResultType result = ZEM::ResultTypeFailure;
  session->SetReplaceToolBodyCallback(&NoToolBody, result);
  ASSERT_EQ(result, 0);
  session->EditFeatureRecreate(m_feature, result);
  EXPECT_EQ(result, 39);
  ASSERT_EQ(s_calls.size(), 1u);
  const Call& call = s_calls.front();
  EXPECT_EQ(call.session, session->GetTag());
  EXPECT_EQ(call.feature, m_feature);
  EXPECT_EQ(call.body, m_block);
  EXPECT_EQ(call.identifier, 7);
  EXPECT_EQ(call.partition, Engine()->GetZEMPartition(false));
  EXPECT_NE(call.object, 0);
  EXPECT_FALSE(Exists(call.object)) << "the information object is destroyed";
  ExpectBlockAsBefore();
}

// A tool body outside the session's partition answers 5; one inside that the feature cannot be
// put back from answers 5 too. Either way the tool body and the mapping object are gone.
TEST_F(RigidFeatureReintegrationThroughFront, AToolBodyThatCannotServeIsRefusedAndDeleted) {
  ResultType result = ZEM::ResultTypeFailure;
  session->SetFeatureProcedureCallback(&MakeToolBody, result);
  ASSERT_EQ(result, 0);
  for (bool inSessionPartition : {false, true}) {
    SCOPED_TRACE(inSessionPartition ? "in the session's partition" : "in the host's partition");
    s_calls.clear();
    s_useGivenPartition = inSessionPartition;
    session->EditFeatureRecreate(m_feature, result);
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
    ASSERT_EQ(s_calls.size(), 1u);
    EXPECT_EQ(s_calls.front().partition, Engine()->GetZEMPartition(false));
    EXPECT_NE(s_calls.front().object, 0) << "a mapping object is handed to the host";
    EXPECT_FALSE(Exists(s_calls.front().object));
    EXPECT_FALSE(ZEMUNIT015::IsLiveEntity(ZEMUNIT015::ZEMBody::FromEntity(s_toolBody)));
    ExpectBlockAsBefore();
  }
}

// A tool body of the feature's shape as it stands: the feature goes back, the host hears it was
// applied, and the block keeps its shape.
TEST_F(RigidFeatureReintegrationThroughFront, AToolBodyOfTheSameShapeIsPutBack) {
  s_target = m_block;
  s_version = session->GetVersion();
  ResultType result = ZEM::ResultTypeFailure;
  session->SetFeatureProcedureCallback(&CopyTarget, result);
  ASSERT_EQ(result, 0);
  session->EditFeatureRecreate(m_feature, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(s_postApplied, 1);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-9 * 240000);
  EXPECT_FALSE(ZEMUNIT015::IsLiveEntity(ZEMUNIT015::ZEMBody::FromEntity(s_toolBody)));
}

}  // namespace
