#include "SharpByForm.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <GeomAbs_SurfaceType.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>

#include <cmath>
#include <lithocore/lx_face_surface.h>

namespace lxk {

namespace {

bool SharpByDirections(bool planeA, const gp_Dir& a, bool planeB, const gp_Dir& b) {
  if (planeA && planeB) return a.XYZ().Crossed(b.XYZ()).Modulus() > 1e-6;
  if (planeA != planeB) return std::abs(a.Dot(b)) > 0.5;
  return false;
}

// A face's own plane or cylinder, unplaced (where the adaptor's answer is the surface's
// own axis): whether it is a plane, and its axis. False for anything else.
bool OwnAxis(const TopoDS_Face& f, bool& plane, gp_Dir& axis) {
  if (!f.Location().IsIdentity()) return false;
  const Handle(Geom_Surface)& s = lxs::FaceSurface::Of(f);
  if (s.IsNull()) return false;
  if (s->DynamicType() == STANDARD_TYPE(Geom_Plane)) {
    plane = true;
    axis = static_cast<const Geom_Plane*>(s.get())->Position().Direction();
    return true;
  }
  if (s->DynamicType() == STANDARD_TYPE(Geom_CylindricalSurface)) {
    plane = false;
    axis = static_cast<const Geom_CylindricalSurface*>(s.get())->Position().Direction();
    return true;
  }
  return false;
}

}  // namespace

bool SharpByForm(const TopoDS_Face& a, const TopoDS_Face& b) {
  // Bare planes and cylinders (a hole's wall and the plate's top) read without adaptors.
  bool planeA = false, planeB = false;
  gp_Dir da, db;
  if (OwnAxis(a, planeA, da) && OwnAxis(b, planeB, db))
    return SharpByDirections(planeA, da, planeB, db);
  BRepAdaptor_Surface sa(a, false), sb(b, false);
  const GeomAbs_SurfaceType ta = sa.GetType(), tb = sb.GetType();
  if (ta == GeomAbs_Plane && tb == GeomAbs_Plane)
    return SharpByDirections(true, sa.Plane().Axis().Direction(), true, sb.Plane().Axis().Direction());
  if (ta == GeomAbs_Cylinder && tb == GeomAbs_Plane) return SharpByForm(b, a);
  if (ta == GeomAbs_Plane && tb == GeomAbs_Cylinder)
    return SharpByDirections(true, sa.Plane().Axis().Direction(), false,
                             sb.Cylinder().Axis().Direction());
  return false;
}

}  // namespace lxk
