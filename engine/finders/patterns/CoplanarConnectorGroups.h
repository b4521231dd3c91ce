// For one pair of slot or dog ends: the connector faces grouped by the plane they share, with
// each face's tangent edges towards the two ends. The finder fills it; a record reads it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

struct CoplanarConnectorGroups {
  std::vector<std::set<int32_t>> groups;
  std::map<int32_t, int> faceToGroup;
  // The edge towards end 0, then the edge towards end 1.
  std::map<int32_t, std::vector<int32_t>> faceTangentEdges;

  // Two connectors found in one plane join one group; two groups they stand in are merged.
  void AddPair(int32_t a, int32_t b, const std::vector<int32_t>& edgesA,
               const std::vector<int32_t>& edgesB);
  void AddFace(int group, int32_t face, const std::vector<int32_t>& edges);
};

}  // namespace ZEMUNIT015
