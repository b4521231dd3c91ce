// The section's validity check and its test comparison with another section.
#include <map>
#include <utility>

#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/base/TagComparison.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// CheckValidity files these codes beside the section. 1 marks a pointer that is null, not known to
// the session or of another type, 2 a wrong type code on the section itself, and 5 a listed body
// whose IsBody test fails.
constexpr int kInvalidObject = 1;
constexpr int kWrongType = 2;
constexpr int kDeadBody = 5;

// The order of the tests matters: the entry is dereferenced for its type only after the session
// has recognised its address, so a stale pointer ends at the lookup. With a null session no entry
// passes.
bool IsKnownOfType(Interaction* session, const TaggedEntity* entry, uint32_t type) {
  return entry != nullptr && session != nullptr &&
         session->CheckIsKnownObject(static_cast<const void*>(entry)) &&
         entry->GetObjectType() == type;
}

// (source, section entity) pairs of a mapping, keyed by the test order of entities across
// sessions; a later position overwrites an earlier one with the same source.
struct CrossSessionLess {
  TaggedEntity::CompareMode mode;
  bool operator()(int32_t a, int32_t b) const { return CompareEntityTags(a, b, mode, true) < 0; }
};

// Each side becomes a map from source to section entity, and the two maps are walked in step.
// Repeated sources collapse first: sources {7, 7, 9} with entities {1, 2, 3} leave 7 to 2 and 9 to
// 3, provided 7 and 9 compare as different.
int CompareAcrossSessions(const std::vector<int32_t>& sourcesA, const std::vector<int32_t>& madeA,
                          const std::vector<int32_t>& sourcesB, const std::vector<int32_t>& madeB,
                          TaggedEntity::CompareMode mode) {
  using Pairs = std::map<int32_t, int32_t, CrossSessionLess>;
  // The keys are ordered by content whatever mode the caller passed; that mode serves only the
  // comparisons in the walk below.
  Pairs a(CrossSessionLess{TaggedEntity::CompareModeByContent});
  Pairs b(CrossSessionLess{TaggedEntity::CompareModeByContent});
  for (size_t i = 0; i < Section::PairCount(sourcesA, madeA); ++i) a[sourcesA[i]] = madeA[i];
  for (size_t i = 0; i < Section::PairCount(sourcesB, madeB); ++i) b[sourcesB[i]] = madeB[i];
  // The walk ends with the shorter map, so entries beyond it have no influence on the result.
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end() && ib != b.end(); ++ia, ++ib) {
    if (CompareEntityTags(ia->first, ib->first, mode, false) < 0) return 1;
    if (CompareEntityTags(ia->second, ib->second, mode, false) < 0) return 1;
  }
  return 0;
}

// Compares the pairs by kernel identifier regardless of list order. Unlike the map form, it keeps
// repeated sources as separate pairs.
int CompareByIdentifiers(const std::vector<int32_t>& sourcesA, const std::vector<int32_t>& madeA,
                         const std::vector<int32_t>& sourcesB, const std::vector<int32_t>& madeB) {
  LXUtils lx;
  auto identifiers = [&lx](const std::vector<int32_t>& sources, const std::vector<int32_t>& made) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (size_t i = 0; i < Section::PairCount(sources, made); ++i)
      pairs.emplace_back(lx.EntityAskIdentifier(sources[i]), lx.EntityAskIdentifier(made[i]));
    // Sorting makes equal sets of pairs line up: (5, 20), (3, 30) becomes (3, 30), (5, 20).
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  };
  const auto a = identifiers(sourcesA, madeA);
  const auto b = identifiers(sourcesB, madeB);
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // The first differing identifier decides, sources before section entities. (5, 20) against (6,
    // 20) gives 5 - 6 = -1.
    if (a[i].first != b[i].first) return a[i].first - b[i].first;
    if (a[i].second != b[i].second) return a[i].second - b[i].second;
  }
  return 0;
}

}  // namespace

// The two lists grow in step, so objects[i] belongs to kinds[i], and the object is this section
// even when one of its entries is at fault. The result looks at the whole list: true needs a list
// that was empty on entry and gained nothing here.
bool Section::CheckValidity(std::vector<TaggedEntity*>& objects,
                            std::vector<ZEM::InvalidityType>& kinds) {
  auto add = [&](int kind) {
    objects.push_back(this);
    kinds.push_back(static_cast<ZEM::InvalidityType>(kind));
  };
  Interaction* session = GetInteraction();
  if (GetObjectType() != kObjectType) add(kWrongType);
  // The cut instance and its section instance are reported separately, so one mapping can add two
  // entries.
  for (const auto& [cut, mapping] : m_mappings) {
    if (!IsKnownOfType(session, cut, Instance::kObjectType)) add(kInvalidObject);
    if (!IsKnownOfType(session, mapping.sectionInstance, Instance::kObjectType))
      add(kInvalidObject);
  }
  if (!IsKnownOfType(session, m_plane, Reference::kObjectType)) add(kInvalidObject);
  for (const auto& entry : m_facesToCut)
    if (!IsKnownOfType(session, entry.first, Instance::kObjectType)) add(kInvalidObject);
  for (const auto& [instance, bodies] : m_bodiesToCut) {
    if (!IsKnownOfType(session, instance, Instance::kObjectType)) {
      // A bad key is reported once and its bodies are not examined.
      add(kInvalidObject);
      continue;
    }
    for (const ZEMBody& body : bodies)
      if (!body.IsBody()) add(kDeadBody);
  }
  return objects.empty();
}

// Runs from the cheap tests to the costly ones and returns the first nonzero result. The later
// steps rely on the earlier ones, above all on equal mapping counts.
int Section::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* section = other->GetObjectType() == kObjectType ? dynamic_cast<Section*>(other) : nullptr;
  if (section == nullptr) return 1;
  r = CompareObjectPointers(m_plane, section->m_plane, mode);
  if (r != 0) return r;
  r = static_cast<int>(m_mappings.size()) - static_cast<int>(section->m_mappings.size());
  if (r != 0) return r;

  // The cut instances are listed and sorted under the comparison mode so that corresponding
  // instances of both sections share an index.
  auto cutInstances = [](const Section& s) {
    std::vector<TaggedEntity*> list;
    for (const auto& entry : s.m_mappings) list.push_back(entry.first);
    return list;
  };
  std::vector<TaggedEntity*> mine = cutInstances(*this);
  std::vector<TaggedEntity*> theirs = cutInstances(*section);
  r = static_cast<int>(mine.size()) - static_cast<int>(theirs.size());
  if (r != 0) return r;
  SortObjectPointers(mine, mode);
  SortObjectPointers(theirs, mode);
  const bool sameSession = GetInteraction() == section->GetInteraction();
  // Both lists have the same length by now, so one index serves both. Once a and b compare equal,
  // their faces, bodies and mappings are compared as a pair.
  for (size_t i = 0; i < mine.size(); ++i) {
    auto* a = static_cast<Instance*>(mine[i]);
    auto* b = static_cast<Instance*>(theirs[i]);
    r = CompareObjectPointers(a, b, mode);
    if (r != 0) return r;
    std::vector<int32_t> facesA, facesB;
    GetFaceSetFromInstanceToFacesTagMap(a, facesA);
    section->GetFaceSetFromInstanceToFacesTagMap(b, facesB);
    r = CompareTagLists(facesA, facesB, true);
    if (r != 0) return r;
    auto bodiesA = m_bodiesToCut.find(a);
    auto bodiesB = section->m_bodiesToCut.find(b);
    const bool hereA = bodiesA != m_bodiesToCut.end();
    const bool hereB = bodiesB != section->m_bodiesToCut.end();
    // An entry with an empty body list still counts as an entry, so it differs from having none.
    // When both exist, only the number of bodies is compared.
    if (hereA != hereB) return hereA ? 1 : -1;
    if (hereA) {
      r = static_cast<int>(bodiesA->second.size()) - static_cast<int>(bodiesB->second.size());
      if (r != 0) return r;
    }
    Instance* madeA = nullptr;
    Instance* madeB = nullptr;
    std::vector<int32_t> sourcesA, sourcesB, entitiesA, entitiesB;
    GetSectionMapping(a, madeA, sourcesA, entitiesA);
    section->GetSectionMapping(b, madeB, sourcesB, entitiesB);
    r = CompareObjectPointers(madeA, madeB, mode);
    if (r == 0) r = static_cast<int>(sourcesA.size()) - static_cast<int>(sourcesB.size());
    if (r == 0) r = static_cast<int>(entitiesA.size()) - static_cast<int>(entitiesB.size());
    if (r != 0) return r;
    // The content form is used only between different sessions and outside the by-id mode. By-id
    // comparison goes through kernel identifiers even when the sessions differ.
    r = mode != CompareModeById && !sameSession
            ? CompareAcrossSessions(sourcesA, entitiesA, sourcesB, entitiesB, mode)
            : CompareByIdentifiers(sourcesA, entitiesA, sourcesB, entitiesB);
    if (r != 0) return r;
  }
  return 0;
}

}  // namespace ZEMUNIT015
