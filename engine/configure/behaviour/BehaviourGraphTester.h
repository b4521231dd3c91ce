// Test hooks of the behaviour graph: each forwards to the graph operation or object it names.
#pragma once

#include <set>
#include <vector>

#include "configure/behaviour/BehaviourGraph.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

// The hooks name these types only through pointers, references and vectors of pointers, so a
// declaration is enough here. The inline bodies further down call members of BehaviourGraph alone,
// which is why that header is included in full.
class BFSQueue;
class BehaviourGraphInstance;
class BehaviourGraphRelation;
class BehaviourGraphRule;
class BehaviourGraphSectionCluster;
class BehaviourGraphTestObject;
class BehaviourGraphTopological;
class Mirror;
class ConfigureRuleCluster;
class RuleNode;

// Holds no state: each hook is static and works on the graph, node or rule object passed to it,
// apart from TestBehaviourGraph, which makes a graph. A test therefore carries the graph, the
// queue and the result vectors from one hook to the next itself.
class BehaviourGraphTester {
 public:
  BehaviourGraphTester() = delete;

  // ---- The graph and its nodes ----
  // A graph without a manager; the caller owns it.
  static BehaviourGraph* TestBehaviourGraph();
  // A node of (0, null) outside the graph's containers; the caller owns it.
  static BehaviourNode* TestCreateBehaviourNode(BehaviourGraph* graph);
  // The pair's first is the integer entity tag, its second a pointer that may be null, as in the
  // (0, null) of the node above. Both parts identify the node, so the same tag with another
  // pointer is a different pair.
  static BehaviourNode* TestFindBehaviourNode(BehaviourGraph* graph, const RefDefPair& pair);
  static BehaviourNode* TestFindOrCreateBehaviourNode(BehaviourGraph* graph,
                                                      const RefDefPair& pair);
  static void TestGetAllNodes(BehaviourGraph* graph, std::vector<BehaviourNode*>& out);
  static void TestGetAllObjects(BehaviourGraph* graph, std::vector<BehaviourGraphObject*>& out);
  static void TestGetAllObjectsOfType(BehaviourGraph* graph, std::vector<BehaviourGraphObject*>& out,
                                      BehaviourGraphObject::BehaviourGraphObjectType type);
  // The answer comes back in two parts, the bool and the pointer written through the reference.
  // Read the rule only after true: nothing in the declaration promises a value for it after false.
  static bool TestFindRuleInArrayFromCreationOrderID(BehaviourGraph* graph, int position,
                                                     ConfigureRule*& rule);
  // Both flags are stored on the node and survive a search reset, since BFSReset touches only the
  // status, the depth and the expansion order. A second call replaces both flags, but the node
  // stays a test node.
  static void TestMarkAsTestNode(BehaviourNode* node, bool mayMove, bool configured);
  static bool TestIsRefDefPairHeadReferenceOfIdenticalClasses(BehaviourGraph* graph,
                                                              const RefDefPair& pair);
  // A test object over the nodes, owned by the graph.
  static BehaviourGraphTestObject* TestCreateTestGraphObject(BehaviourGraph* graph,
                                                             const std::vector<BehaviourNode*>& nodes);

  // The first object of the kind in all objects for the connector, mirror or plate; null when
  // none.
  static BehaviourGraphObject* TestFindConnector(BehaviourGraph* graph, int connector);
  static BehaviourGraphObject* TestFindMirror(BehaviourGraph* graph, Mirror* mirror);
  static BehaviourGraphObject* TestFindPlate(BehaviourGraph* graph, int plate);
  // The pattern building operations; the rigid form without spacing edited.
  static void TestAddFixedOccurencePattern(BehaviourGraph* graph, Pattern* pattern,
                                           const std::vector<Reference*>& references) {
    // The references go on in the caller's order, with no check for an empty vector or for
    // duplicates at this level.
    graph->AddFixedOccurencePattern(pattern, references);
  }
  static void TestAddRigidOccurencePattern(BehaviourGraph* graph, Pattern* pattern) {
    graph->AddRigidOccurencePattern(pattern, false);
  }
  // The sheet-metal building operations; a created connector is always a new object.
  static void TestAddPlate(BehaviourGraph* graph, int plate) { graph->AddPlate(plate); }
  static void TestAddThicknessFace(BehaviourGraph* graph, int plate, int face,
                                   BehaviourGraphPlate::BehaviourGraphThicknessFaceRigidity rigidity) {
    graph->AddThicknessFace(plate, face, rigidity);
  }
  // The update choice is the caller's here, whereas TestCreateBehaviourGraphConnector fixes the
  // last argument to false.
  static void TestAddConnector(BehaviourGraph* graph, int connector, bool linked,
                               CoordinateSystem* system, bool update) {
    graph->AddConnector(connector, linked, system, update);
  }
  // The column is passed on as it stands. No range is checked here, and the same holds for the row
  // in the next hook.
  static void TestAddContourFlangeColumn(BehaviourGraph* graph, ContourFlange* flange, int column) {
    graph->AddContourFlangeColumn(flange, column);
  }
  static void TestAddContourFlangeRow(BehaviourGraph* graph, ContourFlange* flange, int row) {
    graph->AddContourFlangeRow(flange, row);
  }
  // The corner alone does not name the row: the key joins it with an integer, and
  // TestCreateBehaviourGraphGeneralCorner takes a key of the same form. The second pair holds two
  // plates as plain integers, so swapping them compiles without complaint.
  static void TestAddGeneralCornerRow(BehaviourGraph* graph, const std::pair<Corner*, int>& key,
                                      const std::pair<int, int>& plates) {
    graph->AddGeneralCornerRow(key, plates);
  }
  // The three node vectors share one type and differ only by position: layer faces, thickness
  // faces, then heal planes. The compiler cannot catch two of them being swapped.
  static BehaviourGraphPlate* TestCreateBehaviourGraphPlate(
      BehaviourGraph* graph, int plate, const std::vector<BehaviourNode*>& layer,
      const std::vector<BehaviourNode*>& thickness, const std::vector<BehaviourNode*>& healPlanes) {
    return graph->CreateBehaviourGraphPlate(plate, layer, thickness, healPlanes);
  }
  // The face map is a type nested in BehaviourGraph, so callers need that class in full to build
  // one. The edit type is a plain integer, handed on unchecked.
  static BehaviourGraphContourFlange* TestCreateBehaviourGraphContourFlange(
      BehaviourGraph* graph, ContourFlange* flange, const BehaviourGraph::ContourFlangeFaceMap& faces,
      int editType) {
    return graph->CreateBehaviourGraphContourFlange(flange, faces, editType);
  }
  // Plate faces come before the other faces. Both vectors have the same type, so only the order of
  // the arguments tells the two roles apart.
  static BehaviourGraphGeneralCorner* TestCreateBehaviourGraphGeneralCorner(
      BehaviourGraph* graph, const std::pair<Corner*, int>& key,
      const std::vector<BehaviourNode*>& plateFaces, const std::vector<BehaviourNode*>& otherFaces) {
    return graph->CreateBehaviourGraphGeneralCorner(key, plateFaces, otherFaces);
  }
  // Four vectors of the same type follow the connector: plate faces, coordinate-system geometries,
  // bend geometries and heal planes. Keep this order in step with the call below, as a swap would
  // still compile.
  static BehaviourGraphConnector* TestCreateBehaviourGraphConnector(
      BehaviourGraph* graph, int connector, const std::vector<BehaviourNode*>& plateFaces,
      const std::vector<BehaviourNode*>& csysGeoms, const std::vector<BehaviourNode*>& bendGeoms,
      const std::vector<BehaviourNode*>& healPlanes, bool linked, CoordinateSystem* system) {
    // The closing false is fixed rather than offered as a parameter; it is what keeps an existing
    // connector from being updated in place of making a new one.
    return graph->CreateBehaviourGraphConnector(connector, plateFaces, csysGeoms, bendGeoms,
                                                healPlanes, linked, system, false);
  }
  // Writes the graph's GML debug file named from the prefix.
  static void TestDebugGraphOutput(BehaviourGraph* graph, const char* prefix);

  // ---- Creating operations (the objects are owned by the graph) ----
  static BehaviourGraphInstance* TestCreateBehaviourGraphInstance(BehaviourGraph* graph,
                                                                  BehaviourNode* definition,
                                                                  BehaviourNode* instanced);
  // Takes a node list of any length together with its relation; the overload below is the short
  // form for exactly two nodes.
  static BehaviourGraphRelation* TestCreateBehaviourGraphRelation(
      BehaviourGraph* graph, const std::vector<BehaviourNode*>& nodes, Relation* relation);
  // Over the two nodes, without a relation.
  static BehaviourGraphRelation* TestCreateBehaviourGraphRelation(BehaviourGraph* graph,
                                                                  BehaviourNode* a,
                                                                  BehaviourNode* b);
  static BehaviourGraphSectionCluster* TestCreateBehaviourGraphSectionCluster(
      BehaviourGraph* graph, BehaviourNode* entity, const std::vector<BehaviourNode*>& sources,
      BehaviourNode* plane);
  // No attached neighbours.
  static BehaviourGraphTopological* TestCreateBehaviourGraphTopological(
      BehaviourGraph* graph, BehaviourNode* entity, const std::vector<BehaviourNode*>& neighbours);
  static BehaviourGraphRule* TestCreateBehaviourGraphRule(BehaviourGraph* graph, BehaviourNode* a,
                                                          BehaviourNode* b,
                                                          const ConfigureRule& rule);
  // The result is an ordered set of integers, so an id found by more than one route is kept once
  // and a test can compare the contents without sorting them.
  static void TestFindIdenticalRDPs(BehaviourGraph* graph, const RefDefPair& pair,
                                    std::set<int>& out) {
    graph->FindIdenticalRDPs(pair, out);
  }
  // Called on the rule object itself, not through the graph, with the rule status given by the
  // test instead of being read from a solver. Each pair in the result joins a node with an
  // integer; the topological object, for one, uses 0 for an attached neighbour and 1 for any
  // other.
  static int TestRuleGetConnectedNodes(BehaviourGraphRule* object, DimSysRuleStatus status,
                                       BehaviourNode* from,
                                       std::vector<BehaviourGraphObject::ConnectionPair>& out);

  // ---- The search ----
  static void TestBFSEnqueue(BehaviourGraph* graph, BFSQueue& queue, BehaviourNode* node);
  // Here the caller states the depth and gets a bool back; the overload above takes no depth and
  // answers nothing.
  static bool TestBFSEnqueue(BehaviourGraph* graph, BFSQueue& queue, BehaviourNode* node,
                             int depth);
  // The queue belongs to the caller and is passed by reference, so a test can step through a
  // search by handing one queue to the enqueue, front and dequeue hooks in turn.
  static BehaviourNode* TestBFSDequeue(BehaviourGraph* graph, BFSQueue& queue);
  static BehaviourNode* TestBFSQueueFront(BehaviourGraph* graph, BFSQueue& queue);
  static void TestBFSEnqueueAndMarkSeeds(BehaviourGraph* graph, BFSQueue& queue,
                                         const BehaviourNodeSet& seeds);
  static void TestBFSResetAllObjects(BehaviourGraph* graph);
  // With markAllMovable every node first becomes a test node that may move and is configured.
  static int TestBreadthFirstSearchFrom(BehaviourGraph* graph, const BehaviourNodeSet& seeds,
                                        bool markAllMovable);
  // For a node marked through TestMarkAsTestNode, the two flags given there settle the answer.
  static bool TestIsConfiguredAndFreeToMove(BehaviourGraph* graph, BehaviourNode* node);

  // ---- Rule clusters and the next rule ----
  static RuleNode* TestNextRule(BehaviourGraph* graph) { return graph->NextRule(); }
  // The vector holds pointers to the clusters, not copies, so a change that a later hook makes to
  // a cluster shows through a vector filled earlier.
  static void TestGetSTLSortedClusterArray(BehaviourGraph* graph,
                                           std::vector<ConfigureRuleCluster*>& out);
  // The sorted clusters with their attempt states settled.
  static void TestOrderRuleClusters(BehaviourGraph* graph, std::vector<ConfigureRuleCluster*>& out);
  static void TestRePopulateClustersToNotBeAttempted(BehaviourGraph* graph,
                                                     std::vector<ConfigureRuleCluster*>& out);
  static void TestUpdateRuleClustersToNotBeAttemptedMap(BehaviourGraph* graph,
                                                        ConfigureRuleCluster* cluster,
                                                        std::vector<ConfigureRuleCluster*>& out);
  // The map is the caller's and goes on to TestReplaceAxisLockingRuleWithComposite, so call this
  // hook first and give both the same map. The cluster vector is passed as non-const, so do not
  // count on it being unchanged afterwards.
  static void TestPopulateAmbiguousAxisLockingRulesMap(BehaviourGraph* graph,
                                                       std::vector<ConfigureRuleCluster*>& clusters,
                                                       BehaviourGraph::AxisLockingPairsMap& map);
  // The rule is only read, while the cluster and the map are open to change. A test that tries
  // several rules in a row should expect each call to start from what the last one left.
  static bool TestReplaceAxisLockingRuleWithComposite(BehaviourGraph* graph,
                                                      const ConfigureRule& rule,
                                                      ConfigureRuleCluster* cluster,
                                                      BehaviourGraph::AxisLockingPairsMap& map);
  static bool TestIsTippingClusterKnownToBeAmbiguous(BehaviourGraph* graph, int tippingId) {
    return graph->IsTippingClusterKnownToBeAmbiguous(tippingId);
  }
};

}  // namespace ZEMUNIT015
