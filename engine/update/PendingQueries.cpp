#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

ConfigureConnectionArray& UpdateManager::GetConfigureConnections() const { ZEM_NOT_BUILT(); }

const UpdateManager::PairSet& UpdateManager::GetFixedRefDefPairs() const { ZEM_NOT_BUILT(); }
const UpdateManager::PairSet& UpdateManager::GetFixedAxisRefDefPairs() const { ZEM_NOT_BUILT(); }
const UpdateManager::PairSet& UpdateManager::GetNotFixedReferencesProcessedByConfigureManager()
    const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
