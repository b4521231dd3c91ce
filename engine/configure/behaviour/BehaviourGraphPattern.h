// The behaviour-graph object of a pattern: its patterned faces by occurrence and by position
// within an occurrence, its defining references and its vertices. How the faces follow each
// other depends on how the pattern behaves (rigid occurrences, changing leaf shape or spacing).
#pragma once

#include <map>
#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class Pattern;

class BehaviourGraphPattern : public BehaviourGraphObject {
 public:
  using NodeIntMap = std::map<BehaviourNode*, int, BehaviourNodeIdLessThan>;

  // The keys of the occurrence map become the face nodes; the pattern may be null.
  BehaviourGraphPattern(BehaviourGraph* graph, const NodeIntMap& occurrences,
                        const NodeIntMap& faceIndices, const BehaviourNodeSet& defining,
                        Pattern* pattern);

  uint64_t CountAllConnectedNodes() const override {
    return m_vertexNodes.size() + m_definingNodes.size() + m_faceNodes.size();
  }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypePattern;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;
  // Resets the face and the grouped vertex nodes as well.
  void TestResetBFSNodeStatus();

  void AddDefiningNodes(const BehaviourNodeSet& nodes);
  // Existing entries keep their values.
  void AddOccurrenceNodes(const NodeIntMap& occurrences, const NodeIntMap& faceIndices);
  // Only nodes new to the vertex nodes take their occurrence.
  void AddVertexOccurrenceNodes(const NodeIntMap& occurrences);
  // One vertex group, made only when none of the nodes was a vertex node before.
  void AddPatternNodes(const std::vector<BehaviourNode*>& nodes);
  // -1 when the node has no entry.
  int LookUpOccurrence(BehaviourNode* node) const { return LookUp(m_occurrences, node); }
  int LookUpFaceIndex(BehaviourNode* node) const { return LookUp(m_faceIndices, node); }

  // May be null.
  Pattern* GetPattern() const { return m_pattern; }
  const BehaviourNodeSet& GetPatternFaceNodes() const { return m_faceNodes; }
  const BehaviourNodeSet& GetDefiningNodes() const { return m_definingNodes; }
  const BehaviourNodeSet& GetVertexNodes() const { return m_vertexNodes; }

 private:
  enum class Mode { None, AllRigid, Rigid, NonRigid, NonRigidSpacing };

  static int LookUp(const NodeIntMap& map, BehaviourNode* node);
  // Inserts into the set and registers this object with the node when it is new there.
  bool InsertAndRegister(BehaviourNodeSet& set, BehaviourNode* node);
  Mode GetMode() const;
  // The steps for a face node, or with asVertex for a vertex node.
  void GetConnectedNodesRigid(BehaviourNode* from, bool asVertex,
                              std::vector<ConnectionPair>& out) const;
  void GetConnectedNodesNonRigid(BehaviourNode* from, bool asVertex,
                                 std::vector<ConnectionPair>& out) const;
  void GetConnectedNodesNonRigidSpacing(BehaviourNode* from,
                                        std::vector<ConnectionPair>& out) const;

  BehaviourNodeSet m_faceNodes;
  BehaviourNodeSet m_definingNodes;
  Pattern* m_pattern = nullptr;
  NodeIntMap m_occurrences;
  NodeIntMap m_faceIndices;
  BehaviourNodeSet m_vertexNodes;
  int m_vertexGroupCount = 0;
  NodeIntMap m_vertexGroups;
  NodeIntMap m_vertexOccurrences;
};

}  // namespace ZEMUNIT015
