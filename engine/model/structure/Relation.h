// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/RelationBindableObject.h"

namespace ZEMUNIT015 {

class Reference;

class Relation : public RelationBindableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRelation;

  explicit Relation(Interaction* session) : RelationBindableObject(session) {}
  // Every bound-object entry holding the object goes; true when any did.
  bool RemoveBindingObject(RelationBindableObject* object);
  ZEM::RelationType GetType() const;
  void GetReferences(std::vector<Reference*>& out) const;
};

}  // namespace ZEMUNIT015
