// How the reshape of free-form patches reads the faces about a group: the nearest point of a
// neighbour's surface, the rigid motion of a round made again, and whether two faces tangent at a
// corner are torn apart there.
#pragma once

#include <Geom_Surface.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

namespace kwm::facechange {

// The point of the surface nearest p and the surface's normal there, by Newton's steps from
// (u, v), which keep where they end for the next call (a search of the whole surface when they
// do not settle, or settle where the distance is no least: the far side of a curved surface).
bool Nearest(const Handle(Geom_Surface) &s, const gp_Pnt &p, double &u, double &v, gp_Pnt &q, gp_Dir &n);

} // namespace kwm::facechange
