#include "model/structure/Relation.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool Relation::RemoveBindingObject(RelationBindableObject*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
