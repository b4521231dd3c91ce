// The geometric finder's side of the seed pre-filter: the partners of a group of seeds outside
// it, and the completion ahead of seeds that relate to none of them.
#include <algorithm>
#include <map>

#include "edits/ModelStageTimer.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

namespace {
constexpr int kPreFilterCompleteSeedStage = 259;
}  // namespace

bool GeometricFinder::PreFilterCompleteSeeds(const std::set<RefDefPair, RefDefPairLessThan>& seeds,
                                             const std::set<RefDefPair, RefDefPairLessThan>& others) {
  std::vector<RefDefPair> shared;
  CollectExternalRefDefPairs(seeds, others, shared);
  if (shared.empty()) {
    for (const RefDefPair& pair : seeds) PreFilterCompleteSeed(pair);
    for (const RefDefPair& pair : others) PreFilterCompleteSeed(pair);
    return true;
  }
  const std::set<RefDefPair, RefDefPairLessThan> sharedSet(shared.begin(), shared.end());
  std::set<RefDefPair, RefDefPairLessThan> toComplete;
  // A coplaxis record of a seed names a pair of the seed's own (negative variant) or one that
  // confirms the group's axes; a seed none of whose own pairs is confirmed is completed too.
  std::map<RefDefPair, std::vector<RefDefPair>, RefDefPairLessThan> ownPairs;
  std::set<RefDefPair, RefDefPairLessThan> confirmed;
  for (const RefDefPair& seed : seeds) {
    if (m_relationshipFinder != nullptr && m_relationshipFinder->IgnoreSeed(seed)) continue;
    std::vector<FoundRelationshipAuxInfo> records;
    if (HasRelationshipWithExternalRefDefPairs(seed, shared, sharedSet, records)) continue;
    if (records.empty()) {
      toComplete.insert(seed);
      continue;
    }
    std::vector<RefDefPair>& own = ownPairs[seed];
    for (const FoundRelationshipAuxInfo& record : records) {
      if (record.refDefPairs.empty()) continue;
      const RefDefPair& first = *record.refDefPairs.begin();
      if (record.variant < 0)
        own.push_back(first);
      else
        confirmed.insert(first);
    }
  }
  for (const auto& [seed, own] : ownPairs)
    if (std::none_of(own.begin(), own.end(),
                     [&](const RefDefPair& pair) { return confirmed.count(pair) != 0; }))
      toComplete.insert(seed);
  for (const RefDefPair& pair : toComplete) PreFilterCompleteSeed(pair);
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
