// Recognises free-form geometry that is exactly analytic within a tolerance
// (planes and cylinders stored as b-surfaces, lines and circles stored as
// b-curves in files, tori stored as spun circles), so that imported models
// answer analytic classes.
#pragma once

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>

namespace lxk {

class CanonicalForm {
 public:
  // A plane, cylinder or torus equal to the surface over its bounds within tol, or null.
  static Handle(Geom_Surface) Surface(const Handle(Geom_Surface) & s, double tol);
  // A line, circle or ellipse equal to the curve over [t0, t1] within tol, or null; an ellipse
  // is fitted through every sample when asked (an approximated offset curve), else through five.
  static Handle(Geom_Curve) Curve(const Handle(Geom_Curve) & c, double t0, double t1, double tol,
                                  bool fitEveryPoint = false);
};

}  // namespace lxk
