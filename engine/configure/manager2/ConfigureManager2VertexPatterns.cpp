// The vertex patterns of a profile pattern: for each vertex of the patterned profile edges that
// the purity manager accepts, the vertex of every occurrence goes to the pattern's solver star.
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Pattern.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void ConfigureManager2::AddVertexPatterns(Pattern* pattern,
                                          const std::vector<Reference*>& references, int,
                                          std::vector<std::vector<int>>& vertexPatterns) {
  if (pattern == nullptr || pattern->GetRigidOccurrences() || pattern->GetMemberObjectType() != 0)
    return;
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  std::set<int32_t> asked;
  for (const Reference* reference : references) {
    if (reference == nullptr) continue;
    const int32_t edge = reference->GetEntityTag();
    if (!session->EntityIsProfileOrSketchEdge(edge)) continue;
    std::vector<int32_t> ends;
    lx.EdgeAskVertices(edge, ends);
    for (int32_t vertex : ends) {
      if (vertex == 0 || !asked.insert(vertex).second) continue;
      int occurrence = -1;
      std::vector<int> vertices;
      if (!m_purityManager.ShouldAddVertexPattern(vertex, pattern, &occurrence, &vertices) ||
          vertices.empty())
        continue;
      AddFoundDataThenAddToSolver(ConfigureFoundData(pattern, vertices));
      vertexPatterns.push_back(vertices);
    }
  }
}

}  // namespace ZEMUNIT015
