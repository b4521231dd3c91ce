// The geometric finder's side of the seed pre-filter: the partners of a group of seeds outside
// it, and the completion ahead of seeds that relate to none of them.
#include <algorithm>
#include <map>

#include "edits/ModelStageTimer.h"
#include "finders/relations/RelationQuery.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindRelationshipType;

constexpr int kPreFilterCompleteSeedStage = 259;

// Mask with the single bit of a kind: Bit(3) is 8. The kind must lie in 0..31.
constexpr FindRelationshipTypes Bit(int kind) { return 1u << kind; }

bool Has(FindRelationshipTypes kinds, int kind) { return (kinds & Bit(kind)) != 0; }

}  // namespace

// First gathers the outside pairs that the seed group relates to. If there are none, seeds and
// others alike are completed. Otherwise only seeds are considered, and one with a relationship to
// an outside pair is left for the regular search. Each path returns true.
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
    // Ignored seeds are passed over before the costly partner tests; PreFilterCompleteSeed would
    // turn them away as well.
    if (m_relationshipFinder != nullptr && m_relationshipFinder->IgnoreSeed(seed)) continue;
    std::vector<FoundRelationshipAuxInfo> records;
    // A result of true means that the seed has real partners outside, so it must not be marked as
    // done.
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
  // Over an empty list none_of is true, so a seed whose records named no pair of its own is
  // completed as well.
  for (const auto& [seed, own] : ownPairs)
    if (std::none_of(own.begin(), own.end(),
                     [&](const RefDefPair& pair) { return confirmed.count(pair) != 0; }))
      toComplete.insert(seed);
  // Completion changes the cached types that the tests read, so it waits until the loop over the
  // seeds has finished.
  for (const RefDefPair& pair : toComplete) PreFilterCompleteSeed(pair);
  return true;
}

// Collects targets that lie in neither set. Take redundant {A, B} and external {C}: if A has just
// itself as target, the search moves on to B; if B yields {A, B, C, D}, B is erased, A and C are
// filtered out, and D remains. With an empty redundant set out is left as it was.
void GeometricFinder::CollectExternalRefDefPairs(
    const std::set<RefDefPair, RefDefPairLessThan>& redundant,
    const std::set<RefDefPair, RefDefPairLessThan>& external, std::vector<RefDefPair>& out) {
  if (redundant.empty()) return;
  out.clear();
  // The first redundant pair with targets besides itself speaks for all of them.
  std::vector<RefDefPair> collected;
  std::set<RefDefPair, RefDefPairLessThan> targets;
  for (const RefDefPair& pair : redundant) {
    collected.clear();
    CollectTargetRefDefPairs(pair, collected);
    targets.clear();
    targets.insert(collected.begin(), collected.end());
    targets.erase(pair);
    if (!targets.empty()) break;
  }
  for (const RefDefPair& target : targets)
    if (redundant.count(target) == 0 && external.count(target) == 0) out.push_back(target);
}

bool GeometricFinder::IsTangentCandidate(const GeometryData& a, const GeometryData& b) {
  // As the tangent search over surfaces picks its pairs: both pass the candidacy filter, and
  // two faces of one body are left to their own blends.
  const RefDefPair first{a.tag, a.instance}, second{b.tag, b.instance};
  if (!PassesTangentFilter(first) || !PassesTangentFilter(second)) return false;
  LXUtils lx;
  const ZEMBody bodyA = lx.EntityIsFace(a.tag) ? EntityGetParentBody(a.tag) : ZEMBody();
  const ZEMBody bodyB = lx.EntityIsFace(b.tag) ? EntityGetParentBody(b.tag) : ZEMBody();
  // An entity that is no face has a null body. If a is one the pair is accepted at once; if only b
  // is one, the bodies differ and it is accepted too.
  return !bodyA.IsValid() || bodyA != bodyB;
}

// Returns whether the pair has a relationship that counts with some partner, and appends its
// merged coplaxis records. These are handed over even when the result is false, which lets the
// caller tell a seed without any relation from one with unconfirmed coplaxis planes. The partner
// set must hold the same pairs as the vector; it serves for quick lookup.
bool GeometricFinder::HasRelationshipWithExternalRefDefPairs(
    const RefDefPair& pair, const std::vector<RefDefPair>& partners,
    const std::set<RefDefPair, RefDefPairLessThan>& partnerSet,
    std::vector<FoundRelationshipAuxInfo>& records) {
  PairRelationshipTypes context(this, kAllRelationshipTypes);
  // A pair the context cannot load gives false and no records, and PreFilterCompleteSeeds then
  // completes it.
  if (!context.SetFrom(pair)) return false;
  // A copy: the cache may grow while the partners are tested.
  const GeometryData seedGeometry = context.GetFromData()->GetGeometry();
  FindRelationshipTypes selfTypes = 0;
  context.GetRelationshipTypes(selfTypes, pair, pair);
  const bool coplaxisSeed = Has(selfTypes, ZEM::GeometricFindRelationshipTypeCoplaxis);
  // The relation query for tangents below is reserved for sessions without profiles and sketches;
  // having no session counts as having none.
  const bool noProfiles = m_interaction == nullptr || (m_interaction->GetProfiles().empty() &&
                                                       m_interaction->GetSketches().empty());

  // Coplaxis records of the same plane are merged, whichever partner gave them.
  struct CoplaxisEntry {
    FoundRelationshipAuxInfo record;
    std::vector<RefDefPair> partners;
  };
  std::vector<CoplaxisEntry> coplaxis;
  bool found = false;
  std::vector<FoundRelationshipAuxInfo> matches;
  for (const RefDefPair& partner : partners) {
    if (partner == pair) continue;
    FindRelationshipTypes types = 0;
    context.GetRelationshipTypes(types, pair, partner);
    // FindBestMatchingRelationshipsBetween records this kind for distinct entities without testing
    // it, and the default case below would take that record as proof for the very first partner.
    // The kind gets its own search after the loop.
    types &= ~Bit(ZEM::GeometricFindRelationshipTypeTangentAtEdge);
    if (types == 0) continue;
    // Both finders keep state for the current pair, so they must be set up again for each partner
    // before the pairwise test uses them.
    if (Has(types, ZEM::GeometricFindRelationshipTypeCoplaxis))
      m_coplaxisFinder.SetupFromAndToGeometries(pair, context.GetFromData(), partner,
                                                context.GetToData());
    if (Has(types, ZEM::GeometricFindRelationshipTypeSymmetric))
      m_symmetryFinder.SetupFromAndToGeometries(pair, context.GetFromData(), partner,
                                                context.GetToData());
    const GeometryData partnerGeometry = context.GetToData()->GetGeometry();
    FindBestMatchingRelationshipsBetween(seedGeometry, partnerGeometry, types, matches);
    bool stop = false;
    for (const FoundRelationshipAuxInfo& record : matches) {
      switch (record.type) {
        case ZEM::GeometricFindRelationshipTypeCoplaxis: {
          // A coplaxis record with a negative variant is kept but does not count as a relationship
          // by itself.
          found = found || record.variant >= 0;
          auto entry = std::find_if(coplaxis.begin(), coplaxis.end(),
                                    [&](const CoplaxisEntry& e) { return e.record == record; });
          if (entry != coplaxis.end()) {
            entry->partners.push_back(partner);
            // Two partners that give the same plane end up in one entry whose refDefPairs is the
            // union of both records.
            entry->record.refDefPairs.insert(record.refDefPairs.begin(), record.refDefPairs.end());
          } else {
            coplaxis.push_back({record, {partner}});
          }
          continue;
        }
        case ZEM::GeometricFindRelationshipTypeTangent:
          // Filled refDefPairs mean that the contact was already accepted for the entities. An
          // empty set is just a candidate, so the relation query decides, and it is spared when
          // something was found before.
          if (!record.refDefPairs.empty()) {
            found = true;
          } else if (!found && noProfiles && IsTangentCandidate(seedGeometry, partnerGeometry) &&
                     m_relationQuery != nullptr) {
            bool satisfied = false;
            found = m_relationQuery->DoTangentIsSatisfiedQuery(seedGeometry, partnerGeometry,
                                                               satisfied, nullptr) &&
                    satisfied;
          }
          break;
        case ZEM::GeometricFindRelationshipTypeLiesOnEdge:
          // A point that lies merely on the extension of a curve leaves refDefPairs empty and does
          // not count.
          found = found || !record.refDefPairs.empty();
          break;
        case ZEM::GeometricFindRelationshipTypeSymmetric:
          found = found || record.selfSymmetry || !record.refDefPairs.empty();
          break;
        // For the remaining kinds the pairwise test records nothing it has not checked, so the
        // record itself is the proof.
        default:
          found = true;
          break;
      }
      // Only a seed that can take part in coplaxis goes on, to gather every plane.
      if (!coplaxisSeed && found) {
        stop = true;
        break;
      }
    }
    if (stop || (!coplaxisSeed && found)) break;
  }

  // Runs last and only if nothing else was found. A partner counts if it is among the shared ones
  // or is not a pure blend; without a relationship finder the first partner is enough.
  if (!found && Has(selfTypes, ZEM::GeometricFindRelationshipTypeTangentAtEdge)) {
    std::vector<RefDefPair> tangentAtEdge;
    m_tangentAtEdgeFinder.FindTangentAtEdgeRefDefPairs(pair, tangentAtEdge);
    for (const RefDefPair& partner : tangentAtEdge) {
      if (found) break;
      found = partnerSet.count(partner) != 0 || m_relationshipFinder == nullptr ||
              !m_relationshipFinder->IsEntityPureBlend(partner.first);
    }
  }
  for (const CoplaxisEntry& entry : coplaxis) records.push_back(entry.record);
  return found;
}

// Marks all kinds the seed would be searched for as completed, then builds directly the
// equivalence relationships that contain the seed alone. Later searches thus find the seed done
// and its relationships in place.
void GeometricFinder::PreFilterCompleteSeed(const RefDefPair& pair) {
  ModelStageTimer timer(m_interaction, kPreFilterCompleteSeedStage);
  if (m_relationshipFinder != nullptr && m_relationshipFinder->IgnoreSeed(pair)) return;
  FindRelationshipTypes mask = 0;
  DetermineFindRelationshipTypesFromSeed(pair, mask);
  // The context reads the kinds before the whole mask counts as done: only the equivalence
  // kinds are searched here, the rest is what the redundant data stands for.
  PairRelationshipTypes context(this, mask);
  context.SetFrom(pair);
  context.GetFromData()->AddCompletedRelationshipTypes(mask);
  // Without a session the seed still counts as completed, but no relationships are made for it.
  if (m_interaction == nullptr) return;
  // In a session without instances, relationships are made just for a pair that has a reference
  // with an equivalence class at index 0.
  if (m_interaction->GetInstances().empty()) {
    const Reference* reference = m_interaction->FindInReferenceMap(pair, false);
    if (reference == nullptr || reference->GetEquivalenceClass(0) == nullptr) return;
  }

  FindRelationshipTypes types = 0;
  context.GetRelationshipTypes(types, pair, pair);
  // The one relationship of a kind the cache holds for the pair, when there is exactly one.
  const auto onlyCached = [&](Kind kind) -> FoundRelationship* {
    std::vector<FoundRelationship*> cached;
    m_cache.GetFoundRelationships(pair, kind, cached);
    return cached.size() == 1 ? cached.front() : nullptr;
  };
  const auto firstOf = [](const std::vector<FoundRelationship*>& made) {
    return made.empty() ? nullptr : made.front();
  };
  FoundRelationship* identical = nullptr;
  FoundRelationship* sameAxis = nullptr;
  FoundRelationship* samePlane = nullptr;
  std::vector<FoundRelationship*> made;
  // Identical starts the range because the other kinds are built on it: an axis, plane, centre or
  // shape relationship takes the identical one as its member.
  for (int kind = ZEM::GeometricFindRelationshipTypeIdentical;
       kind <= ZEM::GeometricFindRelationshipTypeSameShape; ++kind) {
    if (!Has(types, kind)) continue;
    // Emptied for each kind, so that firstOf cannot pick up a relationship made for an earlier
    // one.
    made.clear();
    if (kind == ZEM::GeometricFindRelationshipTypeIdentical) {
      MakeFoundRelationships({FoundRelationshipMember(pair)}, kind, nullptr, &made);
      identical = firstOf(made);
    } else if (kind == ZEM::GeometricFindRelationshipTypeSameDirection) {
      // Uses the relationship made earlier in this loop or, failing that, the single cached one.
      // With both an axis and a plane the direction relationship gets two members, with one of
      // them a single member, and with neither none is made.
      if (sameAxis == nullptr) sameAxis = onlyCached(ZEM::GeometricFindRelationshipTypeSameAxis);
      if (samePlane == nullptr) samePlane = onlyCached(ZEM::GeometricFindRelationshipTypeSamePlane);
      std::vector<FoundRelationshipMember> members;
      if (sameAxis != nullptr) members.emplace_back(sameAxis, nullptr);
      if (samePlane != nullptr) members.emplace_back(samePlane, nullptr);
      if (!members.empty()) MakeFoundRelationships(members, kind, nullptr, &made);
    } else {
      if (identical == nullptr) identical = onlyCached(ZEM::GeometricFindRelationshipTypeIdentical);
      // No identical relationship was made, and the cache holds none or more than one, so there is
      // no clear member to build on and the kind is skipped.
      if (identical == nullptr) continue;
      MakeFoundRelationships({FoundRelationshipMember(identical, nullptr)}, kind, nullptr, &made);
      if (kind == ZEM::GeometricFindRelationshipTypeSameAxis) sameAxis = firstOf(made);
      if (kind == ZEM::GeometricFindRelationshipTypeSamePlane) samePlane = firstOf(made);
    }
  }
}

}  // namespace ZEMUNIT015
