// A parameter curve made again by the healing tools' projection fits the curve at the points it
// was made through, but between them, where the curve's speed changes fast (an iso of a reshaped
// round run onto a moved cylinder), it may lag the curve by many times the edge's tolerance; the
// agreement then made of it reads the tolerance at its own few points and misses that. Where a
// projection in the curve's own parameter lies far closer, it is taken instead.
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

namespace kwm::facechange {

// Where the edge's parameter curve on the face strays past `tol` and the curve projected onto the
// face's surface in its own parameter strays less than half as far, whether it was put in its
// place.
bool ProjectWhereCloser(const TopoDS_Edge &edge, const TopoDS_Face &face, double tol);

// The curve over [first, last] projected onto the surface in its own parameter; null where the
// projection fails.
Handle(Geom2d_Curve) ProjectedOnto(const Handle(Geom_Curve) &curve, double first, double last,
                                   const Handle(Geom_Surface) &surface);

} // namespace kwm::facechange
