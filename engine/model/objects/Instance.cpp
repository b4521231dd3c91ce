#include "model/objects/Instance.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

const ZEMPart& Instance::GetZEMPart() const { ZEM_NOT_BUILT(); }

const Xform& Instance::GetXform() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
