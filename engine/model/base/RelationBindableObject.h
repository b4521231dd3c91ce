// A serialisable object that relations can be bound to; it lists them in binding order without
// owning them.
#pragma once

#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class RelationBindableObject : public SerializableObject {
 public:
  explicit RelationBindableObject(Interaction* session) : SerializableObject(session) {}

  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  // Bound relations drop this object first, then the base destroy runs.
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // Slot 13.
  virtual const std::vector<Reference*>& GetDefiningReferenceArray() const = 0;

  void BindToRelation(Relation* relation);
  void UnbindFromRelation(Relation* relation);
  bool IsBoundToRelation(Relation* relation) const;
  const std::vector<Relation*>& GetBoundRelations() const { return m_boundRelations; }

 private:
  std::vector<Relation*> m_boundRelations;
};

}  // namespace ZEMUNIT015
