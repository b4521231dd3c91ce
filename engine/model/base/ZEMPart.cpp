#include "model/base/ZEMPart.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

Part* ZEMPart::GetPart() const { ZEM_NOT_BUILT(); }

Profile* ZEMPart::GetProfile() const { ZEM_NOT_BUILT(); }

const std::vector<ZEMBody>& ZEMPart::GetParentBodies() const { ZEM_NOT_BUILT(); }

void ZEMPart::GetPartitions(std::vector<int32_t>&) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
