// What one geometric finder has found: the found and rejected relationships it owns, per
// reference-definition pair the relationships and completed kinds, per member the symmetry
// planes, and the offset groups and symmetry chains it built. Everything the cache owns lives
// until the next Clear; others hold plain pointers to it.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class FoundRelationship;
class Interaction;
class OffsetEntityGroup;
class SymmetryChain;

// A symmetry plane's pair and the instance into whose space it is carried (null: unchanged).
using SymmetryPlaneDef = std::pair<RefDefPair, Instance*>;

class FoundRelationshipMemberSymmetryInfo {
 public:
  FoundRelationshipMemberSymmetryInfo() = default;

 private:
  std::map<FoundRelationshipMember, std::vector<SymmetryPlaneDef>> m_symmetricPartners;
  std::map<SymmetryPlaneDef, int32_t, SymmetryPlaneDefPairLessThan> m_senses;
};

class GeometricFinderCache {
 public:
  explicit GeometricFinderCache(Interaction* session) : m_interaction(session) {}
  ~GeometricFinderCache();
  // Copying would share the owned relationships; only the test hook assigns a cache, and it
  // takes the owning lists from its source (see TestSetGeometricFinderCache).
  GeometricFinderCache(const GeometricFinderCache&) = delete;
  GeometricFinderCache& operator=(const GeometricFinderCache&) = delete;

  void SetInteraction(Interaction* session) { m_interaction = session; }
  // Deletes what the cache owns: rejected relationships oldest first, then found ones newest
  // first, so that owners die before the relationships nested in them.
  void Clear();
  // Drops the framework objects of the found relationships; the relationships stay.
  void ClearFoundObjects();

  const std::vector<FoundRelationship*>& GetFoundRelationships() const {
    return m_foundRelationships;
  }
  bool TestIsCleared() const {
    return m_dataPerPair.empty() && m_memberSymmetryInfo.empty() && m_foundRelationships.empty();
  }

 private:
  Interaction* m_interaction;
  std::vector<FoundRelationship*> m_foundRelationships;
  std::map<RefDefPair, FoundRelationshipData, RefDefPairLessThan> m_dataPerPair;
  std::vector<FoundRelationship*> m_unprocessedRelationships;
  std::vector<FoundRelationship*> m_rejectedRelationships;
  std::map<FoundRelationshipMember, FoundRelationshipMemberSymmetryInfo> m_memberSymmetryInfo;
  std::vector<OffsetEntityGroup*> m_offsetEntityGroups;
  std::vector<SymmetryChain*> m_symmetryChains;
};

}  // namespace ZEMUNIT015
