// Procedural features of algorithm 2 on the labelled bent plate (two plates, a bend feature over
// the bend cylinders): a complex feature's construction callback, what its reported objects and
// equations become, the thickness faces its construction touches held in place; whether a feature
// can move after the solver's configure; and the recreation walk on a body without corners or
// contour flanges, and the corner step on the box corner with its mitre corner.
#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ManagerTwoTest.h"
#include "../../update/BoxCornerFlangeTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// What the host's construction callback answers on each call.
struct HostScript {
  std::vector<int> objects;
  std::vector<std::vector<ZEM::IntegerDoublePair>> equations;
  int calls = 0;
};
HostScript g_host;

ZEM::FeatureProcedureCallbackStatus Host(int, int, int, int, ZEM::Array<int>& objects,
                                         ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>& equations) {
  ++g_host.calls;
  for (int tag : g_host.objects) objects.Add(tag);
  for (const auto& terms : g_host.equations) {
    ZEM::Array<ZEM::IntegerDoublePair> equation;
    for (const ZEM::IntegerDoublePair& term : terms) equation.Add(term);
    equations.Add(equation);
  }
  return static_cast<ZEM::FeatureProcedureCallbackStatus>(0);
}

// A complex feature over the face, standing on the under.
int MakeFeature(int32_t face, int32_t under) {
  KWM_TOPOL_make_feat_o_s options{4, 0, 1, &under, nullptr, 0, KWM_feat_complex_c, 0, nullptr,
                                  nullptr};
  int feature = 0;
  EXPECT_EQ(KWM_TOPOL_make_feat(1, &face, nullptr, 0, 0, &options, &feature), 0);
  return feature;
}

class ProceduralFeatureProcessing : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    g_host = HostScript();
    m_plate = kwmtest::LabelBentPlate();
    Start(m_plate.body, kwmtest::BentPlateVolume());
    m_session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, Host);
  }
  void TearDown() override {
    m_session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, nullptr);
    ManagerTwoTest::TearDown();
  }
  std::vector<ConfigureFoundData*> Features() {
    std::vector<ConfigureFoundData*> out;
    for (ConfigureFoundData& datum : m_manager->GetFoundData().GetDataVector())
      if (datum.GetType() == ConfigureFoundDataTypeFeature) out.push_back(&datum);
    return out;
  }
  std::vector<int> DoNotMoveRuleEntities() {
    std::vector<int> out;
    for (const ConfigureRule& rule : m_manager->GetRules().GetRuleVector())
      if (rule.GetType() == ZEM::RuleTypeDoNotMove) out.push_back(rule.GetRefDefPair().first);
    std::sort(out.begin(), out.end());
    return out;
  }
  size_t TippingClusters() {
    const auto& clusters = m_manager->GetBehaviourGraph()->GetDefinedRuleClusters();
    return std::count_if(clusters.begin(), clusters.end(), [](const ConfigureRuleCluster* c) {
      return c != nullptr &&
             c->GetBehaviourClass() == ConfigureRuleCluster::RuleBehaviourClassTipping;
    });
  }
  Relation* Distance(int a, int b) {
    return Relation::CreateBinary(m_session, ZEM::RelationTypeDistance, Ref(a), Ref(b));
  }

  kwmtest::LabelledPlate m_plate;
};

TEST_F(ProceduralFeatureProcessing, ACallbackReportingNothingGivesAnEmptyFeatureDatumOnce) {
  EXPECT_TRUE(m_manager->ProcessComplexProceduralFeature(m_plate.bend));
  EXPECT_EQ(g_host.calls, 1);
  ASSERT_EQ(Features().size(), 1u);
  EXPECT_EQ(Features()[0]->GetEntityTag(), m_plate.bend);
  EXPECT_TRUE(Features()[0]->GetEntitiesUsedInFeatureCallback().empty());
  EXPECT_TRUE(DoNotMoveRuleEntities().empty());
  EXPECT_EQ(m_manager->TestGetProcessedCPFs().count(m_plate.bend), 1u);

  EXPECT_TRUE(m_manager->ProcessComplexProceduralFeature(m_plate.bend)) << "once per configure";
  EXPECT_EQ(g_host.calls, 1);
  EXPECT_EQ(Features().size(), 1u);
}

// Two relations between the end faces and a layer face: each thickness face once, held by a
// do-not-move rule in its own tipping cluster; the relations become the feature's.
TEST_F(ProceduralFeatureProcessing, ConstructionRelationsHoldTheThicknessFacesTheyTouch) {
  const kwmtest::BentPlateFaces& f = m_plate.f;
  ASSERT_TRUE(m_session->FaceIsThicknessFace(f.end1));
  ASSERT_TRUE(m_session->FaceIsThicknessFace(f.end2));
  ASSERT_FALSE(m_session->FaceIsThicknessFace(f.top));
  Relation* ends = Distance(f.end1, f.end2);
  Relation* layer = Distance(f.end1, f.top);
  ASSERT_NE(ends, nullptr);
  ASSERT_NE(layer, nullptr);
  g_host.objects = {ends->GetTag(), layer->GetTag()};

  EXPECT_TRUE(m_manager->ProcessComplexProceduralFeature(m_plate.bend))
      << m_manager->GetConfigureResult() << " calls " << g_host.calls;
  EXPECT_EQ(ends->GetCPF(), m_plate.bend);
  EXPECT_EQ(layer->GetCPF(), m_plate.bend);
  std::vector<int> expected{static_cast<int>(f.end1), static_cast<int>(f.end2)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(DoNotMoveRuleEntities(), expected);
  EXPECT_EQ(TippingClusters(), 2u);
  const auto& recorded = m_manager->TestGetCPFConstructionEntities()[m_plate.bend];
  EXPECT_EQ(recorded.size(), 3u) << "end1, end2 and the top face";
  ASSERT_EQ(Features().size(), 1u);
  EXPECT_EQ(Features()[0]->GetEntitiesUsedInFeatureCallback(), recorded);
  const auto& created = m_session->GetCallbackCreatedObjects();
  EXPECT_EQ(std::count(created.begin(), created.end(), ends), 1);
  EXPECT_EQ(std::count(created.begin(), created.end(), layer), 1);
  OrtholockFaceExcluder& excluder = m_manager->TestGetOrtholockFaceExcluder();
  EXPECT_FALSE(excluder.TestIsBuilt()) << "asked to rebuild";
  EXPECT_EQ(excluder.TestGetCallbackObjectTags(),
            (std::set<int32_t>{ends->GetTag(), layer->GetTag()}))
      << "a bend keeps its construction objects out of the cleared list";
}

// A reported tag without an object ends the feature with 43 after the objects before it were
// recorded; the feature is not tried again and gets no datum.
TEST_F(ProceduralFeatureProcessing, AnUnknownConstructionObjectGives43) {
  const kwmtest::BentPlateFaces& f = m_plate.f;
  Relation* ends = Distance(f.end1, f.end2);
  g_host.objects = {ends->GetTag(), 999999};
  EXPECT_FALSE(m_manager->ProcessComplexProceduralFeature(m_plate.bend));
  EXPECT_EQ(static_cast<int>(m_manager->GetConfigureResult()), 43);
  EXPECT_EQ(ends->GetCPF(), m_plate.bend);
  const auto& created = m_session->GetCallbackCreatedObjects();
  EXPECT_EQ(std::count(created.begin(), created.end(), ends), 1);
  EXPECT_TRUE(Features().empty());
  EXPECT_TRUE(m_manager->ProcessComplexProceduralFeature(m_plate.bend));
  EXPECT_EQ(g_host.calls, 1);
}

// Equations: a constant alone is kept under no relation; a relation without a value ends the
// step with 45 and the feature gets no datum.
TEST_F(ProceduralFeatureProcessing, EquationsAreStoredUntilAnUnusableOne) {
  const kwmtest::BentPlateFaces& f = m_plate.f;
  Relation* distance = Distance(f.end1, f.end2);
  Relation* parallel =
      Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, Ref(f.top), Ref(f.bottom));
  ASSERT_NE(parallel, nullptr);
  g_host.equations = {{{0, 3.0}}, {{distance->GetTag(), 2.0}}, {{parallel->GetTag(), 1.0}}};
  EXPECT_FALSE(m_manager->ProcessComplexProceduralFeature(m_plate.bend));
  EXPECT_EQ(static_cast<int>(m_manager->GetConfigureResult()), 45);
  EXPECT_TRUE(m_manager->IsRelationInEquation(distance)) << "the equation before it stays";
  EXPECT_FALSE(m_manager->IsRelationInEquation(parallel));
  EXPECT_TRUE(Features().empty());
}

TEST_F(ProceduralFeatureProcessing, MovabilityFollowsFacesSeedsAndConstructionEntities) {
  const kwmtest::BentPlateFaces& f = m_plate.f;
  const int feature = MakeFeature(f.end2, f.inner);
  ASSERT_NE(feature, 0);
  bool able = true;
  m_manager->TestIsCPFAbleToMove(feature, &able);
  EXPECT_FALSE(able) << "nothing it is built from can move";

  m_manager->TestSetInitialSeedEntities({RefDefPair(f.inner, nullptr)});
  m_manager->TestIsCPFAbleToMove(feature, &able);
  EXPECT_TRUE(able) << "a seed under the solver did not configure";
  m_manager->TestGetConfiguredRdpsForUpdate().insert(RefDefPair(f.inner, nullptr));
  m_manager->TestIsCPFAbleToMove(feature, &able);
  EXPECT_FALSE(able) << "a configured seed";
  m_manager->TestGetAbleToMoveRdpsForUpdate().insert(RefDefPair(f.inner, nullptr));
  m_manager->TestIsCPFAbleToMove(feature, &able);
  EXPECT_TRUE(able) << "an under that can move";

  m_manager->TestGetAbleToMoveRdpsForUpdate().clear();
  m_manager->TestGetCPFConstructionEntities()[feature].insert(RefDefPair(f.top, nullptr));
  m_manager->TestIsCPFAbleToMove(feature, &able);
  EXPECT_FALSE(able);
  m_manager->TestGetAbleToMoveRdpsForUpdate().insert(RefDefPair(f.top, nullptr));
  m_manager->TestIsCPFAbleToMove(feature, &able);
  EXPECT_TRUE(able) << "a construction entity that can move";
}

// A thickness face in a rigid group takes the group's answer, even after its own pair said it
// can move.
TEST_F(ProceduralFeatureProcessing, ARigidGroupThatCannotMoveOverridesTheThicknessFace) {
  const kwmtest::BentPlateFaces& f = m_plate.f;
  ASSERT_TRUE(m_session->FaceIsThicknessFace(f.end1));
  const int feature = MakeFeature(f.end2, f.end1);
  ASSERT_NE(feature, 0);
  m_manager->TestGetAbleToMoveRdpsForUpdate().insert(RefDefPair(f.end1, nullptr));
  bool able = false;
  m_manager->TestIsCPFAbleToMove(feature, &able);
  EXPECT_TRUE(able) << "no rigid group";

  Solver* solver = m_update->GetSolver();
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  RigidGroup* group = solver->MakeRigidGroup(m_session, {f.end1, f.top}, &made);
  ASSERT_NE(group, nullptr);
  auto& groups = solver->GetRigidGroups()[RefDefPair(f.end1, nullptr)];
  if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
  bool inGroup = false;
  bool groupAble = true;
  ASSERT_TRUE(solver->IsRigidGroupAbleToMove(RefDefPair(f.end1, nullptr), inGroup, groupAble,
                                             nullptr));
  ASSERT_TRUE(inGroup);
  ASSERT_FALSE(groupAble) << "a group the solver has not configured";
  m_manager->TestIsCPFAbleToMove(feature, &able);
  EXPECT_FALSE(able);
}

TEST_F(ProceduralFeatureProcessing, WithoutCornersOrContourFlangesNothingIsAddedToRecreate) {
  ASSERT_TRUE(m_session->GetCorners().empty());
  ASSERT_TRUE(m_session->GetContourFlanges().empty());
  std::set<int> features{m_plate.bend};
  m_manager->CollectDependentFeaturesToRecreate(features);
  EXPECT_EQ(features, std::set<int>{m_plate.bend});
  EXPECT_TRUE(m_manager->GetConnectorLinks().empty());
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// The box corner with its mitre corner: a feature standing on a corner face brings the features
// that depend on the faces of the corner's other side.
class CornerRecreation : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    Hold(m_box.body, kwmtest::BoxCornerVolume());
    m_corner = MakeMitreCorner(m_session, m_box);
    ASSERT_NE(m_corner, nullptr);
    MakeManager();
  }
  kwmtest::LabelledBoxCorner m_box;
  Corner* m_corner = nullptr;
};

TEST_F(CornerRecreation, AFeatureOnACornerFaceBringsTheOtherSidesDependants) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  const int onMitre = MakeFeature(f.aTop, f.aMitre);
  const int onOtherSide = MakeFeature(f.bTop, f.bOuter);
  ASSERT_NE(onMitre, 0);
  ASSERT_NE(onOtherSide, 0);
  std::vector<int32_t> dependants;
  m_session->EntityGetDependentComplexFeatures(f.bOuter, dependants);
  ASSERT_EQ(std::count(dependants.begin(), dependants.end(), onOtherSide), 1);
  m_manager->GetFaceCornerLabels()[f.aMitre] = {m_corner, 1};
  m_manager->GetCornerLabelFaces()[{m_corner, -1}] = {static_cast<int32_t>(f.bOuter)};
  // A corner entry whose face the solver cannot move adds nothing.
  m_manager->GetGeneralCornerTopLevelThicknessFaceDependentBends()[m_corner] = {
      {static_cast<int>(f.aMitre), m_box.bendA}, {0, m_box.bendB}};

  std::set<int> features{onMitre};
  m_manager->CollectDependentFeaturesToRecreate(features);
  // Both sides of the label: what the corner recorded for label 1, and bOuter for -1.
  std::set<int> expected{onMitre};
  for (const int label : {1, -1})
    for (int32_t entity : m_manager->GetCornerLabelFaces()[{m_corner, label}]) {
      std::vector<int32_t> found;
      m_session->EntityGetDependentComplexFeatures(entity, found);
      expected.insert(found.begin(), found.end());
    }
  EXPECT_EQ(expected.count(onOtherSide), 1u);
  EXPECT_EQ(features, expected) << "bend A " << m_box.bendA << ", bend B " << m_box.bendB;
  EXPECT_EQ(features.count(m_box.bendA), 0u) << "the solver cannot move the mitre";
}

}  // namespace
}  // namespace modeltest
