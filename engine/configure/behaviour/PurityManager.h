// Whether entities' configure connections are pure: the behaviour graph's purity tests.
#pragma once

namespace ZEMUNIT015 {

class PurityManager {
 public:
  // True when the entity has a configure connection that is neither redundant nor pure.
  bool EntityHasImpureConnections(int entity);
};

}  // namespace ZEMUNIT015
