// Lays a template graph (one region of a sample feature) onto the lazy graph of the model: walks
// the template's loops and the candidate's loops in step from a start face and edge, compares
// what it meets and records which template face, edge and loop became which candidate one.
// What one pass cannot reach (a second loop of a matched face, the next run of a cut loop, the
// next region) is reported as a branch with its candidate positions; FindAllMatches searches
// over those alternatives.
#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <zem/Enums.h>

#include "finders/clones/GraphMatchSolutionGroup.h"

namespace ZEMUNIT015 {

class EdgeChainElement;
class EdgeElement;
class FaceEdgeGraph;
class FaceElement;
class GraphMatcher;
class GraphMatcherBranchingManager;

// An alternative a region match left open: a further loop of a matched face (0), the next
// sub-chain of a cut loop (1) or the next region (2).
struct Branch {
  GraphMatcher* matcher = nullptr;
  int kind = 0;
  EdgeChainElement* chain = nullptr;

  // Appends (candidate face, candidate edge) pairs where the branch's chain may start.
  bool GetCandidates(std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>& out) const;
};

class GraphMatcher {
 public:
  using Pair = std::pair<int, int>;
  using CandidatePair = std::pair<Pair, Pair>;

  GraphMatcher() = default;
  GraphMatcher(FaceEdgeGraph* candidateGraph, GraphMatcherBranchingManager* branchingManager);

  // Counts region matches; FindAllMatches resets it. Plain and process-wide.
  static int s_numDeterministicmatches;

  // One region match from the template's root face, the candidate on instance 0; faceMap gets
  // template face tag to candidate face tag. No branch is followed.
  bool DoDeterministicMatch(FaceEdgeGraph& templateGraph, int candidateFace, int candidateEdge,
                            std::map<int, int>& faceMap);
  // Every consistent way of laying the whole template chain from this start; the number of
  // solutions in out. result may be null; an abort at the front's request stores 91 there.
  size_t FindAllMatches(FaceEdgeGraph& templateGraph, Pair candidateFace, Pair candidateEdge,
                        GraphMatchSolutionGroup& out, ZEM::ResultType* result);

  bool MatchRegion(FaceElement* templateFace, EdgeElement* templateEdge, Pair candidateFace,
                   Pair candidateEdge);
  bool MatchLoop(FaceElement* templateFace, EdgeElement* templateEdge, FaceElement* candidateFace,
                 EdgeElement* candidateEdge);

  int GetNextIndependentBranches(std::vector<Branch>& out);
  int GetBoundaryBranchLoops(std::vector<EdgeChainElement*>& out) const;
  int GetMultipleLoopBranches(std::vector<EdgeChainElement*>& out) const;
  int GetRegionBranchEdges(std::vector<EdgeChainElement*>& out) const;
  int GetCandidateEdgesForNextChain(EdgeChainElement* chain, std::vector<Pair>& out) const;
  int GetCandidateEdgesForNextLoop(EdgeChainElement* chain, std::vector<Pair>& out) const;

  // (0, 0) when the template face is not mapped.
  Pair GetCandidateFaceFromSampleFace(Pair templateFace) const;
  bool TemplateFaceHasKnownMapping(Pair templateFace) const;

  const GraphMatchMapping& GetFaceMapping() const { return m_faceMapping; }
  const GraphMatchMapping& GetEdgeMapping() const { return m_edgeMapping; }
  const std::set<int>& GetProcessedLoops() const { return m_processedLoops; }
  const std::set<Pair>& GetProcessedLoopPairs() const { return m_processedLoopPairs; }
  void AddProcessedLoops(const std::set<Pair>& loopPairs, const std::set<int>& loopIds);
  GraphMatcherBranchingManager* GetBranchingManager() const { return m_branchingManager; }
  FaceEdgeGraph* GetCandidateGraph() const { return m_candidateGraph; }

  // The state a child search starts from: the parent's sets, maps, graphs and manager.
  void CopySearchStateFrom(const GraphMatcher& parent);
  void SetTemplateGraph(FaceEdgeGraph* graph) { m_templateGraph = graph; }

 private:
  struct WorkItem {
    FaceElement* templateFace;
    EdgeElement* templateEdge;
    FaceElement* candidateFace;
    EdgeElement* candidateEdge;
  };

  // Empties what a new search starts without (not the region branch loops).
  void ResetMatchState();
  // Sets (or checks) a mapping entry: absent it is inserted, present it must agree.
  static bool MapOrAgree(GraphMatchMapping& mapping, Pair key, Pair value);
  static size_t SearchAllMatches(GraphMatcher& root, FaceEdgeGraph& templateGraph, Pair candidateFace,
                                 Pair candidateEdge, GraphMatchSolutionGroup& out,
                                 ZEM::ResultType* result);

  std::vector<WorkItem> m_regionQueue;
  std::set<int> m_regionLoops;
  std::set<Pair> m_comparedEdges;
  std::set<int> m_processedLoops;
  std::set<Pair> m_comparedFaces;
  std::set<Pair> m_processedLoopPairs;
  FaceEdgeGraph* m_candidateGraph = nullptr;
  FaceEdgeGraph* m_templateGraph = nullptr;
  GraphMatchMapping m_faceMapping;
  GraphMatchMapping m_edgeMapping;
  GraphMatchMapping m_loopMapping;
  std::vector<EdgeChainElement*> m_boundaryBranchLoops;
  std::vector<EdgeChainElement*> m_multipleLoopBranches;
  std::vector<EdgeChainElement*> m_regionBranchLoops;
  int m_templateInstance = -1;
  int m_candidateInstance = 0;
  GraphMatcherBranchingManager* m_branchingManager = nullptr;
};

}  // namespace ZEMUNIT015
