/*
 * Defines the WrapCut satisfaction check, a const method with three pointer outputs, as a body of
 * ZEM_NOT_BUILT().
 */
#include "foundation/NotBuilt.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/objects/StructureObject.h"
#include "model/objects/WrapCut.h"

namespace ZEMUNIT015 {

bool WrapCut::IsSatisfied(Interaction*, int*, std::vector<int32_t>*,
                          std::vector<ZEM::InvalidityType>*) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
