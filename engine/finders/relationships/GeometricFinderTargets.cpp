// What a seed is tested against: the candidate entities of each body, once per finder and
// filtered once per level set, seen directly or through every instance of their part; and the
// neighbour edges around vertices and edges.
#include <zem/InterfaceManager.h>

#include <algorithm>
#include <cassert>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// One search with this mask serves CollectNeighbourEdgesAtVertex, which reads both the identical
// and the lies-on-edge entries from its result.
constexpr FindRelationshipTypes kIdenticalAndLiesOnEdge = 0x4001;

// One desired kind out of the list is enough; an empty desired set gives false.
bool WantsGeometry(const std::set<ZEM::GeometricFindGeometryType>& desired,
                   std::initializer_list<ZEM::GeometricFindGeometryType> kinds) {
  for (ZEM::GeometricFindGeometryType kind : kinds)
    if (desired.count(kind) != 0) return true;
  return false;
}

// The cached list of the body, read from the kernel on first use; new entities go to fresh.
void CachedBodyEntities(std::map<ZEMBody, std::vector<int32_t>>& cache, const ZEMBody& body,
                        int32_t (ZEMBody::*read)(ZEM::Version, std::vector<int32_t>*, bool) const,
                        ZEM::Version version, std::vector<int>& all, std::vector<int>& fresh) {
  // The cache holds the unfiltered kernel list, so it does not depend on which entities are
  // ignored. An empty list is cached as well and is not read again.
  auto it = cache.find(body);
  if (it == cache.end()) {
    std::vector<int32_t> entities;
    (body.*read)(version, &entities, false);
    it = cache.emplace(body, std::move(entities)).first;
    // Only a first read reports entities as fresh. On later calls the caller has nothing to
    // register for this list, while the full list still goes to all.
    fresh.insert(fresh.end(), it->second.begin(), it->second.end());
  }
  all.insert(all.end(), it->second.begin(), it->second.end());
}

std::vector<FoundRelationship*> RelationshipsOf(const FoundRelationshipData& data,
                                                ZEM::GeometricFindRelationshipType kind) {
  std::vector<FoundRelationship*> out;
  data.GetFoundRelationships(kind, out);
  return out;
}

// Flattens the members into one list of pairs, since a single member can stand for several.
// Repeats are kept.
std::vector<RefDefPair> MemberPairs(const FoundRelationship& relationship) {
  std::vector<RefDefPair> pairs;
  for (const FoundRelationshipMember& member : relationship.GetMembers()) {
    std::vector<RefDefPair> inner;
    member.GetMembers(inner);
    pairs.insert(pairs.end(), inner.begin(), inner.end());
  }
  return pairs;
}

// Appends without clearing, so callers can gather around several vertices. An edge that joins two
// of those vertices is then listed twice.
void AppendEdgesAtVertex(LXUtils& lx, int vertex, std::vector<int>& edges) {
  std::vector<int32_t> around;
  lx.VertexAskEdges(vertex, around, nullptr);
  edges.insert(edges.end(), around.begin(), around.end());
}

}  // namespace

ZEM::Version GeometricFinder::FindVersion() const {
  return m_interaction != nullptr ? m_interaction->GetVersion()
                                  : ZEM::InterfaceManager::GetCurrentVersion();
}

// Without a relationship finder nothing counts as settled, and the callers keep all their targets.
bool GeometricFinder::RelationshipFinderHasSettled(const RefDefPair& pair) const {
  return m_relationshipFinder != nullptr && m_relationshipFinder->IsSeedCompletedAndPreFiltered(pair);
}

void GeometricFinder::CollectTargetRefDefPairs(const RefDefPair& seed,
                                               std::vector<RefDefPair>& targets) {
  targets.clear();
  assert(m_options != nullptr);
  if (m_options == nullptr) return;
  // With nothing to look for, or an ignored seed, the seed is its own single target, so the list
  // is not empty.
  if (m_desiredGeometryTypes.empty() || m_enabledTypes == 0 || IgnoreEntity(seed.first)) {
    targets.push_back(seed);
    return;
  }

  const ZEMPart part(m_interaction, seed.first);
  std::vector<int> candidates;
  // A seed that belongs to a part and has no instance is tested only against the bodies of that
  // part. This path returns before instances and global virtual geometries are considered.
  if (part.IsNotNull() && seed.second == nullptr) {
    for (const ZEMBody& body : part.GetParentBodies()) {
      const auto excluded = m_ignoredEntities.find(body.GetTag());
      // A body is skipped only when it has an entry that is set to true; a missing entry or a
      // false one keeps it.
      if (excluded != m_ignoredEntities.end() && excluded->second) continue;
      GetCandidateEntitiesOfBody(body, candidates, true);
      for (int tag : candidates) {
        const RefDefPair target{tag, nullptr};
        // Settled targets are left out because their relationships have been found already. The
        // seed itself stays in even when it is settled.
        if (tag == seed.first || !RelationshipFinderHasSettled(target)) targets.push_back(target);
      }
    }
    return;
  }

  // Seen through instances: every instanced body once per instance.
  std::map<ZEMBody, std::vector<Instance*>> instancesByBody;
  // Grouping the instances by body lets the candidates be fetched once per body and then paired
  // with each instance: 3 candidates under 2 instances give up to 6 targets.
  if (m_interaction != nullptr)
    for (Instance* instance : m_interaction->GetInstances())
      if (instance != nullptr)
        for (const ZEMBody& body : instance->GetZEMPart().GetParentBodies())
          instancesByBody[body].push_back(instance);
  for (const auto& [body, instances] : instancesByBody) {
    GetCandidateEntitiesOfBody(body, candidates, true);
    for (int tag : candidates)
      for (Instance* instance : instances) {
        const RefDefPair target{tag, instance};
        // Here the whole pair is compared, so the same tag under another instance is an ordinary
        // target and is dropped once settled.
        if (target == seed || !RelationshipFinderHasSettled(target)) targets.push_back(target);
      }
  }

  std::vector<Reference*> references;
  // Either the global list of the options is used or, when all virtual geometries are wanted, the
  // session is asked with a default body. Without a session the second case adds nothing.
  if (!m_options->GetUseAllVirtualGeoms())
    references = m_options->GetGlobalVirtualGeoms();
  else if (m_interaction != nullptr)
    m_interaction->GetVirtualGeometryReferencesOfBody(ZEMBody(), references);
  for (const Reference* reference : references) {
    if (reference == nullptr) continue;
    const RefDefPair pair = reference->GetRefDefPair();
    if (!IgnoreEntity(pair.first) && (pair == seed || !RelationshipFinderHasSettled(pair)))
      targets.push_back(pair);
  }
}

// Builds the list in the order faces, edges, vertices, virtual geometries. The output is cleared
// first, so an invalid body or missing options leave it empty.
void GeometricFinder::GetCandidateEntitiesOfBody(const ZEMBody& body, std::vector<int>& entities,
                                                 bool filtered) {
  entities.clear();
  assert(m_options != nullptr);
  if (!body.IsValid() || m_options == nullptr) return;
  if (filtered) {
    // A hit returns the whole filtered list as stored, virtual geometries included, before
    // anything else is read. Unfiltered requests pass this cache by.
    const auto cached = m_bodyCandidates.find(body);
    if (cached != m_bodyCandidates.end()) {
      entities.assign(cached->second.begin(), cached->second.end());
      return;
    }
  }

  const ZEM::Version version = FindVersion();
  std::vector<int> all;
  std::vector<int> fresh;
  // Faces are read whatever kinds are desired; only this body type leaves them out. Edges and
  // vertices below depend on the desired kinds.
  if (!body.IsOfType5604())
    CachedBodyEntities(m_bodyFaces, body, &ZEMBody::GetFaces, version, all, fresh);
  if (WantsGeometry(m_desiredGeometryTypes,
                    {ZEM::GeometricFindGeometryTypeLine, ZEM::GeometricFindGeometryTypeCircle,
                     ZEM::GeometricFindGeometryTypeEllipse}))
    CachedBodyEntities(m_bodyEdges, body, &ZEMBody::GetEdges, version, all, fresh);
  if (WantsGeometry(m_desiredGeometryTypes, {ZEM::GeometricFindGeometryTypePoint}))
    CachedBodyEntities(m_bodyVertices, body, &ZEMBody::GetVertices, version, all, fresh);

  // Virtual geometries may come and go between seeds: read on every call.
  std::vector<Reference*> references;
  if (!m_options->GetUseAllVirtualGeoms()) {
    for (auto* list : {&m_options->GetLocalVirtualGeoms(), &m_options->GetSymmetryPlanes(),
                       &m_options->GetCoplaxisReferences()})
      references.insert(references.end(), list->begin(), list->end());
  } else if (m_interaction != nullptr) {
    m_interaction->GetVirtualGeometryReferencesOfBody(body, references);
  }
  // The three option lists can name the same reference, so the set admits each tag once. The test
  // on the parent body drops references that belong to other bodies.
  std::set<int> added;
  for (const Reference* reference : references) {
    if (reference == nullptr) continue;
    const int tag = reference->GetRefDefPair().first;
    if (EntityGetParentBody(tag) == body && added.insert(tag).second) {
      all.push_back(tag);
      fresh.push_back(tag);
    }
  }

  // emplace leaves an existing entry alone, so virtual geometries that turn up again on a later
  // call do not change the recorded parent.
  for (int tag : fresh) m_parentBodies.emplace(tag, body);

  // The unfiltered list is handed out without being stored. Moving it is fine because all is not
  // used after this return.
  if (!filtered) {
    entities = std::move(all);
    return;
  }
  for (int tag : all)
    if (!IgnoreEntity(tag)) entities.push_back(tag);
  m_bodyCandidates[body].assign(entities.begin(), entities.end());
}

// Gathers the edges around the vertex and around the vertices identical to it, then the edges it
// lies on. The search runs only if the cache does not yet mark the vertex as completed for
// lies-on-edge. The result can contain repeats.
void GeometricFinder::CollectNeighbourEdgesAtVertex(int vertex, std::vector<int>& edges) {
  edges.clear();
  const RefDefPair seed{vertex, nullptr};
  if (!m_cache.IsRefDefPairCompletedForRelationshipType(
          seed, ZEM::GeometricFindRelationshipTypeLiesOnEdge)) {
    FoundDataMap found;
    FindRelationshipsFromSeed(seed, nullptr, kIdenticalAndLiesOnEdge, found);
    bool goOn = true;
    const auto identical = found.find(ZEM::GeometricFindRelationshipTypeIdentical);
    // An identity that was found is completed for its whole class. If none was found, the seed
    // still has to be marked as completed, because no class does it.
    if (identical != found.end())
      goOn = CompleteEquivalenceClasses(identical->second.targets,
                                        ZEM::GeometricFindRelationshipTypeIdentical, nullptr,
                                        nullptr);
    else
      m_cache.SetRefDefPairCompletedForRelationshipType(
          seed, ZEM::GeometricFindRelationshipTypeIdentical, nullptr);
    // The lies-on-edge result is processed only after the identities are done, and not at all when
    // completing the classes returned false.
    if (goOn && found.count(ZEM::GeometricFindRelationshipTypeLiesOnEdge) != 0)
      ProcessFoundData(seed, found, ZEM::GeometricFindRelationshipTypeLiesOnEdge);
  }
  const FoundRelationshipData* data = m_cache.TestGetFoundRelationshipData(seed);
  assert(data != nullptr);
  if (data == nullptr) return;

  LXUtils lx;
  const std::vector<FoundRelationship*> identical =
      RelationshipsOf(*data, ZEM::GeometricFindRelationshipTypeIdentical);
  // Without an identity relationship the vertex stands alone; otherwise the members of the first
  // one are used in its place.
  const std::vector<RefDefPair> vertices =
      identical.empty() ? std::vector<RefDefPair>{seed} : MemberPairs(*identical.front());
  for (const RefDefPair& pair : vertices) AppendEdgesAtVertex(lx, pair.first, edges);

  for (const FoundRelationship* relationship :
       RelationshipsOf(*data, ZEM::GeometricFindRelationshipTypeLiesOnEdge)) {
    if (relationship == nullptr || relationship->IsFrameworkCreationInProgress()) continue;
    std::vector<RefDefPair> first;
    std::vector<RefDefPair> second;
    relationship->GetPairsThatSatisfyRelationship(first, second);
    for (size_t i = 0; i < first.size(); ++i) {
      // The vertex may stand on either side of a pair, so the edge is taken from the other side.
      // Pairs about other vertices are passed over.
      if (first[i].first == vertex)
        edges.push_back(second[i].first);
      else if (second[i].first == vertex)
        edges.push_back(first[i].first);
    }
  }
}

// Unlike CollectNeighbourEdgesAtVertex, this gives only the edges on which the vertex lies,
// without repeats and without the edges that end at it.
void GeometricFinder::GetLiesOnEdgeEdges(int32_t vertex, std::vector<int32_t>& edges) {
  edges.clear();
  const RefDefPair seed{vertex, nullptr};
  // Completed once; later requests read the cache.
  std::vector<FoundRelationship*> relationships;
  if (!CompleteSeedForRelationshipType(seed, nullptr, ZEM::GeometricFindRelationshipTypeLiesOnEdge,
                                       &relationships))
    return;
  LXUtils lx;
  for (const FoundRelationship* relationship : relationships) {
    if (relationship == nullptr || relationship->IsFrameworkCreationInProgress()) continue;
    std::vector<RefDefPair> first;
    std::vector<RefDefPair> second;
    relationship->GetPairsThatSatisfyRelationship(first, second);
    for (size_t i = 0; i < first.size() && i < second.size(); ++i) {
      // Zero marks a pair that does not name the vertex. The test below drops it along with
      // partners that are not edges.
      const int32_t other = first[i].first == vertex    ? second[i].first
                            : second[i].first == vertex ? first[i].first
                                                        : 0;
      if (other != 0 && lx.EntityIsEdge(other) &&
          std::find(edges.begin(), edges.end(), other) == edges.end())
        edges.push_back(other);
    }
  }
}

// Finds edges that meet the ends of this edge without sharing a vertex with it: those around
// identical vertices and those on which an end lies. The edges around the end vertices themselves
// are left out; the tangency finder already gets them from EdgeAskEdgesAtVertices.
void GeometricFinder::CollectNeighbourEdgesAtEdgeEnds(int edge, std::vector<int>& edges) {
  edges.clear();
  LXUtils lx;
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(edge, ends);
  // Zero entries stand for absent vertices and are removed first, so that the size test below
  // counts real ends only.
  std::erase(ends, 0);
  // A closed edge with one vertex has no ends to meet.
  if (ends.size() == 2 && ends[0] == ends[1]) ends.clear();
  for (int32_t vertex : ends) {
    const RefDefPair seed{vertex, nullptr};
    // The seed must be completed before its record is read, since the relationships below come
    // from the cache.
    CompleteSeed(seed, true, nullptr);
    const FoundRelationshipData* data = m_cache.TestGetFoundRelationshipData(seed);
    assert(data != nullptr);
    if (data == nullptr) continue;
    const std::vector<FoundRelationship*> identical =
        RelationshipsOf(*data, ZEM::GeometricFindRelationshipTypeIdentical);
    if (identical.empty()) continue;
    for (const RefDefPair& pair : MemberPairs(*identical.front()))
      if (pair.first != vertex) AppendEdgesAtVertex(lx, pair.first, edges);
    for (const FoundRelationship* relationship :
         RelationshipsOf(*data, ZEM::GeometricFindRelationshipTypeLiesOnEdge))
      if (relationship != nullptr)
        for (const RefDefPair& pair : MemberPairs(*relationship))
          if (pair.first != edge && lx.EntityIsEdge(pair.first)) edges.push_back(pair.first);
  }
}

// Reads only what the cache already holds and starts no search: an edge without a record gives an
// empty list. The edges come from the vertices that lie on this edge, and repeats are kept.
void GeometricFinder::CollectNeighbourEdgesAtLyingVertices(int edge, std::vector<int>& edges) {
  edges.clear();
  const FoundRelationshipData* data = m_cache.TestGetFoundRelationshipData({edge, nullptr});
  if (data == nullptr) return;
  LXUtils lx;
  for (const FoundRelationship* relationship :
       RelationshipsOf(*data, ZEM::GeometricFindRelationshipTypeLiesOnEdge))
    if (relationship != nullptr)
      for (const RefDefPair& pair : MemberPairs(*relationship))
        if (pair.first != edge && lx.EntityIsVertex(pair.first))
          AppendEdgesAtVertex(lx, pair.first, edges);
}

void GeometricFinder::TestCollectTargetRefDefPairs(const RefDefPair& seed,
                                                   std::vector<RefDefPair>& targets,
                                                   GeometricFindOptions* options) {
  Initialise(true, options);
  CollectTargetRefDefPairs(seed, targets);
}

}  // namespace ZEMUNIT015
