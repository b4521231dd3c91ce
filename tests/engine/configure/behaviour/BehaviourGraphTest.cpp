// The graph's nodes and registry, and the search of depths from the seeds on small graphs of
// hand-linked test objects over the faces of a real body.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include <map>
#include <string>
#include <tuple>

#include "BehaviourGraphTestSupport.h"
#include "configure/behaviour/BFSQueue.h"
#include "configure/behaviour/BehaviourGraphInstance.h"
#include "configure/behaviour/BehaviourGraphTestObject.h"
#include "configure/behaviour/BehaviourGraphTopological.h"
#include "model/objects/Instance.h"
#include "session/InteractionTestData.h"

namespace behaviourtest {
namespace {

using Status = BehaviourGraphObject::BFSStatus;

TEST_F(BehaviourGraphTest, InstancedPairGetsItsDefinitionNodeAndAnInstanceObjectOnce) {
  Instance* instance = Instance::Create(m_session, ZEMBody(m_body), nullptr);
  ASSERT_NE(instance, nullptr);
  const RefDefPair seen(m_faces[0], instance);
  BehaviourNode* node = m_graph->FindOrCreateBehaviourNode(seen);
  BehaviourNode* definition = m_graph->FindBehaviourNode(RefDefPair(m_faces[0], nullptr));
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(node->GetNodeId(), 0);
  EXPECT_EQ(definition->GetNodeId(), 1);

  std::vector<BehaviourGraphObject*> all;
  m_graph->GetAllObjects(all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], node);
  EXPECT_EQ(all[1], definition);
  auto* link = dynamic_cast<BehaviourGraphInstance*>(all[2]);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetDefinitionNode(), definition);
  EXPECT_EQ(link->GetInstancedNode(), node);

  // Found again: nothing new.
  EXPECT_EQ(m_graph->FindOrCreateBehaviourNode(seen), node);
  all.clear();
  m_graph->GetAllObjects(all);
  EXPECT_EQ(all.size(), 3u);

  // Nodes in ref-def pair order: the definition (null instance) first.
  std::vector<BehaviourNode*> nodes;
  m_graph->GetAllNodes(nodes);
  EXPECT_EQ(nodes, (std::vector<BehaviourNode*>{definition, node}));
  std::vector<BehaviourGraphObject*> instances;
  m_graph->GetAllObjectsOfType(instances, BehaviourGraphObject::BehaviourGraphObjectTypeInstance);
  EXPECT_EQ(instances, (std::vector<BehaviourGraphObject*>{link}));

  // Without a session the transform counts as fixed: the two move together.
  std::vector<BehaviourGraphObject::ConnectionPair> out;
  EXPECT_EQ(link->GetConnectedNodes(definition, out), 1);
  EXPECT_EQ(out, (std::vector<BehaviourGraphObject::ConnectionPair>{{node, 0}}));
  // From a node of neither side: the definition node.
  BehaviourNode* other = m_graph->FindOrCreateBehaviourNode(RefDefPair(m_faces[1], nullptr));
  link->GetConnectedNodes(other, out);
  EXPECT_EQ(out, (std::vector<BehaviourGraphObject::ConnectionPair>{{definition, 0}}));

  // Depths: the instance tag stands beside the entity.
  std::vector<IntTriple_s> depths;
  ASSERT_TRUE(m_graph->GetEntitiesDepth(depths));
  ASSERT_EQ(depths.size(), 3u);
  EXPECT_EQ(depths[0].first, m_faces[0]);
  EXPECT_EQ(depths[0].second, 0);
  EXPECT_EQ(depths[1].first, m_faces[0]);
  EXPECT_EQ(depths[1].second, instance->GetTag());
  EXPECT_EQ(depths[1].third, -2) << "no search has reset the node";
}

TEST_F(BehaviourGraphTest, RegistryAnswersOnlyTheTypeFiledAndKeepsTheFirstObject) {
  std::vector<BehaviourNode*> nodes = FaceNodes(3);
  auto* topological = BehaviourGraphTester::TestCreateBehaviourGraphTopological(
      m_graph, nodes[0], {nodes[1], nodes[2]});
  const int key = m_faces[0];
  EXPECT_EQ(m_graph->FindObject(key, BehaviourGraphObject::BehaviourGraphObjectTypeTopological),
            topological);
  EXPECT_EQ(m_graph->FindObject(key, BehaviourGraphObject::BehaviourGraphObjectTypeBlend), nullptr);
  EXPECT_EQ(m_graph->FindObject(m_faces[1], BehaviourGraphObject::BehaviourGraphObjectTypeTopological),
            nullptr);
  EXPECT_EQ(m_graph->FindSlotdogObject(key), nullptr);

  // A second object of the key stays in the graph but is not filed; one neighbour: not filed.
  auto* second = BehaviourGraphTester::TestCreateBehaviourGraphTopological(
      m_graph, nodes[0], {nodes[1], nodes[2]});
  auto* lone = BehaviourGraphTester::TestCreateBehaviourGraphTopological(m_graph, nodes[1], {nodes[2]});
  EXPECT_EQ(m_graph->FindObject(key, BehaviourGraphObject::BehaviourGraphObjectTypeTopological),
            topological);
  EXPECT_EQ(m_graph->FindObject(m_faces[1], BehaviourGraphObject::BehaviourGraphObjectTypeTopological),
            nullptr);
  std::vector<BehaviourGraphObject*> found;
  m_graph->GetAllObjectsOfType(found, BehaviourGraphObject::BehaviourGraphObjectTypeTopological);
  EXPECT_EQ(found, (std::vector<BehaviourGraphObject*>{topological, second, lone}));

  // Without a manager: no rule array, no solver answers.
  ConfigureRule* rule = nullptr;
  EXPECT_FALSE(m_graph->FindRuleInArrayFromCreationOrderID(0, rule));
  EXPECT_FALSE(m_graph->FindRuleInArrayFromCreationOrderID(-1, rule));
  EXPECT_EQ(m_graph->GetRuleImposedStatus(0), DimSysRuleStatusUnknown);
  bool able = true;
  EXPECT_FALSE(m_graph->IsAbleToMove(RefDefPair(m_faces[0], nullptr), able));
  EXPECT_FALSE(m_graph->IsRigidGroupAbleToMove(RefDefPair(m_faces[0], nullptr), able));
  EXPECT_TRUE(able) << "the flag keeps the caller's value without an answer";
  EXPECT_FALSE(m_graph->IsRelationInEquation(nullptr));
}

TEST_F(BehaviourGraphTest, NodeDepthIsMinusTwoUntilTheFirstReset) {
  BehaviourNode* node = FaceNodes(1)[0];
  EXPECT_EQ(node->GetMinDepthFromSeed(), -2);
  EXPECT_EQ(node->DebugGetBFSExpansionOrder(), -1);
  BehaviourGraphTester::TestBFSResetAllObjects(m_graph);
  EXPECT_EQ(node->GetMinDepthFromSeed(), -1);
  EXPECT_EQ(node->GetBFSStatus(), BehaviourGraphObject::BFSStatusUnvisited);
  // Outside the graph's containers.
  BehaviourNode* loose = BehaviourGraphTester::TestCreateBehaviourNode(m_graph);
  EXPECT_EQ(loose->GetOwningRefDefPair(), RefDefPair(0, nullptr));
  EXPECT_EQ(loose->GetNodeId(), 1);
  EXPECT_EQ(m_graph->FindBehaviourNode(RefDefPair(0, nullptr)), nullptr);
  delete loose;
}

TEST_F(BehaviourGraphTest, QueueKeysByDepthThenIdAndRequeuesOnlyWhenShallower) {
  std::vector<BehaviourNode*> nodes = FaceNodes(3);
  BehaviourGraphTester::TestBFSResetAllObjects(m_graph);
  BFSQueue queue;
  EXPECT_TRUE(BehaviourGraphTester::TestBFSEnqueue(m_graph, queue, nodes[2], 3));
  EXPECT_TRUE(BehaviourGraphTester::TestBFSEnqueue(m_graph, queue, nodes[1], 2));
  EXPECT_FALSE(BehaviourGraphTester::TestBFSEnqueue(m_graph, queue, nodes[2], 3)) << "equal depth";
  EXPECT_FALSE(BehaviourGraphTester::TestBFSEnqueue(m_graph, queue, nodes[2], 4)) << "deeper";
  EXPECT_EQ(nodes[2]->GetMinDepthFromSeed(), 3);
  EXPECT_TRUE(BehaviourGraphTester::TestBFSEnqueue(m_graph, queue, nodes[2], 2)) << "shallower";
  EXPECT_EQ(queue.Size(), 2);
  // Equal depths: the smaller id first.
  EXPECT_EQ(BehaviourGraphTester::TestBFSQueueFront(m_graph, queue), nodes[1]);
  EXPECT_EQ(BehaviourGraphTester::TestBFSDequeue(m_graph, queue), nodes[1]);
  EXPECT_EQ(BehaviourGraphTester::TestBFSDequeue(m_graph, queue), nodes[2]);
  EXPECT_TRUE(queue.Empty());

  // Seeds go in at depth 0, found; a seed already queued at 0 or less stays.
  nodes[0]->SetMinDepthFromSeed(-1);
  BehaviourGraphTester::TestBFSEnqueue(m_graph, queue, nodes[0]);
  BehaviourNodeSet seeds{nodes[0], nodes[1]};
  BehaviourGraphTester::TestBFSEnqueueAndMarkSeeds(m_graph, queue, seeds);
  EXPECT_EQ(queue.Size(), 2);
  EXPECT_EQ(nodes[0]->GetMinDepthFromSeed(), -1);
  EXPECT_EQ(nodes[1]->GetMinDepthFromSeed(), 0);
  EXPECT_EQ(nodes[0]->GetBFSStatus(), BehaviourGraphObject::BFSStatusFound);
  EXPECT_EQ(nodes[1]->GetBFSStatus(), BehaviourGraphObject::BFSStatusFound);
}

// One search over nodes 0 .. n-1 (faces in order): links (a, b, increment), each its own test
// object in the order given; the seeds; the nodes the solver would hold (test nodes that may not
// move); the depths and the result expected.
struct SearchRow {
  std::string name;
  size_t nodes;
  std::vector<std::tuple<int, int, int>> links;
  std::vector<int> seeds;
  std::vector<int> held;
  std::vector<int> depths;
  int result;
};

TEST_F(BehaviourGraphTest, SearchGivesTheLeastSumOfIncrementsFromTheSeeds) {
  const std::vector<SearchRow> rows = {
      {"no seeds", 3, {{0, 1, 1}, {1, 2, 1}}, {}, {}, {-1, -1, -1}, -1},
      {"a lone seed", 2, {}, {0}, {}, {0, -1}, 0},
      {"a chain", 4, {{0, 1, 1}, {1, 2, 2}, {2, 3, 0}}, {0}, {}, {0, 1, 3, 3}, 3},
      {"found at 3 first, re-queued at 1", 3, {{0, 2, 3}, {0, 1, 0}, {1, 2, 1}}, {0}, {}, {0, 0, 1}, 1},
      {"two seeds", 5, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {4, 3, 0}}, {0, 4}, {}, {0, 1, 1, 0, 0}, 1},
      {"a held seed stops the spread", 3, {{0, 1, 1}, {1, 2, 1}}, {0}, {0}, {0, -1, -1}, 0},
      {"a held node keeps its depth and stops there", 4, {{0, 1, 1}, {1, 2, 1}, {0, 3, 2}}, {0}, {1},
       {0, 1, -1, 2}, 2},
  };
  for (const SearchRow& row : rows) {
    SCOPED_TRACE(row.name);
    delete m_graph;
    m_graph = BehaviourGraphTester::TestBehaviourGraph();
    std::vector<BehaviourNode*> nodes = FaceNodes(row.nodes);
    for (BehaviourNode* node : nodes) node->MarkAsTestNode(true, true);
    for (int held : row.held) nodes[held]->MarkAsTestNode(false, true);
    for (const auto& [a, b, increment] : row.links)
      BehaviourGraphTester::TestCreateTestGraphObject(m_graph, {nodes[a], nodes[b]})
          ->AddSymmetricNodeNodeDistance(nodes[a], nodes[b], increment);
    BehaviourNodeSet seeds;
    for (int seed : row.seeds) seeds.insert(nodes[seed]);

    EXPECT_EQ(BehaviourGraphTester::TestBreadthFirstSearchFrom(m_graph, seeds, false), row.result);
    EXPECT_TRUE(m_graph->IsSearchDone());
    for (size_t i = 0; i < row.nodes; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(nodes[i]->GetMinDepthFromSeed(), row.depths[i]);
      const bool held = std::count(row.held.begin(), row.held.end(), static_cast<int>(i)) != 0;
      const Status expected = row.depths[i] < 0 ? BehaviourGraphObject::BFSStatusUnvisited
                              : held            ? BehaviourGraphObject::BFSStatusInactive
                                                : BehaviourGraphObject::BFSStatusProcessed;
      EXPECT_EQ(nodes[i]->GetBFSStatus(), expected);
    }
    // Every object that reached one of its nodes has it recorded.
    std::vector<BehaviourGraphObject*> objects;
    m_graph->GetAllObjectsOfType(objects, BehaviourGraphObject::BehaviourGraphObjectTypeTestObject);
    for (size_t k = 0; k < objects.size(); ++k) {
      const auto& [a, b, increment] = row.links[k];
      EXPECT_EQ(objects[k]->IsProcessed(nodes[a]), row.depths[a] >= 0);
      EXPECT_EQ(objects[k]->IsObjectBFSComplete(), row.depths[a] >= 0 && row.depths[b] >= 0);
    }
  }
}

TEST_F(BehaviourGraphTest, EqualDepthsAreExpandedInNodeIdOrder) {
  std::vector<BehaviourNode*> nodes = FaceNodes(4);
  // Found in the order 3, 2, 1, all at depth 1.
  auto* hub = BehaviourGraphTester::TestCreateTestGraphObject(m_graph, nodes);
  for (int i : {3, 2, 1}) hub->AddSymmetricNodeNodeDistance(nodes[0], nodes[i], 1);
  EXPECT_EQ(BehaviourGraphTester::TestBreadthFirstSearchFrom(m_graph, {nodes[0]}, true), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(nodes[i]->DebugGetBFSExpansionOrder(), i);
  // A node that is neither a test node nor known to a solver is not free to move.
  BehaviourNode* plain = BehaviourGraphTester::TestCreateBehaviourNode(m_graph);
  EXPECT_FALSE(BehaviourGraphTester::TestIsConfiguredAndFreeToMove(m_graph, plain));
  plain->MarkAsTestNode(true, false);
  EXPECT_FALSE(BehaviourGraphTester::TestIsConfiguredAndFreeToMove(m_graph, plain));
  plain->MarkAsTestNode(true, true);
  EXPECT_TRUE(BehaviourGraphTester::TestIsConfiguredAndFreeToMove(m_graph, plain));
  delete plain;
}

TEST_F(BehaviourGraphTest, SeedOverrideExpandsNodesTheSolverDoesNotKnow) {
  std::vector<BehaviourNode*> nodes = FaceNodes(3);
  BehaviourGraphTester::TestCreateTestGraphObject(m_graph, {nodes[0], nodes[1]})
      ->AddSymmetricNodeNodeDistance(nodes[0], nodes[1], 1);
  BehaviourGraphTester::TestCreateTestGraphObject(m_graph, {nodes[1], nodes[2]})
      ->AddSymmetricNodeNodeDistance(nodes[1], nodes[2], 2);
  // Without the override nothing but the seed is expanded: no solver holds the nodes.
  EXPECT_EQ(BehaviourGraphTester::TestBreadthFirstSearchFrom(m_graph, {nodes[0]}, false), 0);
  EXPECT_EQ(nodes[0]->GetBFSStatus(), BehaviourGraphObject::BFSStatusInactive);

  // Without a manager there are no seeds to collect, but the override stays for the graph's life.
  const std::vector<RefDefPair> override{RefDefPair(m_faces[0], nullptr)};
  bool aborted = false;
  m_graph->CalculateDepthsFromSeeds(aborted, &override);
  EXPECT_FALSE(aborted);
  EXPECT_EQ(m_graph->GetSeedOverride(), override);
  EXPECT_EQ(nodes[0]->GetMinDepthFromSeed(), -1);

  EXPECT_EQ(BehaviourGraphTester::TestBreadthFirstSearchFrom(m_graph, {nodes[0]}, false), 3);
  for (BehaviourNode* node : nodes)
    EXPECT_EQ(node->GetBFSStatus(), BehaviourGraphObject::BFSStatusProcessed);
}

TEST_F(BehaviourGraphTest, AbortAtTheFirstConnectionStopsTheSearch) {
  std::vector<BehaviourNode*> nodes = FaceNodes(3);
  auto* first = BehaviourGraphTester::TestCreateTestGraphObject(m_graph, {nodes[0], nodes[1]});
  first->AddSymmetricNodeNodeDistance(nodes[0], nodes[1], 1);
  BehaviourGraphTester::TestCreateTestGraphObject(m_graph, {nodes[0], nodes[2]})
      ->AddSymmetricNodeNodeDistance(nodes[0], nodes[2], 1);

  ZEM::StaticData::ResetCodePositionCounts();
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionBehaviourGraphConnection, 1);
  const int result = BehaviourGraphTester::TestBreadthFirstSearchFrom(m_graph, {nodes[0]}, true);
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionBehaviourGraphConnection, 0);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(ZEM::StaticData::GetCodePositionCount(ZEM::CodePositionBehaviourGraphConnection), 1);
  EXPECT_FALSE(m_graph->IsSearchDone());
  EXPECT_TRUE(first->IsProcessed(nodes[0])) << "the expanded node is recorded after the abort";
  EXPECT_EQ(nodes[1]->GetBFSStatus(), BehaviourGraphObject::BFSStatusUnvisited);
  EXPECT_EQ(nodes[2]->GetBFSStatus(), BehaviourGraphObject::BFSStatusUnvisited);

  // The next search runs whole again, one report a connection examined: two from the seed, and
  // one back to it from each other node, whose object is not complete until it is expanded.
  EXPECT_EQ(BehaviourGraphTester::TestBreadthFirstSearchFrom(m_graph, {nodes[0]}, true), 1);
  EXPECT_EQ(ZEM::StaticData::GetCodePositionCount(ZEM::CodePositionBehaviourGraphConnection), 5);
}

}  // namespace
}  // namespace behaviourtest
