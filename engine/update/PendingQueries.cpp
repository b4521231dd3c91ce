#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

ZEM::ResultType UpdateManager::RemoveProceduralFeaturesAtStart() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
