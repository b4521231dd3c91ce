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
// The point is off each surface by at most a tenth of the tolerance, or by gap where the surfaces
// lie that far apart there as read, and the normals of each pair agree within a tenth of the
// angle as read, past it by angle at most (where they part that much there as read).
bool PointOfTouch(const std::vector<Handle(Geom_Surface)> &surfaces, const std::vector<std::pair<int, int>> &pairs,
                  const gp_Pnt &from, double tolerance, gp_Pnt &at, double gap = 0, double angle = 0);

// The curve of an edge a change keeps, ending at a group's corner, and how far off it the corner
// may end (what the edge's ends keep).
struct KeptCurve {
    Handle(Geom_Curve) curve;
    double tolerance = 0;
    bool seam = false; // a seam: the corner, its vertex, lies on it or the seam cannot end there
};

// The new surfaces of the faces outside a group that meet at one of its corners, with the pairs
// of them tangent there as read (indices into surfaces) and the contacts of those pairs known in
// closed form; open where a pair touches along no such contact.
struct CornerFaces {
    std::vector<Handle(Geom_Surface)> surfaces;
    std::vector<std::pair<int, int>> touching;
    std::vector<Handle(Geom_Curve)> contacts;
    bool open = false;
    // Where open: the widest of the faces' own gaps at the corner as read (within its vertex's
    // tolerance), the widest angle between the normals of a pair that touches there as read, and
    // the curves the change keeps that end there.
    double gap = 0, angle = 0;
    std::vector<KeptCurve> kept;
};

// Where the pairs of a corner's faces that touch along no contact known in closed form still
// touch near from (see PointOfTouch): within the faces' own gap there, their normals agreeing
// within a tenth of the angle as read, or past that by their own angle there where the point lies
// on every curve the change keeps at the corner. False where there is no such point.
bool TouchOf(const CornerFaces &faces, const gp_Pnt &from, double tolerance, gp_Pnt &at);

// Where the two curves the change keeps at a corner (neither a seam) cross near from: the foot
// on either nearest every surface, within what the edges' ends keep of both curves and of every
// surface, the normals of each pair that touches agreeing within a tenth of the angle as read
// past their own angle there. False where they do not cross so.
bool KeptCrossing(const CornerFaces &faces, const gp_Pnt &from, gp_Pnt &at);

// A corner of a group held on every face outside that meets it, as the solve goes: those faces
// and the corner's first place. Where pairs of them touch along no contact known in closed form,
// the point where they all touch is one point for the whole solve (the faces outside do not
// change), found once; otherwise the point on them nearest where the corner has got to, or,
// once there is none near, the first place from then on.
struct HeldCorner {
    CornerFaces faces;
    gp_Pnt first;
    int touch = 0; // the point of touch: 0 not sought yet, 1 found (touchAt), -1 none
    gp_Pnt touchAt;
    bool lost = false; // no point on the faces near where the corner got to
    // Or, at a corner every face outside borders a patch at, the curves of the edges the change
    // keeps that end there: held across those alone.
    std::vector<KeptCurve> kept;
};

// Where the held corner goes as the solve finds it at at.
gp_Pnt HeldAt(HeldCorner &h, const gp_Pnt &at, double tolerance);

// The point on all of a corner's faces nearest from: where every tangent pair still touches
// (open), or on their contacts and every surface; false when there is none near.
bool OnCornerFaces(const CornerFaces &faces, const gp_Pnt &from, double tolerance, gp_Pnt &at);

// The same from where the motions of the faces take the corner (images): from their mean, and
// where that finds none, the point nearest the mean of those found from each image; false when
// none is found.
bool OnCornerFacesFrom(const CornerFaces &faces, const std::vector<gp_Pnt> &images, double tolerance, gp_Pnt &at);

} // namespace kwm::facechange
