// Services the geometric find and the scaled-entity walk call that are not written yet: the
// seed widening, the adaptive-lift and scaled-vertex choices, and the same-axis lock test.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

using Pairs = std::vector<std::pair<int, Instance*>>;

void ConfigureManager2::CollectAdaptiveLiftEntitiesAtVertex(int, int, const std::vector<int>&,
                                                            std::vector<int>&) {
  ZEM_NOT_BUILT();
}
int ConfigureManager2::FindAdaptiveLiftEntityAtVertex(int, int, int, const std::set<int>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::CollectProfileEntitiesScaledAtVertex(int, int, const std::vector<int>&,
                                                             std::vector<int>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::CollectIdenticalScaledEntityGroups(int, const std::vector<int>&,
                                                           std::vector<std::vector<int>>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
