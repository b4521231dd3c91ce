/*
 * Keeps the finder's lists of created and found relations and virtual vertices, and fills the
 * found relations from relations that already exist around the selection. Methods that change a
 * list here call Announce before touching it, because the session must learn of the change while
 * the old content is still in place. The removal methods are the way back from the session: when
 * an object is destroyed they drop it from both the created and the found list. ZEMFindRelations
 * searches no geometry; it walks from the selected references to their relations and records those
 * that lead out of the selection.
 */
#include "finders/relations/RelationFinder.h"

#include <algorithm>

#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/VirtualVertex.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// The lists hold pointers, so afterwards both finders name the same relations and vertices;
// nothing is cloned.
RelationFinder& RelationFinder::operator=(const RelationFinder& other) {
  if (this == &other) return *this;
  m_interaction = other.m_interaction;
  m_createdRelations = other.m_createdRelations;
  m_createdVirtualVertices = other.m_createdVirtualVertices;
  m_foundRelations = other.m_foundRelations;
  m_foundVirtualVertices = other.m_foundVirtualVertices;
  return *this;
}

bool RelationFinder::IsRelationCreated(Relation* relation) const {
  return m_createdRelations.count(relation) != 0;
}

bool RelationFinder::IsRelationFound(Relation* relation) const {
  return m_foundRelations.count(relation) != 0;
}

bool RelationFinder::IsVirtualVertexCreated(VirtualVertex* vertex) const {
  return m_createdVirtualVertices.count(vertex) != 0;
}

bool RelationFinder::IsFoundVirtualVertex(VirtualVertex* vertex) const {
  return m_foundVirtualVertices.count(vertex) != 0;
}

void RelationFinder::Announce() {
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
}

// A relation can stand in both lists, so each is checked on its own. The count test also keeps a
// relation that is in neither from being reported as a session change. The lists are ordered by
// tag, so the relation must still be readable when this is called.
void RelationFinder::RemoveRelation(Relation* relation) {
  if (m_createdRelations.count(relation) != 0) {
    Announce();
    m_createdRelations.erase(relation);
  }
  if (m_foundRelations.count(relation) != 0) {
    Announce();
    m_foundRelations.erase(relation);
  }
}

void RelationFinder::RemoveVirtualVertex(VirtualVertex* vertex) {
  if (m_createdVirtualVertices.count(vertex) != 0) {
    Announce();
    m_createdVirtualVertices.erase(vertex);
  }
  if (m_foundVirtualVertices.count(vertex) != 0) {
    Announce();
    m_foundVirtualVertices.erase(vertex);
  }
}

void RelationFinder::ClearFoundRelations() {
  Announce();
  m_foundRelations.clear();
}

void RelationFinder::ClearFoundVirtualVertices() {
  Announce();
  m_foundVirtualVertices.clear();
}

// Without destroyCreated the created objects live on in the session and are merely no longer
// listed. With it but without a session they are forgotten as well, since nothing could destroy
// them.
void RelationFinder::Clear(bool destroyCreated) {
  Announce();
  if (!destroyCreated) {
    m_createdRelations.clear();
    m_createdVirtualVertices.clear();
  } else {
    // Taken out first: destroying an object asks this finder to forget it.
    std::set<TaggedEntity*> relations(m_createdRelations.begin(), m_createdRelations.end());
    m_createdRelations.clear();
    if (m_interaction != nullptr && !relations.empty()) m_interaction->DestroyObjects(relations);
    std::vector<TaggedEntity*> vertices(m_createdVirtualVertices.begin(),
                                        m_createdVirtualVertices.end());
    m_createdVirtualVertices.clear();
    if (m_interaction != nullptr && !vertices.empty())
      DestroyObjectsAndReleaseTags(m_interaction, vertices);
  }
  // The found lists are cleared last, so while the created objects are being destroyed the removal
  // methods can still take them out of the found lists.
  ClearFoundRelations();
  ClearFoundVirtualVertices();
}

// A caller that passes no result sees just 0 for a relation that is not listed.
int RelationFinder::GetFoundRelationLevel(Relation* relation, ZEM::ResultType* result) const {
  const auto it = m_foundRelations.find(relation);
  if (result != nullptr)
    *result = it != m_foundRelations.end() ? ZEM::ResultTypeSuccess : ZEM::ResultTypeNotApplicable;
  return it != m_foundRelations.end() ? it->second : 0;
}

ZEM::ResultType RelationFinder::ZEMFindRelations() {
  if (m_interaction == nullptr) return ZEM::ResultTypeSuccess;
  GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  // The selection's references, with those of the same entity without instance.
  std::set<Reference*, TaggedEntityPtrLessThan> near;
  std::vector<Reference*> selected;
  m_interaction->GetSelectionManager().GetFilteredSelectedReferences(selected);
  for (Reference* reference : selected) {
    if (reference == nullptr) continue;
    std::vector<Reference*> same;
    m_interaction->FindInReferenceMap(reference->GetEntityTag(), reference->GetInstance(), same);
    // The selected reference stands for every reference with the same entity and instance, so
    // relations attached to any of those count too.
    near.insert(same.begin(), same.end());
    if (reference->GetInstance() != nullptr) {
      m_interaction->FindInReferenceMap(reference->GetEntityTag(), nullptr, same);
      // Collecting into a set makes it harmless if the second lookup leaves the first one's
      // results in the list.
      near.insert(same.begin(), same.end());
    }
  }
  // The loop below calls each member without a check, so a null from the lookups has to go first.
  near.erase(nullptr);

  // Relations of a wanted type that reach out of that set towards wanted geometry.
  std::set<Relation*, TaggedEntityPtrLessThan> taken;
  for (Reference* reference : near) {
    std::vector<Relation*> relations;
    reference->GetRelations(relations);
    for (Relation* relation : relations) {
      if (relation == nullptr || options == nullptr ||
          !options->IsFindZEMRelationType(relation->GetType()))
        continue;
      const std::vector<Reference*>& ends = relation->GetReferences();
      // A relation with all its ends in the set is internal to the selection. With A and B
      // selected, A to B is skipped, while A to an unselected C goes on to the geometry test.
      if (ends.size() > 1 &&
          std::all_of(ends.begin(), ends.end(), [&](Reference* end) { return near.count(end); }))
        continue;
      // A relation with a single end has no other geometry to test and is taken on its type alone.
      // One without ends is never taken.
      bool take = ends.size() == 1;
      for (Reference* end : ends) {
        if (take) break;
        if (end == nullptr || end == reference) continue;
        take = options->IsFindZEMGeometryType(
            m_interaction->GetLXUtils().TopolAskGeometryClass(end->GetEntityTag()));
      }
      if (take) taken.insert(relation);
    }
  }

  // The set has already merged a relation reached from several references, so each is added once.
  for (Relation* relation : taken) AddFoundRelation(relation, 1);
  return ZEM::ResultTypeSuccess;
}

// Created relations and vertices must match in any case; found vertices are compared just when
// both finders have some, so an empty list on either side does not make a difference.
bool RelationFinder::Compare(RelationFinder* other, TaggedEntity::CompareMode mode) {
  if (other == nullptr) return false;
  std::vector<TaggedEntity*> mine(m_createdRelations.begin(), m_createdRelations.end());
  std::vector<TaggedEntity*> theirs(other->m_createdRelations.begin(),
                                    other->m_createdRelations.end());
  if (!CompareObjectLists(mine, theirs, mode)) return false;
  std::vector<TaggedEntity*> myVertices(m_createdVirtualVertices.begin(),
                                        m_createdVirtualVertices.end());
  std::vector<TaggedEntity*> theirVertices(other->m_createdVirtualVertices.begin(),
                                           other->m_createdVirtualVertices.end());
  if (!CompareObjectLists(myVertices, theirVertices, mode)) return false;
  if (!m_foundVirtualVertices.empty() && !other->m_foundVirtualVertices.empty()) {
    std::vector<TaggedEntity*> myFound(m_foundVirtualVertices.begin(),
                                       m_foundVirtualVertices.end());
    std::vector<TaggedEntity*> theirFound(other->m_foundVirtualVertices.begin(),
                                          other->m_foundVirtualVertices.end());
    if (!CompareObjectLists(myFound, theirFound, mode)) return false;
  }
  // Equal sizes are also what keeps theirsIt from running past the end in the loop below.
  if (m_foundRelations.size() != other->m_foundRelations.size()) return false;
  // Both maps are in tag order already; that order serves as the sort of both lists.
  auto theirsIt = other->m_foundRelations.begin();
  for (const auto& [relation, level] : m_foundRelations) {
    if (relation->Compare(theirsIt->first, mode) != 0 || level != theirsIt->second) return false;
    ++theirsIt;
  }
  return true;
}

void RelationFinder::TestSetupFoundRelations() {
  if (m_interaction == nullptr) return;
  const std::vector<Relation*> relations = m_interaction->GetRelations();
  for (size_t i = 0; i < relations.size(); ++i) {
    // Levels start at 1, which keeps them apart from the 0 that GetFoundRelationLevel gives for an
    // unlisted relation.
    AddFoundRelation(relations[i], static_cast<int>(i) + 1);
    AddCreatedRelation(relations[i]);
  }
}

// The count covers the whole list, including relations found before the call, because the find
// adds to the list without clearing it.
int RelationFinder::TestZEMFindRelations() {
  ZEMFindRelations();
  return static_cast<int>(m_foundRelations.size());
}

// Adding a vertex that is already listed still announces a change, though the set stays as it was.
void RelationFinder::AddCreatedVirtualVertex(VirtualVertex* vertex) {
  Announce();
  m_createdVirtualVertices.insert(vertex);
}

void RelationFinder::AddFoundVirtualVertex(VirtualVertex* vertex) {
  Announce();
  m_foundVirtualVertices.insert(vertex);
}

void RelationFinder::TestAddCreatedVirtualVertex(VirtualVertex* vertex) {
  AddCreatedVirtualVertex(vertex);
}

void RelationFinder::TestAddFoundVirtualVertex(VirtualVertex* vertex) {
  AddFoundVirtualVertex(vertex);
}

}  // namespace ZEMUNIT015
