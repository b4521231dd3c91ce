// The purity questions the data expansion of the second configure algorithm asks.
#include "configure/behaviour/PurityManager.h"
#include "model/objects/PatternPosition.h"

namespace ZEMUNIT015 {

// A pure entity moves with what holds it, so its topology adds nothing to the solve.
bool PurityManager::IsTopologyImpure(int entity) { return IsEntityImpure(entity); }

// A position is solved unless its connection is pure (the centre occurrence and rigid axis
// positions always are).
bool PurityManager::ShouldSolveFacePatternPosition(const PatternPosition& position) {
  return IsImpureDependentFacePatternPosition(position);
}

}  // namespace ZEMUNIT015
