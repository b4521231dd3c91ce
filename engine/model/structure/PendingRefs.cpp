#include "foundation/NotBuilt.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/ReferenceGeometry.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

bool Relation::IsRigidRelationForGeometricMirror(std::vector<Relation*>*) const { ZEM_NOT_BUILT(); }
bool Relation::IsGeometricallySatisfied() const { ZEM_NOT_BUILT(); }
int32_t ReferenceGetTopologyFromGeometry(Reference*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
