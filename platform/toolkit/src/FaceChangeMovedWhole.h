// A round made again may come out as its old surface carried whole (a boss's end torus split in
// halves at its mirror plane, the boss and the face at the torus's foot moved or left alike): the
// halves then lie on one surface, and where the face at the foot is tangent to it along a circle,
// the vertex there has no cut to place it. It goes as the surface went.
#pragma once

#include <Geom_Surface.hxx>
#include <gp_Vec.hxx>

namespace kwm::facechange {

// Whether `now` is `was` translated (a torus or a sphere of the same radii and axis), and by what.
bool TranslatedWhole(const Handle(Geom_Surface) &was, const Handle(Geom_Surface) &now, gp_Vec &by);

} // namespace kwm::facechange
