// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/RelationBindableObject.h"

namespace ZEMUNIT015 {

class Relation : public RelationBindableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRelation;

  explicit Relation(Interaction* session) : RelationBindableObject(session) {}
  ZEM::RelationType GetType() const;
  const std::vector<Reference*>& GetReferences() const;
  int GetNumReferences() const;
  Reference* GetReference(int index) const;
  ZEM::RelationSubtype GetRelationSubtype(int32_t entity) const;
  bool IsRelaxed() const;
  bool HasEndData(const Reference* reference) const;
  bool IsRigidRelationForGeometricMirror(std::vector<Relation*>* symmetricRelations) const;
  bool IsGeometricallySatisfied() const;
  // Every bound-object entry holding the object goes; true when any did.
  bool RemoveBindingObject(RelationBindableObject* object);
};

}  // namespace ZEMUNIT015
