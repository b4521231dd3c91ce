// Waits for the purity manager's members (its session and the connection array in use); the
// work itself is ConfigureConnectionArray::SetBlendChainRigidity.
#include "configure/behaviour/PurityManager.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void PurityManager::SetBlendChainRigidity(RigidCollections&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
