// The operations found data is dispatched to, not written yet.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

void Solver::AddVirtualVertex(VirtualVertex*) { ZEM_NOT_BUILT(); }
void Solver::AddTippingPoint(TippingPointData&, Interaction*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
