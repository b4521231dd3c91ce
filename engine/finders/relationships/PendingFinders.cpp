// Operations of the finder's records and searches that later work builds.
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool GeometricFinder::AugmentEdgesAcrossOffsetChamfers(std::vector<std::pair<int, int>>&) {
  ZEM_NOT_BUILT();
}

bool RelationshipFinder::IgnoreEntityAsChamfer(const std::vector<int32_t>&) { ZEM_NOT_BUILT(); }
bool RelationshipFinder::IgnoreSeed(const RefDefPair&) { ZEM_NOT_BUILT(); }

void GeometricFinder::CollectTargetRefDefPairs(const RefDefPair&,
                                               std::set<RefDefPair, RefDefPairLessThan>&) {
  ZEM_NOT_BUILT();
}

const std::vector<int32_t>& GeometricFinder::GetBodyEntities(const ZEMBody&) { ZEM_NOT_BUILT(); }
bool GeometricFinder::IsVertexConstrainedByEdges(const RefDefPair&, int32_t,
                                                 const std::set<RefDefPair, RefDefPairLessThan>&) {
  ZEM_NOT_BUILT();
}

// Both stand on the finder's seed context, which the seed completion brings.
bool GeometricFinder::HasRelationshipWithExternalRefDefPairs(
    const RefDefPair&, const std::vector<RefDefPair>&, const std::set<RefDefPair, RefDefPairLessThan>&,
    std::vector<FoundRelationshipAuxInfo>&) {
  ZEM_NOT_BUILT();
}

bool GeometricFinder::SymmetryFinder::FindSymmetryInSameSpace(
    const GeometryData&, const GeometryData&, std::vector<std::pair<RefDefPair, bool>>&) {
  ZEM_NOT_BUILT();
}

void GeometricFinder::SymmetryFinder::ComputeSenseAboutSymmetryPlane(const std::vector<RefDefPair>&,
                                                                     const RefDefPair&,
                                                                     std::vector<int>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
