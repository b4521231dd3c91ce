// Where a corner of a group of reshaped patches goes: a point on several surfaces at once.
#pragma once

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pnt.hxx>

#include <utility>
#include <vector>

namespace kwm::facechange {

// The point on every surface nearest from (for surfaces tangent there, where their contacts
// cross; along a curve they share, where from lies along it), each within the tolerance; false
// when there is none near.
bool PointOnAll(const std::vector<Handle(Geom_Surface)> &surfaces, const gp_Pnt &from, double tolerance, gp_Pnt &at);

// The same where some pairs of the surfaces touch along known contacts (a round and the face it
// rests on): the point lies on those contacts, where the pairs' normals agree, and not only
// within the tolerance of both (which leaves it up to the square root of twice the radius times
// the tolerance across the contact, the normals parted by that over the radius). Where several
// contacts cross, their crossing; false when there is no such point.
bool PointOnContacts(const std::vector<Handle(Geom_Surface)> &surfaces, const std::vector<Handle(Geom_Curve)> &contacts,
                     const gp_Pnt &from, double tolerance, gp_Pnt &at);

// The point on every surface where each of the pairs given (indices into surfaces) touches, their
// normals agreeing: three faces tangent to each other at a corner meet where their contacts
// cross, whatever their kind. Searched from from; false where the search finds no such point.
bool PointOfTouch(const std::vector<Handle(Geom_Surface)> &surfaces, const std::vector<std::pair<int, int>> &pairs,
                  const gp_Pnt &from, double tolerance, gp_Pnt &at);

// The new surfaces of the faces outside a group that meet at one of its corners, with the pairs
// of them tangent there as read (indices into surfaces) and the contacts of those pairs known in
// closed form; open where a pair touches along no such contact.
struct CornerFaces {
    std::vector<Handle(Geom_Surface)> surfaces;
    std::vector<std::pair<int, int>> touching;
    std::vector<Handle(Geom_Curve)> contacts;
    bool open = false;
};

// The point on all of a corner's faces nearest from: where every tangent pair still touches
// (open), or on their contacts and every surface; false when there is none near.
bool OnCornerFaces(const CornerFaces &faces, const gp_Pnt &from, double tolerance, gp_Pnt &at);

} // namespace kwm::facechange
