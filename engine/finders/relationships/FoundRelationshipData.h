// What a finder cache keeps per reference-definition pair: its geometry record, its
// relationships by kind and the kinds completed. Declared ahead of its own work.
#pragma once

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class Interaction;

class FoundRelationshipData {
 public:
  FoundRelationshipData(Interaction* session, const RefDefPair& pair);
};

}  // namespace ZEMUNIT015
