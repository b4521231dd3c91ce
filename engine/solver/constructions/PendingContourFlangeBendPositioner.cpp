// The positioner's construction, tool bodies and end-cap splitting are built by their own issue.
#include "foundation/NotBuilt.h"
#include "solver/constructions/ContourFlangeBendPositioner.h"

namespace ZEMUNIT015 {

// The constructor and each member defined below consist of ZEM_NOT_BUILT() alone. The unnamed
// parameters keep the signatures in step with the class declaration, and no body reads them.
ContourFlangeBendPositioner::ContourFlangeBendPositioner(ContourFlange*, int, int, int,
                                                         const MasterColumnBendData&,
                                                         const double*) {
  ZEM_NOT_BUILT();
}
bool ContourFlangeBendPositioner::DetermineReplacementTopols() { ZEM_NOT_BUILT(); }
void ContourFlangeBendPositioner::DetermineBendPlanes() { ZEM_NOT_BUILT(); }
void ContourFlangeBendPositioner::DetermineEndCapReplacementType() { ZEM_NOT_BUILT(); }
// The body, point, direction and number passed by reference are not filled in here, so a caller
// cannot take them as results.
bool ContourFlangeBendPositioner::MakeCylinderToolBody(GeometryBase*, ZEMBody&, Vec&, Dir&,
                                                       double&) {
  ZEM_NOT_BUILT();
}
bool ContourFlangeBendPositioner::MakeBendFaceSheetBody(const ZEMBody&, const Vec&, const Dir&,
                                                        int, ZEMBody&) {
  ZEM_NOT_BUILT();
}
bool ContourFlangeBendPositioner::MakePlateToolBody(bool, ZEMBody&, Dir&) { ZEM_NOT_BUILT(); }
// Like the other bool members, this one has no return statement of its own; the macro is its whole
// body.
bool ContourFlangeBendPositioner::ConvertReplacementsToAlternateEntities() { ZEM_NOT_BUILT(); }
int ContourFlangeBendPositioner::GetAlternateEntity(int, int) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
