// What the sample allows when clones on a shared entity are reported consistently: whether a
// clone's origin may slide along its z axis, and whether (and by which half turn) a clone found
// upside down may be reported the right way up.
#pragma once

#include <vector>

#include "foundation/Xform.h"

namespace ZEMUNIT015 {

struct CloneNormalisationData {
  bool originNormalisable = true;
  bool reversible = false;
  Xform reversalTransform;
  // For each sample entity position, the position the half turn carries it onto.
  std::vector<int> reversalMapping;
};

}  // namespace ZEMUNIT015
