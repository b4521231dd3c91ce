// A prism's faces put on surfaces that run along the path: Open CASCADE sweeps
// an edge into the surface of its curve extruded against the path (the face
// turned so that its normal is as wanted); here each such face takes the
// extrusion along the path instead, turned the other way, so that its normal
// and extent stay while its surface is the one LX_SWEPT_create makes of the
// edge's curve and the path.
#pragma once

#include <BRepBuilderAPI_ModifyShape.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Vec.hxx>

namespace lxk {

class PrismAlongPath : public BRepBuilderAPI_ModifyShape {
 public:
  PrismAlongPath(const TopoDS_Shape& prism, const gp_Vec& path);
};

}  // namespace lxk
