#include "model/objects/Pattern.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void Pattern::GetMissingOccurrenceFaces(std::vector<Reference*>&) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
