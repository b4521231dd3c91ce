// The per-entity stages of the algorithm-2 data expansion on real blocks: the rules that name an
// entity, the relation ends that hold it, its equivalence classes, and the stages that add
// nothing for an entity that carries no feature, structure or listed body.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class ExpansionStagesTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 10.0 * 20 * 30);
    m_top = kwmtest::FaceNear(m_body, 5, 10, 30, LX_CLASS_plane);
    m_bottom = kwmtest::FaceNear(m_body, 5, 10, 0, LX_CLASS_plane);
    m_side = kwmtest::FaceNear(m_body, 0, 10, 15, LX_CLASS_plane);
    ASSERT_TRUE(m_top != 0 && m_bottom != 0 && m_side != 0);
  }
  // Not found yet.
  static ConfigureRule DoNotMove(int32_t face, const Vec& direction = Vec(0, 0, 0), int level = 0) {
    ConfigureRule rule(RefDefPair(face, nullptr), ZEM::RuleTypeDoNotMove, direction, level,
                       RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
    rule.SetFound(false);
    return rule;
  }
  // Files the rule in the manager's array without handing it to the solver.
  void File(const ConfigureRule& rule) {
    int position = -1;
    ASSERT_TRUE(m_manager->GetRules().AddRule(rule, position));
  }
  // One reference per face, made on first need.
  Reference* Ref(int32_t face) {
    Reference*& reference = m_references[face];
    if (reference == nullptr) reference = HeldBodyTest::Ref(face);
    return reference;
  }
  // A parallel relation between the top and the bottom that an operation added, whose end data
  // on the bottom lists the top as supporting it with the behaviour.
  bool SupportedByTop(ZEM::RelationEndBehaviourType behaviour) {
    Relation* parallel =
        Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, Ref(m_top), Ref(m_bottom));
    if (parallel == nullptr ||
        m_session->GetOperationsManager()->CreateSolverRelation(m_session, parallel) < 0)
      return false;
    Relation::EndData end;
    end.supportingBehaviours = {{Ref(m_top), behaviour}};
    parallel->SetEndData(Ref(m_bottom), end);
    return true;
  }
  bool InSolver(const ConfigureRule& rule) {
    return m_manager->GetSolver()->FindSolverRule(rule.GetRuleData()) != nullptr;
  }
  std::vector<ConfigureFoundDataType> FoundTypes() {
    std::vector<ConfigureFoundDataType> out;
    for (const ConfigureFoundData& datum : m_manager->GetFoundData().GetDataVector())
      out.push_back(datum.GetType());
    return out;
  }

  int32_t m_top = 0, m_bottom = 0, m_side = 0;
  std::map<int32_t, Reference*> m_references;
};

TEST_F(ExpansionStagesTest, OnlyTheRulesNamingTheEntityAreFoundAndHandedToTheSolver) {
  const ConfigureRule onTop = DoNotMove(m_top, Vec(0, 0, 0), 3);
  const ConfigureRule onBottom = DoNotMove(m_bottom);
  // A user rule with no persistent rule behind it is never taken as handled.
  ConfigureRule userOnTop = DoNotMove(m_top, Vec(0, 0, 1));
  userOnTop.SetUserDefined(true);
  File(onTop);
  File(onBottom);
  File(userOnTop);
  ASSERT_EQ(m_manager->GetRules().GetRuleVector().size(), 3u);

  m_manager->AddConnectedRuleData({m_top, nullptr});
  const std::vector<ConfigureRule>& rules = m_manager->GetRules().GetRuleVector();
  EXPECT_TRUE(rules[0].WasFound());
  EXPECT_EQ(rules[0].GetFoundLevel(), 0);
  EXPECT_TRUE(InSolver(onTop));
  EXPECT_FALSE(rules[1].WasFound());
  EXPECT_FALSE(InSolver(onBottom));
  EXPECT_FALSE(rules[2].WasFound());
  EXPECT_FALSE(InSolver(userOnTop));
  EXPECT_TRUE(m_manager->TestGetProcessedObjects().empty());
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
}

TEST_F(ExpansionStagesTest, ARelationEndHoldsItsSupportByRuleOrAsFixed) {
  ASSERT_TRUE(SupportedByTop(ZEM::RelationEndBehaviourTypePotentiallyFixed));

  // The rule is there already: the stage still defines the end's cluster.
  const ConfigureRule held = DoNotMove(m_top, Vec(0, 0, 0), -1);
  File(held);
  m_manager->AddConnectedRelationEndData({m_top, nullptr});
  EXPECT_EQ(m_manager->GetRules().GetRuleVector().size(), 1u);
  int clusters = 0;
  for (const ConfigureRuleCluster* cluster :
       m_manager->GetBehaviourGraph()->GetDefinedRuleClusters())
    if (cluster->GetBehaviourClass() == ConfigureRuleCluster::RuleBehaviourClassRelationEndData)
      ++clusters;
  EXPECT_EQ(clusters, 1);
  EXPECT_TRUE(FoundTypes().empty());
  m_session->GetOperationsManager()->Clear();
}

TEST_F(ExpansionStagesTest, AFixedRelationEndBecomesAFixedEntity) {
  ASSERT_TRUE(SupportedByTop(ZEM::RelationEndBehaviourTypeFixed));

  m_manager->AddConnectedRelationEndData({m_top, nullptr});
  EXPECT_EQ(FoundTypes(), std::vector<ConfigureFoundDataType>{ConfigureFoundDataTypeFixedEntity});
  EXPECT_TRUE(m_manager->GetRules().GetRuleVector().empty());
  // A face without relation ends, and an entity without reference, add nothing.
  m_manager->AddConnectedRelationEndData({m_side, nullptr});
  m_manager->AddConnectedRelationEndData({m_side + 100000, nullptr});
  EXPECT_EQ(FoundTypes().size(), 1u);
  m_session->GetOperationsManager()->Clear();
}

TEST_F(ExpansionStagesTest, TheClassesOfAnEntitysReferenceJoinTheExpansion) {
  const std::vector<Object*> members{Ref(m_top), Ref(m_bottom)};
  EquivalenceClass* tops =
      EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeIdentical, members);
  ASSERT_NE(tops, nullptr);
  // Already found and represented by a pure connection: no behaviour-graph object is needed.
  ASSERT_TRUE(m_manager->TestAddFoundData(
      ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, tops, false, false, 0)));
  auto* connection = new ConfigureConnectionIdenticalEC(tops);
  connection->SetPurity(true);
  m_manager->TestGetConfigureConnectionArray()->AddConfigureConnectionIdenticalEquivalenceClass(
      connection, tops);

  EXPECT_TRUE(m_manager->AddConnectedEquivalenceClassData({m_top, nullptr}));
  EXPECT_EQ(m_manager->TestGetAddedEquivalenceClasses().count(tops), 1u);
  // An entity without a class, or without a reference, never fails the expansion.
  EXPECT_TRUE(m_manager->AddConnectedEquivalenceClassData({m_side, nullptr}));
  EXPECT_TRUE(m_manager->AddConnectedEquivalenceClassData({m_side + 100000, nullptr}));
  EXPECT_EQ(m_manager->TestGetAddedEquivalenceClasses().size(), 1u);
}

TEST_F(ExpansionStagesTest, APlainFaceAddsNoMirrorCoincidentUnderOrCoordinateSystemData) {
  Ref(m_top);
  std::vector<std::pair<int, Instance*>> collected;
  EXPECT_TRUE(m_manager->AddConnectedMirrorData({m_top, nullptr}, false, nullptr));
  EXPECT_TRUE(m_manager->AddConnectedMirrorData({m_top, nullptr}, true, &collected));
  m_manager->AddConnectedCoiUnderData(m_top, false, &collected);
  std::set<int> faces{m_side};
  m_manager->FindCoiUnderFaces(m_top, &faces);
  EXPECT_LE(faces.size(), 1u) << "the set takes what was found";
  EXPECT_EQ(faces.count(m_side), 0u);
  EXPECT_TRUE(m_manager->TestGetCoiUnderGroups().empty());
  EXPECT_TRUE(m_manager->TestAddConnectedBodyCoordinateSystem({m_top, nullptr}));
  EXPECT_TRUE(m_manager->TestAddConnectedRelationData({m_side, nullptr}));
  // Not on a plate: the symmetric relation between two faces names no plates.
  Relation* symmetric = Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, Ref(m_side),
                                               Ref(m_bottom));
  ASSERT_NE(symmetric, nullptr);
  m_manager->AddSymmetricPlateData(symmetric);
  // A vertex that is not scaled with the model has no scaled data.
  std::vector<int32_t> vertices;
  m_lx.FaceAskVertices(m_top, vertices);
  ASSERT_FALSE(vertices.empty());
  m_manager->AddConnectedVertexData(vertices.front());
  EXPECT_TRUE(collected.empty());
  EXPECT_TRUE(FoundTypes().empty());
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
}

TEST_F(ExpansionStagesTest, ASymmetryIsImpureUnlessAPureConnectionRepresentsIt) {
  const MirrorSymmetryPairRecord symmetry{nullptr, {Ref(m_side), Ref(m_top)}};
  PurityManager& purity = m_manager->TestGetPurityManager();
  EXPECT_TRUE(purity.IsSymmetryPairImpure(symmetry)) << "no connection";
  auto* connection = new ConfigureConnectionIdenticalEC(nullptr);
  m_manager->TestGetConfigureConnectionArray()->AddConfigureConnectionMirrorSymmetryPair(
      connection, symmetry);
  connection->SetPurity(false);
  EXPECT_TRUE(purity.IsSymmetryPairImpure(symmetry));
  connection->SetPurity(true);
  EXPECT_FALSE(purity.IsSymmetryPairImpure(symmetry));
  EXPECT_TRUE(purity.IsSymmetryPairImpure({nullptr, {Ref(m_top), Ref(m_side)}}))
      << "the pair the other way round is another symmetry";
}

// A rigid feature of the top and its four sides resting on the bottom.
TEST_F(ExpansionStagesTest, UndersOfTheBlendsOwnRigidFeatureAreDropped) {
  std::vector<int32_t> sides;
  m_lx.FaceAskAdjacentFacesSorted(m_top, sides);
  ASSERT_EQ(sides.size(), 4u);
  std::vector<int32_t> topols = {m_top};
  topols.insert(topols.end(), sides.begin(), sides.end());
  const std::vector<int> labels(topols.size(), 0);
  KWM_TOPOL_make_feat_o_s options{4, 0, 1, &m_bottom, nullptr, 0, KWM_feat_rigid_c,
                                  0, nullptr, nullptr};
  int rigid = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(static_cast<int>(topols.size()), topols.data(), labels.data(), 0,
                                0, &options, &rigid),
            0);
  std::vector<int> unders{sides[0], m_bottom, sides[1]};
  m_manager->AdjustBlendUndersForRigidFeatures(m_top, unders);
  EXPECT_EQ(unders, std::vector<int>{m_bottom});
  std::vector<int> outside{m_top, sides[2]};
  m_manager->AdjustBlendUndersForRigidFeatures(m_bottom, outside);
  EXPECT_EQ(outside, (std::vector<int>{m_top, sides[2]})) << "the bottom is in no rigid feature";
}

// The chamfered block made of two halves: a rigid feature of the two chamfer halves rests on the
// two coplanar halves of the top, which are each other's coincident unders.
// Tests that hold a body of their own.
class ExpansionOnOwnBodyTest : public ManagerTwoTest {};

TEST_F(ExpansionOnOwnBodyTest, CoincidentUndersOfAFeatureBecomeOneGroupOnce) {
  Start(fx::SplitChamferedBlock(1), 10.0 * 20 * 30 - 0.5 * 10);
  const int32_t tops[2] = {kwmtest::FaceNear(m_body, 2.5, 10, 30, LX_CLASS_plane),
                           kwmtest::FaceNear(m_body, 7.5, 10, 30, LX_CLASS_plane)};
  std::vector<int32_t> chamfers = {kwmtest::FaceNear(m_body, 2.5, 0.5, 29.5),
                                   kwmtest::FaceNear(m_body, 7.5, 0.5, 29.5)};
  ASSERT_TRUE(tops[0] != 0 && tops[1] != 0 && chamfers[0] != 0 && chamfers[1] != 0);
  const std::vector<int> labels(chamfers.size(), 0);
  KWM_TOPOL_make_feat_o_s options{4, 0, 2, tops, nullptr, 0, KWM_feat_rigid_c,
                                  0, nullptr, nullptr};
  int rigid = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(static_cast<int>(chamfers.size()), chamfers.data(),
                                labels.data(), 0, 0, &options, &rigid),
            0);
  std::vector<std::pair<int, Instance*>> collected;
  m_manager->AddConnectedCoiUnderData(tops[1], true, &collected);
  EXPECT_TRUE(collected.empty()) << "a plane the solver can constrain needs no group";

  m_manager->AddConnectedCoiUnderData(tops[1], false, &collected);
  const std::vector<int> group{std::min(tops[0], tops[1]), std::max(tops[0], tops[1])};
  ASSERT_EQ(m_manager->TestGetCoiUnderGroups(), std::vector<std::vector<int>>{group});
  EXPECT_EQ(collected, (std::vector<std::pair<int, Instance*>>{{group[0], nullptr},
                                                               {group[1], nullptr}}));
  const auto& data = m_manager->GetFoundData().GetDataVector();
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0].GetType(), ConfigureFoundDataTypeCoincidentFeatureUnders);
  EXPECT_EQ(data[0].GetEntityData(), group);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);

  // Each face is walked once per configure: the other half finds nothing new.
  m_manager->AddConnectedCoiUnderData(tops[0], false, nullptr);
  EXPECT_EQ(m_manager->TestGetCoiUnderGroups().size(), 1u);
  EXPECT_EQ(m_manager->GetFoundData().GetDataVector().size(), 1u);
}

// A block listed with a coordinate system of its own, free until it is given a constraint.
TEST_F(ExpansionOnOwnBodyTest, AFreeBodyCoordinateSystemIsTakenOnceAndAddsNothing) {
  Hold(fx::Block(10, 20, 30), 10.0 * 20 * 30);
  CoordinateSystem* system = CoordinateSystem::Create(m_session, m_body);
  ASSERT_NE(system, nullptr);
  int kind = 0;
  ASSERT_TRUE(system->GetUpdatedConstrainingData(kind));
  EXPECT_TRUE(system->IsUnconstrained()) << "free";
  ASSERT_TRUE(system->SetConstrainingType(ZEM::CoordinateSystemConstrainingTypeAxisLocking));
  EXPECT_FALSE(system->IsUnconstrained());
  ASSERT_TRUE(system->SetConstrainingType(ZEM::CoordinateSystemConstrainingTypeRigidToNCS));
  EXPECT_FALSE(system->IsUnconstrained()) << "rigid to a body that lives";
  ASSERT_TRUE(system->SetConstrainingType(ZEM::CoordinateSystemConstrainingTypeFree));
  MakeManager();
  const std::vector<int32_t> faces = fx::Faces(m_body);
  CoordinateSystem* listed = nullptr;
  ASSERT_TRUE(m_manager->IsEntityOnListedBody(faces[0], &listed));
  ASSERT_EQ(listed, system);

  EXPECT_TRUE(m_manager->TestAddConnectedBodyCoordinateSystem({faces[0], nullptr}));
  EXPECT_EQ(m_manager->TestGetProcessedObjects().count(system), 1u);
  EXPECT_TRUE(m_manager->TestAddConnectedBodyCoordinateSystem({faces[1], nullptr}));
  EXPECT_EQ(m_manager->GetFoundDataCount(), 0);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
}

// Only the seeds of an edit-chamfers operation are chamfer data.
TEST_F(ExpansionStagesTest, TheChamferStagePassesEntitiesOfOtherOperations) {
  EXPECT_TRUE(m_manager->AddConnectedChamferData(m_top)) << "no operation";
  m_manager->TestSetInitialSeedEntities({{m_top, nullptr}});
  ASSERT_GE(m_session->GetOperationsManager()->CreateSolverDragScaleValue(m_session, {m_top},
                                                                         Vec(5, 10, 15)),
            0);
  EXPECT_TRUE(m_manager->AddConnectedChamferData(m_top));
  EXPECT_TRUE(FoundTypes().empty());
  m_session->GetOperationsManager()->Clear();
}

}  // namespace
}  // namespace modeltest
