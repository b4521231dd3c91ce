// The purity manager's own issue builds these.
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool PurityManager::CheckProfileVertexRigidity(int, Pattern*, int&, std::vector<int>&) {
  ZEM_NOT_BUILT();
}
bool PurityManager::IsFeatureCoordinateSystemPure(int) { ZEM_NOT_BUILT(); }
bool PurityManager::ShouldHeightLockProfileBcurve(int) { ZEM_NOT_BUILT(); }

// The pure expansion and the entity purity tests.
bool PurityManager::ExpandPure(const int&) { ZEM_NOT_BUILT(); }
void PurityManager::CollectDependentBlends(int, std::vector<int>&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
