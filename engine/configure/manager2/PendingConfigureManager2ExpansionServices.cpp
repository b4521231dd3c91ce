// Services the stages of the data expansion call, not written yet.
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

bool PurityManager::IsRigidGroupImpure(const MirrorRigidGroupRecord&) { ZEM_NOT_BUILT(); }
bool PurityManager::IsUnderRigidToBlend(int, int) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
