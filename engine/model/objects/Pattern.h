// Declared ahead of its own subsystem: the base chain and abstract, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

class Reference;

class Pattern : public StructureObject {
 public:
  explicit Pattern(Interaction* session) : StructureObject(session) {}
  // The filtered faces of the occurrences missing from the occurrence list.
  void GetMissingOccurrenceFaces(std::vector<Reference*>& faces) const;
};

}  // namespace ZEMUNIT015
