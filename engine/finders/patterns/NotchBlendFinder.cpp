#include "finders/patterns/NotchBlendFinder.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool NotchBlendFinder::FaceIsNotchBlend(int32_t, BlendDataUnit*) { ZEM_NOT_BUILT(); }

uint64_t NotchBlendFinder::IdentifyNotchBlendsAndTheirChains(
    const std::vector<int>&, std::vector<std::vector<BlendDataUnit>>&) {
  ZEM_NOT_BUILT();
}

uint64_t NotchBlendFinder::IdentifyDependentNotchBlends(const std::vector<int>&,
                                                        std::vector<std::vector<BlendDataUnit>>&) {
  ZEM_NOT_BUILT();
}

void NotchBlendFinder::RemoveNotchBlends(const std::set<int>&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
