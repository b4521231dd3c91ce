// Symmetric found relationships chained through their members, with the distinct symmetry
// planes they name. The finder cache owns and deletes these; the mirror finder turns them into
// mirrors and keeps the made objects here.
#pragma once

#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class FoundRelationship;
class Object;

class SymmetryChain {
 public:
  // Points every member back at the chain.
  explicit SymmetryChain(const std::vector<FoundRelationship*>& members);
  SymmetryChain(const SymmetryChain&) = delete;
  SymmetryChain& operator=(const SymmetryChain&) = delete;

  const std::vector<FoundRelationship*>& GetMemberSymmetricRelationships() const {
    return m_members;
  }
  // In the order of the members that first name them.
  const std::vector<RefDefPair>& GetSymmetryPlanes() const { return m_symmetryPlanes; }
  void SetFrameworkObjects(const std::vector<Object*>& objects) { m_frameworkObjects = objects; }
  const std::vector<Object*>& GetFrameworkObjects() const { return m_frameworkObjects; }
  // The created flag stays as it was.
  void ClearFrameworkObjects() { m_frameworkObjects.clear(); }

  // Read and set directly by the mirror finder.
  bool frameworkCreated = false;

 private:
  std::vector<FoundRelationship*> m_members;
  std::vector<RefDefPair> m_symmetryPlanes;
  std::vector<Object*> m_frameworkObjects;
};

}  // namespace ZEMUNIT015
