// Behaviour groups of the blends under radius change control, over real filleted blocks: the
// blend attribute that stores a chosen behaviour, the grouping walk, and the records per group.
#include <algorithm>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "../../solver/operations/OperationsTestSupport.h"
#include "ToolkitFixtures.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/identify/BlendAttributeData.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/RelationshipFinder.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "xml/InfoCollector.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Feeds a chosen list of blends to the manager under test through the operations manager. A test
// fills the public vector after construction, before the manager builds its data.
class ControlOperation : public ProbeOperation {
 public:
  explicit ControlOperation(Interaction* session)
      : ProbeOperation(session, ZEM::OperationTypeDragLinear) {}
  // Appends rather than assigns, so blends already gathered in the caller's vector stay there.
  void GetBlendsForRadiusChangeBehaviourControl(std::vector<int32_t>& out) override {
    out.insert(out.end(), blends.begin(), blends.end());
  }
  std::vector<int32_t> blends;
};

// Opens protected state of ConfigureManager to the tests. The second and fourth constructor
// arguments are null here; the session and the operations manager are the inputs these tests
// supply.
class GroupsManager : public ConfigureManager {
 public:
  GroupsManager(Interaction* session, OperationsManager* operations)
      : ConfigureManager(session, nullptr, operations, nullptr) {}
  // Hands back the live map, not a copy, so it shows what the last build left behind.
  std::map<int32_t, BlendRadiusChangeControl>& Control() { return m_blendRadiusChangeControl; }
};

// Owns the bodies, the operations and the manager of one test. The usual path is Keep for the
// model, Manager for the operation and its manager, then a build or one of the Test calls on the
// result.
class BlendRadiusChangeGroupsTest : public ReferenceSessionTest {
 protected:
  // The order matters: the manager was given the address of m_operations, so it goes first. The
  // bodies are deleted through m_lx before the base class takes the session down.
  void TearDown() override {
    m_manager.reset();
    m_operations.Clear();
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    ReferenceSessionTest::TearDown();
  }
  // Registers the body for deletion and wraps it in a part. A second call would replace m_part, so
  // the member stands for the latest body. The zero check is an EXPECT, so it reports a failed
  // fixture without stopping the test.
  int32_t Keep(int32_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    m_part = Part::Create(m_session, {ZEMBody(body)});
    return body;
  }
  // Picks faces by the class code that GetAnalyticData returns; the nulls decline its detailed
  // outputs. Being a cylinder does not make a face a blend: a hole's wall passes too, so a body
  // with holes needs a further filter.
  std::vector<int32_t> Cylinders(int32_t body) {
    std::vector<int32_t> out;
    for (int32_t face : fx::Faces(body))
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr) == 4002)
        out.push_back(face);
    return out;
  }
  // Adds one operation carrying the given blends and replaces the manager, so a reference from an
  // earlier call dangles afterwards. Earlier operations are left in place: loops call
  // m_operations.Clear() first, or the blends of the previous pass would be supplied again. An
  // empty list still adds an operation, one that contributes nothing.
  GroupsManager& Manager(const std::vector<int32_t>& blends) {
    auto* operation = new ControlOperation(m_session);
    operation->blends = blends;
    m_operations.Add(operation, 0);
    m_manager = std::make_unique<GroupsManager>(m_session, &m_operations);
    return *m_manager;
  }

  // The equivalence-class based find, every kind at every level.
  RelationshipFinder& FindAll(ZEM::GeometricFindAlgorithm algorithm) {
    // These options belong to the session, so the settings outlast this call and stay in force for
    // the rest of the test. They are filled in completely before the finder is initialised from
    // them.
    GeometricFindOptions* options = m_session->GetGeometricFindOptions();
    options->SetGeometricFindAlgorithm(algorithm);
    options->SetUseAllVirtualGeoms(false);
    for (int r = 0; r < ZEM::GeometricFindRelationshipTypeMax; ++r)
      for (int g = 0; g < ZEM::GeometricFindGeometryTypeMax; ++g)
        options->SetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(r),
                              static_cast<ZEM::GeometricFindGeometryType>(g),
                              ZEM::GeometricFindLevelAll);
    RelationshipFinder& finder = m_session->GetRelationshipFinder();
    finder.Initialise(options);
    return finder;
  }

  std::vector<int32_t> m_bodies;
  Part* m_part = nullptr;
  OperationsManager m_operations;
  std::unique_ptr<GroupsManager> m_manager;
};

// Follows one face through empty, stored, overwritten and removed. Most steps are checked through
// a newly constructed BlendAttributeData as well, which proves the change reached the model and
// not just the object that made it.
TEST_F(BlendRadiusChangeGroupsTest, BlendAttributeStoresReadsAndRemovesTheBehaviour) {
  const int32_t body = Keep(fx::FilletedBlock(2));
  const int32_t blend = fx::FaceOfClass(body, 4002);
  ASSERT_NE(blend, 0);
  BlendAttributeData none(m_session, blend);
  EXPECT_EQ(none.GetAttribute(), 0);
  EXPECT_EQ(none.GetVersion(), 0);
  EXPECT_EQ(none.GetRadiusChangeBehaviourType(), ZEM::BlendRadiusChangeBehaviourTypeNone);
  // Clearing a face that has nothing stored succeeds and makes nothing.
  EXPECT_TRUE(none.SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourTypeNone));
  EXPECT_EQ(BlendAttributeData(m_session, blend).GetAttribute(), 0);

  // The object was built while nothing was stored, so this write has to create the attribute. The
  // version goes from 0 for nothing stored to 1.
  EXPECT_TRUE(none.SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourTypeUnders));
  BlendAttributeData read(m_session, blend);
  EXPECT_NE(read.GetAttribute(), 0);
  EXPECT_EQ(read.GetVersion(), 1);
  EXPECT_EQ(read.GetRadiusChangeBehaviourType(), ZEM::BlendRadiusChangeBehaviourTypeUnders);
  EXPECT_TRUE(read.SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourTypeBlend));
  EXPECT_EQ(BlendAttributeData(m_session, blend).GetRadiusChangeBehaviourType(),
            ZEM::BlendRadiusChangeBehaviourTypeBlend);

  // Storing None removes the attribute instead of recording a None value. The object in use must
  // drop its own handle too, hence the check on it before the one on a fresh object.
  EXPECT_TRUE(read.SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourTypeNone));
  EXPECT_EQ(read.GetAttribute(), 0);
  EXPECT_EQ(BlendAttributeData(m_session, blend).GetAttribute(), 0);

  // An edge carries no blend attribute; the object keeps what it had.
  BlendAttributeData edge(m_session, fx::Edges(body)[0]);
  EXPECT_FALSE(edge.SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourTypeBlend));
  EXPECT_EQ(edge.GetRadiusChangeBehaviourType(), ZEM::BlendRadiusChangeBehaviourTypeNone);
}

// The operation exists but lists no blends, so this covers an empty list rather than a missing
// operation. The build still reports success.
TEST_F(BlendRadiusChangeGroupsTest, NoBlendsUnderControlRecordNothing) {
  Keep(fx::FilletedBlock(2));
  GroupsManager& manager = Manager({});
  EXPECT_TRUE(manager.BuildBlendRadiusChangeData());
  EXPECT_TRUE(manager.Control().empty());
  EXPECT_TRUE(manager.TestGetBlendRadiusChangeRuleData().empty());
}

// Runs one blend through each source of a group type and checks both the recorded type and the
// shape of the rule data that follows from it.
TEST_F(BlendRadiusChangeGroupsTest, GroupTypesComeFromTheStoredAttributesOrTheHeuristic) {
  const int32_t body = Keep(fx::FilletedBlock(2));
  const std::vector<int32_t> blends = Cylinders(body);
  ASSERT_FALSE(blends.empty());
  const int32_t blend = blends.front();
  std::vector<int32_t> unders;
  ASSERT_TRUE(m_session->EntityGetBlendUndersWithMutuallyDependent(blend, unders));
  // The two unders fix the record count expected below for the unders behaviour.
  ASSERT_EQ(unders.size(), 2u);

  struct Case {
    ZEM::BlendRadiusChangeBehaviourType stored;
    bool automatic;
    ZEM::BlendRadiusChangeBehaviourType expected;
  };
  // Rows with a stored type run with the automatic type off, so there the attribute alone decides.
  // The last row stores nothing and leaves the choice to the heuristic.
  const Case cases[] = {
      {ZEM::BlendRadiusChangeBehaviourTypeNone, false, ZEM::BlendRadiusChangeBehaviourTypeNone},
      {ZEM::BlendRadiusChangeBehaviourTypeBlend, false, ZEM::BlendRadiusChangeBehaviourTypeBlend},
      {ZEM::BlendRadiusChangeBehaviourTypeUnders, false,
       ZEM::BlendRadiusChangeBehaviourTypeUnders},
      // A lone blend with no votes falls to the unders.
      {ZEM::BlendRadiusChangeBehaviourTypeNone, true, ZEM::BlendRadiusChangeBehaviourTypeUnders},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " " << c.automatic);
    m_operations.Clear();
    // Both the attribute and the session setting are rewritten on each pass, so no row depends on
    // the one before. For a None row this call clears what an earlier row stored.
    ASSERT_TRUE(BlendAttributeData(m_session, blend).SetRadiusChangeBehaviourType(c.stored));
    m_session->SetBlendRadiusChangeBehaviourAutomaticType(
        c.automatic ? ZEM::BlendRadiusChangeBehaviourAutomaticTypeAlgorithm1
                    : ZEM::BlendRadiusChangeBehaviourAutomaticTypeOff);
    GroupsManager& manager = Manager({blend});
    ASSERT_TRUE(manager.BuildBlendRadiusChangeData());
    ZEM::BlendRadiusChangeBehaviourType recorded = ZEM::BlendRadiusChangeBehaviourTypeNone;
    // Starts as true so that the EXPECT_FALSE below shows the call really wrote it.
    bool onChain = true;
    // A blend under control is reported as such even when its type is None; the type, not the
    // return value, tells whether rules follow.
    ASSERT_TRUE(manager.IsPartOfBlendRadiusChangeControl(blend, &recorded, &onChain));
    EXPECT_EQ(recorded, c.expected);
    EXPECT_FALSE(onChain);
    const auto& rules = manager.TestGetBlendRadiusChangeRuleData();
    // The key of the rule map depends on the behaviour. For Blend there is one record, keyed by
    // the blend itself. For Unders there is one per under, keyed by that under and listing its
    // blends: one blend with two unders gives two records, each holding that single blend.
    switch (c.expected) {
      case ZEM::BlendRadiusChangeBehaviourTypeBlend:
        ASSERT_EQ(rules.size(), 1u);
        EXPECT_EQ(rules.at(blend).blend, blend);
        break;
      case ZEM::BlendRadiusChangeBehaviourTypeUnders:
        ASSERT_EQ(rules.size(), 2u);
        for (int32_t under : unders) EXPECT_EQ(rules.at(under).blends, std::vector<int32_t>{blend});
        break;
      default:
        EXPECT_TRUE(rules.empty());
    }
  }
}

// Checks the grouping walk against the exclusive chain that the session reports on its own,
// starting from each cylinder in turn.
TEST_F(BlendRadiusChangeGroupsTest, GroupHoldsTheCylindersOfTheBlendsExclusiveChain) {
  // Rounded edges and corners: the corners are blends too, but never join a group.
  const int32_t body = Keep(kwmtest::RoundedBlock());
  const std::vector<int32_t> blends = Cylinders(body);
  ASSERT_GE(blends.size(), 2u);
  for (int32_t blend : blends) {
    SCOPED_TRACE(blend);
    m_operations.Clear();
    GroupsManager& manager = Manager({blend});
    std::set<int> group, expanded;
    bool chainLinked = false;
    ASSERT_TRUE(manager.TestComputeBehaviourGroupForBlend(blend, group, chainLinked, expanded));
    std::vector<int32_t> chain;
    m_session->EntityGetBlendExcChainWithMutuallyDependent(blend, chain);
    std::set<int> cylinders;
    bool other = false;
    for (int32_t face : chain) {
      // Drops chain faces that are not cylinders, such as the corners, since those must not be
      // expected in the group.
      if (std::count(blends.begin(), blends.end(), face) == 0) continue;
      cylinders.insert(face);
      // Becomes true once the chain holds a cylinder besides the starting one. A chain of the
      // blend and a corner leaves it false; a further cylinder past that corner makes it true, and
      // chainLinked has to agree.
      other = other || face != blend;
    }
    EXPECT_TRUE(expanded.count(blend) != 0);
    // A subset test, not equality: the group may hold more than this chain. std::includes needs
    // sorted ranges, which the sets provide.
    EXPECT_TRUE(std::includes(group.begin(), group.end(), cylinders.begin(), cylinders.end()));
    for (int face : group) EXPECT_NE(std::count(blends.begin(), blends.end(), face), 0) << face;
    EXPECT_EQ(chainLinked, other);
  }
  std::set<int> any{blends.front()};
  // A chain-linked group follows its unders whatever the radii say.
  GroupsManager& manager = Manager({});
  // The true argument is the chain-linked flag. With a single blend in the group, it is the flag
  // and not the group's size that settles the answer.
  EXPECT_EQ(manager.TestDetermineBlendRadiusChangeBehaviourUsingHeuristic(any, true),
            ZEM::BlendRadiusChangeBehaviourTypeUnders);
}

// Adds the conditions one at a time: the wrong algorithm, then the right one without an instance,
// then both in place. Candidates appear at the last step, and the earlier calls still return true,
// so success does not mean that something was found.
TEST_F(BlendRadiusChangeGroupsTest, GeometricCandidatesAreTheBlendsFoundAlikeThroughEachInstance) {
  // The four top edge blends share their shape; the hole is no blend.
  const int32_t body = Keep(fx::FilletedTopBlock(100, 60, 40, 5, 10));
  std::vector<int32_t> edgeBlends;
  // The hole is a cylinder as well, so Cylinders alone would give five faces; the blend query
  // leaves the four fillets.
  for (int32_t face : Cylinders(body))
    if (m_session->EntityIsBlendWithMutuallyDependent(face)) edgeBlends.push_back(face);
  ASSERT_EQ(edgeBlends.size(), 4u);
  const int32_t front = edgeBlends.front();
  std::set<int> exclude;
  std::vector<int> candidates;

  FindAll(ZEM::GeometricFindAlgorithmRelationBased);
  EXPECT_TRUE(Manager({}).TestAddGeometricallyFoundCandidatesForBehaviourGroup(front, candidates,
                                                                               exclude));
  EXPECT_TRUE(candidates.empty()) << "only the equivalence-class based find adds candidates";

  FindAll(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  EXPECT_TRUE(Manager({}).TestAddGeometricallyFoundCandidatesForBehaviourGroup(front, candidates,
                                                                               exclude));
  EXPECT_TRUE(candidates.empty()) << "a part without instances";

  ASSERT_NE(Instance::Create(m_session, m_part, nullptr), nullptr);
  // Read before the searches so the closing check can show that the collected time did not go
  // down. That check allows equality, as a search may be too quick to register.
  const double before = m_session->GetInfoCollector().GetC2GeometricFindTime();
  ASSERT_TRUE(Manager({}).TestAddGeometricallyFoundCandidatesForBehaviourGroup(front, candidates,
                                                                               exclude));
  // Through the instance the other three are found of the same shape.
  const std::set<int> others(edgeBlends.begin() + 1, edgeBlends.end());
  // Compared as sets because the order of the candidates is not part of what is promised.
  EXPECT_EQ(std::set<int>(candidates.begin(), candidates.end()), others);
  EXPECT_EQ(std::count(candidates.begin(), candidates.end(), front), 0);

  // Asked for faces and edges rather than blends: the same faces, the face itself never.
  candidates.clear();
  ASSERT_TRUE(Manager({}).TestAddGeometricallyFoundCandidatesForBehaviourGroup(
      front, false, false, true, candidates));
  EXPECT_EQ(std::set<int>(candidates.begin(), candidates.end()), others);
  candidates.clear();
  // Differs from the call above in the last flag alone. With all three off nothing is asked for,
  // so the list stays empty while the call succeeds.
  ASSERT_TRUE(Manager({}).TestAddGeometricallyFoundCandidatesForBehaviourGroup(
      front, false, false, false, candidates));
  EXPECT_TRUE(candidates.empty());
  // The group's own blends are not found again.
  candidates.clear();
  exclude = {edgeBlends[1]};
  ASSERT_TRUE(Manager({}).TestAddGeometricallyFoundCandidatesForBehaviourGroup(front, candidates,
                                                                               exclude));
  EXPECT_EQ(std::count(candidates.begin(), candidates.end(), edgeBlends[1]), 0);
  // Four blends less the starting one and the excluded one leave two. The size is taken from the
  // vector, so a face reported twice would fail here.
  EXPECT_EQ(candidates.size(), 2u);
  EXPECT_GE(m_session->GetInfoCollector().GetC2GeometricFindTime(), before);
}

// The heuristic is asked before a find, after it under two algorithms, and finally with a group
// that has absorbed the found faces. Blend is expected solely when a same-axis relationship
// reaches outside the group and the equivalence-class based find is selected.
TEST_F(BlendRadiusChangeGroupsTest, AGroupCoaxialWithAFoundFaceFollowsTheBlend) {
  // The fillet's arcs share its axis; the equivalence-class based find records that in its cache.
  const int32_t body = Keep(fx::FilletedBlock(2));
  const int32_t blend = fx::FaceOfClass(body, 4002);
  ASSERT_NE(blend, 0);
  m_session->SetBlendRadiusChangeBehaviourAutomaticType(
      ZEM::BlendRadiusChangeBehaviourAutomaticTypeAlgorithm1);
  std::set<int> group{blend};
  RelationshipFinder& finder = FindAll(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  EXPECT_EQ(Manager({}).TestDetermineBlendRadiusChangeBehaviourUsingHeuristic(group, false),
            ZEM::BlendRadiusChangeBehaviourTypeUnders)
      << "nothing found yet: the cache is only read";
  std::vector<FoundRelationship*> found;
  // This find supplies the relationships the heuristic reads, so it has to come before the cases
  // below. The assertion after it makes sure a same-axis one is among them; without it the Blend
  // case would have no grounds.
  ASSERT_TRUE(finder.CompleteSeedWithoutFrameworkCreation({blend, nullptr}, false, found));
  ASSERT_TRUE(std::any_of(found.begin(), found.end(), [](const FoundRelationship* r) {
    return r->GetType() == ZEM::GeometricFindRelationshipTypeSameAxis;
  }));

  struct Case {
    ZEM::GeometricFindAlgorithm algorithm;
    ZEM::BlendRadiusChangeBehaviourType expected;
  };
  const Case cases[] = {
      {ZEM::GeometricFindAlgorithmEquivalenceClassBased, ZEM::BlendRadiusChangeBehaviourTypeBlend},
      {ZEM::GeometricFindAlgorithmRelationBased, ZEM::BlendRadiusChangeBehaviourTypeUnders},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.algorithm);
    // Sets the algorithm directly instead of through FindAll, which would initialise the finder
    // again between the find and the build.
    m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(c.algorithm);
    m_operations.Clear();
    GroupsManager& manager = Manager({blend});
    ASSERT_TRUE(manager.BuildBlendRadiusChangeData());
    ZEM::BlendRadiusChangeBehaviourType recorded = ZEM::BlendRadiusChangeBehaviourTypeNone;
    ASSERT_TRUE(manager.IsPartOfBlendRadiusChangeControl(blend, &recorded, nullptr));
    EXPECT_EQ(recorded, c.expected);
    const auto& rules = manager.TestGetBlendRadiusChangeRuleData();
    // The count comes first because at() throws on a missing key. Under the unders behaviour the
    // records are keyed by the unders, so the blend is expected to be absent and both sides are
    // false.
    EXPECT_EQ(rules.count(blend) != 0 && rules.at(blend).blend == blend,
              c.expected == ZEM::BlendRadiusChangeBehaviourTypeBlend);
  }
  // A relationship whose other members are all in the group says nothing.
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  for (const FoundRelationship* r : found) {
    if (r->GetType() != ZEM::GeometricFindRelationshipTypeSameAxis) continue;
    std::vector<RefDefPair> members;
    r->GetMembers(members);
    // Takes the entity of each pair and drops the second half, since the group is a set of plain
    // face and edge numbers. Once these are in, no same-axis partner is left outside and the
    // answer falls back to the unders.
    for (const RefDefPair& member : members) group.insert(member.first);
  }
  EXPECT_EQ(Manager({}).TestDetermineBlendRadiusChangeBehaviourUsingHeuristic(group, false),
            ZEM::BlendRadiusChangeBehaviourTypeUnders);
}

}  // namespace
}  // namespace modeltest
