#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

ConfigureConnectionArray& UpdateManager::GetConfigureConnections() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
