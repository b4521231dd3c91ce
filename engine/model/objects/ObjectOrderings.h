// Orderings of model objects and the pairs that key the engine's maps of them: entity tags seen
// through instances, classes, tagged objects. Null pointers and ties follow the tag order of
// TaggedEntityPtrLessThan.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class Instance;
class EquivalenceClass;
class Object;
class Reference;
class StructureObject;
class TaggedEntity;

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

// Structure objects by leaf reference count, then entity id; two objects without leaf references
// are equivalent, and a null pointer orders by address.
struct StructureObjectLessThan {
  bool operator()(const StructureObject* a, const StructureObject* b) const;
};

// Groups by size, then by the entity ids of their entries position by position (a null entry
// first).
struct RigidGroupLessThan {
  bool operator()(const std::vector<Object*>& a, const std::vector<Object*>& b) const;
  bool operator()(const std::vector<Reference*>& a, const std::vector<Reference*>& b) const;
};

}  // namespace ZEMUNIT015
