// Rigidity at the vertices of a profile edge the second configure expands from: whether the
// vertex (and some arcs at it) is held so the profile's open end keeps its place, and which
// classes of edges the entity lies on move together as one group.
#include <lithocore/lx.h>

#include <algorithm>
#include <optional>

#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/ProfileModelUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Compares the class the kernel reports for the entity with one LX class value, so a line, circle
// or b-curve test reads the same wherever this file makes it.
bool IsOfClass(LXUtils& lx, int entity, int32_t geometryClass) {
  return lx.EntityAskGeometryClass(entity) == geometryClass;
}

}  // namespace

// The axis tests of the axis locking answer both for the profile decisions.
bool ConfigureManager2::IsAxisOnRotationAxis(int entity) {
  // Adds no condition of its own. The rigidity code below uses it to leave geometry centred on the
  // rotation axis out of its b-curve and arc cases.
  return EntityIsRotationAxisCoincident(entity);
}

// The class test comes first, so the alignment test is asked only of lines; an arc or b-curve
// answers false whatever its direction.
bool ConfigureManager2::IsStraightEdgeAlongOperationDirection(int entity) {
  return IsOfClass(GetInteraction()->GetLXUtils(), entity, LX_CLASS_line) &&
         EntityAlignedWithOperation(entity);
}

// Decides in three stages whether the vertex is held: a crowded vertex, then b-curves and arcs at
// it, then an impure open end during a scale-value edit. A held vertex goes to the front of the
// output and held arcs to the back. With an empty output, vertex 7 and arcs 12 and 15 give 7, 12,
// 15. If nothing is held the output is left as it was.
void ConfigureManager2::ProfileVertexCollectOpenEndRigidityEntities(int entity, int vertex,
                                                                    const std::vector<int>& edges,
                                                                    std::vector<int>& out) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  ProfileModelUtils& profiles = session->GetProfileModelUtils();
  bool held = false;

  // A vertex many edges meet at.
  if (profiles.CountIdenticalVertexEdges(vertex, nullptr, nullptr)) {
    // With no other edges given there is nothing to weigh, so the crowded vertex is held at once.
    // Otherwise only a line meeting exactly one circle is considered here; other combinations fall
    // through to the later stages.
    if (edges.empty()) {
      held = true;
    } else if (IsOfClass(lx, entity, LX_CLASS_line) && edges.size() == 1 &&
               IsOfClass(lx, edges[0], LX_CLASS_circle)) {
      std::vector<int> partners;
      ProfileEdgeGetGeometricallyRelatedEntities(edges[0], false, partners, nullptr, nullptr);
      // The circle must have exactly one related entity. It then holds the vertex if it is closed,
      // which shows as the same vertex at both ends, or if either of its ends is an open end of
      // the profile.
      if (partners.size() == 1) {
        std::vector<int32_t> ends;
        lx.EdgeAskVertices(edges[0], ends);
        const bool closed = ends.size() == 2 && ends[0] == ends[1];
        held = closed || std::any_of(ends.begin(), ends.end(), [&](int32_t end) {
                 return profiles.ProfileVertexIsOpenEnd(end);
               });
      }
    }
    if (held) {
      // Returning here skips the arc stage, so a vertex held for being crowded brings no arcs with
      // it.
      out.insert(out.begin(), vertex);
      return;
    }
  }

  // B-curves identical to the vertex, and arcs tangent to b-curves.
  if (!edges.empty()) {
    // The b-curves are looked for among everything identical to the vertex, not just among the
    // edges passed in, because the entity itself may be one of them.
    std::vector<int32_t> identical;
    profiles.GetIdenticalEntities(vertex, identical);
    std::set<int> bcurves;
    for (int32_t member : identical)
      if (IsOfClass(lx, member, LX_CLASS_bcurve)) bcurves.insert(member);
    if (!bcurves.empty() && !IsAxisOnRotationAxis(entity)) {
      if (bcurves.count(entity) == 0) {
        // The entity is not one of the b-curves, so the vertex is held only if one of the given
        // edges is.
        if (std::any_of(edges.begin(), edges.end(), [&](int e) { return bcurves.count(e) != 0; }))
          held = true;
      } else {
        // The entity is itself one of the b-curves. The vertex is held unless its only other edge
        // is a reblend with no impure connections, which can follow the curve; two edges, or one
        // impure reblend, hold it.
        const bool pureReblend = edges.size() == 1 && IsReblend(edges[0], nullptr, nullptr) &&
                                 !m_purityManager.EntityHasImpureConnections(edges[0]);
        if (!pureReblend) held = true;
      }
    }
    for (int e : edges) {
      const RefDefPair pair(e, nullptr);
      // Edges already in the rigid group, selected or scaled have their movement settled, so they
      // are not added again as held arcs.
      if (IsEntityInRigidGroupOrSelectedEffectively(pair) ||
          IsEntitySelectedOrScaledEffectively(pair))
        continue;
      if (!IsOfClass(lx, e, LX_CLASS_circle) || IsAxisOnRotationAxis(e)) continue;
      std::vector<int> partners;
      ProfileEdgeGetGeometricallyRelatedEntities(e, true, partners, nullptr, nullptr);
      // An arc with exactly one related entity is passed over even if that entity is a b-curve;
      // with two or more, a single b-curve among them is enough to hold both the arc and the
      // vertex.
      if (partners.size() == 1) continue;
      if (std::any_of(partners.begin(), partners.end(),
                      [&](int partner) { return IsOfClass(lx, partner, LX_CLASS_bcurve); })) {
        out.push_back(e);
        held = true;
      }
    }
  }

  // During a scale-value drag an impure open end stays where it is.
  if (!held && m_scaleValueEdit && profiles.ProfileVertexIsOpenEnd(vertex) &&
      m_purityManager.EntityHasImpureConnections(vertex))
    held = true;

  if (held) out.insert(out.begin(), vertex);
}

// The edge has to be a profile or sketch edge that really ends at the vertex. With openEnd set,
// the vertex must also be an open end of the profile; without it, being an end of the edge is
// enough.
bool ConfigureManager2::ShouldKeepProfileVertexRigidToEdge(int vertex, int edge, bool openEnd) {
  Interaction* session = GetInteraction();
  if (!session->EntityIsProfileOrSketchVertex(vertex) ||
      !session->EntityIsProfileOrSketchEdge(edge))
    return false;
  std::vector<int32_t> ends;
  session->GetLXUtils().EdgeAskVertices(edge, ends);
  if (std::find(ends.begin(), ends.end(), vertex) == ends.end()) return false;
  return !openEnd || session->GetProfileModelUtils().ProfileVertexIsOpenEnd(vertex);
}

// True only for an edge that ends at the vertex and is not in the related set, so an edge
// elsewhere in the profile answers false as well.
bool ConfigureManager2::ShouldEdgeTipAtVertex(int vertex, int edge,
                                              const std::set<int>& related) {
  // An edge geometrically related to the vertex places it; it does not tip there.
  if (related.count(edge) != 0) return false;
  std::vector<int32_t> ends;
  GetInteraction()->GetLXUtils().EdgeAskVertices(edge, ends);
  return std::find(ends.begin(), ends.end(), vertex) != ends.end();
}

// Gathers the distinct classes the entity lies on, chooses those that must move together with it,
// and appends one group of entity tags for each chosen class. Groups already in the output are
// kept, and nothing is appended when no class is found.
void ConfigureManager2::ProfileEntityCollectCoincidentClassGroups(
    int entity, const std::vector<int>& partners, std::vector<std::vector<int>>& groups) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  std::vector<EquivalenceClass*> found;
  session->GetProfileModelUtils().CollectLiesOnEdgeClasses(entity, nullptr, found, nullptr);
  std::vector<EquivalenceClass*> classes;
  // Nulls and repeats are dropped while the order found is kept. The index of a class in this list
  // is also its index in pairsOf, so the list must not change after this.
  for (EquivalenceClass* cls : found)
    if (cls != nullptr && std::find(classes.begin(), classes.end(), cls) == classes.end())
      classes.push_back(cls);
  if (classes.empty()) return;

  // Asked only where a choice depends on it: the answer does not change within the call.
  std::optional<bool> alongDirection;
  auto movesAlongDirection = [&]() {
    if (!alongDirection) alongDirection = IsStraightEdgeAlongOperationDirection(entity);
    return *alongDirection;
  };
  const std::set<int> partnerSet(partners.begin(), partners.end());
  // The members are looked up once for each class through its head reference, because the loop
  // below compares every class against the others. A class without a head keeps an empty list.
  std::vector<std::vector<RefDefPair>> pairsOf(classes.size());
  for (size_t i = 0; i < classes.size(); ++i) {
    Reference* head = classes[i]->GetHeadReference();
    if (head != nullptr) RefDefPairGetUsingIdenticalClass(head->GetRefDefPair(), nullptr, &pairsOf[i]);
  }

  std::set<EquivalenceClass*, TaggedEntityPtrLessThan> chosen;
  RefDefPairSet processed;
  InstanceSet instances;
  bool inRigidGroup = false;
  for (size_t i = 0; i < classes.size(); ++i) {
    EquivalenceClass* cls = classes[i];
    // An earlier class may already have pulled this one in through a rigid connection, and then it
    // needs no judgement of its own.
    if (chosen.count(cls) != 0) continue;
    const std::vector<RefDefPair>& pairs = pairsOf[i];
    // A class with a member already listed or selected has its movement decided elsewhere, so it
    // does not start a group.
    if (std::any_of(pairs.begin(), pairs.end(), [&](const RefDefPair& pair) {
          return IsEntityPairInList(pair) || IsEntitySelectedEffectively(pair);
        }))
      continue;
    std::vector<int32_t> edges;
    for (const RefDefPair& pair : pairs) {
      if (!lx.EntityIsVertex(pair.first)) continue;
      std::vector<int32_t> at;
      lx.VertexAskEdges(pair.first, at, nullptr);
      edges.insert(edges.end(), at.begin(), at.end());
    }
    // Three cases, tried in order. A b-curve at any member vertex chooses the class outright. With
    // several edges, the class is chosen if none of them is a partner: edges 31 and 32 with
    // partners {32} do not choose it, with partners {40} they do. Otherwise rigid connections to
    // the other classes decide, but not during a scale-value edit. The last two cases need an
    // entity that is not a line along the operation direction.
    if (std::any_of(edges.begin(), edges.end(),
                    [&](int32_t edge) { return IsOfClass(lx, edge, LX_CLASS_bcurve); })) {
      chosen.insert(cls);
    } else if (edges.size() > 1 && !movesAlongDirection()) {
      if (std::none_of(edges.begin(), edges.end(),
                       [&](int32_t edge) { return partnerSet.count(edge) != 0; }))
        chosen.insert(cls);
    } else if (!m_scaleValueEdit && !movesAlongDirection()) {
      std::vector<RefDefPair> reached;
      for (const RefDefPair& pair : pairs)
        FindRigidlyConnectedEntities(pair, reached, processed, instances, inRigidGroup);
      const RefDefPairSet reachedSet(reached.begin(), reached.end());
      bool other = false;
      for (size_t j = 0; j < classes.size(); ++j) {
        if (j == i) continue;
        // Reaching one member of another class ties the two together, so both are chosen. If class
        // 0 reaches a pair of class 2 but none of class 1, classes 0 and 2 each give a group and
        // class 1 is left to its own turn.
        if (std::any_of(pairsOf[j].begin(), pairsOf[j].end(),
                        [&](const RefDefPair& pair) { return reachedSet.count(pair) != 0; })) {
          chosen.insert(classes[j]);
          other = true;
        }
      }
      if (other) chosen.insert(cls);
    }
  }

  for (EquivalenceClass* cls : chosen) {
    // The chosen set has its own order, so the position in the class list is looked up again to
    // find the matching members.
    const size_t i = std::find(classes.begin(), classes.end(), cls) - classes.begin();
    if (pairsOf[i].empty()) continue;
    std::vector<int> group;
    for (const RefDefPair& pair : pairsOf[i]) group.push_back(pair.first);
    groups.push_back(std::move(group));
  }
}

}  // namespace ZEMUNIT015
