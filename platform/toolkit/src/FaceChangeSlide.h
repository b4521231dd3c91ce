// Surfaces that a motion carries onto themselves: an edge moved along such a
// face keeps its parameter curve, shifted in the surface's parameters.
#pragma once

#include <Geom_Surface.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec2d.hxx>

namespace kwm {

class FaceChangeSlide {
public:
    // The shift in (u, v) that the motion makes on the surface: S(u, v) moved
    // equals S(u + du, v + dv) everywhere. A translation slides a plane that
    // holds it, a cylinder along its axis and an extrusion along its direction.
    // False for any other motion or surface.
    static bool InParameters(const Handle(Geom_Surface) &surface, const gp_Trsf &motion, gp_Vec2d &shift);
};

} // namespace kwm
