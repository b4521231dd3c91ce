// A relationship found between faces, edges and vertices, owned by a finder cache. Declared
// ahead of its own work: the cache owns, clears and deletes these. Its members, kinds and
// framework objects come with it.
#pragma once

namespace ZEMUNIT015 {

class FoundRelationship {
 public:
  // Forgets the framework objects made from the relationship (they belong to the session).
  void ClearFrameworkObjects();
  void SetFrameworkCreationInProgress(bool inProgress);
};

}  // namespace ZEMUNIT015
