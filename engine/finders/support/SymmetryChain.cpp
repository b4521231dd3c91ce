/*
 * Links the given relationships back to their chain and gathers their distinct symmetry planes,
 * read from auxiliary pair 0; the members must not be null, as they are dereferenced directly.
 */
#include "finders/support/SymmetryChain.h"

#include <algorithm>

#include "finders/relationships/FoundRelationship.h"

namespace ZEMUNIT015 {

SymmetryChain::SymmetryChain(const std::vector<FoundRelationship*>& members) {
  for (FoundRelationship* relationship : members) {
    relationship->SetSymmetryChain(this);
    const RefDefPair plane = relationship->GetAuxiliarRefDefPair(0);
    // Chains hold a handful of planes.
    if (std::find(m_symmetryPlanes.begin(), m_symmetryPlanes.end(), plane) == m_symmetryPlanes.end())
      m_symmetryPlanes.push_back(plane);
  }
  m_members = members;
}

}  // namespace ZEMUNIT015
