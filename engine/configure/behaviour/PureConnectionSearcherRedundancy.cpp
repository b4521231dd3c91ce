// The redundancy pass of the pure-connection searcher: a mirror-symmetry pair whose two entities
// are each joined, by connections of one kind, to the two entities of another undetermined pair
// of the same mirror makes that other pair's symmetry follow; the other pair is redundant.
#include <algorithm>

#include "configure/base/ConfigureConnectionMirrorSymmetryPair.h"
#include "configure/behaviour/PureConnectionSearcher.h"
#include "configure/behaviour/PurityManager.h"
#include "edits/ModelStageTimer.h"
#include "model/objects/Mirror.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kSettingRedundanciesIsNecessaryStage = 54;
constexpr int kRedundanciesStepStage = 55;
constexpr int kSetRedundanciesStage = 56;
constexpr int kRedundancyNextStepsStage = 57;

// This is the inclusive upper bound of the loop over connection kinds in SetRedundancies; a kind
// numbered above it is not tried there.
constexpr int kLastConnectionType = ConfigureConnectionTypeCornerThicknessFace;

// The cast is unchecked, so callers must already know that the connection is a mirror-symmetry
// pair, either from its type or from the list it came from.
const ConfigureConnectionMirrorSymmetryPair* AsSymmetryPair(const ConfigureConnection* c) {
  return static_cast<const ConfigureConnectionMirrorSymmetryPair*>(c);
}

bool IsUndetermined(const ConfigureConnection* c) {
  return c->GetPurity() == ConfigureConnectionPurityStatusUndetermined;
}

template <typename List>
bool Holds(const List& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The walk starts only if some two pairs of one mirror could be linked. Both path members are
// shared with the class's other searches, and the depth limit counts the entries of
// m_connectionPath, so leftovers would cut this walk short.
void PureConnectionSearcher::SetConnectionRedundancies(int entity) {
  if (!SettingRedundanciesIsNecessary()) return;
  m_connectionPath.clear();
  m_entityPath.clear();
  ConnectionSet visited;
  RedundanciesStep(entity, visited);
  m_connectionPath.clear();
  m_entityPath.clear();
}

bool PureConnectionSearcher::SettingRedundanciesIsNecessary() {
  ModelStageTimer timer(m_interaction, kSettingRedundanciesIsNecessaryStage);
  ConfigureConnectionArray* connections = m_purityManager->m_connections;
  if (connections == nullptr) return false;
  std::vector<ConfigureConnectionArray::ConnectionList> groups;
  connections->GetSymmetryPairConnectionsByMirror(groups);
  for (const ConfigureConnectionArray::ConnectionList& group : groups) {
    if (group.size() < 2) continue;
    ConnectionSet seen;
    for (const ConfigureConnection* c : group) {
      if (!IsUndetermined(c)) continue;
      // Inserting c before the inner loop keeps it from being compared with itself and tests each
      // couple once: three undetermined pairs p, q, r give p-q, p-r and q-r.
      seen.insert(c);
      for (const ConfigureConnection* d : group)
        if (IsUndetermined(d) && seen.count(d) == 0 && AreSymmetryPairsConnected(c, d))
          return true;
    }
  }
  return false;
}

// Tells whether each entity of c is one step away from its counterpart in d.
bool PureConnectionSearcher::AreSymmetryPairsConnected(const ConfigureConnection* c,
                                                       const ConfigureConnection* d) {
  int32_t c1 = 0;
  int32_t c2 = 0;
  int32_t d1 = 0;
  int32_t d2 = 0;
  AsSymmetryPair(c)->GetEntityPair(c1, c2);
  AsSymmetryPair(d)->GetEntityPair(d1, d2);
  Mirror* mirror = AsSymmetryPair(d)->GetMirror();
  // The stored order of a pair need not follow the mirror's sides, so d is turned round when d1
  // lies across the mirror from c1. Without a mirror the stored order stands.
  if (mirror != nullptr && !mirror->EntitiesOnSameSide(c1, d1)) std::swap(d1, d2);
  return IsDirectlyConnected(c1, d1) && IsDirectlyConnected(c2, d2);
}

// Accepts a single step over a dependent connection of whatever kind, which is looser than
// SetRedundancies, where both sides need the same kind.
bool PureConnectionSearcher::IsDirectlyConnected(int entity, int other) {
  for (const ConfigureConnection* c : DependentConnections(entity))
    if (Holds(NextSteps(c, entity), other)) return true;
  return false;
}

// Depth-first step; a true result ends the whole walk, not just this branch, because every caller
// up the recursion breaks on it. Both paths are popped on that way out too.
bool PureConnectionSearcher::RedundanciesStep(int entity, ConnectionSet& visited) {
  ModelStageTimer timer(m_interaction, kRedundanciesStepStage);
  // Tested before anything is pushed, so this early return leaves the paths balanced. With the
  // default limit of 20, a path of 20 connections stops the walk.
  if (m_connectionPath.size() >= m_maxSearchDepth) return true;
  m_entityPath.push_back(entity);
  bool stop = false;
  for (const ConfigureConnection* c : DependentConnections(entity)) {
    // A pair marked redundant earlier is passed over here, so it does not go on to mark the pair
    // it follows from.
    if (c->IsRedundant() || !IsUndetermined(c) || !c->IsSupportedForRedundancySearch()) continue;
    // The visited set spans the whole walk, not the current path, so a connection is handled once
    // even when several entities lead to it.
    if (!visited.insert(c).second) continue;
    if (c->GetConfigureConnectionType() == ConfigureConnectionTypeMirrorSymmetryPair) {
      ModelStageTimer pairTimer(m_interaction, kSetRedundanciesStage);
      SetRedundancies(c);
    }
    m_connectionPath.push_back(c);
    std::vector<int32_t> next;
    {
      ModelStageTimer stepsTimer(m_interaction, kRedundancyNextStepsStage);
      next = NextSteps(c, entity);
    }
    for (int32_t e : next) {
      // Entities already on the path are left out, which keeps the walk from turning back along
      // the connection it came by.
      if (Holds(m_entityPath, e)) continue;
      stop = RedundanciesStep(e, visited);
      if (stop) break;
    }
    m_connectionPath.pop_back();
    if (stop) break;
  }
  m_entityPath.pop_back();
  return stop;
}

void PureConnectionSearcher::SetRedundancies(const ConfigureConnection* pair) {
  ConfigureConnectionArray* connections = m_purityManager->m_connections;
  if (connections == nullptr) return;
  ConnectionSet candidates;
  connections->GetSymmetryPairConnectionsOfMirror(AsSymmetryPair(pair)->GetMirror(), candidates);
  // The pair itself must leave the candidates, or it could be marked as following from itself.
  candidates.erase(pair);
  int32_t first = 0;
  int32_t second = 0;
  AsSymmetryPair(pair)->GetEntityPair(first, second);
  for (int type = ConfigureConnectionTypeNone; type <= kLastConnectionType; ++type) {
    if (type == ConfigureConnectionTypeMirrorSymmetryPair) continue;
    const auto kind = static_cast<ConfigureConnectionType>(type);
    const ConfigureConnectionArray::ConnectionList fromFirst =
        DependentConnectionsOfType(first, kind);
    const ConfigureConnectionArray::ConnectionList fromSecond =
        DependentConnectionsOfType(second, kind);
    // Both entities need a connection of this same kind; one side alone cannot carry the symmetry
    // over.
    if (fromFirst.empty() || fromSecond.empty()) continue;
    for (const ConfigureConnection* a : fromFirst) {
      const std::vector<int32_t> nextOfFirst = NextSteps(a, first);
      for (const ConfigureConnection* b : fromSecond) {
        // Each combination of one connection from either side is tried, and marked pairs leave the
        // candidates, so the search can end as soon as none remain.
        MarkRedundantSymmetryPairs(NextSteps(b, second), nextOfFirst, candidates);
        if (candidates.empty()) return;
      }
    }
  }
}

void PureConnectionSearcher::MarkRedundantSymmetryPairs(const std::vector<int32_t>& fromSecond,
                                                        std::vector<int32_t> fromFirst,
                                                        ConnectionSet& candidates) {
  std::vector<const ConfigureConnection*> marked;
  for (const ConfigureConnection* candidate : candidates) {
    int32_t x = 0;
    int32_t y = 0;
    AsSymmetryPair(candidate)->GetEntityPair(x, y);
    // Both orders are tried because a candidate may store its entities either way round. If the
    // first entity leads to 11 and the second to 21, then candidates (11, 21) and (21, 11) both
    // match.
    if ((Holds(fromSecond, x) && Holds(fromFirst, y)) ||
        (Holds(fromSecond, y) && Holds(fromFirst, x)))
      marked.push_back(candidate);
  }
  // Marking waits until the loop above is done, since erasing the current element of a set would
  // invalidate the iterator in use.
  for (const ConfigureConnection* candidate : marked) {
    candidate->SetRedundancy(true);
    candidates.erase(candidate);
  }
}

}  // namespace ZEMUNIT015
