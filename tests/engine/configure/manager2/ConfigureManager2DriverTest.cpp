// The second configure manager on a drag of the top face of a block 100 x 60 x 40 up by 10: what
// it is made of, the records it hands the update pipeline, its bookkeeping checks and the report
// it gives a listening harness.
#include <gtest/gtest.h>
#include <zem/StaticData.h>
#include <zemtest/RecordingTestDataHandler.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "../../xml/SnapshotTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/BlendRadiusChangeRuleData.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureManagerFactory.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverOperation.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"
#include "xml/TestAttributeCollector.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Handler = ZEM::TestDataCallbackHandler;
using RefDefPairSet = ConfigureManagerBase::RefDefPairSet;

// Exercises a ConfigureManager2, made by the factory, on a session prepared for one drag. SetUp
// builds the part, selects the top face, chooses the algorithm, sets the drag and creates the
// update manager with its solver. Manager() then makes the manager on first use, so a test can
// still change session options before it exists. Some tests fill the manager's sets and rules
// directly and read back what it reports, while others run Configure or the update manager's whole
// pass and check what was or was not touched.
double kPoint[3] = {50, 30, 40};
double kUp[3] = {0, 0, 1};
double kTarget[3] = {50, 30, 50};

class ConfigureManager2DriverTest : public ReferenceSessionTest {
 protected:
  // The order is fixed by what each step uses: the reference needs the body's face, the selection
  // is in place before the drag is set, and the solver is created through the update manager. A
  // failed assertion ends SetUp early, and the test body is then not run.
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block(100, 60, 40);
    m_part = Part::Create(m_session, {ZEMBody(m_body)});
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    ASSERT_NE(m_top, 0);
    m_topRef = Reference::TestCreate(m_session, m_top, nullptr);
    ASSERT_TRUE(m_session->TestAddSelectedReference(m_topRef));
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
    if (WithDrag()) { ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kUp, kTarget), 0); }
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_update->CreateSolver();
    ASSERT_NE(m_update->GetSolver(), nullptr);
  }
  // The manager is released first, while the session, the update manager and the solver it was
  // built with still exist. The volume must still be 240000, since no test here is meant to change
  // the block. The body is deleted before the base class closes the session.
  void TearDown() override {
    m_manager.reset();
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 40, 1e-6);
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  // The connection array counts only in the call that makes the manager; later calls return the
  // same manager and ignore the argument. Options that shape the manager must therefore be set
  // before the first call. The fixture takes ownership of what the factory returns.
  ConfigureManager2& Manager(ConfigureConnectionArray* connections = nullptr) {
    if (!m_manager) {
      ConfigureManagerBase* made = ConfigureManagerFactory::CreateConfigureManager(
          m_session, m_update, m_session->GetOperationsManager(), ZEM::ConfigureAlgorithm2,
          connections);
      m_manager.reset(dynamic_cast<ConfigureManager2*>(made));
      EXPECT_NE(m_manager, nullptr);
    }
    return *m_manager;
  }
  // SetUp asks this, not a constructor, so an override in a derived fixture is already in effect.
  virtual bool WithDrag() const { return true; }
  // The test attributes written while the step runs.
  template <typename Step>
  std::map<std::string, TestAttributeDataObject> AttributesOf(Step step) {
    const snapshottest::TempFolder folder;
    // The export filename is set before the collector is asked for and emptied at the end, so the
    // setting does not carry over into later tests.
    ZEM::StaticData::SetTestAttributeExportFilename(folder.File("attributes.xml").c_str());
    TestAttributeCollector* collector =
        TestAttributeCollector::GetOrMakeTestAttributeCollector("ConfigureDriver", "here");
    EXPECT_NE(collector, nullptr);
    step();
    // The map is copied out before Release, because the collector is not to be used after that
    // call. The returned attributes do not depend on it.
    auto attributes = collector->TestGetDataObjects();
    collector->Release();
    ZEM::StaticData::SetTestAttributeExportFilename("");
    return attributes;
  }
  // The rules differ in face and type only. The face is taken outside any instance, with a default
  // vector and no coordinate system rule, and the rule is not hard unless the test sets that
  // afterwards.
  static ConfigureRule Rule(int32_t face, ZEM::RuleType type) {
    return ConfigureRule(RefDefPair(face, nullptr), type, Vec(), 0, RuleData::CSysRuleTypeNone,
                         RuleData::PatternRuleType(0));
  }

  int32_t m_body = 0;
  Part* m_part = nullptr;
  int32_t m_top = 0;
  // This reference is the session's whole selection, so the drag acts on the top face alone.
  Reference* m_topRef = nullptr;
  UpdateManager* m_update = nullptr;
  std::unique_ptr<ConfigureManager2> m_manager;
};

// The factory's second algorithm: the solver's configure is handed the manager itself, the graph
// and mirror manager are its own, and a given connection array is used after being emptied.
TEST_F(ConfigureManager2DriverTest, ConstructionUsesAndEmptiesAGivenConnectionArray) {
  ConfigureConnectionArray given;
  given.GetOffsetDataArray();
  ConfigureManager2& manager = Manager(&given);
  // Addresses are compared here and in the next two lines: the manager must work on the caller's
  // own array and not on a copy of it.
  EXPECT_EQ(manager.TestGetConfigureConnectionArray(), &given);
  EXPECT_EQ(&manager.GetOffsetDataArray(), &given.GetOffsetDataArray());
  EXPECT_EQ(&manager.GetChamferChainArray(), &given.GetChamferChainArray());
  EXPECT_NE(manager.GetBehaviourGraph(), nullptr);
  EXPECT_NE(manager.GetMirrorManager(), nullptr);
  EXPECT_EQ(manager.TestGetPatternBehaviourDeterminer(), nullptr)
      << "explicit pattern behaviour makes no determiner";
  // The manager converts to the callback handler and casts back to the same object, which shows
  // that it is itself the handler and not the holder of one.
  ConfigureCallbackHandler* handler = &manager;
  EXPECT_EQ(dynamic_cast<ConfigureManager2*>(handler), &manager);
  EXPECT_FALSE(manager.IsFixedForKind(RefDefPair(m_top, nullptr), 0));
  EXPECT_TRUE(manager.ShouldGenerateExpansionRules());
  EXPECT_FALSE(manager.ConfigureWithoutPropagation());
}

// The purity manager and the configure manager must share one connection array, or connections
// recorded through one would not be seen by the other. The automatic pattern behaviour is set
// before Manager() is called, and in contrast to the explicit setting it yields a determiner.
// GetConfigureConnectionsArray fills an array owned by the caller.
TEST_F(ConfigureManager2DriverTest, WithoutAnArrayThePurityManagerKeepsItsOwn) {
  m_session->GetConfigureOptions()->SetPatternBehaviourType(ZEM::PatternBehaviourTypeAutomatic);
  ConfigureManager2& manager = Manager();
  ConfigureConnectionArray* own = manager.TestGetConfigureConnectionArray();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own, manager.TestGetPurityManager().TestGetConfigureConnectionArray());
  EXPECT_NE(manager.TestGetPatternBehaviourDeterminer(), nullptr);
  ConfigureConnectionArray copy;
  manager.GetConfigureConnectionsArray(copy);
  EXPECT_EQ(copy.GetCoincidentControlDataCount(), 0);
}

// What the update pipeline reads back: the configured entities by tag, the able-to-move pairs as
// a copy, and only their instance-free pairs added to what the caller holds.
TEST_F(ConfigureManager2DriverTest, RecordsHandedToTheUpdatePipeline) {
  // The second block starts at x = 140, clear of the 100 long first one. Its face is used together
  // with an instance, so that the sets below hold one pair without an instance and one with.
  const int32_t other = fx::Block(5, 5, 5, fx::Vec(140, 0, 0));
  Instance* instance = Instance::Create(m_session, ZEMBody(other), nullptr);
  ASSERT_NE(instance, nullptr);
  const int32_t seen = fx::Faces(other)[0];
  ConfigureManager2& manager = Manager();
  manager.TestGetConfiguredRdpsForUpdate() = {RefDefPair(m_top, nullptr),
                                               RefDefPair(seen, instance)};
  manager.TestGetAbleToMoveRdpsForUpdate() = {RefDefPair(m_top, nullptr),
                                              RefDefPair(seen, instance)};

  // The 12345 put in beforehand is gone afterwards, so this call replaces the caller's set. Both
  // pairs are reduced to their tags, whether they have an instance or not.
  std::set<int32_t> entities{12345};
  manager.CollectConfiguredEntities(entities);
  EXPECT_EQ(entities, (std::set<int32_t>{m_top, seen}));

  // This call replaces as well: the 777 does not survive, and pairs keep their instance.
  RefDefPairSet notFixed{RefDefPair(777, nullptr)};
  manager.CollectNotFixedReferences(notFixed);
  EXPECT_EQ(notFixed, manager.TestGetAbleToMoveRdps());
  // The manager's own set is passed as the output. Emptying the output before copying would lose
  // both pairs, so the count must still be 2.
  manager.CollectNotFixedReferences(manager.TestGetAbleToMoveRdpsForUpdate());
  EXPECT_EQ(manager.TestGetAbleToMoveRdps().size(), 2u) << "its own set is left as it is";

  // Unlike the two calls above, this one adds: 777 stays, the top face joins it and the pair with
  // an instance is left out.
  RefDefPairSet references{RefDefPair(777, nullptr)};
  manager.CollectReferences(references);
  EXPECT_EQ(references, (RefDefPairSet{RefDefPair(777, nullptr), RefDefPair(m_top, nullptr)}));
  // The manager is released before the second body is deleted, as its sets still hold a face of
  // that body. The check in between shows that releasing the manager leaves the body intact.
  m_manager.reset();
  EXPECT_TRUE(kwmtest::Valid(other));
  m_lx.EntityDelete(other);
}

// The two queries treat an empty list differently. For rigid groups it counts as true, as no
// reference lies outside them, while for a listed body it is false.
TEST_F(ConfigureManager2DriverTest, OperationRigidGroupsAndListedBodies) {
  ConfigureManager2& manager = Manager();
  std::vector<Reference*> none;
  EXPECT_TRUE(manager.AreReferencesInOperationRigidGroups(none));
  const int32_t bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
  std::vector<Reference*> other{Reference::TestCreate(m_session, bottom, nullptr)};
  EXPECT_FALSE(manager.AreReferencesInOperationRigidGroups(other))
      << "the bottom face is in no rigid group of the drag";

  // The block is no listed body: no set of its faces is on one.
  std::vector<int> faces{m_top, bottom};
  EXPECT_FALSE(manager.AreEntitiesOnOneListedBody(faces));
  std::vector<int> empty;
  EXPECT_FALSE(manager.AreEntitiesOnOneListedBody(empty)) << "no entity, no body";
}

// The set starts with a pair for 4242, which would still be there if the calculation only added to
// it. No solver configure has run, so both sets must end up empty.
TEST_F(ConfigureManager2DriverTest, NothingConfiguredBeforeTheSolversConfigure) {
  ConfigureManager2& manager = Manager();
  manager.TestGetConfiguredRdpsForUpdate() = {RefDefPair(4242, nullptr)};
  manager.CalculateConfiguredAndAbleToMoveRdps();
  EXPECT_TRUE(manager.TestGetConfiguredRdps().empty()) << "the solver's answer replaces the set";
  EXPECT_TRUE(manager.TestGetAbleToMoveRdps().empty());
}

// The null pattern must leave the caller's list of ends and the manager's found data empty, even
// though a valid reference is passed along.
TEST_F(ConfigureManager2DriverTest, PatternProfileEndsNeedAPatternAndAProfileEdge) {
  ConfigureManager2& manager = Manager();
  std::vector<Reference*> references{m_topRef};
  std::vector<std::vector<int>> ends;
  manager.AddPatternPositionProfileEnds(nullptr, references, 0, ends);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(manager.GetFoundDataCount(), 0);
}

// The report through a recording harness: the fixed order of its reports, thirteen zeros for a
// cache that made no toolkit call, and the two seventeen-number lists of the second algorithm.
TEST_F(ConfigureManager2DriverTest, ReportListsRuleTypesOfTheSecondAlgorithm) {
  ConfigureManager2& manager = Manager();
  const int32_t bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
  const int32_t side = kwmtest::FaceNear(m_body, 0, 30, 20);
  int position = -1;
  ASSERT_TRUE(manager.TestAddRule(Rule(m_top, ZEM::RuleTypeKeepCoincident), position, nullptr));
  ASSERT_TRUE(manager.TestAddRule(Rule(bottom, ZEM::RuleTypeKeepCoincident), position, nullptr));
  // This rule is made hard so that the lists checked at the end can show that hard rules are not
  // counted in them.
  ConfigureRule hard = Rule(side, ZEM::RuleTypeDoNotMove);
  hard.SetIsHardRule(true);
  ASSERT_TRUE(manager.TestAddRule(hard, position, nullptr));

  // The harness is made after the rules are added, so that its records start with the report
  // itself.
  ZEMTest::RecordingTestDataHandler harness;
  manager.ReportConfigureInTest();
  std::vector<int> types;
  for (const auto& info : harness.Infos()) types.push_back(static_cast<int>(info.type));
  // The whole sequence is compared, so a report that is added, dropped or moved fails here.
  EXPECT_EQ(types, (std::vector<int>{0, 16, 20, 3, 3, 3, 22}));
  EXPECT_EQ(harness.OperationsConfigured(),
            std::vector<ZEM::OperationType>{m_session->GetOperation()->GetType()});
  const auto& infos = harness.Infos();
  EXPECT_EQ(infos[1].texts, std::vector<std::string>(13, "0"));
  EXPECT_EQ(infos[2].texts.size(), 4u);
  ASSERT_EQ(infos.back().texts.size(), 2u);
  // The two rules that are not hard share one type, so a single place holds 2. The hard DoNotMove
  // rule leaves its own place at 0.
  EXPECT_EQ(infos.back().texts[0], "0,0,0,0,0,0,0,0,0,2,0,0,0,0,0,0,0");
  EXPECT_EQ(infos.back().texts[1], "0,0,0,0,0,0,0,0,0,2,0,0,0,0,0,0,0")
      << "no rule reached the solver";

  // Blend-radius-change rule data alone is a reason for its flag.
  harness.Clear();
  manager.TestSetBlendRadiusChangeRuleData(m_top, BlendRadiusChangeRuleData());
  manager.ReportConfigureInTest();
  // Type 15 is absent from the sequence checked above, and the harness was cleared in between, so
  // the single count comes from the new rule data.
  EXPECT_EQ(harness.CountInfo(static_cast<Handler::TestInfoType>(15)), 1);
}

// The rule has the same type as the two counted in the test above, so only its hardness makes the
// difference. The closing report of type 22 is still sent, but with no texts instead of two.
TEST_F(ConfigureManager2DriverTest, ReportOfOnlyHardRulesHasNoRuleTypeLists) {
  ConfigureManager2& manager = Manager();
  ConfigureRule hard = Rule(m_top, ZEM::RuleTypeKeepCoincident);
  hard.SetIsHardRule(true);
  int position = -1;
  ASSERT_TRUE(manager.TestAddRule(hard, position, nullptr));
  ZEMTest::RecordingTestDataHandler harness;
  manager.ReportConfigureInTest();
  ASSERT_FALSE(harness.Infos().empty());
  EXPECT_EQ(static_cast<int>(harness.Infos().back().type), 22);
  EXPECT_TRUE(harness.Infos().back().texts.empty());
}

// The entities the drag moves itself are its selection; a seed it moves is no unselected seed.
TEST_F(ConfigureManager2DriverTest, PurityManagerTakesTheDraggedFaceAsSelected) {
  ConfigureManager2& manager = Manager();
  PurityManager& purity = manager.TestGetPurityManager();
  // Configure is not run in this test, so the selection is initialised by hand. The set holds the
  // bare tag of the dragged face.
  purity.InitialiseSelectedEntities();
  EXPECT_EQ(purity.TestGetSelectedEntities(), std::set<int>{m_top});
  EXPECT_TRUE(purity.TestGetUnselectedSeedEntities().empty());
}

// A refused pre-configure (a 2D profile solver with the relation-based find) answers false with
// its code at once: no solver configure, no report, no test attributes.
TEST_F(ConfigureManager2DriverTest, RefusedPreConfigureWritesNothing) {
  m_session->SetProfileSolverType(ZEM::ProfileSolverType2D);
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmRelationBased);
  ConfigureManager2& manager = Manager();
  Solver* solver = m_update->GetSolver();
  // The over-defined result is planted as a marker. A solver configure would store its own result
  // over it, so finding the marker afterwards shows that none ran.
  solver->TestSetKSVConfigureResult(DimSysConfigureResultFailedOverDefined);
  ZEMTest::RecordingTestDataHandler harness;
  // The flag starts as true, so a false can only come from Configure's answer.
  bool configured = true;
  const auto attributes = AttributesOf([&] { configured = manager.Configure(); });
  EXPECT_FALSE(configured);
  EXPECT_EQ(manager.GetConfigureResult(), ZEM::ResultTypeNotApplicable);
  EXPECT_TRUE(attributes.empty());
  EXPECT_TRUE(harness.Infos().empty()) << "no report";
  EXPECT_EQ(solver->TestGetKSVConfigureResult(), DimSysConfigureResultFailedOverDefined)
      << "the solver's configure never ran";
  EXPECT_TRUE(solver->GetKSVConfigureStatusIsAvailable());
  // The refusal leaves the update manager in its configuring state.
  EXPECT_EQ(m_update->GetState(), UpdateManagerStateConfiguring);
  double seconds = 0.0;
  int calls = 0;
  m_session->GetInfoCollector().GetGenericTimer(0, seconds, calls);
  EXPECT_EQ(calls, 1) << "the configure timer's level is closed";
}

// With auto-relax on, a configure refused for a reason other than over-definition relaxes
// nothing and stays a failure.
TEST_F(ConfigureManager2DriverTest, AutoRelaxKeepsAFailureWhenNothingWasRelaxed) {
  m_session->SetProfileSolverType(ZEM::ProfileSolverType2D);
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmRelationBased);
  m_session->SetAutoRelaxOverdefined(true);
  ASSERT_TRUE(m_session->GetAutoRelaxOverdefined());
  m_session->SetConfigureSolveChecking(false);
  // This test does not call Manager(). It clears the update manager and lets PrepareAndConfigure
  // run the pass, since relaxing is tested at that level and not inside one configure.
  m_update->Clear();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(m_update->PrepareAndConfigure(m_session->GetOperationsManager(), true, result));
  // The relaxing has nothing to work on, because no over-defined region was recorded, so the
  // failure must be passed on as it is.
  EXPECT_TRUE(m_update->GetOverdefinedRegions().empty());
}

// No seeds and no seed features: true at once, and the solver's configure is never asked.
class ConfigureManager2SeedlessTest : public ConfigureManager2DriverTest {
 protected:
  // The top face is still selected in SetUp; only the drag is left out.
  bool WithDrag() const override { return false; }
};

// The answer must be a success and not a refusal, yet the solver stays untouched: the planted
// over-defined result is still there at the end. Neither of the two configure attributes is
// written on this early way out. The timer still counts one call, so its level is closed here as
// well.
TEST_F(ConfigureManager2SeedlessTest, NothingToConfigureAnswersTrueWithoutTheSolver) {
  ConfigureManager2& manager = Manager();
  Solver* solver = m_update->GetSolver();
  solver->TestSetKSVConfigureResult(DimSysConfigureResultFailedOverDefined);
  bool configured = false;
  const auto attributes = AttributesOf([&] { configured = manager.Configure(); });
  EXPECT_TRUE(configured) << manager.GetConfigureResult();
  EXPECT_EQ(manager.GetConfigureResult(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(attributes.count("ConfigureCount"), 0u);
  EXPECT_EQ(attributes.count("ConfigureSuccess"), 0u);
  EXPECT_EQ(solver->TestGetKSVConfigureResult(), DimSysConfigureResultFailedOverDefined);
  double seconds = 0.0;
  int calls = 0;
  m_session->GetInfoCollector().GetGenericTimer(0, seconds, calls);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace modeltest
