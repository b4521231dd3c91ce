// Algorithm-2 steps the sheet-metal expansion calls, built with the manager's remaining stages.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool ConfigureManager2::IsConstructionCallbackAllowed(int, int, bool, bool) { ZEM_NOT_BUILT(); }

// Steps the pre- and post-configure call.
bool ConfigureManager2::IsSupportedScaledBcurve(int) { ZEM_NOT_BUILT(); }
void ConfigureManager2::ProfileEntityGetGeometricallyRelatedEntities(
    int, bool, std::vector<int>&, std::map<int, std::vector<int>>*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
