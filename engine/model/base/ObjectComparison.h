// Three-way comparisons that the persistent classes' Compare operations and the session
// comparison are built from: 0 equal, otherwise the sign orders the two and, where a step
// compares counts, codes or identifiers, their difference is the result. Differences that are
// reported go to the front's comparison-error report, one line each.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "model/base/TaggedEntity.h"
#include "model/base/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

class Interaction;

// Keyed in tag order, so that walking two maps never follows addresses.
using ObjectRefDefPairsMap =
    std::map<TaggedEntity*, std::vector<RefDefPair>, TaggedEntityPtrLessThan>;

int CompareBools(bool a, bool b);
int CompareDoubles(double a, double b);
int CompareDoublesTight(double a, double b);
// By entity id within one session; objects of two sessions compare equal here.
int CompareTaggedEntityPtrs(const TaggedEntity* a, const TaggedEntity* b);
// The same order under the name the model objects use.
inline int CompareEntityIds(const TaggedEntity* a, const TaggedEntity* b) {
  return CompareTaggedEntityPtrs(a, b);
}
int CompareObjectPointers(TaggedEntity* a, TaggedEntity* b, TaggedEntity::CompareMode mode);
// Size first, then the first differing element; unordered compares sorted copies.
int CompareIntArray(const std::vector<int>& a, const std::vector<int>& b, bool ordered);
// By kernel identifiers, so that two sessions' tags of the same entities compare equal.
int CompareTagLists(const std::vector<int32_t>& a, const std::vector<int32_t>& b, bool ordered);
int CompareTagListVectors(const std::vector<std::vector<int32_t>>& a,
                          const std::vector<std::vector<int32_t>>& b);
int CompareToolkitItems(ZEM::Version version, int32_t a, int32_t b);
// Both vectors are sorted and stripped of null pointers in place.
int CompareObjectVectors(std::vector<TaggedEntity*>& a, std::vector<TaggedEntity*>& b,
                         TaggedEntity::CompareMode mode);
// Reports every difference; true when none was found. The lists are changed in place.
bool CompareObjectLists(std::vector<TaggedEntity*>& a, std::vector<TaggedEntity*>& b,
                        TaggedEntity::CompareMode mode);
int CompareObjectMaps(const ObjectRefDefPairsMap& a, const ObjectRefDefPairsMap& b,
                      TaggedEntity::CompareMode mode);
// The true-member maps of two classes, compared as any object-to-pairs maps are.
inline int CompareTrueMemberMaps(const ObjectRefDefPairsMap& a, const ObjectRefDefPairsMap& b,
                                 TaggedEntity::CompareMode mode) {
  return CompareObjectMaps(a, b, mode);
}
int CompareRefDefPairLists(const std::vector<RefDefPair>& a, const std::vector<RefDefPair>& b);
// The bodies position by position, through the kernel and the toolkit data; for two sessions
// every matched entity pair is recorded in both.
int CompareBodiesForTest(Interaction* a, const std::vector<ZEMBody>& bodiesA, Interaction* b,
                         const std::vector<ZEMBody>& bodiesB, bool sort, bool second);
// Sorts by the objects' Compare under the mode.
void SortObjectPointers(std::vector<TaggedEntity*>& objects, TaggedEntity::CompareMode mode);
// By kernel body type, then the numbers of own faces, edges and vertices.
void SortBodiesForTest(std::vector<ZEMBody>& bodies);
// One line: "Object [id, type] != Object [id, type] 'note'", "[Null Object]" for a missing one.
void DescribeObjectDifference(const TaggedEntity* a, const TaggedEntity* b, const char* note);

}  // namespace ZEMUNIT015
