#include "configure/behaviour/BehaviourGraphTester.h"

#include "configure/behaviour/BFSQueue.h"
#include "configure/behaviour/BehaviourGraphInstance.h"
#include "configure/behaviour/BehaviourGraphRelation.h"
#include "configure/behaviour/BehaviourGraphRule.h"
#include "configure/behaviour/BehaviourGraphSectionCluster.h"
#include "configure/behaviour/BehaviourGraphTestObject.h"
#include "configure/behaviour/BehaviourGraphTopological.h"

namespace ZEMUNIT015 {

BehaviourGraph* BehaviourGraphTester::TestBehaviourGraph() { return new BehaviourGraph(); }

BehaviourNode* BehaviourGraphTester::TestCreateBehaviourNode(BehaviourGraph* graph) {
  return BehaviourNode::Create(graph, RefDefPair(0, nullptr));
}

BehaviourNode* BehaviourGraphTester::TestFindBehaviourNode(BehaviourGraph* graph,
                                                           const RefDefPair& pair) {
  return graph->FindBehaviourNode(pair);
}

BehaviourNode* BehaviourGraphTester::TestFindOrCreateBehaviourNode(BehaviourGraph* graph,
                                                                   const RefDefPair& pair) {
  return graph->FindOrCreateBehaviourNode(pair);
}

void BehaviourGraphTester::TestGetAllNodes(BehaviourGraph* graph,
                                           std::vector<BehaviourNode*>& out) {
  graph->GetAllNodes(out);
}

void BehaviourGraphTester::TestGetAllObjects(BehaviourGraph* graph,
                                             std::vector<BehaviourGraphObject*>& out) {
  graph->GetAllObjects(out);
}

void BehaviourGraphTester::TestGetAllObjectsOfType(
    BehaviourGraph* graph, std::vector<BehaviourGraphObject*>& out,
    BehaviourGraphObject::BehaviourGraphObjectType type) {
  graph->GetAllObjectsOfType(out, type);
}

bool BehaviourGraphTester::TestFindRuleInArrayFromCreationOrderID(BehaviourGraph* graph,
                                                                  int position,
                                                                  ConfigureRule*& rule) {
  return graph->FindRuleInArrayFromCreationOrderID(position, rule);
}

void BehaviourGraphTester::TestMarkAsTestNode(BehaviourNode* node, bool mayMove, bool configured) {
  node->MarkAsTestNode(mayMove, configured);
}

BehaviourGraphTestObject* BehaviourGraphTester::TestCreateTestGraphObject(
    BehaviourGraph* graph, const std::vector<BehaviourNode*>& nodes) {
  auto* object = new BehaviourGraphTestObject(graph, nodes);
  graph->AddObject(object);
  return object;
}

BehaviourGraphInstance* BehaviourGraphTester::TestCreateBehaviourGraphInstance(
    BehaviourGraph* graph, BehaviourNode* definition, BehaviourNode* instanced) {
  return graph->CreateBehaviourGraphInstance(definition, instanced);
}

BehaviourGraphRelation* BehaviourGraphTester::TestCreateBehaviourGraphRelation(
    BehaviourGraph* graph, const std::vector<BehaviourNode*>& nodes, Relation* relation) {
  return graph->CreateBehaviourGraphRelation(nodes, relation);
}

BehaviourGraphRelation* BehaviourGraphTester::TestCreateBehaviourGraphRelation(
    BehaviourGraph* graph, BehaviourNode* a, BehaviourNode* b) {
  return graph->CreateBehaviourGraphRelation({a, b}, nullptr);
}

BehaviourGraphSectionCluster* BehaviourGraphTester::TestCreateBehaviourGraphSectionCluster(
    BehaviourGraph* graph, BehaviourNode* entity, const std::vector<BehaviourNode*>& sources,
    BehaviourNode* plane) {
  return graph->CreateBehaviourGraphSectionCluster(entity, sources, plane);
}

BehaviourGraphTopological* BehaviourGraphTester::TestCreateBehaviourGraphTopological(
    BehaviourGraph* graph, BehaviourNode* entity, const std::vector<BehaviourNode*>& neighbours) {
  return graph->CreateBehaviourGraphTopological(entity, neighbours, BehaviourNodeSet());
}

BehaviourGraphRule* BehaviourGraphTester::TestCreateBehaviourGraphRule(BehaviourGraph* graph,
                                                                       BehaviourNode* a,
                                                                       BehaviourNode* b,
                                                                       const ConfigureRule& rule) {
  auto* object = new BehaviourGraphRule(graph, {a, b}, rule);
  graph->AddObject(object);
  return object;
}

int BehaviourGraphTester::TestRuleGetConnectedNodes(
    BehaviourGraphRule* object, DimSysRuleStatus status, BehaviourNode* from,
    std::vector<BehaviourGraphObject::ConnectionPair>& out) {
  return object->GetConnectedNodes(status, from, out);
}

void BehaviourGraphTester::TestBFSEnqueue(BehaviourGraph*, BFSQueue& queue, BehaviourNode* node) {
  queue.Insert(node);
}

bool BehaviourGraphTester::TestBFSEnqueue(BehaviourGraph* graph, BFSQueue& queue,
                                          BehaviourNode* node, int depth) {
  return graph->BFSEnqueue(queue, node, depth);
}

BehaviourNode* BehaviourGraphTester::TestBFSDequeue(BehaviourGraph*, BFSQueue& queue) {
  return queue.Pop();
}

BehaviourNode* BehaviourGraphTester::TestBFSQueueFront(BehaviourGraph*, BFSQueue& queue) {
  return queue.Front();
}

void BehaviourGraphTester::TestBFSEnqueueAndMarkSeeds(BehaviourGraph* graph, BFSQueue& queue,
                                                      const BehaviourNodeSet& seeds) {
  graph->BFSEnqueueAndMarkSeeds(queue, seeds);
}

void BehaviourGraphTester::TestBFSResetAllObjects(BehaviourGraph* graph) {
  graph->BFSResetAllObjects();
}

int BehaviourGraphTester::TestBreadthFirstSearchFrom(BehaviourGraph* graph,
                                                     const BehaviourNodeSet& seeds,
                                                     bool markAllMovable) {
  if (markAllMovable)
    for (const auto& entry : graph->m_nodes) entry.second->MarkAsTestNode(true, true);
  bool aborted = false;
  return graph->BreadthFirstSearchFrom(seeds, aborted);
}

bool BehaviourGraphTester::TestIsConfiguredAndFreeToMove(BehaviourGraph* graph,
                                                         BehaviourNode* node) {
  return graph->IsConfiguredAndFreeToMove(node);
}

}  // namespace ZEMUNIT015
