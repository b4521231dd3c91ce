// What is built from a reshape: edges along the reshaped surfaces, and where a vertex goes among
// them.
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pnt.hxx>

namespace kwm::facechange {

// The parameter of c nearest p: its nearest foot, or one of its ends where that is nearer (an
// edge taken from a reshaped surface ends at the patch's corner, and a vertex placed at or a hair
// past that end has no foot there).
bool FootOrEnd(const Handle(Geom_Curve) &c, const gp_Pnt &p, double &t, double &d);

// How far a vertex placed among edges taken from reshaped surfaces may lie off their curves:
// where the faces there are tangent, a gap of g across them parts the curves along their contact
// by about the square root of g times the radius; the vertex's tolerance is raised to what it
// reaches.
inline constexpr double kVertexReach = 1e-4;

// The curve the parameter curve pc over [first, last] traces on s, run as pc runs, within the
// tolerance of it; null where no approximation comes that near.
Handle(Geom_Curve) CurveAlong(const Handle(Geom_Surface) &s, const Handle(Geom2d_Curve) &pc, double first, double last,
                              double tolerance);

} // namespace kwm::facechange
