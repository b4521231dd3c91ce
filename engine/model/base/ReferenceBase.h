// Declared ahead of its own subsystem: the base chain and abstract, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class EquivalenceClass;
class Instance;
class Relation;
class Object;

class ReferenceBase : public SerializableObject {
 public:
  explicit ReferenceBase(Interaction* session) : SerializableObject(session) {}

  // Appends the non-null bound objects in list order.
  void GetObjects(std::vector<Object*>& out) const;
  Instance* GetInstance() const;
  // Appends the bound objects that are relations.
  void GetRelations(std::vector<Relation*>& out) const;
  // The index-th bound equivalence class; null for a negative index or one past the end.
  EquivalenceClass* GetEquivalenceClass(int index) const;
};

}  // namespace ZEMUNIT015
