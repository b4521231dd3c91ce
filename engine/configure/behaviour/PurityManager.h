// Whether entities' configure connections are pure: the behaviour graph's purity tests.
#pragma once

#include <utility>

namespace ZEMUNIT015 {

class Corner;
class RigidCollections;

class PurityManager {
 public:
  // True when the entity has a configure connection that is neither redundant nor pure.
  bool EntityHasImpureConnections(int entity);
  // Whether the corner's thickness-face connections of the label are impure once the pure
  // expansion from the row representatives has settled them.
  bool IsCornerThicknessFaceLabelImpure(const std::pair<Corner*, int>& label,
                                        const std::pair<int, int>& representatives);
  // After the solver's configure: the blend chains of the connection array in use whose faces
  // move rigidly with their unders are marked rigid.
  void SetBlendChainRigidity(RigidCollections& collections);
};

}  // namespace ZEMUNIT015
