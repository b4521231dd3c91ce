#include "model/objects/ObjectOrderings.h"

#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"

namespace ZEMUNIT015 {

bool RefDefPairLessThan::operator()(const RefDefPair& a, const RefDefPair& b) const {
  if (a.first < b.first) return true;
  if (a.first != b.first) return false;
  return TaggedEntityPtrLessThan()(a.second, b.second);
}

bool RefDefSubtypePairLessThan::operator()(const std::pair<RefDefPair, int32_t>& a,
                                           const std::pair<RefDefPair, int32_t>& b) const {
  if (RefDefPairLessThan()(a.first, b.first)) return true;
  if (a.first.first != b.first.first || a.first.second != b.first.second) return false;
  return a.second < b.second;
}

bool SymmetryPlaneDefPairLessThan::operator()(const std::pair<RefDefPair, Instance*>& a,
                                              const std::pair<RefDefPair, Instance*>& b) const {
  if (a.first.first != b.first.first) return a.first.first < b.first.first;
  const int first = CompareTaggedEntitiesTwoSided(a.first.second, b.first.second);
  if (first != 0) return first > 0;
  return TaggedEntityPtrLessThan()(a.second, b.second);
}

bool ECRefDefPairLessThan::operator()(const std::pair<EquivalenceClass*, Instance*>& a,
                                      const std::pair<EquivalenceClass*, Instance*>& b) const {
  const int first = CompareTaggedEntitiesTwoSided(a.first, b.first);
  if (first != 0) return first > 0;
  return TaggedEntityPtrLessThan()(a.second, b.second);
}

bool TaggedEntityIntPairLessThan::operator()(const std::pair<TaggedEntity*, int32_t>& a,
                                             const std::pair<TaggedEntity*, int32_t>& b) const {
  const int first = CompareTaggedEntitiesTwoSided(a.first, b.first);
  if (first != 0) return first > 0;
  return a.second < b.second;
}

}  // namespace ZEMUNIT015
