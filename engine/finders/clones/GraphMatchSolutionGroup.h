// The solutions of one graph-match search: each a complete face mapping and edge mapping from
// (template tag, template instance) to (candidate tag, candidate instance).
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

using GraphMatchMapping = std::map<std::pair<int, int>, std::pair<int, int>>;

// Inserts every entry of source whose key target lacks; existing entries keep their values.
void MergeMapping(GraphMatchMapping& target, const GraphMatchMapping& source);

class GraphMatchSolutionGroup {
 public:
  GraphMatchSolutionGroup() = default;
  ~GraphMatchSolutionGroup() = default;

  size_t GetNumSolutions() const { return m_faceMaps.size(); }
  // Throw std::out_of_range for an index at or past the count.
  const GraphMatchMapping& GetFaceMapAtIndex(size_t i) const { return m_faceMaps.at(i); }
  const GraphMatchMapping& GetEdgeMapAtIndex(size_t i) const { return m_edgeMaps.at(i); }
  void AddSolution(const GraphMatchMapping& faceMap, const GraphMatchMapping& edgeMap);
  // The product of alternatives: every solution of this group merged with every one of other.
  void CombineWith(const GraphMatchSolutionGroup& other);

 private:
  // Merges solution j of other into solution i of this group.
  void MergeInto(size_t i, const GraphMatchSolutionGroup& other, size_t j);

  std::vector<GraphMatchMapping> m_faceMaps;
  std::vector<GraphMatchMapping> m_edgeMaps;
};

}  // namespace ZEMUNIT015
