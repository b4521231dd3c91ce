// Test hook of the face-edge graph: the faces each region match reaches, run by run, when the
// graph is laid onto its own model.
#include <set>

#include "finders/clones/EdgeChainElement.h"
#include "finders/clones/EdgeElement.h"
#include "finders/clones/FaceEdgeGraph.h"
#include "finders/clones/FaceElement.h"
#include "finders/clones/GraphMatcher.h"

namespace ZEMUNIT015 {

int FaceEdgeGraph::TestFindAllBranchFaces(std::vector<std::pair<int, int>>& starts,
                                          std::vector<std::vector<int>>& faces) {
  FaceElement* face = GetRootFaceElement();
  EdgeChainElement* loop = face != nullptr ? face->GetLoopZero() : nullptr;
  EdgeElement* edge = loop != nullptr ? loop->GetZeroEdge() : nullptr;
  if (edge == nullptr) return 0;
  // One matcher for every run, so that runs already walked are not offered again.
  FaceEdgeGraph model;
  GraphMatcher matcher(&model, nullptr);
  matcher.SetTemplateGraph(this);
  std::set<int> seen;
  while (face != nullptr && edge != nullptr) {
    starts.push_back({face->GetTag(), edge->GetTag()});
    const bool matched = matcher.MatchRegion(face, edge, {face->GetTag(), 0}, {edge->GetTag(), 0});
    std::vector<int> reached;
    for (const auto& entry : matcher.GetFaceMapping())
      if (seen.insert(entry.first.first).second) reached.push_back(entry.first.first);
    faces.push_back(reached);
    if (!matched) break;
    std::vector<EdgeChainElement*> branches;
    matcher.GetBoundaryBranchLoops(branches);
    if (branches.empty()) break;
    face = branches.front()->GetFace();
    edge = branches.front()->GetZeroEdge();
  }
  return static_cast<int>(starts.size());
}

}  // namespace ZEMUNIT015
