// Queries of the operations that the application of the solution asks; declared for it.
#include "foundation/NotBuilt.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

void OperationsManager::GetBodies(std::set<ZEMBody>&) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
