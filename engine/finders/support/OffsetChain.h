// Offset pairs of one offset value connected pair by pair, and the order of offset pairs that
// every set and map keyed by a pair uses. A chain only grows: pairs are never removed, its
// value is fixed by its first pair, and once strong (its entities overlap over at least the
// minimum size ratio times the offset distance) it stays strong.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "finders/support/OffsetEntityPair.h"

namespace ZEMUNIT015 {

// Orders offset pairs as unordered pairs of tags; the values take no part.
struct OffsetEntityPairLessThan {
  bool operator()(const OffsetEntityPair& a, const OffsetEntityPair& b) const;
};

class OffsetChain {
 public:
  explicit OffsetChain(double minimumSizeRatio);

  // A connected run in order, with the effective overlap of its entities. A non-empty chain
  // takes only a run that shares a pair with it; every refusal leaves the chain unchanged.
  bool AddConnectedOffsetPairs(const std::vector<OffsetEntityPair>& run,
                               const std::map<int, double>& overlaps);
  // Links two pairs, adding the one the chain lacks; strength is not re-tested.
  bool AddConnectedOffsetPairs(const OffsetEntityPair& a, const OffsetEntityPair& b);
  // -1 when the chain holds no equivalent pair.
  int32_t FindOffsetPair(const OffsetEntityPair& pair) const;
  // Meaningful only while every pair puts the entities of one side first.
  void GetSameSideEntities(int entity, std::vector<int>& out);
  bool IsEmpty() const { return m_pairs.empty(); }
  bool IsStrong() const { return m_strong; }
  // Needs a shared pair unless either chain is empty; other is left as it was.
  bool Merge(OffsetChain& other);
  const std::vector<OffsetEntityPair>& GetOffsetEntityPairs() const { return m_pairs; }
  double GetOffsetValue() const { return m_offsetValue; }
  const std::map<int32_t, std::set<int32_t>>& GetConnections() const { return m_connections; }
  const std::map<int32_t, double>& GetEntityOverlaps() const { return m_entityOverlaps; }

 private:
  int32_t AddOffsetPair(const OffsetEntityPair& pair);
  void Connect(int32_t a, int32_t b);
  void UpdateStrength(const std::map<int, double>& overlaps);

  double m_offsetValue = 0.0;
  std::vector<OffsetEntityPair> m_pairs;
  std::map<OffsetEntityPair, int32_t, OffsetEntityPairLessThan> m_pairIndex;
  std::map<int32_t, std::set<int32_t>> m_connections;
  std::map<int32_t, double> m_entityOverlaps;
  bool m_strong = false;
  double m_minimumSizeRatio;
};

}  // namespace ZEMUNIT015
