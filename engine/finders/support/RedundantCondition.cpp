#include "finders/support/RedundantCondition.h"

#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

RedundantCondition::RedundantCondition(RedundantConditionType type,
                                       const std::vector<RefDefPair>& pairs,
                                       int32_t preferredSubset)
    : m_type(type), m_preferredSubset(preferredSubset) {
  AddRefDefPairs(pairs);
}

RedundantCondition::RedundantCondition(RedundantConditionType type, const Subsets& subsets,
                                       int32_t preferredSubset)
    : m_type(type), m_preferredSubset(preferredSubset) {
  AddRefDefPairSubsets(subsets);
}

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

RedundantCondition::~RedundantCondition() = default;

bool RedundantCondition::AddRefDefPairSubsets(const Subsets& subsets) {
  const size_t before = m_subsets.size();
  for (const std::vector<RefDefPair>& input : subsets) {
    std::vector<RefDefPair> subset;
    const auto index = static_cast<int32_t>(m_subsets.size());
    for (const RefDefPair& pair : input)
      if (m_subsetIndex.emplace(pair, index).second) subset.push_back(pair);
    if (!subset.empty()) m_subsets.push_back(std::move(subset));
  }
  return m_subsets.size() != before;
}

bool RedundantCondition::AddRefDefPairs(const std::vector<RefDefPair>& pairs) {
  Subsets subsets;
  subsets.reserve(pairs.size());
  for (const RefDefPair& pair : pairs) subsets.push_back({pair});
  return AddRefDefPairSubsets(subsets);
}

}  // namespace ZEMUNIT015
