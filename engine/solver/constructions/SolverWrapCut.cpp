#include "solver/constructions/SolverWrapCut.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

GeometryBase* SolverWrapCut::GetOrMakeGeometryForLXEntityInFlattenedSpace(int32_t, GeometryBase*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
