// Equivalent entities: an entity tag attached to the geometry node of another entity instead of
// getting a node of its own, and its detaching when it needs a node after all.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

bool Solver::AttachEquivalentEntity(int32_t tag, Geometry* node) {
  node->AddEntityTag(tag);
  m_refDefPairToGeometry[{tag, nullptr}] = node;
  return true;
}

Geometry* Solver::DetachEquivalentEntity(int32_t tag, Geometry* node, Bond** bond) {
  if (node == nullptr || node->GetEntityTag() == tag || !node->RemoveEntityTag(tag)) return node;
  // The detached entity needs its own node, tied to the one it leaves by a coincidence.
  (void)bond;
  ZEM_NOT_BUILT();
}

void Solver::DetachEquivalentEntityOfRefDefPair(const RefDefPair& pair) {
  auto found = m_refDefPairToGeometry.find(pair);
  if (found != m_refDefPairToGeometry.end() && found->second != nullptr)
    DetachEquivalentEntity(pair.first, found->second);
}

}  // namespace ZEMUNIT015
