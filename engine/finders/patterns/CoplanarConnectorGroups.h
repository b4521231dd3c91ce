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
};

}  // namespace ZEMUNIT015
