// The short drags through the front: a start, steps that each update the model at once, an end.
// A block 100 x 60 x 40 whose top is dragged up, along a line, within a plane, by a transform
// and by the value of a distance; the refusals of starts, steps and ends out of turn.
#include <lithocore/lx_testing.h>
#include <zem/Slots.h>

#include <functional>
#include <string>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
using fronttest::Ints;
using fronttest::PartitionText;
using fronttest::Raw;
using ZEM::ResultType;
namespace slots = ZEM::slots;

const double kPoint[3] = {50, 30, 40};
const double kUp[3] = {0, 0, 1};
const double kAcross[3] = {1, 0, 0};
constexpr ResultType kNoOperation = static_cast<ResultType>(7);
constexpr ResultType kNothingSelected = static_cast<ResultType>(15);

class ShortDragsThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_block = fx::Block(100, 60, 40);
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    m_bottom = kwmtest::FaceNear(m_block, 50, 30, 0);
    ASSERT_NE(m_top, 0);
    ResultType result = ZEM::ResultTypeFailure;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    ASSERT_EQ(result, 0);
  }
  void SelectTop() {
    ResultType result = ZEM::ResultTypeFailure;
    m_reference = session->CreateReference(m_top, 0, result);
    ASSERT_EQ(result, 0);
    session->AddSelectedReference(m_reference, result);
    ASSERT_EQ(result, 0);
  }
  // Valid, of the volume of the block of height z, the top's tag on the plane at z.
  void ExpectTopAt(double z) {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    const double volume = 100.0 * 60 * z;
    EXPECT_NEAR(kwmtest::Volume(m_block), volume, 1e-9 * volume);
    EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, z), m_top);
  }
  std::string Text() const { return PartitionText(m_block); }

  int m_block = 0, m_top = 0, m_bottom = 0, m_reference = 0;
};

// A linear drag: each step moves the top at once, the end keeps the body and clears the drag.
TEST_F(ShortDragsThroughFront, ALinearDragMovesTheTopAtEachStep) {
  SelectTop();
  ResultType result = ZEM::ResultTypeFailure;
  session->DragLinearStart(kPoint, kUp, kPoint, result);
  ASSERT_EQ(result, 0);
  for (double z : {50.0, 45.0}) {
    const double to[3] = {50, 30, z};
    EXPECT_EQ(session->DragLinearStep(to, result), ZEM::UpdateStatusModelChanged);
    ASSERT_EQ(result, 0);
    ExpectTopAt(z);
  }
  session->DragLinearEnd(result);
  EXPECT_EQ(result, 0);
  ExpectTopAt(45);
  session->DragLinearEnd(result);
  EXPECT_EQ(result, kNoOperation);
}

// A planar drag in the plane x = 50 takes the top up by the step's height; the planar step's
// slot and the linear step's run the same code.
TEST_F(ShortDragsThroughFront, APlanarDragStepsThroughEitherStepSlot) {
  SelectTop();
  ResultType result = ZEM::ResultTypeFailure;
  session->DragPlanarStart(kPoint, kAcross, kPoint, result);
  ASSERT_EQ(result, 0);
  const double first[3] = {50, 30, 48};
  EXPECT_EQ(session->DragPlanarStep(first, result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  ExpectTopAt(48);
  const double second[3] = {50, 30, 52};
  EXPECT_EQ(session->DragLinearStep(second, result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  ExpectTopAt(52);
  session->DragPlanarEnd(result);
  EXPECT_EQ(result, 0);
}

// A drag by transform lifts the top by the transform's translation.
TEST_F(ShortDragsThroughFront, ADragByTransformLiftsTheTop) {
  SelectTop();
  ResultType result = ZEM::ResultTypeFailure;
  session->DragByTransformBegin_D29(result);
  ASSERT_EQ(result, 0);
  const double lift[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 6}, {0, 0, 0, 1}};
  EXPECT_EQ(session->DragByTransformStep(lift, result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  ExpectTopAt(46);
  session->DragByTransformEnd(result);
  EXPECT_EQ(result, 0);
}

// A distance between the top and the bottom dragged to 55: the relation holds the value.
TEST_F(ShortDragsThroughFront, ARelationValueDragKeepsTheValueInTheRelation) {
  ResultType result = ZEM::ResultTypeFailure;
  const int top = session->CreateReference(m_top, 0, result);
  const int bottom = session->CreateReference(m_bottom, 0, result);
  const int relation = Raw<slots::CreateRelation>()(session->GetHandle(), ZEM::RelationTypeDistance,
                                                    Ints({bottom, top}), &result);
  ASSERT_EQ(result, 0);
  session->DragRelationValueStart(relation, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(session->DragRelationValue(55, result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 55, 1e-9 * 330000);
  EXPECT_NEAR(Raw<slots::RelationGetValue>()(session->GetHandle(), relation, &result), 55, 1e-9);
  session->DragRelationValueEnd(result);
  EXPECT_EQ(result, 0);
}

// Calls out of turn: each answers its code, and the model and a running drag stay as they were.
TEST_F(ShortDragsThroughFront, CallsOutOfTurnAreRefusedAndChangeNothing) {
  const std::string before = Text();
  const double to[3] = {50, 30, 50};
  const double lift[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 6}, {0, 0, 0, 1}};
  ResultType result = ZEM::ResultTypeSuccess;
  // Nothing running: every step writes 7 and returns 0, every end answers 7.
  const std::vector<std::function<ZEM::UpdateStatus(ResultType&)>> steps = {
      [&](ResultType& r) { return session->DragLinearStep(to, r); },
      [&](ResultType& r) { return session->DragPlanarStep(to, r); },
      [&](ResultType& r) { return session->DragByTransformStep(lift, r); },
      [&](ResultType& r) { return session->DragRelationValue(5, r); }};
  for (const auto& step : steps) {
    EXPECT_EQ(int(step(result)), 0);
    EXPECT_EQ(result, kNoOperation);
  }
  const std::vector<std::function<void(ResultType&)>> ends = {
      [&](ResultType& r) { session->DragLinearEnd(r); },
      [&](ResultType& r) { session->DragPlanarEnd(r); },
      [&](ResultType& r) { session->DragByTransformEnd(r); },
      [&](ResultType& r) { session->DragRelationValueEnd(r); }};
  for (const auto& end : ends) {
    end(result);
    EXPECT_EQ(result, kNoOperation);
  }
  // A planar start with nothing selected: 15, before and while a drag runs.
  session->DragPlanarStart(kPoint, kAcross, kPoint, result);
  EXPECT_EQ(result, kNothingSelected);
  session->DragLinearStart(kPoint, kUp, kPoint, result);
  ASSERT_EQ(result, 0);
  session->DragPlanarStart(kPoint, kAcross, kPoint, result);
  EXPECT_EQ(result, kNothingSelected);
  // While the linear drag runs: every start 6, the other kinds' ends 5.
  session->DragByTransformBegin(result);
  EXPECT_EQ(result, ZEM::ResultTypeOperationSet);
  session->DragByTransformBeginWithReference(0, result);
  EXPECT_EQ(result, ZEM::ResultTypeOperationSet);
  session->DragLinearStart(kPoint, kUp, kPoint, result);
  EXPECT_EQ(result, ZEM::ResultTypeOperationSet);
  for (size_t i = 1; i < ends.size(); ++i) {
    ends[i](result);
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
  }
  EXPECT_EQ(Text(), before);
  session->DragLinearEnd(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Text(), before);
}

// Tags of the wrong kind, dead tags and null inputs are refused before anything starts; an
// unknown reference tag starts the drag about no reference.
TEST_F(ShortDragsThroughFront, WrongInputStartsNothing) {
  SelectTop();
  ResultType result = ZEM::ResultTypeSuccess;
  session->DragRelationValueStart(m_reference, result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  session->DragRelationValueStart(424242, result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  const int bottom = session->CreateReference(m_bottom, 0, result);
  const int relation = Raw<slots::CreateRelation>()(session->GetHandle(), ZEM::RelationTypeDistance,
                                                    Ints({m_reference, bottom}), &result);
  ASSERT_EQ(result, 0);
  session->DragByTransformBeginWithReference(relation, result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  session->DragLinearStart(nullptr, kUp, kPoint, result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(int(session->DragLinearStep(nullptr, result)), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  // Nothing started: a start now answers 0.
  session->DragByTransformBeginWithReference(424242, result);
  EXPECT_EQ(result, 0);
  session->DragByTransformEnd(result);
  EXPECT_EQ(result, 0);
}

// Without a session every call answers 5 and a step returns 0.
TEST_F(ShortDragsThroughFront, WithoutASessionEveryCallAnswers5) {
  ZEM::SessionHandle dead = *session->GetHandle();
  dead.tag = 987654;
  const double to[3] = {50, 30, 50};
  ResultType result = ZEM::ResultTypeSuccess;
  Raw<slots::DragLinearStart>()(&dead, kPoint, kUp, kPoint, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(int(Raw<slots::DragLinearStep>()(&dead, to, &result)), 0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  result = ZEM::ResultTypeSuccess;
  Raw<slots::DragRelationValueEnd>()(&dead, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
}

}  // namespace
