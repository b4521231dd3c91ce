// The configure manager base over real blocks: the factory, the links it makes and drops, found
// data and rules entering a configure against the persistent records of earlier configures, the
// seed sets and the model maps.
#include <algorithm>
#include <map>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "../../xml/SnapshotTestSupport.h"
#include "configure/base/CoincidentControlData.h"
#include "configure/base/ConfigureManagerFactory.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/OffsetData.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/identify/ModelDataCache.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"
#include "xml/TestAttributeCollector.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Algorithm 1's manager with the solver-state questions answered by the test.
class ScriptedManager : public ConfigureManager {
 public:
  // Uses the session's operations manager, so operations a test creates there are seen by this
  // manager. It gets neither an update manager nor a connection array.
  explicit ScriptedManager(Interaction* session)
      : ConfigureManager(session, nullptr, session->GetOperationsManager(), nullptr) {}

  // Per found-data entity tag or class tag: in the solver, and impure.
  std::map<int32_t, std::pair<bool, bool>> inSolver;
  // Per rule entity: active, applied, solved.
  struct RuleAnswer {
    // The defaults describe a rule the solver can report on but which is not active. A test states
    // only what differs.
    bool statusAnswered = true;
    bool active = false;
    bool applied = false;
    bool solved = false;
  };
  std::map<int32_t, RuleAnswer> rules;

  // Data holding a model object are looked up by the object's tag, the others by their entity tag.
  // The script must therefore be keyed by the class tag for a class and by the face for a feature.
  bool IsFoundDataInSolver(const ConfigureFoundData& datum, bool& in, bool& impure) override {
    const int32_t key =
        datum.GetZEMObject() != nullptr ? datum.GetZEMObject()->GetTag() : datum.GetEntityTag();
    auto answer = inSolver.find(key);
    // An unscripted datum counts as answered, and both outputs keep whatever the caller put in
    // them.
    if (answer == inSolver.end()) return true;
    in = answer->second.first;
    impure = answer->second.second;
    return true;
  }
  bool GetRuleInSolverStatus(const ConfigureRule& rule, bool& active) override {
    // The lookup inserts a default answer for an unknown face, so an unscripted rule reads as
    // answered and not active.
    const RuleAnswer& answer = rules[rule.GetLXEntity()];
    active = answer.active;
    return answer.statusAnswered;
  }
  // The two later questions have no failure switch: they return true whatever is scripted, so
  // statusAnswered is the one way to make the solver's report on a rule fail.
  bool WasRuleApplied(const ConfigureRule& rule, bool, bool& applied) override {
    applied = rules[rule.GetLXEntity()].applied;
    return true;
  }
  bool WasRuleSolved(const ConfigureRule& rule, bool, bool& solved) override {
    solved = rules[rule.GetLXEntity()].solved;
    return true;
  }
  using ConfigureManagerBase::PrePopulateCacheForInteriorSeedFaces;
  // Fills the list a configure would fill with the relations it created, so the transfer to
  // persistent records can be tested without running one.
  void AddMadeRelation(Relation* relation) { m_madeRelations.push_back(relation); }
  void AddMadeClass(EquivalenceClass* cls) { m_madeEquivalenceClasses.push_back(cls); }
};

// The found data of a feature face, null when none.
FoundData* FeatureFoundData(Interaction* session, int32_t face) {
  // Both the kind and the entity must match, since a face may also be named by records of other
  // kinds.
  for (FoundData* data : session->GetFoundDataRecords())
    if (data->GetType() == ZEM::FoundDataTypeFeature && data->GetFoundEntity() == face) return data;
  return nullptr;
}

// The plain block 100 x 60 x 40 held by a part, a reference on each face, and an algorithm-1
// manager made through the factory.
class ConfigureManagerTest : public ReferenceSessionTest {
 protected:
  // m_refs is filled in step with m_faces, so the reference at index i lies on the face at index
  // i. The tests rely on that when they create a rule through a reference and look it up by face.
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block(100, 60, 40);
    m_part = Part::Create(m_session, {ZEMBody(m_body)});
    m_faces = fx::Faces(m_body);
    for (int32_t face : m_faces) m_refs.push_back(Reference::TestCreate(m_session, face, nullptr));
  }
  // The manager goes first, while the body and the session it works on still exist. The base then
  // takes down the session.
  void TearDown() override {
    m_manager.reset();
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  // The manager is made on the first call and kept until m_manager is reset. Persistent records
  // and instances a test creates before that call are thus in place when it is built.
  ConfigureManagerBase& Manager() {
    if (!m_manager) m_manager.reset(Make(ZEM::ConfigureAlgorithm1, nullptr));
    return *m_manager;
  }
  // Returns an owning raw pointer, or null for an unknown algorithm, so a caller has to put it
  // into a smart pointer.
  ConfigureManagerBase* Make(ZEM::ConfigureAlgorithm algorithm, ConfigureConnectionArray* array) {
    return ConfigureManagerFactory::CreateConfigureManager(
        m_session, nullptr, m_session->GetOperationsManager(), algorithm, array);
  }
  int32_t Face(int i) const { return m_faces[i]; }
  // The rules the tests compare are built here, so two of them differ just in face and direction,
  // and the direction may be left at its default.
  static ConfigureRule DoNotMove(int32_t face, const Vec& direction = Vec()) {
    return ConfigureRule(RefDefPair(face, nullptr), ZEM::RuleTypeDoNotMove, direction, 0,
                         RuleData::CSysRuleTypeNone, RuleData::PatternRuleType(0));
  }
  // Makes a stored rule as if an earlier configure or a user had left it, on the single reference
  // at index i. A failure is reported but the null pointer is still returned.
  Rule* Persistent(int i, ZEM::RuleState state, bool userDefined) {
    std::vector<Reference*> references{m_refs[i]};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Rule* rule = Rule::TestCreate(m_session, references, ZEM::RuleTypeDoNotMove, state, Vec(),
                                  true, userDefined, result);
    EXPECT_NE(rule, nullptr);
    return rule;
  }

  int32_t m_body = 0;
  Part* m_part = nullptr;
  std::vector<int32_t> m_faces;
  std::vector<Reference*> m_refs;
  std::unique_ptr<ConfigureManagerBase> m_manager;
};

// A refused value must not leave a model data cache behind in the session, which is checked after
// each of the three.
TEST_F(ConfigureManagerTest, FactoryMakesAlgorithmOneAndNothingForUnknownValues) {
  for (int value : {0, 3, -1}) {
    EXPECT_EQ(Make(static_cast<ZEM::ConfigureAlgorithm>(value), nullptr), nullptr) << value;
    EXPECT_EQ(m_session->GetModelDataCache(false), nullptr) << value;
  }

  // Declared before the manager that receives it, so it is destroyed after that manager.
  ConfigureConnectionArray given;
  std::unique_ptr<ConfigureManagerBase> withArray(Make(ZEM::ConfigureAlgorithm1, &given));
  ASSERT_NE(dynamic_cast<ConfigureManager*>(withArray.get()), nullptr);
  // A given array is used as it is, not copied. Without one the manager makes its own, as the
  // second half of the test shows.
  EXPECT_EQ(withArray->TestGetConfigureConnectionArray(), &given);
  EXPECT_EQ(withArray->GetConfigureResult(), 0);
  EXPECT_EQ(withArray->GetBehaviourGraph(), nullptr);
  // The manager makes the session's model data cache and drops it when it goes.
  EXPECT_NE(m_session->GetModelDataCache(false), nullptr);
  // Released before the next manager is made, so the missing cache can be put down to this
  // manager's destructor.
  withArray.reset();
  EXPECT_EQ(m_session->GetModelDataCache(false), nullptr);

  std::unique_ptr<ConfigureManagerBase> own(Make(ZEM::ConfigureAlgorithm1, nullptr));
  ASSERT_NE(own->TestGetConfigureConnectionArray(), nullptr);
  EXPECT_NE(own->TestGetConfigureConnectionArray(), &given);
  // Algorithm 1 uses no clusters: the one handed over is deleted (ASan sees a leak otherwise).
  ConfigureRule rule = DoNotMove(Face(0));
  EXPECT_FALSE(own->DefineRuleCluster(
      new ConfigureRuleCluster(ConfigureRuleCluster::RuleBehaviourClassUserDefined, rule)));
}

// Two managers share one update manager, and the first is destroyed while the second holds the
// link. The destructor has to compare before it clears the link, or the second manager would be
// cut off.
TEST_F(ConfigureManagerTest, UpdateManagerLinkIsDroppedOnlyByTheManagerItPointsAt) {
  ASSERT_TRUE(m_session->CreateUpdateManager());
  UpdateManager* update = m_session->GetUpdateManager();
  ASSERT_NE(update, nullptr);
  auto first = std::unique_ptr<ConfigureManagerBase>(ConfigureManagerFactory::CreateConfigureManager(
      m_session, update, nullptr, ZEM::ConfigureAlgorithm1, nullptr));
  EXPECT_EQ(update->GetConfigureManager(), first.get());
  // The link simply moves to the newest manager, though the first is still alive.
  auto second = std::unique_ptr<ConfigureManagerBase>(ConfigureManagerFactory::CreateConfigureManager(
      m_session, update, nullptr, ZEM::ConfigureAlgorithm1, nullptr));
  EXPECT_EQ(update->GetConfigureManager(), second.get());
  first.reset();
  EXPECT_EQ(update->GetConfigureManager(), second.get());
  // This time the link does point at the manager being destroyed, so it must become null and not
  // keep a dead address.
  second.reset();
  EXPECT_EQ(update->GetConfigureManager(), nullptr);
}

// A relaxed record is the stored wish to leave that finding out. The test sets a relaxed class and
// a relaxed feature against an applied one and a face without a record.
TEST_F(ConfigureManagerTest, RelaxedPersistentFoundDataKeepsNewDataOut) {
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {m_refs[0], m_refs[1]});
  ASSERT_NE(cls, nullptr);
  FoundData::Create(m_session, ZEM::FoundDataTypeEquivalenceClass, ZEM::FoundDataStateRelax, cls, 0,
                    true);
  FoundData::Create(m_session, ZEM::FoundDataTypeFeature, ZEM::FoundDataStateRelax, Face(2), 0,
                    true);
  FoundData::Create(m_session, ZEM::FoundDataTypeFeature, ZEM::FoundDataStateApply, Face(3), 0,
                    true);
  ConfigureManagerBase& manager = Manager();
  // The check in TestAddFoundData goes by the mapped records, so the mapping has to run before
  // anything is added.
  manager.TestMapExistingFoundDataAndRules();

  struct Case {
    ConfigureFoundData datum;
    bool added;
  };
  // Of the four data one is refused, the feature on face 2 with its relaxed record. Face 3 has an
  // applied record and face 4 none, and both enter.
  const Case cases[] = {
      // A head-reference-only class datum enters even though its class was relaxed.
      {ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, cls, true, false, 0), true},
      {ConfigureFoundData(ConfigureFoundDataTypeFeature, Face(2), false, 0), false},
      {ConfigureFoundData(ConfigureFoundDataTypeFeature, Face(3), false, 0), true},
      {ConfigureFoundData(ConfigureFoundDataTypeFeature, Face(4), false, 0), true},
  };
  int count = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(manager.TestAddFoundData(c.datum), c.added) << count;
    ++count;
  }
  // Four offered, one refused. The class datum was offered first, so it sits at position 0.
  EXPECT_EQ(manager.GetFoundDataCount(), 3);
  EXPECT_EQ(manager.GetFoundData().GetDataVector()[0].GetType(),
            ConfigureFoundDataTypeEquivalenceClass);
}

TEST_F(ConfigureManagerTest, OffsetFoundDataIsFiledUnderBothSidesAndMatchedByItsRecord) {
  // Both offsets start from face 0 and differ in the other face and the distance, 2 and 5. The key
  // face alone cannot tell them apart.
  const OffsetData thin({Face(0)}, {Face(1)}, 2.0, 0);
  const OffsetData thick({Face(0)}, {Face(2)}, 5.0, 0);
  FoundData* a = FoundData::Create(m_session, ZEM::FoundDataTypeShell, ZEM::FoundDataStateApply,
                                   thin, 0, true);
  FoundData* b = FoundData::Create(m_session, ZEM::FoundDataTypeShell, ZEM::FoundDataStateRelax,
                                   thick, 0, true);
  ConfigureManagerBase& manager = Manager();
  manager.TestMapExistingFoundDataAndRules();

  // The mapping marks the records as not found. The flag is set again when the configure meets the
  // same data.
  EXPECT_FALSE(a->GetFoundInLastConfigure());
  EXPECT_FALSE(b->GetFoundInLastConfigure());
  const auto& existing = manager.TestGetExistingFoundData();
  ASSERT_EQ(existing.count(Face(0)), 1u);
  // Face 0 is a side of both records and lists two, while faces 1 and 2 are the second sides of a
  // and b.
  EXPECT_EQ(existing.at(Face(0)).size(), 2u);
  EXPECT_EQ(existing.at(Face(1)).count(a), 1u);
  EXPECT_EQ(existing.at(Face(2)).count(b), 1u);

  // The key is the first side-1 face; of the two records there, the one with the same offset.
  EXPECT_EQ(manager.FindExistingFoundData(
                ConfigureFoundData(ConfigureFoundDataTypeShell, thick, false, 0, true)),
            b);
  // An offset datum finds a record stored as a shell, so the two kinds are matched with each
  // other.
  EXPECT_EQ(manager.FindExistingFoundData(ConfigureFoundData(
                ConfigureFoundDataTypeOffset, OffsetData({Face(0)}, {Face(1)}, 2.0, 0), false, 0,
                true)),
            a);
  // Face 0 and the distance 2 agree with record a, but the second side is face 3 instead of face
  // 1. That is enough for no match.
  EXPECT_EQ(manager.FindExistingFoundData(ConfigureFoundData(
                ConfigureFoundDataTypeShell, OffsetData({Face(0)}, {Face(3)}, 2.0, 0), false, 0,
                true)),
            nullptr);
  // No side-1 face, or an empty chamfer chain: no key.
  EXPECT_EQ(manager.FindExistingFoundData(ConfigureFoundData(
                ConfigureFoundDataTypeShell, OffsetData({}, {Face(0)}, 2.0, 0), false, 0, true)),
            nullptr);
  EXPECT_EQ(manager.FindExistingFoundData(ConfigureFoundData(
                ConfigureFoundDataTypeChamferChain, std::vector<ChamferDataUnit>{}, false, 0, true,
                false)),
            nullptr);
  // The same lookup decides entry: the thick offset meets the relaxed record b and stays out, and
  // the thin one meets the applied record a and enters.
  EXPECT_FALSE(manager.TestAddFoundData(
      ConfigureFoundData(ConfigureFoundDataTypeShell, thick, false, 0, true)));
  EXPECT_TRUE(manager.TestAddFoundData(
      ConfigureFoundData(ConfigureFoundDataTypeShell, thin, false, 0, true)));
}

// There are three ways a rule can go: new and added, already present, or blocked by a relaxed
// stored rule. The vector holds one rule at the end because just the first way adds.
TEST_F(ConfigureManagerTest, RulesEnterOnceAndRelaxedPersistentRulesStayOut) {
  Rule* relaxed = Persistent(1, ZEM::RuleStateRelax, false);
  ConfigureManagerBase& manager = Manager();
  manager.TestMapExistingFoundDataAndRules();
  EXPECT_FALSE(relaxed->GetFoundInLastConfigure());
  EXPECT_EQ(manager.TestFindExistingRule(DoNotMove(Face(1))), relaxed);

  int position = -1;
  // Starts as true, so the expectation of false shows that the call wrote it.
  bool redundant = true;
  EXPECT_TRUE(manager.TestAddRule(DoNotMove(Face(0)), position, &redundant));
  EXPECT_EQ(position, 0);
  EXPECT_FALSE(redundant);
  position = -1;
  // A repeat is refused, but the caller still gets the position of the rule already there, which
  // is why the position is reset to -1 first.
  EXPECT_FALSE(manager.TestAddRule(DoNotMove(Face(0)), position, &redundant));
  EXPECT_EQ(position, 0);
  EXPECT_FALSE(manager.TestAddRule(DoNotMove(Face(1)), position, &redundant));
  EXPECT_EQ(manager.GetRules().GetRuleVector().size(), 1u);
}

TEST_F(ConfigureManagerTest, SecondFaceOfOneClassGivesRedundantTwinWhenInterchangeable) {
  // Faces 0 and 1 are both planes; one class holds them.
  ASSERT_NE(EquivalenceClass::Create(m_session, {m_refs[0], m_refs[1]}), nullptr);
  ConfigureManagerBase& manager = Manager();
  const Vec z(0, 0, 1);
  int position = -1;
  bool redundant = false;
  EXPECT_TRUE(manager.TestAddRule(DoNotMove(Face(0), z), position, &redundant));
  EXPECT_FALSE(redundant);

  position = -1;
  // True here does not mean that the vector grew. The rule is accepted as a twin of the one on
  // face 0, so it comes back with redundant set and with position 0.
  EXPECT_TRUE(manager.TestAddRule(DoNotMove(Face(1), z), position, &redundant));
  EXPECT_TRUE(redundant);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(manager.GetRules().GetRuleVector().size(), 1u);
  // The array remembers the twin, so asking for the rule on face 1 yields the rule on face 0 that
  // stands for it.
  EXPECT_EQ(manager.GetRules().GetAddedRule(DoNotMove(Face(1), z)), DoNotMove(Face(0), z));

  // Axes 1e-7 apart are not interchangeable: the rule stands on its own.
  EXPECT_FALSE(manager.AreRulesInterchangeable(DoNotMove(Face(0), z),
                                               DoNotMove(Face(1), Vec(0, 1e-7, 1))));
  // The tolerance lies between the two tilts tried: 1e-9 still counts as the same direction and
  // 1e-7 does not.
  EXPECT_TRUE(manager.AreRulesInterchangeable(DoNotMove(Face(0), z),
                                              DoNotMove(Face(1), Vec(0, 1e-9, 1))));
  position = -1;
  EXPECT_TRUE(manager.TestAddRule(DoNotMove(Face(1), Vec(0, 1e-7, 1)), position, &redundant));
  EXPECT_FALSE(redundant);
  // This rule got an entry of its own after the one at 0, although face 1 already has a twin for
  // the exact z direction.
  EXPECT_EQ(position, 1);
}

// Three stored rules are indexed, but just the one that is both applied and user-defined also
// becomes a rule of this configure. The other two each lack one of these properties.
TEST_F(ConfigureManagerTest, MappingBringsAppliedUserRulesIntoTheConfigure) {
  Rule* applied = Persistent(0, ZEM::RuleStateApply, true);
  Rule* relaxed = Persistent(1, ZEM::RuleStateRelax, true);
  Rule* found = Persistent(2, ZEM::RuleStateApply, false);
  ConfigureManagerBase& manager = Manager();
  manager.TestMapExistingFoundDataAndRules();

  for (Rule* rule : {applied, relaxed, found}) EXPECT_FALSE(rule->GetFoundInLastConfigure());
  // Being indexed is independent of entering the configure: the relaxed rule and the found rule
  // are here too, so later lookups can meet them.
  EXPECT_EQ(manager.TestGetExistingRules().size(), 3u);

  // A rule on a face that is gone is neither indexed nor added; its flag is still set.
  const int32_t other = fx::Block(5, 5, 5, fx::Vec(200, 0, 0));
  std::vector<Reference*> gone{Reference::TestCreate(m_session, fx::Faces(other)[0], nullptr)};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Rule* dangling = Rule::TestCreate(m_session, gone, ZEM::RuleTypeDoNotMove, ZEM::RuleStateApply,
                                    Vec(), false, true, result);
  ASSERT_NE(dangling, nullptr);
  // Deleted only after the rule exists, so the rule's reference is left without an entity.
  m_lx.EntityDelete(other);
  // The second argument is the value written to the found flag, true here, unlike the false left
  // by the mapping above. The count of 3 and the single rule stay as they were.
  manager.MapExistingRules({dangling}, true, 2);
  EXPECT_TRUE(dangling->GetFoundInLastConfigure());
  EXPECT_EQ(manager.TestGetExistingRules().size(), 3u);
  EXPECT_EQ(manager.GetRules().GetRuleVector().size(), 1u);
  const std::vector<ConfigureRule>& rules = manager.GetRules().GetRuleVector();
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].GetLXEntity(), Face(0));
  EXPECT_TRUE(rules[0].IsUserDefined());
  // The rule came from the stored records and was not found in this configure. The later transfer
  // tells the two apart by this flag.
  EXPECT_FALSE(rules[0].WasFound());
}

// Seeds, listed pairs, scale alternatives and effectively selected entities are separate
// collections. Each is filled and then asked through its own question.
TEST_F(ConfigureManagerTest, SeedsAccumulateAndListedPairsKeepTheirInstance) {
  ConfigureManagerBase& manager = Manager();
  manager.SetInitialSeedEntities({{Face(0), nullptr}});
  manager.SetInitialSeedEntities({{Face(1), nullptr}});
  EXPECT_TRUE(manager.IsInitialSeedEntity(Face(0)));
  EXPECT_TRUE(manager.IsInitialSeedEntity(Face(1)));
  // The test setter replaces the seeds where SetInitialSeedEntities adds to them, so face 0 is no
  // longer a seed afterwards.
  manager.TestSetInitialSeedEntities({{Face(2), nullptr}});
  EXPECT_FALSE(manager.IsInitialSeedEntity(Face(0)));
  // A seed counts as connected to the seeds by itself, without any record.
  EXPECT_TRUE(manager.IsInitialSeedConnectedEntity(Face(2), true, false));
  // No offset record of the configure reaches face 3.
  EXPECT_FALSE(manager.IsInitialSeedConnectedEntity(Face(3), true, false));

  Instance* instance = Instance::Create(m_session, m_part, nullptr);
  manager.AppendListedEntityPairs({{Face(0), instance}});
  EXPECT_TRUE(manager.IsEntityPairInList({Face(0), instance}));
  // The pair is compared as a whole: face 0 was listed through the instance, so the same face
  // without one is not in the list.
  EXPECT_FALSE(manager.IsEntityPairInList({Face(0), nullptr}));
  manager.AddScaleAlternativeEntity({Face(0), nullptr});
  // The null-instance pair still is not listed. It passes because it was just added as a scale
  // alternative.
  EXPECT_TRUE(manager.IsEntityPairListedOrScaleAlternative({Face(0), nullptr}));
  manager.AddEffectivelySelectedEntities({{Face(4), nullptr}});
  EXPECT_TRUE(manager.IsEntitySelectedOrScaledEffectively({Face(4), nullptr}));
  // Selected and scaled are told apart: being added as selected satisfies the combined question
  // but not the one about scaling.
  EXPECT_FALSE(manager.IsEntityEffectivelyScaled({Face(4), nullptr}));
}

TEST_F(ConfigureManagerTest, InteriorOfSeedFacesOnTheBlock) {
  ConfigureManagerBase& manager = Manager();
  std::vector<RefDefPair> all;
  for (int32_t face : m_faces) all.emplace_back(face, nullptr);
  // The arguments are the seeds, the expected interior and the expected boundary. With the six
  // faces of the closed block as seeds, every neighbour is a seed too, and all are interior.
  EXPECT_TRUE(manager.TestIdentifyEntitiesNotOnBoundary(all, all, {}));
  // A single face has neighbours outside the seeds, so it lies on the boundary.
  EXPECT_TRUE(manager.TestIdentifyEntitiesNotOnBoundary({all[0]}, {}, {all[0]}));
  // A body edge is no face and is left out of both lists.
  const int32_t edge = fx::Edges(m_body)[0];
  // The output starts with an entry, so the empty result shows that the call cleared the list and
  // not just that it added nothing.
  std::vector<RefDefPair> out{{edge, nullptr}};
  manager.IdentifyEntitiesNotOnBoundary({{edge, nullptr}}, out);
  EXPECT_TRUE(out.empty());
}

TEST_F(ConfigureManagerTest, InteriorSeedFacesAreKnownNotBlendsUnlessTheEditChangesBlends) {
  std::vector<RefDefPair> all;
  for (int32_t face : m_faces) all.emplace_back(face, nullptr);
  {
    // The inner scope ends this manager before the second one is made. The cache belongs to a
    // manager, so each half starts from its own cache and its own count.
    ScriptedManager manager(m_session);
    ModelDataCache* cache = m_session->GetModelDataCache(false);
    ASSERT_NE(cache, nullptr);
    // Counted as a difference, since the cache may already hold entries when the manager is ready.
    // For the six faces, two facts each make 12 more.
    const int before = cache->GetCachePrePopulateCount();
    manager.PrePopulateCacheForInteriorSeedFaces(all);
    // Each face of the closed block is interior: not a blend, and without dependent blends.
    EXPECT_EQ(cache->GetCachePrePopulateCount(), before + 2 * static_cast<int>(all.size()));
  }
  // The operation goes into the session's operations manager before the second manager is built on
  // it. Its empty face list suffices, because the presence of a blend radius edit decides.
  m_session->GetOperationsManager()->CreateSolverBlendRadiusOperation(m_session, {}, nullptr);
  ScriptedManager manager(m_session);
  ModelDataCache* cache = m_session->GetModelDataCache(false);
  ASSERT_NE(cache, nullptr);
  const int before = cache->GetCachePrePopulateCount();
  manager.PrePopulateCacheForInteriorSeedFaces(all);
  EXPECT_EQ(cache->GetCachePrePopulateCount(), before)
      << "a blend radius edit keeps its seeds open";
  // The operation lives in the session, not in the local manager, so the test removes it itself.
  m_session->GetOperationsManager()->Clear();
}

TEST_F(ConfigureManagerTest, PartsOfInstancesAndTheirExpansion) {
  ConfigureManagerBase& bare = Manager();
  EXPECT_TRUE(bare.IsModellingZEMPart(ZEMPart(m_part)));
  EXPECT_TRUE(bare.IsEntityOnListedPart({Face(0), nullptr}));
  // The manager is dropped so that the next call to Manager builds one after the instances exist.
  // The first one was made when the part had none.
  m_manager.reset();

  Instance* first = Instance::Create(m_session, m_part, nullptr);
  Instance* second = Instance::Create(m_session, m_part, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ConfigureManagerBase& manager = Manager();
  std::vector<Instance*> instances;
  bool modelling = false;
  // The flag starts as false and must come back true: the part still counts as modelled itself,
  // besides its two instances.
  manager.GetInstancesOfPart(first->GetZEMPart(), instances, &modelling);
  EXPECT_EQ(instances, (std::vector<Instance*>{first, second}));
  EXPECT_TRUE(modelling);

  std::vector<RefDefPair> out;
  manager.ExpandPairToPartInstances({Face(0), nullptr}, out);
  // A pair without an instance comes first, followed by the instances in the order of their
  // creation.
  EXPECT_EQ(out, (std::vector<RefDefPair>{{Face(0), nullptr}, {Face(0), first}, {Face(0), second}}));
  out.clear();
  manager.ExpandPairToPartInstances({Face(0), first}, out);
  // The given pair leads again, then the other instance, and the pair without an instance comes
  // last.
  EXPECT_EQ(out, (std::vector<RefDefPair>{{Face(0), first}, {Face(0), second}, {Face(0), nullptr}}));
}

TEST_F(ConfigureManagerTest, ExcluderSeedsLoseTheirInstanceAndSpreadOverEveryInstance) {
  Instance* first = Instance::Create(m_session, m_part, nullptr);
  Instance* second = Instance::Create(m_session, m_part, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ConfigureManagerBase& manager = Manager();
  // The same face seen through an instance and without one is one seed.
  manager.SetOrtholockExcluderSeeds({{Face(0), second}, {Face(0), nullptr}, {Face(1), first}});
  const auto& seeds = manager.TestGetOrtholockFaceExcluder().TestGetSeeds();
  EXPECT_EQ(std::vector<RefDefPair>(seeds.begin(), seeds.end()),
            (std::vector<RefDefPair>{{Face(0), nullptr},
                                     {Face(0), first},
                                     {Face(0), second},
                                     {Face(1), nullptr},
                                     {Face(1), first},
                                     {Face(1), second}}));
}

// A rule on one face of an offset or a coincident set stands for the same rule on another face
// of the set that the rule array holds. What was found is kept for the rule type.
TEST_F(ConfigureManagerTest, ASetAnswersARuleWithTheSameRuleOnItsOtherFace) {
  ConfigureManagerBase& manager = Manager();
  int position = -1;
  const ConfigureRule held = DoNotMove(Face(1), Vec(0, 0, 1));
  // Added straight to the rule array, so neither persistent rules nor classes play a part in what
  // the sets find.
  ASSERT_TRUE(manager.GetRules().AddRule(held, position));

  OffsetData offset({Face(0)}, {Face(1)}, 2.0, 51120);
  const CoincidentControlData coincident({Face(0), Face(1)});
  const CoincidentControlData none({Face(4), Face(5)});
  // Starts as a rule on a face outside both matching sets, so a lookup that reported success
  // without writing its result would be noticed.
  ConfigureRule out = DoNotMove(Face(5));
  EXPECT_TRUE(offset.FindExistingRule(&manager, DoNotMove(Face(0), Vec(0, 0, 1)), out));
  EXPECT_EQ(out, held);
  out = DoNotMove(Face(5));
  EXPECT_TRUE(coincident.FindExistingRule(&manager, DoNotMove(Face(0), Vec(0, 0, 1)), out));
  EXPECT_EQ(out, held);
  // Neither face 4 nor face 5 has a rule in the array, so this set has nothing to offer.
  EXPECT_FALSE(none.FindExistingRule(&manager, DoNotMove(Face(4)), out));

  // Asked again for the type, the offset answers from what it found, whatever the rule.
  out = DoNotMove(Face(5));
  // Face 4 is not in the offset and has no rule. The answer comes from the rule remembered for
  // this type in the first lookup, so a set that has answered once must not be asked as if it
  // searched afresh.
  EXPECT_TRUE(offset.FindExistingRule(&manager, DoNotMove(Face(4)), out));
  EXPECT_EQ(out, held);
  // A copy starts without it.
  const CoincidentControlData copy(coincident);
  EXPECT_FALSE(copy.FindExistingRule(&manager, DoNotMove(Face(4)), out));
  // The copy can find the rule, but it has to search for it with a face of its own first.
  EXPECT_TRUE(copy.FindExistingRule(&manager, DoNotMove(Face(0), Vec(0, 0, 1)), out));
}

TEST_F(ConfigureManagerTest, OnlyTheManagersOwnOffsetRecordsMakeFoundDataImpure) {
  ConfigureManagerBase& manager = Manager();
  const OffsetData thin({Face(0)}, {Face(1)}, 2.0, 0);
  // Added straight to the found-data array, which fills the face index but makes no offset record
  // in the manager. The assertion below confirms that the index entry exists, so the pure result
  // is not due to a missing face.
  const int position = manager.GetFoundData().AddData(
      ConfigureFoundData(ConfigureFoundDataTypeShell, thin, false, 0, true));
  ASSERT_EQ(manager.GetFoundData().GetOffsetFaceIndex().count(Face(0)), 1u);
  // The found data is filed under the face, but no offset record or coincident control of the
  // configure holds it: the datum stays pure.
  manager.MarkOffsetAndCoincidentFoundDataImpure({Face(0), Face(1), Face(0)});
  EXPECT_TRUE(manager.GetFoundData().GetDataVector()[static_cast<size_t>(position)].GetIsPure());
}

TEST_F(ConfigureManagerTest, ConstructionCallbackIsAllowedOnAFirstColumnBend) {
  // The bend positions of a feature, as the contour flanges record them: (flange, column, row).
  using Positions = ConfigureManagerBase::ContourFlangePositions;
  struct Case {
    const char* name;
    bool entered;
    Positions positions;
    bool allowed;
  };
  const Case cases[] = {
      {"no contour-flange bend", false, {}, true},
      {"an entry without records", true, {}, false},
      {"a first-column bend", true, {{nullptr, {0, 1}}}, true},
      // The inner column after it is not looked at.
      {"the first allowed position ends the walk", true, {{nullptr, {0, 0}}, {nullptr, {2, 0}}},
       true},
  };
  for (const Case& c : cases) {
    // A fresh manager for every case, so the position entry of one case is not seen by the next.
    m_manager.reset();
    ConfigureManagerBase& manager = Manager();
    // Leaving the entry out and adding an empty one are different cases: a face without an entry
    // is allowed, a face with an empty entry is not.
    if (c.entered) manager.GetContourFlangeBendPositionMap()[Face(0)] = c.positions;
    EXPECT_EQ(manager.IsCPFConstructionCallbackAllowed(Face(0)), c.allowed) << c.name;
  }
}

// Here each lookup takes its "nothing there" path. A null or empty answer must come back without a
// failure, as the block has neither bends nor sections and the manager no solver.
TEST_F(ConfigureManagerTest, ModelLookupsOnABlockWithoutSheetMetalOrSections) {
  ConfigureManagerBase& manager = Manager();
  // No contour-flange bend and no constrained body system: a construction callback may run.
  EXPECT_TRUE(manager.IsCPFConstructionCallbackAllowed(Face(0)));
  EXPECT_TRUE(manager.IsCPFConstructionCallbackAllowed(m_body));
  EXPECT_FALSE(manager.IsContourFlangeFaceUndergoingEditOfType(
      Face(0), static_cast<ZEM::ContourFlangeEditType>(0)));
  EXPECT_FALSE(manager.HasRelationOfTypeToDrag(Face(0), ZEM::RelationTypeCoincident));
  EXPECT_FALSE(manager.HasCoincidentSectionCircles(Face(0)));
  // Without a solver no replacement lookup knows the face.
  EXPECT_FALSE(manager.IsDependentOffsetOfReplacedEntity(Face(0)));

  std::vector<PlateConstruction*> plates;
  // Success with an empty list: the face has exactly one reference, so the question can be
  // answered, and the answer is that there are no plates.
  EXPECT_TRUE(manager.GetPlateConstructions({Face(0), nullptr}, plates));
  EXPECT_TRUE(plates.empty());
  // Two references on the face: no single reference answers.
  Reference::TestCreate(m_session, Face(0), nullptr);
  // The same call now returns false, since a second reference makes the face ambiguous. The return
  // value tells whether one reference was found, not whether plates were.
  EXPECT_FALSE(manager.GetPlateConstructions({Face(0), nullptr}, plates));
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

TEST_F(ConfigureManagerTest, ReportWithoutAHandlerWritesOnlyTheAlgorithmAttribute) {
  ConfigureManagerBase& manager = Manager();
  // The test is about the case without a handler, so one left behind by another test stops it
  // here.
  ASSERT_EQ(ZEM::StaticData::GetTestDataCallbackHandler(), nullptr);
  // Nobody listening: nothing is written and nothing fails.
  manager.ReportConfigureInTest();

  // The collector writes its document when released: into a folder of the test's own.
  const snapshottest::TempFolder folder;
  // Set before the collector is requested, so the collector can be made with a target file.
  ZEM::StaticData::SetTestAttributeExportFilename(folder.File("attributes.xml").c_str());
  TestAttributeCollector* collector =
      TestAttributeCollector::GetOrMakeTestAttributeCollector("ConfigureReport", "here");
  ASSERT_NE(collector, nullptr);
  manager.ReportConfigureInTest();
  // The manager is destroyed before the attributes are read, so the count of one also shows that
  // its destructor adds no attribute.
  m_manager.reset();
  const auto attributes = collector->TestGetDataObjects();
  ASSERT_EQ(attributes.size(), 1u);
  EXPECT_EQ(attributes.at("ConfigureAlgorithm").TestGetStringData(), "ConfigureAlgorithm1");
  collector->Release();
  // The file name is static data shared with the other tests in the process, so it is set back to
  // empty.
  ZEM::StaticData::SetTestAttributeExportFilename("");
}

TEST_F(ConfigureManagerTest, SheetMetalLookupsOnAPlainBlock) {
  ConfigureManagerBase& manager = Manager();
  // Starts as null and is checked after three failed lookups: a lookup that finds nothing must
  // leave the caller's pointer alone.
  ConfigureManagerBase::ContourFlangePositions* positions = nullptr;
  EXPECT_FALSE(manager.GetContourFlangeBendPositions(Face(0), &positions));
  EXPECT_FALSE(manager.GetContourFlangePlatePosition(Face(0), &positions));
  EXPECT_FALSE(manager.GetContourFlangeThicknessFacePosition(Face(0), &positions));
  EXPECT_EQ(positions, nullptr);

  EXPECT_EQ(manager.GetContourFlangeEditType(nullptr), 0);
  // The list has one entry after the question about the null flange, even though the answer was 0.
  EXPECT_EQ(manager.GetContourFlangeEditTypes().size(), 1u);

  std::vector<CoordinateSystem*> systems;
  EXPECT_TRUE(manager.GetCoordinateSystemsOfRefDefPair({Face(0), nullptr}, systems));
  EXPECT_TRUE(systems.empty());
  // A second reference on the face: no single reference answers.
  Reference::TestCreate(m_session, Face(0), nullptr);
  std::vector<BendConstruction*> bends;
  EXPECT_FALSE(manager.GetBendConstructionsOfRefDefPair({Face(0), nullptr}, bends));
  // The body has no reference of its own here. None is refused in the same way as two.
  EXPECT_FALSE(manager.GetBendConstructionsOfRefDefPair({m_body, nullptr}, bends));
  // The value 1 is what the manager uses without options, so it is checked just when the session
  // has none.
  if (m_session->GetGeometricFindOptions() == nullptr) {
    EXPECT_EQ(manager.GetGeometricFindAlgorithm(), 1);
  }
  EXPECT_FALSE(manager.DoesContourFlangeRowBendHaveExceptionalUnder(Face(0)));
}

// ---- Persistent found data and rules after the configure, the solver's answers scripted ----

TEST_F(ConfigureManagerTest, OnlyDataInTheSolverBecomesPersistent) {
  // Features become persistent found data only when the session asks for every kind.
  m_session->SetCreateFoundDataOption(ZEM::CreateFoundDataTypeAll);
  // Held by pointer because the test has to destroy it before a second configure can be played
  // through.
  auto manager = std::make_unique<ScriptedManager>(m_session);
  // The pair reads in the solver, then impure. Face 0 is in and pure. Face 1 is out, and its
  // impure mark must not matter.
  manager->inSolver[Face(0)] = {true, false};
  manager->inSolver[Face(1)] = {false, true};
  manager->GetFoundData().AddData(
      ConfigureFoundData(ConfigureFoundDataTypeFeature, Face(0), false, 2));
  manager->GetFoundData().AddData(
      ConfigureFoundData(ConfigureFoundDataTypeFeature, Face(1), false, 2));
  // A kind the transfer does not handle is left alone even in the solver.
  manager->inSolver[Face(2)] = {true, true};
  manager->GetFoundData().AddData(
      ConfigureFoundData(ConfigureFoundDataTypePlate, Face(2), false, 0));

  ASSERT_TRUE(manager->CreateOrUpdateFoundDataAndRules());
  FoundData* made = FeatureFoundData(m_session, Face(0));
  ASSERT_NE(made, nullptr);
  // The level comes from the datum, 2 here, while the purity comes from the solver's answer.
  EXPECT_EQ(made->GetFoundLevel(), 2);
  EXPECT_FALSE(made->GetIsImpure());
  EXPECT_EQ(FeatureFoundData(m_session, Face(1)), nullptr) << "not in the solver";
  EXPECT_EQ(m_session->GetFoundDataRecords().size(), 1u);

  // A second configure finds the record again: it is updated, not made twice.
  manager.reset();
  auto next = std::make_unique<ScriptedManager>(m_session);
  // Without this mapping the new manager would not know the stored record and could not match the
  // datum to it.
  next->TestMapExistingFoundDataAndRules();
  next->inSolver[Face(0)] = {true, true};
  next->GetFoundData().AddData(
      ConfigureFoundData(ConfigureFoundDataTypeFeature, Face(0), false, 1));
  ASSERT_TRUE(next->CreateOrUpdateFoundDataAndRules());
  EXPECT_EQ(m_session->GetFoundDataRecords().size(), 1u);
  // The mapping had cleared this flag, so true shows that the transfer met the record again. Level
  // and impurity are overwritten with the new values, 1 and true, on the same object.
  EXPECT_TRUE(made->GetFoundInLastConfigure());
  EXPECT_EQ(made->GetFoundLevel(), 1);
  EXPECT_TRUE(made->GetIsImpure());
}

// Three data for one class must end in one record. Levels 3, 1 and 2 in this order check that 1
// replaces 3 and that the later 2 does not replace 1.
TEST_F(ConfigureManagerTest, TwoRecordsOfOneClassKeepTheLowerLevel) {
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {m_refs[0], m_refs[1]});
  ASSERT_NE(cls, nullptr);
  auto manager = std::make_unique<ScriptedManager>(m_session);
  manager->inSolver[cls->GetTag()] = {true, false};
  // Stored directly: the found-data array would refuse the second record as a repeat.
  std::deque<ConfigureFoundData>& data = manager->GetFoundData().GetDataVector();
  data.push_back(ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, cls, false, false, 3));
  data.push_back(ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, cls, false, false, 1));
  data.push_back(ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, cls, false, false, 2));
  ASSERT_TRUE(manager->CreateOrUpdateFoundDataAndRules());
  ASSERT_NE(cls->GetFoundData(), nullptr);
  EXPECT_EQ(cls->GetFoundData()->GetFoundLevel(), 1);
  EXPECT_TRUE(cls->GetFoundData()->GetFoundInLastConfigure());
  EXPECT_EQ(m_session->GetFoundDataRecords().size(), 1u);
}

// Five rules differ in what the solver says about them, and two of them already have a stored
// rule. One new rule may come out of it, for face 0.
TEST_F(ConfigureManagerTest, RulesFollowWhatTheSolverDidWithThem) {
  // An existing user-defined rule and an existing found rule, on faces 3 and 4.
  std::vector<Reference*> userRefs{m_refs[3]};
  std::vector<Reference*> foundRefs{m_refs[4]};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The direction matches the one used when the rules are added below, so that the rule on face 4
  // meets its stored counterpart.
  Rule* user = Rule::TestCreate(m_session, userRefs, ZEM::RuleTypeDoNotMove, ZEM::RuleStateApply,
                                Vec(0, 0, 1), true, true, result);
  Rule* found = Rule::TestCreate(m_session, foundRefs, ZEM::RuleTypeDoNotMove, ZEM::RuleStateApply,
                                 Vec(0, 0, 1), true, false, result);
  ASSERT_NE(user, nullptr);
  ASSERT_NE(found, nullptr);
  auto manager = std::make_unique<ScriptedManager>(m_session);
  manager->TestMapExistingFoundDataAndRules();
  // Taken after the two stored rules exist, so the expected total is 2 + 1 = 3.
  const size_t before = m_session->GetRules().size();

  struct Row {
    int face;
    ScriptedManager::RuleAnswer answer;
  };
  const Row rows[] = {
      {0, {true, true, true, true}},   // active, applied, solved: made
      {1, {true, false, true, true}},  // not active: nothing
      {2, {true, true, false, true}},  // active but not applied: nothing
      {3, {true, true, true, false}},  // the user rule: active, but not found in this configure
      {4, {true, true, true, false}},  // the found rule: active, not solved
  };
  // The mapping brought the user rule in, marked not found; the others are this configure's.
  ASSERT_EQ(manager->GetRules().GetRuleVector().size(), 1u);
  EXPECT_FALSE(manager->GetRules().GetRuleVector()[0].WasFound());
  int position = -1;
  for (const Row& row : rows) {
    manager->rules[Face(row.face)] = row.answer;
    // Face 3 already has its rule from the mapping. Adding it here would make it a rule of this
    // configure and spoil the case of a user rule that was not found.
    if (row.face != 3) {
      ASSERT_TRUE(manager->GetRules().AddRule(DoNotMove(Face(row.face), Vec(0, 0, 1)), position));
    }
  }
  ASSERT_TRUE(manager->CreateOrUpdateFoundDataAndRules());
  ASSERT_EQ(m_session->GetRules().size(), before + 1);
  // The newest rule is at the end of the session's list, so this is the one the transfer made.
  Rule* made = m_session->GetRules().back();
  EXPECT_EQ(made->GetReferences().front()->GetEntityTag(), Face(0));
  EXPECT_FALSE(user->GetFoundInLastConfigure()) << "a user rule not found stays unfound";
  EXPECT_TRUE(found->GetFoundInLastConfigure());
  // Found and applied are separate marks: the rule on face 4 was active, which sets the first, but
  // it was not solved, so the second stays false.
  EXPECT_FALSE(found->GetAppliedInLastConfigure());
}

// Relations and classes the configure itself created have no found datum to carry a level. They
// get a record with level 0, pure and applied, without the solver being scripted for them.
TEST_F(ConfigureManagerTest, RelationsAndClassesTheConfigureMadeGetLevelZero) {
  Relation* relation =
      Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, m_refs[0], m_refs[1]);
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {m_refs[2], m_refs[3]});
  ASSERT_NE(relation, nullptr);
  ASSERT_NE(cls, nullptr);
  auto manager = std::make_unique<ScriptedManager>(m_session);
  manager->AddMadeRelation(relation);
  manager->AddMadeClass(cls);
  ASSERT_TRUE(manager->CreateOrUpdateFoundDataAndRules());
  for (FoundData* data : {relation->GetFoundData(), cls->GetFoundData()}) {
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetFoundLevel(), 0);
    EXPECT_FALSE(data->GetIsImpure()) << "made by the configure itself";
    EXPECT_EQ(data->GetStoredState(), ZEM::FoundDataStateApply);
  }
  EXPECT_EQ(relation->GetFoundData()->GetType(), ZEM::FoundDataTypeRelation);
  EXPECT_EQ(cls->GetFoundData()->GetType(), ZEM::FoundDataTypeEquivalenceClass);

  // A rule the solver cannot report on fails the transfer before the made relations are seen.
  manager.reset();
  Relation* later =
      Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, m_refs[4], m_refs[5]);
  ASSERT_NE(later, nullptr);
  auto failing = std::make_unique<ScriptedManager>(m_session);
  failing->AddMadeRelation(later);
  // The status question for this rule returns false, which has to stop the whole transfer and not
  // merely skip the rule.
  failing->rules[Face(0)].statusAnswered = false;
  int position = -1;
  ASSERT_TRUE(failing->GetRules().AddRule(DoNotMove(Face(0), Vec(0, 0, 1)), position));
  EXPECT_FALSE(failing->CreateOrUpdateFoundDataAndRules());
  // No record for the relation proves the order: the rules are handled first, and a failure there
  // returns before the made relations are reached.
  EXPECT_EQ(later->GetFoundData(), nullptr);
}

}  // namespace
}  // namespace modeltest
