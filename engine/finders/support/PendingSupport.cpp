// Placeholders of the support records' operations.
#include "finders/support/MirrorManager.h"
#include "finders/support/OrtholockFaceExcluder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

// The parameters are unnamed because the body reads none of them, so apart from what ZEM_NOT_BUILT
// does, the condition data and the structure set are not touched.
void MirrorManager::GetNewRCDataPreventingFindingAcrossMirrorSidesAndPatternOccurrences(
    const RefDefPair&, std::vector<StructureObject::RCDataForStructureObject>&, StructureSet&) {
  ZEM_NOT_BUILT();
}
void MirrorManager::FindRigidGroupsAndSymmetriesForSolver(Reference*,
                                                          std::vector<RigidGroupSymmetry>&,
                                                          std::vector<ReferenceGroup>&) {
  ZEM_NOT_BUILT();
}
void MirrorManager::GetNewRCDataToPreventFindingBetweenImpliedRigidGroups(
    const RefDefPair&, StructureObject::RCDataForStructureObject&) {
  ZEM_NOT_BUILT();
}

// The tag and the vector are unnamed for the same reason: the body uses neither of them.
void MirrorManager::GetStructurePartnerTags(int32_t, std::vector<int32_t>&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
