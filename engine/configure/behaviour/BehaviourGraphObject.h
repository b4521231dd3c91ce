// An object of the behaviour graph over the nodes of its entities, and the node of one ref-def
// pair, itself an object of the graph.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class BehaviourNode;

class BehaviourGraphObject {
 public:
  enum BehaviourGraphObjectType : int32_t {
    BehaviourGraphObjectTypeNode = 0,
    BehaviourGraphObjectTypeRelation = 1,
    BehaviourGraphObjectTypeTopological = 3,
    BehaviourGraphObjectTypeBlend = 4,
    BehaviourGraphObjectTypeConnector = 7,
    BehaviourGraphObjectTypePlate = 8,
    BehaviourGraphObjectTypePattern = 9,
    BehaviourGraphObjectTypeEquivalenceClass = 12,
    BehaviourGraphObjectTypeRPF = 13,
    BehaviourGraphObjectTypeRPFCoordinateSystem = 14,
    BehaviourGraphObjectTypeSlotdog = 19
  };

  virtual ~BehaviourGraphObject() = default;
  // The least depth from the seeds over the object's nodes; -1 when the search came to none.
  virtual int GetMinDepthFromSeed();
  // The nodes the object connects to the given node.
  virtual void GetConnectedNodes(BehaviourNode* node,
                                 std::vector<std::pair<BehaviourNode*, int>>& out);
  virtual BehaviourGraphObjectType GetObjectType() const;
  // Lowers depth to the least depth of 0 or more among the nodes; a depth of -1 is lowered by
  // any such node.
  static void GetMinDepthOfNodes(const std::vector<BehaviourNode*>& nodes, int& depth);
};

class Pattern;

// The object of a pattern's faces, by occurrence.
class BehaviourGraphPattern : public BehaviourGraphObject {
 public:
  // May be null.
  Pattern* GetPattern() const;
};

// The object of a rigid procedural feature's coordinate system: its origin and axis nodes.
class BehaviourGraphRPFCsys : public BehaviourGraphObject {
 public:
  // Null when the system has no origin node.
  BehaviourNode* GetOriginNode() const;
  // The origin first, then the axes present.
  void GetMemberNodes(std::vector<BehaviourNode*>& out) const;
};

class BehaviourNode : public BehaviourGraphObject {
 public:
  const RefDefPair& GetRefDefPair() const;
  // The node's own depth: -1 when the search from the seeds never came to it.
  int GetMinDepthFromSeed() override;
  // Fills out with the objects that own the node; answers their number.
  int GetOwningObjects(std::vector<BehaviourGraphObject*>& out) const;
};

}  // namespace ZEMUNIT015
