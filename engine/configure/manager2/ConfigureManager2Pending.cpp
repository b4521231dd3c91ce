// Algorithm-2 steps the sheet-metal expansion calls, built with the manager's remaining stages.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {


}  // namespace ZEMUNIT015
