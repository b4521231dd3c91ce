#include "foundation/NotBuilt.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

bool Relation::MeasureRelationValueAndValidate(double&, bool&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
