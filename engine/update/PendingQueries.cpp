#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

ConfigureManagerBase* UpdateManager::GetConfigureManager() const { ZEM_NOT_BUILT(); }
ConfigureConnectionArray& UpdateManager::GetConfigureConnections() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
