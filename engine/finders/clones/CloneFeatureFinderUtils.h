// Static helpers of the clone-feature recognition that other subsystems share.
#pragma once

#include "foundation/Xform.h"

namespace ZEMUNIT015 {

class CloneFeatureFinderUtils {
 public:
  // The inverse rigid transform: the rotation inverted (a general 3x3 inverse) and the
  // translation -(R^-1 t).
  static void InvertTransform(const Xform& in, Xform& out);
};

}  // namespace ZEMUNIT015
