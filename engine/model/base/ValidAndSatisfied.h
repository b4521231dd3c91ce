// The one-off check that relations and equivalence classes share: the object's own validity
// check first, then whether the model satisfies it. What either finds goes to the optional
// lists (tags of the objects found, their invalidity types), after what the lists held.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

// Checked is an object with CheckValidity(objects, kinds) and IsSatisfied(bool&), the latter
// false when the check cannot be made.
template <class Checked>
bool IsValidAndSatisfiedChecked(Checked& object, ZEM::InvalidityType cannotCheck,
                                ZEM::InvalidityType notSatisfied, std::vector<int32_t>* tags,
                                std::vector<ZEM::InvalidityType>* codes) {
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> kinds;
  bool holds = object.CheckValidity(objects, kinds);
  if (holds) {
    bool satisfied = false;
    const bool checked = object.IsSatisfied(satisfied);
    if (!checked || !satisfied) {
      objects.push_back(&object);
      kinds.push_back(checked ? notSatisfied : cannotCheck);
      holds = false;
    }
  }
  if (tags != nullptr)
    for (TaggedEntity* found : objects) tags->push_back(found->GetTag());
  if (codes != nullptr) codes->insert(codes->end(), kinds.begin(), kinds.end());
  return holds;
}

}  // namespace ZEMUNIT015
