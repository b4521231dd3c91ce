// Relation values as variables of a real solver on the block 100 x 60 x 40: a relation's value
// node, an equation between two relations, the scale-value variable through a solve, and the
// help data a relation hands its bond.
#include <vector>

#include "FaceChangeSupportTest.h"
#include "SolverBlockTest.h"
#include "configure/base/EquationData.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/HelpData.h"
#include "solver/dimsys/LinearEquation.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/dimsys/VNode.h"

namespace {

using namespace solvertest;

// Runs each test against a live solver on the block, so the relations, bonds and value nodes are
// real ones. A test builds relations from face directions, hands them to the solver, then either
// inspects the value nodes and equations that result or solves and reads the face nodes'
// transforms. The session, block and solver are shared through the base fixture. The block has to
// be final before the solver starts on it, which is why a different width is dealt with during
// set-up.
class SolverRelationVariableTest : public SolverBlockTest {
 protected:
  void SetUp() override {
    SolverBlockTest::SetUp();
    if (m_width != 100) {
      LX_ENTITY_delete(1, &m_block);
      m_block = fx::Block(m_width, 60, 40);
    }
    StartSolverOnBlock();
  }
  void TearDown() override {
    SolverBlockTest::TearDown();
    ZEM::InterfaceManager::ClearInterfaces();
  }
  // The references follow the order of the directions, so GetReferences()[0] belongs to the first
  // face named. The relation carries its value but is not yet in the solver.
  Relation* Make(ZEM::RelationType type, const std::vector<Vec>& faces, double value) {
    std::vector<Reference*> references;
    for (const Vec& direction : faces) {
      ZEM::ResultType result = ZEM::ResultTypeSuccess;
      references.push_back(
          Reference::Create(m_session, FaceFacing(m_block, direction), nullptr, &result, nullptr));
      EXPECT_NE(references.back(), nullptr) << result;
    }
    auto* relation = new Relation(m_session, type, references);
    relation->RegisterWithInteraction();
    relation->SetValue(value);
    return relation;
  }
  // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function
  // returning void.
  Relation* Added(ZEM::RelationType type, const std::vector<Vec>& faces, double value) {
    Relation* relation = Make(type, faces, value);
    EXPECT_TRUE(m_solver->AddRelation(relation, false, nullptr, nullptr));
    return relation;
  }
  // Only looks the node up, so a face the solver has not met gives null.
  Geometry* NodeOf(const Vec& direction) {
    return m_solver->FindGeometry(RefDefPair(FaceFacing(m_block, direction), nullptr), true);
  }
  // The solved translation of the face's node (zero when it did not move).
  Vec Moved(const Vec& direction) {
    double m[4][4] = {};
    double v1 = 0.0;
    double v2 = 0.0;
    // The translation is the fourth column of the matrix; a rotation part would be ignored here.
    if (Sys()->GetTransform(NodeOf(direction), m, v1, v2) == 0) return Vec(0, 0, 0);
    return Vec(m[0][3], m[1][3], m[2][3]);
  }

  // Read in SetUp, so a derived fixture must set it in its constructor.
  double m_width = 100;
};

// The block 80 x 60 x 40, its left and bottom faces fixed, its width tied to twice its height.
class SolverRelationEquationTest : public SolverRelationVariableTest {
 protected:
  SolverRelationEquationTest() { m_width = 80; }
  void Tie() {
    // With the left and bottom faces fixed, a change of width shows entirely on the right face and
    // a change of height entirely on the top.
    ASSERT_TRUE(
        m_solver->AddRelation(Make(ZEM::RelationTypeFixed, {kLeft}, 0), false, nullptr, nullptr));
    ASSERT_TRUE(
        m_solver->AddRelation(Make(ZEM::RelationTypeFixed, {kBottom}, 0), false, nullptr, nullptr));
    m_widthRelation = Added(ZEM::RelationTypeDistance, {kRight, kLeft}, 80);
    m_heightRelation = Added(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
    // Reads as 1 x width - 2 x height + 0 = 0. The starting sizes satisfy it: 80 - 2 x 40 = 0.
    EquationDataForRelation data({{m_widthRelation, 1.0}, {m_heightRelation, -2.0}}, 0.0);
    ASSERT_NE(m_solver->AddEquation(&data), nullptr);
  }
  // The solve moved the right face by dx and the top by dz, and the body takes it.
  void ExpectBlock(double dx, double dz) {
    // The caller passes offsets that agree with the equation, so dx is twice dz. These checks read
    // the solver's nodes and need a finished solve.
    EXPECT_LT(Vec::DistanceTo(Moved(kRight), Vec(dx, 0, 0)), 1e-8);
    EXPECT_LT(Vec::DistanceTo(Moved(kTop), Vec(0, 0, dz)), 1e-8);
    EXPECT_LT(Vec::Length(Moved(kLeft)), 1e-12);
    EXPECT_LT(Vec::Length(Moved(kBottom)), 1e-12);
    EXPECT_LT(Vec::Length(Moved(kBack)), 1e-8);
    double width = 0;
    double height = 0;
    ASSERT_TRUE(m_solver->GetVariableRelationValue(m_widthRelation, width));
    ASSERT_TRUE(m_solver->GetVariableRelationValue(m_heightRelation, height));
    EXPECT_NEAR(width, 80 + dx, 1e-8);
    EXPECT_NEAR(height, 40 + dz, 1e-8);
    // The solver's moves are now applied to the body itself, so the volume confirms them
    // independently: dx 10 and dz 5 give 90 x 60 x 45 = 243000. As this alters the block, call it
    // once, at the end of a test.
    kwmtest::ChangeCall call;
    call.Add(FaceFacing(m_block, kRight), kwmtest::Transform(kwmtest::Translation(dx, 0, 0)));
    call.Add(FaceFacing(m_block, kTop), kwmtest::Transform(kwmtest::Translation(0, 0, dz)));
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), (80 + dx) * 60 * (40 + dz), 1e-6);
  }
  Relation* m_widthRelation = nullptr;
  Relation* m_heightRelation = nullptr;
};

TEST_F(SolverRelationEquationTest, NothingChangedLeavesTheTiedBlockAlone) {
  Tie();
  // The equation already holds, so adding it must not disturb anything by itself.
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  ExpectBlock(0, 0);
}

TEST_F(SolverRelationEquationTest, DrivingTheWidthMovesTheTopByHalf) {
  Tie();
  // As an evaluate operation drives a relation: its value, then the bond made non-rigid.
  ASSERT_TRUE(m_solver->SetRelationValue(m_widthRelation, 90));
  ASSERT_TRUE(m_solver->SetRelationNonRigid(m_widthRelation));
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  // Only the width is driven, leaving the height to the equation: 90 - 2h = 0 gives 45, which is 5
  // above the old 40.
  ExpectBlock(10, 5);
}

TEST_F(SolverRelationEquationTest, DraggingTheTopMovesTheRightFaceByTwice) {
  Tie();
  // No value is set here; the drag alone enters the equation. The height falls to 34, so the width
  // must become 68, 12 less than before.
  ASSERT_EQ(m_solver->TestDragByTranslation(NodeOf(kTop), Vec(0, 0, -6)), 1);
  ExpectBlock(-12, -6);
}

TEST_F(SolverRelationEquationTest, DrivingBothAgainstTheEquationIsAConflict) {
  Tie();
  ASSERT_TRUE(m_solver->SetRelationValue(m_widthRelation, 90));
  // 90 - 2 x 50 is -10, so no solution meets both values and the equation.
  ASSERT_TRUE(m_solver->SetRelationValue(m_heightRelation, 50));
  // The return value is not looked at; the verdict is read from the width's bond below.
  m_solver->SolveSystem(nullptr);
  const std::list<Bond*>* bonds = m_solver->TestGetRelationBonds(m_widthRelation);
  ASSERT_NE(bonds, nullptr);
  EXPECT_EQ(Sys()->GetStatus(bonds->front()), 1) << "over-defined";
}

TEST_F(SolverRelationVariableTest, ValueNodeComesFromTheFirstValueBondOnce) {
  // A parallel relation does have a bond, but one without a value to turn into a variable.
  Relation* parallel = Added(ZEM::RelationTypeParallel, {kTop, kBottom}, 0);
  Relation* height = Added(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  Relation* never = Make(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);

  EXPECT_EQ(m_solver->GetVNodeForRelation(parallel, true), nullptr) << "no value bond";
  EXPECT_EQ(m_solver->GetVNodeForRelation(never, true), nullptr) << "not in the solver";
  EXPECT_EQ(m_solver->GetVNodeForRelation(height, false), nullptr) << "not asked to make";
  double value = -1;
  // Has to come before the node is made below. The -1 shows that a failed query leaves the output
  // untouched.
  EXPECT_FALSE(m_solver->GetVariableRelationValue(height, value));
  EXPECT_EQ(value, -1);
  EXPECT_EQ(m_solver->TestGetRelationBonds(never), nullptr);

  VNode* node = m_solver->GetVNodeForRelation(height, true);
  ASSERT_NE(node, nullptr);
  const std::list<Bond*>* bonds = m_solver->TestGetRelationBonds(height);
  ASSERT_NE(bonds, nullptr);
  ASSERT_EQ(bonds->size(), 1u);
  EXPECT_EQ(node->GetBond(), bonds->front());
  // Starts as true, so the false below can only come from the bond: making the value node has
  // freed its value to vary.
  bool rigid = true;
  ASSERT_TRUE(bonds->front()->GetRigid(rigid));
  EXPECT_FALSE(rigid);
  // A second request returns the existing node, whether or not it is allowed to make one.
  EXPECT_EQ(m_solver->GetVNodeForRelation(height, true), node);
  EXPECT_EQ(m_solver->GetVNodeForRelation(height, false), node);
}

TEST_F(SolverRelationVariableTest, EquationBetweenTwoRelationsTiesTheirValueNodes) {
  Relation* width = Added(ZEM::RelationTypeDistance, {kRight, kLeft}, 100);
  Relation* height = Added(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  EquationDataForRelation data({{width, 1.0}, {height, -2.0}}, 0.0);
  LinearEquation* equation = m_solver->AddEquation(&data);
  ASSERT_NE(equation, nullptr);
  EXPECT_EQ(equation->TestGetCoefficients(), (std::vector<double>{1.0, -2.0}));
  // Looking up with false cannot make nodes, so AddEquation must have made them. They stand in the
  // order of the data's terms, matching the coefficients.
  EXPECT_EQ(equation->TestGetVNodes(),
            (std::vector<VNode*>{m_solver->GetVNodeForRelation(width, false),
                                 m_solver->GetVNodeForRelation(height, false)}));
  ASSERT_EQ(m_solver->GetLinearEquations().size(), 1u);

  // A bond-term equation skips a null bond; no data makes no equation.
  EquationDataForBond bondData({{nullptr, m_solver->MakeSimpleEquationCoefficient(1.0)}}, 0, true);
  // Starts with a placeholder pair, so an empty result shows that old terms are cleared as well as
  // the null bond skipped.
  std::vector<std::pair<VNode*, DimSysEquationCoefficient*>> terms{{nullptr, nullptr}};
  m_solver->MakeTermsForEquation(&bondData, terms);
  EXPECT_TRUE(terms.empty());
  EXPECT_EQ(m_solver->AddEquation(static_cast<EquationData*>(nullptr)), nullptr);
  EXPECT_EQ(m_solver->GetLinearEquations().size(), 1u);
}

TEST_F(SolverRelationVariableTest, ScalingValueDrivesTheScaleVariable) {
  // Set before the variable exists, this value is not carried into it: the equation made below
  // starts from 1.
  m_solver->SetScalingValue(3.0);
  EXPECT_EQ(m_solver->TestGetScalingValueVariableEquation(), nullptr) << "nothing made yet";
  VNode* variable = m_solver->GetOrMakeSolverScaleValueVariable();
  ASSERT_NE(variable, nullptr);
  EXPECT_EQ(m_solver->GetOrMakeSolverScaleValueVariable(), variable);
  LinearEquation* equation = m_solver->TestGetScalingValueVariableEquation();
  ASSERT_NE(equation, nullptr);
  // The equation is variable + constant = 0, so the constant is the negated scale.
  EXPECT_EQ(equation->GetConstantValue(), -1.0);
  EXPECT_EQ(equation->TestGetVNodes(), std::vector<VNode*>{variable});
  m_solver->SolveSystem(nullptr);
  double value = 0;
  ASSERT_TRUE(variable->GetValue(value));
  EXPECT_NEAR(value, 1.0, 1e-9);

  m_solver->SetScalingValue(2.5);
  // The equation made earlier is changed in place, but the variable takes the new value only at
  // the next solve.
  EXPECT_EQ(equation->GetConstantValue(), -2.5);
  m_solver->SolveSystem(nullptr);
  ASSERT_TRUE(variable->GetValue(value));
  EXPECT_NEAR(value, 2.5, 1e-9);
}

TEST_F(SolverRelationVariableTest, HelpDataGoesToTheBondByGeometry) {
  Relation* distance = Added(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  const std::vector<double> first{0.25, 0.5};
  const std::vector<double> second{0.75, 0.125};
  // Each reference gets different values, so the checks can tell whose data reached which
  // geometry.
  distance->SetReferenceHelpData(distance->GetReferences()[0],
                                 ZEM::ReferenceHelpDataTypeParameter, &first);
  distance->SetReferenceHelpData(distance->GetReferences()[1],
                                 ZEM::ReferenceHelpDataTypeParameter, &second);
  Geometry* top = NodeOf(kTop);
  Geometry* bottom = NodeOf(kBottom);
  // The relation does not touch the back face, so its node has to be made here.
  Geometry* back = m_solver->GetOrMakeGeometry(RefDefPair(FaceFacing(m_block, kBack), nullptr), false, false);
  ASSERT_NE(back, nullptr);
  // Every case gets its own bond between top and bottom, so no help data carries over from the
  // previous one.
  auto fresh = [&] {
    return TypedBond::Create(Sys(), DimSysDTypeDistance, {top, bottom}, 40, nullptr, nullptr);
  };
  // Both references on one geometry: the later one's data stays.
  TypedBond* same = fresh();
  // The geometries pair with the references by position. Both write to the top, and the bottom,
  // not being listed, receives nothing.
  m_solver->SetBondHelpDataFromRelation(distance, same, {top, top});
  HelpData got;
  ASSERT_TRUE(same->GetHelpData(top, got));
  EXPECT_EQ(got.GetValues(), second);
  EXPECT_FALSE(same->GetHelpData(bottom, got));

  // By the geometry map, the top's pair standing in for the back face.
  TypedBond* mapped = fresh();
  // Maps a reference's own pair to the one that replaces it. The bottom has no entry and keeps its
  // own geometry.
  std::map<RefDefPair, RefDefPair> substitutes{
      {RefDefPair(top->GetEntityTag(), nullptr), RefDefPair(back->GetEntityTag(), nullptr)}};
  m_solver->SetBondHelpDataFromRelationReferences(distance, mapped, &substitutes);
  ASSERT_TRUE(mapped->GetHelpData(back, got));
  EXPECT_EQ(got.GetValues(), first);
  // The top gets nothing even though it is an end of this bond, since its data went to the back
  // face.
  EXPECT_FALSE(mapped->GetHelpData(top, got));
  ASSERT_TRUE(mapped->GetHelpData(bottom, got));
  EXPECT_EQ(got.GetValues(), second);

  // A relation without help data leaves the bond alone.
  Relation* bare = Added(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  TypedBond* untouched = fresh();
  m_solver->SetBondHelpDataFromRelation(bare, untouched, {top, bottom});
  // A null map means no substitution.
  m_solver->SetBondHelpDataFromRelationReferences(bare, untouched, nullptr);
  EXPECT_FALSE(untouched->GetHelpData(top, got));
}

}  // namespace
