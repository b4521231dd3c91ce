/*
 * Defines a StructureObject parent query and a Pattern spacing query, both with ZEM_NOT_BUILT() as
 * the body.
 */
#include "foundation/NotBuilt.h"
#include "model/objects/Pattern.h"
#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

const std::vector<StructureObject*>& StructureObject::GetStructureObjectParents() const {
  ZEM_NOT_BUILT();
}
ZEM::FacePatternSpacingBehaviourType Pattern::GetSpacingBehaviour(StructureObject*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
