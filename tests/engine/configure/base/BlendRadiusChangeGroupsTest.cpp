// Behaviour groups of the blends under radius change control, over real filleted blocks: the
// blend attribute that stores a chosen behaviour, the grouping walk, and the records per group.
#include <algorithm>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "../../solver/operations/OperationsTestSupport.h"
#include "ToolkitFixtures.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/identify/BlendAttributeData.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class ControlOperation : public ProbeOperation {
 public:
  explicit ControlOperation(Interaction* session)
      : ProbeOperation(session, ZEM::OperationTypeDragLinear) {}
  void GetBlendsForRadiusChangeBehaviourControl(std::vector<int32_t>& out) override {
    out.insert(out.end(), blends.begin(), blends.end());
  }
  std::vector<int32_t> blends;
};

class GroupsManager : public ConfigureManager {
 public:
  GroupsManager(Interaction* session, OperationsManager* operations)
      : ConfigureManager(session, nullptr, operations, nullptr) {}
  std::map<int32_t, BlendRadiusChangeControl>& Control() { return m_blendRadiusChangeControl; }
};

class BlendRadiusChangeGroupsTest : public ReferenceSessionTest {
 protected:
  void TearDown() override {
    m_manager.reset();
    m_operations.Clear();
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    ReferenceSessionTest::TearDown();
  }
  int32_t Keep(int32_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    Part::Create(m_session, {ZEMBody(body)});
    return body;
  }
  std::vector<int32_t> Cylinders(int32_t body) {
    std::vector<int32_t> out;
    for (int32_t face : fx::Faces(body))
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr) == 4002)
        out.push_back(face);
    return out;
  }
  GroupsManager& Manager(const std::vector<int32_t>& blends) {
    auto* operation = new ControlOperation(m_session);
    operation->blends = blends;
    m_operations.Add(operation, 0);
    m_manager = std::make_unique<GroupsManager>(m_session, &m_operations);
    return *m_manager;
  }

  std::vector<int32_t> m_bodies;
  OperationsManager m_operations;
  std::unique_ptr<GroupsManager> m_manager;
};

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

  EXPECT_TRUE(none.SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourTypeUnders));
  BlendAttributeData read(m_session, blend);
  EXPECT_NE(read.GetAttribute(), 0);
  EXPECT_EQ(read.GetVersion(), 1);
  EXPECT_EQ(read.GetRadiusChangeBehaviourType(), ZEM::BlendRadiusChangeBehaviourTypeUnders);
  EXPECT_TRUE(read.SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourTypeBlend));
  EXPECT_EQ(BlendAttributeData(m_session, blend).GetRadiusChangeBehaviourType(),
            ZEM::BlendRadiusChangeBehaviourTypeBlend);

  EXPECT_TRUE(read.SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourTypeNone));
  EXPECT_EQ(read.GetAttribute(), 0);
  EXPECT_EQ(BlendAttributeData(m_session, blend).GetAttribute(), 0);

  // An edge carries no blend attribute; the object keeps what it had.
  BlendAttributeData edge(m_session, fx::Edges(body)[0]);
  EXPECT_FALSE(edge.SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourTypeBlend));
  EXPECT_EQ(edge.GetRadiusChangeBehaviourType(), ZEM::BlendRadiusChangeBehaviourTypeNone);
}

TEST_F(BlendRadiusChangeGroupsTest, NoBlendsUnderControlRecordNothing) {
  Keep(fx::FilletedBlock(2));
  GroupsManager& manager = Manager({});
  EXPECT_TRUE(manager.BuildBlendRadiusChangeData());
  EXPECT_TRUE(manager.Control().empty());
  EXPECT_TRUE(manager.TestGetBlendRadiusChangeRuleData().empty());
}

TEST_F(BlendRadiusChangeGroupsTest, GroupTypesComeFromTheStoredAttributesOrTheHeuristic) {
  const int32_t body = Keep(fx::FilletedBlock(2));
  const std::vector<int32_t> blends = Cylinders(body);
  ASSERT_FALSE(blends.empty());
  const int32_t blend = blends.front();
  std::vector<int32_t> unders;
  ASSERT_TRUE(m_session->EntityGetBlendUndersWithMutuallyDependent(blend, unders));
  ASSERT_EQ(unders.size(), 2u);

  struct Case {
    ZEM::BlendRadiusChangeBehaviourType stored;
    bool automatic;
    ZEM::BlendRadiusChangeBehaviourType expected;
  };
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
    ASSERT_TRUE(BlendAttributeData(m_session, blend).SetRadiusChangeBehaviourType(c.stored));
    m_session->SetBlendRadiusChangeBehaviourAutomaticType(
        c.automatic ? ZEM::BlendRadiusChangeBehaviourAutomaticTypeAlgorithm1
                    : ZEM::BlendRadiusChangeBehaviourAutomaticTypeOff);
    GroupsManager& manager = Manager({blend});
    ASSERT_TRUE(manager.BuildBlendRadiusChangeData());
    ZEM::BlendRadiusChangeBehaviourType recorded = ZEM::BlendRadiusChangeBehaviourTypeNone;
    bool onChain = true;
    ASSERT_TRUE(manager.IsPartOfBlendRadiusChangeControl(blend, &recorded, &onChain));
    EXPECT_EQ(recorded, c.expected);
    EXPECT_FALSE(onChain);
    const auto& rules = manager.TestGetBlendRadiusChangeRuleData();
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
      if (std::count(blends.begin(), blends.end(), face) == 0) continue;
      cylinders.insert(face);
      other = other || face != blend;
    }
    EXPECT_TRUE(expanded.count(blend) != 0);
    EXPECT_TRUE(std::includes(group.begin(), group.end(), cylinders.begin(), cylinders.end()));
    for (int face : group) EXPECT_NE(std::count(blends.begin(), blends.end(), face), 0) << face;
    EXPECT_EQ(chainLinked, other);
  }
  std::set<int> any{blends.front()};
  // A chain-linked group follows its unders whatever the radii say.
  GroupsManager& manager = Manager({});
  EXPECT_EQ(manager.TestDetermineBlendRadiusChangeBehaviourUsingHeuristic(any, true),
            ZEM::BlendRadiusChangeBehaviourTypeUnders);
}

}  // namespace
}  // namespace modeltest
