#include "SameFrameAndForm.h"

#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <gp_Ax3.hxx>

namespace lxk {

namespace {

bool SameBits(const gp_XYZ& a, const gp_XYZ& b) {
  return a.X() == b.X() && a.Y() == b.Y() && a.Z() == b.Z();
}

}  // namespace

bool SameFrameAndForm(const Handle(Geom_Surface) & a, const Handle(Geom_Surface) & b) {
  if (a.IsNull() || b.IsNull() || a->DynamicType() != b->DynamicType()) return false;
  const bool plane = a->DynamicType() == STANDARD_TYPE(Geom_Plane);
  if (!plane && a->DynamicType() != STANDARD_TYPE(Geom_CylindricalSurface)) return false;
  const gp_Ax3& fa = static_cast<const Geom_ElementarySurface&>(*a).Position();
  const gp_Ax3& fb = static_cast<const Geom_ElementarySurface&>(*b).Position();
  if (!SameBits(fa.Location().XYZ(), fb.Location().XYZ()) ||
      !SameBits(fa.Direction().XYZ(), fb.Direction().XYZ()) ||
      !SameBits(fa.XDirection().XYZ(), fb.XDirection().XYZ()) ||
      !SameBits(fa.YDirection().XYZ(), fb.YDirection().XYZ()))
    return false;
  return plane || static_cast<const Geom_CylindricalSurface&>(*a).Radius() ==
                      static_cast<const Geom_CylindricalSurface&>(*b).Radius();
}

}  // namespace lxk
