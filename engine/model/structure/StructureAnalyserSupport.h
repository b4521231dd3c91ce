// Small helpers shared by the files of the structure analyser.
#pragma once

#include <zem/Enums.h>

#include "model/base/Reference.h"
#include "model/objects/Mirror.h"

namespace ZEMUNIT015::structure_analysis {

// Type tests, checked casts and an entity order that accept null, so callers can pass on a raw
// structure member and get null or false for a missing entry or one of another type.
inline Reference* AsReference(Object* object) {
  if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeReference) return nullptr;
  return dynamic_cast<Reference*>(object);
}

inline Mirror* AsMirror(Object* object) {
  if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeMirror) return nullptr;
  return dynamic_cast<Mirror*>(object);
}

inline bool IsReference(const Object* object) {
  return object != nullptr && object->GetObjectType() == ZEM::ObjectTypeReference;
}

// Ascending entity id, null first.
inline bool EntityIdLess(const TaggedEntity* a, const TaggedEntity* b) {
  // Two nulls count as equal, as a strict ordering for sorting requires.
  if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr;
  return a->GetEntityId() < b->GetEntityId();
}

}  // namespace ZEMUNIT015::structure_analysis
