/*
 * Defines UpdateManager::AutoRelaxOverdefined, whose body only invokes ZEM_NOT_BUILT and reads no
 * argument.
 */
#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

bool UpdateManager::AutoRelaxOverdefined(OperationsManager*, ConfigureManagerBase**,
                                         ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
