// Declared ahead of its own subsystem: the base chain and abstract, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

class Pattern : public StructureObject {
 public:
  explicit Pattern(Interaction* session) : StructureObject(session) {}
  bool HasPatternFacesToIgnore() const;
  // The occurrence holding the entity, negative when none; the face index out.
  int FindOccurrenceFromTag(int32_t entity, int& faceIndex, bool flag) const;
  int32_t GetPatternFaceType(int faceIndex) const;
};

}  // namespace ZEMUNIT015
