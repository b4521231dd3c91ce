// Services of the algorithm-2 expansion that are not written yet.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool ConfigureManager2::IsRuleExcited(const ConfigureRule&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
