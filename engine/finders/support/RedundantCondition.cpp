/*
 * Keeps reference-definition pairs in ordered subsets next to a map from each pair to its subset's
 * position, so membership questions are answered by a map lookup instead of a scan. Insertion goes
 * through AddRefDefPairSubsets, which keeps the list and the map in step. Subsets are appended and
 * not removed, so a stored position stays valid. A separate mask with one bit per relationship
 * type says where the condition applies, and IsSuitableForBetweenGroupCondition combines that mask
 * with the kind and the subset sizes.
 */
#include "finders/support/RedundantCondition.h"

#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

// The type mask starts at 0 here, so the condition applies to no relationship type until
// SetValidForType or SetValidForAllTypes is called.
RedundantCondition::RedundantCondition(RedundantConditionType type,
                                       const std::vector<RefDefPair>& pairs,
                                       int32_t preferredSubset)
    : m_type(type), m_preferredSubset(preferredSubset) {
  AddRefDefPairs(pairs);
}

// The preferred subset is a position among the stored subsets, not among the input lists. An input
// list that adds nothing is dropped, and the lists after it move down by one. As above, the type
// mask starts at 0.
RedundantCondition::RedundantCondition(RedundantConditionType type, const Subsets& subsets,
                                       int32_t preferredSubset)
    : m_type(type), m_preferredSubset(preferredSubset) {
  AddRefDefPairSubsets(subsets);
}

// The shift needs a type value from 0 to 31, since the mask has 32 bits.
RedundantCondition::RedundantCondition(RedundantConditionType type,
                                       ZEM::GeometricFindRelationshipType validType,
                                       const Subsets& subsets, int32_t preferredSubset)
    : m_type(type), m_validTypes(1u << validType), m_preferredSubset(preferredSubset) {
  AddRefDefPairSubsets(subsets);
}

RedundantCondition::RedundantCondition(const RedundantCondition& other)
    : m_type(other.m_type),
      m_subsets(other.m_subsets),
      m_subsetIndex(other.m_subsetIndex),
      m_validTypes(other.m_validTypes),
      m_geometry(other.m_geometry != nullptr ? std::make_unique<GeometryData>(*other.m_geometry)
                                             : nullptr),
      m_preferredSubset(other.m_preferredSubset) {}

// Defined here rather than in the header because the unique_ptr needs the complete GeometryData to
// delete it.
RedundantCondition::~RedundantCondition() = default;

// The first subset to name a pair keeps it. Adding {A,B}, {B}, {B,C} to an empty condition stores
// {A,B} at 0 and {C} at 1, because the middle list has nothing new.
bool RedundantCondition::AddRefDefPairSubsets(const Subsets& subsets) {
  const size_t before = m_subsets.size();
  for (const std::vector<RefDefPair>& input : subsets) {
    std::vector<RefDefPair> subset;
    // Taken before the subset is pushed, so it is the position the subset will get. If the subset
    // stays empty, no pair was mapped to this index and the next input list can use it.
    const auto index = static_cast<int32_t>(m_subsets.size());
    for (const RefDefPair& pair : input)
      if (m_subsetIndex.emplace(pair, index).second) subset.push_back(pair);
    if (!subset.empty()) m_subsets.push_back(std::move(subset));
  }
  return m_subsets.size() != before;
}

// Wraps each pair in a list of its own, so A, B, A gives two subsets: the second A is already in
// the map.
bool RedundantCondition::AddRefDefPairs(const std::vector<RefDefPair>& pairs) {
  Subsets subsets;
  subsets.reserve(pairs.size());
  for (const RefDefPair& pair : pairs) subsets.push_back({pair});
  return AddRefDefPairSubsets(subsets);
}

// The output has no duplicates, and the map's size is the exact count to reserve, because a pair
// is held in one subset.
void RedundantCondition::GetAllRefDefPairs(std::vector<RefDefPair>& out) const {
  out.clear();
  out.reserve(m_subsetIndex.size());
  for (const std::vector<RefDefPair>& subset : m_subsets)
    out.insert(out.end(), subset.begin(), subset.end());
}

bool RedundantCondition::IsRefDefPairInRedundantCondition(const RefDefPair& pair,
                                                          int32_t& subset) const {
  subset = -1;
  const auto found = m_subsetIndex.find(pair);
  if (found == m_subsetIndex.end()) return false;
  subset = found->second;
  return true;
}

bool RedundantCondition::AreRefDefPairsInRedundantCondition(const std::vector<RefDefPair>& pairs,
                                                            std::set<int32_t>& subsets) const {
  // Receives the position of each subset that was hit, once per subset however many of the pairs
  // fall in it. Pairs the condition doesn't hold are ignored, so one hit is enough for true.
  subsets.clear();
  for (const RefDefPair& pair : pairs) {
    const auto found = m_subsetIndex.find(pair);
    if (found != m_subsetIndex.end()) subsets.insert(found->second);
  }
  return !subsets.empty();
}

bool RedundantCondition::IsRefDefPairInPreferredSubset(const RefDefPair& pair) const {
  // A negative preferred subset means there is none.
  if (m_preferredSubset < 0) return false;
  const auto found = m_subsetIndex.find(pair);
  return found != m_subsetIndex.end() && found->second == m_preferredSubset;
}

bool RedundantCondition::IsValidForRelationshipType(ZEM::GeometricFindRelationshipType type) const {
  return (m_validTypes & (1u << type)) != 0;
}

void RedundantCondition::SetValidForType(ZEM::GeometricFindRelationshipType type) {
  m_validTypes |= 1u << type;
}

void RedundantCondition::SetUnvalidForType(ZEM::GeometricFindRelationshipType type) {
  m_validTypes &= ~(1u << type);
}

void RedundantCondition::SetValidForAllTypes() { m_validTypes = kAllRelationshipTypes; }

bool RedundantCondition::IsSuitableForBetweenGroupCondition(
    ZEM::GeometricFindRelationshipType type) const {
  // The Identical bit is required as well as the requested type's bit, so a condition built for
  // one other type alone is refused here for every type.
  if (!IsValidForRelationshipType(ZEM::GeometricFindRelationshipTypeIdentical) ||
      !IsValidForRelationshipType(type))
    return false;
  // Kinds whose members are tied rigidly or by a mirror never relate groups to each other.
  constexpr uint32_t kUnsuitableKinds = 0x5878E06;
  // Bit n stands for kind n. The mask has bits 1, 2, 9 to 11, 15 to 18, 23, 24 and 26 set, so
  // PatternOccurrences (2) is refused while OffsetFaces (0) goes on to the checks below. A change
  // to the enum's numbers has to be carried into this mask.
  if ((kUnsuitableKinds & (1u << m_type)) != 0) return false;
  if (m_type == RedundantConditionTypeOffsetSides &&
      (type == ZEM::GeometricFindRelationshipTypeIdentical ||
       type == ZEM::GeometricFindRelationshipTypeSymmetric))
    return false;
  if (m_type == RedundantConditionTypeSymmetricSides &&
      (type == ZEM::GeometricFindRelationshipTypeIdentical ||
       type == ZEM::GeometricFindRelationshipTypeTangentAtEdge))
    return false;
  // The shape refused is a first subset of two or more pairs followed by a second subset of
  // exactly one.
  if (m_type == RedundantConditionTypeContourFlange && m_subsets.size() >= 2 &&
      m_subsets[0].size() >= 2 && m_subsets[1].size() == 1)
    return false;
  return true;
}

// The geometry object is allocated once and then assigned over, so a pointer from
// GetConditionGeometry stays usable after a later call.
void RedundantCondition::SetConditionGeometry(const GeometryData& geometry) {
  if (m_geometry == nullptr) m_geometry = std::make_unique<GeometryData>();
  *m_geometry = geometry;
}

void RedundantCondition::SetExternalRefDefPairs(
    const std::set<RefDefPair, RefDefPairLessThan>& pairs) {
  if (&pairs != &m_externalPairs) m_externalPairs = pairs;
}

void RedundantCondition::Debug() const {}

// On false the code argument is left as the caller set it, so the result must be tested before the
// code is read.
bool RedundantCondition::RedundantConditionTypeCode(RedundantConditionType type, int& code) {
  switch (type) {
    case RedundantConditionTypeOffsetFaces:
      code = 5;
      return true;
    case RedundantConditionTypeFixed:
    case RedundantConditionTypeFixedAxis:
    case RedundantConditionTypeRigidRelations:
    case RedundantConditionTypeOffsetSides:
      code = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace ZEMUNIT015
