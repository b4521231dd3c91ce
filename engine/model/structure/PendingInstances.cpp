#include "foundation/NotBuilt.h"
#include "model/structure/CoordinateSystem.h"

namespace ZEMUNIT015 {


}  // namespace ZEMUNIT015
