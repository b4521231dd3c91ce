/*
 * Each definition here is ZEM_NOT_BUILT() alone, with unnamed parameters, so the body can neither
 * read nor change its inputs.
 */
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderInputData.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool RelationFinder::Compare(RelationFinder&, TaggedEntity::CompareMode) { ZEM_NOT_BUILT(); }

ZEM::ResultType RelationFinder::FindRelations(RelationFinderInputData&, RelationFinderInputData&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
