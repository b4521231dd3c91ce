#include "foundation/NotBuilt.h"
#include "model/structure/ContourFlange.h"

namespace ZEMUNIT015 {

ContourFlange* ContourFlange::Create(Interaction*, const std::vector<std::vector<Reference*>>&,
                                     const std::vector<std::vector<Reference*>>&,
                                     const std::vector<Reference*>&, bool, ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
