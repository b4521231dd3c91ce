// The purity manager's own issue builds these.
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {


}  // namespace ZEMUNIT015

namespace ZEMUNIT015 {

// Builders of the pure expansion not written yet.

}  // namespace ZEMUNIT015
