// The hole and clone-feature finders the feature finder drives. They hold nothing, so making and
// deleting one is harmless; their searches are placeholders.
#include "finders/patterns/PendingFeatureFinders.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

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

}  // namespace ZEMUNIT015
