#include "foundation/NotBuilt.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {


}  // namespace ZEMUNIT015
