#include "model/base/TaggedEntityPtrLessThan.h"

#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

bool TaggedEntityPtrLessThan::operator()(const TaggedEntity* a, const TaggedEntity* b) const {
  if (b == nullptr) return false;
  if (a == nullptr) return true;
  return a->GetTag() < b->GetTag();
}

int CompareTaggedEntitiesTwoSided(const TaggedEntity* a, const TaggedEntity* b) {
  if (b != nullptr) {
    if (a == nullptr) return 1;
    if (a->GetTag() < b->GetTag()) return 1;
  }
  if (a != nullptr) {
    if (b == nullptr) return -1;
    if (b->GetTag() < a->GetTag()) return -1;
  }
  return 0;
}

}  // namespace ZEMUNIT015
