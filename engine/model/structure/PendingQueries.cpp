/*
 * Defines Corner's thickness-face query with ZEM_NOT_BUILT as its body; its two list parameters
 * are unnamed.
 */
#include "foundation/NotBuilt.h"
#include "model/structure/Corner.h"
#include "model/structure/NonPersistentObjectManager.h"

namespace ZEMUNIT015 {

bool Corner::GetThicknessFaces(std::vector<std::vector<int32_t>>&,
                               std::vector<std::vector<int32_t>>&) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
