// Solver services the solver operations call whose own parts are not written yet.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

int32_t Solver::SolveSystem(const DimSysTransformData*) { ZEM_NOT_BUILT(); }
int32_t Solver::TestDragByTransform(GNode*, const double (*)[4], DimSysDragTransformation,
                                    GNode*) {
  ZEM_NOT_BUILT();
}
void Solver::StartSolveTimer() { ZEM_NOT_BUILT(); }
double Solver::StopSolveTimer() { ZEM_NOT_BUILT(); }
void Solver::SetAddedDrivingDimensions(const std::vector<Bond*>&) { ZEM_NOT_BUILT(); }
GeometryBase* Solver::MakeConstructionGeometryFromDefinition(Instance*, int32_t, const Vec&,
                                                             const Dir&, double, double, double,
                                                             bool, Dir*) {
  ZEM_NOT_BUILT();
}
bool Solver::GetOrMakeEdgeConstructionGeometry(GeometrySubtype, const RefDefPair&,
                                               GeometryBase*&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
