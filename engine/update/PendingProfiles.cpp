/*
 * Defines UpdateManager::Update, whose body only invokes ZEM_NOT_BUILT for any arguments.
 */
#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

ZEM::UpdateStatus UpdateManager::Update(OperationsManager*, ZEM::ResultType&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
