#include "model/objects/EquivalenceClass.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool EquivalenceClass::IsIdenticalClass() const { ZEM_NOT_BUILT(); }

int EquivalenceClass::GetRedundantMembersOfReference(Reference*, std::vector<RefDefPair>&) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
