// Operations of the support records that later work builds.
#include "finders/support/OffsetChain.h"
#include "finders/support/OrtholockFaceExcluder.h"
#include "finders/support/RedundantCondition.h"
#include "finders/support/RedundantDataManager.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool OffsetEntityPairLessThan::operator()(const OffsetEntityPair&, const OffsetEntityPair&) const {
  ZEM_NOT_BUILT();
}

void RedundantCondition::GetAllRefDefPairs(std::vector<RefDefPair>&) const { ZEM_NOT_BUILT(); }
bool RedundantCondition::IsRefDefPairInRedundantCondition(const RefDefPair&, int32_t&) const {
  ZEM_NOT_BUILT();
}
bool RedundantCondition::AreRefDefPairsInRedundantCondition(const std::vector<RefDefPair>&,
                                                            std::set<int32_t>&) const {
  ZEM_NOT_BUILT();
}
bool RedundantCondition::IsRefDefPairInPreferredSubset(const RefDefPair&) const { ZEM_NOT_BUILT(); }
bool RedundantCondition::IsValidForRelationshipType(ZEM::GeometricFindRelationshipType) const {
  ZEM_NOT_BUILT();
}
void RedundantCondition::SetValidForType(ZEM::GeometricFindRelationshipType) { ZEM_NOT_BUILT(); }
void RedundantCondition::SetUnvalidForType(ZEM::GeometricFindRelationshipType) { ZEM_NOT_BUILT(); }
void RedundantCondition::SetValidForAllTypes() { ZEM_NOT_BUILT(); }
bool RedundantCondition::IsSuitableForBetweenGroupCondition(
    ZEM::GeometricFindRelationshipType) const {
  ZEM_NOT_BUILT();
}
void RedundantCondition::SetConditionGeometry(const GeometryData&) { ZEM_NOT_BUILT(); }
void RedundantCondition::SetExternalRefDefPairs(const std::set<RefDefPair, RefDefPairLessThan>&) {
  ZEM_NOT_BUILT();
}
void RedundantCondition::Debug() const { ZEM_NOT_BUILT(); }

bool RedundantDataManager::PreFilterSeed(const RefDefPair&) { ZEM_NOT_BUILT(); }
void RedundantDataManager::UpdateRedundantData() { ZEM_NOT_BUILT(); }

bool RedundantCondition::RedundantConditionTypeCode(RedundantConditionType, int&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
