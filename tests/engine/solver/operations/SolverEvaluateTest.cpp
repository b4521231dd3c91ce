// The evaluate operation on a real block: relations driven to new values through an edit, the
// signs of relations dragged together, what each configure algorithm hands to the solver, and
// what a reset forgets.
#include <cmath>

#include "FaceChangeSupportTest.h"
#include "OperationsTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEvaluate.h"

namespace modeltest {
namespace {

// Gives relations to evaluate operations and follows their values from a drag step to the
// relation, the solver and the block. Most tests work on the fixture's own operations manager or
// on a bare SolverEvaluate, whose test hooks hand its data to a solver and reset it again. One
// test goes through the session instead, in the order set, configure, start, step, update, end and
// clear. The configure algorithm is a session option, so tests that depend on it choose it before
// they build the operation.
constexpr auto kWrongKind = ZEM::ResultTypeNoMatchingOperation;

class SolverEvaluateTest : public BlockEndsTest {
 protected:
  void TearDown() override {
    // The operations refer to relations of the session, so they go before the base class tears its
    // part down.
    m_operations.Clear();
    BlockEndsTest::TearDown();
  }
  // A relation without references that keeps the value it is given.
  Relation* Loose(ZEM::RelationType type, double value) {
    return new Relation(m_session, type, value);
  }
  Relation* Distance(int32_t a, int32_t b) {
    // The value is not passed in: the new relation takes it from the geometry, so the two ends of
    // the block give 10.
    Relation* relation =
        Relation::CreateBinary(m_session, ZEM::RelationTypeDistance, RefOf(a), RefOf(b));
    EXPECT_NE(relation, nullptr);
    return relation;
  }
  SolverEvaluate& Made(int index) {
    // The cast below is unchecked, so the index must come from a factory call that made an
    // evaluate operation. A function that returns a reference cannot hold an ASSERT, hence the
    // EXPECT.
    EXPECT_GE(index, 0);
    return *static_cast<SolverEvaluate*>(m_operations.GetOperation(index));
  }
  void UseAlgorithm(ZEM::ConfigureAlgorithm algorithm) {
    // The option stays set on the session for the rest of the test, so a test that needs both
    // algorithms calls this again.
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(algorithm);
  }

  // Separate from the manager behind the session's own edit calls, so operations added here take
  // no part in a session edit.
  OperationsManager m_operations;
};

TEST_F(SolverEvaluateTest, RelationsDraggedTogetherFollowTheirSigns) {
  Relation* a = Loose(ZEM::RelationTypeDistance, 10);
  Relation* b = Loose(ZEM::RelationTypeDistance, 10);
  Relation* c = Loose(ZEM::RelationTypeDistance, -10);
  const int index = m_operations.CreateSolverDragEqualRelationsValue(m_session, {a, b, c});
  SolverEvaluate& evaluate = Made(index);
  // One operation under each relation's creation id.
  EXPECT_EQ(m_operations.Count(), 1);
  for (Relation* relation : {a, b, c})
    EXPECT_EQ(m_operations.GetOperationByZEMTag(relation->GetTag()), &evaluate);
  // The value of c is opposite to those of a and b, and this sign keeps it so while the three are
  // dragged as one.
  EXPECT_EQ(evaluate.TestGetSigns().at(c), -1);

  struct Step {
    Relation* driven;
    double value;
    double expected[3];
  };
  // The driven value is multiplied by the driven relation's sign and then by each relation's own.
  // Driving a to 12 gives 12, 12 and -12. Driving c to 5 gives a common value of 5 * -1 = -5, so a
  // and b become -5 and c becomes -5 * -1 = 5.
  for (const Step& step : {Step{a, 12, {12, 12, -12}}, Step{c, 5, {-5, -5, 5}}}) {
    EXPECT_EQ(m_operations.StepDragRelationValue(step.driven, step.value), ZEM::ResultTypeSuccess);
    const Relation* relations[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(relations[i]->GetValue(), step.expected[i]) << i;
      // The operation keeps its own copy of the values, and it must agree with the relations after
      // every step. The map is keyed by non-const pointers, hence the cast.
      EXPECT_DOUBLE_EQ(evaluate.TestGetRelationsAndValues().at(const_cast<Relation*>(relations[i])),
                       step.expected[i]);
    }
  }
  // Starts as a failure so that the success below is known to have been written by the call.
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_DOUBLE_EQ(m_operations.GetRelationValue(c, result), 5);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(m_operations.IsRelationBeingEdited(b));
  // One operation is registered, yet all three relations it drives are counted.
  EXPECT_EQ(m_operations.GetRelationsToChange().size(), 3u);
}

TEST_F(SolverEvaluateTest, StepsOfRelationsNoOperationHoldsAreRefused) {
  Relation* held = Loose(ZEM::RelationTypeDistance, 4);
  Relation* added = Loose(ZEM::RelationTypeDistance, 7);
  Relation* stranger = Loose(ZEM::RelationTypeDistance, 9);
  const int drag = m_operations.CreateSolverDragRelation(m_session, held);
  // A second factory call for the same relation answers the registered operation.
  EXPECT_EQ(m_operations.CreateSolverDragRelation(m_session, held), drag);
  // Unlike the drag above, this operation names its relation without taking a value to drive,
  // which is why the step on it is refused below.
  const int fresh = m_operations.CreateSolverRelation(m_session, added);
  EXPECT_EQ(m_operations.Count(), 2);
  // The refusals differ: a relation no operation knows and a null one both give a plain failure,
  // while one that is known but not driven gives kWrongKind. None of the three steps may change a
  // value.
  EXPECT_EQ(m_operations.StepDragRelationValue(stranger, 1), ZEM::ResultTypeFailure);
  // The new relation's evaluation holds no value for it.
  EXPECT_EQ(m_operations.StepDragRelationValue(added, 1), kWrongKind);
  EXPECT_EQ(m_operations.StepDragRelationValue(nullptr, 1), ZEM::ResultTypeFailure);
  EXPECT_DOUBLE_EQ(added->GetValue(), 7);
  EXPECT_DOUBLE_EQ(held->GetValue(), 4);
  // Naming a relation and editing it are separate: GetRelation answers it, but it does not count
  // as being edited.
  EXPECT_FALSE(Made(fresh).IsEditingRelation(added));
  EXPECT_EQ(Made(fresh).GetRelation(), added);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // For an unknown relation the value is 0, which could also be a real distance, so a caller has
  // to look at the result.
  EXPECT_DOUBLE_EQ(m_operations.GetRelationValue(stranger, result), 0);
  EXPECT_EQ(result, static_cast<ZEM::ResultType>(1));
  EXPECT_EQ(m_operations.GetRelationsAdded().size(), 2u);
  // An empty list makes no operation: the index is -1, which Made would report, and the count
  // stays at 2.
  EXPECT_EQ(m_operations.CreateSolverDragEqualRelationsValue(m_session, {}), -1);
  EXPECT_EQ(m_operations.Count(), 2);
}

TEST_F(SolverEvaluateTest, OnlyAnOffsetOfTheCurrentAlignmentTurnsPositiveAtTheEnd) {
  for (ZEM::AlignmentType alignment : {ZEM::AlignmentTypeCurrent, ZEM::AlignmentTypeAligned}) {
    SCOPED_TRACE(alignment);
    // Both passes start from -3. Finishing turns it into 3 for the current alignment and leaves -3
    // for the aligned one, where the sign has to survive.
    Relation* offset = Loose(ZEM::RelationTypeOffset, -3);
    offset->SetAlignment(alignment);
    SolverEvaluate evaluate(m_session, offset, offset->GetValue());
    evaluate.FinishOperation();
    EXPECT_DOUBLE_EQ(offset->GetValue(), alignment == ZEM::AlignmentTypeCurrent ? 3 : -3);
  }
}

// The second algorithm's configure manager is not built: its hand-over is tested on a solver.
TEST_F(SolverEvaluateTest, ADistanceDrivenThroughAnEditMovesTheBlocksEnd) {
  {
    UseAlgorithm(ZEM::ConfigureAlgorithm1);
    // The section across the width is 20 by 30, so the volume of 6000 gives a width of 10.
    const double width = std::fabs(kwmtest::Volume(m_body)) / (20.0 * 30.0);
    Relation* distance = Distance(m_left, m_right);
    ASSERT_NEAR(distance->GetValue(), width, 1e-9);
    // From here on each call relies on the one before: the relation is set, the operation
    // configured and then started, and only then can values be stepped. The asserts end the test
    // at the first call that fails.
    ASSERT_EQ(m_session->OperationSetDragRelationValue(distance), ZEM::ResultTypeSuccess);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
    ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
    // The values are absolute, not increments: 14 and then back to 12, for volumes of 8400 and
    // 7200. The second step also shows that an edit can shrink the block again.
    for (double value : {width + 4, width + 2}) {
      ASSERT_EQ(m_session->OperationStepDragRelationValue(distance, value), ZEM::ResultTypeSuccess);
      // The step only hands over the value; it is the update that reports the changed model, so
      // each step needs its own.
      EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
      EXPECT_EQ(result, ZEM::ResultTypeSuccess);
      EXPECT_TRUE(kwmtest::Valid(m_body));
      EXPECT_NEAR(kwmtest::Volume(m_body), value * 20.0 * 30.0, 1e-6);
    }
    EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
    // The relation keeps the last value stepped, 12, after the operation has been cleared.
    EXPECT_NEAR(distance->GetValue(), width + 2, 1e-9);
    // Both end faces keep their tags.
    EXPECT_TRUE(m_lx.EntityIsFace(m_left));
    EXPECT_TRUE(m_lx.EntityIsFace(m_right));
  }
}

TEST_F(SolverEvaluateTest, TheSecondAlgorithmSharesOneValueAmongSeveralRelations) {
  UseAlgorithm(ZEM::ConfigureAlgorithm2);
  Relation* a = Loose(ZEM::RelationTypeDistance, 10);
  Relation* b = Loose(ZEM::RelationTypeDistance, 10);
  struct Case {
    std::vector<Relation*> relations;
    bool shared;
  };
  // A single relation needs no shared value, so it gets neither node nor entry in the solver's
  // map. Two relations get one node between them and one map entry each.
  for (const Case& c : {Case{{a}, false}, Case{{a, b}, true}}) {
    SCOPED_TRACE(c.relations.size());
    // Locals are destroyed in reverse order, so the solver declared first outlives the operation
    // that was handed to it.
    Solver solver(m_session, nullptr, false, 510301);
    SolverEvaluate evaluate(m_session, c.relations);
    evaluate.TestAddSolverData(&solver, false);
    for (Relation* relation : c.relations) {
      bool hasValue = false;
      double value = 0;
      // Each relation reaches the solver as evaluated with its own current value, whether or not a
      // value is shared.
      EXPECT_TRUE(solver.RelationIsEvaluated(relation, &hasValue, &value));
      EXPECT_TRUE(hasValue);
      EXPECT_DOUBLE_EQ(value, relation->GetValue());
    }
    EqualDistanceNode* node = evaluate.TestGetEqualDistanceNode();
    EXPECT_EQ(node != nullptr, c.shared);
    EXPECT_EQ(evaluate.TestGetEqualDistanceValue() != nullptr, c.shared);
    EXPECT_EQ(solver.GetRelationToEDVMap().size(), c.shared ? 2u : 0u);
    // A single relation has no pair to forget, so the reset is only of interest for the shared
    // case.
    if (!c.shared) continue;
    // A reset forgets the pair, and the next configure makes a new one.
    evaluate.TestResetConfigure();
    EXPECT_EQ(evaluate.TestGetEqualDistanceNode(), nullptr);
    evaluate.TestAddSolverData(&solver, false);
    EXPECT_NE(evaluate.TestGetEqualDistanceNode(), nullptr);
    EXPECT_NE(evaluate.TestGetEqualDistanceNode(), node);
    std::vector<std::vector<RefDefPair>> groups;
    // The relations here bind no references, and no groups are answered under the second algorithm
    // either.
    EXPECT_FALSE(evaluate.GetRelationReferenceGroups(groups));
  }
  // The first algorithm never answers reference groups.
  UseAlgorithm(ZEM::ConfigureAlgorithm1);
  SolverEvaluate evaluate(m_session, std::vector<Relation*>{a, b});
  // Starts with one empty group, so the empty list expected below proves that the call clears its
  // output even when it answers false.
  std::vector<std::vector<RefDefPair>> groups{{}};
  EXPECT_FALSE(evaluate.GetRelationReferenceGroups(groups));
  EXPECT_TRUE(groups.empty());
}

TEST_F(SolverEvaluateTest, AResetForgetsTheRigidGroupOfTheSolverItCameFrom) {
  // The rigid group asserted below depends on adaptive lift, so the mode is switched on and the
  // top selected before the operation is built, and the operation is then allowed to use it.
  ASSERT_EQ(m_session->SetAdaptiveLiftMode(true), ZEM::ResultTypeSuccess);
  SelectTop();
  Relation* distance = Distance(m_left, m_right);
  SolverEvaluate evaluate(m_session, distance, distance->GetValue());
  evaluate.SetAdaptiveLiftAllowed(true);
  {
    // The solver lives only in this inner scope while the operation goes on. The reset therefore
    // has to come before the closing brace, as the operation would otherwise keep a pointer to a
    // group that has been destroyed.
    Solver solver(m_session, nullptr, false, 510301);
    evaluate.TestAddSolverData(&solver, false);
    ASSERT_NE(evaluate.GetRigidGroup(), nullptr);
    EXPECT_TRUE(evaluate.CanConfigure());
    evaluate.TestResetConfigure();
  }
  // The solver and its groups are gone: nothing may reach them.
  EXPECT_EQ(evaluate.GetRigidGroup(), nullptr);
  EXPECT_FALSE(evaluate.CanConfigure());
  std::set<RefDefPair, RefDefPairLessThan> pairs;
  evaluate.GetRDPsWithOperationRigidity(pairs);
  EXPECT_TRUE(pairs.empty());
  ZEM::SolveStatus status{};
  // Without a group there is no status to compute, so the answer is false.
  EXPECT_FALSE(evaluate.ComputeSolveStatus(status));
}


// An entity is in an offset relation being changed when the relation binds its own reference, or
// the head reference of a class the entity belongs to.
TEST_F(SolverEvaluateTest, AnOffsetBeingChangedReachesTheEntitiesOfItsClasses) {
  EquivalenceClass* leftClass = EquivalenceClass::Create(m_session, {RefOf(m_left)});
  EquivalenceClass* rightClass = EquivalenceClass::Create(m_session, {RefOf(m_right)});
  ASSERT_NE(leftClass, nullptr);
  ASSERT_NE(rightClass, nullptr);
  // The head reference stands for the whole class: a relation bound to it does not name the face
  // itself, which is then found only through its class.
  Reference* leftHead = leftClass->GetOrMakeHeadReference(true);
  Reference* rightHead = rightClass->GetOrMakeHeadReference(true);
  ASSERT_NE(leftHead, nullptr);
  ASSERT_NE(rightHead, nullptr);
  // The flags left and right say whether each end is expected to be reached. In the third row the
  // right end's class is not bound, so only the left is reached. The fourth row binds the same
  // references as the second but is a distance, so it reaches neither.
  const struct {
    const char* name;
    ZEM::RelationType type;
    Reference* first;
    Reference* second;
    bool left, right;
  } rows[] = {
      {"an offset of the faces", ZEM::RelationTypeOffset, RefOf(m_left), RefOf(m_right), true, true},
      {"an offset of their classes", ZEM::RelationTypeOffset, leftHead, rightHead, true, true},
      {"an offset of a class and a face", ZEM::RelationTypeOffset, leftHead, RefOf(m_top), true,
       false},
      {"a distance of their classes", ZEM::RelationTypeDistance, leftHead, rightHead, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Asked again at the start of each row, this also shows that clearing the manager forgot the
    // relation of the row before.
    EXPECT_FALSE(m_operations.IsEntityInOffsetRelationBeingChanged(m_left)) << "nothing changes";
    Relation* relation = Relation::CreateBinary(m_session, row.type, row.first, row.second);
    ASSERT_NE(relation, nullptr);
    ASSERT_GE(m_operations.CreateSolverDragRelation(m_session, relation), 0);
    EXPECT_EQ(m_operations.IsEntityInOffsetRelationBeingChanged(m_left), row.left);
    EXPECT_EQ(m_operations.IsEntityInOffsetRelationBeingChanged(m_right), row.right);
    EXPECT_FALSE(m_operations.IsEntityInOffsetRelationBeingChanged(m_bottom));
    EXPECT_FALSE(m_operations.IsEntityInOffsetRelationBeingChanged(0)) << "a dead tag";
    // The operation still refers to the relation, so the manager is cleared before the relation is
    // destroyed.
    m_operations.Clear();
    relation->Destroy();
  }
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// An entity is evaluated through the references of a relation an evaluate operation drives;
// a face the relation does not name, or a manager without an evaluate operation, evaluates none.
TEST_F(SolverEvaluateTest, TheFacesOfAnEvaluatedRelationAreEvaluated) {
  EXPECT_FALSE(m_operations.IsEntityEvaluated(m_top)) << "no operation";
  Relation* height = Distance(m_top, m_bottom);
  // Made without a value to drive, yet this is enough: being evaluated depends on the references
  // the relation binds, here the top and the bottom.
  ASSERT_GE(m_operations.CreateSolverRelation(m_session, height), 0);
  EXPECT_TRUE(m_operations.IsEntityEvaluated(m_top));
  EXPECT_TRUE(m_operations.IsEntityEvaluated(m_bottom));
  EXPECT_FALSE(m_operations.IsEntityEvaluated(m_left));
  EXPECT_FALSE(m_operations.IsEntityEvaluated(0));
}

}  // namespace
}  // namespace modeltest
