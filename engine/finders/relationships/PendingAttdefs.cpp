/*
 * Defines RelationshipFinder::Compare, whose body is ZEM_NOT_BUILT alone and reads neither
 * argument.
 */
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool RelationshipFinder::Compare(RelationshipFinder&, TaggedEntity::CompareMode) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
