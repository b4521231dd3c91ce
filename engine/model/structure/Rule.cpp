#include "model/structure/Rule.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool Rule::IsApplicationDefined() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
