// The procedural-feature handler of the algorithm-1 manager on a block 100 x 60 x 40 with a boss of
// radius 10 and height 10: a rigid boss reached through its faces and through the face it stands
// on, complex features deferred or handled at once, and what their construction callback answers.
#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../../solver/operations/OperationsTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ManagerSessionTest.h"
#include "configure/manager1/ConfigureManager.h"
#include "model/base/Part.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// What the host's construction callback answers, call by call; past the list it answers nothing.
struct HostScript {
  std::vector<std::vector<int>> objects;
  std::vector<std::vector<ZEM::IntegerDoublePair>> equations;
  int calls = 0;
};
HostScript g_script;

ZEM::FeatureProcedureCallbackStatus Host(int, int, int, int, ZEM::Array<int>& objects,
                                         ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>& equations) {
  const int call = g_script.calls++;
  if (call < static_cast<int>(g_script.objects.size()))
    for (int tag : g_script.objects[call]) objects.Add(tag);
  if (call == 0)
    for (const std::vector<ZEM::IntegerDoublePair>& terms : g_script.equations) {
      ZEM::Array<ZEM::IntegerDoublePair> equation;
      for (const ZEM::IntegerDoublePair& term : terms) equation.Add(term);
      equations.Add(equation);
    }
  return static_cast<ZEM::FeatureProcedureCallbackStatus>(0);
}

class ConfigureManagerProceduralFeaturesTest : public ManagerSessionTest {
 protected:
  void SetUp() override {
    ManagerSessionTest::SetUp();
    m_body = fx::BlockWithBoss(100, 60, 40, 10, 10);
    ASSERT_NE(m_body, 0);
    Part::Create(m_session, {ZEMBody(m_body)});
    m_bossTop = kwmtest::FaceNear(m_body, 50, 30, 50);
    m_bossSide = fx::FaceOfClass(m_body, LX_CLASS_cyl);
    m_top = kwmtest::FaceNear(m_body, 5, 5, 40);
    m_bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
    ASSERT_NE(m_bossSide, 0);
    ASSERT_NE(m_top, m_bossTop);
    NewManager();
    g_script = HostScript();
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), kVolume, 1e-6 * kVolume);
    m_session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, nullptr);
    m_session->GetOperationsManager()->Clear();
    m_manager.reset();
    m_lx.EntityDelete(m_body);
    ManagerSessionTest::TearDown();
  }
  // The boss as a feature of the type over the face it stands on; its faces variational when
  // asked.
  int MakeBossFeature(int type, bool variational) {
    const int topols[] = {m_bossTop, m_bossSide};
    const int labels[] = {1, 1};
    const int variationalLabels[] = {1};
    const int partners[] = {0};
    KWM_TOPOL_make_feat_o_s options{4, 0, 1, &m_top, nullptr, 0, type, 0, nullptr, nullptr};
    if (variational) {
      options.n_variational = 1;
      options.variational_labels = variationalLabels;
      options.partner_types = partners;
    }
    int feature = 0;
    EXPECT_EQ(KWM_TOPOL_make_feat(2, topols, labels, 1, 0, &options, &feature), 0);
    return feature;
  }
  ZEM::ResultType Reach(int level, int32_t entity, std::vector<int>* deferred = nullptr) {
    return m_manager->AddProceduralFeatureData(level, RefDefPair(entity, nullptr), m_work, m_seeds,
                                               true, deferred);
  }
  Reference* Ref(int32_t entity) { return Reference::TestCreate(m_session, entity, nullptr); }

  const double kVolume = 100.0 * 60 * 40 + M_PI * 100 * 10;
  int32_t m_body = 0, m_bossTop = 0, m_bossSide = 0, m_top = 0, m_bottom = 0;
};

// A rigid boss reached through both of its faces is one feature datum; its faces are pushed and
// seeded, and the face it stands on becomes a potential fixed entity.
TEST_F(ConfigureManagerProceduralFeaturesTest, RigidFeatureReachedTwiceGivesOneDatum) {
  const int feature = MakeBossFeature(KWM_feat_rigid_c, false);
  EXPECT_EQ(Reach(1, m_bossTop), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Reach(2, m_bossSide), ZEM::ResultTypeSuccess);
  const auto features = Data(ConfigureFoundDataTypeFeature);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0]->GetEntityTag(), feature);
  EXPECT_EQ(features[0]->GetFoundLevel(), 1);
  EXPECT_FALSE(features[0]->GetFoundSolverFlag()) << "no pattern implies the feature";
  EXPECT_EQ(m_manager->TestGetProcessedProceduralFeatures().count(feature), 1u);
  for (int32_t face : {m_bossTop, m_bossSide}) {
    EXPECT_TRUE(Holds(m_work, face));
    EXPECT_TRUE(Holds(m_seeds, face));
  }
  EXPECT_EQ(m_manager->GetPotentialFixedEntities().count(m_top), 1u) << "the owning under";
}

// The face a rigid feature stands on makes the feature RPF-under data once, whatever reaches it
// again; a fixed face brings nothing unless a plate-thickness offset is being made.
TEST_F(ConfigureManagerProceduralFeaturesTest, DependentRigidFeatureGivesUnderDataOnce) {
  const int feature = MakeBossFeature(KWM_feat_rigid_c, false);
  EXPECT_EQ(Reach(1, m_top), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Reach(2, m_top), ZEM::ResultTypeSuccess);
  auto unders = Data(ConfigureFoundDataTypeRPFUnder);
  ASSERT_EQ(unders.size(), 1u);
  EXPECT_EQ(unders[0]->GetEntityTag(), feature);
  EXPECT_EQ(unders[0]->GetFoundLevel(), 1);
  EXPECT_FALSE(unders[0]->GetDefineRPFUnderRigidity()) << "a body without plates";
  EXPECT_TRUE(Data(ConfigureFoundDataTypeFeature).empty());
  for (int32_t face : {m_bossTop, m_bossSide, m_top}) EXPECT_TRUE(Holds(m_work, face));

  NewManager();
  m_manager->TestGetFixedReferenceCache().AddFixedByConfigure(RefDefPair(m_top, nullptr));
  EXPECT_EQ(Reach(1, m_top), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(m_manager->TestGetFoundDataArray().GetDataVector().empty());
  EXPECT_TRUE(m_work.empty());

  auto* offset = new ProbeOperation(m_session, ZEM::OperationTypeOffsetFacesPlateThickness);
  m_session->GetOperationsManager()->Add(offset, 0);
  EXPECT_EQ(Reach(1, m_top), ZEM::ResultTypeSuccess);
  unders = Data(ConfigureFoundDataTypeRPFUnder);
  ASSERT_EQ(unders.size(), 1u) << "the offset lets a fixed under bring its feature";
  EXPECT_EQ(unders[0]->GetEntityTag(), feature);
}

// With propagation a complex feature is deferred once per reach, through its faces and through
// the face it stands on, and makes no data yet; a caller without a deferred list leaves it out.
TEST_F(ConfigureManagerProceduralFeaturesTest, ComplexFeatureIsDeferredWithPropagation) {
  const int feature = MakeBossFeature(KWM_feat_complex_c, true);
  ASSERT_TRUE(m_session->TopolIsRemainVariational(m_bossTop));
  std::vector<int> deferred;
  EXPECT_EQ(Reach(1, m_top, &deferred), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Reach(2, m_top, &deferred), ZEM::ResultTypeSuccess);
  EXPECT_EQ(deferred, (std::vector<int>{feature, feature}));
  EXPECT_EQ(Reach(2, m_bossTop, &deferred), ZEM::ResultTypeSuccess);
  EXPECT_GT(deferred.size(), 2u);
  EXPECT_EQ(std::count(deferred.begin(), deferred.end(), feature),
            static_cast<long>(deferred.size()));
  EXPECT_EQ(m_manager->TestAddProceduralFeatureData(1, RefDefPair(m_bossSide, nullptr), m_work,
                                                    m_seeds, true),
            ZEM::ResultTypeSuccess);
  EXPECT_TRUE(m_manager->TestGetFoundDataArray().GetDataVector().empty());
  EXPECT_TRUE(m_manager->TestGetProcessedProceduralFeatures().empty());
  EXPECT_TRUE(m_manager->GetHandledComplexFeatures().empty());
  EXPECT_TRUE(m_work.empty());
}

// Without propagation a complex feature is handled at once: an answered object that is neither a
// relation nor a rule ends it with 43, leaving its feature datum; the first failing feature stops
// the handler even when a later one would succeed.
TEST_F(ConfigureManagerProceduralFeaturesTest, CallbackAnsweringAnotherObjectGives43) {
  const int first = MakeBossFeature(KWM_feat_complex_c, true);
  const int topols[] = {m_bottom};
  KWM_TOPOL_make_feat_o_s options{4, 0, 1, &m_top, nullptr, 0, KWM_feat_complex_c, 0, nullptr,
                                  nullptr};
  int second = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(1, topols, nullptr, 0, 0, &options, &second), 0);
  Reference* stranger = Ref(m_bottom);
  m_session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, Host);
  g_script.objects = {{stranger->GetTag()}};
  m_manager->TestSetPropagationEnabled(false);
  EXPECT_EQ(Reach(1, m_top), 43);
  EXPECT_EQ(g_script.calls, 1) << "the second feature is not handled";
  ASSERT_EQ(m_manager->GetHandledComplexFeatures().size(), 1u);
  const int handled = m_manager->GetHandledComplexFeatures().front();
  EXPECT_TRUE(handled == first || handled == second);
  const auto features = Data(ConfigureFoundDataTypeFeature);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0]->GetEntityTag(), handled);
  EXPECT_TRUE(m_work.empty());
  EXPECT_EQ(m_manager->AddComplexProceduralFeatureData(2, handled, m_work, m_seeds, true, nullptr),
            ZEM::ResultTypeSuccess)
      << "a feature is handled once";
  EXPECT_EQ(g_script.calls, 1);
}

// A callback's relation becomes the feature's: filed as a feature object, made into relation data
// whose pairs join the work list; its equations become equation data, a term of tag 0 without a
// relation, and a relation without value ends the equations with 45.
TEST_F(ConfigureManagerProceduralFeaturesTest, CallbackRelationsAndEquations) {
  const int feature = MakeBossFeature(KWM_feat_complex_c, true);
  Relation* distance =
      Relation::CreateBinary(m_session, ZEM::RelationTypeDistance, Ref(m_bossTop), Ref(m_bottom));
  ASSERT_NE(distance, nullptr);
  m_session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, Host);
  g_script.objects = {{distance->GetTag()}};
  g_script.equations = {{{distance->GetTag(), 2.0}, {0, 5.0}}};
  m_manager->TestSetPropagationEnabled(false);
  EXPECT_EQ(Reach(1, m_bossTop), ZEM::ResultTypeSuccess);
  EXPECT_EQ(g_script.calls, 1);
  EXPECT_EQ(distance->GetCPF(), feature);
  const auto& objects = m_session->GetFeatureObjects();
  EXPECT_EQ(std::count(objects.begin(), objects.end(), distance), 1);
  EXPECT_EQ(Data(ConfigureFoundDataTypeRelation).size(), 1u);
  const auto equations = Data(ConfigureFoundDataTypeEquation);
  ASSERT_EQ(equations.size(), 1u);
  EXPECT_EQ(equations[0]->GetCallbackFeature(), feature);
  EXPECT_EQ(equations[0]->GetEquationData().GetTerms().size(), 1u)
      << "the term without relation is a known value";
  EXPECT_EQ(m_session->GetOperationsManager()->GetEquationRelations().count(distance), 1u);
  EXPECT_TRUE(Holds(m_work, m_bottom)) << "the relation's far end is reached";

  Relation* parallel =
      Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, Ref(m_top), Ref(m_bottom));
  ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>> bad;
  ZEM::Array<ZEM::IntegerDoublePair> good, valueless, missing;
  good.Add(ZEM::IntegerDoublePair(0, 1.0));
  valueless.Add(ZEM::IntegerDoublePair(parallel->GetTag(), 1.0));
  bad.Add(good);
  bad.Add(valueless);
  EXPECT_EQ(m_manager->AddEquationData(2, bad, feature, m_work, m_seeds, true), 45);
  EXPECT_EQ(Data(ConfigureFoundDataTypeEquation).size(), 2u) << "the equation before it stays";
  ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>> dead;
  missing.Add(ZEM::IntegerDoublePair(999999, 1.0));
  dead.Add(missing);
  EXPECT_EQ(m_manager->AddEquationData(2, dead, feature, m_work, m_seeds, true), 45);
  EXPECT_EQ(Data(ConfigureFoundDataTypeEquation).size(), 2u);
}

// A callback's rule joins the configure as the feature's: filed as a feature object and mapped
// as an existing rule, an applied host rule entering the rules; without propagation it was not
// found, with propagation it was, at the feature's level.
TEST_F(ConfigureManagerProceduralFeaturesTest, CallbackRulesJoinTheConfigure) {
  const int feature = MakeBossFeature(KWM_feat_complex_c, true);
  std::vector<Reference*> references{Ref(m_bottom)};
  ZEM::ResultType made = ZEM::ResultTypeFailure;
  Rule* rule = Rule::TestCreate(m_session, references, ZEM::RuleTypeDoNotMove,
                                ZEM::RuleStateApply, Vec(), true, true, made);
  ASSERT_NE(rule, nullptr);
  m_session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, Host);
  struct Case {
    bool propagation;
    int level;
    bool found;
  };
  for (const Case& c : {Case{false, -1, false}, Case{true, 2, true}}) {
    SCOPED_TRACE(c.propagation);
    NewManager();
    g_script = HostScript();
    g_script.objects = {{rule->GetTag()}};
    m_manager->TestSetPropagationEnabled(c.propagation);
    EXPECT_EQ(m_manager->AddComplexProceduralFeatureData(2, feature, m_work, m_seeds, true, nullptr),
              ZEM::ResultTypeSuccess);
    EXPECT_EQ(g_script.calls, 1);
    EXPECT_EQ(rule->GetFoundInLastConfigure(), c.found);
    const auto& objects = m_session->GetFeatureObjects();
    EXPECT_GE(std::count(objects.begin(), objects.end(), rule), 1);
    EXPECT_EQ(m_manager->TestGetExistingRules().size(), 1u);
    const std::vector<ConfigureRule>& rules = m_manager->GetRules().GetRuleVector();
    const auto mine = std::find_if(rules.begin(), rules.end(), [&](const ConfigureRule& r) {
      return r.GetType() == ZEM::RuleTypeDoNotMove && r.GetLXEntity() == m_bottom;
    });
    ASSERT_NE(mine, rules.end());
    EXPECT_TRUE(mine->IsUserDefined());
    EXPECT_EQ(mine->WasFound(), c.found);
    EXPECT_EQ(mine->GetFoundLevel(), c.level);
  }
}

}  // namespace
}  // namespace modeltest
