// Widening and translating the entity lists of the expansion stages: the entities of a rigid
// procedural feature, class members, instanced pairs, the open-end edges of profile vertices,
// and the two ends that bound a profile edge.
#include <set>

#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/VirtualVertexFoundation.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

using Pairs = std::vector<std::pair<int, Instance*>>;

// Appends the feature's topology and, where it has a coordinate system, that system's reference
// entities and auxiliary body faces. The feature is noted before the work starts, so a second call
// for it appends nothing.
void ConfigureManager2::CollectRPFs(int feature, Pairs& out) {
  if (!m_rpfTopologyFeatures.insert(feature).second) return;
  Interaction* session = GetInteraction();
  std::vector<int32_t> tags;
  if (FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(feature))
    KWMUtils::FeatAskTopolList(feature, *parameters, tags);
  if (CoordinateSystem* system = session->FindCoordinateSystem(feature, nullptr)) {
    system->AppendReferenceEntities(tags);
    system->AppendAuxiliaryBodyFaces(tags);
  }
  for (int32_t tag : tags) out.emplace_back(tag, nullptr);
}

// The input pairs stay at the front and class members follow. Duplicates are not removed, so a
// member that was also in the input can appear twice.
Pairs ConfigureManager2::CollectEquivalenceClassMembers(const Pairs& pairs) {
  Pairs result = pairs;
  Interaction* session = GetInteraction();
  for (const auto& [tag, instance] : pairs) {
    std::vector<Reference*> references;
    session->FindInReferenceMap(tag, instance, references);
    EquivalenceClass* cls = nullptr;
    // A pair is widened when it has exactly one reference and that reference heads a class. With
    // several references, or a member that is not the head, the pair stays as it came.
    if (references.size() != 1 || references.front() == nullptr ||
        !references.front()->IsEquivalenceClassHeadReference(&cls) || cls == nullptr)
      continue;
    std::vector<RefDefPair> members;
    cls->GetAllReferences(members, true);
    result.insert(result.end(), members.begin(), members.end());
  }
  return result;
}

Pairs ConfigureManager2::CollectInstancedRefDefPairs(const Pairs& pairs) {
  Interaction* session = GetInteraction();
  if (session == nullptr) return {};
  return session->ExpandRefDefPairsOverInstances(pairs);
}

// Keeps the input and adds, for each profile or sketch vertex that is an open end, the edge ending
// there, under the vertex's own instance.
Pairs ConfigureManager2::CollectOpenEndProfileEdges(const Pairs& pairs) {
  Pairs result = pairs;
  Interaction* session = GetInteraction();
  // Without profiles and sketches no vertex can qualify, so the kernel is not asked about each
  // pair.
  if (session->GetProfiles().empty() && session->GetSketches().empty()) return result;
  LXUtils& lx = session->GetLXUtils();
  for (const auto& [tag, instance] : pairs) {
    if (!lx.EntityIsVertex(tag) || !session->IsProfileOrSketchEntity(tag)) continue;
    int32_t edge = 0;
    if (lx.VertexIsOpenEnd(tag, &edge)) result.emplace_back(edge, instance);
  }
  return result;
}

// True when exactly two ends were found. The list is filled in either case, so a caller that gets
// false may still see one end or none.
bool ConfigureManager2::FindDefiningEndsForProfileEdge(int edge, std::vector<int>& ends) {
  ends.clear();
  // Incomplete results are cached too, and the return value is worked out again from the stored
  // size. A repeated query therefore does not create another virtual vertex for the edge.
  if (auto cached = m_definingEndsForProfileEdge.find(edge);
      cached != m_definingEndsForProfileEdge.end()) {
    ends = cached->second;
    return ends.size() == 2;
  }
  std::vector<int> relatedList;
  ProfileEntityGetGeometricallyRelatedEntities(edge, false, relatedList);
  const std::set<int> related(relatedList.begin(), relatedList.end());
  Interaction* session = GetInteraction();
  std::vector<int32_t> vertices;
  session->GetLXUtils().EdgeAskVertices(edge, vertices);
  for (int32_t vertex : vertices) {
    if (vertex == 0) continue;
    // A vertex geometrically related to the edge bounds it directly. Any other vertex needs a
    // pivot point to stand in for it.
    if (related.count(vertex) != 0) {
      ends.push_back(vertex);
      continue;
    }
    std::vector<PivotVertexData> pivots;
    if (!VirtualVertexFoundation::s_findPivotPointsForVertices(session, &m_purityManager, {vertex},
                                                               edge, pivots))
      continue;
    PivotVertexData& pivot = pivots.front();
    // The pivot may already coincide with an existing vertex, which then serves as the end;
    // otherwise a virtual vertex is created and its point entity is used.
    if (!pivot.IsNewPointNeeded()) {
      ends.push_back(pivot.GetVertex());
      continue;
    }
    int made = 0;
    int error = 0;
    VirtualVertex* virtualVertex = nullptr;
    Pairs adjacent;
    CreatePivotVirtualVertex(pivot, {edge}, false, made, virtualVertex, adjacent, error);
    // A failed creation leaves this end out without stopping the loop, and the method then reports
    // false unless two other ends were found.
    if (error == 0 && virtualVertex != nullptr)
      ends.push_back(virtualVertex->GetVirtualPointEntityTag());
  }
  m_definingEndsForProfileEdge[edge] = ends;
  return ends.size() == 2;
}

}  // namespace ZEMUNIT015
