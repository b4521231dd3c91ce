// Where an edge's curve is cut by a face's surface, looked for first over the stretch of the
// curve near the place the vertex is expected: a curve that grazes a rolled round (tangent along
// their contact) gives hundreds of cuts over its whole length at a fraction of a second a call.
#pragma once

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pnt.hxx>

#include <vector>

namespace kwm::facechange {

class FaceChangeNearCuts {
public:
    struct Cut {
        gp_Pnt point;
        double t = 0; // on the curve
    };

    // The cuts of c by s over the whole curve; false when the intersection fails.
    static bool Whole(const Handle(Geom_Curve) &c, const Handle(Geom_Surface) &s, std::vector<Cut> &cuts);

    // The cuts of c by s over a stretch of c about its foot from p, and in rest the least distance
    // from p of the curve outside that stretch: no cut farther out lies nearer p than rest. False
    // when c is not a bounded, open b-spline (whose whole intersection is cheap) or the search
    // fails; the caller then asks for the whole.
    static bool Near(const Handle(Geom_Curve) &c, const Handle(Geom_Surface) &s, const gp_Pnt &p,
                     std::vector<Cut> &cuts, double &rest, double &a, double &b);

    // Whether c outside [a, b] stays farther than tol from the whole of other (a bounded curve):
    // no point there lies on both. False when that is not known.
    static bool Apart(const Handle(Geom_Curve) &c, double a, double b, const Handle(Geom_Curve) &other, double tol);
};

} // namespace kwm::facechange
