#include "finders/patterns/CoplanarConnectorGroups.h"

namespace ZEMUNIT015 {

void CoplanarConnectorGroups::AddFace(int group, int32_t face, const std::vector<int32_t>& edges) {
  groups[group].insert(face);
  faceToGroup[face] = group;
  faceTangentEdges[face] = edges;
}

void CoplanarConnectorGroups::AddPair(int32_t a, int32_t b, const std::vector<int32_t>& edgesA,
                                      const std::vector<int32_t>& edgesB) {
  const auto inA = faceToGroup.find(a);
  const auto inB = faceToGroup.find(b);
  if (inA != faceToGroup.end() && inB == faceToGroup.end()) {
    AddFace(inA->second, b, edgesB);
  } else if (inA != faceToGroup.end()) {
    const int kept = inA->second;
    const int merged = inB->second;
    if (kept == merged) return;
    // The other group is reached through no face any more.
    for (int32_t face : groups[merged]) {
      groups[kept].insert(face);
      faceToGroup[face] = kept;
    }
  } else if (inB != faceToGroup.end()) {
    AddFace(inB->second, a, edgesA);
  } else {
    groups.emplace_back();
    const int group = static_cast<int>(groups.size()) - 1;
    AddFace(group, a, edgesA);
    AddFace(group, b, edgesB);
  }
}

}  // namespace ZEMUNIT015
