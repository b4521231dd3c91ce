// The order of tagged-entity pointers in sets and maps: null first, then by tag.
#pragma once

namespace ZEMUNIT015 {

class TaggedEntity;

class TaggedEntityPtrLessThan {
 public:
  bool operator()(const TaggedEntity* a, const TaggedEntity* b) const;
};

// Two-sided comparison of object pointers by tag: 1 when a orders first, -1 when b does, 0 when
// the next key decides (both null, or equal tags).
int CompareTaggedEntitiesTwoSided(const TaggedEntity* a, const TaggedEntity* b);

}  // namespace ZEMUNIT015
