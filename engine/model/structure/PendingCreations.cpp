/*
 * Gives the static Corner::Create, which returns a Corner pointer, a body that consists of
 * ZEM_NOT_BUILT alone.
 */
#include "foundation/NotBuilt.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"

namespace ZEMUNIT015 {

Corner* Corner::Create(Interaction*, const std::vector<std::vector<int>>&,
                       const std::vector<std::vector<int>>&, Reference*, Reference*,
                       ZEM::CornerType, ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
