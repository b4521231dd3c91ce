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

}  // namespace ZEMUNIT015

namespace ZEMUNIT015 {

// Builders of the pure expansion not written yet.
bool PurityManager::ShouldAddDependentChamfer(ChamferDataUnit*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
