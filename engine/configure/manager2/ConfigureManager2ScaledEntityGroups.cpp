// The profile entities that a scaled profile edge takes with it: at its vertices, and among the
// entities identical to it.
#include <algorithm>
#include <set>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "session/IdenticalEntityCache.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// Tangent arcs at the vertex scale with the edge as the adaptive lift takes them; an open end
// scales with it; a vertex another edge meets without tangency stays with that edge.
void ConfigureManager2::CollectProfileEntitiesScaledAtVertex(int edge, int vertex,
                                                             const std::vector<int>& entities,
                                                             std::vector<int>& out) {
  if (vertex == 0) return;
  if (!entities.empty()) {
    ProcessTangentArcsAtProfileVertex(edge, vertex, entities, out);
    return;
  }
  std::vector<int32_t> others;
  GetInteraction()->GetLXUtils().EdgeAskOtherEdgesAtVertex(edge, vertex, others);
  if (others.empty()) out.push_back(vertex);
}

// One group: the other members of the edge's identical class, in the class's order, leaving out
// the entities related to it (handled at its vertices) and those that already move or scale.
void ConfigureManager2::CollectIdenticalScaledEntityGroups(int edge,
                                                           const std::vector<int>& related,
                                                           std::vector<std::vector<int>>& groups) {
  std::vector<int32_t> members;
  GetInteraction()->GetIdenticalEntityCache().GetIdenticalClassMembers(edge, members);
  std::vector<int> group;
  for (int32_t member : members) {
    const RefDefPair pair(member, nullptr);
    if (member == 0 || member == edge ||
        std::find(related.begin(), related.end(), member) != related.end() ||
        std::find(group.begin(), group.end(), member) != group.end() ||
        IsEntityInRigidGroupOrSelectedEffectively(pair) ||
        IsEntitySelectedOrScaledEffectively(pair))
      continue;
    group.push_back(member);
  }
  if (!group.empty()) groups.push_back(std::move(group));
}

}  // namespace ZEMUNIT015
