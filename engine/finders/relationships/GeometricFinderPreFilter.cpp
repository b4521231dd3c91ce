// The geometric finder's side of the seed pre-filter: the partners of a seed's redundant data
// outside it, and the completion ahead of pairs that relate to none of them.
#include <algorithm>

#include "edits/ModelStageTimer.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

namespace {
constexpr int kPreFilterCompleteSeedStage = 259;
}  // namespace

bool GeometricFinder::PreFilterRedundantData(
    const std::set<RefDefPair, RefDefPairLessThan>& redundant,
    const std::set<RefDefPair, RefDefPairLessThan>& external) {
  std::vector<RefDefPair> partners;
  CollectExternalRefDefPairs(redundant, external, partners);
  if (partners.empty()) {
    for (const RefDefPair& pair : redundant) PreFilterCompleteSeed(pair);
    for (const RefDefPair& pair : external) PreFilterCompleteSeed(pair);
    return true;
  }
  const std::set<RefDefPair, RefDefPairLessThan> partnerSet(partners.begin(), partners.end());
  std::set<RefDefPair, RefDefPairLessThan> unrelated;
  for (const RefDefPair& pair : redundant) {
    if (m_relationshipFinder != nullptr && m_relationshipFinder->IgnoreSeed(pair)) continue;
    std::vector<FoundRelationshipAuxInfo> records;
    if (!HasRelationshipWithExternalRefDefPairs(pair, partners, partnerSet, records))
      unrelated.insert(pair);
  }
  for (const RefDefPair& pair : unrelated) PreFilterCompleteSeed(pair);
  return true;
}

void GeometricFinder::CollectExternalRefDefPairs(
    const std::set<RefDefPair, RefDefPairLessThan>& redundant,
    const std::set<RefDefPair, RefDefPairLessThan>& external, std::vector<RefDefPair>& out) {
  if (redundant.empty()) return;
  out.clear();
  // The first redundant pair with targets besides itself speaks for all of them.
  std::vector<RefDefPair> targets;
  for (const RefDefPair& pair : redundant) {
    targets.clear();
    CollectTargetRefDefPairs(pair, targets);
    targets.erase(std::remove(targets.begin(), targets.end(), pair), targets.end());
    if (!targets.empty()) break;
  }
  for (const RefDefPair& target : targets)
    if (redundant.count(target) == 0 && external.count(target) == 0) out.push_back(target);
}

void GeometricFinder::PreFilterCompleteSeed(const RefDefPair& pair) {
  ModelStageTimer timer(m_interaction, kPreFilterCompleteSeedStage);
  if (m_relationshipFinder != nullptr && m_relationshipFinder->IgnoreSeed(pair)) return;
  // The completion of the equivalence kinds stands on the seed context.
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
