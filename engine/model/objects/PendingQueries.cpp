/*
 * Defines WrapCut queries and checks whose bodies are ZEM_NOT_BUILT(). Their signatures hand
 * results back in two ways, through the return value and through reference or pointer parameters,
 * and none of those outputs is written here.
 */
#include "foundation/NotBuilt.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Pattern.h"
#include "model/objects/StructureObject.h"
#include "model/objects/WrapCut.h"

namespace ZEMUNIT015 {

ZEM::ResultType WrapCut::CheckIsContinuousAcrossBend(Interaction*,
                                                     const std::map<int, std::vector<int>>&,
                                                     ValidityIssueTracker*) {
  ZEM_NOT_BUILT();
}
void WrapCut::GetConnectors(std::vector<int32_t>&) const { ZEM_NOT_BUILT(); }
size_t WrapCut::GetCutFaces(std::vector<int32_t>&) const { ZEM_NOT_BUILT(); }
// Hands out a reference, so a body that returns needs a vector that outlives the call; a local one
// would dangle.
const std::vector<Reference*>& WrapCut::GetCutFaceRefs() const { ZEM_NOT_BUILT(); }
int WrapCut::GetPlates(std::vector<int32_t>&) const { ZEM_NOT_BUILT(); }
bool WrapCut::AreReferencesInSingleWrapCut(const std::vector<Reference*>&, WrapCut**) {
  ZEM_NOT_BUILT();
}
ZEM::ResultType WrapCut::CheckNeutralFactorSetOnAllConnectors(const std::vector<Reference*>&) {
  ZEM_NOT_BUILT();
}
bool WrapCut::FacesGetTransformBetweenPlateSpace(Interaction*, int32_t, int32_t, Xform&,
                                                 ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
