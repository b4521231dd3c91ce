/*
 * Gives the pattern spacing update a body of just ZEM_NOT_BUILT.
 */
#include "foundation/NotBuilt.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

ZEM::UpdateStatus OperationsManager::UpdatePatternSpacingEdit(UpdateManager*, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
