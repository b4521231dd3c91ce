/*
 * Defines the WrapCut factory; ZEM_NOT_BUILT() is its whole body.
 */
#include "foundation/NotBuilt.h"
#include "model/objects/WrapCut.h"

namespace ZEMUNIT015 {

WrapCut* WrapCut::Create(Interaction*, const std::vector<Reference*>&, ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
