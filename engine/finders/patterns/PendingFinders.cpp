// Finders of other work that the feature finder drives, declared so that it can be built. They
// hold nothing yet, so making and deleting one is harmless; every search is not built.
#include "finders/chamfers/ChamferFinder.h"
#include "finders/relations/RelationQuery.h"
#include "finders/patterns/PendingChamferChainFinder.h"
#include "finders/patterns/PendingFeatureFinders.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

ChamferFinder::ChamferFinder(Interaction*) {}
ChamferFinder::~ChamferFinder() = default;
bool ChamferFinder::ChamferIsValid(ZEM::Version, ChamferDataUnit&) { ZEM_NOT_BUILT(); }
int ChamferFinder::IdentifyChamfers(Interaction&, const std::vector<int>&, ZEM::ChamferType,
                                    ZEM::ChamferIdentifyType, const std::set<int>&, bool,
                                    ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}
std::vector<std::vector<ChamferDataUnit*>>& ChamferFinder::GetIdentifiedChamfers() {
  ZEM_NOT_BUILT();
}

ChamferChainFinder::ChamferChainFinder(ChamferFinder*) {}
ChamferChainFinder::~ChamferChainFinder() = default;
uint64_t ChamferChainFinder::FindAllChamferChains(Interaction&, EntityIdentifyChamfersOptions*,
                                                  std::vector<ZEMBody>&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}
uint64_t ChamferChainFinder::FindBestChamferChains(Interaction&, EntityIdentifyChamfersOptions*,
                                                   std::vector<ZEMBody>&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}
uint64_t ChamferChainFinder::FindGeometricChamfersWithin(
    Interaction&, EntityIdentifyChamfersOptions*, const std::vector<int>&,
    std::vector<std::vector<ChamferDataUnit*>>&, std::vector<std::vector<ChamferDataUnit*>>&,
    std::set<int>&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}
std::vector<std::vector<ChamferDataUnit*>>& ChamferChainFinder::GetChains() { ZEM_NOT_BUILT(); }

HoleFeatureFinder::HoleFeatureFinder(Interaction&) {}
HoleFeatureFinder::~HoleFeatureFinder() = default;
int32_t HoleFeatureFinder::FindHoles(const std::vector<ZEMBody>&,
                                     FindGeometricHoleFeaturesOptions*, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}
const std::vector<HoleFeatureDataUnit*>& HoleFeatureFinder::GetFoundHoles() const {
  ZEM_NOT_BUILT();
}

CloneFeatureFinder::CloneFeatureFinder(Interaction*) {}
CloneFeatureFinder::~CloneFeatureFinder() = default;
void CloneFeatureFinder::SetUpDebugging(Interaction&) { ZEM_NOT_BUILT(); }
uint64_t CloneFeatureFinder::FindCloneFeatures(Interaction&, std::vector<int>&,
                                               std::vector<Xform>&,
                                               std::vector<std::pair<int, int>>&,
                                               std::vector<int>&,
                                               FindGeometricCloneFeaturesOptions*,
                                               CloneInternalSymmetryType, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}
const std::vector<CloneFeatureDataUnit*>& CloneFeatureFinder::GetFoundClones() const {
  ZEM_NOT_BUILT();
}

bool RelationQuery::DoTangentAtEdgeIsSatisfiedQuery(const std::pair<int, Instance*>&,
                                                    const std::pair<int, Instance*>&, bool&,
                                                    bool*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
