// Algorithm 2's answers to the solver's configure callbacks on a block and the labelled bent
// plate: which equivalence classes count as fixed as a whole, requests with nothing to do, bad
// input, an abort, and a rule the solver holds already.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <memory>

#include "../../model/structure/KeyFlange.h"
#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleArray.h"
#include "model/objects/Instance.h"
#include "solver/constructions/Plate2.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

TEST(ConfigureManager2Callbacks, AClassIsFixedAsAWholeOnlyByTheSubtypesOfItsType) {
  const ZEM::RelationSubtype subtypes[] = {ZEM::RelationSubtypeBoundary, ZEM::RelationSubtypeCentre,
                                           ZEM::RelationSubtypeAxis};
  struct Row {
    ZEM::EquivalenceClassType type;
    bool boundary, centre, axis;
  } rows[] = {
      {ZEM::EquivalenceClassTypeIdentical, true, false, false},
      {ZEM::EquivalenceClassTypeSamePlane, true, false, false},
      {ZEM::EquivalenceClassTypeSameAxis, true, false, true},
      {ZEM::EquivalenceClassTypeSameCentre, true, true, false},
      {ZEM::EquivalenceClassTypeSameDirection, false, false, false},
      {ZEM::EquivalenceClassTypeSameShape, false, false, false},
  };
  for (const Row& row : rows) {
    const bool expected[] = {row.boundary, row.centre, row.axis};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(ConfigureManager2::IsClassFixedAsWhole(row.type, subtypes[i]), expected[i])
          << "type " << row.type << ", subtype " << subtypes[i];
  }
}

TEST_F(ManagerTwoTest, SheetMetalRequestsWithNothingToDoAnswerTrue) {
  kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Start(plate.body, kwmtest::BentPlateVolume());
  // No wrap cut at the joint: nothing to process, asked directly or through the solver.
  Solver* solver = m_manager->GetSolver();
  std::unique_ptr<Plate2> plate2(Plate2::CreatePlate2(plate.flat, solver));
  EXPECT_TRUE(m_manager->AddSupportsFromPlateConnector(nullptr, plate.joint));
  solver->TestSetConfigureCallbackHandler(m_manager.get());
  EXPECT_TRUE(solver->AddSupportsFromPlateAxisPlane(plate2.get(), plate.joint));
  solver->TestSetConfigureCallbackHandler(nullptr);
  EXPECT_EQ(m_manager->GetFoundDataCount(), 0);

  // Contour-flange construction of a plate: none recorded, or only another flange's.
  KeyFlange flange(m_session), other(m_session);
  EXPECT_TRUE(m_manager->AddSupportsFromCFConstructionGeometry(plate2.get(), &flange));
  m_manager->GetContourFlangePlatePositions()[plate.flat] = {{&other, {0, 0}}, {&other, {1, 0}}};
  EXPECT_FALSE(m_manager->AddSupportsFromCFConstructionGeometry(plate2.get(), &flange));
  EXPECT_FALSE(m_manager->AddSupportsFromCFConstructionGeometry(plate2.get(), nullptr));

  // Requests about nothing.
  EXPECT_FALSE(m_manager->AddSupportsFromConnector(nullptr));
  EXPECT_FALSE(m_manager->AddSupportsFromInstance(nullptr));
  EXPECT_FALSE(m_manager->AddSupportsFromPlateDirectionGeometry(nullptr));
  EXPECT_FALSE(m_manager->AddSupportsFromFacePatternPosition(nullptr, 0));
  EXPECT_EQ(m_manager->GetFoundDataCount(), 0);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
}

// A rule whose data the solver holds already goes into the rule array only: neither the solver
// nor the behaviour graph is given it again. A second equal rule is refused.
TEST_F(ManagerTwoTest, ARuleTheSolverHoldsIsOnlyRecorded) {
  Start(fx::Block(10, 20, 30), 10.0 * 20 * 30);
  const int32_t bottom = kwmtest::FaceNear(m_body, 5, 10, 0, LX_CLASS_plane);
  ASSERT_NE(bottom, 0);
  ConfigureRule rule(RefDefPair(bottom, nullptr), ZEM::RuleTypeDoNotMove, Vec(), 0,
                     RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  Solver* solver = m_manager->GetSolver();
  ASSERT_NE(solver->AddOrUpdateRule(rule.GetRuleData(), 0.0, Solver::RuleUpdateBehaviourNone),
            nullptr);
  const size_t held = solver->TestGetSolverRules().size();
  EXPECT_TRUE(m_manager->AddRule(rule));
  EXPECT_FALSE(m_manager->AddRule(rule));
  EXPECT_EQ(m_manager->GetRules().GetRuleVector().size(), 1u);
  EXPECT_EQ(solver->TestGetSolverRules().size(), held);
}

// Direct conditions of a block face: without a reference there is nothing to look at; with one
// that no relation holds nothing is fixed; an abort at the check ends the answer with 91.
TEST_F(ManagerTwoTest, DirectConditionsOfAFaceAndAnAbortAtTheirCheck) {
  Start(fx::Block(10, 20, 30), 10.0 * 20 * 30);
  const int32_t top = kwmtest::FaceNear(m_body, 5, 10, 30, LX_CLASS_plane);
  const int32_t side = kwmtest::FaceNear(m_body, 10, 10, 15, LX_CLASS_plane);
  ASSERT_TRUE(top != 0 && side != 0);
  ZEM::StaticData::ResetCodePositionCounts();
  EXPECT_TRUE(m_manager->AddDirectConditionsFromRefDefPair({top, nullptr}));
  EXPECT_EQ(ZEM::StaticData::GetCodePositionCount(ZEM::CodePositionDirectConditionsCheck), 0)
      << "no reference: the check is not reached";
  Ref(top);
  EXPECT_TRUE(m_manager->AddDirectConditionsFromRefDefPair({top, nullptr}));
  EXPECT_EQ(ZEM::StaticData::GetCodePositionCount(ZEM::CodePositionDirectConditionsCheck), 1);
  EXPECT_EQ(m_manager->GetFoundDataCount(), 0);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);

  Ref(side);
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionDirectConditionsCheck, 1);
  EXPECT_FALSE(m_manager->AddDirectConditionsFromRefDefPair({side, nullptr}));
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionNone, 0);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeAborted);
  EXPECT_EQ(m_manager->GetFoundDataCount(), 0);
}

// An instance is expanded on its first request only; its part's bodies hold no reference here,
// so the one expansion has nothing to do.
TEST_F(ManagerTwoTest, AnInstanceIsExpandedOnItsFirstRequestOnly) {
  Start(fx::Block(10, 20, 30), 10.0 * 20 * 30);
  const int32_t other = fx::Block(5, 5, 5, fx::Vec(40, 0, 0));
  ASSERT_NE(other, 0);
  Instance* instance = Instance::Create(m_session, ZEMBody(other), nullptr);
  ASSERT_NE(instance, nullptr);
  ASSERT_TRUE(Info().StartInfoCollectionForFunction(InfocollectorOperationConfigure));
  int calls = 0, nested = 0;
  // The second request comes as the solver's configure sends it, with the manager as handler.
  Solver* solver = m_manager->GetSolver();
  solver->TestSetConfigureCallbackHandler(m_manager.get());
  for (int request = 1; request <= 2; ++request) {
    EXPECT_TRUE(request == 1 ? m_manager->AddSupportsFromInstance(instance)
                             : solver->AddSupportsFromInstance(instance));
    Info().GetExpandDataCalls(calls, nested);
    EXPECT_EQ(calls, 1) << "request " << request;
  }
  solver->TestSetConfigureCallbackHandler(nullptr);
  EXPECT_EQ(m_manager->TestGetProcessedObjects().count(instance), 1u);
  EXPECT_EQ(m_manager->GetFoundDataCount(), 0);
  EXPECT_TRUE(kwmtest::Valid(other));
  EXPECT_NEAR(kwmtest::Volume(other), 125.0, 1e-6);
}

}  // namespace
}  // namespace modeltest
