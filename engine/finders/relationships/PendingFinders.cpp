// Placeholders of the finder's records and searches.
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void GeometricFinder::GetLiesOnEdgeEdges(int32_t, std::vector<int32_t>&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
