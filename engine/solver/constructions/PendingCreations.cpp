#include "foundation/NotBuilt.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"

namespace ZEMUNIT015 {

BendConstruction* BendConstruction::Create(Interaction*, int32_t) { ZEM_NOT_BUILT(); }
PlateConstruction* PlateConstruction::Create(Interaction*, int32_t) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
