// Shared static checks of references and patterns that are declared but not built yet.
#include "api/Implementation.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool ImplementationObjectCreation::ValidateMirrorPair(Interaction&, Reference*, int, int) {
  ZEM_NOT_BUILT();
}

void ImplementationObjectCreation::ValidateSiblingRectangularPatterns(
    Interaction&, const ZEM::Array<ZEM::Array<int>>&, int, double, int&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
