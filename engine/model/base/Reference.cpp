#include "model/base/Reference.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

int32_t Reference::GetEntityTag() const { ZEM_NOT_BUILT(); }

int32_t Reference::GetAttTag() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
