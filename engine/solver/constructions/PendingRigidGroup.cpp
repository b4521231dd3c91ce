/*
 * Defines RigidGroup queries with ZEM_NOT_BUILT() as their bodies. Plate calls GetBodyLevelSet and
 * GetRefDefPairs as soon as it holds a group.
 */
#include "foundation/NotBuilt.h"
#include "solver/constructions/RigidGroup.h"

namespace ZEMUNIT015 {

Set* RigidGroup::GetDragSet() { ZEM_NOT_BUILT(); }
Set* RigidGroup::GetBodyLevelSet(Instance*) { ZEM_NOT_BUILT(); }
Set* RigidGroup::GetBodyLevelSetForEnt(int32_t) { ZEM_NOT_BUILT(); }
const std::set<RefDefPair, RefDefPairLessThan>& RigidGroup::GetRefDefPairs() { ZEM_NOT_BUILT(); }
bool RigidGroup::ComputeSolveStatus(Interaction*, ZEM::SolveStatus&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
