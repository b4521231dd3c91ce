/*
 * Gives NonPersistentObjectManager::Compare a body that consists of ZEM_NOT_BUILT alone.
 */
#include "foundation/NotBuilt.h"
#include "model/structure/NonPersistentObjectManager.h"

namespace ZEMUNIT015 {

bool NonPersistentObjectManager::Compare(NonPersistentObjectManager&, TaggedEntity::CompareMode) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
