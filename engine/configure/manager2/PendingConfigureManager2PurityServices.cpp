// Queries the entity purity tests ask, written with the stages they belong to.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {


}  // namespace ZEMUNIT015
