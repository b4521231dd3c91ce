// A group of clones that share an analytic entity around them (or a clone by itself): members
// -1 for the sample and i for accepted clone i, with each member's own occurrence of the entity.
#pragma once

#include <map>
#include <set>

#include "finders/clones/EntityReference.h"

namespace ZEMUNIT015 {

struct CloneNormalisationGroup {
  std::set<int> members;
  // Empty for a group without normalisation.
  std::set<EntityReference> referenceEntities;
  std::map<int, EntityReference> memberReferences;
};

}  // namespace ZEMUNIT015
