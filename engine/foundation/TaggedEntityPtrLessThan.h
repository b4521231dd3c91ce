// The order of tagged-entity pointers in sets and maps: null first, then by tag.
#pragma once

namespace ZEMUNIT015 {

class TaggedEntity;

class TaggedEntityPtrLessThan {
 public:
  bool operator()(const TaggedEntity* a, const TaggedEntity* b) const;
};

}  // namespace ZEMUNIT015
