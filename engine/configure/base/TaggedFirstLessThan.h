// The order of pairs whose first element is a tagged-entity pointer: by the entity's tag (null
// first), then by the second element; never by address.
#pragma once

#include "model/base/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

struct TaggedFirstLessThan {
  template <class Pair>
  bool operator()(const Pair& a, const Pair& b) const {
    const TaggedEntityPtrLessThan less;
    if (less(a.first, b.first)) return true;
    if (less(b.first, a.first)) return false;
    return a.second < b.second;
  }
};

}  // namespace ZEMUNIT015
