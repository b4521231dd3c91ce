#include "foundation/NotBuilt.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/ReferenceGeometry.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {


}  // namespace ZEMUNIT015
