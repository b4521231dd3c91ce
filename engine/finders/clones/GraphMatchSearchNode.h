// One node of the depth-first match search: a region match from a template face and edge laid
// on a candidate position, whose open branches become child nodes, one per candidate position.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include <zem/Enums.h>

#include "finders/clones/GraphMatchSolutionGroup.h"

namespace ZEMUNIT015 {

class EdgeElement;
class FaceElement;
class GraphMatcher;

class GraphMatchSearchNode {
 public:
  using Pair = std::pair<int, int>;

  // A null parent makes the root, which uses (and does not own) the given matcher; every other
  // node owns a fresh matcher.
  GraphMatchSearchNode(GraphMatchSearchNode* parent, GraphMatcher* rootMatcher,
                       FaceElement* templateFace, EdgeElement* templateEdge, Pair candidateFace,
                       Pair candidateEdge, bool viaBoundaryBranch, int branchNumber);
  ~GraphMatchSearchNode();
  GraphMatchSearchNode(const GraphMatchSearchNode&) = delete;
  GraphMatchSearchNode& operator=(const GraphMatchSearchNode&) = delete;

  // The next node to push, or null when this node is done for now (it is then popped).
  std::unique_ptr<GraphMatchSearchNode> Step(ZEM::ResultType* result);
  const GraphMatchSolutionGroup& GetSolutions() const { return m_solutions; }

 private:
  bool Expand();
  static void ReportChildResult(GraphMatchSearchNode* parent, bool success, int number,
                                const GraphMatchSearchNode* child);
  void ReportToParent(bool success) { ReportChildResult(m_parent, success, m_branchNumber, this); }

  GraphMatchSearchNode* m_parent;
  GraphMatcher* m_matcher;
  FaceElement* m_templateFace;
  EdgeElement* m_templateEdge;
  Pair m_candidateFace;
  Pair m_candidateEdge;
  bool m_viaBoundaryBranch;
  int m_branchNumber;
  std::map<int, bool> m_branchSucceeded;
  std::map<int, GraphMatchSolutionGroup> m_branchSolutions;
  std::map<int, int> m_pendingChildren;
  std::map<int, std::set<Pair>> m_recordedLoopPairs;
  std::map<int, std::set<int>> m_recordedLoopIds;
  std::deque<std::unique_ptr<GraphMatchSearchNode>> m_children;
  bool m_matcherNotOwned;
  bool m_expanded = false;
  bool m_failed = false;
  GraphMatchSolutionGroup m_solutions;
};

}  // namespace ZEMUNIT015
