// The parameter curves a fin keeps for a tolerant edge. Where a shape's curve
// of an edge on a face strays from the edge's curve (within the tolerance),
// that curve, not a projection of the edge's, is where the face ends: a mirror
// rebuilt from our records must bound the face there again to measure the same.
#pragma once

#include <Geom2d_Curve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include "Body.h"
#include "Geom.h"

namespace lxk {

class FinCurves {
 public:
  // The shape's curve of E on F in the parameters of our surface, where our
  // record of the edge keeps the shape's curve parameters; null when it keeps
  // close to the edge's curve (a projection does as well) or cannot be carried
  // (our surface parameterised otherwise than by a turn or a shift of the
  // shape's, our curve otherwise than the shape's: recognised geometry).
  static Handle(Geom2d_Curve) Capture(const TopoDS_Edge& E, const TopoDS_Face& F, const Edge& edge,
                                      const Geom& surface);
  // Gives E the fin's curve on F, moved by whole periods next to the one E
  // has there, when it still lies within E's tolerance of E's curve (an edit
  // may have moved either since); false when it does not, E untouched.
  static bool Put(const TopoDS_Edge& E, const TopoDS_Face& F, const Handle(Geom2d_Curve) & pcurve);
};

}  // namespace lxk
