/*
 * Keeps each solution as one entry in two parallel vectors, so index i of the face maps and of the
 * edge maps must grow and be merged together; in CombineWith an empty group on either side is
 * neutral.
 */
#include "finders/clones/GraphMatchSolutionGroup.h"

namespace ZEMUNIT015 {

void MergeMapping(GraphMatchMapping& target, const GraphMatchMapping& source) {
  for (const auto& entry : source) target.insert(entry);
}

void GraphMatchSolutionGroup::AddSolution(const GraphMatchMapping& faceMap,
                                          const GraphMatchMapping& edgeMap) {
  m_faceMaps.push_back(faceMap);
  m_edgeMaps.push_back(edgeMap);
}

void GraphMatchSolutionGroup::MergeInto(size_t i, const GraphMatchSolutionGroup& other, size_t j) {
  MergeMapping(m_faceMaps[i], other.m_faceMaps[j]);
  MergeMapping(m_edgeMaps[i], other.m_edgeMaps[j]);
}

void GraphMatchSolutionGroup::CombineWith(const GraphMatchSolutionGroup& other) {
  if (GetNumSolutions() == 0) {
    *this = other;
    return;
  }
  const size_t k = other.GetNumSolutions();
  if (k == 0) return;
  const size_t n = GetNumSolutions();
  // The copies for alternatives 1 .. k-1 come first, in (i, j) order, then alternative 0 is
  // merged into the originals.
  m_faceMaps.reserve(n * k);
  m_edgeMaps.reserve(n * k);
  // With n = 2 and k = 3, solutions 2 and 3 extend solution 0, and 4 and 5 extend 1. Merging
  // alternative 0 first would leave its entries in the copies, where insert keeps them over those
  // of alternative j.
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 1; j < k; ++j) {
      m_faceMaps.push_back(m_faceMaps[i]);
      m_edgeMaps.push_back(m_edgeMaps[i]);
      MergeInto(m_faceMaps.size() - 1, other, j);
    }
  }
  for (size_t i = 0; i < n; ++i) MergeInto(i, other, 0);
}

}  // namespace ZEMUNIT015
