/*
 * Grows a graph whose nodes are entity pairs with one common offset value and whose links join
 * neighbouring pairs. A pair's position in m_pairs is its identity in both the index and the
 * connections, so pairs are appended and never reordered. Additions and merges make all their
 * checks before changing anything, so a refusal leaves the chain as it was. The overlaps passed in
 * decide whether the chain becomes strong.
 */
#include "finders/support/OffsetChain.h"

#include <algorithm>
#include <cmath>

#include "foundation/Orderings.h"
#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

// Compares the smaller entities first, then the larger. (7, 3) and (3, 7) both reduce to 3 and 7,
// so neither is less and an ordered container takes them as one key.
bool OffsetEntityPairLessThan::operator()(const OffsetEntityPair& a,
                                          const OffsetEntityPair& b) const {
  const int32_t loA = std::min(a.GetFirstEntity(), a.GetSecondEntity());
  const int32_t hiA = std::max(a.GetFirstEntity(), a.GetSecondEntity());
  const int32_t loB = std::min(b.GetFirstEntity(), b.GetSecondEntity());
  const int32_t hiB = std::max(b.GetFirstEntity(), b.GetSecondEntity());
  return loA < loB || (loA == loB && hiA < hiB);
}

OffsetChain::OffsetChain(double minimumSizeRatio) : m_minimumSizeRatio(minimumSizeRatio) {}

// The first pair fixes the offset value of the chain. Duplicates are not checked here: adding a
// held pair again would give it a second position, so callers look it up first.
int32_t OffsetChain::AddOffsetPair(const OffsetEntityPair& pair) {
  if (m_pairs.empty()) m_offsetValue = pair.GetOffsetValue();
  const int32_t position = static_cast<int32_t>(m_pairs.size());
  m_pairIndex[pair] = position;
  m_pairs.push_back(pair);
  return position;
}

void OffsetChain::Connect(int32_t a, int32_t b) {
  m_connections[a].insert(b);
  m_connections[b].insert(a);
}

int32_t OffsetChain::FindOffsetPair(const OffsetEntityPair& pair) const {
  const auto found = m_pairIndex.find(pair);
  return found == m_pairIndex.end() ? -1 : found->second;
}

bool OffsetChain::AddConnectedOffsetPairs(const std::vector<OffsetEntityPair>& run,
                                          const std::map<int, double>& overlaps) {
  if (run.empty()) return true;
  const double value = run.front().GetOffsetValue();
  for (const OffsetEntityPair& pair : run)
    if (!DoubleEqual(pair.GetOffsetValue(), value)) return false;
  if (!IsEmpty()) {
    if (!DoubleEqual(value, m_offsetValue)) return false;
    // One shared pair is enough to attach the whole run; without it the chain would fall into
    // separate pieces.
    const bool connected = std::any_of(run.begin(), run.end(), [&](const OffsetEntityPair& p) {
      return FindOffsetPair(p) != -1;
    });
    if (!connected) return false;
  }
  // Looked up again per pair: a run naming one pair twice must not add it twice.
  std::vector<int32_t> positions;
  positions.reserve(run.size());
  for (const OffsetEntityPair& pair : run) {
    int32_t position = FindOffsetPair(pair);
    if (position == -1) position = AddOffsetPair(pair);
    positions.push_back(position);
  }
  // Only neighbours in the run are linked: positions 4, 0, 5 give the links 4-0 and 0-5, but not
  // 4-5.
  for (size_t k = 0; k + 1 < positions.size(); ++k) Connect(positions[k], positions[k + 1]);
  UpdateStrength(overlaps);
  return true;
}

bool OffsetChain::AddConnectedOffsetPairs(const OffsetEntityPair& a, const OffsetEntityPair& b) {
  if (!DoubleEqual(a.GetOffsetValue(), b.GetOffsetValue())) return false;
  // The same unordered pair twice is refused on an empty chain as on a full one.
  if (a == b) return false;
  int32_t ia = -1;
  int32_t ib = -1;
  if (!IsEmpty()) {
    if (!DoubleEqual(a.GetOffsetValue(), m_offsetValue)) return false;
    ia = FindOffsetPair(a);
    ib = FindOffsetPair(b);
    if (ia == -1 && ib == -1) return false;
    if (ia == -1) ia = AddOffsetPair(a);
    if (ib == -1) ib = AddOffsetPair(b);
  } else {
    ia = AddOffsetPair(a);
    ib = AddOffsetPair(b);
  }
  Connect(ia, ib);
  return true;
}

void OffsetChain::UpdateStrength(const std::map<int, double>& overlaps) {
  // emplace keeps the first overlap recorded for an entity; later values do not replace it, though
  // they still count in the test below.
  for (const auto& [entity, overlap] : overlaps) m_entityOverlaps.emplace(entity, overlap);
  if (m_strong) return;
  const double threshold = std::fabs(m_offsetValue) * m_minimumSizeRatio;
  const DoubleLessThan less;
  for (const auto& entry : overlaps) {
    // Reaching the threshold is enough. With offset -2 and ratio 0.5 it is 1, so an overlap of 1
    // makes the chain strong, and it stays so.
    if (!less(entry.second, threshold)) {
      m_strong = true;
      return;
    }
  }
}

void OffsetChain::GetSameSideEntities(int entity, std::vector<int>& out) {
  out.clear();
  const auto holder = std::find_if(m_pairs.begin(), m_pairs.end(), [&](const OffsetEntityPair& p) {
    return p.GetFirstEntity() == entity || p.GetSecondEntity() == entity;
  });
  if (holder == m_pairs.end()) return;
  // The first pair holding the entity decides the side. For pairs (1, 2) and (3, 4), entity 2
  // gives 2 and 4, so the entity itself is in the result.
  const bool firstSide = holder->GetFirstEntity() == entity;
  for (const OffsetEntityPair& pair : m_pairs)
    out.push_back(firstSide ? pair.GetFirstEntity() : pair.GetSecondEntity());
}

bool OffsetChain::Merge(OffsetChain& other) {
  if (other.IsEmpty()) return true;
  if (IsEmpty()) {
    m_offsetValue = other.m_offsetValue;
    m_pairs = other.m_pairs;
    m_pairIndex = other.m_pairIndex;
    m_connections = other.m_connections;
    m_entityOverlaps = other.m_entityOverlaps;
    m_strong = other.m_strong;
    m_minimumSizeRatio = other.m_minimumSizeRatio;
    return true;
  }
  if (!DoubleEqual(m_offsetValue, other.m_offsetValue)) return false;
  const bool shared = std::any_of(other.m_pairs.begin(), other.m_pairs.end(),
                                  [&](const OffsetEntityPair& p) { return FindOffsetPair(p) != -1; });
  if (!shared) return false;
  // Translates the other chain's positions into this one's. If its pairs 0 and 1 land at 3 and 1
  // here, its link 0-1 becomes 3-1.
  std::vector<int32_t> mapped;
  mapped.reserve(other.m_pairs.size());
  for (const OffsetEntityPair& pair : other.m_pairs) {
    int32_t position = FindOffsetPair(pair);
    if (position == -1) position = AddOffsetPair(pair);
    mapped.push_back(position);
  }
  for (const auto& [k, linked] : other.m_connections)
    for (int32_t s : linked) Connect(mapped[k], mapped[s]);
  // The other chain's overlaps are measured against this chain's own ratio.
  UpdateStrength(other.m_entityOverlaps);
  return true;
}

}  // namespace ZEMUNIT015
