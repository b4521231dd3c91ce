// The behaviour-graph object of a mirror: a mirror plane with pairs of symmetric node groups,
// or, without a plane, one group of mutually symmetric nodes.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class Mirror;

class BehaviourGraphMirror : public BehaviourGraphObject {
 public:
  using Groups = std::vector<std::vector<BehaviourNode*>>;

  // A group object over the nodes.
  BehaviourGraphMirror(BehaviourGraph* graph, const std::vector<BehaviourNode*>& nodes,
                       Mirror* mirror);
  // A plane object with no pairs yet.
  BehaviourGraphMirror(BehaviourGraph* graph, BehaviourNode* plane, Mirror* mirror);

  uint64_t CountAllConnectedNodes() const override;
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeMirror;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  void AddSymmetricNodePairs(const std::vector<BehaviourNode*>& sideA,
                             const std::vector<BehaviourNode*>& sideB);
  // False when the sides differ in number of groups or no group holds the node; onSideA, when
  // given, tells which side holds it.
  bool GetSymmetryGroupIndex(BehaviourNode* node, int& index, bool* onSideA = nullptr) const;

  BehaviourNode* GetPlaneNode() const { return m_plane; }
  const Groups& GetSideAGroups() const { return m_sideA; }
  const Groups& GetSideBGroups() const { return m_sideB; }
  Mirror* GetMirror() const { return m_mirror; }

 private:
  BehaviourNode* m_plane = nullptr;
  Groups m_sideA;
  Groups m_sideB;
  Mirror* m_mirror = nullptr;
};

}  // namespace ZEMUNIT015
