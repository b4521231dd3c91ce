// The strict weak orderings that key the engine's ordered sets and maps. The order decides
// which of several equivalent results is found first, so tolerances, the handling of null
// pointers and the tie-breaks are part of each functor's contract.
//
// "Null first": when b's pointer is null the answer is false; otherwise a null a is less; only
// two present pointers compare their keys.
#pragma once

#include <zem/Callbacks.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/EntityCompareOptions.h"
#include "foundation/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

class Dir;
class Vec;
class Instance;
class EquivalenceClass;
class Node;
class PatternPosition;
class SectionClusterData;
struct BendRadiusChangeData;
class TaggedEntity;
class Interaction;

// An entity tag and the Instance through which it is seen.
using RefDefPair = std::pair<int32_t, Instance*>;

// Values within LooseTolerance are equivalent.
struct DoubleLessThan {
  bool operator()(double a, double b) const;
};

// x, then y, then z, each equal within the tolerance.
struct DirLessThan {
  bool operator()(const Dir& a, const Dir& b) const;
};

// By value within the tolerance; at equal values a flagged entry comes first.
struct FlaggedValueLessThan {
  bool operator()(const std::pair<double, bool>& a, const std::pair<double, bool>& b) const;
};

// Tag, then the Instance pointers null first by tag.
struct RefDefPairLessThan {
  bool operator()(const RefDefPair& a, const RefDefPair& b) const;
};

// The pair, then the subtype; one body serves the relation and the geometry subtypes.
struct RefDefSubtypePairLessThan {
  bool operator()(const std::pair<RefDefPair, int32_t>& a,
                  const std::pair<RefDefPair, int32_t>& b) const;
};
struct RefDefRelSubtypePairLessThan : RefDefSubtypePairLessThan {};
struct RefDefGeomSubtypePairLessThan : RefDefSubtypePairLessThan {};

// Tag, the first Instance two-sided, then the second Instance null first by tag.
struct SymmetryPlaneDefPairLessThan {
  bool operator()(const std::pair<RefDefPair, Instance*>& a,
                  const std::pair<RefDefPair, Instance*>& b) const;
};

// The class two-sided, then the Instance null first by tag.
struct ECRefDefPairLessThan {
  bool operator()(const std::pair<EquivalenceClass*, Instance*>& a,
                  const std::pair<EquivalenceClass*, Instance*>& b) const;
};

// The object two-sided, then the integer.
struct TaggedEntityIntPairLessThan {
  bool operator()(const std::pair<TaggedEntity*, int32_t>& a,
                  const std::pair<TaggedEntity*, int32_t>& b) const;
};

// Creation ids as unsigned numbers, null first.
struct NodePtrLessThan {
  bool operator()(const Node* a, const Node* b) const;
};

// The first differing pointer of the three decides by creation id.
struct NodeTripleLessThan {
  bool operator()(const Node* const (&a)[3], const Node* const (&b)[3]) const;
};

// Different nodes by creation id; then list A, then list B, lexicographically unsigned.
struct NodeListsLessThan {
  struct Key {
    const Node* node;
    std::vector<uint64_t> a;
    std::vector<uint64_t> b;
  };
  bool operator()(Key a, Key b) const;
};

// The same pattern: occurrence, then face; different patterns: null first, by tag.
struct PatternPositionLessThan {
  bool operator()(const PatternPosition& a, const PatternPosition& b) const;
};

// The relations two-sided, then the connectors; equal: an inner record first.
struct BendRadiusChangeDataLessThan {
  bool operator()(const BendRadiusChangeData& a, const BendRadiusChangeData& b) const;
};

// Entity tag, then the section and the cut instance, each null first by tag.
struct SectionClusterDataLessThan {
  bool operator()(const SectionClusterData& a, const SectionClusterData& b) const;
};

// Kernel identifiers, smaller first; equal identifiers are equivalent.
struct EntityLessThanById {
  bool operator()(int32_t a, int32_t b) const;
};

// Toolkit feature identifiers, smaller first; equal identifiers: the smaller tag first.
struct FeatureLessThanById {
  bool operator()(int32_t a, int32_t b) const;
};

// The order in which complex procedural features are recreated: the host's priority callback
// where it has an opinion, else the toolkit identifiers. The host may answer inconsistently, so
// the order asks both ways and stays irreflexive and antisymmetric; sort with std::stable_sort.
class RecreateFeaturePriorityLessThan {
 public:
  explicit RecreateFeaturePriorityLessThan(const Interaction& session);
  bool operator()(int32_t a, int32_t b) const;

 private:
  int32_t m_session = 0;
  ZEM::ComplexFeaturePriorityCallback m_priority = nullptr;
};

// The tolerant entity comparison under the options it holds.
struct EntityOrderLessThan {
  explicit EntityOrderLessThan(const EntityCompareOptions& options) : m_options(options) {}
  bool operator()(int32_t a, int32_t b) const;

 private:
  EntityCompareOptions m_options;
};

// The tolerant point comparison.
struct PointOrderLessThan {
  bool operator()(const Vec& a, const Vec& b) const;
};

// The sixteen entries row by row, compared exactly.
struct Matrix4x4LessThan {
  bool operator()(const double (&a)[16], const double (&b)[16]) const;
  bool operator()(const double* a, const double* b) const;
};

}  // namespace ZEMUNIT015
