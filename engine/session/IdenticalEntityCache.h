// The session's cache of identical entities, a by-value member: for each entity asked, the
// entities that stand with it in its identical equivalence class (the edges at identical
// vertices) and those that hang on it through lies-on-edge relations. Emptied at the start of
// every configure pass; not part of rollback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class EquivalenceClass;
class Instance;
class Interaction;
class ReferenceBase;

class IdenticalEntityCache {
 public:
  using RefDefPair = std::pair<int32_t, Instance*>;

  IdenticalEntityCache() = default;

  void SetInteraction(Interaction* session) { m_interaction = session; }
  void Clear() { m_answers.clear(); }
  // Cached: the edges at the entity and at its identical vertices, then its lies-on-edge
  // partners, each once.
  size_t GetIdenticalEntities(int32_t entity, std::vector<int32_t>& out);
  size_t CollectIdenticalEntities(int32_t entity, std::vector<int32_t>& out,
                                  std::vector<EquivalenceClass*>* classes);
  size_t GetIdenticalClassMembers(int32_t entity, std::vector<int32_t>& out);
  // True once the edges at the class's vertices number 3.
  bool CountIdenticalVertexEdges(int32_t entity, std::vector<int32_t>* vertices,
                                 std::vector<int32_t>* edges);
  size_t CollectLiesOnEdgeClasses(int32_t entity, EquivalenceClass* equivalenceClass,
                                  std::vector<EquivalenceClass*>& classes,
                                  std::vector<int32_t>* entities);
  size_t CollectCoincidentEdgeClasses(int32_t entity, EquivalenceClass* equivalenceClass,
                                      std::vector<EquivalenceClass*>& classes,
                                      std::map<RefDefPair, std::vector<int32_t>>* partners);
  void EnsureRelationshipsFound(const RefDefPair& pair);
  bool TestIsCached(int32_t entity) const { return m_answers.count(entity) != 0; }

 private:
  // The identical class of the entity (null when none) and its members' entity tags (the
  // entity alone when there is no class or it has no member).
  EquivalenceClass* IdenticalClass(int32_t entity, std::vector<int32_t>& members) const;

  // Visits the positions of the unrelaxed edge relations bound to the class's head reference:
  // the near side's pair and the relation's other reference.
  using Visit = std::function<void(const RefDefPair&, ReferenceBase*)>;
  void WalkEdgeRelations(EquivalenceClass& equivalenceClass, bool coincident, const Visit& visit);

  Interaction* m_interaction = nullptr;
  std::map<int32_t, std::vector<int32_t>> m_answers;
};

}  // namespace ZEMUNIT015
