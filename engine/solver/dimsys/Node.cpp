#include "solver/dimsys/Node.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

uint32_t Node::GetCreationId() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
