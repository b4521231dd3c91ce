// The entities at the two vertex ends of a selected profile edge that move with it: the choice of
// an end entity under adaptive lift, the groups of end entities handed to the solver as rigid
// groups, and the virtual vertices on an edge's defining ends once their other side is reached.
#include <set>
#include <vector>

#include "configure/base/ConfigureFoundData.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "session/Interaction.h"
#include "solver/constructions/PivotVertexData.h"
#include "solver/constructions/VirtualVertexFoundation.h"

namespace ZEMUNIT015 {

void ConfigureManager2::AddEffectivelySelectedEntityGroups(
    const RefDefPair& seed, const std::vector<std::vector<int>>& groups,
    std::vector<RefDefPair>& found) {
  const bool scaled = IsEntitySelectedOrScaledEffectively(seed);
  for (const std::vector<int>& group : groups)
    for (int member : group) {
      const RefDefPair pair(member, nullptr);
      found.push_back(pair);
      if (scaled)
        AddEffectivelyScaledEntity(pair);
      else
        AddEffectivelySelectedEntities({pair});
    }
  if (IsEntitySelectedEffectively(seed)) {
    // Each end is rigid by itself; the seed stands in none of them.
    for (const std::vector<int>& group : groups)
      if (group.size() >= 2)
        AddFoundDataThenAddToSolver(
            ConfigureFoundData(ConfigureFoundDataTypeRigidGroup, group, false, 0));
    return;
  }
  std::vector<int> all{seed.first};
  for (const std::vector<int>& group : groups) all.insert(all.end(), group.begin(), group.end());
  AddFoundDataThenAddToSolver(ConfigureFoundData(ConfigureFoundDataTypeRigidGroup, all, false, 0));
}

int ConfigureManager2::ProfileEdgeGetAdaptiveLiftEndEntity(int edge, int otherEdge, int vertex,
                                                           const std::set<int>& related) {
  auto moving = [&](int entity) {
    const RefDefPair pair(entity, nullptr);
    return IsEntityInRigidGroupOrSelectedEffectively(pair) ||
           IsEntitySelectedOrScaledEffectively(pair);
  };
  // The other under of a two-under chamfer or reblend at the end; 0 when there is none.
  auto partner = [&](const std::vector<int>& unders) {
    if (unders.size() != 2) return 0;
    return unders[0] == edge ? unders[1] : unders[0];
  };
  const bool seedSelected = IsEntitySelectedEffectively(RefDefPair(edge, nullptr));

  if (moving(otherEdge)) return 0;
  std::vector<int32_t> chamferUnders;
  std::vector<int> reblendUnders;
  if (IsChamfer(otherEdge, &chamferUnders)) {
    const std::vector<int> unders(chamferUnders.begin(), chamferUnders.end());
    if (unders.size() == 2) {
      const int other = partner(unders);
      if (other != 0 && moving(other)) return 0;
    }
  } else if (IsReblend(otherEdge, nullptr, &reblendUnders)) {
    const int other = partner(reblendUnders);
    if (other != 0 && moving(other)) return 0;
    if (m_purityManager.EntityHasImpureConnections(otherEdge))
      return seedSelected ? vertex : otherEdge;
  } else {
    return related.count(otherEdge) != 0 ? 0 : vertex;
  }

  // A pivot at the vertex: a virtual vertex made there stands for the end.
  Interaction* session = GetInteraction();
  std::vector<PivotVertexData> pivots;
  if (VirtualVertexFoundation::s_findPivotPointsAtVertices(session, &m_purityManager, {vertex},
                                                           edge, 0, pivots) &&
      !pivots.empty() && pivots.front().IsNewPointNeeded()) {
    int made = vertex;
    VirtualVertex* virtualVertex = nullptr;
    std::vector<RefDefPair> discarded;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    SetUpTippingPivotVertex(pivots.front(), {edge}, false, made, virtualVertex, discarded, &result);
    if (virtualVertex != nullptr) return virtualVertex->GetVirtualPointEntityTag();
  }
  return seedSelected ? vertex : 0;
}

void ConfigureManager2::ProcessVirtualVerticesAtProfileEdgeEnds(int edge,
                                                                const std::vector<int>& ends) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  for (int end : ends) {
    if (lx.EntityIsVertex(end)) continue;
    std::vector<VirtualVertex*> vertices;
    VirtualVertex::IsPointReferenceEntity(session, end, &vertices);
    for (VirtualVertex* vertex : vertices) {
      const std::vector<Reference*>& references = vertex->GetDefiningReferenceArray();
      if (references.size() < 2 || references[0] == nullptr || references[1] == nullptr) continue;
      Reference* other = references[0]->GetEntityTag() == edge ? references[1] : references[0];
      if (m_processedRefsForRigidExpansion.count(other->GetRefDefPair()) != 0)
        ProcessVirtualVertex(vertex, true);
    }
  }
}

// The adaptive-lift stage's names for the end choices above.
void ConfigureManager2::CollectAdaptiveLiftEntitiesAtVertex(int edge, int vertex,
                                                            const std::vector<int>& related,
                                                            std::vector<int>& out) {
  ProcessTangentArcsAtProfileVertex(edge, vertex, related, out);
}

int ConfigureManager2::FindAdaptiveLiftEntityAtVertex(int edge, int otherEdge, int vertex,
                                                      const std::set<int>& related) {
  return ProfileEdgeGetAdaptiveLiftEndEntity(edge, otherEdge, vertex, related);
}

}  // namespace ZEMUNIT015
