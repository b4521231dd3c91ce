#include "finders/relationships/GeometricFinderCache.h"

#include "finders/relationships/FoundRelationship.h"
#include "finders/support/OffsetEntityGroup.h"
#include "finders/support/SymmetryChain.h"

namespace ZEMUNIT015 {

GeometricFinderCache::~GeometricFinderCache() { Clear(); }

void GeometricFinderCache::Clear() {
  for (FoundRelationship* relationship : m_rejectedRelationships) delete relationship;
  m_rejectedRelationships.clear();
  for (auto it = m_foundRelationships.rbegin(); it != m_foundRelationships.rend(); ++it) delete *it;
  m_foundRelationships.clear();
  m_unprocessedRelationships.clear();
  m_dataPerPair.clear();
  m_memberSymmetryInfo.clear();
  for (OffsetEntityGroup* group : m_offsetEntityGroups) delete group;
  m_offsetEntityGroups.clear();
  for (SymmetryChain* chain : m_symmetryChains) delete chain;
  m_symmetryChains.clear();
}

void GeometricFinderCache::ClearFoundObjects() {
  for (FoundRelationship* relationship : m_foundRelationships) {
    relationship->ClearFrameworkObjects();
    relationship->SetFrameworkCreationInProgress(false);
  }
}

}  // namespace ZEMUNIT015
