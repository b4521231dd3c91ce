#include "foundation/NotBuilt.h"
#include "model/objects/WrapCut.h"

namespace ZEMUNIT015 {

void WrapCut::GetConnectors(std::vector<int32_t>&) const { ZEM_NOT_BUILT(); }
size_t WrapCut::GetCutFaces(std::vector<int32_t>&) const { ZEM_NOT_BUILT(); }
int WrapCut::GetPlates(std::vector<int32_t>&) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
