/*
 * Walks template and candidate loops in step and searches over the choices one walk leaves open.
 * FindAllMatches resets the state and runs a stack of search nodes; MatchRegion lays one connected
 * region by working off a queue that MatchLoop fills as it crosses edges to neighbouring faces.
 * Both write the shared mappings, keyed by template tag and instance, and the sets of loops
 * already handled. The branch getters read those results, so they make sense only after a
 * MatchRegion that returned true, and Branch::GetCandidates turns an open branch into start
 * positions for a further match.
 */
#include "finders/clones/GraphMatcher.h"

#include <memory>

#include "finders/clones/EdgeChainElement.h"
#include "finders/clones/EdgeElement.h"
#include "finders/clones/FaceEdgeGraph.h"
#include "finders/clones/FaceElement.h"
#include "finders/clones/GraphMatchSearchNode.h"
#include "finders/clones/GraphMatcherBranchingManager.h"

namespace ZEMUNIT015 {

int GraphMatcher::s_numDeterministicmatches = 0;

GraphMatcher::GraphMatcher(FaceEdgeGraph* candidateGraph,
                           GraphMatcherBranchingManager* branchingManager)
    : m_candidateGraph(candidateGraph), m_branchingManager(branchingManager) {}

void GraphMatcher::ResetMatchState() {
  m_faceMapping.clear();
  m_edgeMapping.clear();
  m_loopMapping.clear();
  m_comparedEdges.clear();
  m_comparedFaces.clear();
  m_boundaryBranchLoops.clear();
  m_processedLoops.clear();
  m_processedLoopPairs.clear();
}

// The pending branch lists and the region queue stay behind, so a fresh child reports only the
// branches its own MatchRegion finds. The template graph is not copied either; MatchRegion takes
// it from its start face when it is still null. The maps are copied by value, so sibling branches
// can extend the same parent state independently.
void GraphMatcher::CopySearchStateFrom(const GraphMatcher& parent) {
  m_comparedEdges = parent.m_comparedEdges;
  m_comparedFaces = parent.m_comparedFaces;
  m_processedLoops = parent.m_processedLoops;
  m_processedLoopPairs = parent.m_processedLoopPairs;
  m_candidateGraph = parent.m_candidateGraph;
  m_faceMapping = parent.m_faceMapping;
  m_edgeMapping = parent.m_edgeMapping;
  m_loopMapping = parent.m_loopMapping;
  m_branchingManager = parent.m_branchingManager;
}

bool GraphMatcher::MapOrAgree(GraphMatchMapping& mapping, Pair key, Pair value) {
  const auto [it, inserted] = mapping.emplace(key, value);
  return inserted || it->second == value;
}

// After a mismatch faceMap still receives the pairs recorded up to that point, so the return value
// decides whether they form a match. A template without a root face or first edge returns false
// and leaves faceMap as it was.
bool GraphMatcher::DoDeterministicMatch(FaceEdgeGraph& templateGraph, int candidateFace,
                                        int candidateEdge, std::map<int, int>& faceMap) {
  ResetMatchState();
  m_multipleLoopBranches.clear();
  m_templateGraph = &templateGraph;
  FaceElement* root = templateGraph.GetRootFaceElement();
  EdgeElement* first = root != nullptr ? root->GetFirstEdge() : nullptr;
  if (first == nullptr) return false;
  const bool matched = MatchRegion(root, first, {candidateFace, 0}, {candidateEdge, 0});
  for (const auto& [templateFace, candidate] : m_faceMapping)
    faceMap[templateFace.first] = candidate.first;
  return matched;
}

size_t GraphMatcher::FindAllMatches(FaceEdgeGraph& templateGraph, Pair candidateFace,
                                    Pair candidateEdge, GraphMatchSolutionGroup& out,
                                    ZEM::ResultType* result) {
  ResetMatchState();
  m_templateGraph = &templateGraph;
  out = GraphMatchSolutionGroup();
  s_numDeterministicmatches = 0;
  ZEM::ResultType local = ZEM::ResultTypeSuccess;
  return SearchAllMatches(*this, templateGraph, candidateFace, candidateEdge, out,
                          result != nullptr ? result : &local);
}

size_t GraphMatcher::SearchAllMatches(GraphMatcher& root, FaceEdgeGraph& templateGraph,
                                      Pair candidateFace, Pair candidateEdge,
                                      GraphMatchSolutionGroup& out, ZEM::ResultType* result) {
  FaceElement* rootFace = templateGraph.GetRootFaceElement();
  EdgeElement* rootEdge = rootFace != nullptr ? rootFace->GetFirstEdge() : nullptr;
  if (rootEdge == nullptr) return 0;
  // Depth first on an explicit stack; the root stays owned here when it is popped.
  auto rootNode = std::make_unique<GraphMatchSearchNode>(nullptr, &root, rootFace, rootEdge,
                                                         candidateFace, candidateEdge, false, 0);
  std::vector<GraphMatchSearchNode*> stack{rootNode.get()};
  std::vector<std::unique_ptr<GraphMatchSearchNode>> owned;
  while (!stack.empty()) {
    std::unique_ptr<GraphMatchSearchNode> next = stack.back()->Step(result);
    if (next != nullptr) {
      stack.push_back(next.get());
      owned.push_back(std::move(next));
      continue;
    }
    stack.pop_back();
    // owned[i] holds the node at stack[i + 1], as the root belongs to rootNode. With the root and
    // two descendants the sizes are 3 and 2; popping leaves 2 and 2, so the finished node is
    // destroyed. Popping the root finds owned empty, and the root stays alive for GetSolutions
    // below.
    if (!owned.empty() && stack.size() == owned.size()) owned.pop_back();
  }
  out = rootNode->GetSolutions();
  return out.GetNumSolutions();
}

// Returns false at the first mismatch and leaves the mappings made so far in place. Those
// leftovers would make MapOrAgree reject other pairings, so a failed matcher needs a reset before
// another attempt.
bool GraphMatcher::MatchRegion(FaceElement* templateFace, EdgeElement* templateEdge,
                               Pair candidateFace, Pair candidateEdge) {
  ++s_numDeterministicmatches;
  if (m_templateGraph == nullptr) m_templateGraph = templateFace->GetGraph();

  // The next region is laid once the candidate frame no longer depends on further mappings.
  bool nextRegionDue = false;
  bool askAgain = false;
  if (m_templateGraph->GetNextGraphRootFaceElement() != nullptr && m_branchingManager != nullptr) {
    // Asked before this pass adds mappings, so that the next region is offered once: by the pass
    // on the root face if the frame is already determined, otherwise by the pass whose own
    // mappings determine it. A later pass on another face finds it determined and offers nothing.
    if (m_branchingManager->IsCsysDetermined(&m_faceMapping, &m_edgeMapping))
      nextRegionDue = templateFace == m_templateGraph->GetRootFaceElement();
    else
      askAgain = true;
  }

  m_templateInstance = templateFace->GetGraph()->GetInstance();
  m_candidateInstance = candidateFace.second;
  FaceElement* cFace = m_candidateGraph->GetOrCreateFaceElement(candidateFace.first);
  EdgeElement* cEdge = cFace->GetThisEdge(candidateEdge.first);
  EdgeChainElement* tLoop = templateFace->GetLoop(templateEdge->GetTag());
  if (cEdge == nullptr || tLoop == nullptr) return false;

  m_regionQueue.clear();
  m_regionQueue.push_back({templateFace, templateEdge, cFace, cEdge});
  m_faceMapping[{templateFace->GetTag(), m_templateInstance}] = candidateFace;
  m_edgeMapping[{templateEdge->GetTag(), templateEdge->GetGraph()->GetInstance()}] = candidateEdge;

  m_regionLoops.clear();
  m_regionLoops.insert(tLoop->GetLoopID());
  m_processedLoopPairs.insert({tLoop->GetLoopTag(), m_templateInstance});

  std::set<int> regionFaces;
  // MatchLoop appends to the queue while it is being read, so the loop goes by index and rechecks
  // the size. The item is copied because growth may move the vector's storage.
  for (size_t i = 0; i < m_regionQueue.size(); ++i) {
    const WorkItem item = m_regionQueue[i];
    const Pair key{item.templateFace->GetTag(), m_templateInstance};
    if (m_comparedFaces.count(key) == 0) {
      if (!item.templateFace->Compare(*item.candidateFace)) return false;
      m_comparedFaces.insert(key);
    }
    if (!MatchLoop(item.templateFace, item.templateEdge, item.candidateFace, item.candidateEdge))
      return false;
    regionFaces.insert(item.templateFace->GetTag());
  }

  // At most one further loop of each matched face waits as a branch.
  for (int faceTag : regionFaces) {
    FaceElement* face = m_templateGraph->GetFaceElement(faceTag);
    if (face == nullptr) continue;
    // A later MatchRegion started on the waiting loop visits this face again and offers the next
    // unprocessed one. A face with loops A, B and C, entered by A, thus offers B now and C once B
    // is laid.
    for (int loopTag : face->GetLoopTags()) {
      if (m_processedLoopPairs.count({loopTag, m_templateInstance}) != 0) continue;
      EdgeChainElement* chain = face->GetLoopChain(loopTag);
      if (chain == nullptr || chain->IsEntirelyBoundary() || chain->GetNumEdges() < 1) continue;
      m_multipleLoopBranches.push_back(chain);
      break;
    }
  }

  if (nextRegionDue ||
      (askAgain && m_branchingManager->IsCsysDetermined(&m_faceMapping, &m_edgeMapping))) {
    FaceElement* nextRoot = m_templateGraph->GetNextGraphRootFaceElement();
    EdgeElement* nextEdge = nextRoot->GetFirstEdge();
    EdgeChainElement* nextChain =
        nextEdge != nullptr ? nextRoot->GetLoop(nextEdge->GetTag()) : nullptr;
    if (nextChain != nullptr) m_regionBranchLoops.push_back(nextChain);
  }
  return true;
}

bool GraphMatcher::MatchLoop(FaceElement* templateFace, EdgeElement* templateEdge,
                             FaceElement* candidateFace, EdgeElement* candidateEdge) {
  EdgeChainElement* tLoop = templateFace->GetLoop(templateEdge->GetTag());
  EdgeChainElement* cLoop = candidateFace->GetLoop(candidateEdge->GetTag());
  if (tLoop == nullptr || cLoop == nullptr) return false;
  // A second run of a cut loop that carries the same loop tag must land on the same candidate loop
  // as the first.
  if (!MapOrAgree(m_loopMapping, {tLoop->GetLoopTag(), m_templateInstance},
                  {cLoop->GetLoopTag(), m_candidateInstance}))
    return false;
  // A loop made up of boundary edges adds no constraint beyond the loop mapping: its edges are
  // neither walked nor mapped.
  if (tLoop->IsEntirelyBoundary()) return true;
  if (!tLoop->Compare(*cLoop)) return false;

  int direction = 1;
  const int tStart = templateEdge->GetTag();
  const int cStart = candidateEdge->GetTag();
  tLoop->SetEdgeIndex(tStart);
  cLoop->SetEdgeIndex(cStart);
  // A seam edge stands twice in its loop: the walk passes the start once.
  bool passStart = templateEdge->IsSelfConnecting();
  EdgeElement* t = templateEdge;
  EdgeElement* c = candidateEdge;
  for (;;) {
    const Pair tKey{t->GetTag(), m_templateInstance};
    if (m_comparedEdges.count(tKey) == 0) {
      if (!t->Compare(*c)) return false;
      if (!t->GetIsBoundary()) {
        FaceElement* tNext = t->GetNextFace(templateFace->GetTag());
        if (tNext != nullptr) {
          // A template face across the edge needs its candidate face across the candidate edge.
          FaceElement* cNext = c->GetNextFace(candidateFace->GetTag());
          EdgeChainElement* tNextLoop = tNext->GetLoop(t->GetTag());
          if (cNext == nullptr || tNextLoop == nullptr) return false;
          const Pair nextKey{tNext->GetTag(), m_templateInstance};
          const Pair nextValue{cNext->GetTag(), m_candidateInstance};
          // A loop not yet queued becomes a work item, and its face must agree with any earlier
          // mapping. If the loop is already queued, its face must be mapped to the face found
          // across this candidate edge: with template face 7 mapped to 20, an edge leading to 21
          // shows that the two sides connect differently.
          if (m_regionLoops.count(tNextLoop->GetLoopID()) == 0) {
            m_regionQueue.push_back({tNext, t, cNext, c});
            m_regionLoops.insert(tNextLoop->GetLoopID());
            m_processedLoopPairs.insert({tNextLoop->GetLoopTag(), m_templateInstance});
            if (!MapOrAgree(m_faceMapping, nextKey, nextValue)) return false;
          } else {
            const auto it = m_faceMapping.find(nextKey);
            if (it == m_faceMapping.end() || it->second != nextValue) return false;
          }
          m_comparedEdges.insert(tKey);
        }
      }
    }
    m_edgeMapping[tKey] = {c->GetTag(), m_candidateInstance};

    t = tLoop->GetCurrentEdge(direction);
    c = cLoop->GetCurrentEdge(direction);
    // A run has ends, so null is a normal stop here: with edges A, B, C and start B the walk takes
    // B, C and then A. Only the template's end counts; the candidate may go on, but running out
    // earlier is a mismatch.
    if (tLoop->IsSubChain()) {
      if (t == nullptr) {
        // A run is walked forwards to its end, then backwards from the start.
        if (direction == -1) break;
        direction = -1;
        tLoop->SetEdgeIndex(tStart);
        cLoop->SetEdgeIndex(cStart);
        t = tLoop->GetCurrentEdge(-1);
        c = cLoop->GetCurrentEdge(-1);
        if (t == nullptr) break;
      }
      if (c == nullptr) return false;
    } else {
      if (t == nullptr || c == nullptr) return false;
      // Closed loops must come round together. With 4 edges on both sides the fourth step reaches
      // both starts and ends the walk; with 5 candidate edges the fourth step reaches only the
      // template start, and the match fails.
      if (c->GetTag() == cStart) {
        if (t->GetTag() != tStart) return false;
        if (!passStart) break;
        passStart = false;
      } else if (t->GetTag() == tStart) {
        return false;
      }
    }
  }

  m_processedLoops.insert(tLoop->GetLoopID());
  // The next run is noted even if it is already laid or gets laid later in this pass;
  // GetBoundaryBranchLoops filters when asked.
  EdgeChainElement* next = tLoop->GetNextChain();
  if (next != nullptr && next != tLoop) m_boundaryBranchLoops.push_back(next);
  return true;
}

// Each Branch keeps a pointer to this matcher, which must therefore outlive it. Earlier entries of
// out stay, and the result counts only those added here.
int GraphMatcher::GetNextIndependentBranches(std::vector<Branch>& out) {
  std::vector<EdgeChainElement*> boundary;
  GetBoundaryBranchLoops(boundary);
  out.reserve(out.size() + boundary.size() + m_multipleLoopBranches.size() +
              m_regionBranchLoops.size());
  const size_t before = out.size();
  for (EdgeChainElement* chain : boundary) out.push_back({this, 1, chain});
  for (EdgeChainElement* chain : m_multipleLoopBranches) out.push_back({this, 0, chain});
  for (EdgeChainElement* chain : m_regionBranchLoops) out.push_back({this, 2, chain});
  return static_cast<int>(out.size() - before);
}

int GraphMatcher::GetBoundaryBranchLoops(std::vector<EdgeChainElement*>& out) const {
  for (EdgeChainElement* chain : m_boundaryBranchLoops)
    if (m_processedLoops.count(chain->GetLoopID()) == 0) out.push_back(chain);
  return static_cast<int>(out.size());
}

int GraphMatcher::GetMultipleLoopBranches(std::vector<EdgeChainElement*>& out) const {
  out = m_multipleLoopBranches;
  return static_cast<int>(out.size());
}

int GraphMatcher::GetRegionBranchEdges(std::vector<EdgeChainElement*>& out) const {
  out = m_regionBranchLoops;
  return static_cast<int>(out.size());
}

// Works out how far the next run of a cut loop can slide between the run before it and the first
// run already laid. Without a mapping for the previous run's last edge, its face or the laid run
// it returns 0, and when the room is too small the count can be negative; out gets nothing in
// either case.
int GraphMatcher::GetCandidateEdgesForNextChain(EdgeChainElement* chain,
                                                std::vector<Pair>& out) const {
  const int instance = chain->GetFace()->GetGraph()->GetInstance();
  EdgeChainElement* previous = chain->GetPreviousChain();
  if (previous == nullptr || previous->GetLastEdge() == nullptr) return 0;
  const auto anchorIt = m_edgeMapping.find({previous->GetLastEdge()->GetTag(), instance});
  const auto faceIt = m_faceMapping.find({previous->GetFace()->GetTag(), instance});
  if (anchorIt == m_edgeMapping.end() || faceIt == m_faceMapping.end()) return 0;
  const Pair anchor = anchorIt->second;
  FaceElement* candidateFace = m_candidateGraph->GetOrCreateFaceElement(faceIt->second.first);
  EdgeChainElement* candidateLoop = candidateFace->GetLoop(anchor.first);
  if (candidateLoop == nullptr) return 0;

  // The next run starts past at least one boundary edge after the anchor.
  candidateLoop->SetEdgeIndex(anchor.first);
  EdgeElement* start = candidateLoop->GetCurrentEdge(2);
  if (start == nullptr) return 0;

  // Room the unmatched runs after this one need, up to the first run already laid.
  int need = 0;
  EdgeElement* targetEdge = nullptr;
  EdgeChainElement* run = chain;
  do {
    if (m_processedLoops.count(run->GetLoopID()) != 0) {
      targetEdge = run->GetFirstEdge();
      break;
    }
    need += run->GetNumEdges() + 1;
    run = run->GetNextChain();
  } while (run != nullptr && run != chain);
  // Coming round to the starting run without meeting a laid one leaves no upper limit, so no
  // position is offered.
  if (targetEdge == nullptr) return 0;
  const auto targetIt = m_edgeMapping.find({targetEdge->GetTag(), instance});
  if (targetIt == m_edgeMapping.end()) return 0;

  // Suppose start is at position 4 of the candidate loop, the laid run begins at 9, and this run
  // has 2 edges and is the only one left between them. Then need is 2 + 1 = 3 and the count is 5 +
  // 1 - 3 = 3, giving starts 4, 5 and 6. From 6 the run covers 6 and 7, and 8 stays free as the
  // gap.
  const int count =
      candidateLoop->GetCyclicDistance(start->GetTag(), targetIt->second.first) + 1 - need;
  if (count < 1) return count;
  candidateLoop->SetEdgeIndex(start->GetTag());
  EdgeElement* edge = candidateLoop->GetCurrentEdge(0);
  for (int i = 0; i < count && edge != nullptr; ++i) {
    out.push_back({edge->GetTag(), anchor.second});
    edge = candidateLoop->GetCurrentEdge(1);
  }
  return count;
}

// Offers each edge of the candidate loops that no processed loop of this face has taken, because
// nothing yet fixes how the loop is turned. If loops 1, 2 and 3 have 4 edges each and loop 1 is
// taken, out gains 8 positions.
int GraphMatcher::GetCandidateEdgesForNextLoop(EdgeChainElement* chain,
                                               std::vector<Pair>& out) const {
  FaceElement* face = chain->GetFace();
  const int instance = face->GetGraph()->GetInstance();
  if (m_processedLoopPairs.count({chain->GetLoopTag(), instance}) != 0) return 0;
  const auto faceIt = m_faceMapping.find({face->GetTag(), instance});
  if (faceIt == m_faceMapping.end()) return 0;
  const Pair candidate = faceIt->second;

  std::set<Pair> used;
  for (int loopTag : face->GetLoopTags()) {
    if (m_processedLoopPairs.count({loopTag, instance}) == 0) continue;
    const auto it = m_loopMapping.find({loopTag, instance});
    if (it != m_loopMapping.end()) used.insert(it->second);
  }
  FaceElement* candidateFace = m_candidateGraph->GetOrCreateFaceElement(candidate.first);
  candidateFace->GetConnectedEdgeTags();
  for (int loopTag : candidateFace->GetLoopTags()) {
    if (used.count({loopTag, candidate.second}) != 0) continue;
    EdgeChainElement* candidateChain = candidateFace->GetLoopChain(loopTag);
    if (candidateChain == nullptr) continue;
    for (int edgeTag : candidateChain->GetEdgeTags()) out.push_back({edgeTag, candidate.second});
  }
  return static_cast<int>(out.size());
}

// False means that region candidates could not be worked out; true with nothing added means that
// the branch has no possible position. An unknown kind counts as the latter.
bool Branch::GetCandidates(
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>& out) const {
  FaceElement* face = chain->GetFace();
  const int instance = face->GetGraph()->GetInstance();
  if (kind == 2) {
    GraphMatcherBranchingManager* manager = matcher->GetBranchingManager();
    EdgeElement* first = chain->GetFirstEdge();
    if (manager == nullptr || first == nullptr) return false;
    return manager->GetNextRegionCandidates({face->GetTag(), instance}, {first->GetTag(), instance},
                                            out, &matcher->GetFaceMapping(),
                                            &matcher->GetEdgeMapping());
  }
  if (kind != 0 && kind != 1) return true;
  std::vector<std::pair<int, int>> edges;
  if (kind == 0)
    matcher->GetCandidateEdgesForNextLoop(chain, edges);
  else
    matcher->GetCandidateEdgesForNextChain(chain, edges);
  const std::pair<int, int> candidateFace =
      matcher->GetCandidateFaceFromSampleFace({face->GetTag(), instance});
  for (const auto& edge : edges) out.push_back({candidateFace, edge});
  return true;
}

GraphMatcher::Pair GraphMatcher::GetCandidateFaceFromSampleFace(Pair templateFace) const {
  const auto it = m_faceMapping.find(templateFace);
  return it != m_faceMapping.end() ? it->second : Pair{0, 0};
}

bool GraphMatcher::TemplateFaceHasKnownMapping(Pair templateFace) const {
  const auto it = m_faceMapping.find(templateFace);
  return it != m_faceMapping.end() && it->second.first != 0;
}

// Marks loops as handled without adding mappings. A run marked here also ends the room count in
// GetCandidateEdgesForNextChain, which offers nothing if that run's first edge has no mapping.
void GraphMatcher::AddProcessedLoops(const std::set<Pair>& loopPairs, const std::set<int>& loopIds) {
  m_processedLoopPairs.insert(loopPairs.begin(), loopPairs.end());
  m_processedLoops.insert(loopIds.begin(), loopIds.end());
}

}  // namespace ZEMUNIT015
