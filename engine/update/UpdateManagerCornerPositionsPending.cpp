// Stand-in bodies until the corner thickness-face positions are built.
#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// Placeholder bodies for the corner thickness-face steps: each one runs ZEM_NOT_BUILT(), leaves
// its arguments alone and, where a value is due, returns a fixed one.
double UpdateManager::DetermineGapSizeForCorner(Corner*, EntityChanges&, const ZEMBody&) {
  ZEM_NOT_BUILT();
  return 0.0;
}
void UpdateManager::ComputePositionsForCFCornerThicknessFaces(
    ContourFlange*, int, int, const std::vector<int32_t>&, const std::vector<int32_t>&, double,
    std::set<int32_t>&, EntityChanges&, const ZEMBody&, bool) {
  ZEM_NOT_BUILT();
}
void UpdateManager::ComputePositionsForFlaredCornerThicknessFaces(
    Corner*, const ZEMBody&, const std::vector<int32_t>&, const std::vector<int32_t>&,
    std::set<int32_t>&, EntityChanges&) {
  ZEM_NOT_BUILT();
}
// The two int32_t references at the end are outputs and are not assigned here, so a caller reads
// back whatever it put in them.
void UpdateManager::DetermineRowPlateLayersForCornerGapMeasurement(ContourFlange*, int, int,
                                                                   const Xform&, EntityChanges&,
                                                                   const ZEMBody&, int32_t&,
                                                                   int32_t&) {
  ZEM_NOT_BUILT();
}
// False tells the caller that the positions record holds no result; the record itself is not
// touched.
bool UpdateManager::ComputePositionsForCornerThicknessFaces(
    CornerThicknessFacePositions&, const Vec&, const Dir&, const Vec&, const Dir&, const Vec&,
    const Dir&, double, double, double, bool) {
  ZEM_NOT_BUILT();
  return false;
}
// Success here means only that no contradiction is reported; no face is added to the set and no
// entity change is written.
ZEM::ResultType UpdateManager::PositionCornerThicknessFaces(
    const ZEMBody&, const std::vector<int32_t>&, const std::vector<int32_t>&, const Vec&,
    const Dir&, std::set<int32_t>&, EntityChanges&, const CornerThicknessFacePositions&) {
  ZEM_NOT_BUILT();
  return ZEM::ResultTypeSuccess;
}

}  // namespace ZEMUNIT015
