// A seed completed for a caller that wants the found relationships themselves, not the framework
// objects made of them: the behaviour-group search of configure and the cutting into lumps.
#include <vector>

#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// No ignore test, pre-filter or visit record: the caller asks about this one seed whatever
// configure would make of it. The completion runs in the session finder, the answer comes from
// this finder's cache; every caller passes the session finder, so the two are one.
bool RelationshipFinder::CompleteSeedWithoutFrameworkCreation(
    const RefDefPair& seed, bool, std::vector<FoundRelationship*>& found) {
  found.clear();
  if (m_interaction == nullptr) return false;
  GeometricFinder* finder = m_interaction->GetRelationshipFinder().GetGeometricFinder();
  if (finder == nullptr || m_geometricFinder == nullptr) return false;
  const bool completed = finder->CompleteSeed(seed, IsInitialSeed(seed), nullptr);
  m_geometricFinder->GetFoundData().GetFoundRelationships(seed, found);
  return completed;
}

}  // namespace ZEMUNIT015
