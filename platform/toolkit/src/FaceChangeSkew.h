// A patch's skew against a neighbour: the part of its own normal (su x sv over |su| |sv|) along
// the neighbour's normal. Beside a corner where a patch's two sides meet nearly along one line,
// its derivatives lie a few degrees apart, and a step that holds only each derivative across the
// edge within the neighbour's tangent plane may turn one past the other: the normal turns over
// while every tangency row still holds. Held at its value as read, the skew keeps the derivatives
// on the sides they lay.
#pragma once

#include <Geom_Surface.hxx>
#include <gp_Dir.hxx>
#include <gp_Vec.hxx>

namespace kwm::facechange {

// One row holding the skew at (u, v) of a patch of derivatives su, sv there (as read, those of
// the surface was) against the neighbour's normal n (as read wasNormal, facing as n does): what
// the skew moves by with the derivatives (a . d(su) + b . d(sv)), and how far it stands from its
// value as read. False where either pair of derivatives has no length.
struct SkewRow {
    gp_Vec a, b;
    double off = 0;
};
bool SkewRowAgainst(const gp_Vec &su, const gp_Vec &sv, const gp_Vec &n, const Handle(Geom_Surface) &was, double u,
                    double v, const gp_Dir &wasNormal, SkewRow &row);

} // namespace kwm::facechange
