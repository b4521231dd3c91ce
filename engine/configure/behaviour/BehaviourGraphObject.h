// An object of the behaviour graph over the nodes of its entities, and the node of one ref-def
// pair. Declared ahead of the graph itself: what the rule clusters ask of them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class BehaviourGraphObject;

class BehaviourNode {
 public:
  virtual ~BehaviourNode() = default;
  // -1 when the search from the seeds never came to the node.
  int GetMinDepthFromSeed() const;
  // Fills out with the objects that own the node; answers their number.
  int GetOwningObjects(std::vector<BehaviourGraphObject*>& out) const;
  RefDefPair GetOwningRefDefPair() const;
};

class BehaviourGraphObject {
 public:
  enum BehaviourGraphObjectType : int32_t {
    BehaviourGraphObjectTypeTopological = 3,
    BehaviourGraphObjectTypeBlend = 4,
    BehaviourGraphObjectTypeConnector = 7,
    BehaviourGraphObjectTypePlate = 8,
    BehaviourGraphObjectTypePattern = 9,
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
};

}  // namespace ZEMUNIT015
