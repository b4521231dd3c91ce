// How the reshape of free-form patches reads the faces about a group: the nearest point of a
// neighbour's surface, the rigid motion of a round made again, and whether two faces tangent at a
// corner are torn apart there.
#pragma once

#include <Geom_Surface.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include <optional>

namespace kwm::facechange {

// The point of the surface nearest p and the surface's normal there, by Newton's steps from
// (u, v), which keep where they end for the next call. Where they do not settle, or settle where
// the distance is no least (the far side of a curved surface), the nearest point within the
// surface's bounds: of a search of the whole surface and of steps from (u, v) held within the
// bounds, which slide along an edge the point lies just past.
bool Nearest(const Handle(Geom_Surface) &s, const gp_Pnt &p, double &u, double &v, gp_Pnt &q, gp_Dir &n);

// As Nearest, but within the surface's bounds: past a bounded surface's end its polynomial runs
// on, and is no part of it.
bool NearestWithin(const Handle(Geom_Surface) &s, const gp_Pnt &p, double &u, double &v, gp_Pnt &q, gp_Dir &n);

// The normal of a face's surface at one of its vertices, from the vertex's parameters on the face
// (a projection where the face holds none).
bool NormalAtVertex(const TopoDS_Face &face, const Handle(Geom_Surface) &surface, const TopoDS_Vertex &vertex,
                    gp_Dir &n);

// The translation taking a cylinder or a torus to one of the same radii about a parallel axis (a
// round rolled again on a face that moved straight: made again, and yet carried rigidly); none for
// other surfaces or other changes.
std::optional<gp_Trsf> TranslationBetween(const Handle(Geom_Surface) &was, const Handle(Geom_Surface) &now,
                                          double tol);

// Whether two surfaces touch tangentially (a point or a line of contact) within reach of a point
// near both: the gap between them along the normal closes there to near, the normals agreeing.
bool TouchNear(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, const gp_Pnt &from, double reach,
               double near);

// Whether two faces tangent at a corner as read (their normal there) are torn apart by their
// motions: the corner's images part along the normal by more than near and the new surfaces no
// longer touch (within touch, at least near: what the corner's vertex keeps). Where they still
// touch (a round slid about a curved face, two rounds rolled on one boss, a fillet slid along a
// free-form round) the contact moves along both, and the corner with it.
bool CarriedApart(const gp_Pnt &corner, const gp_Dir &normal, const gp_Trsf &a, const gp_Trsf &b,
                  const Handle(Geom_Surface) &nowA, const Handle(Geom_Surface) &nowB, double near, double touch = 0);

} // namespace kwm::facechange
