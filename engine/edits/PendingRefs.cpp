#include "edits/Model.h"
#include "edits/Section.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool Section::GenerateSectionGeometry(Instance*) { ZEM_NOT_BUILT(); }

void Section::GetSectionEntitiesIncludingVertices(int32_t, std::vector<int32_t>&) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
