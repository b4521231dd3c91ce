/*
 * Supplies placeholder bodies for reference, part and ZEMPart members, each one just the
 * ZEM_NOT_BUILT macro. None of them touches its arguments, and those with a result rely on the
 * macro not handing control back. The ZEMPart constructor is also defined in PendingAttdefs.cpp
 * and PendingQueries.cpp, so a program can link only one of them.
 */
#include "foundation/NotBuilt.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"

namespace ZEMUNIT015 {

Reference* Reference::Create(Interaction*, int32_t, Instance*, ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}
void Reference::SwapToAlternate() { ZEM_NOT_BUILT(); }
RefDefPair Reference::GetRefDefPair() const { ZEM_NOT_BUILT(); }
bool Reference::GetIsDangling() const { ZEM_NOT_BUILT(); }
Section* Reference::DoesReferToSections() const { ZEM_NOT_BUILT(); }
bool Reference::IsVirtualVertexPointReference(std::vector<VirtualVertex*>&) const {
  ZEM_NOT_BUILT();
}
void Reference::FindInteractionReferences(Interaction*, int32_t, std::vector<Reference*>&, bool) {
  ZEM_NOT_BUILT();
}
void Reference::FindInteractionReferencesForBody(Interaction*, const ZEMBody&,
                                                 std::vector<Reference*>&) {
  ZEM_NOT_BUILT();
}
void ReferenceBase::AddObject(Object*) { ZEM_NOT_BUILT(); }
void ReferenceBase::RemoveObject(Object*) { ZEM_NOT_BUILT(); }
Instance* ReferenceBase::GetInstance() const { ZEM_NOT_BUILT(); }
void ReferenceBase::GetVirtualVertices(std::vector<VirtualVertex*>&) const { ZEM_NOT_BUILT(); }
// Profile::Destroy calls this when the profile has a part, after the objects on its wires are gone
// and before its markers are deleted.
void Part::RemoveProfile(Profile*) { ZEM_NOT_BUILT(); }
void Part::RemoveSketch(ThreeDSketch*) { ZEM_NOT_BUILT(); }
void Part::SwapToAlternate(const std::map<ZEMBody, ZEMBody>&) { ZEM_NOT_BUILT(); }
ZEMPart::ZEMPart(Interaction*, const ZEMBody&, bool) { ZEM_NOT_BUILT(); }
ZEMPart ZEMPart::EntityGetZEMPart(Interaction*, int32_t) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
