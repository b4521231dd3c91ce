// A transform entity: sixteen doubles by rows, p' = (R p + t) / m[15].
#pragma once

#include <gp_GTrsf.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include "Entity.h"

namespace lxk {

class Transf final : public EntityOf<Transf> {
 public:
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  gp_Pnt Apply(const gp_Pnt& p) const;
  // The linear part is a scaled orthogonal matrix (rotation, reflection,
  // uniform scale), so a gp_Trsf carries it.
  bool IsConformal(double tol = 1e-11) const;
  // The uniform scale factor (cube root of |det R| / m15, or 1/m15 for a
  // pure scale record).
  double Scale() const;
  double Determinant() const;
  // Valid only when IsConformal().
  gp_Trsf ToTrsf() const;
  gp_GTrsf ToGTrsf() const;
};

}  // namespace lxk
