/*
 * Supplies the bodies for creating, adding and filling a set, each consisting solely of the
 * ZEM_NOT_BUILT macro.
 */
#include "solver/dimsys/Set.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

Set* Set::Create(DimSys*, bool) { ZEM_NOT_BUILT(); }
bool Set::AddToQSM() { ZEM_NOT_BUILT(); }
void Set::AddGeometry(GeometryBase*) { ZEM_NOT_BUILT(); }
void Set::RemoveGeometry(GeometryBase*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
