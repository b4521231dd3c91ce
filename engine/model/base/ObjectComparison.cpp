/*
 * Supplies the three-way comparisons from which larger object comparisons are built, going from
 * plain values through tags and pointers up to lists, maps and bodies. The object list routines
 * first bring both sides into one order and then walk them together. CompareObjectLists goes on
 * after a difference and hands each one to DescribeObjectDifference, while CompareObjectVectors
 * stops at the first. CompareObjectMaps joins the list walk over the keys with
 * CompareRefDefPairLists over the values.
 */
#include "model/base/ObjectComparison.h"

#include <zem/StaticData.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "foundation/EntityCompareOptions.h"
#include "foundation/EnumTexts.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Both sizes are cast before the subtraction, so 2 against 5 gives -3 and not a wrapped unsigned
// number.
int Difference(size_t a, size_t b) { return static_cast<int>(a) - static_cast<int>(b); }

// By Compare for two objects; by address only where a null pointer is involved, and those
// are removed right after.
void SortAndDropNulls(std::vector<TaggedEntity*>& objects, TaggedEntity::CompareMode mode) {
  // The null test keeps Compare from being called through a null pointer; the stable sort leaves
  // objects that compare equal in their incoming order.
  std::stable_sort(objects.begin(), objects.end(), [mode](TaggedEntity* x, TaggedEntity* y) {
    if (x == nullptr || y == nullptr) return std::less<TaggedEntity*>()(x, y);
    return x->Compare(y, mode) < 0;
  });
  objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
}

std::string ObjectText(const TaggedEntity& object) {
  return "Object [" + std::to_string(object.GetEntityId()) + ", " +
         EnumToText(GetObjectTypeNames(), static_cast<int32_t>(object.GetObjectType())) + "]";
}

bool RefDefPairsMatch(LXUtils& lx, const RefDefPair& a, const RefDefPair& b) {
  // With an object in both pairs, its id and the identifier of the first entity must agree; with
  // none in either, CompareEntities decides; an object on one side only is a mismatch.
  if (a.second != nullptr) {
    return b.second != nullptr && a.second->GetEntityId() == b.second->GetEntityId() &&
           lx.EntityAskIdentifier(a.first) == lx.EntityAskIdentifier(b.first);
  }
  if (b.second != nullptr) return false;
  return CompareEntities(EntityCompareOptions(0, 0), a.first, b.first) == 0;
}

}  // namespace

int CompareBools(bool a, bool b) {
  if (a == b) return 0;
  return a ? 1 : -1;
}

int CompareDoubles(double a, double b) {
  if (DoubleEqual(a - b, 0.0)) return 0;
  return a - b < 0 ? -1 : 1;
}

int CompareDoublesTight(double a, double b) {
  if (DoubleEqualTight(a - b, 0.0)) return 0;
  return a - b < 0 ? -1 : 1;
}

int CompareTaggedEntityPtrs(const TaggedEntity* a, const TaggedEntity* b) {
  if (a == nullptr) return -1;
  if (b == nullptr) return 1;
  if (a->GetInteraction() != b->GetInteraction()) return 0;
  return a->GetEntityId() - b->GetEntityId();
}

int CompareObjectPointers(TaggedEntity* a, TaggedEntity* b, TaggedEntity::CompareMode mode) {
  if (a == nullptr) return b == nullptr ? 0 : -1;
  if (b == nullptr) return 1;
  return a->Compare(b, mode);
}

int CompareIntArray(const std::vector<int>& a, const std::vector<int>& b, bool ordered) {
  if (a.size() != b.size()) return Difference(a.size(), b.size());
  // Unordered input is sorted in copies and compared once more as ordered: {3, 1} against {1, 3}
  // gives 0 here, but 3 - 1 = 2 when ordered.
  if (!ordered) {
    std::vector<int> sortedA(a), sortedB(b);
    std::sort(sortedA.begin(), sortedA.end());
    std::sort(sortedB.begin(), sortedB.end());
    return CompareIntArray(sortedA, sortedB, true);
  }
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return a[i] - b[i];
  return 0;
}

int CompareTagLists(const std::vector<int32_t>& a, const std::vector<int32_t>& b, bool ordered) {
  if (a.size() != b.size()) return Difference(a.size(), b.size());
  LXUtils lx;
  std::vector<int> idsA, idsB;
  for (int32_t tag : a) idsA.push_back(lx.EntityAskIdentifier(tag));
  for (int32_t tag : b) idsB.push_back(lx.EntityAskIdentifier(tag));
  return CompareIntArray(idsA, idsB, ordered);
}

int CompareTagListVectors(const std::vector<std::vector<int32_t>>& a,
                          const std::vector<std::vector<int32_t>>& b) {
  if (a.size() != b.size()) return Difference(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return Difference(a[i].size(), b[i].size());
    const int result = CompareTagLists(a[i], b[i], true);
    if (result != 0) return result;
  }
  return 0;
}

int CompareToolkitItems(ZEM::Version version, int32_t a, int32_t b) {
  const bool itemA = KWMUtils::ItemIs(version, a);
  const bool itemB = KWMUtils::ItemIs(version, b);
  // An item orders after a tag that is not one, and two non-items are equal. Two items are told
  // apart by toolkit class, then kernel class, then identifier.
  if (itemA && !itemB) return 1;
  if (!itemA) return itemB ? -1 : 0;
  const int classes = KWMUtils::ItemAskClass(version, a) - KWMUtils::ItemAskClass(version, b);
  if (classes != 0) return classes;
  // A zero tag is settled here and does not reach the kernel queries below.
  if (a == 0 || b == 0) return a - b;
  LXUtils lx;
  const int kernelClasses = lx.EntityAskClass(a) - lx.EntityAskClass(b);
  if (kernelClasses != 0) return kernelClasses;
  return lx.EntityAskIdentifier(a) - lx.EntityAskIdentifier(b);
}

int CompareObjectVectors(std::vector<TaggedEntity*>& a, std::vector<TaggedEntity*>& b,
                         TaggedEntity::CompareMode mode) {
  // Nulls go before the sizes are compared, so a list with an extra null can still equal one
  // without it.
  SortAndDropNulls(a, mode);
  SortAndDropNulls(b, mode);
  if (a.size() != b.size()) return Difference(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    const int result = a[i]->Compare(b[i], mode);
    if (result != 0) return result;
  }
  return 0;
}

bool CompareObjectLists(std::vector<TaggedEntity*>& a, std::vector<TaggedEntity*>& b,
                        TaggedEntity::CompareMode mode) {
  SortAndDropNulls(a, mode);
  SortAndDropNulls(b, mode);
  bool same = true;
  size_t i = 0, j = 0;
  // This is a merge by type code, so it needs both lists sorted with lower codes first. With codes
  // 1, 3 against 1, 2, 3 the 1s are compared, 2 is reported as extra, and then the 3s are
  // compared.
  while (i < a.size() && j < b.size()) {
    if (a[i]->GetObjectType() == b[j]->GetObjectType()) {
      if (a[i]->Compare(b[j], mode) != 0) {
        DescribeObjectDifference(a[i], b[j], "Object differs");
        same = false;
      }
      ++i;
      ++j;
    } else if (a[i]->GetObjectType() < b[j]->GetObjectType()) {
      DescribeObjectDifference(a[i++], nullptr, "Missing object");
      same = false;
    } else {
      DescribeObjectDifference(nullptr, b[j++], "Extra object");
      same = false;
    }
  }
  for (; i < a.size(); ++i, same = false) DescribeObjectDifference(a[i], nullptr, "Missing object");
  for (; j < b.size(); ++j, same = false) DescribeObjectDifference(nullptr, b[j], "Extra object");
  return same;
}

int CompareObjectMaps(const ObjectRefDefPairsMap& a, const ObjectRefDefPairsMap& b,
                      TaggedEntity::CompareMode mode) {
  if (a.size() != b.size()) return 1;
  // The keys are copied out because CompareObjectLists sorts and trims what it is given.
  std::vector<TaggedEntity*> keysA, keysB;
  for (const auto& entry : a) keysA.push_back(entry.first);
  for (const auto& entry : b) keysB.push_back(entry.first);
  if (!CompareObjectLists(keysA, keysB, mode)) return 1;
  // The values are paired in map order; the equal sizes checked above keep y within b.
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
    const int result = CompareRefDefPairLists(x->second, y->second);
    if (result != 0) return result;
  }
  return 0;
}

int CompareRefDefPairLists(const std::vector<RefDefPair>& a, const std::vector<RefDefPair>& b) {
  if (a.size() != b.size()) return 1;
  LXUtils lx;
  // Mismatches are counted over the whole list, so the result is a number of positions and gives
  // no order.
  int mismatches = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (!RefDefPairsMatch(lx, a[i], b[i])) ++mismatches;
  return mismatches;
}

// Entries must not be null, since Compare is called through them without a test.
void SortObjectPointers(std::vector<TaggedEntity*>& objects, TaggedEntity::CompareMode mode) {
  std::stable_sort(objects.begin(), objects.end(),
                   [mode](TaggedEntity* x, TaggedEntity* y) { return x->Compare(y, mode) < 0; });
}

void SortBodiesForTest(std::vector<ZEMBody>& bodies) {
  auto key = [](const ZEMBody& body) {
    std::vector<int32_t> scratch;
    const int32_t faces = body.GetOwnFaces(scratch);
    scratch.clear();
    const int32_t edges = body.GetOwnEdges(scratch);
    scratch.clear();
    const int32_t vertices = body.GetOwnVertices(scratch);
    return std::make_tuple(body.GetType(), faces, edges, vertices);
  };
  // Each key is computed once before the sort, so the comparator makes no body queries; bodies
  // with equal keys keep their order.
  std::vector<std::pair<std::tuple<int32_t, int32_t, int32_t, int32_t>, ZEMBody>> keyed;
  for (const ZEMBody& body : bodies) keyed.emplace_back(key(body), body);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (size_t i = 0; i < bodies.size(); ++i) bodies[i] = keyed[i].second;
}

int CompareBodiesForTest(Interaction* a, const std::vector<ZEMBody>& bodiesA, Interaction* b,
                         const std::vector<ZEMBody>& bodiesB, bool sort, bool second) {
  if (bodiesA.size() != bodiesB.size()) return Difference(bodiesA.size(), bodiesB.size());
  // The sizes are equal by now, so without both sessions only two empty lists match.
  if (a == nullptr || b == nullptr) return bodiesA.empty() ? 0 : 1;
  std::vector<ZEMBody> copyA(bodiesA), copyB(bodiesB);
  if (sort) {
    SortBodiesForTest(copyA);
    SortBodiesForTest(copyB);
  }
  const bool twoSessions = a != b;
  const bool matching = a->HasObjectsStandingOnEntities();
  std::vector<std::pair<int32_t, int32_t>> pairs;
  bool differs = false;
  for (size_t i = 0; i < copyA.size(); ++i) {
    bool equal = KWMUtils::BodiesAreEqualWithToolkitData(
        a->GetVersion(), copyA[i].GetTag(), copyB[i].GetTag(), nullptr, false, nullptr, 0.0, false,
        !second, matching, twoSessions ? &pairs : nullptr);
    if (equal) {
      std::string message;
      equal = a->CompareKWMAttributes(copyA[i], copyB[i], message, b);
    }
    if (!equal) {
      differs = true;
      // Within one session the first difference settles the answer; with two, the loop goes on to
      // collect entity pairs from the remaining bodies.
      if (!twoSessions) break;
    }
  }
  if (twoSessions) {
    for (const auto& [x, y] : pairs) {
      // The second session gets the pair reversed, and pairs are recorded even when bodies
      // differed.
      a->AddCorrespondingEntityPair(x, y);
      b->AddCorrespondingEntityPair(y, x);
    }
  }
  return differs ? 1 : 0;
}

// With a of id 12 and b null, the text is Object [12, type] != [Null Object] 'note'. With both
// null only the note remains.
void DescribeObjectDifference(const TaggedEntity* a, const TaggedEntity* b, const char* note) {
  std::string text;
  if (a != nullptr)
    text = ObjectText(*a) + " != ";
  else if (b != nullptr)
    text = "[Null Object] != ";
  if (a != nullptr || b != nullptr) text += b != nullptr ? ObjectText(*b) : "[Null Object] ";
  if (note != nullptr) text += std::string("'") + note + "'";
  // The front ends each text it is handed with the line end.
  ZEM::StaticData::AddToComparisonError(text.c_str());
}

}  // namespace ZEMUNIT015
