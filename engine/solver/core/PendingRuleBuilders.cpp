// The builders of the special rule kinds, not written yet.
#include "foundation/NotBuilt.h"
#include "solver/core/SolverRule.h"

namespace ZEMUNIT015 {

bool SolverRule::AddKeepRigidFeatureUnderRules(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddDoNotMoveRigidFeatureUnderRule(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddAxisLockingCompositeRules(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddKeepProfileVertexRigidToEdgeRule(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddKeepThicknessFaceRigidToPlateRules(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddGeneralCornerRowConnectorPlaneRule(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddSlotdogParallelRule(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddKeepThicknessFaceRigidToConnectorRule(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddKeepWrapCutRigidToConnectorRule(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddBendEndCapDistanceRule(Entries&) { ZEM_NOT_BUILT(); }
bool SolverRule::AddDoNotMoveConnectorRule(Entries&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
