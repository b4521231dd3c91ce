/*
 * Finds the entities and classes identical to a given entity by way of its equivalence class and
 * the relations of that class's head reference. The queries that take only an entity first run a
 * relationship find, so that the classes exist, and then look up the class or walk its relations.
 * The two class-collecting walks start no find themselves and rely on the classes already in the
 * session. Only GetIdenticalEntities keeps its answers by entity; the others work afresh on each
 * call.
 */
#include "session/IdenticalEntityCache.h"

#include <algorithm>
#include <set>

#include "finders/relationships/GeometricFindOptions.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Timer.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// "Configure::GeometricFind::FindECsAndRelations"
constexpr int kFindClassesAndRelationsStage = 187;

}  // namespace

EquivalenceClass* IdenticalEntityCache::IdenticalClass(int32_t entity,
                                                       std::vector<int32_t>& members) const {
  // The list starts as the entity alone and is replaced only when the class yields pairs, so
  // callers read a size above 1 as real identical members.
  members.assign(1, entity);
  // Without equivalence classes in the session no entity has an identical class.
  if (m_interaction == nullptr || m_interaction->GetEquivalenceClasses().empty()) return nullptr;
  std::vector<RefDefPair> pairs;
  EquivalenceClass* found = EquivalenceClass::RefDefPairGetUsingIdenticalClass(
      m_interaction, {entity, nullptr}, nullptr, &pairs);
  if (found == nullptr || pairs.empty()) return found;
  members.clear();
  for (const RefDefPair& pair : pairs) members.push_back(pair.first);
  return found;
}

// Returns silently when a manager or the options are absent, or when another find algorithm is
// chosen; callers then go on with whatever classes the session already holds.
void IdenticalEntityCache::EnsureRelationshipsFound(const RefDefPair& pair) {
  if (m_interaction == nullptr) return;
  UpdateManager* manager = m_interaction->GetUpdateManager();
  if (manager == nullptr || manager->GetConfigureManager() == nullptr) return;
  const GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  if (options == nullptr ||
      options->GetGeometricFindAlgorithm() != ZEM::GeometricFindAlgorithmEquivalenceClassBased)
    return;
  // The find makes the classes around the entity; what it reports back is not wanted here.
  double timer = 0;
  Timer::Start(timer);
  std::vector<EquivalenceClass*> classes;
  std::vector<Relation*> relations;
  std::vector<CoplaxisPlane*> planes;
  std::vector<ConfigureRuleCluster> clusters;
  ZEM::ResultType error = ZEM::ResultTypeSuccess;
  m_interaction->GetRelationshipFinder().FindRelationships(0, pair, nullptr, false, classes,
                                                           relations, planes, clusters, error);
  const double elapsed = Timer::ElapsedSeconds(timer);
  InfoCollector& info = m_interaction->GetInfoCollector();
  info.IncrementC2GeometricFindTime(elapsed);
  info.AddOrUpdateGenericTimer(kFindClassesAndRelationsStage, elapsed, 1);
}

// The answer lists distinct tags in the order found: the vertex's own edges, the edges of
// identical vertices, then the lies-on-edge entities. A cached answer is returned without a new
// find, so it shows the model as it was at the first call for that entity.
size_t IdenticalEntityCache::GetIdenticalEntities(int32_t entity, std::vector<int32_t>& out) {
  auto cached = m_answers.find(entity);
  if (cached != m_answers.end()) {
    out = cached->second;
    return out.size();
  }
  EnsureRelationshipsFound({entity, nullptr});
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int32_t> gathered;
  auto edgesAt = [&](int32_t vertex) {
    if (!lx.EntityIsVertex(vertex)) return;
    std::vector<int32_t> edges;
    lx.VertexAskEdges(vertex, edges, nullptr);
    gathered.insert(gathered.end(), edges.begin(), edges.end());
  };
  edgesAt(entity);
  std::vector<int32_t> members;
  IdenticalClass(entity, members);
  // A list of one has nothing to add to the edges gathered above. With vertex 5 on edges 10 and
  // 11, and identical vertex 6 on 11 and 12, the repeats drop out below and leave 10, 11, 12.
  if (members.size() > 1)
    for (int32_t member : members) edgesAt(member);
  std::vector<EquivalenceClass*> classes;
  std::vector<int32_t> partners;
  CollectLiesOnEdgeClasses(entity, nullptr, classes, &partners);
  gathered.insert(gathered.end(), partners.begin(), partners.end());
  std::vector<int32_t> answer;
  std::set<int32_t> seen;
  for (int32_t tag : gathered)
    if (seen.insert(tag).second) answer.push_back(tag);
  // The copy to the caller must come before the move into the cache, which gives the local vector
  // away.
  out = answer;
  m_answers[entity] = std::move(answer);
  return out.size();
}

// Returns the number of distinct entities. The classes list can be longer, since it gets an item
// for each visited pair, with repeats and nulls.
size_t IdenticalEntityCache::CollectIdenticalEntities(int32_t entity, std::vector<int32_t>& out,
                                                      std::vector<EquivalenceClass*>* classes) {
  EnsureRelationshipsFound({entity, nullptr});
  out.clear();
  std::vector<EquivalenceClass*> found;
  CollectLiesOnEdgeClasses(entity, nullptr, found, &out);
  if (classes != nullptr) *classes = found;
  return out.size();
}

size_t IdenticalEntityCache::GetIdenticalClassMembers(int32_t entity, std::vector<int32_t>& out) {
  EnsureRelationshipsFound({entity, nullptr});
  IdenticalClass(entity, out);
  return out.size();
}

// Tells whether the vertices of the identical class have at least three edges between them,
// counted per vertex: vertices with 2 and 1 edges give true, two with 1 each give false. A class
// of one member gives false whatever its edges. Both output lists are appended to, not cleared.
bool IdenticalEntityCache::CountIdenticalVertexEdges(int32_t entity, std::vector<int32_t>* vertices,
                                                     std::vector<int32_t>* edges) {
  EnsureRelationshipsFound({entity, nullptr});
  std::vector<int32_t> members;
  IdenticalClass(entity, members);
  if (members.size() < 2) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  bool answer = false;
  size_t count = 0;
  for (int32_t member : members) {
    if (!lx.EntityIsVertex(member)) continue;
    if (vertices != nullptr) vertices->push_back(member);
    std::vector<int32_t> at;
    lx.VertexAskEdges(member, at, nullptr);
    count += at.size();
    if (edges != nullptr) edges->insert(edges->end(), at.begin(), at.end());
    if (count >= 3) {
      answer = true;
      // Stopping early is allowed only when no list is wanted; otherwise the lists would miss the
      // remaining members.
      if (vertices == nullptr && edges == nullptr) break;
    }
  }
  return answer;
}

// Calls visit for each matched pair of edge entities in the head reference's relations, passing
// the pair on the head's own side and the reference at the other end. Relaxed relations are left
// out, and the coincident walk also drops other relation types.
void IdenticalEntityCache::WalkEdgeRelations(EquivalenceClass& equivalenceClass, bool coincident,
                                             const Visit& visit) {
  ReferenceBase* head = equivalenceClass.GetHeadReference();
  if (head == nullptr) return;
  std::vector<Relation*> relations;
  head->GetRelations(relations);
  for (Relation* relation : relations) {
    if (relation == nullptr || relation->IsRelaxed()) continue;
    if (coincident && relation->GetType() != ZEM::RelationTypeCoincident) continue;
    std::vector<RefDefPair> first, second;
    if (!relation->IsLiesOnEdgeRelation(first, second)) continue;
    // The lies-on-edge walk sides by reference 1, the coincident walk by reference 0.
    const int sideReference = coincident ? 0 : 1;
    // The near side is the head's. In the lies-on-edge walk a head at reference 1 takes first as
    // near and reference 0 as other; a head at reference 0 takes second and reference 1. The
    // coincident walk mirrors this.
    const bool headAtSide = relation->GetReference(sideReference) == head;
    const std::vector<RefDefPair>& nearSide = headAtSide ? first : second;
    const std::vector<RefDefPair>& farSide = headAtSide ? second : first;
    ReferenceBase* other = relation->GetReference(headAtSide ? 1 - sideReference : sideReference);
    // Entries correspond by index, so the walk ends with the shorter side.
    for (size_t k = 0; k < nearSide.size() && k < farSide.size(); ++k) {
      Reference* nearReference =
          m_interaction->FindInReferenceMap(nearSide[k].first, nearSide[k].second);
      Reference* farReference =
          m_interaction->FindInReferenceMap(farSide[k].first, farSide[k].second);
      // One entry can be relaxed while its relation still holds for the rest, so only this pair is
      // skipped.
      if (FoundDataMember::IsMembershipRelaxed(nearReference, relation) ||
          FoundDataMember::IsMembershipRelaxed(farReference, relation))
        continue;
      visit(nearSide[k], other);
    }
  }
}

// A class passed in is used as it is, and the entity then plays no part. The count returned covers
// every visited pair, null classes included, while entities gets each tag once per call and is not
// cleared first.
size_t IdenticalEntityCache::CollectLiesOnEdgeClasses(int32_t entity,
                                                      EquivalenceClass* equivalenceClass,
                                                      std::vector<EquivalenceClass*>& classes,
                                                      std::vector<int32_t>* entities) {
  classes.clear();
  std::vector<int32_t> members;
  if (equivalenceClass == nullptr) equivalenceClass = IdenticalClass(entity, members);
  if (equivalenceClass == nullptr) return 0;
  std::set<int32_t> appended;
  WalkEdgeRelations(*equivalenceClass, false,
                    [&](const RefDefPair& nearPair, ReferenceBase* other) {
                      classes.push_back(other != nullptr ? other->GetEquivalenceClass(0) : nullptr);
                      if (entities != nullptr && appended.insert(nearPair.first).second)
                        entities->push_back(nearPair.first);
                    });
  return classes.size();
}

// Unlike the lies-on-edge collection, this one clears partners and leaves out null classes. Entity
// 0 together with a given class collects for all pairs of that class; any other entity limits the
// walk to its own pairs.
size_t IdenticalEntityCache::CollectCoincidentEdgeClasses(
    int32_t entity, EquivalenceClass* equivalenceClass, std::vector<EquivalenceClass*>& classes,
    std::map<RefDefPair, std::vector<int32_t>>* partners) {
  classes.clear();
  if (partners != nullptr) partners->clear();
  std::vector<int32_t> members;
  if (equivalenceClass == nullptr) equivalenceClass = IdenticalClass(entity, members);
  if (equivalenceClass == nullptr) return 0;
  // A nonzero entity without a reference outside any definition ends the search here, even when a
  // class was passed in.
  if (entity != 0 && m_interaction->FindInReferenceMap(entity, nullptr) == nullptr) return 0;
  WalkEdgeRelations(*equivalenceClass, true, [&](const RefDefPair& nearPair, ReferenceBase* other) {
    // The filter compares the tag alone, while partners is keyed by the whole pair, so one entity
    // can have several keys.
    if (entity != 0 && nearPair.first != entity) return;
    EquivalenceClass* otherClass = other != nullptr ? other->GetEquivalenceClass(0) : nullptr;
    if (otherClass == nullptr) return;
    classes.push_back(otherClass);
    auto* reference = dynamic_cast<Reference*>(other);
    // The class is recorded even when the other end is not a Reference, so partners can hold fewer
    // tags than there are classes.
    if (partners != nullptr && reference != nullptr)
      (*partners)[nearPair].push_back(reference->GetEntityTag());
  });
  return classes.size();
}

}  // namespace ZEMUNIT015
