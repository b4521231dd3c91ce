// Operations of the clone classes that stand on the graph matcher.
#include "finders/clones/FaceEdgeGraph.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

int FaceEdgeGraph::TestFindAllBranchFaces(std::vector<std::pair<int, int>>&,
                                          std::vector<std::vector<int>>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
