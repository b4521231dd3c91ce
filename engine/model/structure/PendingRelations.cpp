#include "foundation/NotBuilt.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

bool Relation::IsReferenceCombinationValid(Interaction*, std::vector<Reference*>&,
                                           ZEM::RelationType, ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}
bool Relation::IsReferenceCombinationValid() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
