// Whether two geometries are the same point set as whole geometry (or, for
// mixed dimensions, the lower lies in the higher).
#pragma once

#include "Geom.h"

namespace lxk {

class Coincidence {
 public:
  static bool Test(const Geom& a, const Geom& b, double tol);
};

}  // namespace lxk
