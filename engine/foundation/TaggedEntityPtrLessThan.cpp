/*
 * Orders non-null pointers by tag alone, so distinct objects sharing a tag count as equivalent.
 */
#include "foundation/TaggedEntityPtrLessThan.h"

#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

bool TaggedEntityPtrLessThan::operator()(const TaggedEntity* a, const TaggedEntity* b) const {
  if (b == nullptr) return false;
  if (a == nullptr) return true;
  return a->GetTag() < b->GetTag();
}

}  // namespace ZEMUNIT015
