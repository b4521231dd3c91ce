#include "edits/Section.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void Section::GetSectionEntitiesIncludingVertices(int32_t, std::vector<int32_t>&) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
