// Algorithm-2 steps the planar-angle rules call that are built elsewhere: the connector stage of
// the sheet-metal expansion, the contour-flange do-not-move marks, the rotation points of an
// angle's ends, the intersection-axis services and the entity pairs of an offset relation.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool ConfigureManager2::AddConnectorData(int) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddContourFlangePlateDoNotMove(int) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::FindRotationPointsForAngleRelationEnds(
    Relation*, std::map<Reference*, std::vector<PivotVertexData>>&, const Vec&, const Dir&) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::GetIntersectionAxisForPlanarAngleRelation(Relation*, Vec&, Dir&) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::IsIntersectionSignificantForGlobalAxis(Relation*, const Vec&, const Dir&) {
  ZEM_NOT_BUILT();
}

void ConfigureManager2::GetOffsetRelationEntityPairs(Relation*, std::vector<RefDefPair>&,
                                                     std::vector<RefDefPair>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
