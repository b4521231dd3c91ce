/*
 * Defines RelationshipFinder::RedundantRefDefPairGetOwningEC, whose body is ZEM_NOT_BUILT alone
 * and ignores the pair.
 */
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

EquivalenceClass* RelationshipFinder::RedundantRefDefPairGetOwningEC(const RefDefPair&) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
