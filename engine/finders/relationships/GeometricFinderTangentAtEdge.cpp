// Entities that meet tangentially along an edge. The candidates of an entity are its
// neighbours across edges or at vertices and its blend partners; each is asked of the relation
// query once, and an answer found from the other side is reused without a query.
#include <algorithm>

#include "finders/relations/RelationQuery.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/GeometricFinder.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Identity is the tag together with the instance. The geometry fields are not compared, so one
// face under two instances counts as two records.
bool DescribesSameEntity(const GeometryData& a, const GeometryData& b) {
  return a.tag == b.tag && a.instance == b.instance;
}

// Keeps the order of arrival and skips repeats, both against the list and within the new tags: {5,
// 7} with {7, 9, 9} becomes {5, 7, 9}.
void AppendNew(std::vector<int32_t>& to, const std::vector<int>& from) {
  for (int tag : from)
    if (std::find(to.begin(), to.end(), tag) == to.end()) to.push_back(tag);
}

}  // namespace

// Answers are kept per tag, without the instance. A tag seen before returns its stored set;
// otherwise the candidates are gathered first and then judged one by one.
GeometricFinder::TangentAtEdgeFinder::TangentMap::iterator
GeometricFinder::TangentAtEdgeFinder::FindOrComputeTangentAtEdgeEntities(int tag) {
  const auto known = m_tangentEntities.find(tag);
  // An empty set is a known answer too, so an entity without partners is not searched again.
  if (known != m_tangentEntities.end()) return known;

  Interaction* session = m_owner != nullptr ? m_owner->GetInteraction() : nullptr;
  LXUtils lx;
  std::vector<int32_t> candidates;
  if (lx.EntityIsFace(tag)) {
    lx.FaceAskAdjacentFaces(tag, candidates);
  } else if (lx.EntityIsEdge(tag) && session != nullptr &&
             session->IsProfileWireEntity(tag, nullptr)) {
    lx.EdgeAskEdgesAtVertices(tag, candidates, nullptr);
    std::vector<int> related;
    // Both collectors clear their output first, so this result has to be appended before the
    // second call reuses the vector.
    m_owner->CollectNeighbourEdgesAtLyingVertices(tag, related);
    AppendNew(candidates, related);
    m_owner->CollectNeighbourEdgesAtEdgeEnds(tag, related);
    AppendNew(candidates, related);
  }
  // A session is obtained only through an owner, which is why m_owner is used below without its
  // own test.
  if (session != nullptr) {
    std::vector<int32_t> blends;
    if (lx.TopolAskGeometryClass(tag) == LX_CLASS_cyl && session->EntityIsBlendLabelledOnly(tag) &&
        session->EntityGetBlendUnders(tag, blends))
      candidates.insert(candidates.end(), blends.begin(), blends.end());
    blends.clear();
    if (m_owner->EntityGetParentBody(tag) != ZEMBody::FromEntity(tag) &&
        session->EntityGetDependentBlends(tag, blends))
      candidates.insert(candidates.end(), blends.begin(), blends.end());
  }

  // The entry is made before the early returns, so callers get a valid iterator to an empty set
  // when there are no candidates or no relation query.
  const auto entry = m_tangentEntities.emplace(tag, std::set<int32_t>()).first;
  if (candidates.empty()) return entry;
  RelationQuery* query = m_owner != nullptr ? m_owner->GetOrCreateRelationQuery() : nullptr;
  if (query == nullptr) return entry;
  // Tangency along an edge does not depend on the placement: the entity is judged in its own
  // space, as its candidates are, even when the stored record was seen through an instance.
  GeometryData from = m_fromGeometry.tag == tag && m_fromGeometry.instance == nullptr
                          ? m_fromGeometry
                          : GeometryData({tag, nullptr});
  for (int32_t candidate : candidates) {
    // Only a positive answer is taken over: if 12 was computed earlier and lists 30, then 30 lists
    // 12 without a query. If the set of 12 lacks 30, the query is still asked.
    const auto other = m_tangentEntities.find(candidate);
    if (other != m_tangentEntities.end() && other->second.count(tag) != 0) {
      entry->second.insert(candidate);
      continue;
    }
    GeometryData to({candidate, nullptr});
    bool satisfied = false;
    if (query->DoTangentAtEdgeIsSatisfiedQuery(from, to, satisfied, nullptr) && satisfied)
      entry->second.insert(candidate);
  }
  return entry;
}

bool GeometricFinder::TangentAtEdgeFinder::FindTangentAtEdge(const GeometryData& from,
                                                             const GeometryData& to) {
  if (m_owner == nullptr) return false;
  m_owner->GetOrCreateRelationQuery();
  if (!DescribesSameEntity(from, m_fromGeometry)) {
    // The record is replaced before the computation, which takes its geometry from m_fromGeometry
    // when the tag matches and there is no instance.
    m_fromGeometry = from;
    FindOrComputeTangentAtEdgeEntities(from.tag);
  }
  if (!DescribesSameEntity(to, m_toGeometry)) m_toGeometry = to;
  const auto entry = m_tangentEntities.find(from.tag);
  return entry != m_tangentEntities.end() && entry->second.count(to.tag) != 0;
}

void GeometricFinder::TangentAtEdgeFinder::SetupFromAndToGeometries(
    const RefDefPair& fromPair, const FoundRelationshipData* fromData, const RefDefPair& toPair,
    const FoundRelationshipData* toData) {
  const GeometryData from = fromData != nullptr ? fromData->GetGeometry() : GeometryData(fromPair);
  if (!DescribesSameEntity(from, m_fromGeometry)) {
    m_fromGeometry = from;
    FindOrComputeTangentAtEdgeEntities(from.tag);
  }
  const GeometryData to = toData != nullptr ? toData->GetGeometry() : GeometryData(toPair);
  if (!DescribesSameEntity(to, m_toGeometry)) m_toGeometry = to;
}

int GeometricFinder::TangentAtEdgeFinder::FindTangentAtEdgeRefDefPairs(
    const RefDefPair& pair, std::vector<RefDefPair>& partners) {
  partners.clear();
  // The sets hold bare tags, so the partners are given the instance of the asked pair.
  for (int32_t partner : FindOrComputeTangentAtEdgeEntities(pair.first)->second)
    partners.emplace_back(partner, pair.second);
  return static_cast<int>(partners.size());
}

bool GeometricFinder::CheckTangentAtEdge(const GeometryData& a, const GeometryData& b) {
  // The stored answers ignore placement, so they are used only between two entities of the same
  // instance, or two without one.
  if (a.instance != b.instance) return false;
  const ZEMBody body = EntityGetParentBody(a.tag);
  if (body == ZEMBody() || EntityGetParentBody(b.tag) != body || m_relationQuery == nullptr)
    return false;
  return m_tangentAtEdgeFinder.FindTangentAtEdge(a, b);
}

}  // namespace ZEMUNIT015
