// An object of the behaviour graph: a hyperedge over the nodes of the entities that one behaviour
// of the model ties together. The search expands a node by asking each object that owns it which
// other nodes it reaches and at what depth increment, then records the node as processed there.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class BehaviourGraph;
class BehaviourNode;

// Nodes by id, so that walked node sets come out the same on every run.
struct BehaviourNodeIdLessThan {
  bool operator()(const BehaviourNode* a, const BehaviourNode* b) const;
};
using BehaviourNodeSet = std::set<BehaviourNode*, BehaviourNodeIdLessThan>;

class BehaviourGraphObject {
 public:
  enum BFSStatus : int32_t {
    BFSStatusBad = -99,
    BFSStatusUnvisited = 0,
    BFSStatusFound = 1,
    BFSStatusProcessed = 2,
    BFSStatusInactive = 3
  };
  // Appends the status word; another value appends nothing.
  static void BFSStatusToString(BFSStatus status, std::string& out);

  enum BehaviourGraphObjectType : int32_t {
    BehaviourGraphObjectTypeNode = 0,
    BehaviourGraphObjectTypeRelation = 1,
    BehaviourGraphObjectTypeInstance = 2,
    BehaviourGraphObjectTypeTopological = 3,
    BehaviourGraphObjectTypeBlend = 4,
    BehaviourGraphObjectTypeOffsetCluster = 5,
    BehaviourGraphObjectTypeRule = 6,
    BehaviourGraphObjectTypeConnector = 7,
    BehaviourGraphObjectTypePlate = 8,
    BehaviourGraphObjectTypePattern = 9,
    BehaviourGraphObjectTypeSectionCluster = 10,
    BehaviourGraphObjectTypeBodyCoordinate = 11,
    BehaviourGraphObjectTypeEquivalenceClass = 12,
    BehaviourGraphObjectTypeRPF = 13,
    BehaviourGraphObjectTypeRPFCoordinateSystem = 14,
    BehaviourGraphObjectTypeRelationMostNormal = 15,
    BehaviourGraphObjectTypeContourFlange = 16,
    BehaviourGraphObjectTypeGeneralCorner = 17,
    BehaviourGraphObjectTypeMirror = 18,
    BehaviourGraphObjectTypeSlotdog = 19,
    BehaviourGraphObjectTypeTestObject = 20
  };

  // A node reached through an object, with the increment added to the expanded node's depth.
  using ConnectionPair = std::pair<BehaviourNode*, int>;

  BehaviourGraphObject();
  explicit BehaviourGraphObject(BehaviourGraph* graph);
  BehaviourGraphObject(const BehaviourGraphObject&) = delete;
  BehaviourGraphObject& operator=(const BehaviourGraphObject&) = delete;

  virtual ~BehaviourGraphObject();
  // Every counted node processed (a fully-connected object: expanded once since the reset).
  virtual bool IsObjectBFSComplete();
  // Empties the processed set, takes the connected-node count anew and forgets the depth.
  virtual void BFSReset();
  // The least depth of the processed nodes, cached once found; -1 when none has a depth.
  virtual int GetMinDepthFromSeed() const;
  virtual uint64_t CountAllConnectedNodes() const = 0;
  // Fills out (given empty) with the nodes reached from the node; answers their number. The
  // from node itself is never listed.
  virtual int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) = 0;
  virtual BehaviourGraphObjectType GetObjectType() const = 0;
  virtual int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out);
  virtual void DebugGetString(std::string& out);

  void RecordNodeAsProcessed(BehaviourNode* node);
  bool HasProcessedNodes() const { return !m_processedNodes.empty(); }
  bool IsProcessed(BehaviourNode* node) const { return m_processedNodes.count(node) != 0; }
  BehaviourGraph* GetGraph() const { return m_graph; }

  // Lowers depth to the least depth of 0 or more among the nodes; a depth of -1 is lowered by
  // any such node.
  static void GetMinDepthOfNodes(const BehaviourNodeSet& nodes, int& depth);
  static void GetMinDepthOfNodes(const std::vector<BehaviourNode*>& nodes, int& depth);

 protected:
  // Appends (n, increment) for every node of the list but the from node, in list order.
  static void AddConnectedGroupNodes(BehaviourNode* from, const std::vector<BehaviourNode*>& nodes,
                                     int increment, std::vector<ConnectionPair>& out);
  const BehaviourNodeSet& GetProcessedNodes() const { return m_processedNodes; }

  BehaviourGraph* m_graph = nullptr;
  mutable int m_minDepthFromSeed = -1;
  uint64_t m_connectedNodeCount = 0;

 private:
  BehaviourNodeSet m_processedNodes;
};

}  // namespace ZEMUNIT015
