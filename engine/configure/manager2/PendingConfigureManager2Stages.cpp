// Stage operations of the data expansion that the rigid walk calls, not written yet.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool ConfigureManager2::AddConnectedBodyCoordinateSystem(const RefDefPair&,
                                                         std::vector<RefDefPair>*) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::AreEntitiesOnOneListedBody(const std::vector<int>&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
