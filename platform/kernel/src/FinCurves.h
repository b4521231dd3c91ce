// The parameter curves a fin keeps. Where a shape's curve of an edge on a face
// strays from the edge's curve (within the tolerance), that curve, not a
// projection of the edge's, is where the face ends: a mirror rebuilt from our
// records must bound the face there again to measure the same. On a free-form
// face the projection itself may stray (a recognised line on a b-surface of
// uneven parameters): there the shape's curves are kept whatever they do.
#pragma once

#include <Geom2d_Curve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include "Body.h"
#include "Geom.h"

namespace lxk {

class FinCurves {
 public:
  // The shape's curve of E on F in the parameters of our surface, running
  // with our curve of the edge over its own interval; null where it keeps
  // close to the edge's curve on an analytic face (a projection does as well)
  // or where our surface is parameterised otherwise than by a turn or a shift
  // of the shape's (a recognised surface).
  static Handle(Geom2d_Curve) Capture(const TopoDS_Edge& E, const TopoDS_Face& F, const Edge& edge,
                                      const Geom& surface);
  // Gives E the fin's curve on F, moved by whole periods next to the one E
  // has there and made to run with E's curve where its interval differs,
  // when it still lies near E's curve (an edit may have moved either since);
  // false when it does not, E as it was.
  static bool Put(const TopoDS_Edge& E, const TopoDS_Face& F, const Handle(Geom2d_Curve) & pcurve);
};

}  // namespace lxk
