// What both configure algorithms ask while they decide on rules, over real bodies: the fixed
// reference caches of algorithm 1, rigid collections, relaxation, rigidity, reblends, the
// rule-generation decisions and the canted and size-locking rule drivers.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include <lithocore/lx_edit.h>
#include <lithocore/lx_transf.h>

#include "../../model/base/ModelTestSupport.h"
#include "../../toolkit/FeatureSupport.h"
#include "../../toolkit/PlateSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/RigidCollections.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "model/structure/CSysAttribData.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Algorithm 1's manager with the algorithm's own rule step replaced by the base one, so that the
// shared drivers can be watched: clusters and fixed entities are recorded.
class ProbeManager : public ConfigureManager {
 public:
  // The three other constructor arguments stay null; these tests give the manager nothing but the
  // session.
  explicit ProbeManager(Interaction* session)
      : ConfigureManager(session, nullptr, nullptr, nullptr) {}
  // The qualified call skips the override of ConfigureManager. The using declaration below is
  // needed because this override would otherwise hide the other AddRule overloads of the base.
  bool AddRule(const ConfigureRule& rule, int& position, bool* redundant) override {
    return ConfigureManagerBase::AddRule(rule, position, redundant);
  }
  using ConfigureManagerBase::AddRule;
  bool ShouldGenerateCantedRule(RefDefPair& pair) override {
    return ConfigureManagerBase::ShouldGenerateCantedRule(pair);
  }
  // A constant no, so that a driver's result cannot depend on which entities algorithm 1 would
  // hold rigid together.
  bool AreEntitiesRigidTogether(const std::pair<int32_t, int32_t>&) override { return false; }
  // The override takes over the cluster and deletes it, so only its class can be kept, and it must
  // be read before the delete. Returning true tells the driver that the cluster was accepted.
  bool DefineRuleCluster(ConfigureRuleCluster* cluster) override {
    clusters.push_back(cluster->GetBehaviourClass());
    delete cluster;
    return true;
  }
  // Records the tag and fixes nothing, so a test can count what a driver asked to have fixed.
  void FixEntity(int32_t tag) override { fixed.push_back(tag); }
  using ConfigureManagerBase::PrePopulateCacheForInteriorSeedFaces;
  // These accessors return references to the manager's own containers, so a test can write a state
  // directly instead of running the steps that would fill it.
  std::map<int32_t, BlendRadiusChangeControl>& Control() { return m_blendRadiusChangeControl; }
  std::map<int, BlendRadiusChangeRuleData>& RuleFaces() { return m_blendRadiusChangeRuleFaces; }
  std::set<int>& OperationBlends() { return m_operationBlendFaces; }
  std::set<int>& ExcludedBlends() { return m_operationExcludedBlendFaces; }

  // Classes in the order the clusters were defined. The list belongs to one manager, so resetting
  // the manager also starts the count again.
  std::vector<ConfigureRuleCluster::ClusterBehaviourClass> clusters;
  std::vector<int32_t> fixed;
};

// Bodies go through Keep and the manager through Manager(), so that TearDown can release both. A
// test normally builds its parts, references and relations first and asks for the manager
// afterwards.
class ConfigureRuleSupportTest : public ReferenceSessionTest {
 protected:
  // The order matters: the manager works on the session and its bodies, so it goes first, then the
  // bodies, and the base fixture's session cleanup comes last.
  void TearDown() override {
    m_manager.reset();
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    ReferenceSessionTest::TearDown();
  }
  // Returns the tag it was given, so a call can be wrapped around the one that makes the body. The
  // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  int32_t Keep(int32_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    return body;
  }
  // The body turned by 30 degrees about X, then by 30 degrees about Z.
  int32_t Tilted(int32_t body) {
    // The matrix is rz times rx, so the turn about X acts first. The X normal becomes (0.866, 0.5,
    // 0) and keeps z = 0, while the Y normal becomes (-0.433, 0.75, 0.5) and the Z normal (0.25,
    // -0.433, 0.866), with no zero component. The canted rule test counts on this split of two
    // faces and four.
    const double c = std::sqrt(3.0) / 2, s = 0.5;
    const double rx[3][3] = {{1, 0, 0}, {0, c, -s}, {0, s, c}};
    const double rz[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
    // The braces zero the matrix, which the += in the loop below depends on.
    LX_TRANSF_sf_t sf{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) sf.matrix[i][j] += rz[i][k] * rx[k][j];
    sf.matrix[3][3] = 1;
    LX_TAG_t transf = 0;
    EXPECT_EQ(LX_TRANSF_create(&sf, &transf), 0);
    EXPECT_EQ(LX_BODY_transform_2(body, transf, 1e-6, nullptr, nullptr, nullptr), 0);
    return body;
  }
  // Made on first use, so that it sees the model a test has built by then. After m_manager.reset()
  // the next call gives a manager without the cached answers of the last one.
  ProbeManager& Manager() {
    if (!m_manager) m_manager = std::make_unique<ProbeManager>(m_session);
    return *m_manager;
  }
  // Without an instance the reference is to the modelled entity itself; with one it is to that
  // entity as seen in the instance.
  Reference* Ref(int32_t entity, Instance* instance = nullptr) {
    return Reference::Create(m_session, entity, instance, nullptr, nullptr);
  }
  // Bound and filed without the analyser's check of the combination.
  Relation* Bind(ZEM::RelationType type, std::vector<Reference*> references) {
    auto* relation = new Relation(m_session, type, references);
    relation->RegisterWithInteraction();
    return relation;
  }
  ConfigureOptions& Options() { return *m_session->GetConfigureOptions(); }
  // Each face's normal in the session's kernel.
  Dir Normal(int32_t face) {
    Dir d;
    m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &d, nullptr, nullptr, nullptr, nullptr,
                         nullptr);
    return d;
  }

  std::vector<int32_t> m_bodies;
  std::unique_ptr<ProbeManager> m_manager;
};

TEST_F(ConfigureRuleSupportTest, ManagerBuildsItsTwoFixedReferenceCachesEmpty) {
  const int32_t body = Keep(fx::Block(100, 60, 40));
  Part::Create(m_session, {ZEMBody(body)});
  ProbeManager& manager = Manager();
  // The manager owns two caches that differ in the relation subtype they serve, and both point
  // back to it.
  FixedReferenceCache& boundary = manager.TestGetFixedReferenceCache();
  FixedReferenceCache& axis = manager.TestGetFixedAxisReferenceCache();
  EXPECT_EQ(boundary.GetRelationSubtype(), ZEM::RelationSubtypeBoundary);
  EXPECT_EQ(axis.GetRelationSubtype(), ZEM::RelationSubtypeAxis);
  EXPECT_EQ(boundary.GetConfigureManager(), &manager);
  EXPECT_EQ(axis.GetConfigureManager(), &manager);
  // Both containers start empty, so anything a new cache reported would show.
  FixedReferenceCache::RefDefPairSet pairs;
  std::set<int> entities;
  boundary.GetFixedRefDefPairs(pairs);
  axis.GetEntitiesInFixedCache(entities);
  EXPECT_TRUE(pairs.empty());
  EXPECT_TRUE(entities.empty());
  for (int32_t face : fx::Faces(body)) {
    EXPECT_FALSE(boundary.IsFixedByConfigure({face, nullptr}));
    EXPECT_FALSE(axis.IsFixedByConfigure({face, nullptr}));
  }
}

TEST_F(ConfigureRuleSupportTest, PairsFixedByConfigureAreFixedInTheirOwnCacheOnly) {
  const int32_t body = Keep(fx::Block(100, 60, 40));
  const std::vector<int32_t> faces = fx::Faces(body);
  // Caches without a manager: nothing is tied to a pair, so only the pair itself is recorded.
  FixedReferenceCache boundary(m_session, ZEM::RelationSubtypeBoundary);
  FixedReferenceCache axis(m_session, ZEM::RelationSubtypeAxis);
  // Face 0 is added twice and after face 2. The checks below see it once, so neither repetition
  // nor the order of adding matters.
  boundary.AddFixedByConfigure({faces[2], nullptr});
  boundary.AddFixedByConfigure({faces[0], nullptr});
  boundary.AddFixedByConfigure({faces[0], nullptr});
  EXPECT_TRUE(boundary.IsFixed(faces[0], nullptr));
  EXPECT_TRUE(boundary.IsFixedByConfigure({faces[2], nullptr}));
  EXPECT_FALSE(boundary.IsFixed(faces[1], nullptr));
  EXPECT_FALSE(axis.IsFixed(faces[0], nullptr));

  // Starts with a pair on face 5, which the cache does not hold. With faces 0 and 2 added the size
  // is 3; replacing the contents would give 2.
  FixedReferenceCache::RefDefPairSet pairs{{faces[5], nullptr}};
  boundary.GetFixedRefDefPairs(pairs);
  EXPECT_EQ(pairs.size(), 3u) << "appended to, not replaced";
  std::set<int> entities;
  boundary.GetEntitiesInFixedCache(entities);
  EXPECT_EQ(entities, (std::set<int>{faces[0], faces[2]}));
}

TEST_F(ConfigureRuleSupportTest, RigidCollectionsMergeIntoTheLowestIndexAndKeepEmptySlots) {
  // The tags are plain numbers; this test makes no body for them.
  const RefDefPair a{1, nullptr}, b{2, nullptr}, c{3, nullptr}, d{4, nullptr}, e{5, nullptr};
  RigidCollections collections;
  collections.AddCollection({a, b});
  collections.AddCollection({c});
  collections.AddCollection({d, e});
  EXPECT_FALSE(collections.AreRefDefPairsInSameRigidCollection(a, c));
  // Touching collections 1 and 2 merges them into 1; the new pair follows their pairs.
  collections.AddCollection({e, RefDefPair{6, nullptr}, c});
  // The new list names e from collection 2, then the unknown 6, then c from collection 1. The
  // lowest touched index, 1, takes everything: its own c, then d and e, then 6. Slot 2 stays as an
  // empty vector, so the indices of the collections do not shift, which the marks kept by index
  // depend on.
  const auto& data = collections.GetData();
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[1], (std::vector<RefDefPair>{c, d, e, {6, nullptr}}));
  EXPECT_TRUE(data[2].empty());
  EXPECT_TRUE(collections.AreEntitiesInSameRigidCollection({3, 4, 5, 6}, nullptr));
  EXPECT_FALSE(collections.AreEntitiesInSameRigidCollection({1, 3}, nullptr));
  // A list with one pair answers false: it takes at least two to be rigid together.
  EXPECT_FALSE(collections.AreRefDefPairsInSameRigidCollection(std::vector<RefDefPair>{a}));
  EXPECT_FALSE(collections.IsCollectionIndexProcessedForOrtholocking(1));
  // Set twice on purpose: the second call must change nothing, and index 0 must stay unmarked.
  collections.SetCollectionIndexProcessedForOrtholocking(1);
  collections.SetCollectionIndexProcessedForOrtholocking(1);
  EXPECT_TRUE(collections.IsCollectionIndexProcessedForOrtholocking(1));
  EXPECT_FALSE(collections.IsCollectionIndexProcessedForOrtholocking(0));
}

TEST_F(ConfigureRuleSupportTest, RelaxedFoundDataRelaxesRelationsClassesAndTheirMembers) {
  const int32_t body = Keep(fx::Block(100, 60, 40));
  Part::Create(m_session, {ZEMBody(body)});
  const std::vector<int32_t> faces = fx::Faces(body);
  // r0 serves both relations but joins no class, while r1 and r2 form the class. This gives one
  // reference for the case of no class and two whose memberships can be relaxed one after the
  // other.
  Reference* r0 = Ref(faces[2]);
  Reference* r1 = Ref(faces[0]);
  Reference* r2 = Ref(faces[1]);
  Relation* plain = Relation::CreateBinary(m_session, ZEM::RelationTypePerpendicular, r0, r1);
  Relation* relaxed = Relation::CreateBinary(m_session, ZEM::RelationTypePerpendicular, r0, r2);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(relaxed, nullptr);
  // The relaxed state lives in found data attached to the relation, not in the relation. The plain
  // relation gets none and so counts as not relaxed.
  FoundData::Create(m_session, ZEM::FoundDataTypeRelation, ZEM::FoundDataStateRelax, relaxed, 0,
                    true);
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {r1, r2});
  ASSERT_NE(cls, nullptr);
  // The class's own found data says apply, so any relaxation seen below can only come from its
  // members.
  FoundData* classData = FoundData::Create(m_session, ZEM::FoundDataTypeEquivalenceClass,
                                           ZEM::FoundDataStateApply, cls, 0, true);
  ProbeManager& manager = Manager();
  EXPECT_FALSE(manager.IsRelationRelaxed(plain)) << "no found data";
  EXPECT_TRUE(manager.IsRelationRelaxed(relaxed));
  EXPECT_FALSE(manager.IsEquivalenceClassRelaxed(cls));
  // Held by no class: never relaxed.
  EXPECT_FALSE(ConfigureManagerBase::IsEquivalenceClassMemberRelaxed(r0));
  EXPECT_FALSE(ConfigureManagerBase::IsEquivalenceClassMemberRelaxed(r1));
  // A relaxed membership relaxes the member; the class is relaxed once all its members are.
  ASSERT_NE(FoundDataMember::Create(m_session, classData, r1, ZEM::FoundDataStateRelax, true,
                                    nullptr),
            nullptr);
  // With r1 relaxed and r2 not, the answers differ by member and the class as a whole still holds.
  // Only relaxing r2 as well tips the class.
  EXPECT_TRUE(ConfigureManagerBase::IsEquivalenceClassMemberRelaxed(r1));
  EXPECT_FALSE(ConfigureManagerBase::IsEquivalenceClassMemberRelaxed(r2));
  EXPECT_FALSE(manager.IsEquivalenceClassRelaxed(cls));
  FoundDataMember::Create(m_session, classData, r2, ZEM::FoundDataStateRelax, true, nullptr);
  EXPECT_TRUE(manager.IsEquivalenceClassRelaxed(cls));
  // Geometric find off: nothing was made or found by it.
  EXPECT_FALSE(manager.IsRelationCreated(plain));
  EXPECT_FALSE(manager.IsRelationFound(plain));
  EXPECT_FALSE(manager.IsEquivalenceClassCreated(cls));
  EXPECT_FALSE(manager.IsEquivalenceClassFound(cls));
}

TEST_F(ConfigureRuleSupportTest, RuleQueriesTellTwinsAndUnrelaxedRules) {
  const int32_t body = Keep(fx::Block(100, 60, 40));
  Part::Create(m_session, {ZEMBody(body)});
  const std::vector<int32_t> faces = fx::Faces(body);
  // The persistent rule on face 1 is made in the relaxed state before the manager exists; it is
  // the twin that the cached rule on the same face is matched with later.
  std::vector<Reference*> relaxedRefs{Ref(faces[1])};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_NE(Rule::TestCreate(m_session, relaxedRefs, ZEM::RuleTypeDoNotMove, ZEM::RuleStateRelax,
                             Vec(), true, false, result),
            nullptr);
  ProbeManager& manager = Manager();
  // The manager must map the rules already in the session before the twin queries, or it would
  // have no link from its own rules to the persistent ones.
  manager.TestMapExistingFoundDataAndRules();
  // Rules from this lambda differ only in face and direction, so two calls with the same arguments
  // describe equivalent rules.
  const auto rule = [](int32_t face, const Vec& direction) {
    return ConfigureRule(RefDefPair(face, nullptr), ZEM::RuleTypeDoNotMove, direction, 0,
                         RuleData::CSysRuleTypeNone, RuleData::PatternRuleType(0));
  };
  int position = -1;
  ASSERT_TRUE(manager.TestAddRule(rule(faces[0], Vec(0, 0, 1)), position, nullptr));
  // The value -7 is no valid position, so finding it unchanged proves that the output is left
  // alone when the answer is false.
  int written = -7;
  EXPECT_FALSE(manager.IsAddedEquivalentRule(rule(faces[0], Vec(0, 0, 1)), &written));
  EXPECT_EQ(written, -7) << "the rule itself is in the array";

  // Never made persistent: unrelaxed; the persistent twin of the other is relaxed.
  manager.CacheRuleForEntities(rule(faces[0], Vec()));
  manager.CacheRuleForEntities(rule(faces[1], Vec()));
  EXPECT_TRUE(manager.IsEntityAssociatedWithUnRelaxedRule(faces[0], false));
  EXPECT_FALSE(manager.IsEntityAssociatedWithUnRelaxedRule(faces[1], false));
  EXPECT_FALSE(manager.IsEntityAssociatedWithUnRelaxedRule(faces[2], true)) << "no cached rule";
  // A rule marked as coming from the relationship finder counts only when the second argument asks
  // for such rules; the same face gives false and then true.
  ConfigureRule finder = rule(faces[3], Vec());
  finder.SetIsRelationshipFinderRule(true);
  manager.CacheRuleForEntities(finder);
  EXPECT_FALSE(manager.IsEntityAssociatedWithUnRelaxedRule(faces[3], false));
  EXPECT_TRUE(manager.IsEntityAssociatedWithUnRelaxedRule(faces[3], true));
}

TEST_F(ConfigureRuleSupportTest, RigidRelationsAndFeaturesMakeReferencesRigid) {
  const int32_t body = Keep(fx::Block(100, 60, 40));
  const int32_t other = Keep(fx::Block(10, 10, 10, fx::Vec(200, 0, 0)));
  Part::Create(m_session, {ZEMBody(body)});
  Part::Create(m_session, {ZEMBody(other)});
  const std::vector<int32_t> faces = fx::Faces(body);
  const std::vector<int32_t> others = fx::Faces(other);
  Reference* a = Ref(faces[0]);
  Reference* b = Ref(others[0]);
  Reference* c = Ref(others[1]);
  ProbeManager& manager = Manager();
  // One pair of faces lies on two bodies and the other on one body. Neither is rigid at first, so
  // sharing a body is not enough.
  std::vector<RefDefPair> apart{{faces[0], nullptr}, {others[0], nullptr}};
  std::vector<RefDefPair> sameBody{{faces[0], nullptr}, {faces[1], nullptr}};
  EXPECT_FALSE(manager.AreReferencesRigid(apart, true));
  EXPECT_FALSE(manager.AreReferencesRigid(sameBody, true)) << "no rigid feature";

  // The same manager answered false for these faces just above and must answer true now, so this
  // answer has to follow the current relations.
  Relation* rigid = Bind(ZEM::RelationTypeRigid, {a, b});
  EXPECT_TRUE(manager.AreReferencesInRigidRelation(apart));
  EXPECT_TRUE(manager.AreReferencesRigid(apart, false));
  // The second block's other face has a reference but is in no rigid relation, and it is listed
  // first, so the query must check more than the face that is bound.
  std::vector<RefDefPair> unbound{{others[1], nullptr}, {faces[0], nullptr}};
  EXPECT_FALSE(manager.AreReferencesRigid(unbound, true));
  (void)c;

  // The relation stays in place and only found data marks it as relaxed; that alone must end the
  // rigidity.
  FoundData::Create(m_session, ZEM::FoundDataTypeRelation, ZEM::FoundDataStateRelax, rigid, 0,
                    true);
  EXPECT_FALSE(manager.AreReferencesRigid(apart, true)) << "the rigid relation is relaxed";
  // Face 5 was never given a reference, so there is nothing through which a relation could be
  // found.
  std::vector<RefDefPair> missing{{faces[0], nullptr}, {faces[5], nullptr}};
  EXPECT_FALSE(manager.AreReferencesInRigidRelation(missing)) << "no reference on the face";
}

TEST_F(ConfigureRuleSupportTest, SupportingBehaviourIsMovingWithoutSupportAndCached) {
  const int32_t body = Keep(fx::Block(100, 60, 40));
  Part::Create(m_session, {ZEMBody(body)});
  const std::vector<int32_t> faces = fx::Faces(body);
  Reference* face = Ref(faces[0]);
  Reference* edge = Ref(fx::Edges(body)[0]);
  ProbeManager& manager = Manager();
  // Starts as true so that the false expected below must have been written by the call.
  bool fromItself = true;
  EXPECT_EQ(manager.DetermineSupportingReferenceBehaviour(edge, &fromItself),
            ZEM::RelationEndBehaviourTypeMoving);
  EXPECT_FALSE(fromItself);
  // Set back to true before the next call, or the value left by the first one would pass
  // unnoticed.
  fromItself = true;
  EXPECT_EQ(manager.DetermineSupportingReferenceBehaviour(face, &fromItself),
            ZEM::RelationEndBehaviourTypeMoving);
  EXPECT_FALSE(fromItself);
  // A second question about the same face, which also shows that the output pointer may be null.
  EXPECT_EQ(manager.DetermineSupportingReferenceBehaviour(face, nullptr),
            ZEM::RelationEndBehaviourTypeMoving);
}

TEST_F(ConfigureRuleSupportTest, ReblendsAndBlendRadiusChangeControl) {
  const int32_t body = Keep(fx::FilletedBlock(2));
  Part::Create(m_session, {ZEMBody(body)});
  // Class 4002 picks a cylindrical face, here the round of radius 2, and 4001 a plane that serves
  // as the counterexample.
  const int32_t blend = fx::FaceOfClass(body, 4002);
  const int32_t plane = fx::FaceOfClass(body, 4001);
  const int32_t vertex = fx::Vertices(body)[0];
  ASSERT_NE(blend, 0);
  ProbeManager& manager = Manager();
  // A reblend reports its radius and the faces it runs between, two for this edge round.
  double radius = 0;
  std::vector<int> unders;
  EXPECT_TRUE(manager.IsReblend(blend, &radius, &unders));
  EXPECT_NEAR(radius, 2.0, 1e-9);
  EXPECT_EQ(unders.size(), 2u);
  EXPECT_FALSE(manager.IsReblend(plane, nullptr, nullptr));
  // An entity that is not a face is answered with false.
  EXPECT_FALSE(manager.IsReblend(vertex, nullptr, nullptr));
  // An operation's blend is a reblend even without a radius; an excluded one never is.
  manager.OperationBlends().insert(plane);
  // The plane has no blend radius to report, so the output must keep this -1 even though the
  // answer is true.
  radius = -1;
  EXPECT_TRUE(manager.IsReblend(plane, &radius, nullptr));
  EXPECT_EQ(radius, -1);
  // The round was accepted above by its geometry; being in the excluded set overrules that for the
  // same manager.
  manager.ExcludedBlends().insert(blend);
  EXPECT_FALSE(manager.IsReblend(blend, &radius, nullptr));

  struct Case {
    ZEM::BlendRadiusChangeBehaviourType behaviour;
    bool onChain;
    bool impure;
  };
  // A None entry is never impure. For Unders the chain decides: on a chain is pure, off a chain is
  // impure. Blend is impure here although the face is on a chain.
  const Case cases[] = {
      {ZEM::BlendRadiusChangeBehaviourTypeNone, false, false},
      {ZEM::BlendRadiusChangeBehaviourTypeUnders, true, false},
      {ZEM::BlendRadiusChangeBehaviourTypeUnders, false, true},
      {ZEM::BlendRadiusChangeBehaviourTypeBlend, true, true},
  };
  for (const Case& c : cases) {
    // Each case overwrites the entry of the same face. The last one, Blend on a chain, stays in
    // the map and is what the query after the loop reads back.
    manager.Control()[blend] = {c.behaviour, c.onChain};
    EXPECT_EQ(manager.IsImpureDueToBlendRadiusChangeControl(blend), c.impure)
        << c.behaviour << " " << c.onChain;
  }
  ZEM::BlendRadiusChangeBehaviourType behaviour = ZEM::BlendRadiusChangeBehaviourTypeNone;
  bool onChain = false;
  EXPECT_TRUE(manager.IsPartOfBlendRadiusChangeControl(blend, &behaviour, &onChain));
  EXPECT_EQ(behaviour, ZEM::BlendRadiusChangeBehaviourTypeBlend);
  EXPECT_TRUE(onChain);
  EXPECT_FALSE(manager.IsImpureDueToBlendRadiusChangeControl(plane));
  // The subscript alone inserts a default entry. Its presence is enough to make the plane impure,
  // whatever the data in it.
  manager.RuleFaces()[plane];
  EXPECT_TRUE(manager.IsImpureDueToBlendRadiusChangeControl(plane)) << "rule data alone";
}

TEST_F(ConfigureRuleSupportTest, SizeLockingIsRefusedToInstancesSeedsFixedAndStraightEntities) {
  const int32_t body = Keep(fx::BlockWithHole(100, 60, 40, 5));
  Part::Create(m_session, {ZEMBody(body)});
  const int32_t hole = fx::FaceOfClass(body, 4002);
  const int32_t top = fx::FaceOfClass(body, 4001);
  // Any edge on a straight line will do; the loop keeps the last one of class 3001. The hole also
  // has edges that are not straight, so the class must be checked.
  int32_t straight = 0;
  for (int32_t edge : fx::Edges(body))
    if (m_lx.EntityAskGeometryClass(edge) == 3001) straight = edge;
  ASSERT_NE(straight, 0);
  Instance* instance = Instance::Create(m_session, ZEMBody(body), nullptr);
  Ref(hole);
  // The top face is held by a Fixed relation on one reference, which is the reason for refusal
  // that its pair below stands for.
  Relation::CreateUnary(m_session, ZEM::RelationTypeFixed, Ref(top));
  ProbeManager& manager = Manager();
  // Makes face 1 a seed, the reason for refusal that belongs to the last pair of the list.
  manager.TestSetInitialSeedEntities({{fx::Faces(body)[1], nullptr}});

  // The reasons in order: seen in an instance, a straight edge, held by a Fixed relation, and an
  // initial seed. The hole itself is a cylinder, so its pair tests the instance and not the shape.
  const RefDefPair refused[] = {
      {hole, instance}, {straight, nullptr}, {top, nullptr}, {fx::Faces(body)[1], nullptr}};
  for (RefDefPair pair : refused)
    EXPECT_FALSE(manager.TestShouldGenerateInternalFreedomRule(pair)) << pair.first;
}

TEST_F(ConfigureRuleSupportTest, CantedRulesFollowTheFacesSquarenessToTheAxes) {
  const int32_t body = Keep(Tilted(fx::Block(100, 60, 40)));
  const int32_t square = Keep(fx::BlockWithHole(100, 60, 40, 5));
  Part::Create(m_session, {ZEMBody(body)});
  Part::Create(m_session, {ZEMBody(square)});
  // The mode must be set before the rules are generated, since the driver takes its reference
  // directions from it: three for the local axes.
  Options().SetOrthoLockingMode(ZEM::OrthoLockingModeLocalXYZ);
  const std::vector<int32_t> tilted = fx::Faces(body);
  ProbeManager& manager = Manager();

  std::vector<RefDefPair> pairs;
  // Counted from the real normals first, so that a change in Tilted fails here and not in the rule
  // counts further down.
  int angle = 0, oblique = 0;
  for (int32_t face : tilted) {
    pairs.emplace_back(face, nullptr);
    const Dir n = Normal(face);
    // A normal with z = 0 is square to the Z axis only, so the face can still turn about Z and
    // gets an angle rule. A normal with three nonzero components is square to no axis and gets
    // nothing.
    if (std::fabs(n.z) < 1e-9) ++angle;
    if (std::fabs(n.x) > 1e-6 && std::fabs(n.y) > 1e-6 && std::fabs(n.z) > 1e-6) ++oblique;
  }
  ASSERT_EQ(angle, 2) << "the turned X faces lie square to Z only";
  ASSERT_EQ(oblique, 4);
  const int32_t hole = fx::FaceOfClass(square, 4002);
  const int32_t squareTop = fx::FaceOfClass(square, 4001);
  // The square body adds a cylinder and a plane that already lie along the axes, and these get
  // orientation rules instead of angle rules.
  pairs.emplace_back(hole, nullptr);
  pairs.emplace_back(squareTop, nullptr);
  // A sphere has no direction to lock, so it must pass through the driver without a rule.
  const int32_t sphere = Keep(fx::Sphere(3));
  Part::Create(m_session, {ZEMBody(sphere)});
  pairs.emplace_back(fx::Faces(sphere)[0], nullptr);

  manager.GenerateCantedRules(pairs, nullptr);
  ASSERT_EQ(manager.TestGetOrtholockDirections().size(), 3u);
  int angles = 0, orientations = 0;
  for (const ConfigureRule& rule : manager.GetRules().GetRuleVector()) {
    if (rule.GetType() == ZEM::RuleTypeRelativeAngle) {
      ++angles;
      // The absolute value is taken because an axis may point either way along Z.
      EXPECT_NEAR(std::fabs(rule.GetTranslateDirOrAxis().z), 1.0, 1e-12) << "about Z";
    } else if (rule.GetType() == ZEM::RuleTypeDoNotRotate) {
      ++orientations;
    }
  }
  EXPECT_EQ(angles, 2);
  EXPECT_EQ(orientations, 2) << "the hole and the square top; the sphere and oblique faces none";
  // One cluster for each rule: two angle rules and two orientation rules.
  EXPECT_EQ(manager.clusters.size(), 4u);
  for (auto behaviourClass : manager.clusters)
    EXPECT_EQ(behaviourClass, ConfigureRuleCluster::RuleBehaviourClassOrtholocking);
  // Every pair is recorded as handled: a second run makes nothing.
  EXPECT_EQ(manager.TestGetCantedReferences().size(), pairs.size());
  manager.GenerateCantedRules(pairs, nullptr);
  EXPECT_EQ(manager.GetRules().GetRuleVector().size(), 4u);
}

TEST_F(ConfigureRuleSupportTest, OneOrientationRulePerDirectionInARigidCollection) {
  const int32_t body = Keep(fx::Block(100, 60, 40));
  Part::Create(m_session, {ZEMBody(body)});
  Options().SetOrthoLockingMode(ZEM::OrthoLockingModeLocalXYZ);
  std::vector<RefDefPair> pairs;
  for (int32_t face : fx::Faces(body)) pairs.emplace_back(face, nullptr);
  RigidCollections collections;
  // All six faces form one rigid collection, which makes a second rule for the same direction
  // redundant.
  collections.AddCollection(pairs);
  ProbeManager& manager = Manager();
  // Opposite faces share a direction, so six faces come down to three rules. Without the
  // collection the driver has nothing to tell it that the faces move as one.
  manager.GenerateCantedRules(pairs, &collections);
  // Six axis-aligned faces, but one orientation rule per reference direction: Z, X, Y.
  EXPECT_EQ(manager.GetRules().GetRuleVector().size(), 3u);
  EXPECT_TRUE(collections.IsCollectionIndexProcessedForOrtholocking(0));
}

TEST_F(ConfigureRuleSupportTest, OrthoLockingOffLeavesEverythingUntouched) {
  const int32_t body = Keep(fx::Block(100, 60, 40));
  Part::Create(m_session, {ZEMBody(body)});
  Options().SetOrthoLockingMode(ZEM::OrthoLockingModeOff);
  std::vector<RefDefPair> pairs;
  for (int32_t face : fx::Faces(body)) pairs.emplace_back(face, nullptr);
  Instance* instance = Instance::Create(m_session, ZEMBody(body), nullptr);
  // A seventh pair, the first face again but seen in an instance, to tell the two kinds of pair
  // apart when entities are fixed below.
  pairs.emplace_back(fx::Faces(body)[0], instance);
  ProbeManager& manager = Manager();
  manager.GenerateCantedRules(pairs, nullptr);
  // With the mode off the driver stops before it collects any reference directions, so both the
  // directions and the rules stay empty.
  EXPECT_TRUE(manager.TestGetOrtholockDirections().empty());
  EXPECT_TRUE(manager.GetRules().GetRuleVector().empty());
  // Fixing does not depend on the mode: the six modelled faces reach FixEntity and the pair with
  // the instance does not.
  manager.ApplyRuleToUnfixedEntities(pairs);
  EXPECT_EQ(manager.fixed.size(), 6u) << "the instance's pair is not fixed";
}

// The host's construction callback: what it saw, and what it answers.
struct HostCall {
  // Must point to the manager under test before the callback can run, since Host follows it
  // without a check.
  ConfigureManagerBase* manager = nullptr;
  bool inProgress = false;
  int identifier = 0;
  // Zero lets the construction succeed; the test later puts 1 here to make it fail.
  ZEM::FeatureProcedureCallbackStatus answer = static_cast<ZEM::FeatureProcedureCallbackStatus>(0);
};
// The callback is a plain function without a context argument, so this global is its only way to
// reach the test's data.
HostCall g_host;

// The in-progress flag is read from inside the call because it is true only while the callback
// runs; the test sees it false again afterwards.
ZEM::FeatureProcedureCallbackStatus Host(int, int, int, int identifier, ZEM::Array<int>&,
                                         ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>&) {
  g_host.inProgress = g_host.manager->IsCPFConstructionCallbackInProgress();
  g_host.identifier = identifier;
  return g_host.answer;
}

TEST_F(ConfigureRuleSupportTest, ConstructionCallbackIsTimedAndItsFailureReported) {
  const int32_t body = Keep(fx::BlockWithBoss(100, 60, 40, 5));
  Part::Create(m_session, {ZEMBody(body)});
  const int32_t boss = fx::FaceOfClass(body, 4002);
  // The identifier 7 given here is what the callback must receive, not the feature's tag.
  const int feature = toolkittest::MakeFeature({boss}, {0}, 0, 7, KWM_feat_complex_c);
  ProbeManager& manager = Manager();
  ZEM::Array<int> entities;
  ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>> equations;
  // Without a registered callback the call succeeds and does nothing.
  EXPECT_EQ(manager.TestCPFConstructionCallback(feature, entities, equations), 0);
  double seconds = 0;
  int calls = 0;
  m_session->GetInfoCollector().GetGenericTimer(173, seconds, calls);
  EXPECT_EQ(calls, 0) << "no callback, no timer";

  m_session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, Host);
  // A new HostCall clears what an earlier call recorded and sets only the manager, so the values
  // read below come from this call.
  g_host = HostCall{&manager};
  EXPECT_EQ(manager.TestCPFConstructionCallback(feature, entities, equations), 0);
  EXPECT_TRUE(g_host.inProgress);
  EXPECT_EQ(g_host.identifier, 7);
  EXPECT_FALSE(manager.IsCPFConstructionCallbackInProgress());
  m_session->GetInfoCollector().GetGenericTimer(173, seconds, calls);
  // A lower bound is enough: the point is that the timer was started for the callback.
  EXPECT_GE(calls, 1);
  g_host.answer = static_cast<ZEM::FeatureProcedureCallbackStatus>(1);
  // The host's answer is not passed on as it is: its 1 comes back from the manager as 39.
  EXPECT_EQ(manager.TestCPFConstructionCallback(feature, entities, equations), 39);
  // The callback is taken out again because g_host still points to this test's manager, which is
  // destroyed in TearDown.
  m_session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, nullptr);
}

// The frame a rigid feature keeps on itself gives its rules only while it fits the under and
// holds its axes: the stored z axis keeps the system in place, the stored x axis its turn.
TEST_F(ConfigureRuleSupportTest, AStoredFrameGivesItsLockingRulesInOneCluster) {
  using Kind = ZEM::CoordinateSystemConstrainingType;
  // The two flags say which axes the stored frame holds. The rules are listed in the order in
  // which they must be added.
  struct Case {
    const char* name;
    Kind kind;
    bool xAxis, zAxis;
    double originHeight;
    std::vector<std::pair<ZEM::RuleType, RuleData::CSysRuleType>> rules;
  };
  // The height 40 puts the origin on the block's top face, and 41 lifts it off by 1. That last
  // case has both axes and the right kind, so only the position can explain why it gives no rule.
  // Across the axis-locking cases z brings two rules, no move and no turn, and x brings one.
  const Case cases[] = {
      {"free", ZEM::CoordinateSystemConstrainingTypeFree, true, true, 40, {}},
      {"rigid to the model", ZEM::CoordinateSystemConstrainingTypeRigidToNCS, true, true, 40, {}},
      {"axis locking, both axes",
       ZEM::CoordinateSystemConstrainingTypeAxisLocking,
       true,
       true,
       40,
       {{ZEM::RuleTypeDoNotMove, RuleData::CSysRuleTypeZAxis},
        {ZEM::RuleTypeDoNotRotate, RuleData::CSysRuleTypeZAxis},
        {ZEM::RuleTypeDoNotRotate, RuleData::CSysRuleTypeXAxis}}},
      {"axis locking, z only",
       ZEM::CoordinateSystemConstrainingTypeAxisLocking,
       false,
       true,
       40,
       {{ZEM::RuleTypeDoNotMove, RuleData::CSysRuleTypeZAxis},
        {ZEM::RuleTypeDoNotRotate, RuleData::CSysRuleTypeZAxis}}},
      {"axis locking, x only",
       ZEM::CoordinateSystemConstrainingTypeAxisLocking,
       true,
       false,
       40,
       {{ZEM::RuleTypeDoNotRotate, RuleData::CSysRuleTypeXAxis}}},
      {"origin off the under", ZEM::CoordinateSystemConstrainingTypeAxisLocking, true, true, 41, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new body for each case, so that no frame stored by an earlier case is found. The boss
    // stands on the top at z = 40 and is 10 high, so its side is looked up at 45 and its cap at
    // 50.
    const int32_t body = Keep(fx::BlockWithBoss(100, 60, 40, 10, 10));
    Part::Create(m_session, {ZEMBody(body)});
    const int32_t top = kwmtest::FaceNear(body, 50, 30, 40);
    const int32_t side = kwmtest::FaceNear(body, 50, 30, 45);
    const int32_t cap = kwmtest::FaceNear(body, 50, 30, 50);
    const int feature =
        toolkittest::MakeFeature({side, cap}, {1, 2}, 0, 7, KWM_feat_rigid_c, {top}, {1});
    ASSERT_NE(feature, 0);
    // A new manager starts with no rules and no recorded clusters, so the counts at the end of the
    // case belong to this case alone.
    m_manager.reset();
    ProbeManager& manager = Manager();
    // Without a stored frame there is nothing to hold.
    manager.GenerateRigidFeatureCSysRules(feature, top, 3);
    EXPECT_TRUE(manager.GetRules().GetRuleVector().empty());

    int32_t attrib = 0;
    // The empty attribute has to exist on the feature first; CSysAttribData then wraps it and
    // writes the values into it.
    KWMUtils::AttribCreateEmpty(m_session->GetVersion(), feature,
                                m_session->GetCoordinateSystemAttDefTag(), attrib);
    ASSERT_NE(attrib, 0);
    CSysAttribData data(attrib, m_session);
    data.origin = Vec(50, 30, c.originHeight);
    // A direction is filled in only together with its flag, so a case without an axis stores no
    // direction for it.
    data.xFlag = c.xAxis;
    data.zFlag = c.zAxis;
    if (c.xAxis) data.xDir = Vec(1, 0, 0);
    if (c.zAxis) data.zDir = Vec(0, 0, 1);
    data.constrainingType = c.kind;
    ASSERT_TRUE(data.WriteAttributeData(2));

    // The same manager was asked before the frame was stored and gave nothing. It must find the
    // frame now, so the earlier empty result may not be remembered.
    manager.GenerateRigidFeatureCSysRules(feature, top, 3);
    const std::vector<ConfigureRule>& rules = manager.GetRules().GetRuleVector();
    ASSERT_EQ(rules.size(), c.rules.size());
    for (size_t i = 0; i < rules.size(); ++i) {
      EXPECT_EQ(rules[i].GetType(), c.rules[i].first);
      EXPECT_EQ(rules[i].GetCSysRuleType(), c.rules[i].second);
      // The rules are placed on the feature and not on its faces, and they stay hidden from the
      // outside.
      EXPECT_EQ(rules[i].GetRefDefPair(), RefDefPair(feature, nullptr));
      EXPECT_FALSE(rules[i].IsExternallyVisible());
    }
    // However many rules a frame gives, they go into a single cluster; a case without rules
    // defines none.
    EXPECT_EQ(std::count(manager.clusters.begin(), manager.clusters.end(),
                         ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_RPFCsys),
              c.rules.empty() ? 0 : 1);
  }
}

// A rigid feature standing on a layer face of a plate defines its under; asked for its frame as
// well, only a stored frame held rigid to the model that still lies on the under will do. A
// feature on a body without plates defines nothing.
TEST_F(ConfigureRuleSupportTest, ARigidFeatureOnALayerFaceDefinesItsUnderByItsStoredFrame) {
  toolkittest::LabelledPlate plate = toolkittest::LabelBentPlate();
  ASSERT_NE(plate.body, 0);
  Keep(plate.body);
  Part::Create(m_session, {ZEMBody(plate.body)});
  const int32_t under = plate.f.top;
  const int feature =
      toolkittest::MakeFeature({plate.f.end2}, {1}, 0, 7, KWM_feat_rigid_c, {under}, {1});
  ASSERT_NE(feature, 0);
  // A point on the under is taken from the face's own geometry and used as the origin of a frame
  // that fits.
  Vec onUnder;
  m_lx.GetAnalyticData(under, nullptr, nullptr, &onUnder, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
  int32_t attrib = 0;
  // Creates the attribute on the first call and rewrites it on later ones, so the feature keeps
  // one frame. The captured tag holds this state between calls.
  const auto store = [&](ZEM::CoordinateSystemConstrainingType kind, const Vec& origin) {
    if (attrib == 0)
      KWMUtils::AttribCreateEmpty(m_session->GetVersion(), feature,
                                  m_session->GetCoordinateSystemAttDefTag(), attrib);
    ASSERT_NE(attrib, 0);
    CSysAttribData data(attrib, m_session);
    data.origin = origin;
    data.constrainingType = kind;
    ASSERT_TRUE(data.WriteAttributeData(2));
  };
  // A new manager for each question, because the answer is remembered for the pair and a changed
  // frame would otherwise go unseen.
  const auto defines = [&](bool frameCheck) {
    m_manager.reset();
    return Manager().CanDefineRPFUnderRigidity(under, feature, false, frameCheck);
  };
  // Without the frame check, standing on the layer face is enough. With it, the same feature is
  // refused until a frame is stored.
  EXPECT_TRUE(defines(false));
  EXPECT_FALSE(defines(true)) << "no stored frame";
  store(ZEM::CoordinateSystemConstrainingTypeRigidToNCS, onUnder);
  EXPECT_TRUE(defines(true));
  // The kind is still the right one; only the origin moves, by 0.5 along Z, which takes it off the
  // under.
  store(ZEM::CoordinateSystemConstrainingTypeRigidToNCS, onUnder + Vec(0, 0, 1) * 0.5);
  EXPECT_FALSE(defines(true)) << "the frame left its under";
  store(ZEM::CoordinateSystemConstrainingTypeAxisLocking, onUnder);
  EXPECT_FALSE(defines(true)) << "not held rigid to the model";
  // The first answer for the pair stands.
  ProbeManager& manager = Manager();
  // The stored frame is axis locking, so the first answer is false. The second question drops the
  // frame check and gave true with a new manager above, but here it gets the remembered false.
  EXPECT_FALSE(manager.CanDefineRPFUnderRigidity(under, feature, false, true));
  EXPECT_FALSE(manager.CanDefineRPFUnderRigidity(under, feature, false, false));

  const int32_t block = Keep(fx::BlockWithBoss(100, 60, 40, 10, 10));
  Part::Create(m_session, {ZEMBody(block)});
  const int32_t top = kwmtest::FaceNear(block, 50, 30, 40);
  const int boss = toolkittest::MakeFeature({kwmtest::FaceNear(block, 50, 30, 50)}, {1}, 0, 8,
                                            KWM_feat_rigid_c, {top}, {1});
  ASSERT_NE(boss, 0);
  m_manager.reset();
  // Asked without the frame check, so the missing frame cannot be the reason for the refusal.
  EXPECT_FALSE(Manager().CanDefineRPFUnderRigidity(top, boss, false, false)) << "no plates";
  EXPECT_TRUE(kwmtest::Valid(plate.body));
}

TEST_F(ConfigureRuleSupportTest, SupportingBehaviourIsTheWeakestEndThatHoldsTheFace) {
  const int32_t body = Keep(fx::Block(100, 60, 40));
  Part::Create(m_session, {ZEMBody(body)});
  const std::vector<int32_t> faces = fx::Faces(body);
  using B = ZEM::RelationEndBehaviourType;
  struct Case {
    const char* name;
    std::vector<B> ends;
    B expected;
  };
  // The order from strong to weak is fixed, potentially fixed, moving, and the weakest end wins. A
  // fixed end next to a moving one therefore gives moving.
  const Case cases[] = {
      {"one fixed end", {ZEM::RelationEndBehaviourTypeFixed}, ZEM::RelationEndBehaviourTypeFixed},
      {"fixed and potentially fixed",
       {ZEM::RelationEndBehaviourTypeFixed, ZEM::RelationEndBehaviourTypePotentiallyFixed},
       ZEM::RelationEndBehaviourTypePotentiallyFixed},
      {"a moving end",
       {ZEM::RelationEndBehaviourTypeFixed, ZEM::RelationEndBehaviourTypeMoving},
       ZEM::RelationEndBehaviourTypeMoving},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The supporting behaviour is cached by the manager, so the answer of one case must not reach
    // the next.
    m_manager.reset();
    Reference* face = Ref(faces[0]);
    std::vector<Relation*> made;
    // One relation for each listed end, from the face to faces 1 and 2 in turn.
    for (size_t i = 0; i < c.ends.size(); ++i) {
      Reference* other = Ref(faces[1 + i]);
      Relation* relation = Bind(ZEM::RelationTypePerpendicular, {face, other});
      Relation::EndData end;
      // The entry is stored at the other end of the relation and names the face, so the behaviour
      // of the face has to be gathered from the far ends of its relations.
      end.supportingBehaviours.emplace_back(face, c.ends[i]);
      relation->SetEndData(other, end);
      made.push_back(relation);
    }
    bool fromItself = false;
    EXPECT_EQ(Manager().DetermineSupportingReferenceBehaviour(face, &fromItself), c.expected);
    // True here although the answer is read from relations; in the test without any relation it
    // was false.
    EXPECT_TRUE(fromItself);
    // Cached: a relation changed afterwards does not change the answer.
    made.front()->SetEndData(made.front()->GetReference(1), Relation::EndData());
    // The first relation has just lost its end data. A new calculation could no longer see that
    // end, so the unchanged answer must come from the cache.
    bool again = false;
    EXPECT_EQ(Manager().DetermineSupportingReferenceBehaviour(face, &again), c.expected);
    EXPECT_TRUE(again);
    // The relations would otherwise remain on the face and add their ends to the following case.
    for (Relation* relation : made) relation->Destroy();
  }
}

TEST_F(ConfigureRuleSupportTest, PositioningReferencesAddThePairsOfTheirBodies) {
  const int32_t body = Keep(fx::Block(100, 60, 40));
  Part::Create(m_session, {ZEMBody(body)});
  const std::vector<int32_t> faces = fx::Faces(body);
  Instance* instance = Instance::Create(m_session, ZEMBody(body), nullptr);
  ASSERT_NE(instance, nullptr);
  // The returned pointer is not needed; the reference only has to exist for the pairs to be found.
  Ref(faces[0]);
  Reference* seen = Ref(faces[0], instance);
  Ref(faces[1]);
  ProbeManager& manager = Manager();

  // Face 3 has no reference, so the result is the pair itself and nothing else.
  std::vector<RefDefPair> alone;
  manager.CollectRefDefPairsForEntity({faces[3], nullptr}, alone, false);
  EXPECT_EQ(alone, (std::vector<RefDefPair>{{faces[3], nullptr}}));

  std::vector<RefDefPair> modelling;
  // Two references on the same face, one modelled and one in an instance, give both pairs,
  // starting with the one asked for.
  manager.CollectRefDefPairsForEntity({faces[0], nullptr}, modelling, false);
  EXPECT_EQ(modelling, (std::vector<RefDefPair>{{faces[0], nullptr}, {faces[0], instance}}));

  // Changes the reference seen in the instance to positioning, and the same manager must then give
  // a longer list.
  seen->SetBehaviour(ZEM::ReferenceBehaviourPositioning);
  std::vector<RefDefPair> positioning;
  manager.CollectRefDefPairsForEntity({faces[0], nullptr}, positioning, false);
  // Only a lower bound and the first two places are fixed; the order of the pairs after them is
  // left open.
  ASSERT_GE(positioning.size(), 3u);
  EXPECT_EQ(positioning[0], RefDefPair(faces[0], nullptr));
  EXPECT_EQ(positioning[1], RefDefPair(faces[0], instance));
  // The body's other reference follows; the face's own references are left out there.
  EXPECT_NE(std::find(positioning.begin() + 2, positioning.end(), RefDefPair(faces[1], nullptr)),
            positioning.end());
  // The face was asked for and is also on the body being walked, so without the exclusion it could
  // appear twice.
  EXPECT_EQ(std::count(positioning.begin(), positioning.end(), RefDefPair(faces[0], nullptr)), 1);
}

TEST_F(ConfigureRuleSupportTest, SymmetryPartnersLeaveOutPlanesAndRelaxedRelations) {
  const int32_t body = Keep(fx::Block(100, 60, 40));
  Part::Create(m_session, {ZEMBody(body)});
  const std::vector<int32_t> faces = fx::Faces(body);
  Reference* a = Ref(faces[0]);
  Reference* b = Ref(faces[1]);
  Reference* plane = Ref(faces[2]);
  Reference* c = Ref(faces[3]);
  Reference* d = Ref(faces[4]);
  // The third reference is the plane of symmetry, not a partner, and must not be reported along
  // with face 1.
  Bind(ZEM::RelationTypeSymmetric, {a, b, plane});
  Relation* relaxed = Bind(ZEM::RelationTypeSymmetric, {a, c, plane});
  FoundData::Create(m_session, ZEM::FoundDataTypeRelation, ZEM::FoundDataStateRelax, relaxed, 0,
                    true);
  // A relation of another type on the same face, to show that being related is not enough.
  Bind(ZEM::RelationTypeParallel, {a, d});
  ProbeManager& manager = Manager();
  // The -1 is there beforehand to show that the partners are appended and the old contents kept.
  std::vector<int> partners{-1};
  EXPECT_TRUE(manager.CollectUnrelaxedSymmetryAndOffsetPartners(faces[0], partners));
  EXPECT_EQ(partners, (std::vector<int>{-1, faces[1]})) << "appended; no plane, no relaxed relation";
  std::vector<int> none;
  // Face 4 is bound only by the parallel relation, so the answer is false and nothing is added.
  EXPECT_FALSE(manager.CollectUnrelaxedSymmetryAndOffsetPartners(faces[4], none));
  EXPECT_TRUE(none.empty());
}

// The three coplanar top faces of a plate between two ribs, the middle one on the plane x = 50 (a
// face of a small marker block of the same part) and the outer two its mirror images: the
// class-based find makes them one self-symmetric relationship about the plane, and each top
// face's unrelaxed partners are the other two, though no relation ties them. Merged into the
// positive side, or with the relation-based find, there is no self-symmetry to follow.
TEST_F(ConfigureRuleSupportTest, SelfSymmetryPartnersAreTheOtherMembersOfTheSymmetry) {
  const int32_t plate = Keep(fx::TwoRibPlate());
  // The marker spans x from 50 to 51 and lies apart from the plate's faces; its side at x = 50
  // supplies the mirror plane as a real face that can carry a reference.
  const int32_t marker = Keep(fx::Block(1, 1, 1, fx::Vec(50, 60, 0)));
  Part::Create(m_session, {ZEMBody(plate), ZEMBody(marker)});
  ASSERT_TRUE(kwmtest::Valid(plate));
  // Checks the fixture's shape before the points below are used to look up its faces.
  EXPECT_NEAR(kwmtest::Volume(plate), 40800, 1e-6);
  // The points are chosen as mirror images about x = 50: 12.5 and 87.5 are both 37.5 away, and the
  // middle one lies on the plane.
  const int32_t left = kwmtest::FaceNear(plate, 12.5, 20, 10, LX_CLASS_plane);
  const int32_t middle = kwmtest::FaceNear(plate, 50, 20, 10, LX_CLASS_plane);
  const int32_t right = kwmtest::FaceNear(plate, 87.5, 20, 10, LX_CLASS_plane);
  const int32_t plane = kwmtest::FaceNear(marker, 50, 60.5, 0.5, LX_CLASS_plane);
  // Three different faces are needed; if two lookups met the same face, the partner sets below
  // would mean nothing.
  ASSERT_EQ(std::set<int32_t>({left, middle, right}).size(), 3u);
  GeometricFindOptions* options = m_session->GetGeometricFindOptions();
  // All find levels are turned off first, so only the two kinds enabled below can produce
  // partners.
  for (int r = 0; r < ZEM::GeometricFindRelationshipTypeMax; ++r)
    for (int g = 0; g < ZEM::GeometricFindGeometryTypeMax; ++g)
      options->SetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(r),
                            static_cast<ZEM::GeometricFindGeometryType>(g),
                            ZEM::GeometricFindLevelNone);
  for (auto kind :
       {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindRelationshipTypeSymmetric})
    ASSERT_TRUE(options->SetFindLevel(kind, ZEM::GeometricFindGeometryTypePlane,
                                      ZEM::GeometricFindLevelAll));
  std::vector<Reference*> planes{Ref(plane)};
  options->SetSymmetryPlanes(planes);
  struct Case {
    const char* name;
    ZEM::GeometricFindAlgorithm algorithm;
    ZEM::SelfSymmetricBehaviourType behaviour;
    bool partners;
  };
  // Only the first case can give partners. The other two each change one setting, the behaviour or
  // the algorithm, and must give an empty result.
  const Case cases[] = {
      {"class-based, automatic", ZEM::GeometricFindAlgorithmEquivalenceClassBased,
       ZEM::SelfSymmetricBehaviourTypeAutomatic, true},
      {"merged into the positive side", ZEM::GeometricFindAlgorithmEquivalenceClassBased,
       ZEM::SelfSymmetricBehaviourTypeMergeIntoPositiveSide, false},
      {"relation-based", ZEM::GeometricFindAlgorithmRelationBased,
       ZEM::SelfSymmetricBehaviourTypeAutomatic, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options->SetGeometricFindAlgorithm(c.algorithm);
    options->SetSelfSymmetricBehaviour(c.behaviour);
    // Both roles are asked: the middle face, which is its own mirror image, and an outer one,
    // whose partners include its image as well as the middle face.
    for (const auto& [face, others] : {std::pair{middle, std::set<int>{left, right}},
                                       std::pair{left, std::set<int>{middle, right}}}) {
      m_manager.reset();
      // The finder as a configure sets it up from the options.
      m_session->GetRelationshipFinder().Initialise(options);
      std::vector<int> partners;
      // The return value speaks of symmetric and offset relations alone. It is false even in the
      // case where partners are filled in, so a caller must look at the vector too.
      EXPECT_FALSE(Manager().CollectUnrelaxedSymmetryAndOffsetPartners(face, partners))
          << "no symmetric or offset relation";
      EXPECT_EQ(std::set<int>(partners.begin(), partners.end()),
                c.partners ? others : std::set<int>{});
      // Kept apart from the set comparison so that a face reported as its own partner fails with a
      // clear count.
      EXPECT_EQ(std::count(partners.begin(), partners.end(), face), 0);
    }
  }
  EXPECT_TRUE(kwmtest::Valid(plate));
}

TEST_F(ConfigureRuleSupportTest, BlendsAreMarkedByTheLengthOfTheirChains) {
  // Rounded edges and corners in one tangent chain; and four separate vertical rounds.
  const int32_t rounded = Keep(kwmtest::RoundedBlock());
  const int32_t filleted = Keep(kwmtest::FilletedBlock(false));
  Part::Create(m_session, {ZEMBody(rounded)});
  Part::Create(m_session, {ZEMBody(filleted)});
  const std::vector<LX_TAG_t> chained = kwmtest::FacesOfClass(rounded, 4002);
  const std::vector<LX_TAG_t> alone = kwmtest::FacesOfClass(filleted, 4002);
  // At least two chained faces are needed for the group below, and the separate rounds must be
  // exactly the four vertical ones.
  ASSERT_GE(chained.size(), 2u);
  ASSERT_EQ(alone.size(), 4u);
  ProbeManager& manager = Manager();
  // The first face is already marked: it is skipped in its turn, but the second face's chain
  // holds it and marks it again.
  std::map<int, bool> marks{{chained[0], false}};
  // The first group takes two faces from the long chain and the second a single separate round. A
  // chain of more than one face marks its grouped faces true, and the lone round gets false.
  manager.MarkBlendsOnChains({{chained[0], chained[1]}, {alone[0]}}, marks);
  EXPECT_EQ(marks, (std::map<int, bool>{{chained[0], true}, {chained[1], true}, {alone[0], false}}))
      << "faces outside the groups stay unmarked";
}

TEST_F(ConfigureRuleSupportTest, InteriorSeedFacesAreNoLongerTakenForBlends) {
  const int32_t body = Keep(fx::FilletedBlock(2));
  Part::Create(m_session, {ZEMBody(body)});
  const int32_t blend = fx::FaceOfClass(body, 4002);
  {
    // Each manager starts the session's model data cache afresh.
    ProbeManager before(m_session);
    // Shows that the round is a reblend by default, so the false expected at the end can only come
    // from the seeds.
    ASSERT_TRUE(before.IsReblend(blend, nullptr, nullptr));
  }
  ProbeManager& manager = Manager();
  // Every face of the closed body is a seed, so every one is interior.
  std::vector<RefDefPair> seeds;
  for (int32_t face : fx::Faces(body)) seeds.emplace_back(face, nullptr);
  // Called before this manager is asked about the round, so the prepared answer is in the cache
  // when the question comes.
  manager.PrePopulateCacheForInteriorSeedFaces(seeds);
  EXPECT_FALSE(manager.IsReblend(blend, nullptr, nullptr));
}

TEST_F(ConfigureRuleSupportTest, PrinciplePlanesLockFacesOfTheirOwnBodyOnly) {
  const int32_t body = Keep(Tilted(fx::Block(100, 60, 40)));
  const int32_t square = Keep(fx::Block(10, 10, 10, fx::Vec(300, 0, 0)));
  Part::Create(m_session, {ZEMBody(body)});
  Part::Create(m_session, {ZEMBody(square)});
  const std::vector<int32_t> faces = fx::Faces(body);
  Options().SetOrthoLockingMode(ZEM::OrthoLockingModePrinciplePlanes);
  // The principal plane is a face of the tilted body, so the locking directions belong to that
  // body and not to the axes.
  Options().SetPrinciplePlanes({Ref(faces[0])});
  std::vector<RefDefPair> pairs;
  for (int32_t face : faces) pairs.emplace_back(face, nullptr);
  for (int32_t face : fx::Faces(square)) pairs.emplace_back(face, nullptr);
  RigidCollections collections;
  // Both bodies go into one collection. Were collections followed in this mode, the square block
  // could be reached through it.
  collections.AddCollection(pairs);
  ProbeManager& manager = Manager();
  manager.GenerateCantedRules(pairs, &collections);

  EXPECT_FALSE(collections.IsCollectionIndexProcessedForOrtholocking(0)) << "not walked";
  // Directions are kept per body here, and only the body with a principal plane has an entry.
  ASSERT_EQ(manager.TestGetOrtholockBodyDirections().size(), 1u);
  const Dir principal = Normal(faces[0]);
  // The four faces square to the principal plane turn about its normal; the square block,
  // without a principal plane, gets nothing.
  const auto& rules = manager.GetRules().GetRuleVector();
  // The tilted block has six faces. The principal plane and its opposite are parallel to the plane
  // and get no rule, which leaves four.
  ASSERT_EQ(rules.size(), 4u);
  for (const ConfigureRule& rule : rules) {
    EXPECT_EQ(rule.GetType(), ZEM::RuleTypeRelativeAngle);
    EXPECT_TRUE(Dir::IsParallel(Dir(rule.GetTranslateDirOrAxis()), principal));
    // Checks the face behind the rule, since the count of four alone would not show which body the
    // rules belong to.
    EXPECT_NE(std::find(faces.begin(), faces.end(), rule.GetLXEntity()), faces.end());
  }
}

}  // namespace
}  // namespace modeltest
