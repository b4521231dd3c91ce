// Late rules and the selection against the solver, through the front's tables alone: a rule made
// late stays out of a configure until the host asks for the late rules, and is then decided like
// any other; after an update that changed the model the snap query lists what the solver knows.
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <algorithm>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Raw;
using fronttest::Values;

constexpr ZEM::ResultType kOk = ZEM::ResultTypeSuccess;

class LateRulesThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_body = fx::Block(100, 60, 40);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    m_left = kwmtest::FaceNear(m_body, 0, 30, 20);
    ASSERT_TRUE(m_top != 0 && m_left != 0);
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-9 * m_volume);
    KernelFront::TearDown();
  }
  ZEM::SessionHandle* H() { return session->GetHandle(); }
  // The top dragged up by 5 once the session is configured, with a late do-not-move rule on the
  // top made after the configure when asked; the model's answer.
  ZEM::UpdateStatus DragTop(bool lateRule, bool processLateRules, ZEM::ResultType& processed) {
    const double point[3] = {50, 30, 40}, up[3] = {0, 0, 1}, to[3] = {50, 30, 45};
    ZEM::ResultType result = kOk;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    const int reference = session->CreateReference(m_top, 0, result);
    session->AddSelectedReference(reference, result);
    session->OperationSetDragLinear(point, up, point, result);
    EXPECT_TRUE(session->OperationConfigure(result)) << result;
    if (lateRule) {
      EXPECT_NE(Raw<slots::CreateLateRuleOnReference>()(H(), ZEM::RuleTypeDoNotMove, reference,
                                                        nullptr, &result),
                0);
      EXPECT_EQ(result, kOk);
    }
    processed = kOk;
    if (processLateRules) {
      EXPECT_TRUE(session->OperationProcessRules(processed));
    }
    session->OperationStart(result);
    EXPECT_EQ(result, kOk);
    session->OperationStepDragLinear(to, result);
    EXPECT_EQ(result, kOk);
    return session->OperationUpdate(result);
  }

  int m_body = 0, m_top = 0, m_left = 0;
  double m_volume = 100.0 * 60 * 40;
};

// A late do-not-move rule on the dragged top, made once configured: left out of the solve, the top
// moves; taken in through the late rules, the solver finds that it would stop the drag and drops
// it (a rule, not a dimension), so the top moves all the same and the model is not over-defined.
TEST_F(LateRulesThroughFront, ALateRuleThatWouldStopTheDragIsDroppedOnceTheLateRulesAreProcessed) {
  ZEM::ResultType result = kOk, processed = kOk;
  for (const bool processLateRules : {false, true}) {
    SCOPED_TRACE(processLateRules);
    EXPECT_EQ(DragTop(true, processLateRules, processed), ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(processed, kOk);
    EXPECT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 45, 1e-6);
    session->OperationAbort(result);
    session->OperationClear(result);
    EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-6);
  }
}

// After an update that changed the model, the snap query lists the configured entities and the
// solver's own, the dragged top among them; a selected face brings nothing of its own.
TEST_F(LateRulesThroughFront, TheSnapEntitiesOfAChangedModelNameTheDraggedTop) {
  ZEM::ResultType processed = kOk;
  ASSERT_EQ(DragTop(false, false, processed), ZEM::UpdateStatusModelChanged);
  m_volume = 100.0 * 60 * 45;
  ZEM::Array<int> notListed, known;
  notListed.Add(-1);
  ZEM::ResultType result = kOk;
  session->OperationGetSnapEntities(notListed, known, result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(notListed.GetSize(), 0);
  const std::vector<int> solved = Values(known);
  EXPECT_NE(std::find(solved.begin(), solved.end(), m_top), solved.end());
  session->OperationEnd(result);
  EXPECT_EQ(result, kOk);
}

}  // namespace
