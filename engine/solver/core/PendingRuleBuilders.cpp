// The builders that wait on rigid features, slot-dogs and the wrap cuts' solver form.
#include "foundation/NotBuilt.h"
#include "solver/core/SolverRule.h"

namespace ZEMUNIT015 {

bool SolverRule::AddKeepRigidFeatureUnderRules(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddSlotdogParallelRule(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddKeepThicknessFaceRigidToConnectorRule(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddKeepWrapCutRigidToConnectorRule(Entries&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
