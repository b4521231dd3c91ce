// The operations found data is dispatched to, not written yet.
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

void Solver::AddVirtualVertex(VirtualVertex*) { ZEM_NOT_BUILT(); }
void Solver::AddTippingPoint(TippingPointData&, Interaction*) { ZEM_NOT_BUILT(); }
void Solver::AddSymmetricPlates(std::vector<int>, Relation*, Interaction*) { ZEM_NOT_BUILT(); }
void Solver::AddContourFlangePosition(ContourFlange*, int, int) { ZEM_NOT_BUILT(); }
void Solver::AddContourFlangeRigidPlates(ContourFlange*, const std::vector<int>&, int) {
  ZEM_NOT_BUILT();
}
void Solver::AddContourFlangeMasterDependency(ContourFlange*, const std::vector<int>&, int) {
  ZEM_NOT_BUILT();
}
void Solver::AddGeneralCornerRowConnectors(Object*, int, const std::pair<int, int>&) {
  ZEM_NOT_BUILT();
}
void Solver::AddIntersectionEdgeConstructionLine(const std::vector<HealPlane*>&, int) {
  ZEM_NOT_BUILT();
}
void Solver::AddCornerConstraints(Corner*, const std::vector<std::pair<int, int>>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
