#include "finders/patterns/FeatureFinder.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

// The finders it owns are made here once their classes stand; until then the facade holds
// only its session, so the cache can make and keep it.
FeatureFinder::FeatureFinder(Interaction& session) : m_interaction(session) {}

FeatureFinder::~FeatureFinder() = default;

uint64_t FeatureFinder::FindGeometricChamfersWithin(Interaction&, EntityIdentifyChamfersOptions*,
                                                    const std::vector<int32_t>&,
                                                    std::vector<std::vector<ChamferDataUnit*>>&,
                                                    std::vector<std::vector<ChamferDataUnit*>>&,
                                                    std::set<int32_t>&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

uint64_t FeatureFinder::FindSlotdogs(Interaction&, int32_t, std::vector<Slotdog>&) {
  ZEM_NOT_BUILT();
}

uint64_t FeatureFinder::IdentifyChamfers(Interaction&, const std::vector<int32_t>&,
                                         ZEM::ChamferIdentifyType, const std::set<int32_t>&,
                                         std::vector<std::vector<ChamferDataUnit*>>&,
                                         ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

uint64_t FeatureFinder::IdentifyDependentNotchBlends(const std::vector<int32_t>&,
                                                     const std::set<int32_t>&,
                                                     std::vector<std::vector<BlendDataUnit>>&) {
  ZEM_NOT_BUILT();
}

uint64_t FeatureFinder::IdentifyNotchBlendsAndTheirChains(
    const std::vector<int32_t>&, const std::set<int32_t>&,
    std::vector<std::vector<BlendDataUnit>>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
