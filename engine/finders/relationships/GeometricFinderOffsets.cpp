// Offset chains: from one offset pair, the pairs connected to it at the same value, grown across
// neighbouring entities' offset groups until the chain is strong or meets a chain already found.
#include <algorithm>
#include <utility>

#include "finders/relationships/GeometricFinder.h"
#include "finders/support/OffsetEntityGroup.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using PairSet = std::set<OffsetEntityPair, OffsetEntityPairLessThan>;

// One bit for each relationship type, at the position given by the type's number; the completed
// types in the cache are read with the same layout below.
constexpr FindRelationshipTypes kIdenticalAndOffset =
    (1u << ZEM::GeometricFindRelationshipTypeIdentical) |
    (1u << ZEM::GeometricFindRelationshipTypeOffset);

}  // namespace

// Gives the group of entities offset from this one, from the cache if possible and otherwise by a
// search. A caller that already holds the search results passes them as found and spares the
// search. Null means that the entity has no group, which callers must expect.
OffsetEntityGroup* GeometricFinder::GetOffsetEntityGroup(const std::pair<int, Instance*>& pair,
                                                         const FoundDataMap* found) {
  LXUtils lx;
  if (lx.EntityIs(pair.first)) {
    // Groups are kept for entities of a body itself, so an entity seen through an instance, or one
    // without a valid parent body, has none.
    if (!EntityGetParentBody(pair.first).IsValid() || pair.second != nullptr) return nullptr;
  } else {
    Assertions::Check(false, "GetOffsetEntityGroup: a dead entity");
  }
  const RefDefPair refDef(pair.first, pair.second);
  if (const FoundRelationshipData* data = std::as_const(m_cache).GetFoundRelationshipData(refDef)) {
    // A finished offset search without a group is an answer too: null is returned at once instead
    // of searching again. A group that already exists is used even if the search is not marked
    // complete.
    const bool completed =
        (data->GetCompletedRelationshipTypes() >> ZEM::GeometricFindRelationshipTypeOffset) & 1u;
    if (completed || data->TestGetOffsetEntityGroup() != nullptr)
      return data->TestGetOffsetEntityGroup();
  }
  // Declared outside the branch because found may point at it until the end of the function.
  FoundDataMap searched;
  if (found == nullptr) {
    FindRelationshipsFromSeed(refDef, nullptr, kIdenticalAndOffset, searched);
    found = &searched;
  }
  const auto entry = found->find(ZEM::GeometricFindRelationshipTypeOffset);
  if (entry == found->end()) return nullptr;
  // The new group is handed to the cache and read back from there, so the caller receives a
  // pointer it must not delete.
  m_cache.AddOffsetEntityGroup(new OffsetEntityGroup(m_interaction, entry->second.targets));
  return m_cache.GetFoundRelationshipData(refDef).TestGetOffsetEntityGroup();
}

OffsetChain* GeometricFinder::GetFoundOffsetChain(const std::pair<int, int>& tags) const {
  // The two zeros merely fill the pair's other values, so this look-up depends on the map's
  // ordering telling pairs apart by their tags.
  return m_offsetFinder.GetFoundOffsetChain(OffsetEntityPair(tags, 0.0, 0.0));
}

OffsetChain* GeometricFinder::OffsetFinder::GetFoundOffsetChain(
    const OffsetEntityPair& pair) const {
  const auto it = m_chainOfPair.find(pair);
  return it == m_chainOfPair.end() ? nullptr : it->second;
}

// Grows a chain outwards in rings, starting from the given pair. The result is a chain already
// known for the pair, an older chain met on the way, or a new one; it stays the finder's property.
// A new chain may still be weak if the frontier ran out, and it is recorded all the same, so the
// next request for any of its pairs is a plain look-up.
OffsetChain* GeometricFinder::OffsetFinder::FindOffsetChain(OffsetEntityPair& pair) {
  if (m_owner == nullptr) {
    Assertions::Check(false, "FindOffsetChain: the offset finder has no owner");
    return nullptr;
  }
  if (OffsetChain* known = GetFoundOffsetChain(pair)) return known;

  auto* chain = new OffsetChain(m_minimumOffsetSizeRatio);
  std::vector<OffsetEntityPair> frontier{pair};
  PairSet visited;
  std::vector<OffsetChain*> met;
  bool stop = false;
  while (!stop && !chain->IsStrong() && met.empty() && !frontier.empty()) {
    std::vector<OffsetEntityPair> next;
    for (const OffsetEntityPair& current : frontier) {
      // A pair can be reached by several routes but is expanded once, which also makes the growth
      // end on closed rings of neighbours.
      if (!visited.insert(current).second) continue;
      OffsetEntityGroup* group =
          m_owner->GetOffsetEntityGroup({current.GetFirstEntity(), nullptr}, nullptr);
      if (group == nullptr) continue;
      std::vector<OffsetEntityPair> connected;
      std::map<int, double> overlaps;
      group->GetConnectedSameValueOffsetPairs({current.GetFirstEntity(), current.GetSecondEntity()},
                                              connected, overlaps);
      chain->AddConnectedOffsetPairs(connected, overlaps);
      // Tested before the neighbours are sought, since a chain that is already strong needs no
      // further searches.
      if (chain->IsStrong()) {
        stop = true;
        break;
      }
      std::vector<OffsetEntityPair> neighbours;
      std::vector<std::pair<int, int>> links;
      FindNeighbourOffsetPairs(connected, *group, neighbours, links);
      // The group has just supplied all these pairs, so expanding them later would repeat the same
      // work.
      visited.insert(connected.begin(), connected.end());
      // Each link holds two positions, the first in connected and the second in neighbours: (0,2)
      // joins connected[0] to neighbours[2].
      for (const auto& [from, to] : links)
        chain->AddConnectedOffsetPairs(connected[from], neighbours[to]);
      for (const OffsetEntityPair& neighbour : neighbours) {
        if (visited.count(neighbour) != 0) continue;
        // A chain is entered in met once, however many neighbours lead to it. The merge below
        // deletes the chains after the first, so a second entry would merge one that is already
        // gone.
        if (OffsetChain* other = GetFoundOffsetChain(neighbour))
          if (std::find(met.begin(), met.end(), other) == met.end()) met.push_back(other);
        next.push_back(neighbour);
      }
      if (!met.empty()) {
        // Everything flows into the first chain met. If A and B were met, the new chain is merged
        // into A, then B is merged into A and deleted.
        MergeOffsetChains(met.front(), chain);
        for (size_t i = 1; i < met.size(); ++i) MergeOffsetChains(met.front(), met[i]);
        stop = true;
        break;
      }
    }
    frontier = std::move(next);
  }

  if (!met.empty()) {
    // This chain was not yet in m_chains, so MergeOffsetChains left it alive and it has to be
    // deleted here. Its pairs already point to the surviving chain.
    delete chain;
    return met.front();
  }
  // Recorded when growth is over, so a chain found through GetFoundOffsetChain during the loop is
  // a different one and not the chain being grown.
  if (m_chains.insert(chain).second)
    for (const OffsetEntityPair& member : chain->GetOffsetEntityPairs())
      m_chainOfPair[member] = chain;
  return chain;
}

// Finds the offset pairs lying next to the connected ones at a matching signed distance, with
// links telling which pair led to which. The first entity decides between edges and faces for the
// whole list, so the two kinds must not be mixed.
void GeometricFinder::OffsetFinder::FindNeighbourOffsetPairs(
    const std::vector<OffsetEntityPair>& connected, OffsetEntityGroup& group,
    std::vector<OffsetEntityPair>& neighbours, std::vector<std::pair<int, int>>& links) {
  neighbours.clear();
  links.clear();
  if (connected.empty()) return;
  LXUtils lx;
  const bool edges = lx.EntityIsEdge(connected.front().GetFirstEntity());
  // expanded holds entities whose neighbours have been asked for, done those that need no more
  // attention as neighbours. A neighbour shared by two entities is therefore handled for the first
  // one that reaches it.
  std::set<int> expanded, done;
  for (size_t i = 0; i < connected.size(); ++i) {
    const OffsetEntityPair& pair = connected[i];
    for (const int entity : {pair.GetFirstEntity(), pair.GetSecondEntity()}) {
      if (!expanded.insert(entity).second) continue;
      std::vector<std::pair<int, int>> signedNeighbours;
      if (edges) {
        std::vector<std::pair<int32_t, int32_t>> ends;
        lx.EdgeAskChainEnds(entity, ends);
        signedNeighbours.assign(ends.begin(), ends.end());
        if (m_owner->AugmentEdgesAcrossOffsetChamfers(signedNeighbours)) done.insert(entity);
      } else {
        std::vector<int32_t> faces;
        lx.FaceAskAdjacentFaces(entity, faces);
        // Faces get the sign 1, while edges bring their own sign from the chain ends.
        for (const int32_t face : faces) signedNeighbours.emplace_back(face, 1);
      }
      for (const auto& [neighbour, sign] : signedNeighbours) {
        if (!done.insert(neighbour).second) continue;
        OffsetEntityGroup* other = m_owner->GetOffsetEntityGroup({neighbour, nullptr}, nullptr);
        if (other == nullptr) continue;
        // The side of the partner and the neighbour's sign together orient the distance. For an
        // offset value of 2.5, side -1 and sign 1 ask for -2.5, while side -1 and sign -1 ask for
        // 2.5.
        const int side = group.FindSideOfOffsetPartner(entity, pair.GetPartnerEntity(entity));
        std::vector<OffsetEntityPair> found;
        other->GetOffsetPairsAtDistance(neighbour, side * sign * pair.GetOffsetValue(), found);
        // Both entities are marked, so that the same pair is not reported again when its other
        // entity turns up as a neighbour. The first pair found, if reached from connected[3], gets
        // the link (3,0).
        for (const OffsetEntityPair& candidate : found) {
          done.insert(candidate.GetFirstEntity());
          done.insert(candidate.GetSecondEntity());
          neighbours.push_back(candidate);
          links.emplace_back(static_cast<int>(i), static_cast<int>(neighbours.size() - 1));
        }
      }
    }
  }
}

// The pairs are redirected before the merged chain is deleted, since they are read from it. It is
// deleted just when it was recorded in m_chains; otherwise it remains the caller's. The two chains
// must differ, or the kept one would be destroyed.
void GeometricFinder::OffsetFinder::MergeOffsetChains(OffsetChain* kept, OffsetChain* merged) {
  kept->Merge(*merged);
  for (const OffsetEntityPair& member : merged->GetOffsetEntityPairs())
    m_chainOfPair[member] = kept;
  if (m_chains.erase(merged) != 0) delete merged;
}

bool GeometricFinder::OffsetFinder::TestCheckFoundOffsetChains(
    std::set<OffsetChain*>& expected) const {
  // Chains are compared by address, so the expected set must hold the finder's own chains. After
  // that, each pair of a chain must lead back to that same chain, which is the link the merges
  // have to maintain.
  if (expected != m_chains) return false;
  for (OffsetChain* chain : m_chains)
    for (const OffsetEntityPair& member : chain->GetOffsetEntityPairs())
      if (GetFoundOffsetChain(member) != chain) return false;
  return true;
}

}  // namespace ZEMUNIT015
