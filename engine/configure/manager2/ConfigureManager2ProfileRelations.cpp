// Tangency of profile and sketch entities for the second configure: the partners of an edge
// from its tangent relations and from tangent-at-edge relationships the geometric finder
// reports, grouped by the vertex where they touch, and the touching vertices of a relation.
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// The vertex the two edges share; without one, every vertex of either lying on the other.
std::vector<int32_t> TouchingVertices(LXUtils& lx, int edge, int partner) {
  // A tag of 0 means no shared vertex. When there is one, it is the sole answer and other contacts
  // are not looked up.
  const int32_t common = lx.EdgeFindCommonVertex(edge, partner);
  if (common != 0) return {common};
  std::vector<int32_t> contacts;
  lx.EdgeFindContactPoints(edge, partner, contacts);
  return contacts;
}

// An entity without a reference has no membership to relax, so it counts as not relaxed and its
// pairs are kept.
bool IsRelaxedIn(const Reference* reference, const Relation* relation) {
  return reference != nullptr && FoundDataMember::IsMembershipRelaxed(reference, relation);
}

}  // namespace

// Reads a relation's pairs once and answers later calls from the cache, so a change to the
// relation shows only after its entry is dropped. The result refers to the cached entry, which
// must not be removed while a caller loops over it. A null relation gets an empty list, cached
// like the others.
const ConfigureManager2::SatisfyingPairs& ConfigureManager2::RelationGetPairsThatSatisfyRelation(
    Relation* relation) {
  auto cached = m_relationSatisfyingPairs.find(relation);
  if (cached != m_relationSatisfyingPairs.end()) return cached->second;
  int count = 0;
  std::vector<RefDefPair> firsts;
  std::vector<RefDefPair> seconds;
  SatisfyingPairs pairs;
  if (relation != nullptr) relation->GetPairsThatSatisfyRelation(count, firsts, seconds);
  // Only as many as both lists hold.
  const size_t n = std::min({static_cast<size_t>(std::max(count, 0)), firsts.size(), seconds.size()});
  // A count of 5 with lists of 4 and 3 gives n = 3. A negative count is raised to 0 before the
  // conversion to size_t, which would otherwise turn it into a huge number.
  for (size_t i = 0; i < n; ++i) pairs.emplace_back(firsts[i], seconds[i]);
  return m_relationSatisfyingPairs.emplace(relation, std::move(pairs)).first->second;
}

// Appends the partners to out without clearing it or removing duplicates, so callers start with an
// empty list. byVertex is cleared and rebuilt. relationCount receives the number of relations and
// relationships that gave a partner, not the number of partners.
void ConfigureManager2::ProfileEdgeGetGeometricallyRelatedEntities(
    int edge, bool find, std::vector<int>& out, std::map<int, std::vector<int>>* byVertex,
    int* relationCount) {
  Interaction* session = GetInteraction();
  const RefDefPair pair(edge, nullptr);
  FindEquivalenceClassesAndRelations({pair});
  Reference* own = session->FindInReferenceMap(edge, nullptr);
  EquivalenceClass* identical = RefDefPairGetUsingIdenticalClass(pair, nullptr, nullptr);
  int counter = 0;

  // Tangent relations, of the identical class's head when there is one.
  if (own != nullptr) {
    ReferenceBase* source = own;
    // The relations come from the head of the class, but relaxation is checked on the edge's own
    // reference and the pairs are matched on the edge's own tag. An edge relaxed out of a relation
    // thus gets no partners from it, even when the head still holds it.
    if (identical != nullptr && identical->GetHeadReference() != nullptr)
      source = identical->GetHeadReference();
    std::vector<Relation*> relations;
    source->GetRelationsOfType(ZEM::RelationTypeTangent, relations);
    for (Relation* relation : relations) {
      if (IsRelaxedIn(own, relation)) continue;
      bool contributed = false;
      // The edge may stand on either side of a pair. For edge 30, the pairs (12, 30) and (30, 45)
      // add 12 and 45 to out but raise the counter by just 1.
      for (const auto& [first, second] : RelationGetPairsThatSatisfyRelation(relation)) {
        if (first.first == edge) {
          out.push_back(second.first);
          contributed = true;
        } else if (second.first == edge) {
          out.push_back(first.first);
          contributed = true;
        }
      }
      if (contributed) ++counter;
    }
  }

  // Tangent-at-edge relationships the finder reports around the edge.
  if (find) {
    double timer = 0.0;
    Timer::Start(timer);
    std::vector<FoundRelationship*> found;
    session->GetRelationshipFinder().FindGeometricRelationships(pair, IsInitialSeedEntity(edge),
                                                                found);
    session->GetInfoCollector().IncrementC2GeometricFindTime(Timer::ElapsedSeconds(timer));
    for (FoundRelationship* relationship : found) {
      if (relationship == nullptr ||
          relationship->GetType() != ZEM::GeometricFindRelationshipTypeTangentAtEdge ||
          !relationship->IsRedundant() || relationship->GetPairsThatSatisfyRelationship().empty())
        continue;
      std::vector<RefDefPair> firsts;
      std::vector<RefDefPair> seconds;
      relationship->GetPairsThatSatisfyRelationship(firsts, seconds);
      bool contributed = false;
      for (size_t i = 0; i < firsts.size(); ++i) {
        if (firsts[i].first == edge) {
          out.push_back(seconds[i].first);
          contributed = true;
        } else if (seconds[i].first == edge) {
          out.push_back(firsts[i].first);
          contributed = true;
        }
      }
      if (contributed) ++counter;
    }
  }

  if (byVertex != nullptr) {
    byVertex->clear();
    LXUtils& lx = session->GetLXUtils();
    // Groups everything in out, including entries there before the call. A partner with several
    // contacts is listed under each vertex, while one with none stays in out and appears in no
    // group, so callers must not expect the map to cover the whole list.
    for (int partner : out)
      for (int32_t vertex : TouchingVertices(lx, edge, partner)) (*byVertex)[vertex].push_back(partner);
  }
  if (relationCount != nullptr) *relationCount = counter;
}

void ConfigureManager2::ProfileEntityGetGeometricallyRelatedEntities(
    int entity, bool findRelationships, std::vector<int>& related,
    std::map<int, std::vector<int>>* vertexEntities) {
  LXUtils lx;
  if (lx.EntityIsEdge(entity)) {
    ProfileEdgeGetGeometricallyRelatedEntities(entity, findRelationships, related, vertexEntities,
                                               nullptr);
    return;
  }
  // A vertex: the edges at it, or at a vertex identical to it, that have a tangent partner
  // there, with those partners; other entities have no profile partners.
  if (!lx.EntityIsVertex(entity)) return;
  std::set<int> edges;
  // For a vertex the finder is used whatever findRelationships says. The set makes the edges
  // unique and ordered by tag before they are appended to related.
  ProfileVertexGetGeometricallyRelatedEntities(entity, true, &edges);
  related.insert(related.end(), edges.begin(), edges.end());
  if (vertexEntities != nullptr) {
    vertexEntities->clear();
    if (!edges.empty()) (*vertexEntities)[entity].assign(edges.begin(), edges.end());
  }
}

// True when some edge at the vertex, or at one identical to it, has a tangent partner touching
// there. The unnamed flag has no effect. With edges given, the search goes on to collect each such
// edge and its partners; without it, the first hit is enough.
bool ConfigureManager2::ProfileVertexGetGeometricallyRelatedEntities(int vertex, bool,
                                                                     std::set<int>* edges) {
  std::vector<RefDefPair> identical;
  RefDefPairGetIdenticalRefDefPairs(RefDefPair(vertex, nullptr), identical);
  if (edges != nullptr) edges->clear();
  bool result = false;
  LXUtils& lx = GetInteraction()->GetLXUtils();
  for (const RefDefPair& pair : identical) {
    if (!lx.EntityIsVertex(pair.first)) continue;
    std::vector<int32_t> vertexEdges;
    lx.VertexAskEdges(pair.first, vertexEdges, nullptr);
    // A vertex standing alone is answered from its first edge.
    if (identical.size() == 1 && vertexEdges.size() > 1) vertexEdges.resize(1);
    for (int32_t edge : vertexEdges) {
      std::vector<int> partners;
      std::map<int, std::vector<int>> byVertex;
      ProfileEdgeGetGeometricallyRelatedEntities(edge, true, partners, &byVertex, nullptr);
      // The lookup uses the identical vertex being visited, not the vertex passed in, because
      // contacts are keyed by the vertices of this edge.
      auto listed = byVertex.find(pair.first);
      if (listed == byVertex.end()) continue;
      result = true;
      if (edges == nullptr) return true;
      edges->insert(edge);
      edges->insert(listed->second.begin(), listed->second.end());
    }
  }
  return result;
}

// Looks through the edge's own tangent relations and those of its class head, dropping any in
// which the edge itself is relaxed. An edge without a reference gives an empty list.
void ConfigureManager2::ProfileEdgeGetTangentRelationsAtVertex(int edge, int vertex,
                                                               std::vector<Relation*>& out) {
  out.clear();
  Interaction* session = GetInteraction();
  Reference* own = session->FindInReferenceMap(edge, nullptr);
  if (own == nullptr) return;
  std::vector<Relation*> relations;
  own->GetRelationsOfType(ZEM::RelationTypeTangent, relations);
  EquivalenceClass* identical =
      RefDefPairGetUsingIdenticalClass(RefDefPair(edge, nullptr), nullptr, nullptr);
  if (identical != nullptr && identical->GetHeadReference() != nullptr) {
    std::vector<Relation*> ofHead;
    identical->GetHeadReference()->GetRelationsOfType(ZEM::RelationTypeTangent, ofHead);
    relations.insert(relations.end(), ofHead.begin(), ofHead.end());
  }
  for (Relation* relation : relations) {
    if (IsRelaxedIn(own, relation)) continue;
    std::vector<int> vertices;
    // These vertices come from all unrelaxed pairs of the relation, not just those that contain
    // the edge.
    ProfileRelationGetTangentVertices(relation, vertices, nullptr);
    if (std::find(vertices.begin(), vertices.end(), vertex) != vertices.end())
      out.push_back(relation);
  }
}

// Returns the number of entries in vertices, where a vertex touched by two pairs counts twice. A
// null or relaxed relation gives 0. pairs is appended to without being cleared, and also receives
// pairs that touch nowhere, so its entries do not line up with vertices.
int ConfigureManager2::ProfileRelationGetTangentVertices(Relation* relation,
                                                         std::vector<int>& vertices,
                                                         std::vector<std::pair<int, int>>* pairs) {
  vertices.clear();
  if (relation == nullptr || relation->IsRelaxed()) return 0;
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  for (const auto& [first, second] : RelationGetPairsThatSatisfyRelation(relation)) {
    // A relation that is not relaxed as a whole can still have relaxed members, so both sides are
    // checked and one relaxed side drops the pair.
    if (IsRelaxedIn(session->FindInReferenceMap(first, false), relation) ||
        IsRelaxedIn(session->FindInReferenceMap(second, false), relation))
      continue;
    for (int32_t vertex : TouchingVertices(lx, first.first, second.first)) vertices.push_back(vertex);
    if (pairs != nullptr) pairs->emplace_back(first.first, second.first);
  }
  return static_cast<int>(vertices.size());
}

}  // namespace ZEMUNIT015
