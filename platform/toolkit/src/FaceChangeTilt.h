// A patch's tilt against a neighbour's tangent plane, read in a square frame of that plane: one
// direction along the edge as read, the other across it. Held so, a patch keeps its normal as
// read whatever its own derivatives do; held along its derivatives, it does not where they fall
// near parallel or one of them is short (beside a corner where a patch narrows to nearly a point,
// the derivative along the edge turns by a right angle as the edge stretches, and the same sines
// along the derivatives then stand for another normal).
#pragma once

#include <Geom_Surface.hxx>
#include <gp_Dir.hxx>
#include <gp_Vec.hxx>

namespace kwm::facechange {

// The square frame of the tangent plane of normal n: t[1] the edge's direction as read laid in
// the plane, t[0] = n x t[1]. False where the edge stands near square to the plane.
bool TiltFrame(const gp_Vec &edge, const gp_Dir &n, gp_Vec t[2]);

// The tilt of a patch of derivatives su, sv (its normal taken in the given sense) against a
// neighbour's normal n, in that frame: the patch's normal along t[0] and t[1]. False where either
// normal or the frame is no measure.
bool TiltAgainst(const gp_Vec &su, const gp_Vec &sv, double sense, const gp_Dir &n, const gp_Vec &edge,
                 double tilt[2]);

// One row holding one of those tilts: what the patch's tilt along t moves by with its
// derivatives (a . d(su) + b . d(sv)) and with its point (w . dx, the foot sliding on the
// neighbour s at (u, v); turned where the neighbour's own normal there runs against the way it
// faced as read), and what it stands at now. False where the patch's normal is no measure.
struct TiltRow {
    gp_Vec a, b, w;
    double now = 0;
    bool slides = false; // w is a measure
};
bool TiltRowAlong(const gp_Vec &su, const gp_Vec &sv, double sense, const gp_Vec &t, const Handle(Geom_Surface) &s,
                  double u, double v, bool turned, TiltRow &row);

} // namespace kwm::facechange
