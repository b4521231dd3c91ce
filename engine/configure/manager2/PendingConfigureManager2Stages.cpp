// Operations the rigid walk and the next-rule selection call, not written yet.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

ConfigureRuleCluster* ConfigureManager2::GenerateCompositeTippingRule(const std::vector<int>&,
                                                                     bool*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
