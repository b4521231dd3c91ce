/*
 * Decides which of two keys sorts first by working through their parts until one differs. The pair
 * orderings go from the leading tag, class or object to the closing Instance or integer, while the
 * structure and group orderings rank by size before identity. One template body, GroupLess, serves
 * both group overloads, so groups of objects and groups of references sort by the same rule.
 */
#include "model/objects/ObjectOrderings.h"

#include <functional>

#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

bool RefDefPairLessThan::operator()(const RefDefPair& a, const RefDefPair& b) const {
  if (a.first < b.first) return true;
  if (a.first != b.first) return false;
  return TaggedEntityPtrLessThan()(a.second, b.second);
}

bool RefDefSubtypePairLessThan::operator()(const std::pair<RefDefPair, int32_t>& a,
                                           const std::pair<RefDefPair, int32_t>& b) const {
  if (RefDefPairLessThan()(a.first, b.first)) return true;
  // The subtype decides only between keys with the same tag and the same Instance pointer.
  if (a.first.first != b.first.first || a.first.second != b.first.second) return false;
  return a.second < b.second;
}

bool SymmetryPlaneDefPairLessThan::operator()(const std::pair<RefDefPair, Instance*>& a,
                                              const std::pair<RefDefPair, Instance*>& b) const {
  if (a.first.first != b.first.first) return a.first.first < b.first.first;
  const int first = CompareTaggedEntitiesTwoSided(a.first.second, b.first.second);
  // A positive two-sided result puts a first, the reverse of the usual sign convention; zero
  // passes the decision to the second Instance.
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

bool StructureObjectLessThan::operator()(const StructureObject* a,
                                         const StructureObject* b) const {
  if (a == nullptr || b == nullptr) return std::less<const StructureObject*>()(a, b);
  const int countA = a->CountReferences(), countB = b->CountReferences();
  // Two leafless objects tie whatever their ids, so a set with this ordering keeps one of them.
  // Counts are read live: the leaf count of an object must not change while it serves as a key.
  if (countA == 0 && countB == 0) return false;
  if (countA != countB) return countA < countB;
  return a->GetEntityId() < b->GetEntityId();
}

namespace {

template <class T>
bool GroupLess(const std::vector<T*>& a, const std::vector<T*>& b) {
  // Size outranks ids: {9} sorts before {1, 2}, and {3, 7} before {3, 9} by its second entry.
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (a[i] == nullptr || b[i] == nullptr) return a[i] == nullptr;
    if (a[i]->GetEntityId() != b[i]->GetEntityId()) return a[i]->GetEntityId() < b[i]->GetEntityId();
  }
  return false;
}

}  // namespace

bool RigidGroupLessThan::operator()(const std::vector<Object*>& a,
                                    const std::vector<Object*>& b) const {
  return GroupLess(a, b);
}

bool RigidGroupLessThan::operator()(const std::vector<Reference*>& a,
                                    const std::vector<Reference*>& b) const {
  return GroupLess(a, b);
}

}  // namespace ZEMUNIT015
