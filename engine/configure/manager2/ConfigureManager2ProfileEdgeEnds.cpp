// The defining ends of circular and b-curve profile edges: the selected vertices, arcs and
// virtual vertices that pin an edge's ends, and whether a vertex or virtual vertex pins one.
#include <algorithm>
#include <map>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/structure/ProfileModelUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Selected, or selected or scaled, taken with no instance.
bool IsPinned(const ConfigureManager2& manager, int entity) {
  const RefDefPair pair(entity, nullptr);
  return manager.IsEntityInRigidGroupOrSelectedEffectively(pair) ||
         manager.IsEntitySelectedOrScaledEffectively(pair);
}

bool IsCircle(LXUtils& lx, int entity) {
  return lx.EntityAskGeometryClass(entity) == LX_CLASS_circle;
}

// The partners share one identical class: the first partner with a class fixes it, those
// before it have none, and every later one has that class.
bool ShareOneIdenticalClass(ConfigureManager2& manager, const std::vector<int>& partners) {
  EquivalenceClass* fixed = nullptr;
  for (int partner : partners) {
    EquivalenceClass* own =
        manager.RefDefPairGetUsingIdenticalClass(RefDefPair(partner, nullptr), nullptr, nullptr);
    if (fixed == nullptr) {
      // Runs until a partner with a class turns up, so classes none, A, A pass, while A, none
      // fails because the missing class differs from A.
      fixed = own;
    } else if (own != fixed) {
      return false;
    }
  }
  // An empty list, or one in which no partner has a class, ends up here too and counts as sharing.
  return true;
}

}  // namespace

// Fills one slot per edge vertex, in falling priority: the vertex itself if pinned, then for
// circles a pinned arc among the vertex's identical entities, then the edge's pinned virtual
// vertices. The return value is the size of out: 2 lists the ends in vertex order, 1 means a
// single end is enough to define the edge, and 0 covers both no end found and one end that does
// not suffice.
int ConfigureManager2::ProfileEdgeGetDefiningEndEntities(int edge, std::vector<int>& out) {
  out.clear();
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  std::vector<int32_t> vertices;
  lx.EdgeAskVertices(edge, vertices);
  // Forces exactly two entries, padding with 0 when the kernel gives fewer, so that the indexing
  // by slot below stays in range.
  vertices.resize(2, 0);
  std::vector<int> slots{0, 0};
  const bool isCircle = IsCircle(lx, edge);
  for (size_t i = 0; i < 2; ++i) {
    const int vertex = vertices[i];
    if (vertex == 0) continue;
    if (IsPinned(*this, vertex)) {
      slots[i] = vertex;
      continue;
    }
    if (!isCircle) continue;
    std::vector<int32_t> identical;
    session->GetProfileModelUtils().GetIdenticalEntities(vertex, identical);
    std::vector<int> candidates;
    for (int32_t entity : identical) {
      if (entity == edge || !IsPinned(*this, entity) ||
          !IsCircle(lx, entity))
        continue;
      std::vector<int> partners;
      std::map<int, std::vector<int>> byVertex;
      // The arc qualifies only if one of its tangent partners touches it at this very vertex. The
      // false argument keeps the geometric finder out, so only tangent relations count.
      ProfileEdgeGetGeometricallyRelatedEntities(entity, false, partners, &byVertex, nullptr);
      if (byVertex.count(vertex) != 0) candidates.push_back(entity);
    }
    // Two or more qualifying arcs are ambiguous, so the slot then stays empty for the virtual
    // vertices to fill.
    if (candidates.size() == 1) slots[i] = candidates.front();
  }

  if (slots[0] == 0 || slots[1] == 0) {
    std::vector<Reference*> references;
    session->FindInReferenceMap(edge, nullptr, references);
    if (!references.empty()) {
      std::vector<VirtualVertex*> virtualVertices;
      references.front()->GetVirtualVertices(virtualVertices);
      for (VirtualVertex* vv : virtualVertices) {
        if (vv == nullptr || !IsPinned(*this, vv->GetVirtualPointEntityTag())) continue;
        const int point = vv->GetVirtualPointEntityTag();
        // Distance decides only while both slots are empty: distances 3 and 5 pick slot 0, 4 and 4
        // pick slot 1. Once one slot is taken, the next pinned virtual vertex goes to the other
        // wherever it lies, and later ones change nothing.
        if (slots[0] == 0 && slots[1] == 0) {
          // A tie goes to the second end.
          const Vec at = vv->GetVirtualPointPosition();
          const double first = Vec::DistanceTo(at, lx.VertexAskPosition(vertices[0]));
          const double second = Vec::DistanceTo(at, lx.VertexAskPosition(vertices[1]));
          slots[first < second ? 0 : 1] = point;
        } else if (slots[0] == 0) {
          slots[0] = point;
        } else if (slots[1] == 0) {
          slots[1] = point;
        }
      }
    }
  }

  if (slots[0] != 0 && slots[1] != 0) {
    out = slots;
  } else if (slots[0] != 0 || slots[1] != 0) {
    // One end is enough for a b-curve at once; other edges must pass the tests of
    // IsProfileEdgeDefinedByOneEnd. A lone entry in out does not tell which end it belongs to.
    if (lx.TopolAskGeometryClass(edge) == LX_CLASS_bcurve ||
        IsProfileEdgeDefinedByOneEnd(edge, vertices, slots))
      out.push_back(slots[0] != 0 ? slots[0] : slots[1]);
  }
  return static_cast<int>(out.size());
}

bool ConfigureManager2::IsProfileEdgeDefinedByOneEnd(int edge, const std::vector<int>& vertices,
                                                     const std::vector<int>& slots) {
  if (slots.size() < 2 || vertices.size() < 2) return false;
  if (slots[0] == 0 && slots[1] == 0) return false;
  if (slots[0] != 0 && slots[1] != 0) return true;
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  // With slots 0 and 57, defined is 1 and o is vertices[0], the open end. d is 0 when the slot
  // holds an arc or a virtual point instead of a vertex, and the tangency tests at d then do not
  // apply.
  const size_t defined = slots[0] != 0 ? 0 : 1;
  const int d = lx.EntityIsVertex(slots[defined]) ? slots[defined] : 0;
  const int o = vertices[1 - defined];

  std::vector<int32_t> others;
  lx.EdgeAskOtherEdgesAtVertex(edge, o, others);
  std::vector<int32_t> unders;
  // A single blend edge at the open end is handled apart: the edge counts as defined unless an
  // entity identical to d, other than the blend's own unders, is tangent to it.
  if (others.size() == 1 && session->EntityGetBlendUnders(others.front(), unders) &&
      !unders.empty()) {
    if (d == 0) return true;
    std::vector<int32_t> identical;
    session->GetProfileModelUtils().GetIdenticalEntities(d, identical);
    for (int32_t entity : identical) {
      if (std::find(unders.begin(), unders.end(), entity) != unders.end()) continue;
      std::vector<int> partners;
      ProfileEdgeGetGeometricallyRelatedEntities(entity, false, partners, nullptr, nullptr);
      if (Contains(partners, edge)) return false;
    }
    return true;
  }

  std::vector<int> partners;
  std::map<int, std::vector<int>> byVertex;
  ProfileEdgeGetGeometricallyRelatedEntities(edge, false, partners, &byVertex, nullptr);
  // A tangent partner touching at the defined vertex rules the edge out. At the open end, having
  // no partner is accepted; otherwise the first must be a circle and all must share one identical
  // class.
  if (d != 0 && byVertex.count(d) != 0) return false;
  auto atOpen = byVertex.find(o);
  if (atOpen != byVertex.end() && !atOpen->second.empty()) {
    if (!IsCircle(lx, atOpen->second.front())) return false;
    return ShareOneIdenticalClass(*this, atOpen->second);
  }
  return true;
}

// Writes to result only when every test passes: it is then replaced by the vertex followed by the
// partners. On each early return the caller's list keeps its old contents, so an unchanged list
// means the arcs were not taken.
void ConfigureManager2::ProcessTangentArcsAtProfileVertex(int edge, int vertex,
                                                          const std::vector<int>& partners,
                                                          std::vector<int>& result) {
  LXUtils& lx = GetInteraction()->GetLXUtils();
  for (int partner : partners)
    if (!IsCircle(lx, partner) || IsPinned(*this, partner)) return;
  if (!ShareOneIdenticalClass(*this, partners)) return;
  EquivalenceClass* own =
      RefDefPairGetUsingIdenticalClass(RefDefPair(edge, nullptr), nullptr, nullptr);
  bool found = false;
  for (size_t i = 0; i < partners.size() && !found; ++i) {
    std::vector<int> further;
    ProfileEdgeGetGeometricallyRelatedEntities(partners[i], false, further, nullptr, nullptr);
    for (int entity : further) {
      EquivalenceClass* other =
          RefDefPairGetUsingIdenticalClass(RefDefPair(entity, nullptr), nullptr, nullptr);
      // The edge itself can turn up among its partners' tangents, and comparing with own keeps it
      // and its identical entities from counting. Some partner must lead on to an entity of
      // another class.
      if (other != nullptr && other != own) {
        found = true;
        break;
      }
    }
  }
  if (!found) return;
  result.clear();
  result.push_back(vertex);
  result.insert(result.end(), partners.begin(), partners.end());
}

bool ConfigureManager2::IsProfileVertexDefiningEndOfCircleEdge(int vertex) {
  LXUtils& lx = GetInteraction()->GetLXUtils();
  std::vector<int32_t> edges;
  lx.VertexAskEdges(vertex, edges, nullptr);
  // Two equal entries mean that one edge starts and finishes at this vertex, so there is no
  // separate end to define.
  if (edges.empty() || (edges.size() == 2 && edges[0] == edges[1])) return false;
  if (std::none_of(edges.begin(), edges.end(), [&](int e) { return IsCircle(lx, e); }))
    return false;
  for (int32_t e : edges) {
    if (!IsDefinedProfileCircleEdge(e)) continue;
    std::vector<int> ends;
    FindDefiningEndsForProfileEdge(e, ends);
    if (Contains(ends, vertex)) return true;
  }
  return false;
}

// An edge in the entity pair list needs just a tangent partner touching at the vertex, and its
// defining ends are not consulted. Other b-curves must be defined and name the vertex among their
// ends. An edge that fails does not stop the search.
bool ConfigureManager2::IsProfileVertexDefiningEndOfBcurveEdge(int vertex) {
  LXUtils& lx = GetInteraction()->GetLXUtils();
  std::vector<int32_t> edges;
  lx.VertexAskEdges(vertex, edges, nullptr);
  for (int32_t e : edges) {
    if (lx.TopolAskGeometryClass(e) != LX_CLASS_bcurve) continue;
    if (IsEntityPairInList(RefDefPair(e, nullptr))) {
      std::vector<int> partners;
      std::map<int, std::vector<int>> byVertex;
      ProfileEdgeGetGeometricallyRelatedEntities(e, false, partners, &byVertex, nullptr);
      if (byVertex.count(vertex) != 0) return true;
    } else if (IsDefinedProfileBcurveEdge(e)) {
      std::vector<int> ends;
      FindDefiningEndsForProfileEdge(e, ends);
      if (Contains(ends, vertex)) return true;
    }
  }
  return false;
}

bool ConfigureManager2::IsProfileVertexDefiningEndOfCurveEdge(int vertex) {
  return IsProfileVertexDefiningEndOfCircleEdge(vertex) ||
         IsProfileVertexDefiningEndOfBcurveEdge(vertex);
}

// The match is on the tag of the virtual point, as that is what a list of defining ends holds for
// a virtual vertex. One defining reference whose edge lists the point is enough.
bool ConfigureManager2::IsVirtualVertexDefiningEndOfCurveEdge(VirtualVertex* vertex) {
  if (vertex == nullptr) return false;
  const int point = vertex->GetVirtualPointEntityTag();
  for (Reference* reference : vertex->GetDefiningReferenceArray()) {
    if (reference == nullptr) continue;
    const int entity = reference->GetEntityTag();
    if (!IsDefinedProfileCircleEdge(entity) && !IsDefinedProfileBcurveEdge(entity)) continue;
    std::vector<int> ends;
    FindDefiningEndsForProfileEdge(entity, ends);
    if (Contains(ends, point)) return true;
  }
  return false;
}

}  // namespace ZEMUNIT015
