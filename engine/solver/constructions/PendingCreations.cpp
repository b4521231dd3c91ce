/*
 * Defines BendConstruction::Create with ZEM_NOT_BUILT() as its whole body.
 */
#include "foundation/NotBuilt.h"
#include "solver/constructions/BendConstruction.h"

namespace ZEMUNIT015 {

BendConstruction* BendConstruction::Create(Interaction*, int32_t) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
