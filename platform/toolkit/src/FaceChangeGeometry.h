// Kernel geometry records and transforms as Open CASCADE objects, for the face
// change: replacement surfaces, edge curves and transforms arrive as tags.
#pragma once

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

namespace kwm {

class FaceChangeGeometry {
public:
    // An analytic surface of the kernel (plane, cylinder, cone, sphere, torus);
    // 18500 for a dead tag, 18034 for other classes.
    static Handle(Geom_Surface) Surface(int tag);
    // A line, circle or ellipse of the kernel; 18034 for other classes.
    static Handle(Geom_Curve) Curve(int tag);
    // A rigid or equal-scale kernel transform; 18062 for tag 0 or a transform
    // that is neither.
    static gp_Trsf Transform(int tag);
    static bool SameTransform(const gp_Trsf &a, const gp_Trsf &b);
    // One axis line, whichever way each runs.
    static bool Coaxial(const gp_Ax1 &a, const gp_Ax1 &b, double tol);
};

} // namespace kwm
