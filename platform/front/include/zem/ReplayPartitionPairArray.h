// Pairs (partition tag stored in a session text, partition to use) that a text reader fills.
#pragma once

#include <utility>
#include <vector>

namespace ZEM {

class ReplayPartitionPairArray {
 public:
  void Add(int stored, int partition) { m_pairs.emplace_back(stored, partition); }
  int GetSize() const { return static_cast<int>(m_pairs.size()); }
  void RemoveAll() { m_pairs.clear(); }

  // The partition paired with a stored tag (the first pair added for it). Without a pair the
  // partition passed in (the current one) is kept, so a text naming unknown partitions still
  // loads; the answer is true in both cases.
  bool GetPartitionToUse(int stored, int& partition) const {
    for (const auto& [s, p] : m_pairs)
      if (s == stored) {
        partition = p;
        return true;
      }
    return true;
  }
  // Whether a pair exists for the stored tag.
  bool HasPair(int stored) const {
    for (const auto& pair : m_pairs)
      if (pair.first == stored) return true;
    return false;
  }

 private:
  std::vector<std::pair<int, int>> m_pairs;
};

}  // namespace ZEM
