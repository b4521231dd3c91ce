// Closed forms of the integral a loop's volume share sums along each parameter curve.
#pragma once

#include <Geom2d_Curve.hxx>

namespace kwm::facechange {

// The integral over [a, b] of v(t) g(u(t)) u'(t) along the parameter curve (u(t), v(t)), where
// g(u) = A + B cos u + C sin u (P . (dP/du x dP/dv) on a plane or a cylinder), worked out exactly:
// lines where g is constant or v is, and circles where g is constant. False for other curves,
// which the caller integrates numerically.
bool ClosedLoopIntegral(const Handle(Geom2d_Curve) &c, double a, double b, double A, double B, double C,
                        double &integral);

} // namespace kwm::facechange
