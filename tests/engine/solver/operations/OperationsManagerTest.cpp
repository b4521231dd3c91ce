// The manager over probe operations on a real block: the runs configure and update make, the
// offset-value and relation-value rules, and the queries that walk every operation.
#include "OperationsTestSupport.h"
#include "model/structure/Relation.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

class OperationsManagerTest : public SelectedTopTest {
 protected:
  ProbeOperation* Add(ZEM::OperationType type) {
    auto* operation = new ProbeOperation(m_session, type);
    m_manager.Add(operation, 0);
    return operation;
  }
  void TearDown() override {
    m_manager.Clear();
    SelectedTopTest::TearDown();
  }

  OperationsManager m_manager;
};

TEST_F(OperationsManagerTest, DoOperationsSetsUpEveryOperationAndSolvesTheFirstOnly) {
  EXPECT_EQ(m_manager.DoOperations(nullptr), ZEM::ResultTypeFailure) << "no operation";
  ProbeOperation* first = Add(ZEM::OperationTypeDragLinear);
  ProbeOperation* second = Add(ZEM::OperationTypeDragLinear);
  EXPECT_EQ(m_manager.DoOperations(nullptr), ZEM::ResultTypeSuccess);
  first->solveAnswer = false;
  EXPECT_EQ(m_manager.DoOperations(nullptr), ZEM::ResultTypeFailure);
  EXPECT_EQ(first->setups, 2);
  EXPECT_EQ(second->setups, 2);
  EXPECT_EQ(first->solves, 2);
  EXPECT_EQ(second->solves, 0);
}

TEST_F(OperationsManagerTest, ConfigureRunsStopWhereAnOperationRefuses) {
  ProbeOperation* first = Add(ZEM::OperationTypeEvaluate);
  ProbeOperation* second = Add(ZEM::OperationTypeEvaluate);
  m_manager.AddSolverData(nullptr);
  EXPECT_TRUE(first->groupsFlag && second->groupsFlag);
  second->groupsAnswer = false;
  m_manager.AddSolverData(nullptr);
  EXPECT_FALSE(first->groupsFlag || second->groupsFlag) << "one refusal clears it for all";

  first->desiredAnswer = false;
  EXPECT_FALSE(m_manager.AddDesiredChanges(nullptr));
  EXPECT_EQ(second->desiredChanges, 0);
  EXPECT_TRUE(m_manager.AllOperationsAllowConfigure());
  second->configureAnswer = false;
  EXPECT_FALSE(m_manager.AllOperationsAllowConfigure());
}

TEST_F(OperationsManagerTest, OffsetValuesMustFitTheFacesAndAgreeWithinTheTolerance) {
  EXPECT_EQ(int(m_manager.StepDragOffsetValues({1.0})), 29) << "no operation";
  ProbeOperation* offset = Add(ZEM::OperationTypeOffsetFaces);
  offset->faces = {m_top, m_bottom, m_refs[0]->GetEntityTag()};
  struct Row {
    std::vector<double> values;
    int code;
    int sets;
  } rows[] = {
      {{2.0}, 0, 1},
      {{1.0, 1.0 + 5e-9, 1.0 - 9e-9}, 0, 1},
      {{1.0, 1.1, 1.0}, 1, 0},
      {{1.0, 1.0}, 1, 0},
      {{}, 1, 0},
  };
  for (const Row& row : rows) {
    offset->valueSets = 0;
    offset->value = -1.0;
    EXPECT_EQ(int(m_manager.StepDragOffsetValues(row.values)), row.code);
    EXPECT_EQ(offset->valueSets, row.sets);
    if (row.sets != 0) {
      EXPECT_EQ(offset->value, row.values.front());
    }
  }
  m_manager.Clear();
  Add(ZEM::OperationTypeOffsetFacesShellThickness);
  EXPECT_EQ(int(m_manager.StepDragOffsetValues({1.0})), 29) << "shell thicknesses step by value";
}

TEST_F(OperationsManagerTest, RelationValuesWithoutAnyHolder) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Relation* relation =
      Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, RefOf(m_top), RefOf(m_bottom));
  ASSERT_NE(relation, nullptr);
  EXPECT_EQ(m_manager.GetRelationValue(relation, result), 0.0);
  EXPECT_EQ(int(result), 1);
  EXPECT_EQ(m_manager.GetRelationValue(nullptr, result), 0.0);
  EXPECT_EQ(int(result), 5);
  ProbeOperation* drag = Add(ZEM::OperationTypeDragRotate);
  drag->value = 0.25;
  EXPECT_EQ(m_manager.GetRelationValue(relation, result), 0.0);
  EXPECT_EQ(int(result), 1) << "no operation holds the relation";
  EXPECT_EQ(m_manager.GetRelationValue(nullptr, result), 0.25);
  EXPECT_EQ(int(result), 0);
  relation->Destroy();
}

TEST_F(OperationsManagerTest, QueriesOverAllOperationsTakeTheFirstAnswerOrAccumulate) {
  ProbeOperation* first = Add(ZEM::OperationTypeDragLinear);
  ProbeOperation* second = Add(ZEM::OperationTypeDragLinear);
  EXPECT_EQ(m_manager.GetStepFaceTypeForDragging(), ZEM::StepFaceOff);
  second->stepFace = ZEM::StepFaceOnAllEdges;
  EXPECT_EQ(m_manager.GetStepFaceTypeForDragging(), ZEM::StepFaceOnAllEdges);

  first->surfaceFor[m_top] = 0;
  second->surfaceFor[m_top] = 77;
  EXPECT_EQ(m_manager.GenerateReplacementSurfaceForFace(m_top), 77);

  first->seeds = {{m_top, nullptr}};
  second->seeds = {{m_bottom, nullptr}};
  std::vector<RefDefPair> seeds;
  m_manager.GetSeedData(seeds);
  EXPECT_EQ(seeds, (std::vector<RefDefPair>{{m_top, nullptr}, {m_bottom, nullptr}}));
  std::set<ZEMBody> bodies;
  m_manager.GetBodies(bodies);
  EXPECT_EQ(bodies, (std::set<ZEMBody>{ZEMBody(m_body)}));

  std::vector<int32_t> features, faces;
  std::vector<std::pair<int32_t, ZEMBody>> replacements;
  first->replacementAnswer = false;
  second->replacedFaces = {m_top};
  EXPECT_FALSE(m_manager.GetReplacementData(features, faces, replacements));
  EXPECT_TRUE(faces.empty()) << "the walk stops at the refusal";
}

TEST_F(OperationsManagerTest, TippingFacesAreGatheredOnceUntilTheOperationsAreReset) {
  ProbeOperation* first = Add(ZEM::OperationTypeDragLinear);
  first->TipFace(m_top);
  EXPECT_EQ(m_manager.GetAdaptiveLiftPotentialTippingFaces().size(), 1u);
  first->TipFace(m_bottom);
  EXPECT_EQ(m_manager.GetAdaptiveLiftPotentialTippingFaces().size(), 1u) << "kept as built";
  m_manager.ResetToStart();
  EXPECT_EQ(m_manager.GetAdaptiveLiftPotentialTippingFaces().size(), 2u);
}

TEST_F(OperationsManagerTest, SeedsByOperationKind) {
  ProbeOperation* offset = Add(ZEM::OperationTypeOffsetFaces);
  ProbeOperation* shell = Add(ZEM::OperationTypeOffsetFacesShellThickness);
  ProbeOperation* plate = Add(ZEM::OperationTypeOffsetFacesPlateThickness);
  ProbeOperation* lastPlate = Add(ZEM::OperationTypeOffsetFacesPlateThickness);
  offset->seeds = {{m_top, nullptr}};
  shell->seeds = {{m_bottom, nullptr}};
  plate->seeds = lastPlate->seeds = {{m_top, nullptr}};
  plate->value = 2.0;
  lastPlate->value = 3.0;
  EXPECT_TRUE(m_manager.IsEntityASeedOfTypeTen(m_top));
  EXPECT_FALSE(m_manager.IsEntityASeedOfTypeTen(m_bottom));
  EXPECT_TRUE(m_manager.IsEntityASeedOfTypeEleven(m_bottom));
  std::vector<RefDefPair> seeds = {{1, nullptr}};
  EXPECT_EQ(m_manager.GetShellThicknessSeedData(seeds), 1);
  EXPECT_FALSE(m_manager.IsEntityBeingScaled(m_top));
  EXPECT_FALSE(m_manager.IsEntityBeingEditedAsChamfer(m_top));
  double thickness = 0.0;
  EXPECT_TRUE(m_manager.IsBodyBeingOffset(ZEMBody(m_body), thickness));
  EXPECT_EQ(thickness, 3.0) << "the last plate-thickness operation wins";
  EXPECT_FALSE(m_manager.IsBodyBeingOffset(ZEMBody(m_body + 1000), thickness));
  EXPECT_EQ(m_manager.SetCurrentOperationValue(4.0), ZEM::ResultTypeFailure)
      << "Add does not move the last created index";
}

TEST_F(OperationsManagerTest, FactoriesRefuseInputsTheyCannotTakeAndRegisterNothing) {
  const int refused[] = {
      m_manager.CreateSolverDragEqualRelationsValue(m_session, {}),
      m_manager.CreateSolverChangeSheetMetalThickness(m_session, {m_top}, {}),
      m_manager.CreateSolverEditCircularPatternSpacing(m_session, nullptr, nullptr),
      m_manager.CreateSolverEditRectangularPatternXSpacing(m_session, nullptr, nullptr),
      m_manager.CreateSolverEditRectangularPatternYSpacing(m_session, nullptr, nullptr),
      m_manager.CreateSolverEditCircularFacePattern(m_session, nullptr, {}, nullptr),
  };
  for (int index : refused) EXPECT_EQ(index, -1);
  EXPECT_EQ(m_manager.Count(), 0);
}

}  // namespace
}  // namespace modeltest
