/*
 * Defines UpdateManager::AddDeletedEntity, whose body only invokes ZEM_NOT_BUILT.
 */
#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void UpdateManager::AddDeletedEntity(int32_t) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
