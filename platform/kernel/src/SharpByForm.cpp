#include "SharpByForm.h"

#include <BRepAdaptor_Surface.hxx>
#include <GeomAbs_SurfaceType.hxx>

#include <cmath>

namespace lxk {

bool SharpByForm(const TopoDS_Face& a, const TopoDS_Face& b) {
  BRepAdaptor_Surface sa(a, false), sb(b, false);
  const GeomAbs_SurfaceType ta = sa.GetType(), tb = sb.GetType();
  if (ta == GeomAbs_Plane && tb == GeomAbs_Plane)
    return sa.Plane().Axis().Direction().XYZ().Crossed(sb.Plane().Axis().Direction().XYZ()).Modulus() > 1e-6;
  if (ta == GeomAbs_Cylinder && tb == GeomAbs_Plane) return SharpByForm(b, a);
  if (ta == GeomAbs_Plane && tb == GeomAbs_Cylinder)
    return std::abs(sa.Plane().Axis().Direction().Dot(sb.Cylinder().Axis().Direction())) > 0.5;
  return false;
}

}  // namespace lxk
