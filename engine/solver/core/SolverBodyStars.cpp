// Body stars for the instances of an edit, and references fixed in place.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

void Solver::CreateBodyStars(const std::vector<Instance*>& instances) {
  // Stars left from an earlier call are not expected; deleting them needs the star itself.
  if (!m_bodyStars.empty()) ZEM_NOT_BUILT();
  if (instances.empty()) return;
  ZEM_NOT_BUILT();
}

void Solver::FixReferences(const std::vector<Reference*>& references, Relation*) {
  if (references.empty()) return;
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
