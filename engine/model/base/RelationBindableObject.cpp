/*
 * Keeps the list of relations bound to an object and carries it through snapshots, comparison and
 * destruction. Binding and unbinding announce the change before touching the list, so that a
 * before snapshot taken at that moment still holds the old bindings. The relations are not owned;
 * destroying the object asks each of them to let go of it.
 */
#include "model/base/RelationBindableObject.h"

#include <algorithm>

#include "model/base/ObjectComparison.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

void RelationBindableObject::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<RelationBindableObject*>(state))
    copy->m_boundRelations = m_boundRelations;
}

void RelationBindableObject::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<RelationBindableObject*>(state))
    m_boundRelations = copy->m_boundRelations;
}

void RelationBindableObject::Destroy() {
  // The list is empty while the relations run, so that their unbinding finds nothing here.
  std::vector<Relation*> bound;
  bound.swap(m_boundRelations);
  for (Relation* relation : bound)
    if (relation != nullptr) relation->RemoveBindingObject(this);
  // Put back before the base destroy, so a state copied from the object there still holds its
  // bindings.
  m_boundRelations.swap(bound);
  TaggedEntity::Destroy();
}

int RelationBindableObject::Compare(TaggedEntity* other, CompareMode mode) {
  int result = TaggedEntity::Compare(other, mode);
  if (result != 0) return result;
  auto* bindable = dynamic_cast<RelationBindableObject*>(other);
  if (bindable == nullptr) return 1;
  // The sign orders by count: 3 relations against 5 gives -2. Ids are compared only in the by-id
  // mode, with 0 standing for a null entry.
  result = static_cast<int>(m_boundRelations.size()) -
           static_cast<int>(bindable->m_boundRelations.size());
  if (result != 0 || mode != CompareModeById) return result;
  std::vector<int> mine, theirs;
  for (Relation* relation : m_boundRelations)
    mine.push_back(relation != nullptr ? relation->GetEntityId() : 0);
  for (Relation* relation : bindable->m_boundRelations)
    theirs.push_back(relation != nullptr ? relation->GetEntityId() : 0);
  return CompareIntArray(mine, theirs, true);
}

void RelationBindableObject::BindToRelation(Relation* relation) {
  // A relation is listed at most once, which is why unbinding can stop at the first match.
  if (IsBoundToRelation(relation)) return;
  ObjectModified();
  m_boundRelations.push_back(relation);
}

void RelationBindableObject::UnbindFromRelation(Relation* relation) {
  auto found = std::find(m_boundRelations.begin(), m_boundRelations.end(), relation);
  if (found == m_boundRelations.end()) return;
  ObjectModified();
  m_boundRelations.erase(found);
}

bool RelationBindableObject::IsBoundToRelation(Relation* relation) const {
  return std::find(m_boundRelations.begin(), m_boundRelations.end(), relation) !=
         m_boundRelations.end();
}

}  // namespace ZEMUNIT015
