// Shared static checks of patterns that are declared but not built yet.
#include "api/Implementation.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void ImplementationObjectCreation::ValidateSiblingRectangularPatterns(
    Interaction&, const ZEM::Array<ZEM::Array<int>>&, int, double, int&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
