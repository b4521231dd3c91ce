/*
 * Gives each member here a body that is nothing but ZEM_NOT_BUILT, so that code calling them can
 * link. The parameters are unnamed, so the bodies read no argument and fill no output vector. Many
 * of the members return a value without a return statement, which means control must not come back
 * from the macro. Reference::FindInteractionReferences also has a body in PendingProfiles.cpp and
 * PendingQueries.cpp, so no two of the three can go into one program.
 */
#include "foundation/NotBuilt.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/VirtualVertex.h"
#include "model/base/ZEMPart.h"

namespace ZEMUNIT015 {

Instance* ReferenceBase::GetInstance() const { ZEM_NOT_BUILT(); }

void ReferenceBase::GetVirtualVertices(std::vector<VirtualVertex*>&) const { ZEM_NOT_BUILT(); }

void Reference::FindInteractionReferences(Interaction*, int32_t, std::vector<Reference*>&, bool) {
  ZEM_NOT_BUILT();
}

void Reference::GetFilteredFacePatterns(std::vector<Pattern*>&) const { ZEM_NOT_BUILT(); }

Vec VirtualVertex::GetVirtualPointPosition() const { ZEM_NOT_BUILT(); }

// Profile::Destroy gets here for each of its wire bodies, but only while the session holds at
// least one reference.
void Reference::FindInteractionReferencesForBody(Interaction*, const ZEMBody&,
                                                 std::vector<Reference*>&) {
  ZEM_NOT_BUILT();
}

void Reference::FindInteractionReferencesForConstructionBodiesOnly(Interaction*, const ZEMBody&,
                                                                   std::vector<Reference*>&) {
  ZEM_NOT_BUILT();
}

void Reference::FindInteractionReferencesGroupsForParentBodyOnly(Interaction*, const ZEMBody&,
                                                                 std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}

const std::vector<ZEMBody>& Part::GetParentBodies() const { ZEM_NOT_BUILT(); }

int SelectionManager::IsSameSelection(SelectionManager&, TaggedEntity::CompareMode) {
  ZEM_NOT_BUILT();
}

Part* Profile::GetPart() const { ZEM_NOT_BUILT(); }

const std::vector<ZEMBody>& Profile::GetWireBodies() const { ZEM_NOT_BUILT(); }

Part* ThreeDSketch::GetPart() const { ZEM_NOT_BUILT(); }

// The result is a reference, so a working body needs a vector that outlives the call.
const std::vector<ZEMBody>& ThreeDSketch::GetWireBodies() const { ZEM_NOT_BUILT(); }

ZEMPart::ZEMPart(Interaction*, const ZEMBody&, bool) { ZEM_NOT_BUILT(); }

bool ZEMPart::operator==(const ZEMPart&) const { ZEM_NOT_BUILT(); }

bool ZEMPart::FeatureGetBodiesInSameZEMPart(Interaction*, int32_t, std::vector<ZEMBody>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
