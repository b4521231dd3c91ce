#include "session/IdenticalEntityCache.h"

#include <algorithm>
#include <set>

#include "foundation/NotBuilt.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

EquivalenceClass* IdenticalEntityCache::IdenticalClass(int32_t entity,
                                                       std::vector<int32_t>& members) const {
  members.assign(1, entity);
  // Without equivalence classes in the session no entity has an identical class.
  if (m_interaction == nullptr || m_interaction->GetEquivalenceClasses().empty()) return nullptr;
  // The class lookup and its members come with the equivalence classes.
  ZEM_NOT_BUILT();
}

void IdenticalEntityCache::EnsureRelationshipsFound(const RefDefPair&) {
  if (m_interaction == nullptr) return;
  UpdateManager* manager = m_interaction->GetUpdateManager();
  if (manager == nullptr || manager->GetConfigureManager() == nullptr) return;
  // Running the relationship finder from the pair comes with the configure managers.
  ZEM_NOT_BUILT();
}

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
  out = answer;
  m_answers[entity] = std::move(answer);
  return out.size();
}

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
      if (vertices == nullptr && edges == nullptr) break;
    }
  }
  return answer;
}

size_t IdenticalEntityCache::CollectLiesOnEdgeClasses(int32_t entity,
                                                      EquivalenceClass* equivalenceClass,
                                                      std::vector<EquivalenceClass*>& classes,
                                                      std::vector<int32_t>*) {
  classes.clear();
  std::vector<int32_t> members;
  if (equivalenceClass == nullptr) equivalenceClass = IdenticalClass(entity, members);
  if (equivalenceClass == nullptr) return 0;
  // The relations of the class's head reference come with the equivalence classes.
  ZEM_NOT_BUILT();
}

size_t IdenticalEntityCache::CollectCoincidentEdgeClasses(
    int32_t entity, EquivalenceClass* equivalenceClass, std::vector<EquivalenceClass*>& classes,
    std::map<RefDefPair, std::vector<int32_t>>* partners) {
  classes.clear();
  if (partners != nullptr) partners->clear();
  std::vector<int32_t> members;
  if (equivalenceClass == nullptr) equivalenceClass = IdenticalClass(entity, members);
  if (equivalenceClass == nullptr) return 0;
  // The entity's reference and the coincident relations of the class's head reference come with the
  // equivalence classes.
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
