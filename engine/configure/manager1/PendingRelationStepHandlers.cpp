// The found-relation handler and the tipping records of relation propagation, shared by both
// relation steps; declared ahead of their own work.
#include "configure/base/TippingData.h"
#include "configure/manager1/ConfigureManager.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void ConfigureManager::AddFoundRelations(int, std::vector<RefDefPair>&, std::vector<Relation*>&,
                                         std::vector<RefDefPair>&, std::vector<RefDefPair>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager::CreateTippingData(std::vector<int>&, std::vector<TippingData>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager::AddTippingData(int, std::vector<TippingData>&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
