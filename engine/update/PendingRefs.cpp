#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void UpdateManager::AddDeletedEntity(int32_t) { ZEM_NOT_BUILT(); }
ZEM::UpdateStatus UpdateManager::Update(OperationsManager*, ZEM::ResultType&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
