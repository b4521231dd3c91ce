// Operations of the support records that later work builds.
#include "finders/support/OffsetChain.h"
#include "finders/support/OrtholockFaceExcluder.h"
#include "finders/support/RedundantDataManager.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool OffsetEntityPairLessThan::operator()(const OffsetEntityPair&, const OffsetEntityPair&) const {
  ZEM_NOT_BUILT();
}

bool RedundantDataManager::PreFilterSeed(const RefDefPair&) { ZEM_NOT_BUILT(); }
void RedundantDataManager::UpdateRedundantData() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
