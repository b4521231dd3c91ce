// A relationship found between faces, edges and vertices, owned by a finder cache. Declared
// ahead of its own work: the cache owns, clears and deletes these; members reach their nested
// relationships through the views below. Its members, kinds and framework objects come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class FoundRelationshipMember;
class GeometryData;
class Instance;

class FoundRelationship {
 public:
  ZEM::GeometricFindRelationshipType GetType() const;
  // The owner's number for the relationship (its place in the cache); -1 until given.
  int32_t GetIdentifier() const { return m_identifier; }
  void SetIdentifier(int32_t identifier) { m_identifier = identifier; }
  std::vector<FoundRelationshipMember>& GetMembers();
  int GetMembers(std::vector<RefDefPair>& out);
  int GetEffectiveMembers(std::vector<RefDefPair>& out);
  GeometryData& GetAuxiliaryGeomery();
  bool IsMarkedRedundant() const;
  void AddOwningRelationship(FoundRelationship* owner, Instance* instance);
  int RemoveOwningRelationship(FoundRelationship* owner, Instance* instance);

  // Forgets the framework objects made from the relationship (they belong to the session).
  void ClearFrameworkObjects();
  void SetFrameworkCreationInProgress(bool inProgress);

 private:
  int32_t m_identifier = -1;
};

}  // namespace ZEMUNIT015
