// Services the profile decisions ask of other parts of the second configure.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool ConfigureManager2::CheckOffsetRelationReferences(Relation*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
