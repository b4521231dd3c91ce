// Operations of the support records that later work builds.
#include "finders/support/OffsetChain.h"
#include "finders/support/OrtholockFaceExcluder.h"
#include "finders/support/RedundantDataManager.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool OffsetEntityPairLessThan::operator()(const OffsetEntityPair&, const OffsetEntityPair&) const {
  ZEM_NOT_BUILT();
}

void RedundantDataManager::CreateRedundantConditionsForPatterns(const RefDefPair&, Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForPlates(const RefDefPair&, Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForContourFlanges(const RefDefPair&,
                                                                      Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForSlotdogs(const RefDefPair&, Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForMirrorSidesAndPatternOccurrences(
    const RefDefPair&, Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForOffsetFaces(const RefDefPair&, Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForCoincidentControlFaces(const RefDefPair&,
                                                                              Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForFixedEntities(const RefDefPair&, int,
                                                                     Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForProfileEdges(const RefDefPair&,
                                                                    RedundantConditionType,
                                                                    Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForScaleValueSeeds(const RefDefPair&,
                                                                       Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForOffsetSides(const RefDefPair&, Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForSymmetricSides(const RefDefPair&,
                                                                      Conditions&, bool&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForOffsetRelationsToChange(Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForOperationSeeds(const RefDefPair&,
                                                                      RedundantConditionType,
                                                                      Conditions&) {
  ZEM_NOT_BUILT();
}
void RedundantDataManager::CreateRedundantConditionsForImpliedRigidGroups(const RefDefPair&,
                                                                          Conditions&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
