#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderInputData.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

ZEM::ResultType RelationFinder::FindRelations(RelationFinderInputData&, RelationFinderInputData&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
