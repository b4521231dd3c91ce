// The body and geometry transforms of the model's operations; declared for the post-solve
// steps that call them.
#include "edits/Model.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

int Model::GeomTransform(Interaction*, const std::vector<int>&, int, LX_GEOM_transform_o_s*, bool,
                         std::vector<int>*) {
  ZEM_NOT_BUILT();
}

bool Model::BodyTransform(Interaction*, ZEMBody, int, double, LX_BODY_transform_o_s*, bool,
                          std::vector<int>*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
