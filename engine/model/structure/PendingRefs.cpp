#include "foundation/NotBuilt.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/ReferenceGeometry.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

bool ReferenceIsOnBody(Reference*, const ZEMBody&) { ZEM_NOT_BUILT(); }
int32_t ReferenceGetTopologyFromGeometry(Reference*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
