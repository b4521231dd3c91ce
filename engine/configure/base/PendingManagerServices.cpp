// Services the configure managers call whose own parts are not written yet.
#include "configure/base/ConfigureManagerBase.h"
#include "model/objects/FoundData.h"
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

bool OperationsManager::IsEntityEvaluated(int) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
