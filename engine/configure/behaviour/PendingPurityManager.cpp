// The purity manager's own issue builds these.
#include "configure/behaviour/PurityManager.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool PurityManager::CheckProfileVertexRigidity(int, Pattern*, int&, std::vector<int>&) {
  ZEM_NOT_BUILT();
}
bool PurityManager::IsFeatureCoordinateSystemPure(int) { ZEM_NOT_BUILT(); }
bool PurityManager::ShouldHeightLockProfileBcurve(int) { ZEM_NOT_BUILT(); }
bool PurityManager::ExpandPure(const RefDefPair&, bool) { ZEM_NOT_BUILT(); }

void PurityManager::SetConfigureConnectionsConfiguredStatus(
    bool, std::set<RefDefPair, RefDefPairLessThan>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
