// Equivalent entities: an entity tag attached to the geometry node of another entity instead of
// getting a node of its own, and its detaching when it needs a node after all.
#include "foundation/NotBuilt.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

bool Solver::AttachEquivalentEntity(int32_t tag, Geometry* node) {
  node->AddEntityTag(tag);
  m_refDefPairToGeometry[{tag, nullptr}] = node;
  return true;
}

Geometry* Solver::DetachEquivalentEntity(int32_t tag, Geometry* node, Bond** bond) {
  if (node == nullptr || node->GetEntityTag() == tag || !node->RemoveEntityTag(tag)) return node;
  // The detached entity needs its own node, tied to the one it leaves by a coincidence.
  m_refDefPairToGeometry.erase(RefDefPair(tag, nullptr));
  Geometry* fresh = GetOrMakeGeometry(RefDefPair(tag, nullptr), true, false);
  // An entity without modellable geometry has no node to tie.
  if (fresh == nullptr) return nullptr;
  TypedBond* coincidence =
      TypedBond::Create(m_dimSys, DimSysDTypeCoincident, {node, fresh}, 0.0, nullptr, nullptr);
  if (coincidence == nullptr || !coincidence->AddToQSM()) {
    if (m_solverResult == 0) m_solverResult = 4;
    return fresh;
  }
  if (bond != nullptr) *bond = coincidence;
  Reference* reference =
      m_interaction != nullptr ? m_interaction->FindInReferenceMap(tag, nullptr) : nullptr;
  if (reference != nullptr) {
    std::vector<EquivalenceClass*> classes;
    reference->GetEquivalenceClasses(classes);
    // The bond belongs to the class's solver equivalence class, which comes with those classes.
    if (classes.size() == 1) ZEM_NOT_BUILT();
  }
  return fresh;
}

void Solver::DetachEquivalentEntityOfRefDefPair(const RefDefPair& pair) {
  auto found = m_refDefPairToGeometry.find(pair);
  if (found != m_refDefPairToGeometry.end() && found->second != nullptr)
    DetachEquivalentEntity(pair.first, found->second);
}

}  // namespace ZEMUNIT015
