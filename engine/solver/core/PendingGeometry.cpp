// Geometry nodes of model references and the star elements' pattern supports, not written yet.
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

Geometry* Solver::GetOrMakeGeometry(const RefDefPair& pair, bool, bool) {
  // A node held for the pair's own entity (or a vertex) is the answer whatever the rest does.
  auto found = m_refDefPairToGeometry.find(pair);
  if (found != m_refDefPairToGeometry.end() && found->second != nullptr &&
      (found->second->GetEntityTag() == pair.first || LXUtils().EntityIsVertex(pair.first)))
    return found->second;
  ZEM_NOT_BUILT();
}

bool Solver::AddSupportsFromStarElement(StarElement*, int, bool) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
