#include "edits/Section.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

Reference* Section::GetSectionPlane() const { ZEM_NOT_BUILT(); }
bool Section::DoesReferToSections(const RefDefPair&) const { ZEM_NOT_BUILT(); }
void Section::GetSectionEntities(int32_t, std::vector<int32_t>&) const { ZEM_NOT_BUILT(); }
void Section::GetSectionEntitiesIncludingVertices(int32_t, std::vector<int32_t>&) const {
  ZEM_NOT_BUILT();
}
void Section::GetSourceEntities(int32_t, std::vector<int32_t>&) const { ZEM_NOT_BUILT(); }
bool Section::IsASectionEntity(int32_t) const { ZEM_NOT_BUILT(); }
bool Section::IsInstanceCut(Instance*) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
