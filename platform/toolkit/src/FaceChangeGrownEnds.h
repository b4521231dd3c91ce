// A neighbour's B-spline surface grown past an end the reshaped edge beside it runs along: its
// end spans' polynomials carried on, so that on the old bounds it is the same surface, with the
// same parameters, and past them it is what the surface's own evaluation there reads. The check
// between samples reads a neighbour within its bounds; where a change is refused while a group's
// reshape met every neighbour but past such an end, the change is worked out once more with
// those neighbours grown there (FaceChangeBody::Compute, GrowEnds).
#pragma once

#include <Geom_BSplineSurface.hxx>
#include <Geom_Surface.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

namespace kwm::facechange {

// The surface grown (non-periodic ends only) to the bounds [u0, u1] x [v0, v1] where they lie past
// its own; null where none does, where a bound to pass is periodic, or where the bounds lie past
// one by more than its end span.
Handle(Geom_BSplineSurface) ContinuedTo(const Handle(Geom_BSplineSurface) &s, double u0, double u1, double v0, double v1);

// As NearestWithin, on the neighbour's surface as read (s) or as grown (kept in grown): where the
// nearest point within the bounds lies farther than near and the surface's polynomial past an
// end holds a point nearer, the surface as read is grown to hold it (and what it grew to before),
// a quarter as far again past the bound, and read there.
bool NearestWithinGrown(const Handle(Geom_Surface) &s, const gp_Pnt &p, double near, double &u, double &v,
                        gp_Pnt &q, gp_Dir &n, Handle(Geom_BSplineSurface) &grown);

} // namespace kwm::facechange
