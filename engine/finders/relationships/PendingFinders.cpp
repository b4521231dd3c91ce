// Operations of the finder's records and searches that later work builds.
#include "configure/base/ConfigureManagerBase.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool GeometricFinder::IgnoreSymmetryBetweenProfileVertices(int32_t, int32_t) { ZEM_NOT_BUILT(); }

void GeometricFinder::GetLiesOnEdgeEdges(int32_t, std::vector<int32_t>&) { ZEM_NOT_BUILT(); }

int GeometricFinder::TangentAtEdgeFinder::FindTangentAtEdgeRefDefPairs(const RefDefPair&,
                                                                       std::vector<RefDefPair>&) {
  ZEM_NOT_BUILT();
}

bool RelationshipFinder::CreateOrGetRelation(FoundRelationship&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

bool ConfigureManagerBase::IsPureChamfer(int32_t) { ZEM_NOT_BUILT(); }

bool GeometricFinder::PrepareLiesOnPlaneClasses(const std::vector<RefDefPair>&,
                                                const std::vector<RefDefPair>&,
                                                FoundRelationshipAuxInfo*,
                                                std::vector<FoundRelationship*>&,
                                                std::vector<FoundRelationship*>&) {
  ZEM_NOT_BUILT();
}

bool GeometricFinder::PrepareLiesOnAxisClasses(const std::vector<RefDefPair>&,
                                               const std::vector<RefDefPair>&,
                                               FoundRelationshipAuxInfo*,
                                               std::vector<FoundRelationship*>&,
                                               std::vector<FoundRelationship*>&) {
  ZEM_NOT_BUILT();
}

bool GeometricFinder::PrepareCoplaxisMembers(const std::vector<RefDefPair>&,
                                             const std::vector<RefDefPair>&,
                                             std::vector<FoundRelationshipMember>&) {
  ZEM_NOT_BUILT();
}

bool GeometricFinder::PrepareSymmetricClasses(const std::vector<RefDefPair>&,
                                              const std::vector<RefDefPair>&,
                                              FoundRelationshipAuxInfo*,
                                              std::vector<FoundRelationship*>&,
                                              std::vector<FoundRelationship*>&) {
  ZEM_NOT_BUILT();
}

bool GeometricFinder::PrepareTangentClasses(const std::vector<RefDefPair>&,
                                            const std::vector<RefDefPair>&,
                                            FoundRelationshipAuxInfo*,
                                            std::vector<FoundRelationship*>&,
                                            std::vector<FoundRelationship*>&) {
  ZEM_NOT_BUILT();
}

bool GeometricFinder::PrepareLiesOnEdgeClasses(const std::vector<RefDefPair>&,
                                               const std::vector<RefDefPair>&,
                                               FoundRelationshipAuxInfo*,
                                               std::vector<FoundRelationship*>&,
                                               std::vector<FoundRelationship*>&) {
  ZEM_NOT_BUILT();
}

bool GeometricFinder::CallFoundRelationshipCallback(
    const std::vector<std::vector<FoundRelationshipMember>>&, int, FoundRelationshipAuxInfo*,
    std::vector<SymmetricMembersInfo>&, std::vector<std::vector<FoundRelationshipMember>>&) {
  ZEM_NOT_BUILT();
}

bool GeometricFinder::SymmetryFinder::FindSymmetryInSameSpace(
    const GeometryData&, const GeometryData&, std::vector<std::pair<RefDefPair, bool>>&) {
  ZEM_NOT_BUILT();
}

void GeometricFinder::SymmetryFinder::SetupFromAndToGeometries(const RefDefPair&,
                                                               const FoundRelationshipData*,
                                                               const RefDefPair&,
                                                               const FoundRelationshipData*) {
  ZEM_NOT_BUILT();
}

void GeometricFinder::SymmetryFinder::ComputeSenseAboutSymmetryPlane(const std::vector<RefDefPair>&,
                                                                     const RefDefPair&,
                                                                     std::vector<int>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
