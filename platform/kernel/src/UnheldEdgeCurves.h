// Parameter curves and continuity records an edge carries on a surface no face holds any
// more: a face put on our own surface (see the import) leaves its edges with their curves on
// the surface it had, which every later change of the face would copy and range again.
#pragma once

#include <BRepTools_ReShape.hxx>
#include <Geom_Surface.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>

#include <utility>
#include <vector>

namespace lxk {

class UnheldEdgeCurves {
 public:
  // A surface with its place, as a face holds it.
  using Placed = std::pair<Handle(Geom_Surface), TopLoc_Location>;
  // The shape with each edge that carries a curve or a continuity record on one of the
  // surfaces left (none of the shape's faces holding it) replaced by a copy without those, and
  // the faces and containers holding it made anew (a face keeps its flags and meshes). The
  // edges themselves stay as they are: the caller's shape may hold them. Answers what was
  // replaced (null when nothing was), for the caller's subshapes to follow.
  static Handle(BRepTools_ReShape) DropFrom(TopoDS_Shape& shape, const std::vector<Placed>& left);
};

}  // namespace lxk
