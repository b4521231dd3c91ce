/*
 * Compares the defining numbers of two surfaces, or of a curve and a geometry record, without
 * evaluating a point. Both overloads first settle the exact type, then compare frames through
 * SameBits and finally the radius where there is one. A false answer only means that equality was
 * not shown this way, so callers must still compare by other means.
 */
#include "SameFrameAndForm.h"

#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Ax3.hxx>

#include <lithocore/lx_tokens.h>

#include "Geom.h"
#include <lithocore/lx_type_of.h>

namespace lxk {

namespace {

// Exact comparison without tolerance. Being ==, it takes 0.0 and -0.0 as equal and never matches a
// NaN.
bool SameBits(const gp_XYZ& a, const gp_XYZ& b) {
  return a.X() == b.X() && a.Y() == b.Y() && a.Z() == b.Z();
}

}  // namespace

bool SameFrameAndForm(const Handle(Geom_Surface) & a, const Handle(Geom_Surface) & b) {
  if (a.IsNull() || b.IsNull() || a->DynamicType() != b->DynamicType()) return false;
  const bool plane = a->DynamicType() == lxs::TypeOf<Geom_Plane>();
  // Other types, two equal cones for instance, answer false here.
  if (!plane && a->DynamicType() != lxs::TypeOf<Geom_CylindricalSurface>()) return false;
  const gp_Ax3& fa = static_cast<const Geom_ElementarySurface&>(*a).Position();
  const gp_Ax3& fb = static_cast<const Geom_ElementarySurface&>(*b).Position();
  // The Y direction is compared too because a gp_Ax3 may be left-handed, so the other two axes do
  // not settle it.
  if (!SameBits(fa.Location().XYZ(), fb.Location().XYZ()) ||
      !SameBits(fa.Direction().XYZ(), fb.Direction().XYZ()) ||
      !SameBits(fa.XDirection().XYZ(), fb.XDirection().XYZ()) ||
      !SameBits(fa.YDirection().XYZ(), fb.YDirection().XYZ()))
    return false;
  // The plane test comes first, so the casts to a cylinder are reached only for cylinders.
  return plane || static_cast<const Geom_CylindricalSurface&>(*a).Radius() ==
                      static_cast<const Geom_CylindricalSurface&>(*b).Radius();
}

bool SameFrameAndForm(const Handle(Geom_Curve) & curve, const Geom& record) {
  const Geom_Curve* c = curve.get();
  // A trimmed curve shares its basis curve's parameters, so the trimming can be peeled off,
  // however deeply nested.
  while (c && c->DynamicType() == lxs::TypeOf<Geom_TrimmedCurve>())
    c = static_cast<const Geom_TrimmedCurve*>(c)->BasisCurve().get();
  if (!c) return false;
  if (record.cls == LX_CLASS_line && c->DynamicType() == lxs::TypeOf<Geom_Line>()) {
    const gp_Ax1& a = static_cast<const Geom_Line*>(c)->Position();
    return SameBits(a.Location().XYZ(), record.location.XYZ()) && SameBits(a.Direction().XYZ(), record.axis.XYZ());
  }
  if (record.cls == LX_CLASS_circle && c->DynamicType() == lxs::TypeOf<Geom_Circle>()) {
    const auto* circle = static_cast<const Geom_Circle*>(c);
    const gp_Ax2& a = circle->Position();
    // Y needs no check here: a gp_Ax2 is always right-handed.
    return SameBits(a.Location().XYZ(), record.location.XYZ()) && SameBits(a.Direction().XYZ(), record.axis.XYZ()) &&
           SameBits(a.XDirection().XYZ(), record.refDirection.XYZ()) && circle->Radius() == record.radius;
  }
  return false;
}

}  // namespace lxk
