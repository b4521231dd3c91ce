/*
 * Stands in for the reference queries and the ZEMPart constructor with bodies holding only
 * ZEM_NOT_BUILT; output vectors stay as they were passed, and a query with a result depends on the
 * macro not returning.
 */
#include "foundation/NotBuilt.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"

namespace ZEMUNIT015 {

ZEMPart::ZEMPart(Interaction*, const ZEMBody&, bool) { ZEM_NOT_BUILT(); }
ZEM::ReferenceBehaviour Reference::GetBehaviour() const { ZEM_NOT_BUILT(); }
void Reference::FindInteractionReferences(Interaction*, int32_t, std::vector<Reference*>&, bool) {
  ZEM_NOT_BUILT();
}
void ReferenceBase::GetObjects(std::vector<Object*>&) const { ZEM_NOT_BUILT(); }
Instance* ReferenceBase::GetInstance() const { ZEM_NOT_BUILT(); }
void ReferenceBase::GetRelations(std::vector<Relation*>&) const { ZEM_NOT_BUILT(); }
EquivalenceClass* ReferenceBase::GetEquivalenceClass(int) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
