// What each kind of behaviour-graph object reaches from a node and at what increment, and the
// completeness and depth rules all objects share, over the faces and vertices of a real body.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "BehaviourGraphTestSupport.h"
#include "configure/base/ConfigureRule.h"
#include "configure/behaviour/BehaviourGraphBlend.h"
#include "configure/behaviour/BehaviourGraphOffsetCluster.h"
#include "configure/behaviour/BehaviourGraphRelation.h"
#include "configure/behaviour/BehaviourGraphRelationMostNormal.h"
#include "configure/behaviour/BehaviourGraphRule.h"
#include "configure/behaviour/BehaviourGraphSectionCluster.h"
#include "configure/behaviour/BehaviourGraphTestObject.h"
#include "configure/behaviour/BehaviourGraphTopological.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"

namespace behaviourtest {
namespace {

using Pairs = std::vector<BehaviourGraphObject::ConnectionPair>;

// Gives each test six face nodes held by the graph. The tests build objects over some of them and
// keep the others as outsiders, for expansions that start from a node the object does not own.
class BehaviourGraphObjects : public BehaviourGraphTest {
 protected:
  void SetUp() override {
    BehaviourGraphTest::SetUp();
    n = FaceNodes(6);
  }
  // Expands into an empty list and checks that the returned count agrees with the pairs delivered,
  // so callers need to compare the list alone.
  Pairs Expand(BehaviourGraphObject* object, BehaviourNode* from) {
    Pairs out;
    const int count = object->GetConnectedNodes(from, out);
    EXPECT_EQ(count, static_cast<int>(out.size()));
    return out;
  }
  // A failed creation is recorded as a test failure but does not stop the test, so the caller must
  // still handle a null relation.
  Relation* MakeRelation(ZEM::RelationType type, const std::vector<int32_t>& faces) {
    std::vector<Reference*> references;
    for (int32_t face : faces) references.push_back(Ref(face));
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Relation* relation = Relation::Create(m_session, type, references, &result);
    EXPECT_NE(relation, nullptr) << "result " << static_cast<int>(result);
    return relation;
  }

  static ConfigureRule DoNotMove(int32_t face) {
    return ConfigureRule(RefDefPair(face, nullptr), ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), 0,
                         RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  }

  std::vector<BehaviourNode*> n;
};

// Each row: the object built over the nodes, the node expanded from, the pairs expected as
// (node index, increment), and the connected-node count.
struct KindRow {
  // The object is made through a function so that it comes into being when its row runs. Objects
  // of earlier rows are still there by then and share the same nodes.
  std::string name;
  std::function<BehaviourGraphObject*()> make;
  int from;
  std::vector<std::pair<int, int>> expected;
  uint64_t count;
};

TEST_F(BehaviourGraphObjects, EachKindLinksItsRolesAtItsIncrements) {
  // Objects outside the graph's creating operations are owned here.
  std::vector<std::unique_ptr<BehaviourGraphObject>> owned;
  // Takes ownership and hands the raw pointer back, so a row can build and return the object in
  // one expression. The owning list is local to the test, so these objects are gone before the
  // fixture is torn down.
  auto own = [&owned](BehaviourGraphObject* object) {
    owned.emplace_back(object);
    return object;
  };
  auto topological = [this] {
    // The last list names the attached neighbours, a subset of the neighbours before it. Here n[2]
    // is attached and is reached at increment 0, while n[1] and n[3] are reached at 1.
    return m_graph->CreateBehaviourGraphTopological(n[0], {n[1], n[2], n[3]}, {n[2]});
  };
  auto blend = [this, own] { return own(new BehaviourGraphBlend(m_graph, n[0], {n[1], n[2]})); };
  auto section = [this] { return m_graph->CreateBehaviourGraphSectionCluster(n[0], {n[1], n[2]}, n[3]); };
  auto linked = [this] {
    // The object is given three nodes but a distance between two of them. The link works both ways
    // at increment 2, and n[2] has none, which is why the connected-node count is 2 and not 3.
    auto* object = BehaviourGraphTester::TestCreateTestGraphObject(m_graph, {n[0], n[1], n[2]});
    object->AddSymmetricNodeNodeDistance(n[0], n[1], 2);
    return object;
  };
  // The count does not depend on the starting node. The first relation reaches two nodes from n[1]
  // but counts 3, because the start is a member too; the second starts from n[4], which is not a
  // member, so its two pairs are also its count of 2.
  const std::vector<KindRow> rows = {
      {"relation of bare nodes",
       [this] { return m_graph->CreateBehaviourGraphRelation({n[0], n[1], n[2]}, nullptr); }, 1,
       {{0, 1}, {2, 1}}, 3},
      {"relation from a node not its own",
       [this] { return BehaviourGraphTester::TestCreateBehaviourGraphRelation(m_graph, n[0], n[1]); },
       4, {{0, 1}, {1, 1}}, 2},
      {"most-normal relation",
       [this, own] { return own(new BehaviourGraphRelationMostNormal(m_graph, {n[3], n[1]}, nullptr)); },
       3, {{1, 1}}, 2},
      {"rule whose position is not in a rule array",
       [this] { return BehaviourGraphTester::TestCreateBehaviourGraphRule(m_graph, n[0], n[1], DoNotMove(m_faces[0])); },
       0, {}, 2},
      {"topological from the entity", topological, 0, {{1, 1}, {2, 0}, {3, 1}}, 4},
      {"topological from an attached neighbour", topological, 2, {{0, 0}}, 4},
      {"topological from another neighbour", topological, 1, {{0, 1}}, 4},
      {"topological from outside", topological, 5, {}, 4},
      {"blend from the blend", blend, 0, {{1, 1}, {2, 1}}, 3},
      {"blend from a face", blend, 2, {{0, 1}}, 3},
      {"blend from outside", blend, 3, {}, 3},
      {"offset cluster",
       [this, own] { return own(new BehaviourGraphOffsetCluster(m_graph, {n[0], n[1], n[2]}, 7)); }, 1,
       {{0, 0}, {2, 0}}, 3},
      {"section cluster from the entity: the plane last", section, 0, {{1, 1}, {2, 1}, {3, 1}}, 4},
      {"section cluster from the plane", section, 3, {{0, 1}}, 4},
      {"section cluster from a source", section, 2, {{0, 1}}, 4},
      {"section cluster from outside", section, 4, {}, 4},
      {"test object from a linked node", linked, 1, {{0, 2}}, 2},
      {"test object from a node never linked", linked, 2, {}, 2},
  };
  for (const KindRow& row : rows) {
    SCOPED_TRACE(row.name);
    BehaviourGraphObject* object = row.make();
    Pairs expected;
    for (const auto& [index, increment] : row.expected) expected.emplace_back(n[index], increment);
    // The vectors are compared element by element, so the order of the pairs is part of what is
    // checked, as for the section cluster that must give its plane after its sources.
    EXPECT_EQ(Expand(object, n[row.from]), expected);
    EXPECT_EQ(object->CountAllConnectedNodes(), row.count);
    // The search finds the object from every node it reaches.
    for (const auto& pair : expected) {
      std::vector<BehaviourGraphObject*> owners;
      pair.first->GetOwningObjects(owners);
      // The object is searched for among the owners, not compared with the whole list, since
      // objects of earlier rows own the same nodes.
      EXPECT_NE(std::find(owners.begin(), owners.end(), object), owners.end());
    }
  }
}

TEST_F(BehaviourGraphObjects, CompletenessCountsDistinctProcessedNodesSinceTheReset) {
  // Built directly and not through a creating operation of the graph, so the test has to own it.
  auto* object = new BehaviourGraphBlend(m_graph, n[0], {n[1], n[2]});
  std::unique_ptr<BehaviourGraphObject> owner(object);
  // Before any reset: 0 of 0 counted.
  EXPECT_TRUE(object->IsObjectBFSComplete());
  EXPECT_EQ(object->GetMinDepthFromSeed(), -1);
  object->BFSReset();
  // After the reset the object expects its three nodes: the blend and two faces. Recording n[0],
  // n[0] and n[1] gives two distinct nodes of three, and n[2] completes it.
  EXPECT_FALSE(object->IsObjectBFSComplete());
  object->RecordNodeAsProcessed(n[0]);
  object->RecordNodeAsProcessed(n[0]);
  object->RecordNodeAsProcessed(n[1]);
  EXPECT_FALSE(object->IsObjectBFSComplete()) << "a node recorded twice counts once";
  object->RecordNodeAsProcessed(n[2]);
  EXPECT_TRUE(object->IsObjectBFSComplete());

  // A fully-connected object is complete after one expansion from any node, until the reset.
  BehaviourGraphRelation* relation =
      m_graph->CreateBehaviourGraphRelation({n[0], n[1], n[2], n[3], n[4]}, nullptr);
  relation->BFSReset();
  EXPECT_FALSE(relation->IsObjectBFSComplete());
  // The start is not a member, so none of the five nodes is left out; from a member it would be
  // four.
  EXPECT_EQ(Expand(relation, n[5]).size(), 5u) << "all its nodes from a node not its own";
  // No node was recorded by hand here: the expansion alone marks the relation complete.
  EXPECT_TRUE(relation->IsObjectBFSComplete());
  relation->BFSReset();
  EXPECT_FALSE(relation->IsObjectBFSComplete());
}

TEST_F(BehaviourGraphObjects, DepthIsTheLeastProcessedDepthCachedUntilTheReset) {
  auto* object = BehaviourGraphTester::TestCreateTestGraphObject(m_graph, {n[0], n[1], n[2]});
  BehaviourGraphTester::TestBFSResetAllObjects(m_graph);
  EXPECT_EQ(object->GetMinDepthFromSeed(), -1);
  n[0]->SetMinDepthFromSeed(4);
  // A depth of -1 means that the node has not been reached, so it must not win as the smallest
  // number.
  n[1]->SetMinDepthFromSeed(-1);
  n[2]->SetMinDepthFromSeed(2);
  object->RecordNodeAsProcessed(n[1]);
  EXPECT_EQ(object->GetMinDepthFromSeed(), -1) << "no depth found: nothing cached";
  n[1]->SetMinDepthFromSeed(5);
  // The answer is 5 although n[2] has depth 2, because n[2] has not been recorded as processed on
  // this object.
  EXPECT_EQ(object->GetMinDepthFromSeed(), 5);
  BehaviourGraphTester::TestBFSResetAllObjects(m_graph);
  // The depths are 4, -1 and 2 with all three nodes recorded. The -1 is passed over and the least
  // of the others, 2, is the answer.
  for (int i : {0, 1, 2}) n[i]->SetMinDepthFromSeed(std::vector<int>{4, -1, 2}[i]);
  for (int i : {0, 1, 2}) object->RecordNodeAsProcessed(n[i]);
  EXPECT_EQ(object->GetMinDepthFromSeed(), 2);
  n[2]->SetMinDepthFromSeed(9);
  // Depth 0 would be the new minimum if the object looked again, so this shows that the cached
  // value is not recomputed when a lower depth appears.
  n[0]->SetMinDepthFromSeed(0);
  EXPECT_EQ(object->GetMinDepthFromSeed(), 2) << "cached";
  object->BFSReset();
  object->RecordNodeAsProcessed(n[0]);
  // With the cache dropped, the one recorded node decides. Depth 0 is a real depth, that of a
  // seed, and must not be taken for the unset value -1.
  EXPECT_EQ(object->GetMinDepthFromSeed(), 0);
}

// Tests the two layers of a rule's expansion apart: the form that takes a status directly, and the
// rule's own expansion, which also depends on the number of nodes and on the manager holding the
// rule.
TEST_F(BehaviourGraphObjects, RuleLinksOnlyWhileImposedAndNeedsTwoNodes) {
  const ConfigureRule rule = DoNotMove(m_faces[0]);
  auto* three = new BehaviourGraphRule(m_graph, {n[0], n[1], n[2]}, rule);
  auto* one = new BehaviourGraphRule(m_graph, {n[0]}, rule);
  std::unique_ptr<BehaviourGraphObject> owners[] = {std::unique_ptr<BehaviourGraphObject>(three),
                                                    std::unique_ptr<BehaviourGraphObject>(one)};
  // The rule was never placed in a rule array of the manager, so it has no position there and its
  // id is -1.
  EXPECT_EQ(three->TestGetConfigureRuleId(), -1);
  Pairs out;
  const struct {
    DimSysRuleStatus status;
    Pairs expected;
  } statuses[] = {
      {DimSysRuleStatusImposed, {{n[0], 1}, {n[2], 1}}},
      {DimSysRuleStatusUnknown, {}},
      {DimSysRuleStatusNotImposedOverDefining, {}},
      {DimSysRuleStatusNotImposedRedundant, {}},
      {static_cast<DimSysRuleStatus>(17), {}},
  };
  for (const auto& row : statuses) {
    SCOPED_TRACE(static_cast<int>(row.status));
    // The list starts with an unrelated pair, so the equality below holds only if the call clears
    // what was there before it adds its own pairs.
    out = {{n[5], 9}};
    EXPECT_EQ(BehaviourGraphTester::TestRuleGetConnectedNodes(three, row.status, n[1], out),
              static_cast<int>(row.expected.size()));
    EXPECT_EQ(out, row.expected);
  }
  // The status form has no two-node condition; the rule's own expansion has.
  BehaviourGraphTester::TestRuleGetConnectedNodes(one, DimSysRuleStatusImposed, n[3], out);
  EXPECT_EQ(out, (Pairs{{n[0], 1}}));
  EXPECT_TRUE(Expand(one, n[0]).empty());
  EXPECT_TRUE(Expand(three, n[0]).empty()) << "a rule the manager does not hold links nothing";
}

// Rigid and offset relations carry their faces along at the same depth, while a parallel relation
// counts as one step.
TEST_F(BehaviourGraphObjects, RelationIncrementFollowsItsKind) {
  // Two faces of the block, one relation of each kind over them.
  const struct {
    ZEM::RelationType type;
    int increment;
  } rows[] = {
      {ZEM::RelationTypeParallel, 1},
      {ZEM::RelationTypeRigid, 0},
      {ZEM::RelationTypeOffset, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    Relation* relation = MakeRelation(row.type, {m_faces[0], m_faces[1]});
    // The failure is already recorded by MakeRelation, and going on lets the remaining kinds be
    // tested.
    if (relation == nullptr) continue;
    BehaviourGraphRelation* object = m_graph->CreateBehaviourGraphRelation({n[0], n[1]}, relation);
    EXPECT_FALSE(object->IsInEquation()) << "no manager: in no equation";
    EXPECT_EQ(object->TestGetRelationType(), row.type);
    EXPECT_EQ(Expand(object, n[0]), (Pairs{{n[1], row.increment}}));
    // The relation's tag is the key. Each row creates its own relation over the same two faces, so
    // the lookup must give this row's object and not an earlier one.
    EXPECT_EQ(m_graph->FindObject(relation->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypeRelation),
              object);
  }
}

TEST_F(BehaviourGraphObjects, VertexTopologicalObjectIsAsDeepAsTheVertexAlone) {
  ASSERT_FALSE(m_vertices.empty());
  BehaviourNode* vertex = m_graph->FindOrCreateBehaviourNode(RefDefPair(m_vertices[0], nullptr));
  BehaviourGraphTopological* object =
      m_graph->CreateBehaviourGraphTopological(vertex, {n[0], n[1]}, {});
  EXPECT_EQ(object->TestGetTopolNode(), vertex);
  BehaviourGraphTester::TestBFSResetAllObjects(m_graph);
  n[0]->SetMinDepthFromSeed(1);
  object->RecordNodeAsProcessed(n[0]);
  // The neighbour n[0] is recorded with depth 1, yet the object still reports no depth until the
  // vertex itself has been processed.
  EXPECT_EQ(object->GetMinDepthFromSeed(), -1) << "the neighbours do not count";
  vertex->SetMinDepthFromSeed(3);
  object->RecordNodeAsProcessed(vertex);
  // The answer is the vertex's 3 and not the smaller 1 of the neighbour.
  EXPECT_EQ(object->GetMinDepthFromSeed(), 3);
  vertex->SetMinDepthFromSeed(0);
  EXPECT_EQ(object->GetMinDepthFromSeed(), 3) << "kept until the next reset";

  // A face's topological object takes the least depth of all its processed nodes.
  BehaviourGraphTopological* face = m_graph->CreateBehaviourGraphTopological(n[2], {n[0], n[1]}, {});
  face->BFSReset();
  face->RecordNodeAsProcessed(n[0]);
  // The depth 1 given to n[0] above is still set on the node, since resetting this object clears
  // its own record and not the depth of a node. For a face, a neighbour is enough to give the
  // object a depth.
  EXPECT_EQ(face->GetMinDepthFromSeed(), 1);
}

}  // namespace
}  // namespace behaviourtest
