// One found relationship as the relationship finder hands it to its callers: the kind, the
// member pairs and the auxiliary pairs, by value.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class GeometricRelationshipDataUnit {
 public:
  GeometricRelationshipDataUnit() = default;

  ZEM::GeometricFindRelationshipType GetType() const { return m_type; }
  void SetType(ZEM::GeometricFindRelationshipType type) { m_type = type; }
  const std::vector<RefDefPair>& GetMemberRefDefPairs() const { return m_members; }
  const std::vector<RefDefPair>& GetAuxiliaryRefDefPairs() const { return m_auxiliaryPairs; }
  // A record handed its own list keeps it.
  void SetMemberRefDefPairs(const std::vector<RefDefPair>& pairs) {
    if (&pairs != &m_members) m_members = pairs;
  }
  void SetAuxiliaryRefDefPairs(const std::vector<RefDefPair>& pairs) {
    if (&pairs != &m_auxiliaryPairs) m_auxiliaryPairs = pairs;
  }

 private:
  ZEM::GeometricFindRelationshipType m_type = ZEM::GeometricFindRelationshipTypeMax;
  std::vector<RefDefPair> m_members;
  std::vector<RefDefPair> m_auxiliaryPairs;
};

}  // namespace ZEMUNIT015
