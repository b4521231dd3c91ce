/*
 * Searches for ways to lay the template graph onto the model, as a tree of nodes driven by
 * repeated calls of Step. A node matches one region, then queues a child for each candidate place
 * of each branch that leaves it; candidates of one branch are alternatives, while all branches
 * must succeed. Step hands out one child at a time, and that child has to be run until it returns
 * null before its parent is stepped again, because children report solutions and processed loops
 * back to the parent.
 */
#include "finders/clones/GraphMatchSearchNode.h"

#include <zem/StaticData.h>

#include <vector>

#include "finders/clones/EdgeChainElement.h"
#include "finders/clones/EdgeElement.h"
#include "finders/clones/FaceEdgeGraph.h"
#include "finders/clones/FaceElement.h"
#include "finders/clones/GraphMatcher.h"

namespace ZEMUNIT015 {

// The root borrows the caller's matcher, and every other node creates its own, so that
// alternatives cannot disturb each other's state.
GraphMatchSearchNode::GraphMatchSearchNode(GraphMatchSearchNode* parent, GraphMatcher* rootMatcher,
                                           FaceElement* templateFace, EdgeElement* templateEdge,
                                           Pair candidateFace, Pair candidateEdge,
                                           bool viaBoundaryBranch, int branchNumber)
    : m_parent(parent),
      m_matcher(parent == nullptr ? rootMatcher : new GraphMatcher()),
      m_templateFace(templateFace),
      m_templateEdge(templateEdge),
      m_candidateFace(candidateFace),
      m_candidateEdge(candidateEdge),
      m_viaBoundaryBranch(viaBoundaryBranch),
      m_branchNumber(branchNumber),
      m_matcherNotOwned(parent == nullptr) {}

GraphMatchSearchNode::~GraphMatchSearchNode() {
  if (!m_matcherNotOwned) delete m_matcher;
}

std::unique_ptr<GraphMatchSearchNode> GraphMatchSearchNode::Step(ZEM::ResultType* result) {
  // A branch whose candidates have all failed sets this flag through ReportChildResult. The
  // children still queued are then never run.
  if (m_failed) {
    if (m_parent != nullptr) ReportChildResult(m_parent, false, m_branchNumber, nullptr);
    return nullptr;
  }
  if (!m_expanded) {
    m_expanded = true;
    bool abort = false;
    ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionCloneGraphMatch, abort);
    if (abort) {
      *result = ZEM::ResultTypeAborted;
      // Null also stands for an abort; only the result code tells it apart from a finished node,
      // and nothing is reported to the parent.
      return nullptr;
    }
    if (!Expand()) {
      ReportChildResult(m_parent, false, m_branchNumber, nullptr);
      return nullptr;
    }
    if (m_children.empty()) {
      ReportToParent(true);
      return nullptr;
    }
  }
  if (!m_children.empty()) {
    // Ownership passes to the caller, but the child keeps a plain pointer to this node, which must
    // outlive it.
    std::unique_ptr<GraphMatchSearchNode> child = std::move(m_children.front());
    m_children.pop_front();
    return child;
  }
  // Every child has finished: the branches' alternatives multiply.
  const auto first = m_branchSolutions.find(1);
  // Branch numbers start at 1. With 2 alternatives for the first branch and 3 for the second, up
  // to 6 combined solutions result.
  m_solutions = first != m_branchSolutions.end() ? first->second : GraphMatchSolutionGroup();
  for (int number = 2; number <= static_cast<int>(m_branchSolutions.size()); ++number) {
    const auto it = m_branchSolutions.find(number);
    if (it != m_branchSolutions.end()) m_solutions.CombineWith(it->second);
  }
  ReportToParent(true);
  return nullptr;
}

bool GraphMatchSearchNode::Expand() {
  if (m_parent != nullptr) {
    // The copy is made when the child first runs, not when it is created. By then the parent's
    // matcher holds the loops that earlier branches recorded, which is what lets this child skip
    // them.
    m_matcher->CopySearchStateFrom(*m_parent->m_matcher);
    m_matcher->SetTemplateGraph(m_templateFace->GetGraph());
  }
  EdgeChainElement* chain = m_templateFace->GetLoop(m_templateEdge->GetTag());
  if (chain == nullptr) return false;
  // Boundary branches are looked up by loop ID, other entries by loop tag and instance.
  const bool processed =
      m_viaBoundaryBranch
          ? m_matcher->GetProcessedLoops().count(chain->GetLoopID()) != 0
          : m_matcher->GetProcessedLoopPairs().count(
                {chain->GetLoopTag(), m_templateFace->GetGraph()->GetInstance()}) != 0;
  // An already processed loop counts as success and adds no solution of its own.
  if (processed) return true;

  if (!m_matcher->MatchRegion(m_templateFace, m_templateEdge, m_candidateFace, m_candidateEdge))
    return false;
  std::vector<Branch> branches;
  if (m_matcher->GetNextIndependentBranches(branches) == 0) {
    // Only a node without further branches records mappings itself; other nodes gather theirs from
    // their children.
    m_solutions.AddSolution(m_matcher->GetFaceMapping(), m_matcher->GetEdgeMapping());
    return true;
  }
  int number = 0;
  for (const Branch& branch : branches) {
    ++number;
    std::vector<std::pair<Pair, Pair>> candidates;
    // One branch without a candidate fails the whole node, even if earlier branches have queued
    // children.
    if (!branch.GetCandidates(candidates) || candidates.empty()) return false;
    EdgeElement* firstEdge = branch.chain->GetFirstEdge();
    if (firstEdge == nullptr) return false;
    for (const auto& [face, edge] : candidates)
      m_children.push_back(std::make_unique<GraphMatchSearchNode>(
          this, nullptr, branch.chain->GetFace(), firstEdge, face, edge, branch.kind == 1, number));
    // Branches with 2 and 3 candidates queue five children numbered 1, 1, 2, 2, 2 and leave
    // pending counts of 2 and 3.
    m_pendingChildren[number] = static_cast<int>(candidates.size());
    m_branchSucceeded[number] = false;
    m_branchSolutions[number] = GraphMatchSolutionGroup();
  }
  return true;
}

void GraphMatchSearchNode::ReportChildResult(GraphMatchSearchNode* parent, bool success,
                                             int number, const GraphMatchSearchNode* child) {
  if (parent == nullptr) return;
  if (success && child != nullptr) {
    // Only the first successful candidate supplies the processed loops of its branch; later ones
    // add just their solutions.
    if (!parent->m_branchSucceeded[number]) {
      parent->m_recordedLoopIds[number] = child->m_matcher->GetProcessedLoops();
      parent->m_recordedLoopPairs[number] = child->m_matcher->GetProcessedLoopPairs();
      parent->m_branchSucceeded[number] = true;
    }
    const GraphMatchSolutionGroup& solutions = child->m_solutions;
    GraphMatchSolutionGroup& branch = parent->m_branchSolutions[number];
    for (size_t i = 0; i < solutions.GetNumSolutions(); ++i)
      branch.AddSolution(solutions.GetFaceMapAtIndex(i), solutions.GetEdgeMapAtIndex(i));
  }
  // The branch is judged when its last candidate reports: with three candidates the count goes 2,
  // 1, 0, and a single success among them is enough.
  if (--parent->m_pendingChildren[number] > 0) return;
  if (!parent->m_branchSucceeded[number]) {
    parent->m_failed = true;
    return;
  }
  // Later branches' children copy the parent's matcher and so skip what this branch laid.
  parent->m_matcher->AddProcessedLoops(parent->m_recordedLoopPairs[number],
                                       parent->m_recordedLoopIds[number]);
}

}  // namespace ZEMUNIT015
