#include "foundation/NotBuilt.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

bool Corner::IsSatisfied(ZEM::ResultType&, int*, std::vector<int32_t>*,
                         std::vector<ZEM::InvalidityType>*) const {
  ZEM_NOT_BUILT();
}
bool Relation::IsValidAndSatisfied(ZEM::ResultType&, int*, std::vector<int32_t>*,
                                   std::vector<ZEM::InvalidityType>*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
