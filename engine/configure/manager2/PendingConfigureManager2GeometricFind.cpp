// A service the geometric find calls that is not written yet: the same-axis lock test.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

using Pairs = std::vector<std::pair<int, Instance*>>;


}  // namespace ZEMUNIT015
